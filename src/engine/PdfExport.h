#pragma once

#include <QString>

namespace koru::engine {

class Document;

// Writes every page of the document to a PDF file at `path`, titled with the document
// name. The file appears whole or not at all: it is written beside the target and renamed
// into place. Throws std::runtime_error with the reason when the file cannot be written.
void writePdf(const Document& document, const QString& path);

}  // namespace koru::engine
