#include "engine/TextLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Components.h"

namespace koru::engine {

namespace {

constexpr double referenceDpi = 1200.0;
constexpr double mmPerReferencePixel = 25.4 / referenceDpi;
// Rounding slack when comparing lengths computed from different sums.
constexpr double epsilonMm = 1e-6;

const QImage& referenceDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = qRound(referenceDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

// Metrics objects are costly to build; a report uses a handful of fonts. Every measurement
// looks its font up here, so the lookup compares the font's fields over a short list (the
// font used last first) instead of composing a text key.
const QFontMetricsF& metricsFor(const Font& font) {
    struct Entry {
        Font font;
        std::unique_ptr<QFontMetricsF> metrics;  // stays put when the list grows
    };
    static std::vector<Entry> cache;
    static std::size_t last = 0;
    if (last < cache.size() && cache[last].font == font) return *cache[last].metrics;
    for (std::size_t i = 0; i < cache.size(); ++i) {
        if (cache[i].font == font) {
            last = i;
            return *cache[i].metrics;
        }
    }
    cache.push_back({font, std::make_unique<QFontMetricsF>(toQFont(font), &referenceDevice())});
    last = cache.size() - 1;
    return *cache.back().metrics;
}

// Offsets of every character's start and the end of the last, in millimetres.
std::vector<double> characterEdges(const Font& font, const QString& text) {
    const QFontMetricsF& metrics = metricsFor(font);
    std::vector<double> edges;
    edges.reserve(static_cast<std::size_t>(text.size()) + 1);
    for (qsizetype i = 0; i <= text.size(); ++i)
        edges.push_back(metrics.horizontalAdvance(text.left(i)) * mmPerReferencePixel);
    return edges;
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
    const QFontMetricsF& metrics = metricsFor(font);
    FontMeasures measures;
    measures.ascent = metrics.ascent() * mmPerReferencePixel;
    measures.descent = metrics.descent() * mmPerReferencePixel;
    measures.height = measures.ascent + measures.descent;
    measures.lineSpacing = metrics.lineSpacing() * mmPerReferencePixel;
    return measures;
}

double textWidth(const Font& font, const QString& text) {
    return metricsFor(font).horizontalAdvance(text) * mmPerReferencePixel;
}

QStringList wrapText(const QStringList& paragraphs, const Font& font, double widthMm) {
    QStringList lines;
    for (const QString& block : paragraphs) {
        QString normalised = block;
        normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
            const std::vector<Word> words = splitWords(paragraph);
            if (words.empty()) {
                lines.append(QString());
                continue;
            }
            QString line = words.front().blanksBefore + words.front().text;
            for (std::size_t i = 1; i < words.size(); ++i) {
                const QString candidate = line + words[i].blanksBefore + words[i].text;
                if (textWidth(font, candidate) <= widthMm + epsilonMm) {
                    line = candidate;
                } else {
                    lines.append(line);
                    line = words[i].text;  // the blanks at the break go with it
                }
            }
            lines.append(line);
        }
    }
    return lines;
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
    const FontMeasures measures = fontMeasures(font);
    const double width = textWidth(font, text);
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
    page.texts.push_back(std::move(run));
}

void placeLines(Page& page, const QStringList& lines, const TextStyle& style, const QRectF& box) {
    const FontMeasures measures = fontMeasures(style.font);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double top = box.top() + static_cast<double>(i) * measures.lineSpacing;
        if (i > 0 && top + measures.height > box.bottom() + epsilonMm) break;
        const QString& line = lines[i];
        if (line.isEmpty()) continue;
        const double width = textWidth(style.font, line);
        addCutRun(page, line, style.font, width, alignedLeft(style.hAlign, box, width), top, box);
    }
}

}  // namespace koru::engine
