/*
 * Draws each kind of report component onto a page and records text that prints cut. Each layOut()
 * converts its box to page coordinates through the LayoutContext and appends draw items to the
 * context's page. Data components read their values from their own pipeline or from the context's.
 * Regions lay out their children, and sub-reports lay out one detail band per pipeline row.
 */
#include "engine/Components.h"

#include <QLocale>

#include "engine/LayoutContext.h"
#include "engine/Pipeline.h"
#include "engine/TextLayout.h"

namespace koru::engine {

namespace {

// Rounding slack when a measured width is compared with a box's stored width.
constexpr double epsilonMm = 1e-6;

// Whether wrapped lines print cut in `box` as placeLines places them: a line whose ink passes
// the box's sides (a word that cannot break), or a line with text below the lines the box's
// height holds.
bool linesCut(const std::vector<MeasuredLine>& lines, const TextStyle& style, const QRectF& box) {
    const FontMeasures measures = fontMeasures(style.font);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double top = box.top() + static_cast<double>(i) * measures.lineSpacing;
        const bool below = i > 0 && top + measures.height > box.bottom() + epsilonMm;
        // An empty line below the box prints nothing, so it is not a cut.
        if (below && !lines[i].text.isEmpty()) return true;
        if (!below && printsCutSideways(lines[i].text, lines[i].widthMm, style, box)) return true;
    }
    return false;
}

}  // namespace

void LayoutContext::noteCut(const Component& component, const QRectF& box) const {
    const Pipeline* rows = record_->pipeline;
    // The registration and name values are read only while the pipeline stands on a row; otherwise
    // they are recorded empty.
    const bool onRow = rows && !rows->eof();
    page_.cuts.push_back({record_->row, record_->page, record_->position,
                          onRow ? dataText(rows->value(record_->registrationField)) : QString(),
                          onRow ? dataText(rows->value(record_->nameField)) : QString(),
                          component.checkedAs(), box});
}

Label::Label(QString name, QString caption, const Box& box, const Font& font, HAlign hAlign)
    : Component(std::move(name), box),
      caption_(std::move(caption)),
      style_{font, hAlign, VAlign::Top} {}

Label& Label::align(HAlign hAlign, VAlign vAlign) {
    style_.hAlign = hAlign;
    style_.vAlign = vAlign;
    return *this;
}

Label& Label::autoSize(bool on) {
    autoSize_ = on;
    return *this;
}

Label& Label::turned(bool on) {
    turned_ = on;
    return *this;
}

double Label::captionWidth() const {
    // The width is measured again when it was never measured (negative), or when the caption or
    // font changed since, for instance when a before-print handler set a new caption.
    if (measuredWidth_ < 0.0 || measuredCaption_ != caption_ || !(measuredFont_ == style_.font)) {
        measuredWidth_ = textWidth(style_.font, caption_);
        measuredCaption_ = caption_;
        measuredFont_ = style_.font;
    }
    return measuredWidth_;
}

void Label::layOut(LayoutContext& context) const {
    QRectF box = context.toPage(this->box());
    const double width = captionWidth();
    if (turned_) {
        placeTurnedLine(context.page(), caption_, width, style_.font, box);
        return;
    }
    // The box is replaced by one exactly as wide as the caption and one font height tall: a 20 mm
    // caption, right-aligned in a box ending at 50 mm, starts at 30 mm.
    if (autoSize_) {
        const double height = fontMeasures(style_.font).height;
        double left = box.left();
        if (style_.hAlign == HAlign::Right) left = box.right() - width;
        if (style_.hAlign == HAlign::Center) left = box.center().x() - width / 2.0;
        box = QRectF(left, box.top(), width, height);
    }
    placeLine(context.page(), caption_, width, style_, box);
}

DataText::DataText(QString name, Pipeline* pipeline, QString field, const Box& box,
                   const Font& font, HAlign hAlign)
    : Component(std::move(name), box),
      pipeline_(pipeline),
      field_(std::move(field)),
      style_{font, hAlign, VAlign::Top} {}

DataText& DataText::align(HAlign hAlign, VAlign vAlign) {
    style_.hAlign = hAlign;
    style_.vAlign = vAlign;
    return *this;
}

DataText& DataText::wordWrap(bool on) {
    wordWrap_ = on;
    return *this;
}

void DataText::layOut(LayoutContext& context) const {
    // A blank context prints no data from the row.
    if (context.isBlank()) return;
    Pipeline* source = pipeline_ ? pipeline_ : context.pipeline();
    if (!source || source->eof()) return;
    const QString text = dataText(source->value(field_));
    // Empty text is neither placed nor checked for cuts.
    if (text.isEmpty()) return;
    const QRectF box = context.toPage(this->box());
    if (wordWrap_) {
        const std::vector<MeasuredLine> lines = wrapMeasured({text}, style_.font, box.width());
        if (context.checks(*this) && linesCut(lines, style_, box)) context.noteCut(*this, box);
        placeLines(context.page(), lines, style_, box);
        return;
    }
    const double width = textWidth(style_.font, text);
    if (context.checks(*this) && printsCutSideways(text, width, style_, box))
        context.noteCut(*this, box);
    placeLine(context.page(), text, width, style_, box);
}

DataMemo::DataMemo(QString name, const Box& box, const Font& font, GetMemo getMemo)
    : Component(std::move(name), box),
      style_{font, HAlign::Left, VAlign::Top},
      getMemo_(std::move(getMemo)) {}

DataMemo& DataMemo::align(HAlign hAlign) {
    style_.hAlign = hAlign;
    return *this;
}

void DataMemo::layOut(LayoutContext& context) const {
    if (context.isBlank() || !getMemo_) return;
    const QRectF box = context.toPage(this->box());
    // The memo's lines are wrapped to the box's width; vertical alignment stays Top.
    const std::vector<MeasuredLine> lines = wrapMeasured(getMemo_(), style_.font, box.width());
    if (context.checks(*this) && linesCut(lines, style_, box)) context.noteCut(*this, box);
    placeLines(context.page(), lines, style_, box);
}

Line::Line(QString name, const Box& box, Direction direction, LineStyle style, double weightPt)
    : Component(std::move(name), box), direction_(direction), style_(style), weightPt_(weightPt) {}

Line Line::horizontal(QString name, Length y, Length fromX, Length toX, LineStyle style,
                      double weightPt) {
    // A horizontal line's box has zero height and spans from fromX to toX; vertical() below
    // mirrors this.
    return Line(std::move(name), Box{fromX, y, toX - fromX, Length::mm(0.0)}, Direction::Horizontal,
                style, weightPt);
}

Line Line::vertical(QString name, Length x, Length fromY, Length toY, LineStyle style,
                    double weightPt) {
    return Line(std::move(name), Box{x, fromY, Length::mm(0.0), toY - fromY}, Direction::Vertical,
                style, weightPt);
}

void Line::layOut(LayoutContext& context) const {
    const QRectF box = context.toPage(this->box());
    LineItem item;
    item.from = box.topLeft();
    // Drawn from the box's top-left to its top-right or to its bottom-left, by direction.
    item.to = direction_ == Direction::Horizontal ? QPointF(box.right(), box.top())
                                                  : QPointF(box.left(), box.bottom());
    item.weightPt = weightPt_;
    item.style = style_;
    context.page().lines.push_back(item);
}

Image::Image(QString name, const Box& box, QImage image)
    : Component(std::move(name), box), image_(std::move(image)) {}

QRectF Image::fitted(const QRectF& box, const QSizeF& pictureSize) {
    // An empty picture gives an empty rectangle at the box's corner.
    if (pictureSize.isEmpty()) return {box.topLeft(), QSizeF()};
    // The smaller ratio keeps the whole picture inside the box with its proportions, anchored at
    // the top-left. Example: a 400×100 picture in a 40×20 mm box scales by 0.1 to 40×10 mm.
    const double scale =
        std::min(box.width() / pictureSize.width(), box.height() / pictureSize.height());
    return {box.topLeft(), pictureSize * scale};
}

void Image::layOut(LayoutContext& context) const {
    if (image_.isNull()) return;
    const QRectF box = context.toPage(this->box());
    context.page().images.push_back({fitted(box, QSizeF(image_.size())), image_});
}

Region::Region(QString name, const Box& box) : Component(std::move(name), box) {}

Region& Region::outline(bool on, double weightPt) {
    outline_ = on;
    outlineWeightPt_ = weightPt;
    return *this;
}

Region& Region::cutWhen(std::function<bool()> cut) {
    cutWhen_ = std::move(cut);
    return *this;
}

void Region::layOut(LayoutContext& context) const {
    // The cut test is called only when the context checks this region, and the whole region's box
    // is recorded.
    if (cutWhen_ && context.checks(*this) && cutWhen_())
        context.noteCut(*this, context.toPage(this->box()));
    if (outline_) {
        const QRectF box = context.toPage(this->box());
        const QPointF corners[] = {box.topLeft(), box.topRight(), box.bottomRight(),
                                   box.bottomLeft()};
        // Four edges, each from corner i to corner (i + 1) % 4, which closes the rectangle.
        for (int i = 0; i < 4; ++i)
            context.page().lines.push_back(
                {corners[i], corners[(i + 1) % 4], outlineWeightPt_, LineStyle::Single});
    }
    // Children share the region's context, so their boxes are measured from the band, not from the
    // region.
    for (const auto& child : children_)
        if (child->isVisible()) child->layOut(context);
}

SystemVariable::SystemVariable(QString name, Kind kind, const Box& box, const Font& font,
                               HAlign hAlign)
    : Component(std::move(name), box), kind_(kind), style_{font, hAlign, VAlign::Top} {}

void SystemVariable::layOut(LayoutContext& context) const {
    QString text;
    switch (kind_) {
        case Kind::Date:
            // Formatted in the program's default locale, which useOfficeLocale can set, using the
            // context's date rather than the clock.
            text = QLocale().toString(context.date(), QLocale::ShortFormat);
            break;
    }
    placeLine(context.page(), text, style_, context.toPage(box()));
}

SubReport::SubReport(QString name, Pipeline* pipeline, const Box& box)
    : Component(std::move(name), box), pipeline_(pipeline) {}

void SubReport::layOut(LayoutContext& context) const {
    // In a band of fixed height the rows stay inside the sub-report's own box; rows that do
    // not fit there are not printed. A growing band is laid out by the pagination, which
    // may carry the rows over to further pages.
    if (context.isBlank() || !pipeline_) return;
    const QRectF box = context.toPage(this->box());
    const double rowHeight = detail_.height().toMm();
    double top = box.top();
    // first() rewinds the pipeline on every layout, so each layout prints from the first row.
    for (pipeline_->first(); !pipeline_->eof(); pipeline_->next()) {
        // A row that would end below the box stops the loop. Example: a 30 mm box with 8 mm rows
        // prints rows at 0, 8 and 16 mm, because the fourth would end at 32 mm.
        if (top + rowHeight > box.bottom() + 1e-6) break;
        // Runs with the pipeline on this row, before the row's components are laid out.
        if (detail_.beforePrint) detail_.beforePrint();
        // Each row gets a context whose origin is the row's top-left, so detail boxes are measured
        // from the row.
        LayoutContext row(context.page(), QPointF(box.left(), top), pipeline_, false,
                          context.date());
        for (const auto& component : detail_.components())
            if (component->isVisible()) component->layOut(row);
        top += rowHeight;
    }
}

}  // namespace koru::engine
