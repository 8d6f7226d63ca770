#pragma once

#include <QList>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "engine/Document.h"
#include "engine/Font.h"

namespace koru::engine {

struct TextStyle;

// Font measures in millimetres, taken on a 1200 dpi reference without hinting: the same
// resolution the PDF is written at, so measured and painted text agree.
struct FontMeasures {
    double ascent = 0.0;
    double descent = 0.0;
    double height = 0.0;       // ascent + descent: the box of one line
    double lineSpacing = 0.0;  // distance from one wrapped line to the next
};

FontMeasures fontMeasures(const Font& font);
double textWidth(const Font& font, const QString& text);

// The glyphs of one font in a shaped line, as the paper places them: indexes into `font`
// (the font at the paper's resolution) and each glyph's position from the line's origin on
// its baseline, in the paper's pixels, `pixelsPerMm` of them to the millimetre.
struct ShapedGlyphs {
    QRawFont font;
    double pixelsPerMm = 0.0;
    QList<quint32> indexes;
    QList<QPointF> positions;
};

// A line shaped as it is measured: one entry per font its characters take.
std::vector<ShapedGlyphs> shapeForPainting(const Font& font, const QString& text);

// A line of text with its width as textWidth measures it, in millimetres.
struct MeasuredLine {
    QString text;
    double widthMm = 0.0;
};

// Breaks each paragraph at blanks so that every line fits `widthMm`, never inside a word:
// a word wider than the width stands alone on its line. Line breaks inside a paragraph
// start a new line; empty paragraphs stay as empty lines.
QStringList wrapText(const QStringList& paragraphs, const Font& font, double widthMm);
// The same lines with the width each one measures, for placing them without measuring again.
std::vector<MeasuredLine> wrapMeasured(const QStringList& paragraphs, const Font& font,
                                       double widthMm);

// Whether a line `widthMm` wide (as textWidth measures it), placed in `box` as the style
// aligns it, prints cut at the box's sides: some of its ink falls outside them. A line whose
// advance passes an edge only by a glyph's side bearing prints whole.
bool printsCutSideways(const QString& text, double widthMm, const TextStyle& style,
                       const QRectF& box);

// One line in `box`, aligned by the style and cut at the box edges.
void placeLine(Page& page, const QString& text, const TextStyle& style, const QRectF& box);
// The same with the text's width already measured by textWidth.
void placeLine(Page& page, const QString& text, double widthMm, const TextStyle& style,
               const QRectF& box);
// One line turned 90 degrees counter-clockwise and centred in `box`.
void placeTurnedLine(Page& page, const QString& text, const Font& font, const QRectF& box);
void placeTurnedLine(Page& page, const QString& text, double widthMm, const Font& font,
                     const QRectF& box);
// Lines one under the other from the box's top; only lines that fit inside the box's
// height are placed, except that the first line is always placed (cut at the box).
void placeLines(Page& page, const QStringList& lines, const TextStyle& style, const QRectF& box);
void placeLines(Page& page, const std::vector<MeasuredLine>& lines, const TextStyle& style,
                const QRectF& box);

}  // namespace koru::engine
