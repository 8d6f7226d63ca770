// The folder window's margins: a text is taken exactly when it is a whole number in the
// 32-bit range under the one rule for typed numbers, the left margin is checked first and
// keeps the fourth column in range, and the column positions follow from it without
// overflow (the sanitizers watch the arithmetic).
#include "FuzzCheck.h"
#include "Oracles.h"
#include "reports/folder_labels/SheetMargins.h"

using namespace koru::fuzz;
using namespace koru::reports::folder_labels;

namespace {

std::optional<qint32> expectedMargin(const QString& text) {
    const std::optional<qint64> value = expectedWholeNumber(text);
    if (!value || *value < -2147483648LL || *value > 2147483647LL) return std::nullopt;
    return static_cast<qint32>(*value);
}

void check(const FuzzInput& input) {
    const QString left = input.text(0);
    const QString top = input.text(1);
    require(marginValue(left) == expectedMargin(left), "a margin is read by the one rule",
            [&] { return shown(left); });
    const std::optional<qint32> leftValue = expectedMargin(left);
    const std::optional<qint32> topValue = expectedMargin(top);
    const bool leftTaken = leftValue && *leftValue <= 2147483647 - columnPitch * (columnCount - 1);
    try {
        const SheetMargins margins = checkedMargins(left, top);
        require(leftTaken && topValue, "only good margins are taken",
                [&] { return shown(left) + QStringLiteral(" / ") + shown(top); });
        require(margins.left == *leftValue && margins.top == *topValue, "the margins' values");
        const auto positions = columnPositions(margins.left);
        for (int column = 0; column < columnCount; ++column)
            require(positions[std::size_t(column)] == margins.left + columnPitch * column,
                    "columns 45 mm apart from the left margin");
    } catch (const RefusedMargin& refused) {
        require(!leftTaken || !topValue, "a good pair of margins is taken",
                [&] { return shown(left) + QStringLiteral(" / ") + shown(top); });
        require(
            refused.which() == (leftTaken ? RefusedMargin::Which::Top : RefusedMargin::Which::Left),
            "the left margin is checked first");
    }
}

}  // namespace

KORU_FUZZ_TARGET(check)
