/*
 * Paints a laid-out page with a painter whose unit is the millimetre. Images go first, then lines,
 * then text runs through a TextPainter, so text lies over lines and lines over images. The
 * painter's state is saved and restored around each page.
 */
#include "engine/Painting.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

#include "engine/Document.h"
#include "engine/TextPainter.h"

namespace koru::engine {

namespace {

constexpr double mmPerPoint = 25.4 / 72.0;

void paintLine(QPainter& painter, const LineItem& line) {
    // Weights are stored in points and converted to the painter's millimetres: a 0.5 pt line gives
    // a pen of about 0.176 mm.
    const double weight = line.weightPt * mmPerPoint;
    QPen pen(Qt::black);
    pen.setWidthF(weight);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    if (line.style != LineStyle::Double) {
        painter.drawLine(line.from, line.to);
        return;
    }
    // Two strokes, one weight apart, on either side of the line's axis.
    const QPointF along = line.to - line.from;
    const double length = std::hypot(along.x(), along.y());
    // A zero-length double line has no direction, so nothing is drawn rather than dividing by
    // zero.
    if (length <= 0.0) return;
    // For a line from (0,0) to (10,0) of weight 0.5 mm the normal is (0, 0.5), giving strokes at y
    // = -0.5 and y = 0.5.
    const QPointF normal(-along.y() / length * weight, along.x() / length * weight);
    painter.drawLine(line.from - normal, line.to - normal);
    painter.drawLine(line.from + normal, line.to + normal);
}

}  // namespace

void scaleToMillimetres(QPainter& painter, double dotsPerInchX, double dotsPerInchY) {
    // At 1200 dpi one millimetre becomes 1200 / 25.4, about 47.24 device units.
    painter.scale(dotsPerInchX / 25.4, dotsPerInchY / 25.4);
}

void paintPage(const Document& document, int pageIndex, QPainter& painter) {
    paintPage(document.page(pageIndex), painter);
}

void paintPage(const Page& page, QPainter& painter) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    for (const ImageItem& image : page.images) painter.drawImage(image.rect, image.image);
    for (const LineItem& line : page.lines) paintLine(painter, line);
    TextPainter texts(painter);
    for (const TextRun& run : page.texts) texts.add(run);
    texts.finish();
    painter.restore();
}

}  // namespace koru::engine
