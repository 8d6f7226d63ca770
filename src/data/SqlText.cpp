/*
 * Builds pieces of SQL text: a string literal with its inner quotes doubled, and a lower-casing
 * that changes only A to Z.
 */
#include "SqlText.h"

namespace koru::data {

QString quoted(const QString& value) {
    QString result;
    result.reserve(value.size() + 2);
    result += QLatin1Char('\'');
    for (const QChar c : value) {
        // O'Neil becomes 'O''Neil'.
        if (c == QLatin1Char('\'')) result += QLatin1Char('\'');
        result += c;
    }
    result += QLatin1Char('\'');
    return result;
}

QString lowerAsciiOnly(const QString& value) {
    QString result = value;
    for (QChar& c : result) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
    }
    return result;
}

}  // namespace koru::data
