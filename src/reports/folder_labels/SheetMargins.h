#pragma once

#include <QString>
#include <array>
#include <optional>

#include "reports/common/ExportCommand.h"

namespace koru::reports::folder_labels {

// The margins the user types for the label sheet, in whole millimetres: the top margin of
// the page and the left edge of the first of the four columns.
struct SheetMargins {
    qint32 top = 15;
    qint32 left = 15;
};

inline const QString leftMarginRefused = QStringLiteral("Margem esquerda inválida!");
inline const QString topMarginRefused = QStringLiteral("Margem superior inválida!");

// A margin text that is refused, and which of the two it is.
class RefusedMargin : public RefusedInput {
public:
    enum class Which { Left, Top };
    explicit RefusedMargin(Which which)
        : RefusedInput(which == Which::Left ? leftMarginRefused : topMarginRefused),
          which_(which) {}
    Which which() const { return which_; }

private:
    Which which_;
};

// The margin a text gives: a whole number of millimetres (as wholeNumber reads it) in the
// 32-bit range. Nothing for any other text.
std::optional<qint32> marginValue(const QString& text);

// The two margins from their texts, the left one checked first. The left value must also
// leave the fourth column's position (left + 135) inside the 32-bit range. Throws
// RefusedMargin for the first text that is refused.
SheetMargins checkedMargins(const QString& leftText, const QString& topText);

// Distance between the left edges of neighbouring columns, in millimetres.
constexpr qint32 columnPitch = 45;
constexpr int columnCount = 4;

// Left edges of the four columns, from the paper's left edge: L, L + 45, L + 90, L + 135.
// `left` is a value that checkedMargins accepts.
std::array<qint32, columnCount> columnPositions(qint32 left);

}  // namespace koru::reports::folder_labels
