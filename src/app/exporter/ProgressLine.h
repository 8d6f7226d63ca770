#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

namespace koru::exporter {

// The exporter's progress on standard error: pages written, rows read and time elapsed, on
// one line rewritten in place, and a summary when the file is complete. Off, it prints
// nothing at all.
class ProgressLine {
public:
    ProgressLine(bool on, std::FILE* stream);
    // A line left half-drawn (an error on the way) is ended, so the message after it starts
    // on a line of its own.
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Redraws the line, at most a few times a second.
    void update(int pages, int rows);
    void finish(int pages, int rows, const QString& path);

    // Whether the line is on by default: when standard error is a terminal.
    static bool standardErrorIsTerminal();

private:
    void draw(const QString& text);
    QString elapsedText() const;

    bool on_;
    std::FILE* stream_;
    QElapsedTimer elapsed_;
    qint64 drawnAt_ = -1;
    bool drawn_ = false;
};

// Ctrl-C (and a termination request) while the file is written: the first one asks the
// writing to stop cleanly; a second one ends the program at once.
class InterruptRequest {
public:
    InterruptRequest();
    ~InterruptRequest();
    InterruptRequest(const InterruptRequest&) = delete;
    InterruptRequest& operator=(const InterruptRequest&) = delete;
    bool requested() const;
};

}  // namespace koru::exporter
