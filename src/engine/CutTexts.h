#pragma once

#include <QString>
#include <vector>

#include "engine/Document.h"

namespace koru::engine {

struct CutCheck;

// The cut texts a pagination noted, gathered page by page by whoever takes the pages (the
// preview, the exporter): a few fields per cut box, so the list stays small whatever the
// number of pages.
class CutTexts {
public:
    // Takes the cuts `page` notes.
    void add(const Page& page);
    const std::vector<CutText>& entries() const { return entries_; }
    // How many records (labels, sheets) print at least one cut box.
    int recordCount() const { return records_; }

    // "3 etiquetas com texto cortado", "1 ficha com texto cortado", "Nenhuma etiqueta com
    // texto cortado".
    static QString summary(int records, const CutCheck& check);
    // One line of the exporter's list: page (from 1), position, registration number, name and
    // box, tab-separated; a tab or a line break inside a field is written as a blank.
    static QString line(const CutText& cut);

private:
    std::vector<CutText> entries_;
    int records_ = 0;
};

}  // namespace koru::engine
