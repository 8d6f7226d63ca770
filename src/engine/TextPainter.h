#pragma once

#include <QList>
#include <QPointF>
#include <QTransform>
#include <vector>

#include "engine/Font.h"

class QPainter;
class QRawFont;

namespace koru::engine {

struct TextRun;

// Draws a page's text runs glyph by glyph where the pagination placed them, with as little
// graphics state as the device allows. Runs whose ink stays inside their box are gathered by
// font and direction and drawn together, one glyph run each, when the page's text is done;
// only a run whose ink would cross its box is clipped, alone. While it paints, the painter
// works in device units (one transform for all the text); finish() gives it back its own.
class TextPainter {
public:
    // The painter's world transform takes millimetres to the device.
    explicit TextPainter(QPainter& painter);
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    void add(const TextRun& run);
    // Draws what was gathered and restores the painter's transform.
    void finish();

private:
    struct Batch {
        Font font;
        bool turned = false;
        QList<quint32> indexes;
        QList<QPointF> positions;  // in the device, or in the turned frame for turned runs
    };
    struct Origin {
        QPointF point;  // the line's start on its baseline, in device units or the turned frame
        bool turned = false;
    };

    Origin originOf(const TextRun& run) const;
    void paintAlone(const TextRun& run);
    void draw(const QRawFont& referenceFont, const QList<quint32>& indexes,
              const QList<QPointF>& positions, bool turned);

    QPainter& painter_;
    QTransform toDevice_;
    double pixelsPerMm_;
    bool clipsOutside_;     // the painter came with a clip of its own
    bool clipped_ = false;  // the last run painted alone left its box as the clip
    std::vector<Batch> batches_;
};

}  // namespace koru::engine
