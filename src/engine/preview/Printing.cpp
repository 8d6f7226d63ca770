#include "engine/preview/Printing.h"

#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Document.h"
#include "engine/PageLayout.h"
#include "engine/Painting.h"
#include "engine/preview/Calibration.h"
#include "engine/preview/PageSource.h"

namespace koru::engine {

namespace {

bool isDefaultName(const QString& name) {
    return name.isEmpty() || name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0;
}

// The paper sources Qt can select by name; any other name is one the printer may not know
// and is left to the printer's own default.
bool paperSourceByName(const QString& name, QPrinter::PaperSource& source) {
    static const std::pair<const char*, QPrinter::PaperSource> known[] = {
        {"Default", QPrinter::Auto},
        {"Auto", QPrinter::Auto},
        {"Manual", QPrinter::Manual},
        {"Upper", QPrinter::Upper},
        {"Lower", QPrinter::Lower},
        {"Middle", QPrinter::Middle},
        {"Envelope", QPrinter::Envelope},
        {"Tractor", QPrinter::Tractor},
        {"LargeCapacity", QPrinter::LargeCapacity},
        {"Cassette", QPrinter::Cassette},
    };
    for (const auto& [knownName, knownSource] : known) {
        if (name.compare(QLatin1String(knownName), Qt::CaseInsensitive) == 0) {
            source = knownSource;
            return true;
        }
    }
    return false;
}

// Sizes of paper as queues name them differ from the exact ones by a fraction of a point
// (A4 is 595 × 842 pt to a queue, 595.28 × 841.89 pt exactly).
constexpr double paperToleranceMm = 0.5;

bool sameSize(const QSizeF& a, const QSizeF& b) {
    return std::abs(a.width() - b.width()) <= paperToleranceMm &&
           std::abs(a.height() - b.height()) <= paperToleranceMm;
}

QString millimetres(double value) {
    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    return brazil.toString(std::round(value * 10.0) / 10.0, 'g', 5);
}

QString sizeInWords(const QSizeF& size) {
    return QStringLiteral("%1 × %2 mm").arg(millimetres(size.width()), millimetres(size.height()));
}

}  // namespace

void configurePrinter(const PageSetup& setup, QPrinter& printer) {
    if (!isDefaultName(setup.printerName()) &&
        QPrinterInfo::availablePrinterNames().contains(setup.printerName()))
        printer.setPrinterName(setup.printerName());
    applyReportPaper(setup, printer);
    printer.setDocName(setup.documentName());
    switch (setup.duplex()) {
        case Duplex::None:
            printer.setDuplex(QPrinter::DuplexNone);
            break;
        case Duplex::Vertical:
            printer.setDuplex(QPrinter::DuplexLongSide);
            break;
        case Duplex::Horizontal:
            printer.setDuplex(QPrinter::DuplexShortSide);
            break;
    }
    QPrinter::PaperSource source = QPrinter::Auto;
    if (paperSourceByName(setup.paperSource(), source)) printer.setPaperSource(source);
}

namespace {
// A file takes any paper; a queue takes those it lists, or any when it takes custom sizes or
// lists none.
bool queueOffers(const QPrinter& printer, const QPageSize& paper) {
    if (printer.outputFormat() != QPrinter::NativeFormat) return true;
    const QPrinterInfo queue(printer);
    if (queue.isNull() || queue.supportsCustomPageSizes()) return true;
    const QList<QPageSize> sizes = queue.supportedPageSizes();
    return sizes.isEmpty() || std::any_of(sizes.begin(), sizes.end(), [&](const QPageSize& size) {
               return sameSize(size.size(QPageSize::Millimeter), paper.size(QPageSize::Millimeter));
           });
}
}  // namespace

// Size and orientation are set one by one: a whole page layout without margins is refused
// by a queue whose paper has unprintable edges, and the queue's own (portrait, margins and
// all) would stay.
bool applyReportPaper(const PageSetup& setup, QPrinter& printer) {
    const QPageLayout wanted = pageLayoutOf(setup);
    const bool offered = queueOffers(printer, wanted.pageSize());
    if (offered) printer.setPageSize(wanted.pageSize());
    printer.setPageOrientation(wanted.orientation());
    // After the paper, which would otherwise bring back the printer's margins.
    printer.setFullPage(true);
    const QPageLayout taken = printer.pageLayout();
    return offered && taken.orientation() == wanted.orientation() &&
           sameSize(taken.pageSize().size(QPageSize::Millimeter),
                    wanted.pageSize().size(QPageSize::Millimeter));
}

namespace {
// A queue's own paper: the one it names as its default, else the one the printer holds.
QPageSize queuePaper(const QPrinter& printer) {
    const QPageSize paper = QPrinterInfo(printer).defaultPageSize();
    return paper.isValid() ? paper : printer.pageLayout().pageSize();
}
}  // namespace

void useQueuePaper(const PageSetup& setup, QPrinter& printer) {
    const QPageSize paper = queuePaper(printer);
    if (paper.isValid()) printer.setPageSize(paper);
    printer.setPageOrientation(pageLayoutOf(setup).orientation());
    printer.setFullPage(true);
}

QString queuePaperInWords(const QPrinter& printer) {
    const QPageSize paper = queuePaper(printer);
    return QStringLiteral("%1 (%2)").arg(paper.name(),
                                         sizeInWords(paper.size(QPageSize::Millimeter)));
}

QString paperInWords(const PageSetup& setup) {
    const Paper& paper = setup.paper();
    const QString size = sizeInWords(QSizeF(paper.width.toMm(), paper.height.toMm()));
    return paper.name == QLatin1String("Custom") ? size
                                                 : QStringLiteral("%1 (%2)").arg(paper.name, size);
}

void printDocument(const Document& document, QPrinter& printer, int fromPage, int toPage) {
    PageSource pages(document);
    printPages(pages, printer, fromPage, toPage);
}

void printDocument(const Document& document, QPrinter& printer,
                   const PrinterCalibration& calibration, int fromPage, int toPage) {
    PageSource pages(document);
    printPages(pages, printer, calibration, fromPage, toPage);
}

void printPages(PageSource& pages, QPrinter& printer, int fromPage, int toPage) {
    printPages(pages, printer, calibrationFor(printer), fromPage, toPage);
}

void printPages(PageSource& pages, QPrinter& printer, const PrinterCalibration& calibration,
                int fromPage, int toPage) {
    const int first = fromPage > 0 ? fromPage : 1;
    const int last = toPage > 0 ? std::min(toPage, pages.pageCount()) : pages.pageCount();
    if (first > last) return;
    QPainter painter;
    if (!painter.begin(&printer)) throw std::runtime_error("Não foi possível iniciar a impressão.");
    scaleToMillimetres(painter, printer.resolution(), printer.resolution());
    applyCalibration(painter, calibration);
    for (int page = first; page <= last; ++page) {
        if (page > first) printer.newPage();
        paintPage(pages.page(page - 1), painter);
    }
    painter.end();
}

}  // namespace koru::engine
