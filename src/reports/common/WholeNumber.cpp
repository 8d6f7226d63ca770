/*
 * Parses a whole number from user text: surrounding blanks are trimmed, one optional sign is
 * taken, only ASCII digits are accepted, and an optional limit applies to the digit count.
 * Out-of-range input gives nothing.
 */
#include "reports/common/WholeNumber.h"

#include <limits>

namespace koru::reports {

namespace {

bool isSurroundingBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

std::optional<qint64> wholeNumber(const QString& text, int maxDigits) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSurroundingBlank(text[begin])) ++begin;
    while (end > begin && isSurroundingBlank(text[end - 1])) --end;
    const bool negative = begin < end && text[begin] == QLatin1Char('-');
    // Only one sign is taken, so in "--5" the second '-' fails the digit test.
    if (begin < end && (negative || text[begin] == QLatin1Char('+'))) ++begin;
    const qsizetype digits = end - begin;
    if (digits == 0 || (maxDigits > 0 && digits > maxDigits)) return std::nullopt;
    // Accumulated on the negative side, which holds the smallest value too.
    qint64 value = 0;
    for (qsizetype i = begin; i < end; ++i) {
        if (!isDigit(text[i])) return std::nullopt;
        const int digit = text[i].unicode() - u'0';
        // This refuses any step below the minimum. "-9223372036854775808" fits, but
        // "9223372036854775808" reaches the minimum too and is refused at the negation check.
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    if (value == std::numeric_limits<qint64>::min()) return std::nullopt;
    return -value;
}

}  // namespace koru::reports
