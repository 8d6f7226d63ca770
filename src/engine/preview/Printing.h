#pragma once

#include <QString>

class QPrinter;

namespace koru::engine {

class Document;
class PageSetup;
class PageSource;
struct PrinterCalibration;

// Sets the printer up from the report's page setup: paper by size and name, orientation,
// painting from the paper's corner, job name, duplex, the named printer when it exists and
// the paper source when the name is one the printer knows (others are ignored).
void configurePrinter(const PageSetup& setup, QPrinter& printer);

// Puts the report's paper and orientation on the printer's queue as it now stands (a queue
// chosen in the print dialog keeps the paper of the one before, or its own), and says
// whether the queue took it. A queue that does not offer the paper keeps its own.
bool applyReportPaper(const PageSetup& setup, QPrinter& printer);

// Sets the printer on its queue's own default paper, in the report's orientation, painted at
// true size from the paper's corner: what does not fit is not printed.
void useQueuePaper(const PageSetup& setup, QPrinter& printer);

// The paper of the printer's queue that useQueuePaper() sets, in words:
// "Letter (215,9 × 279,4 mm)".
QString queuePaperInWords(const QPrinter& printer);
// The report's paper, in words: "210 × 310 mm", with its name when it has a standard one.
QString paperInWords(const PageSetup& setup);

// Prints pages `fromPage` to `toPage` (counted from 1; 0 and 0 for every page). Every print
// goes through here, with the correction kept for the printer (none when the job goes to a
// file).
void printDocument(const Document& document, QPrinter& printer, int fromPage = 0, int toPage = 0);
// The same with the given correction.
void printDocument(const Document& document, QPrinter& printer,
                   const PrinterCalibration& calibration, int fromPage = 0, int toPage = 0);
// The same for the preview's pages, each asked for as it is printed.
void printPages(PageSource& pages, QPrinter& printer, int fromPage = 0, int toPage = 0);
void printPages(PageSource& pages, QPrinter& printer, const PrinterCalibration& calibration,
                int fromPage = 0, int toPage = 0);

}  // namespace koru::engine
