#pragma once

#include <QFont>

class QPainter;

namespace koru::engine {

class Document;
struct TextRun;

// Paints one page of the document. The painter's user unit must be the millimetre, with
// its origin at the paper's top-left corner (see scaleToMillimetres). The same function
// serves the printer, PDF files, the preview and thumbnails. Text is drawn in device
// units at its true size, so it lands where the pagination measured it.
void paintPage(const Document& document, int pageIndex, QPainter& painter);

// Makes the painter's unit the millimetre on a device of the given resolution: the one
// place where millimetres become device units.
void scaleToMillimetres(QPainter& painter, double dotsPerInchX, double dotsPerInchY);

// The font a text run is painted with at a scale of pixelsPerMm on a device of deviceDpi
// logical dots per inch; whatever measures painted text (the preview's search highlight)
// uses it too.
QFont paintedFont(const TextRun& run, double pixelsPerMm, double deviceDpi);

}  // namespace koru::engine
