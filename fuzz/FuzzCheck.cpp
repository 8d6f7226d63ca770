/*
 * Support code for the fuzz targets. FuzzInput cuts the fuzzer's bytes into a mode byte and texts,
 * and a target composes a statement from them. fragmentOf pulls out the part that replaced the
 * base statement's marker and outlines its tokens, and requireShape matches that outline against
 * the allowed shapes. Every failed require throws a Violation, which runCheck turns into a printed
 * message and an abort.
 */
#include "FuzzCheck.h"

#include <QHash>
#include <QRegularExpression>
#include <cstdio>
#include <cstdlib>

#include "SqlTokens.h"

namespace koru::fuzz {

int runCheck(void (*check)(const FuzzInput&), const std::uint8_t* data, std::size_t size) {
    try {
        check(FuzzInput(data, size));
    } catch (const Violation& violation) {
        std::fprintf(stderr, "\nPROPERTY BROKEN: %s\n", violation.what());
        // Aborting instead of returning makes the run count as a crash, so the fuzzer saves the
        // input.
        std::abort();
    }
    return 0;
}

QString shown(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'\\')
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

FuzzInput::FuzzInput(const std::uint8_t* data, std::size_t size) {
    // Empty input keeps choice 0 and no texts, so every text() is empty and every number() gives
    // its fallback.
    if (size == 0) return;
    choice_ = data[0];
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    // Bytes 7, 'a', 0xFF, 'b' give choice 7 and the texts "a" and "b". Invalid UTF-8 in a piece
    // decodes to replacement characters.
    for (const QByteArray& piece : rest.split('\xff')) texts_ << QString::fromUtf8(piece);
}

qint64 FuzzInput::number(int index, qint64 fallback) const {
    bool ok = false;
    const qint64 value = text(index).toLongLong(&ok);
    return ok ? value : fallback;
}

Fragment fragmentOf(const QString& statement, const QString& base, const QString& marker) {
    const qsizetype at = base.indexOf(marker);
    require(at >= 0 && base.indexOf(marker, at + 1) < 0, "the base statement has one marker");
    const QString before = base.left(at);
    const QString after = base.mid(at + marker.size());
    // The size test stops before and after from overlapping. With base "AXA" and marker X, the
    // statement "A" starts and ends with "A" but is shorter than 2.
    require(statement.size() >= before.size() + after.size() && statement.startsWith(before) &&
                statement.endsWith(after),
            "the statement is the base statement around one fragment",
            [&] { return shown(statement); });
    const qsizetype begin = before.size();
    const qsizetype end = statement.size() - after.size();
    Fragment fragment;
    QStringList outline;
    // The whole statement is tokenised, not just the fragment. A quote opened inside the fragment
    // that runs on into the base text then shows up as a token crossing an edge.
    for (const SqlToken& token : sqlTokens(statement)) {
        require(
            token.end <= begin || token.begin >= end || (token.begin >= begin && token.end <= end),
            "no token crosses the fragment's edges", [&] { return shown(statement); });
        if (token.begin < begin || token.end > end) continue;
        switch (token.kind) {
            case SqlToken::Kind::String:
                outline << QStringLiteral("S");
                fragment.strings << token.text;
                break;
            case SqlToken::Kind::Number:
                outline << QStringLiteral("N");
                fragment.numbers << token.text;
                break;
            case SqlToken::Kind::Comment:
                outline << QStringLiteral("COMMENT");
                break;
            case SqlToken::Kind::Other:
                outline << QStringLiteral("OTHER");
                break;
            default:
                // Words, operators and punctuation keep their text, so IN ('a', 'b') outlines as
                // IN ( S , S ).
                outline << token.text;
        }
    }
    fragment.outline = outline.join(QLatin1Char(' '));
    return fragment;
}

void requireShape(const Fragment& fragment, const QString& shape, const QString& statement) {
    // Each target has a few shapes: compiled once.
    static QHash<QString, QRegularExpression> compiled;
    auto found = compiled.find(shape);
    // Patterns are compiled anchored and kept for the life of the process, keyed by the shape
    // text, so a shape must match the whole outline, not a part of it.
    if (found == compiled.end())
        found =
            compiled.insert(shape, QRegularExpression(QRegularExpression::anchoredPattern(shape)));
    const QRegularExpression& pattern = *found;
    require(pattern.isValid(), "the shape is a valid pattern", shape);
    require(pattern.match(fragment.outline).hasMatch(),
            "the fragment has one of the selection's shapes", [&] {
                return QStringLiteral("outline: %1\nfragment of: %2")
                    .arg(fragment.outline, shown(statement));
            });
}

}  // namespace koru::fuzz
