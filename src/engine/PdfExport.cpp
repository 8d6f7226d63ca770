#include "engine/PdfExport.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <stdexcept>

#include "engine/Document.h"
#include "engine/PageLayout.h"
#include "engine/Painting.h"

namespace koru::engine {

namespace {

constexpr int pdfResolution = 1200;

[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw std::runtime_error(
        QStringLiteral("Não foi possível gravar o PDF \"%1\": %2").arg(path, reason).toStdString());
}

}  // namespace

void writePdf(const Document& document, const QString& path) {
    // The file is written under a temporary name beside the target and renamed only once
    // it is complete; an exception on the way discards it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) fail(path, file.errorString());
    writePdf(document, file, path);
    if (!file.commit()) fail(path, file.errorString());
}

void writePdf(const Document& document, QIODevice& device, const QString& shownName) {
    QPdfWriter writer(&device);
    writer.setResolution(pdfResolution);
    writer.setTitle(document.title());
    writer.setCreator(QStringLiteral("koru-relatorios"));
    if (!writer.setPageLayout(pageLayoutOf(document.pageSetup())))
        fail(shownName, QStringLiteral("o tamanho de página não é aceito"));
    QPainter painter;
    if (!painter.begin(&writer)) fail(shownName, QStringLiteral("o arquivo não pôde ser iniciado"));
    scaleToMillimetres(painter, pdfResolution, pdfResolution);
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0) writer.newPage();
        paintPage(document, i, painter);
    }
    if (!painter.end()) fail(shownName, device.errorString());
}

}  // namespace koru::engine
