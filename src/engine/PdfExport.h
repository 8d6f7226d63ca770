#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

class QIODevice;

namespace koru::engine {

class Document;
class PageSetup;
class PageStream;

// Writing stopped because the caller asked it to; the target was left as it was.
class WritingStopped : public std::runtime_error {
public:
    WritingStopped() : std::runtime_error("writing stopped") {}
};

// Writes every page of the document to a PDF file at `path`, titled with the document
// name. The file appears whole or not at all: it is written beside the target and renamed
// into place. Throws messages::ExplainedError when the file cannot be written: the reason in
// Portuguese, the system's own text as the detail.
void writePdf(const Document& document, const QString& path);

// Writes every page of the document as a PDF into `device`, already open for writing, as it
// comes (a pipe, a device, a file the caller renames), flushed when it is a file. Throws
// messages::ExplainedError naming `shownName`, with the reason worded from the device's error
// text, when the PDF cannot be written.
void writePdf(const Document& document, QIODevice& device, const QString& shownName);

// Called after each page is written with the number of pages written so far; returning
// false stops the writing (WritingStopped).
using PageProgress = std::function<bool(int pagesWritten)>;

// The same for the stream's pages, written as they are laid out, each page painted and let
// go before the next, so memory does not grow with the pages. Into a file at `path`, the
// file appears only when the last page is written: an error or a stop leaves the target as it
// was.
void writePdf(PageStream& pages, const PageSetup& setup, const QString& path,
              const PageProgress& progress = {});
void writePdf(PageStream& pages, const PageSetup& setup, QIODevice& device,
              const QString& shownName, const PageProgress& progress = {});

}  // namespace koru::engine
