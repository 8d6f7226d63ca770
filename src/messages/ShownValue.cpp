/*
 * Quotes a value for a message: it walks the value one character at a time, taking a surrogate
 * pair as one code point, escapes control, format, separator and lone-surrogate characters, and
 * ends with an ellipsis once maxCharacters characters are shown.
 */
#include "messages/ShownValue.h"

#include <QStringView>

namespace koru::messages {

namespace {

// Characters that would move the rest of the message, hide it, or turn its direction.
bool isEscaped(char32_t code) {
    switch (QChar::category(code)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Surrogate:
            return true;
        default:
            return false;
    }
}

QString escaped(char32_t code) {
    switch (code) {
        case U'\n':
            return QStringLiteral("\\n");
        case U'\r':
            return QStringLiteral("\\r");
        case U'\t':
            return QStringLiteral("\\t");
        default:
            // Codes below 0x100 get two hex digits and others at least four, so 0x07 gives \x07
            // and 0x202e gives \x202e.
            return QStringLiteral("\\x%1").arg(static_cast<uint>(code), code < 0x100 ? 2 : 4, 16,
                                               QLatin1Char('0'));
    }
}

}  // namespace

QString shownValue(const QString& value, int maxCharacters) {
    QString shown;
    int characters = 0;
    for (qsizetype i = 0; i < value.size(); ++characters) {
        // This is checked before each character, so a value of exactly maxCharacters characters
        // comes back whole, without the ellipsis.
        if (characters == maxCharacters) return shown + QChar(0x2026);
        char32_t code = value[i].unicode();
        qsizetype width = 1;
        if (value[i].isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(value[i], value[i + 1]);
            width = 2;
        }
        if (isEscaped(code))
            shown += escaped(code);
        else
            shown += QStringView(value).mid(i, width);
        i += width;
    }
    return shown;
}

}  // namespace koru::messages
