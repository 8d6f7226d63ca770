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

// Whether a refusal message is fit to show whatever was typed: one short paragraph with no
// control character, nothing that breaks or turns a line, of at most `longest` characters
// (the quoted value is cut at 40 characters, each shown in at most six).
inline bool fitToShow(const QString& message, qsizetype longest = 500) {
    if (message.size() > longest) return false;
    for (qsizetype i = 0; i < message.size(); ++i) {
        // A character outside the basic plane is a pair of surrogates; a lone one is not.
        char32_t code = message[i].unicode();
        if (message[i].isHighSurrogate() && i + 1 < message.size() &&
            message[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(message[i], message[i + 1]);
            ++i;
        }
        const QChar::Category category = QChar::category(code);
        if (category == QChar::Other_Control || category == QChar::Other_Format ||
            category == QChar::Other_Surrogate || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            return false;
    }
    return true;
}

}  // namespace koru::fuzz
