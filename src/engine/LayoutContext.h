#pragma once

#include <QDate>
#include <QPointF>
#include <QRectF>

#include "engine/Component.h"
#include "engine/Document.h"

namespace koru::engine {

class Pipeline;

// The record a detail band prints, for the list of cut texts: where it prints, and the
// pipeline standing on its row with the fields that name it (read only when a box is cut).
struct RecordOnPage {
    int row = 0;
    int page = 0;
    int position = 0;
    const Pipeline* pipeline = nullptr;
    QString registrationField;
    QString nameField;
};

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

    // Set while a detail band is laid out for a report that checks its boxes.
    void setRecord(const RecordOnPage* record) { record_ = record; }
    // Whether `component`'s text is to be checked for cuts.
    bool checks(const Component& component) const {
        return record_ && !component.checkedAs().isEmpty();
    }
    // Notes that `component`'s text prints cut in `box` (on the paper, in millimetres).
    void noteCut(const Component& component, const QRectF& box) const;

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
    const RecordOnPage* record_ = nullptr;
};

}  // namespace koru::engine
