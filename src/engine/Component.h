#pragma once

#include <QString>

#include "engine/Length.h"

namespace koru::engine {

// A component's box inside its band: left from the band's left edge (the column's left
// edge, or the left margin for a single-column report), top from the band's top.
struct Box {
    Length left;
    Length top;
    Length width;
    Length height;

    static constexpr Box mm(double left, double top, double width, double height) {
        return {Length::mm(left), Length::mm(top), Length::mm(width), Length::mm(height)};
    }
    constexpr Length right() const { return left + width; }
    constexpr Length bottom() const { return top + height; }
};

class LayoutContext;

// Something a band prints. Components are addressable by name so that a handler can reach
// them while the report runs (a before-print handler changing a label's caption).
class Component {
public:
    virtual ~Component() = default;

    const QString& name() const { return name_; }
    const Box& box() const { return box_; }
    void setBox(const Box& box) { box_ = box; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    // The name a cut text in this box is listed under when the report checks its boxes;
    // empty: the box is not checked.
    const QString& checkedAs() const { return checkedAs_; }
    void setCheckedAs(QString box) { checkedAs_ = std::move(box); }

    // Adds the component's draw items to the page the context stands on.
    virtual void layOut(LayoutContext& context) const = 0;

protected:
    Component(QString name, const Box& box) : name_(std::move(name)), box_(box) {}
    Component(const Component&) = default;
    Component(Component&&) = default;
    Component& operator=(const Component&) = default;
    Component& operator=(Component&&) = default;

private:
    QString name_;
    Box box_;
    bool visible_ = true;
    QString checkedAs_;
};

}  // namespace koru::engine
