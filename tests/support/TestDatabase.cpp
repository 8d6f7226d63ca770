/*
 * Helpers for the shared test cluster. They send SQL to psql, locate and read fixtures, and swap
 * the ODBC files for a changed copy. runSql feeds the SQL to psql on standard input, and
 * loadFixture first empties every public table so each fixture starts from no rows.
 * ChangedDataSource copies odbcinst.ini and odbc.ini into its own folder and alters one data
 * source. It then points this process's ODBC variables at the copy until it is destroyed, when the
 * saved values go back.
 */
#include "TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <stdexcept>

namespace koru::testing {

namespace {

const char* const emptyEveryTable =
    "DO $$ DECLARE t text; BEGIN\n"
    "  FOR t IN SELECT tablename FROM pg_tables WHERE schemaname = 'public' LOOP\n"
    "    EXECUTE format('TRUNCATE TABLE %I CASCADE', t);\n"
    "  END LOOP;\n"
    "END $$;\n";

}  // namespace

void runSql(const QString& sql) {
    const auto env = QProcessEnvironment::systemEnvironment();
    // psql takes the rest of its connection from the inherited PG variables; PGPORT is the one
    // checked.
    if (!env.contains("PGPORT"))
        throw std::runtime_error("the test database is not running (PGPORT is not set): "
                                 "run the tests through scripts/test");
    QProcess psql;
    psql.setProcessChannelMode(QProcess::SeparateChannels);
    // -X skips the user's psqlrc. ON_ERROR_STOP=1 makes the first failing statement end psql with
    // a nonzero exit. "-f -" reads the script from standard input.
    psql.start("psql", {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-f", "-"});
    if (!psql.waitForStarted()) throw std::runtime_error("psql could not be started");
    psql.write(sql.toUtf8());
    psql.closeWriteChannel();
    // No time limit: a long fixture is waited for.
    psql.waitForFinished(-1);
    if (psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0)
        throw std::runtime_error("psql failed: " + psql.readAllStandardError().toStdString());
}

void loadFixture(const QString& sql) { runSql(QString::fromLatin1(emptyEveryTable) + sql); }

QString fixturePath(const QString& name) {
    const QString dir = QProcessEnvironment::systemEnvironment().value(
        "KORU_FIXTURES", QStringLiteral(KORU_SOURCE_DIR "/tests/fixtures"));
    return dir + '/' + name;
}

QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

void loadFixtureFile(const QString& name) { loadFixture(readFile(fixturePath(name))); }

}  // namespace koru::testing

namespace koru::testing {

namespace {

void writeFile(const QString& path, const QString& text) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    out.write(text.toUtf8());
}

}  // namespace

ChangedDataSource::ChangedDataSource(const QString& dataSource, Change change)
    : originalSysIni_(qgetenv("ODBCSYSINI")), originalIni_(qgetenv("ODBCINI")) {
    const QString sysDir = QString::fromLocal8Bit(originalSysIni_);
    writeFile(dir_.filePath("odbcinst.ini"), readFile(sysDir + "/odbcinst.ini"));
    QString text = readFile(QString::fromLocal8Bit(originalIni_));
    const QString header = "[" + dataSource + "]";
    if (!text.contains(header)) throw std::runtime_error("no such data source in odbc.ini");
    if (change == Change::Missing) {
        text.replace(header, "[Renamed-" + dataSource + "]");
    } else {
        // The search starts at the data source's header, so the first Password= at or after it is
        // changed.
        const qsizetype at = text.indexOf("Password=", text.indexOf(header));
        // 9 is the length of "Password=", so the password becomes "wrong" followed by the old one.
        text.insert(at + 9, "wrong");
    }
    writeFile(dir_.filePath("odbc.ini"), text);
    // Only files read after this point see the copy.
    qputenv("ODBCSYSINI", dir_.path().toLocal8Bit());
    qputenv("ODBCINI", dir_.filePath("odbc.ini").toLocal8Bit());
}

ChangedDataSource::~ChangedDataSource() {
    qputenv("ODBCSYSINI", originalSysIni_);
    qputenv("ODBCINI", originalIni_);
}

}  // namespace koru::testing
