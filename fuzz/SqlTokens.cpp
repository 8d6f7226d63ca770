/*
 * Splits SQL text into tokens, each with a kind, its [begin, end) offsets and a text, for
 * fragmentOf to outline. Blanks are skipped. A closed string literal's text is its value with
 * doubled quotes undone; every other token's text is its slice of the source. Forms a composed
 * selection never writes become Other so they stand out in the outline: unclosed literals or
 * comments, prefixed strings, decimals and adjacent literals.
 */
#include "SqlTokens.h"

namespace koru::fuzz {

namespace {

using Kind = SqlToken::Kind;

bool isSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isWordStart(QChar c) {
    // Every character above 0x7F counts as a letter, so non-ASCII text joins the word around it.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c.unicode() > 0x7F;
}
// $ may continue a word but never start one.
bool isWordPart(QChar c) { return isWordStart(c) || isDigit(c) || c == u'$'; }
bool isOperatorChar(QChar c) { return QStringLiteral("+-*/<>=~!@#%^&|`?").contains(c); }
bool isPunctuation(QChar c) { return QStringLiteral("(),;.[]:").contains(c); }

}  // namespace

std::vector<SqlToken> sqlTokens(const QString& sql) {
    std::vector<SqlToken> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Past the end this yields a null QChar, so one-character lookaheads need no bounds test.
    const auto at = [&](qsizetype k) { return k < n ? sql[k] : QChar(); };
    while (i < n) {
        const QChar c = sql[i];
        const qsizetype begin = i;
        if (isSpace(c)) {
            ++i;
            continue;
        }
        SqlToken token{Kind::Other, {}, begin, begin};
        // The comment runs up to the line break; the break itself is left to be skipped as a
        // blank.
        if (c == u'-' && at(i + 1) == u'-') {
            while (i < n && sql[i] != u'\n' && sql[i] != u'\r') ++i;
            token.kind = Kind::Comment;
        } else if (c == u'/' && at(i + 1) == u'*') {
            int depth = 0;
            token.kind = Kind::Other;  // until it is closed
            while (i < n) {
                if (sql[i] == u'/' && at(i + 1) == u'*') {
                    ++depth, i += 2;
                } else if (sql[i] == u'*' && at(i + 1) == u'/') {
                    i += 2;
                    if (--depth == 0) {
                        token.kind = Kind::Comment;
                        break;
                    }
                } else {
                    ++i;
                }
            }
        } else if (c == u'\'') {
            ++i;
            token.kind = Kind::Other;  // until it is closed
            while (i < n) {
                if (sql[i] == u'\'') {
                    // A doubled quote stands for one quote, so 'it''s' gives the text it's.
                    if (at(i + 1) == u'\'') {
                        token.text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    token.kind = Kind::String;
                    break;
                }
                token.text += sql[i++];
            }
            // Literals side by side are joined only across a line break; either way the
            // selection never writes them.
            if (token.kind == Kind::String && at(i) == u'\'') token.kind = Kind::Other;
        } else if (isDigit(c)) {
            while (i < n && isDigit(sql[i])) ++i;
            token.kind = Kind::Number;
            // 1.5, 1e5, 0x1F, 12abc: not a number the selection writes.
            if (i < n && (sql[i] == u'.' || isWordPart(sql[i]))) {
                while (i < n && (sql[i] == u'.' || isWordPart(sql[i]))) ++i;
                // The whole run is one Other token, so 1.5 is not split into 1, . and 5.
                token.kind = Kind::Other;
            }
        } else if (isWordStart(c)) {
            while (i < n && isWordPart(sql[i])) ++i;
            // When a quote or &' follows, only the prefix word becomes Other. The quoted part
            // after it is read next as its own token.
            token.kind = Kind::Word;
            // E'..', B'..', X'..', U&'..', N'..': escape, bit and national strings.
            if (at(i) == u'\'' || (at(i) == u'&' && at(i + 1) == u'\'')) token.kind = Kind::Other;
        } else if (isOperatorChar(c)) {
            while (i < n && isOperatorChar(sql[i]) && !(sql[i] == u'-' && at(i + 1) == u'-') &&
                   !(sql[i] == u'/' && at(i + 1) == u'*'))
                ++i;
            // As the server reads them, a run of several characters does not end in + or -
            // unless it holds one of ~ ! @ # % ^ & | ` ?: "=-5" is "=" and "-" and "5".
            const auto hasSpecial = [&] {
                // Any of these characters anywhere in the run keeps it whole, so "@-" stays one
                // operator.
                for (qsizetype k = begin; k < i; ++k)
                    if (QStringLiteral("~!@#%^&|`?").contains(sql[k])) return true;
                return false;
            }();
            while (!hasSpecial && i - begin > 1 && (sql[i - 1] == u'+' || sql[i - 1] == u'-')) --i;
            token.kind = Kind::Operator;
        } else if (isPunctuation(c)) {
            ++i;
            token.kind = Kind::Punctuation;
        } else {
            // Each such character is its own Other token, so a double-quoted identifier "a" comes
            // out as Other, Word, Other.
            ++i;  // ", $, \, a control character...
        }
        token.end = i;
        // A string token keeps the value built above rather than its quoted source.
        if (token.kind != Kind::String) token.text = sql.mid(begin, i - begin);
        tokens.push_back(token);
    }
    return tokens;
}

}  // namespace koru::fuzz
