/*
 * Implements the page lookups used by tests and diagnostics, and adds pages to a document while it
 * is being paginated.
 */
#include "engine/Document.h"

#include <QStringList>

namespace koru::engine {

std::vector<const TextRun*> Page::textRuns(const QString& text) const {
    std::vector<const TextRun*> found;
    for (const TextRun& run : texts)
        if (run.text == text) found.push_back(&run);
    return found;
}

QStringList Page::describeTexts() const {
    QStringList lines;
    for (const TextRun& run : texts)
        lines << QStringLiteral("%1 @ %2,%3 %4x%5")
                     .arg(run.text)
                     .arg(run.rect.left(), 0, 'f', 2)
                     .arg(run.rect.top(), 0, 'f', 2)
                     .arg(run.rect.width(), 0, 'f', 2)
                     .arg(run.rect.height(), 0, 'f', 2);
    return lines;
}

Page& Document::addPage() {
    pages_.emplace_back();
    // The returned reference holds only until the next page is added, because the vector may
    // reallocate.
    return pages_.back();
}

}  // namespace koru::engine
