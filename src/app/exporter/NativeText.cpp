/*
 * Converts the command line's bytes to text and back so that the round trip returns the same
 * bytes. fromNative decodes each valid UTF-8 sequence found by validSequence. It turns each byte
 * that starts no valid sequence into escapeBase plus that byte. toNative writes surrogate pairs
 * and ordinary characters as UTF-8 through appendUtf8, turns U+DC80..U+DCFF back into single
 * bytes, and writes other lone surrogates as U+FFFD.
 */
#include "NativeText.h"

namespace koru::exporter {

namespace {

// Every byte below 0x80 decodes as itself, so escapes only reach U+DC80..U+DCFF, the range
// toNative maps back.
constexpr char16_t escapeBase = 0xDC00;

// Length of the valid UTF-8 sequence at `at` and its code point; 0 when the bytes there do
// not begin one (a stray continuation byte, a cut or overlong sequence, a surrogate, a value
// above U+10FFFF).
int validSequence(const QByteArray& bytes, qsizetype at, char32_t& codePoint) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length = 0;
    char32_t minimum = 0;
    // Bytes 0x80..0xBF (stray continuations) and 0xF8..0xFF fall through to the final else and
    // give 0.
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off at the end gives 0, so only its lead byte is escaped and the bytes after
    // it are tried on their own.
    if (at + length > bytes.size()) return 0;
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms and surrogates are refused. For example, C0 80 decodes to 0, below 0x80, and
    // ED A0 80 decodes to 0xD800. Each of their bytes is escaped instead, so valid decoding never
    // yields an escape character.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

void appendUtf8(QByteArray& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

QString fromNative(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        char32_t codePoint = 0;
        const int length = validSequence(bytes, at, codePoint);
        if (length == 0) {
            // Only one byte is escaped and skipped, so the next byte may still begin a valid
            // sequence.
            text += QChar(char16_t(escapeBase + static_cast<unsigned char>(bytes[at])));
            ++at;
            continue;
        }
        const char32_t units[] = {codePoint};
        // A code point above U+FFFF becomes a surrogate pair.
        text += QString::fromUcs4(units, 1);
        at += length;
    }
    return text;
}

QByteArray toNative(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // A pair is joined only when a high surrogate is directly followed by a low one.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF) {
            out += static_cast<char>(unit - escapeBase);
        } else if (QChar::isSurrogate(unit)) {
            // Any other lone surrogate has no byte form and comes out as U+FFFD, so such text does
            // not round-trip.
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace koru::exporter
