#pragma once

#include <QString>
#include <QTemporaryDir>

namespace koru::testing {

// A PostgreSQL cluster of the test's own, made by the scripts' sandbox with the personnel
// database and its two data sources, that the test may stop and start again (on the same
// port) without disturbing the tests that share the common cluster.
class PrivateCluster {
public:
    PrivateCluster();   // creates and starts it; throws std::runtime_error
    ~PrivateCluster();  // stops it
    PrivateCluster(const PrivateCluster&) = delete;
    PrivateCluster& operator=(const PrivateCluster&) = delete;

    void stop();
    void start();
    // Runs SQL as the server's superuser.
    void runSql(const QString& sql);
    // The folder of its odbcinst.ini and its odbc.ini, as unixODBC's variables take them.
    QString odbcSysDir() const;
    QString odbcIni() const;
    int port() const;

private:
    void sandbox(const QString& commands);
    QTemporaryDir dir_;
};

}  // namespace koru::testing
