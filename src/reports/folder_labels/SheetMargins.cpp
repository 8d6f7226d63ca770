/*
 * Reads the two margin texts as whole millimetres within 32-bit range. It then spreads the left
 * value over four columns, 45 mm apart.
 */
#include "reports/folder_labels/SheetMargins.h"

#include <limits>

#include "reports/common/WholeNumber.h"

namespace koru::reports::folder_labels {

namespace {

// 135 mm, the fourth column's offset from the first.
constexpr qint32 lastColumnOffset = columnPitch * (columnCount - 1);

}  // namespace

std::optional<qint32> marginValue(const QString& text) {
    const std::optional<qint64> value = wholeNumber(text);
    if (!value || *value < std::numeric_limits<qint32>::min() ||
        *value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(*value);
}

SheetMargins checkedMargins(const QString& leftText, const QString& topText) {
    const std::optional<qint32> left = marginValue(leftText);
    // Keeps left + 135 inside qint32 for columnPositions. 2147483512 is accepted; 2147483513 is
    // refused.
    if (!left || *left > std::numeric_limits<qint32>::max() - lastColumnOffset)
        throw RefusedMargin(RefusedMargin::Which::Left);
    const std::optional<qint32> top = marginValue(topText);
    if (!top) throw RefusedMargin(RefusedMargin::Which::Top);
    // Top first, in the field order of SheetMargins.
    return {*top, *left};
}

std::array<qint32, columnCount> columnPositions(qint32 left) {
    std::array<qint32, columnCount> positions{};
    for (int column = 0; column < columnCount; ++column)
        positions[static_cast<std::size_t>(column)] = left + columnPitch * column;
    return positions;
}

}  // namespace koru::reports::folder_labels
