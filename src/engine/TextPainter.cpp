#include "engine/TextPainter.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <cmath>

#include "engine/Document.h"
#include "engine/FontGlyphs.h"
#include "engine/TextLayout.h"

namespace koru::engine {

namespace {

// Turned text is drawn in a frame turned a quarter counter-clockwise about the device's origin.
const QTransform& turnedFrame() {
    static const QTransform frame = QTransform().rotate(-90.0);
    return frame;
}

// A font at the reference resolution resized for the device. Resizing copies the font's
// engine, so the sizes asked for are kept: a page uses a handful of fonts at one scale.
QRawFont resized(const QRawFont& font, double scale) {
    if (std::abs(scale - 1.0) < 1e-12) return font;
    struct Entry {
        QRawFont source;
        double scale;
        QRawFont font;
    };
    thread_local std::vector<Entry> cache;
    for (const Entry& entry : cache)
        if (entry.scale == scale && entry.source == font) return entry.font;
    if (cache.size() >= 64) cache.clear();
    QRawFont copy = font;
    copy.setPixelSize(font.pixelSize() * scale);
    cache.push_back({font, scale, copy});
    return copy;
}

}  // namespace

TextPainter::TextPainter(QPainter& painter)
    : painter_(painter),
      toDevice_(painter.worldTransform()),
      pixelsPerMm_(std::hypot(toDevice_.m11(), toDevice_.m12())),
      clipsOutside_(painter.hasClipping()) {
    painter_.setWorldTransform(QTransform());
    painter_.setPen(Qt::black);
}

TextPainter::Origin TextPainter::originOf(const TextRun& run) const {
    if (run.rotation != 90)
        return {toDevice_.map(QPointF(run.rect.left(), run.rect.top() + run.ascent)), false};
    // Turned, the line's length runs up the page from the bottom of its rectangle.
    const QPointF centre = turnedFrame().inverted().map(toDevice_.map(run.rect.center()));
    const double length = run.rect.height() * pixelsPerMm_;
    const double across = run.rect.width() * pixelsPerMm_;
    return {centre + QPointF(-length / 2.0, -across / 2.0 + run.ascent * pixelsPerMm_), true};
}

void TextPainter::add(const TextRun& run) {
    if (run.glyphs.empty() || run.crossesClip) {
        paintAlone(run);
        return;
    }
    const Origin origin = originOf(run);
    auto batch = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) {
        return b.turned == origin.turned && b.font == run.font;
    });
    if (batch == batches_.end())
        batch = batches_.insert(batches_.end(), Batch{run.font, origin.turned, {}, {}});
    for (const PlacedGlyph& glyph : run.glyphs) {
        batch->indexes.push_back(glyph.index);
        batch->positions.push_back(origin.point + QPointF(glyph.x * pixelsPerMm_, 0.0));
    }
}

void TextPainter::paintAlone(const TextRun& run) {
    // On a device with a clip of its own (a preview's exposed region) the run's box narrows
    // that clip and the painter's state is saved around it; on paper the box simply replaces
    // the previous run's, which costs the device one state change instead of several.
    const bool narrowing = run.crossesClip && clipsOutside_;
    if (narrowing) painter_.save();
    if (run.crossesClip) {
        const Qt::ClipOperation operation = narrowing ? Qt::IntersectClip : Qt::ReplaceClip;
        if (toDevice_.isRotating()) {
            QPainterPath clip;
            clip.addRect(run.clip);
            painter_.setClipPath(toDevice_.map(clip), operation);
        } else {
            painter_.setClipRect(toDevice_.mapRect(run.clip), operation);
        }
        clipped_ = !narrowing;
    } else if (clipped_) {
        painter_.setClipping(false);
        clipped_ = false;
    }
    const Origin origin = originOf(run);
    if (!run.glyphs.empty()) {
        QList<quint32> indexes;
        QList<QPointF> positions;
        for (const PlacedGlyph& glyph : run.glyphs) {
            indexes.push_back(glyph.index);
            positions.push_back(origin.point + QPointF(glyph.x * pixelsPerMm_, 0.0));
        }
        draw(fontGlyphs(run.font).rawFont(), indexes, positions, origin.turned);
    } else {
        for (const ShapedGlyphs& shaped : shapeForPainting(run.font, run.text)) {
            const double scale = pixelsPerMm_ / shaped.pixelsPerMm;
            QList<QPointF> positions;
            positions.reserve(shaped.positions.size());
            for (const QPointF& position : shaped.positions)
                positions.push_back(origin.point + position * scale);
            draw(shaped.font, shaped.indexes, positions, origin.turned);
        }
    }
    if (narrowing) painter_.restore();
}

void TextPainter::draw(const QRawFont& referenceFont, const QList<quint32>& indexes,
                       const QList<QPointF>& positions, bool turned) {
    if (turned) painter_.setWorldTransform(turnedFrame());
    QGlyphRun glyphs;
    glyphs.setRawFont(resized(referenceFont, pixelsPerMm_ * mmPerReferencePixel));
    glyphs.setGlyphIndexes(indexes);
    glyphs.setPositions(positions);
    painter_.drawGlyphRun(QPointF(), glyphs);
    if (turned) painter_.setWorldTransform(QTransform());
}

void TextPainter::finish() {
    if (clipped_) painter_.setClipping(false);
    clipped_ = false;
    for (const Batch& batch : batches_)
        draw(fontGlyphs(batch.font).rawFont(), batch.indexes, batch.positions, batch.turned);
    batches_.clear();
    painter_.setWorldTransform(toDevice_);
}

}  // namespace koru::engine
