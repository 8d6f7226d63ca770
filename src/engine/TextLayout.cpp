#include "engine/TextLayout.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Components.h"
#include "engine/FontGlyphs.h"

namespace koru::engine {

namespace {

// Rounding slack when comparing lengths computed from different sums.
constexpr double epsilonMm = 1e-6;

// Offsets of every character's start and the end of the last, in millimetres.
std::vector<double> characterEdges(const Font& font, const QString& text) {
    const FontGlyphs& glyphs = fontGlyphs(font);
    std::vector<double> edges;
    edges.reserve(static_cast<std::size_t>(text.size()) + 1);
    for (qsizetype i = 0; i <= text.size(); ++i)
        edges.push_back(glyphs.advance(QStringView(text).left(i)) * mmPerReferencePixel);
    return edges;
}

// The run's glyphs, and whether their ink may cross its box. A line left to the shaper is
// clipped whatever it holds.
void shapeRun(TextRun& run) {
    QRectF ink;
    if (!fontGlyphs(run.font).shape(run.text, run.glyphs, ink)) return;
    if (run.rotation == 0) {
        ink.translate(run.rect.left(), run.rect.top() + run.ascent);
    } else {
        // Turned counter-clockwise about the run's centre: the line runs up from the bottom.
        const QPointF centre = run.rect.center();
        const double baseline = centre.x() - run.rect.width() / 2.0 + run.ascent;
        const double start = centre.y() + run.rect.height() / 2.0;
        ink = QRectF(QPointF(baseline + ink.top(), start - ink.right()),
                     QPointF(baseline + ink.bottom(), start - ink.left()));
    }
    run.crossesClip =
        !run.clip.adjusted(-epsilonMm, -epsilonMm, epsilonMm, epsilonMm).contains(ink);
}

// The run for `text` (`width` wide, as textWidth measures it) starting at `left`, keeping
// only the characters that show between the clip's left and right edges.
void addCutRun(Page& page, const QString& text, const Font& font, double width, double left,
               double top, const QRectF& clip) {
    const FontMeasures measures = fontMeasures(font);
    TextRun run;
    run.font = font;
    run.ascent = measures.ascent;
    run.clip = clip;
    if (left >= clip.left() - epsilonMm && left + width <= clip.right() + epsilonMm) {
        run.text = text;
        run.rect = QRectF(left, top, width, measures.height);
    } else {
        const std::vector<double> edges = characterEdges(font, text);
        qsizetype first = -1;
        qsizetype last = -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const double start = left + edges[static_cast<std::size_t>(i)];
            const double end = left + edges[static_cast<std::size_t>(i) + 1];
            if (end > clip.left() + epsilonMm && start < clip.right() - epsilonMm) {
                if (first < 0) first = i;
                last = i;
            }
        }
        if (first < 0) return;
        run.text = text.mid(first, last - first + 1);
        const double start = left + edges[static_cast<std::size_t>(first)];
        run.rect = QRectF(start, top, textWidth(font, run.text), measures.height);
    }
    shapeRun(run);
    page.texts.push_back(std::move(run));
}

double alignedLeft(HAlign align, const QRectF& box, double width) {
    switch (align) {
        case HAlign::Center:
            return box.left() + (box.width() - width) / 2.0;
        case HAlign::Right:
            return box.right() - width;
        case HAlign::Left:
            break;
    }
    return box.left();
}

double alignedTop(VAlign align, const QRectF& box, double height) {
    switch (align) {
        case VAlign::Center:
            return box.top() + (box.height() - height) / 2.0;
        case VAlign::Bottom:
            return box.bottom() - height;
        case VAlign::Top:
            break;
    }
    return box.top();
}

// Splits a paragraph into words and the blanks before each word.
struct Word {
    QString blanksBefore;
    QString text;
};

std::vector<Word> splitWords(const QString& paragraph) {
    std::vector<Word> words;
    qsizetype i = 0;
    while (i < paragraph.size()) {
        Word word;
        while (i < paragraph.size() && paragraph[i] == QLatin1Char(' '))
            word.blanksBefore += paragraph[i++];
        while (i < paragraph.size() && paragraph[i] != QLatin1Char(' '))
            word.text += paragraph[i++];
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace

FontMeasures fontMeasures(const Font& font) {
    const QFontMetricsF& metrics = fontGlyphs(font).metrics();
    FontMeasures measures;
    measures.ascent = metrics.ascent() * mmPerReferencePixel;
    measures.descent = metrics.descent() * mmPerReferencePixel;
    measures.height = measures.ascent + measures.descent;
    measures.lineSpacing = metrics.lineSpacing() * mmPerReferencePixel;
    return measures;
}

bool printsCutSideways(const QString& text, double widthMm, const TextStyle& style,
                       const QRectF& box) {
    if (widthMm <= box.width() + epsilonMm) return false;
    std::vector<PlacedGlyph> glyphs;
    QRectF ink;
    // A line left to the shaper has no ink measured here: it counts as cut, as it is clipped.
    if (!fontGlyphs(style.font).shape(text, glyphs, ink)) return true;
    const double left = alignedLeft(style.hAlign, box, widthMm);
    return left + ink.left() < box.left() - epsilonMm ||
           left + ink.right() > box.right() + epsilonMm;
}

double textWidth(const Font& font, const QString& text) {
    return fontGlyphs(font).advance(text) * mmPerReferencePixel;
}

std::vector<ShapedGlyphs> shapeForPainting(const Font& font, const QString& text) {
    QTextLayout layout(text, toQFont(font), &referenceDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    std::vector<ShapedGlyphs> shaped;
    if (!line.isValid()) return shaped;
    const double baseline = line.ascent();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        ShapedGlyphs glyphs;
        glyphs.font = run.rawFont();
        glyphs.pixelsPerMm = 1.0 / mmPerReferencePixel;
        glyphs.indexes = run.glyphIndexes();
        glyphs.positions = run.positions();
        for (QPointF& position : glyphs.positions) position.ry() -= baseline;
        shaped.push_back(std::move(glyphs));
    }
    return shaped;
}

namespace {

// Greedy breaking of one paragraph. Each word and the blanks before it are measured once,
// and their advances added up give the line's width as it grows: that sum finds where the
// line breaks without measuring the line again for every word. Shaping can make a whole
// line measure slightly differently from the sum of its parts, so the break is then
// confirmed on whole lines: the line must fit and the line with the next word must not,
// moving the break a word at a time otherwise. The lines are therefore the ones measuring
// every candidate line whole would give, and each carries its whole-line width.
void wrapParagraph(const QString& paragraph, const FontGlyphs& glyphs, double widthMm,
                   std::vector<MeasuredLine>& lines) {
    const std::vector<Word> words = splitWords(paragraph);
    if (words.empty()) {
        lines.push_back({});
        return;
    }
    const double limitMm = widthMm + epsilonMm;
    const auto fits = [&](double advance) { return advance * mmPerReferencePixel <= limitMm; };
    std::vector<double> blanks;  // the advance of n blanks at [n], measured when first met
    const auto blanksAdvance = [&](const QString& run) {
        const auto count = static_cast<std::size_t>(run.size());
        if (count == 0) return 0.0;
        while (blanks.size() <= count)
            blanks.push_back(glyphs.advance(QString(qsizetype(blanks.size()), u' ')));
        return blanks[count];
    };
    std::vector<double> textAdvances;  // each word alone
    std::vector<double> advances;      // each word with the blanks before it
    textAdvances.reserve(words.size());
    advances.reserve(words.size());
    for (const Word& word : words) {
        textAdvances.push_back(glyphs.advance(word.text));
        advances.push_back(blanksAdvance(word.blanksBefore) + textAdvances.back());
    }

    std::size_t start = 0;
    while (start < words.size()) {
        // The first line keeps the paragraph's leading blanks; at a break they are dropped.
        QString line = start == 0 ? words[0].blanksBefore + words[0].text : words[start].text;
        double estimate = start == 0 ? advances[0] : textAdvances[start];
        std::size_t last = start;
        while (last + 1 < words.size() && fits(estimate + advances[last + 1])) {
            ++last;
            estimate += advances[last];
            line += words[last].blanksBefore + words[last].text;
        }
        double advance = glyphs.advance(line);
        bool shortened = false;
        while (last > start && !fits(advance)) {
            const Word& dropped = words[last--];
            line.chop(dropped.blanksBefore.size() + dropped.text.size());
            advance = glyphs.advance(line);
            shortened = true;
        }
        // After shortening, the line with the next word has just been measured too long.
        while (!shortened && last + 1 < words.size()) {
            const QString longer = line + words[last + 1].blanksBefore + words[last + 1].text;
            const double longerAdvance = glyphs.advance(longer);
            if (!fits(longerAdvance)) break;
            line = longer;
            advance = longerAdvance;
            ++last;
        }
        lines.push_back({line, advance * mmPerReferencePixel});
        start = last + 1;
    }
}

}  // namespace

std::vector<MeasuredLine> wrapMeasured(const QStringList& paragraphs, const Font& font,
                                       double widthMm) {
    const FontGlyphs& glyphs = fontGlyphs(font);
    std::vector<MeasuredLine> lines;
    for (const QString& block : paragraphs) {
        QString normalised = block;
        normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString& paragraph : normalised.split(QLatin1Char('\n')))
            wrapParagraph(paragraph, glyphs, widthMm, lines);
    }
    return lines;
}

QStringList wrapText(const QStringList& paragraphs, const Font& font, double widthMm) {
    QStringList texts;
    for (MeasuredLine& line : wrapMeasured(paragraphs, font, widthMm))
        texts.append(std::move(line.text));
    return texts;
}

void placeLine(Page& page, const QString& text, const TextStyle& style, const QRectF& box) {
    if (text.isEmpty()) return;
    placeLine(page, text, textWidth(style.font, text), style, box);
}

void placeLine(Page& page, const QString& text, double widthMm, const TextStyle& style,
               const QRectF& box) {
    if (text.isEmpty()) return;
    const double height = fontMeasures(style.font).height;
    addCutRun(page, text, style.font, widthMm, alignedLeft(style.hAlign, box, widthMm),
              alignedTop(style.vAlign, box, height), box);
}

void placeTurnedLine(Page& page, const QString& text, const Font& font, const QRectF& box) {
    if (text.isEmpty()) return;
    placeTurnedLine(page, text, textWidth(font, text), font, box);
}

void placeTurnedLine(Page& page, const QString& text, double widthMm, const Font& font,
                     const QRectF& box) {
    if (text.isEmpty()) return;
    const FontMeasures measures = fontMeasures(font);
    const double width = widthMm;
    TextRun run;
    run.text = text;
    run.font = font;
    run.ascent = measures.ascent;
    run.clip = box;
    run.rotation = 90;
    const QPointF centre = box.center();
    // Turned, the line's height runs across and its width runs up the page.
    run.rect = QRectF(centre.x() - measures.height / 2.0, centre.y() - width / 2.0, measures.height,
                      width);
    shapeRun(run);
    page.texts.push_back(std::move(run));
}

void placeLines(Page& page, const QStringList& lines, const TextStyle& style, const QRectF& box) {
    std::vector<MeasuredLine> measured;
    measured.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        measured.push_back({line, line.isEmpty() ? 0.0 : textWidth(style.font, line)});
    placeLines(page, measured, style, box);
}

void placeLines(Page& page, const std::vector<MeasuredLine>& lines, const TextStyle& style,
                const QRectF& box) {
    const FontMeasures measures = fontMeasures(style.font);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double top = box.top() + static_cast<double>(i) * measures.lineSpacing;
        if (i > 0 && top + measures.height > box.bottom() + epsilonMm) break;
        const MeasuredLine& line = lines[i];
        if (line.text.isEmpty()) continue;
        addCutRun(page, line.text, style.font, line.widthMm,
                  alignedLeft(style.hAlign, box, line.widthMm), top, box);
    }
}

}  // namespace koru::engine
