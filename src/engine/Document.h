#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

#include "engine/Font.h"
#include "engine/PageSetup.h"

namespace koru::engine {

enum class LineStyle { Single, Double, Heavy };

// A glyph of a shaped line: its index in the line's font at the paper's resolution and its
// offset from the line's start along the baseline, in millimetres.
struct PlacedGlyph {
    quint32 index = 0;
    float x = 0.0f;
};

// One line of text placed on a page. All geometry is in millimetres from the paper's
// top-left corner.
struct TextRun {
    QString text;  // what is visible of the line: characters that start past the box are cut
    Font font;
    // Where the line's glyphs stand: its advance width by the font's height (ascent plus
    // descent). For a turned run this is the rectangle it occupies once turned.
    QRectF rect;
    double ascent = 0.0;  // from the top of the unturned line to its baseline
    // The component's box: nothing of the run paints outside it.
    QRectF clip;
    // 0, or 90 for text turned counter-clockwise (read from bottom to top).
    int rotation = 0;
    // The line's glyphs as the pagination shaped and measured them, painted as they are;
    // empty for text the pagination left to the shaper, which then shapes it when painted.
    std::vector<PlacedGlyph> glyphs;
    // Whether ink of the line may reach outside `clip`: only such runs are clipped.
    bool crossesClip = true;
};

// A straight line from `from` to `to`; a double line is two strokes of `weightPt` on
// either side of that axis, one weight apart.
struct LineItem {
    QPointF from;
    QPointF to;
    double weightPt = 0.75;
    LineStyle style = LineStyle::Single;
};

// A picture drawn into `rect` (already fitted to its box).
struct ImageItem {
    QRectF rect;
    QImage image;
};

// A data box whose text does not fit and prints cut, noted while a report that checks its
// boxes is laid out.
struct CutText {
    int row = 0;           // the record's row in the report's pipeline
    int page = 0;          // index of the page it prints on
    int position = 0;      // the record's place on its page, from 1, in the filling order
    QString registration;  // the record's registration number
    QString name;          // the record's name
    QString box;           // which box, in the office's words ("nome", "endereço", ...)
    QRectF rect;           // the box on the paper, in millimetres
};

struct Page {
    std::vector<ImageItem> images;
    std::vector<LineItem> lines;
    std::vector<TextRun> texts;
    // The boxes of this page that print cut; empty unless the report checks its boxes.
    std::vector<CutText> cuts;

    bool isBlank() const { return images.empty() && lines.empty() && texts.empty(); }
    // Runs whose text equals `text`, in the order they were laid out.
    std::vector<const TextRun*> textRuns(const QString& text) const;
    // Every run's text with its rectangle, one "text @ left,top widthxheight" line each,
    // in layout order; for tests and diagnostics.
    QStringList describeTexts() const;
};

// A paginated report: its page setup and its pages of draw items, built once and painted
// on any device.
class Document {
public:
    Document() = default;
    explicit Document(PageSetup pageSetup) : pageSetup_(std::move(pageSetup)) {}

    const PageSetup& pageSetup() const { return pageSetup_; }
    const std::vector<Page>& pages() const { return pages_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    const Page& page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    // Title of the print job and of exported files.
    QString title() const { return pageSetup_.documentName(); }

    Page& addPage();
    void addPage(Page page) { pages_.push_back(std::move(page)); }
    Page& lastPage() { return pages_.back(); }

private:
    PageSetup pageSetup_;
    std::vector<Page> pages_;
};

}  // namespace koru::engine
