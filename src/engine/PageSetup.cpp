/*
 * Works out the page's size as it is read, takes margins only when they are zero or more, and
 * turns a page setup into Qt's page layout for a PDF writer or printer.
 */
#include "engine/PageSetup.h"

#include <QPageSize>
#include <QSizeF>

#include "engine/PageLayout.h"

namespace koru::engine {

// Paper stores its size upright, so a landscape page takes the paper's height as its width: A4
// landscape reads 297 mm across and 210 mm down.
Length PageSetup::pageWidth() const {
    return orientation_ == Orientation::Portrait ? paper_.width : paper_.height;
}

Length PageSetup::pageHeight() const {
    return orientation_ == Orientation::Portrait ? paper_.height : paper_.width;
}

namespace {
// Zero is accepted, so Length::mm(0) clears a margin while Length::mm(-1) leaves the previous
// value in place.
void setIfNotNegative(Length& setting, Length margin) {
    if (margin >= Length::mm(0.0)) setting = margin;
}
}  // namespace

void PageSetup::setTopMargin(Length margin) { setIfNotNegative(top_, margin); }
void PageSetup::setBottomMargin(Length margin) { setIfNotNegative(bottom_, margin); }
void PageSetup::setLeftMargin(Length margin) { setIfNotNegative(left_, margin); }
void PageSetup::setRightMargin(Length margin) { setIfNotNegative(right_, margin); }

// Each margin is checked on its own: one negative value keeps only that setting as it was.
void PageSetup::setMargins(Length top, Length bottom, Length left, Length right) {
    setTopMargin(top);
    setBottomMargin(bottom);
    setLeftMargin(left);
    setRightMargin(right);
}

QPageLayout pageLayoutOf(const PageSetup& setup) {
    const Paper& paper = setup.paper();
    // The size goes in upright and in millimetres with ExactMatch, so Qt keeps it exactly rather
    // than snapping to a near standard size; orientation is passed separately.
    const QPageSize size(QSizeF(paper.width.toMm(), paper.height.toMm()), QPageSize::Millimeter,
                         paper.name, QPageSize::ExactMatch);
    return QPageLayout(size,
                       setup.orientation() == Orientation::Landscape ? QPageLayout::Landscape
                                                                     : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace koru::engine
