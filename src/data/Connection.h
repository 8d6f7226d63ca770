#pragma once

#include <QSqlDatabase>
#include <QString>

namespace koru::data {

// One ODBC connection reached by data-source name and user; the password lives in the
// data source's own configuration. Every session it opens is read-only and uses standard
// conforming strings, so a literal the program composes stays a literal.
class Connection {
public:
    Connection(QString connectionName, QString dataSource, QString userName);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the connection if it is closed; throws DatabaseError with the driver's message.
    void open();
    void close();
    bool isOpen() const;

    const QString& dataSource() const { return dataSource_; }
    const QString& userName() const { return userName_; }
    // The underlying Qt connection; open() it first.
    QSqlDatabase database() const;

private:
    QString connectionName_;
    QString dataSource_;
    QString userName_;
};

}  // namespace koru::data
