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
    if (!env.contains("PGPORT"))
        throw std::runtime_error("the test database is not running (PGPORT is not set): "
                                 "run the tests through scripts/test");
    QProcess psql;
    psql.setProcessChannelMode(QProcess::SeparateChannels);
    psql.start("psql", {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-f", "-"});
    if (!psql.waitForStarted()) throw std::runtime_error("psql could not be started");
    psql.write(sql.toUtf8());
    psql.closeWriteChannel();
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
