#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>
#include <stdexcept>

namespace koru::exporter {

// Where the exporter writes its PDF, opened before the selection runs so that a target it
// cannot write is reported at once. A regular file, or a name that does not exist yet, is
// written beside the target and renamed over it only once whole; anything else that exists
// (a device, a FIFO) and "-" (standard output) receives the PDF directly and is never
// replaced. Throws TargetError with the reason in Portuguese.
class PdfTarget {
public:
    class TargetError : public std::runtime_error {
    public:
        explicit TargetError(const QString& message)
            : std::runtime_error(message.toStdString()), message_(message) {}
        const QString& message() const { return message_; }

    private:
        QString message_;
    };

    // `path` is the name exactly as the command line gave it, in the system's bytes.
    explicit PdfTarget(const QByteArray& path);
    ~PdfTarget();
    PdfTarget(const PdfTarget&) = delete;
    PdfTarget& operator=(const PdfTarget&) = delete;

    // The name as shown in messages.
    const QString& shownName() const { return shownName_; }
    QIODevice& device();
    // Makes the written PDF the target's content: flushes it, and for a file written aside
    // syncs it to disk and renames it over the target. Throws TargetError.
    void commit();

private:
    [[noreturn]] void fail(int error) const;
    void openAside(const QByteArray& finalPath, const struct ::stat* existing);
    void openDirectly(int fd);

    QString shownName_;
    QByteArray finalPath_;  // for a file written aside; empty for a direct target
    QByteArray asidePath_;
    std::unique_ptr<QIODevice> device_;
    bool committed_ = false;
};

// The reason of a system error, in Portuguese, for the messages about files.
QString fileErrorReason(int error);

}  // namespace koru::exporter
