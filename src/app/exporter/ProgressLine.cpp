/*
 * Draws the export's progress on a stdio stream, one line rewritten in place and redrawn at most
 * once per 150 ms, and installs the SIGINT/SIGTERM handler whose flag the writer polls. draw marks
 * a line as open, finish prints the summary and ends it, and the destructor ends any line still
 * open.
 */
#include "ProgressLine.h"

#include <unistd.h>

#include <csignal>

namespace koru::exporter {

namespace {
constexpr qint64 redrawEveryMs = 150;

// Written from the signal handler, hence volatile sig_atomic_t; InterruptRequest clears it when
// built and requested() reads it.
volatile std::sig_atomic_t interrupted = 0;

QString pagesText(int pages) {
    return pages == 1 ? QStringLiteral("1 página") : QStringLiteral("%1 páginas").arg(pages);
}

// Restoring the default action means only the first signal raises the flag; a second of the same
// kind ends the program at once.
extern "C" void onInterrupt(int signal) {
    interrupted = 1;
    std::signal(signal, SIG_DFL);
}
}  // namespace

ProgressLine::ProgressLine(bool on, std::FILE* stream) : on_(on), stream_(stream) {
    elapsed_.start();
}

ProgressLine::~ProgressLine() {
    if (drawn_) std::fputs("\n", stream_);
}

bool ProgressLine::standardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

QString ProgressLine::elapsedText() const {
    // Whole seconds as m:ss: 125 400 ms gives 125 s, shown as 2:05.
    const qint64 seconds = elapsed_.elapsed() / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void ProgressLine::draw(const QString& text) {
    // Back to the line's start, the new text, and whatever the old one had beyond it erased.
    const QByteArray bytes = (QStringLiteral("\r") + text + QStringLiteral("\x1b[K")).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream_);
    std::fflush(stream_);
    drawn_ = true;
}

void ProgressLine::update(int pages, int rows) {
    if (!on_) return;
    const qint64 now = elapsed_.elapsed();
    // drawnAt_ starts at -1, so the first update always draws; later calls within 150 ms of the
    // last drawing are dropped.
    if (drawnAt_ >= 0 && now - drawnAt_ < redrawEveryMs) return;
    drawnAt_ = now;
    draw(QStringLiteral("%1, %2 linhas lidas, %3")
             .arg(pagesText(pages))
             .arg(rows)
             .arg(elapsedText()));
}

void ProgressLine::finish(int pages, int rows, const QString& path) {
    if (!on_) return;
    const double seconds = static_cast<double>(elapsed_.elapsed()) / 1000.0;
    draw(QStringLiteral("%1, %2 linhas, em %3 s: %4")
             .arg(pagesText(pages))
             .arg(rows)
             .arg(QString::number(seconds, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')),
                  path));
    std::fputs("\n", stream_);
    drawn_ = false;
}

InterruptRequest::InterruptRequest() {
    interrupted = 0;
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
}

InterruptRequest::~InterruptRequest() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

bool InterruptRequest::requested() const { return interrupted != 0; }

}  // namespace koru::exporter
