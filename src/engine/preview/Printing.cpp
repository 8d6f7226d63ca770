#include "engine/preview/Printing.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

#include "engine/Document.h"
#include "engine/PageLayout.h"
#include "engine/Painting.h"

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

}  // namespace

void configurePrinter(const PageSetup& setup, QPrinter& printer) {
    if (!isDefaultName(setup.printerName()) &&
        QPrinterInfo::availablePrinterNames().contains(setup.printerName()))
        printer.setPrinterName(setup.printerName());
    printer.setPageLayout(pageLayoutOf(setup));
    // After the layout, which would otherwise bring back the printer's margins.
    printer.setFullPage(true);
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

void printDocument(const Document& document, QPrinter& printer, int fromPage, int toPage) {
    const int first = fromPage > 0 ? fromPage : 1;
    const int last = toPage > 0 ? std::min(toPage, document.pageCount()) : document.pageCount();
    if (first > last) return;
    QPainter painter;
    if (!painter.begin(&printer)) throw std::runtime_error("Não foi possível iniciar a impressão.");
    scaleToMillimetres(painter, printer.resolution(), printer.resolution());
    for (int page = first; page <= last; ++page) {
        if (page > first) printer.newPage();
        paintPage(document, page - 1, painter);
    }
    painter.end();
}

}  // namespace koru::engine
