#pragma once

#include <QRegularExpression>
#include <QString>
#include <optional>

namespace koru::fuzz {

// Independent readings of what the program's checks should accept, written the plain way
// (patterns and Qt's own number parsing) to hold the hand-written checks against.

// A whole number as the one rule for typed numbers has it: sign and ASCII digits, blanks,
// tabs and line breaks around; nothing when it is not one or leaves 64 bits.
inline std::optional<qint64> expectedWholeNumber(const QString& text, int maxDigits = 0) {
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[ \\t\\r\\n]*([+-]?)([0-9]+)[ \\t\\r\\n]*")));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    if (maxDigits > 0 && match.capturedLength(2) > maxDigits) return std::nullopt;
    bool ok = false;
    const qint64 value = (match.captured(1) + match.captured(2)).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

// Whether the digits name a value that fits a 32-bit signed integer.
inline bool fitsInt32(const QString& digits) {
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok && value <= 2147483647;
}

}  // namespace koru::fuzz
