#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <memory>

#include "messages/ExplainedError.h"

namespace koru::exporter {

// Where the exporter writes its PDF, opened before the selection runs so that a target it
// cannot write is reported at once. A regular file, or a name that does not exist yet, is
// written beside the target and renamed over it only once whole; anything else that exists
// (a device, a FIFO) and "-" (standard output) receives the PDF directly and is never
// replaced. Throws TargetError with the reason in Portuguese, the system's text as its detail.
class PdfTarget {
public:
    class TargetError : public messages::ExplainedError {
    public:
        using ExplainedError::ExplainedError;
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

}  // namespace koru::exporter
