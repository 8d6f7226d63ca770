#include "PdfTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "NativeText.h"
#include "messages/ShownValue.h"
#include "messages/SystemReason.h"

namespace koru::exporter {

namespace {

// A file descriptor as a sequential device: the bytes go straight to the system, and a
// failed write keeps its reason.
class DescriptorDevice : public QIODevice {
public:
    DescriptorDevice(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~DescriptorDevice() override { close(); }

    bool isSequential() const override { return true; }
    int fd() const { return fd_; }
    int failure() const { return failure_; }

    void close() override { finish(); }

    // Closes the device; the reason when the system's close fails, 0 otherwise.
    int finish() {
        QIODevice::close();
        int error = 0;
        if (owned_ && fd_ >= 0 && ::close(fd_) != 0) error = errno;
        fd_ = -1;
        return error;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override {
        qint64 written = 0;
        while (written < size) {
            const ssize_t n = ::write(fd_, data + written, static_cast<size_t>(size - written));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failure_ = errno;
                // The system's own text: the PDF writer words it for the clerk and keeps it
                // as the detail.
                setErrorString(messages::systemText(failure_));
                return -1;
            }
            written += n;
        }
        return written;
    }

private:
    int fd_;
    bool owned_;
    int failure_ = 0;
};

DescriptorDevice& descriptorOf(QIODevice& device) { return static_cast<DescriptorDevice&>(device); }

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    if (slash == 0) return QByteArrayLiteral("/");
    return path.left(slash);
}

}  // namespace

PdfTarget::PdfTarget(const QByteArray& path)
    : shownName_(messages::shownValue(fromNative(path), messages::shownPathLength)) {
    if (path == "-") {
        const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) fail(EBADF);
        shownName_ = QStringLiteral("saída padrão");
        openDirectly(STDOUT_FILENO);
        return;
    }
    if (path.isEmpty()) fail(ENOENT);
    struct stat found {};
    if (::stat(path.constData(), &found) == 0) {
        if (S_ISDIR(found.st_mode)) fail(EISDIR);
        if (S_ISREG(found.st_mode)) {
            if (::access(path.constData(), W_OK) != 0) fail(errno);
            // A link to a regular file: the file it names is replaced, the link stays.
            char resolved[PATH_MAX];
            if (!::realpath(path.constData(), resolved)) fail(errno);
            openAside(QByteArray(resolved), &found);
            return;
        }
        const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) fail(errno);
        openDirectly(fd);
        return;
    }
    if (errno != ENOENT) fail(errno);
    struct stat link {};
    if (::lstat(path.constData(), &link) == 0) {
        // A link to a name that does not exist: the file is created where it points.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) fail(errno);
        openDirectly(fd);
        return;
    }
    openAside(path, nullptr);
}

PdfTarget::~PdfTarget() {
    if (device_) device_->close();
    if (!committed_ && !asidePath_.isEmpty()) ::unlink(asidePath_.constData());
}

QIODevice& PdfTarget::device() { return *device_; }

void PdfTarget::fail(int error) const {
    throw TargetError(QStringLiteral("Não foi possível gravar o PDF \"%1\": %2.")
                          .arg(shownName_, messages::systemReason(error)),
                      messages::systemText(error));
}

void PdfTarget::openAside(const QByteArray& finalPath, const struct ::stat* existing) {
    const QByteArray folder = folderOf(finalPath);
    const qsizetype slash = finalPath.lastIndexOf('/');
    const QByteArray base = finalPath.mid(slash + 1);
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        const QByteArray suffix = QByteArray::number(QRandomGenerator::global()->generate(), 36);
        asidePath_ = folder + '/' + base + '.' + suffix;
        // Created with the mode a new file gets, so that the umask applies as usual.
        fd = ::open(asidePath_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100)) {
            const int error = errno;
            asidePath_.clear();
            fail(error);
        }
    }
    // The replaced file keeps its permissions.
    if (existing) ::fchmod(fd, existing->st_mode & 07777);
    finalPath_ = finalPath;
    device_ = std::make_unique<DescriptorDevice>(fd, true);
    device_->open(QIODevice::WriteOnly);
}

void PdfTarget::openDirectly(int fd) {
    device_ = std::make_unique<DescriptorDevice>(fd, fd != STDOUT_FILENO);
    device_->open(QIODevice::WriteOnly);
}

void PdfTarget::commit() {
    DescriptorDevice& device = descriptorOf(*device_);
    if (device.failure() != 0) fail(device.failure());
    if (finalPath_.isEmpty()) {
        committed_ = true;
        return;
    }
    if (::fsync(device.fd()) != 0) fail(errno);
    if (const int error = device.finish(); error != 0) fail(error);
    if (::rename(asidePath_.constData(), finalPath_.constData()) != 0) fail(errno);
    committed_ = true;
}

}  // namespace koru::exporter
