#include "reports/folder_labels/SheetMargins.h"

#include <QRegularExpression>
#include <limits>

namespace koru::reports::folder_labels {

namespace {

constexpr qint32 lastColumnOffset = columnPitch * (columnCount - 1);

}  // namespace

std::optional<qint32> marginValue(const QString& text) {
    static const QRegularExpression wholeNumber(QStringLiteral("^[ \\t]*([+-]?[0-9]+)[ \\t]*$"));
    const QRegularExpressionMatch match = wholeNumber.match(text);
    if (!match.hasMatch()) return std::nullopt;
    bool ok = false;
    const qint32 value = match.captured(1).toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return value;
}

SheetMargins checkedMargins(const QString& leftText, const QString& topText) {
    const std::optional<qint32> left = marginValue(leftText);
    if (!left || *left > std::numeric_limits<qint32>::max() - lastColumnOffset)
        throw RefusedMargin(RefusedMargin::Which::Left);
    const std::optional<qint32> top = marginValue(topText);
    if (!top) throw RefusedMargin(RefusedMargin::Which::Top);
    return {*top, *left};
}

std::array<qint32, columnCount> columnPositions(qint32 left) {
    std::array<qint32, columnCount> positions{};
    for (int column = 0; column < columnCount; ++column)
        positions[static_cast<std::size_t>(column)] = left + columnPitch * column;
    return positions;
}

}  // namespace koru::reports::folder_labels
