/*
 * Derives column geometry from the page setup and the Columns settings, supplies the print date,
 * and looks up components by name across the five bands.
 */
#include "engine/Report.h"

namespace koru::engine {

Report::Report(QString name) : name_(std::move(name)) {}

Length Report::columnLeft(int index) const {
    // Explicit positions win for indexes they cover; beyond them, columns fall back to equal steps
    // from the left margin.
    if (index >= 0 && static_cast<std::size_t>(index) < columns_.positions.size())
        return columns_.positions[static_cast<std::size_t>(index)];
    // The count is at least 1, so a zero count cannot divide by zero. Example: a 180 mm printable
    // width with 3 columns gives 60 mm, and column 2 starts 120 mm past the left margin.
    const int count = std::max(columns_.count, 1);
    const Length width =
        columns_.width > Length::mm(0.0) ? columns_.width : pageSetup_.printableWidth() / count;
    return pageSetup_.leftMargin() + width * index;
}

Length Report::columnWidth(int index) const {
    const int count = std::max(columns_.count, 1);
    const Length width =
        columns_.width > Length::mm(0.0) ? columns_.width : pageSetup_.printableWidth() / count;
    // The width is cut so a column never runs past the right margin, as can happen with an
    // explicit width or position.
    const Length room = pageSetup_.pageWidth() - pageSetup_.rightMargin() - columnLeft(index);
    return std::min(width, room);
}

QDate Report::printDate() const { return printDate_.isValid() ? printDate_ : QDate::currentDate(); }

Component* Report::find(const QString& name) const {
    // Bands are searched from page header to page footer, and the first match is returned.
    for (const Band* band : {&pageHeader_, &columnHeader_, &detail_, &columnFooter_, &pageFooter_})
        if (Component* found = band->find(name)) return found;
    return nullptr;
}

}  // namespace koru::engine
