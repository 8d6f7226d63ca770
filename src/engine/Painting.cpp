#include "engine/Painting.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <cmath>

#include "engine/Document.h"

namespace koru::engine {

namespace {

constexpr double mmPerPoint = 25.4 / 72.0;

void paintLine(QPainter& painter, const LineItem& line) {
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
    if (length <= 0.0) return;
    const QPointF normal(-along.y() / length * weight, along.x() / length * weight);
    painter.drawLine(line.from - normal, line.to - normal);
    painter.drawLine(line.from + normal, line.to + normal);
}

}  // namespace

QFont paintedFont(const TextRun& run, double pixelsPerMm, double deviceDpi) {
    QFont font = toQFont(run.font);
    font.setPointSizeF(run.font.pointSize * 25.4 * pixelsPerMm / deviceDpi);
    return font;
}

namespace {

// Text is drawn in device coordinates at its true size so that the font engine places the
// glyphs as the pagination measured them, whatever the zoom.
void paintText(QPainter& painter, const TextRun& run) {
    painter.save();
    painter.setClipRect(run.clip, Qt::IntersectClip);
    const QTransform toDevice = painter.worldTransform();
    const double pixelsPerMm = std::hypot(toDevice.m11(), toDevice.m12());
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 72.0;
    const QFont font = paintedFont(run, pixelsPerMm, deviceDpi);
    painter.setWorldTransform(QTransform());
    painter.setFont(font);
    painter.setPen(Qt::black);
    if (run.rotation == 90) {
        const QPointF centre = toDevice.map(run.rect.center());
        const double width = run.rect.height() * pixelsPerMm;  // the turned line's length
        const double height = run.rect.width() * pixelsPerMm;
        painter.translate(centre);
        painter.rotate(-90.0);
        painter.drawText(QPointF(-width / 2.0, -height / 2.0 + run.ascent * pixelsPerMm), run.text);
    } else {
        painter.drawText(toDevice.map(QPointF(run.rect.left(), run.rect.top() + run.ascent)),
                         run.text);
    }
    painter.restore();
}

}  // namespace

void scaleToMillimetres(QPainter& painter, double dotsPerInchX, double dotsPerInchY) {
    painter.scale(dotsPerInchX / 25.4, dotsPerInchY / 25.4);
}

void paintPage(const Document& document, int pageIndex, QPainter& painter) {
    const Page& page = document.page(pageIndex);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    for (const ImageItem& image : page.images) painter.drawImage(image.rect, image.image);
    for (const LineItem& line : page.lines) paintLine(painter, line);
    for (const TextRun& run : page.texts) paintText(painter, run);
    painter.restore();
}

}  // namespace koru::engine
