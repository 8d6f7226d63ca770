#pragma once

#include <QString>

class QIODevice;

namespace koru::engine {

class Document;

// Writes every page of the document to a PDF file at `path`, titled with the document
// name. The file appears whole or not at all: it is written beside the target and renamed
// into place. Throws std::runtime_error with the reason when the file cannot be written.
void writePdf(const Document& document, const QString& path);

// Writes every page of the document as a PDF into `device`, already open for writing, as it
// comes (a pipe, a device, a file the caller renames). Throws std::runtime_error naming
// `shownName` with the reason (the device's error text) when the PDF cannot be written.
void writePdf(const Document& document, QIODevice& device, const QString& shownName);

}  // namespace koru::engine
