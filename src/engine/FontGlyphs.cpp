/*
 * Builds, for each font, a table of the Latin characters that the shaper maps one to one onto
 * glyphs. Lines made only of these are then measured and shaped by summing stored advances instead
 * of running QTextLayout. The constructor fills the table from the raw font, then tests it against
 * the shaper, and clears or narrows it at the first disagreement. advance and shape consult the
 * table through direct and fall back as soon as a character is missing. fontGlyphs keeps one
 * instance per font for each thread.
 */
#include "engine/FontGlyphs.h"

#include <QGlyphRun>
#include <QImage>
#include <QTextLayout>
#include <memory>

namespace koru::engine {

const QImage& referenceDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        // 1200 / 0.0254 ≈ 47244.09, rounded to 47244 dots per metre, so fonts bound to this image
        // are scaled for 1200 dpi.
        const int dotsPerMetre = qRound(referenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

namespace {

// Characters that never take part in shaping by themselves: printable Latin, without the
// soft hyphen (which the shaper hides) and the control characters.
bool mayBeDirect(char16_t c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c != 0xAD); }

}  // namespace

FontGlyphs::FontGlyphs(const Font& font)
    : font_(font),
      metrics_(toQFont(font), &referenceDevice()),
      rawFont_(QRawFont::fromFont(QFont(toQFont(font), &referenceDevice()))) {
    QString characters;
    for (char16_t c = 0; c < tableSize; ++c)
        if (mayBeDirect(c)) characters.append(QChar(c));
    const QList<quint32> indexes = rawFont_.glyphIndexesForString(characters);
    // Without exactly one index per character, indexes cannot be paired with characters, so the
    // table stays empty and every line goes through the shaper.
    if (indexes.size() != characters.size()) return;
    const QList<QPointF> advances =
        rawFont_.advancesForGlyphIndexes(indexes, QRawFont::UseDesignMetrics);
    for (qsizetype i = 0; i < characters.size(); ++i) {
        if (indexes[i] == 0) continue;  // not in this font: another font would stand in
        Glyph& glyph = table_[characters[i].unicode()];
        glyph.index = indexes[i];
        glyph.advance = advances[i].x();
        glyph.ink = rawFont_.boundingRect(indexes[i]);
        glyph.direct = true;
    }
    // The font decides what its shaping does: every character in a row, and the pairs that
    // fonts commonly join into ligatures, must come out of the shaper as they went in.
    QString row;
    for (char16_t c = 0; c < tableSize; ++c)
        if (table_[c].direct) row.append(QChar(c));
    if (!agreesWithShaper(row)) {
        // One mismatch anywhere in the row clears the whole table, so this font is always measured
        // by metrics and shaped by the shaper.
        table_ = {};
        return;
    }
    // Only 'f' is withdrawn when one of these pairs is shaped differently, so any line containing
    // 'f' is shaped while the other letters stay direct.
    for (const char* pair : {"fi", "fl", "ff", "ffi", "ffl", "ft", "fj", "fb", "fh", "fk"}) {
        if (!agreesWithShaper(QString::fromLatin1(pair))) {
            table_[u'f'].direct = false;
            break;
        }
    }
}

bool FontGlyphs::agreesWithShaper(const QString& text) const {
    QTextLayout layout(text, toQFont(font_), &referenceDevice());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // Several runs, or a glyph count that differs from the character count, mean a fallback font,
    // a merge or a split took place.
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != text.size()) return false;
    const QList<quint32> indexes = runs[0].glyphIndexes();
    const QList<QPointF> positions = runs[0].positions();
    // Positions are taken relative to the first glyph, and each must equal the running sum of
    // table advances exactly.
    double x = positions[0].x();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const Glyph& glyph = table_[text[i].unicode()];
        if (indexes[i] != glyph.index || positions[i].x() != x) return false;
        x += glyph.advance;
    }
    // The whole row's metric width must also match, because advance falls back to these same
    // metrics.
    return metrics_.horizontalAdvance(text) == x - positions[0].x();
}

const FontGlyphs::Glyph* FontGlyphs::direct(QChar c) const {
    const char16_t code = c.unicode();
    // Codes from 0x180 upwards lie outside the table and are never direct.
    if (code >= tableSize || !table_[code].direct) return nullptr;
    return &table_[code];
}

double FontGlyphs::advance(QStringView text) const {
    double sum = 0.0;
    for (const QChar c : text) {
        const Glyph* glyph = direct(c);
        // A single character outside the table sends the whole text to the metrics, so one line is
        // never measured half by each path.
        if (!glyph) return metrics_.horizontalAdvance(text.toString());
        sum += glyph->advance;
    }
    return sum;
}

bool FontGlyphs::shape(QStringView text, std::vector<PlacedGlyph>& glyphs, QRectF& ink) const {
    glyphs.clear();
    ink = QRectF();
    // The check runs before anything is filled, so a false result leaves glyphs and ink empty.
    for (const QChar c : text)
        if (!direct(c)) return false;
    glyphs.reserve(static_cast<std::size_t>(text.size()));
    double x = 0.0;
    for (const QChar c : text) {
        const Glyph& glyph = *direct(c);
        glyphs.push_back({glyph.index, static_cast<float>(x * mmPerReferencePixel)});
        if (!glyph.ink.isEmpty()) ink |= glyph.ink.translated(x, 0.0);
        x += glyph.advance;
    }
    // Ink is gathered in reference pixels and converted once; one pixel is 25.4 / 1200 ≈ 0.0212
    // mm.
    ink = QRectF(ink.topLeft() * mmPerReferencePixel, ink.size() * mmPerReferencePixel);
    return true;
}

const FontGlyphs& fontGlyphs(const Font& font) {
    // The font used last first, then a short list compared field by field.
    thread_local std::vector<std::unique_ptr<FontGlyphs>> cache;
    thread_local const FontGlyphs* last = nullptr;
    // Checking the last font first avoids the scan when consecutive calls ask for the same font.
    if (last && last->font() == font) return *last;
    for (const auto& entry : cache) {
        if (entry->font() == font) {
            last = entry.get();
            return *last;
        }
    }
    // Entries are never removed and each one lives behind a unique_ptr, so returned references
    // stay valid for the thread's lifetime as the vector grows.
    cache.push_back(std::make_unique<FontGlyphs>(font));
    last = cache.back().get();
    return *last;
}

}  // namespace koru::engine
