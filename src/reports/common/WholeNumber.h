#pragma once

#include <QString>
#include <optional>

namespace koru::reports {

// The one rule for every whole number the user types, on the command line or in a margin
// box: an optional sign and decimal digits (0-9 only), with blanks, tabs and line breaks
// allowed around them and nothing else. `maxDigits` (0: any number) limits the digits,
// leading zeros included. Nothing for any other text or a value beyond 64 bits.
std::optional<qint64> wholeNumber(const QString& text, int maxDigits = 0);

}  // namespace koru::reports
