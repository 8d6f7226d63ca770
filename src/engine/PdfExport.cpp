#include "engine/PdfExport.h"

#include <QDir>
#include <QFileDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <optional>
#include <stdexcept>

#include "engine/Document.h"
#include "engine/PageLayout.h"
#include "engine/PageStream.h"
#include "engine/Painting.h"
#include "engine/PdfSubsetTags.h"
#include "messages/ExplainedError.h"
#include "messages/ShownValue.h"
#include "messages/SystemReason.h"

namespace koru::engine {

namespace {

constexpr int pdfResolution = 1200;

QString failedPdf(const QString& name, const QString& reason) {
    return QStringLiteral("Não foi possível gravar o PDF \"%1\": %2.")
        .arg(messages::shownValue(name, messages::shownPathLength), reason);
}

// A reason of the writer's own.
[[noreturn]] void fail(const QString& name, const QString& reason) {
    throw messages::ExplainedError(failedPdf(name, reason));
}

// The system's text of what went wrong (a device's error string) worded for the clerk; the
// text itself stays as the detail.
[[noreturn]] void failOnSystem(const QString& name, const QString& systemText) {
    throw messages::ExplainedError(failedPdf(name, messages::systemReason(systemText)), systemText);
}

// The scratch file the toolkit writes into lives in the system's temporary folder, not
// where the clerk asked for the PDF: the message says which folder failed.
[[noreturn]] void failOnScratch(const QString& name, const QFileDevice& scratch) {
    throw messages::ExplainedError(
        failedPdf(name, QStringLiteral("a pasta temporária \"%1\" não pôde ser usada (%2)")
                            .arg(messages::shownValue(QDir::tempPath(), messages::shownPathLength),
                                 messages::systemReason(scratch.errorString()))),
        scratch.errorString());
}

// A file device holds the last bytes until flushed: a disk that is full says so only then.
void flushFile(QIODevice& device, const QString& name) {
    auto* file = qobject_cast<QFileDevice*>(&device);
    if (file && !file->flush()) failOnSystem(name, file->errorString());
}

using NextPage = std::function<const Page*()>;

void writePagesAsTheToolkitDoes(const PageSetup& setup, QIODevice& device, const QString& shownName,
                                const NextPage& nextPage, const PageProgress& progress) {
    QPdfWriter writer(&device);
    writer.setResolution(pdfResolution);
    writer.setTitle(setup.documentName());
    writer.setCreator(QStringLiteral("koru-relatorios"));
    if (!writer.setPageLayout(pageLayoutOf(setup)))
        fail(shownName, QStringLiteral("o tamanho de página não é aceito"));
    QPainter painter;
    if (!painter.begin(&writer)) fail(shownName, QStringLiteral("o arquivo não pôde ser iniciado"));
    scaleToMillimetres(painter, pdfResolution, pdfResolution);
    int written = 0;
    while (const Page* page = nextPage()) {
        if (written > 0) writer.newPage();
        paintPage(*page, painter);
        ++written;
        if (progress && !progress(written)) {
            painter.end();
            throw WritingStopped();
        }
    }
    if (!painter.end()) failOnSystem(shownName, device.errorString());
}

// The pages are painted into `device` as `nextPage` gives them, until it gives none. The
// toolkit writes the document into a scratch file, from which it is copied to the device with
// its font subsets named as subsets.
void writePages(const PageSetup& setup, QIODevice& device, const QString& shownName,
                const NextPage& nextPage, const PageProgress& progress) {
    QTemporaryFile scratch;
    if (!scratch.open()) failOnScratch(shownName, scratch);
    writePagesAsTheToolkitDoes(setup, scratch, shownName, nextPage, progress);
    // The toolkit's writer does not look at what its writes return.
    if (!scratch.flush() || scratch.error() != QFileDevice::NoError)
        failOnScratch(shownName, scratch);
    try {
        copyWithSubsetTags(scratch, device);
    } catch (const std::runtime_error& error) {
        failOnSystem(shownName, QString::fromUtf8(error.what()));
    }
    flushFile(device, shownName);
}

// The file is written under a temporary name beside the target and renamed only once it is
// complete; an exception on the way discards it.
void writePagesToFile(const PageSetup& setup, const QString& path, const NextPage& nextPage,
                      const PageProgress& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) failOnSystem(path, file.errorString());
    writePages(setup, file, path, nextPage, progress);
    if (!file.commit()) failOnSystem(path, file.errorString());
}

NextPage pagesOf(const Document& document) {
    return [&document, next = std::size_t(0)]() mutable -> const Page* {
        return next < document.pages().size() ? &document.pages()[next++] : nullptr;
    };
}

NextPage pagesOf(PageStream& pages, std::optional<Page>& current) {
    return [&pages, &current]() -> const Page* {
        current = pages.next();
        return current ? &*current : nullptr;
    };
}

}  // namespace

void writePdf(const Document& document, const QString& path) {
    writePagesToFile(document.pageSetup(), path, pagesOf(document), {});
}

void writePdf(const Document& document, QIODevice& device, const QString& shownName) {
    writePages(document.pageSetup(), device, shownName, pagesOf(document), {});
}

void writePdf(PageStream& pages, const PageSetup& setup, const QString& path,
              const PageProgress& progress) {
    std::optional<Page> current;
    writePagesToFile(setup, path, pagesOf(pages, current), progress);
}

void writePdf(PageStream& pages, const PageSetup& setup, QIODevice& device,
              const QString& shownName, const PageProgress& progress) {
    std::optional<Page> current;
    writePages(setup, device, shownName, pagesOf(pages, current), progress);
}

}  // namespace koru::engine
