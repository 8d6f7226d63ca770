#pragma once

#include <QFontMetricsF>
#include <QRawFont>
#include <QRectF>
#include <QStringView>
#include <array>
#include <vector>

#include "engine/Document.h"
#include "engine/Font.h"

class QImage;

namespace koru::engine {

// Text is measured and shaped on a 1200 dpi reference without hinting: the resolution the
// PDF is written at, so measured and printed text agree.
constexpr double referenceDpi = 1200.0;
constexpr double mmPerReferencePixel = 25.4 / referenceDpi;
const QImage& referenceDevice();

// A font at the reference resolution, with what the pagination needs to measure and shape
// lines in it. Most of what the reports print (Latin letters, digits, punctuation) the font
// maps one to one onto glyphs, with no ligature or contextual form: such a line is measured
// and shaped by adding its glyphs' advances, which is what the shaper gives for it, without
// running the shaper. Anything else (a ligature the font forms, a combining mark, a
// character the font lacks) goes through the shaper.
class FontGlyphs {
public:
    explicit FontGlyphs(const Font& font);

    const Font& font() const { return font_; }
    const QFontMetricsF& metrics() const { return metrics_; }
    // The font the glyph indexes refer to, at the reference resolution.
    const QRawFont& rawFont() const { return rawFont_; }

    // The advance of `text`, in reference pixels.
    double advance(QStringView text) const;
    // The line's glyphs with their offsets, and where their ink lies (in millimetres from the
    // line's start on its baseline, y downwards). False, with nothing filled in, for a line
    // the shaper must shape.
    bool shape(QStringView text, std::vector<PlacedGlyph>& glyphs, QRectF& ink) const;

private:
    struct Glyph {
        quint32 index = 0;
        double advance = 0.0;  // reference pixels
        QRectF ink;            // reference pixels, from the glyph's origin
        bool direct = false;   // the character needs no shaping in this font
    };
    static constexpr char16_t tableSize = 0x180;  // Basic Latin to Latin Extended-A

    const Glyph* direct(QChar c) const;
    bool agreesWithShaper(const QString& text) const;

    Font font_;
    QFontMetricsF metrics_;
    QRawFont rawFont_;
    std::array<Glyph, tableSize> table_{};
};

// The glyphs of `font` for the calling thread. Fonts belong to the thread that made them, so
// each thread keeps its own; a report uses a handful.
const FontGlyphs& fontGlyphs(const Font& font);

}  // namespace koru::engine
