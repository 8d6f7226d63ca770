#pragma once

#include <QString>
#include <vector>

namespace koru::engine {

// A match of a search in a text, in the text's own characters.
struct TextMatch {
    qsizetype from = 0;
    qsizetype length = 0;
    friend bool operator==(const TextMatch&, const TextMatch&) = default;
};

// The preview's search compares letters without their accents and without regard to case,
// as people type names on a keyboard: "joao" finds "JOÃO", "conceicao" finds "CONCEIÇÃO".
class TextSearch {
public:
    explicit TextSearch(const QString& needle);

    bool isEmpty() const { return needle_.isEmpty(); }
    // Every match in `text`, left to right, none overlapping the one before.
    std::vector<TextMatch> matchesIn(const QString& text) const;

private:
    QString needle_;
};

}  // namespace koru::engine
