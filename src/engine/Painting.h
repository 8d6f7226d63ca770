#pragma once

#include <QFont>

class QPainter;

namespace koru::engine {

class Document;
struct Page;
struct TextRun;

// Paints one page of the document. The painter's user unit must be the millimetre, with
// its origin at the paper's top-left corner (see scaleToMillimetres). The same function
// serves the printer, PDF files, the preview and thumbnails. Text is drawn glyph by glyph
// where the pagination measured it, at every scale.
void paintPage(const Document& document, int pageIndex, QPainter& painter);
void paintPage(const Page& page, QPainter& painter);

// Makes the painter's unit the millimetre on a device of the given resolution: the one
// place where millimetres become device units.
void scaleToMillimetres(QPainter& painter, double dotsPerInchX, double dotsPerInchY);

}  // namespace koru::engine
