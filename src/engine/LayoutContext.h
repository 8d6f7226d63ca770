#pragma once

#include <QDate>
#include <QPointF>
#include <QRectF>

#include "engine/Component.h"
#include "engine/Document.h"

namespace koru::engine {

class Pipeline;

// Where and for what a band is being laid out: the page, the band's top-left corner on the
// paper, the pipeline its data boxes read, and whether the report prints blank (no rows).
class LayoutContext {
public:
    LayoutContext(Page& page, QPointF originMm, Pipeline* pipeline, bool blank, QDate date)
        : page_(page), origin_(originMm), pipeline_(pipeline), blank_(blank), date_(date) {}

    Page& page() const { return page_; }
    QPointF origin() const { return origin_; }
    Pipeline* pipeline() const { return pipeline_; }
    bool isBlank() const { return blank_; }
    QDate date() const { return date_; }

    // A box of the band as a rectangle on the paper, in millimetres.
    QRectF toPage(const Box& box) const {
        return {origin_.x() + box.left.toMm(), origin_.y() + box.top.toMm(), box.width.toMm(),
                box.height.toMm()};
    }

private:
    Page& page_;
    QPointF origin_;
    Pipeline* pipeline_;
    bool blank_;
    QDate date_;
};

}  // namespace koru::engine
