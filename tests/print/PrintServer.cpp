/*
 * Helpers over the private print server, located through two environment variables. Queues are
 * queried with the lpstat command, and each queue's output is read from a PDF under the server
 * folder. A test checks isRunning and calls forgetPrinted before printing, then waitUntilPrinted,
 * then reads the result.
 */
#include "PrintServer.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

namespace print_server {

namespace {

QString serverFolder() { return qEnvironmentVariable("KORU_PRINT_SERVER_DIR"); }

QString lpstat(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("lpstat"), arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString logTail() {
    QFile log(serverFolder() + QStringLiteral("/log/error_log"));
    if (!log.open(QIODevice::ReadOnly)) return QStringLiteral("(no log)");
    const QByteArray text = log.readAll();
    // Only the last 3000 bytes are kept, so a failure message stays bounded however long the log
    // grows.
    return QString::fromUtf8(text.right(3000));
}

}  // namespace

bool isRunning(QString& why) {
    if (serverFolder().isEmpty() || qEnvironmentVariableIsEmpty("CUPS_SERVER")) {
        why = QStringLiteral("no private print server: run the tests through scripts/test");
        return false;
    }
    const QString queues = lpstat({QStringLiteral("-p")});
    // The check is a substring test on the printer listing.
    if (!queues.contains(officeQueue) || !queues.contains(labelQueue)) {
        why = QStringLiteral("the print server has not the test queues: ") + queues;
        return false;
    }
    return true;
}

QString printedFile(const QString& queue) {
    return serverFolder() + QStringLiteral("/out/") + queue + QStringLiteral(".pdf");
}

void forgetPrinted(const QString& queue) { QFile::remove(printedFile(queue)); }

bool waitUntilPrinted(const QString& queue, QString& why) {
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        // A job is done only when no job is pending and the file is non-empty. A missing file has
        // size 0, so the stale file removed by forgetPrinted does not count. The loop polls every
        // 50 ms for up to 60 s.
        if (lpstat({QStringLiteral("-o"), queue}).trimmed().isEmpty() &&
            QFile(printedFile(queue)).size() > 0)
            return true;
        QThread::msleep(50);
    }
    why = QStringLiteral("the job on %1 did not finish; jobs: %2\nserver log:\n%3")
              .arg(queue, lpstat({QStringLiteral("-o"), queue}), logTail());
    return false;
}

int jobsTaken(const QString& queue) {
    const QString jobs =
        lpstat({QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue});
    // With -W all, both finished and pending jobs are listed one per line, so the newlines count
    // the jobs.
    return int(jobs.count(QLatin1Char('\n')));
}

QByteArray jobHeader(const QString& queue) {
    QFile file(printedFile(queue));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray start = file.read(4096);
    const qsizetype pdf = start.indexOf("%PDF");
    // The header is the bytes before "%PDF". If that marker is not within the first 4096 bytes,
    // those bytes are returned whole.
    return pdf < 0 ? start : start.left(pdf);
}

}  // namespace print_server
