#include "engine/Painting.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTransform>
#include <cmath>

#include "engine/Document.h"
#include "engine/TextLayout.h"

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

// The font of a line's glyphs resized for the device. Resizing copies the font's engine, so
// the sizes a page asks for are kept: a page uses a handful of fonts at one scale.
QRawFont resized(const QRawFont& font, double pixelSize) {
    struct Entry {
        QRawFont source;
        double pixelSize;
        QRawFont font;
    };
    thread_local std::vector<Entry> cache;
    for (const Entry& entry : cache)
        if (entry.pixelSize == pixelSize && entry.source == font) return entry.font;
    if (cache.size() >= 64) cache.clear();
    QRawFont copy = font;
    copy.setPixelSize(pixelSize);
    cache.push_back({font, pixelSize, copy});
    return copy;
}

// Text is drawn glyph by glyph where the pagination placed it: the glyphs shaped at the
// paper's resolution, moved to the device and drawn with their font scaled to the device
// without rounding its size. A font asked for by point size would take a whole pixel size on
// screen and so wider or narrower glyphs than the paper's, and the box's clip would cut them.
void paintText(QPainter& painter, const TextRun& run) {
    painter.save();
    painter.setClipRect(run.clip, Qt::IntersectClip);
    const QTransform toDevice = painter.worldTransform();
    const double pixelsPerMm = std::hypot(toDevice.m11(), toDevice.m12());
    painter.setWorldTransform(QTransform());
    painter.setPen(Qt::black);
    QPointF origin;
    if (run.rotation == 90) {
        const QPointF centre = toDevice.map(run.rect.center());
        const double width = run.rect.height() * pixelsPerMm;  // the turned line's length
        const double height = run.rect.width() * pixelsPerMm;
        painter.translate(centre);
        painter.rotate(-90.0);
        origin = QPointF(-width / 2.0, -height / 2.0 + run.ascent * pixelsPerMm);
    } else {
        origin = toDevice.map(QPointF(run.rect.left(), run.rect.top() + run.ascent));
    }
    for (const ShapedGlyphs& glyphs : shapeForPainting(run.font, run.text)) {
        QGlyphRun drawn;
        const double scale = pixelsPerMm / glyphs.pixelsPerMm;
        drawn.setRawFont(resized(glyphs.font, glyphs.font.pixelSize() * scale));
        drawn.setGlyphIndexes(glyphs.indexes);
        QList<QPointF> positions;
        positions.reserve(glyphs.positions.size());
        for (const QPointF& position : glyphs.positions)
            positions.push_back(origin + position * scale);
        drawn.setPositions(positions);
        painter.drawGlyphRun(QPointF(), drawn);
    }
    painter.restore();
}

}  // namespace

void scaleToMillimetres(QPainter& painter, double dotsPerInchX, double dotsPerInchY) {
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
    for (const TextRun& run : page.texts) paintText(painter, run);
    painter.restore();
}

}  // namespace koru::engine
