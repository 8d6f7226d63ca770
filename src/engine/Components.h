#pragma once

#include <QImage>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Band.h"
#include "engine/Component.h"
#include "engine/Document.h"
#include "engine/Font.h"

namespace koru::engine {

class Pipeline;

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Settings shared by the text components.
struct TextStyle {
    Font font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
};

// A fixed text. Sized to its text (auto size) or of fixed size; turned 90 degrees
// counter-clockwise it is centred in its box whatever its alignment.
class Label : public Component {
public:
    Label(QString name, QString caption, const Box& box, const Font& font,
          HAlign hAlign = HAlign::Left);

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

    Label& align(HAlign hAlign, VAlign vAlign = VAlign::Top);
    // The box takes the width and height of the caption; the left edge stays for a
    // left-aligned label, the right edge for a right-aligned one, the centre for a centred one.
    Label& autoSize(bool on = true);
    Label& turned(bool on = true);

    const TextStyle& style() const { return style_; }
    bool isAutoSize() const { return autoSize_; }
    bool isTurned() const { return turned_; }

    void layOut(LayoutContext& context) const override;

private:
    // The caption's width, measured again only when the caption or the font changed since
    // the last page: most captions print the same on every page.
    double captionWidth() const;

    QString caption_;
    TextStyle style_;
    bool autoSize_ = false;
    bool turned_ = false;
    mutable QString measuredCaption_;
    mutable Font measuredFont_;
    mutable double measuredWidth_ = -1.0;  // negative: not measured yet
};

// The text of one field of a pipeline. On one line cut at the box edge, or word-wrapped
// inside a box that does not grow (lines below the box are not printed). A null value
// prints nothing.
class DataText : public Component {
public:
    // With a null pipeline the text reads the pipeline of the report (or sub-report) that
    // holds its band.
    DataText(QString name, Pipeline* pipeline, QString field, const Box& box, const Font& font,
             HAlign hAlign = HAlign::Left);

    const QString& field() const { return field_; }
    Pipeline* pipeline() const { return pipeline_; }
    DataText& align(HAlign hAlign, VAlign vAlign = VAlign::Top);
    DataText& wordWrap(bool on = true);
    const TextStyle& style() const { return style_; }
    bool isWordWrapped() const { return wordWrap_; }

    void layOut(LayoutContext& context) const override;

private:
    Pipeline* pipeline_;
    QString field_;
    TextStyle style_;
    bool wordWrap_ = false;
};

// Lines of text supplied by its get-memo callback each time it prints. Each line is
// wrapped at blanks to the box width, never inside a word (a word wider than the box is
// cut at its edge); empty lines are kept; lines below the box are not printed.
class DataMemo : public Component {
public:
    using GetMemo = std::function<QStringList()>;
    DataMemo(QString name, const Box& box, const Font& font, GetMemo getMemo = {});

    void setGetMemo(GetMemo getMemo) { getMemo_ = std::move(getMemo); }
    DataMemo& align(HAlign hAlign);
    const TextStyle& style() const { return style_; }

    void layOut(LayoutContext& context) const override;

private:
    TextStyle style_;
    GetMemo getMemo_;
};

// A horizontal or vertical line. Its box is the line's extent: a horizontal line runs
// along `top` from `left` for `width`, a vertical one down `left` from `top` for `height`.
class Line : public Component {
public:
    enum class Direction { Horizontal, Vertical };

    static Line horizontal(QString name, Length y, Length fromX, Length toX,
                           LineStyle style = LineStyle::Single, double weightPt = 0.75);
    static Line vertical(QString name, Length x, Length fromY, Length toY,
                         LineStyle style = LineStyle::Single, double weightPt = 0.75);

    Direction direction() const { return direction_; }
    LineStyle lineStyle() const { return style_; }
    double weightPt() const { return weightPt_; }

    void layOut(LayoutContext& context) const override;

private:
    Line(QString name, const Box& box, Direction direction, LineStyle style, double weightPt);
    Direction direction_;
    LineStyle style_;
    double weightPt_;
};

// A picture stretched to its box with its aspect ratio kept, anchored at the top left.
class Image : public Component {
public:
    Image(QString name, const Box& box, QImage image);
    const QImage& image() const { return image_; }
    void setImage(const QImage& image) { image_ = image; }
    // Where the picture lands inside `box` (same units as the box).
    static QRectF fitted(const QRectF& box, const QSizeF& pictureSize);

    void layOut(LayoutContext& context) const override;

private:
    QImage image_;
};

// Groups components. The grouped components keep their own positions in the band; the
// region draws an outline only when asked to.
class Region : public Component {
public:
    Region(QString name, const Box& box);
    Region(Region&&) = default;
    Region& operator=(Region&&) = default;

    template <class T>
    T& add(T component) {
        auto owned = std::make_unique<T>(std::move(component));
        T& added = *owned;
        children_.push_back(std::move(owned));
        return added;
    }
    const std::vector<std::unique_ptr<Component>>& children() const { return children_; }
    Region& outline(bool on, double weightPt = 0.75);
    // When the grouped components cannot show the current row's text (a text longer than the
    // cells that spell it), for the check of cut texts.
    Region& cutWhen(std::function<bool()> cut);

    void layOut(LayoutContext& context) const override;

private:
    std::vector<std::unique_ptr<Component>> children_;
    bool outline_ = false;
    double outlineWeightPt_ = 0.75;
    std::function<bool()> cutWhen_;
};

// A value of the running report; the date is the day the report is paginated, in the
// system's short date format.
class SystemVariable : public Component {
public:
    enum class Kind { Date };
    SystemVariable(QString name, Kind kind, const Box& box, const Font& font,
                   HAlign hAlign = HAlign::Left);
    Kind kind() const { return kind_; }
    const TextStyle& style() const { return style_; }

    void layOut(LayoutContext& context) const override;

private:
    Kind kind_;
    TextStyle style_;
};

// A child report on its own pipeline, printed inside its parent's detail band: all its
// rows, one detail band each, from its top downwards. The parent band grows with it; rows
// that do not fit on the page continue on the next page below the page header.
class SubReport : public Component {
public:
    // `box` gives the position and the designed height; the rows are laid out from its
    // top-left corner.
    SubReport(QString name, Pipeline* pipeline, const Box& box);
    SubReport(SubReport&&) = default;
    SubReport& operator=(SubReport&&) = default;

    Pipeline* pipeline() const { return pipeline_; }
    void setPipeline(Pipeline* pipeline) { pipeline_ = pipeline; }
    Band& detail() { return detail_; }
    const Band& detail() const { return detail_; }

    // A sub-report is laid out by the pagination, which may break it across pages.
    void layOut(LayoutContext& context) const override;

private:
    Pipeline* pipeline_;
    Band detail_;
};

}  // namespace koru::engine
