#include "engine/preview/TextSearch.h"

namespace koru::engine {

namespace {

// Folds `text` and keeps, for every folded character, the index of the character of `text`
// it comes from: a match found in the folded text is then placed over the characters shown.
QString folded(const QString& text, std::vector<qsizetype>* origins) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A pair of surrogates is one character: it is decomposed and folded whole.
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QString character = text.mid(i, length);
        // Decomposed, a letter with an accent is the letter followed by the accent's mark.
        for (const QChar part : character.normalized(QString::NormalizationForm_D)) {
            if (part.category() == QChar::Mark_NonSpacing) continue;
            const QString caseless = QString(part).toCaseFolded();
            result += caseless;
            if (origins) origins->insert(origins->end(), std::size_t(caseless.size()), i);
        }
        i += length - 1;
    }
    return result;
}

}  // namespace

TextSearch::TextSearch(const QString& needle) : needle_(folded(needle, nullptr)) {}

std::vector<TextMatch> TextSearch::matchesIn(const QString& text) const {
    std::vector<TextMatch> matches;
    if (needle_.isEmpty()) return matches;
    std::vector<qsizetype> origins;
    const QString haystack = folded(text, &origins);
    for (qsizetype at = haystack.indexOf(needle_); at >= 0;
         at = haystack.indexOf(needle_, at + needle_.size())) {
        const qsizetype last = at + needle_.size() - 1;
        const qsizetype from = origins[std::size_t(at)];
        // The match ends after the whole character its last folded character comes from,
        // accents written as marks of their own included.
        qsizetype end = origins[std::size_t(last)] + 1;
        if (end < text.size() && text[end].isLowSurrogate()) ++end;
        while (end < text.size() && text[end].category() == QChar::Mark_NonSpacing) ++end;
        matches.push_back({from, end - from});
    }
    return matches;
}

}  // namespace koru::engine
