#pragma once

#include <QString>

namespace koru::testing {

// The personnel database of the test sandbox, reached as its superuser through psql (the
// program itself only ever reads it). Each function throws std::runtime_error with psql's
// message when the server refuses the SQL.

// Runs SQL text as it stands.
void runSql(const QString& sql);
// Empties every table of the personnel database, then runs the SQL (rows of a fixture).
void loadFixture(const QString& sql);
// Same, with the SQL read from tests/fixtures/<name>.
void loadFixtureFile(const QString& name);
// Path of tests/fixtures/<name>.
QString fixturePath(const QString& name);
// Reads a whole file as UTF-8 text.
QString readFile(const QString& path);

}  // namespace koru::testing

#include <QByteArray>
#include <QTemporaryDir>

namespace koru::testing {

// For as long as it lives, points unixODBC (ODBCSYSINI and ODBCINI) at a copy of the
// sandbox's data sources in which one source is renamed away ("missing") or has a wrong
// password ("password").
class ChangedDataSource {
public:
    enum class Change { Missing, WrongPassword };
    ChangedDataSource(const QString& dataSource, Change change);
    ~ChangedDataSource();
    ChangedDataSource(const ChangedDataSource&) = delete;
    ChangedDataSource& operator=(const ChangedDataSource&) = delete;

private:
    QByteArray originalSysIni_;
    QByteArray originalIni_;
    QTemporaryDir dir_;
};

}  // namespace koru::testing
