/*
 * Drives the sandbox script's functions through bash on a temporary folder under /tmp. The
 * constructor starts the cluster, the destructor stops it, and SQL reaches it through a file
 * written in that folder. Each call sources scripts/sandbox.sh given as $1, with "sandbox" as $0
 * and the folder as $2.
 */
#include "PrivateCluster.h"

#include <QFile>
#include <QProcess>
#include <stdexcept>

#include "TestDatabase.h"

namespace koru::testing {

PrivateCluster::PrivateCluster() : dir_(QStringLiteral("/tmp/koru-private.XXXXXX")) {
    if (!dir_.isValid()) throw std::runtime_error("no folder for the private cluster");
    sandbox(QStringLiteral("sandbox_start \"$2\""));
}

PrivateCluster::~PrivateCluster() {
    try {
        // A destructor is noexcept by default, so an exception leaving it would end the program; a
        // failed stop only warns.
        stop();
    } catch (const std::exception& e) {
        qWarning("the private cluster did not stop: %s", e.what());
    }
}

void PrivateCluster::sandbox(const QString& commands) {
    QProcess bash;
    // Merged channels put both output streams into the exception's text.
    bash.setProcessChannelMode(QProcess::MergedChannels);
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"), QStringLiteral("source \"$1\" && ") + commands,
                QStringLiteral("sandbox"), QStringLiteral(KORU_SOURCE_DIR "/scripts/sandbox.sh"),
                dir_.path()});
    // Waits at most two minutes for the script.
    bash.waitForFinished(120'000);
    if (bash.exitStatus() != QProcess::NormalExit || bash.exitCode() != 0)
        throw std::runtime_error("sandbox: " + bash.readAll().toStdString());
}

void PrivateCluster::stop() { sandbox(QStringLiteral("sandbox_stop \"$2\"")); }

void PrivateCluster::start() { sandbox(QStringLiteral("sandbox_start \"$2\"")); }

void PrivateCluster::runSql(const QString& sql) {
    QFile file(dir_.filePath(QStringLiteral("statement.sql")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the statement file");
    file.write(sql.toUtf8());
    file.close();
    // The statement file is truncated and rewritten on each call, so it holds only the latest SQL.
    sandbox(QStringLiteral("sandbox_load \"$2\" \"$2/statement.sql\""));
}

QString PrivateCluster::odbcSysDir() const { return dir_.filePath(QStringLiteral("odbc")); }

QString PrivateCluster::odbcIni() const { return dir_.filePath(QStringLiteral("odbc/odbc.ini")); }

int PrivateCluster::port() const {
    // The sandbox writes the port into a file in the folder. readFile throws if the file is
    // absent, and text that is not a number gives 0.
    return readFile(dir_.filePath(QStringLiteral("port"))).trimmed().toInt();
}

}  // namespace koru::testing
