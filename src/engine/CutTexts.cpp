#include "engine/CutTexts.h"

#include "engine/Report.h"

namespace koru::engine {

namespace {

// A field of a tab-separated line: its own tabs and line breaks would split it.
QString field(QString text) {
    for (QChar& c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
    return text;
}

}  // namespace

void CutTexts::add(const Page& page) {
    for (const CutText& cut : page.cuts) {
        // A record's cut boxes are noted one after another (on one page or, for a record
        // that grows, on the next ones).
        if (entries_.empty() || entries_.back().row != cut.row) ++records_;
        entries_.push_back(cut);
    }
}

QString CutTexts::summary(int records, const CutCheck& check) {
    if (records == 0) return QStringLiteral("Nenhuma %1 com texto cortado").arg(check.item);
    return QStringLiteral("%1 %2 com texto cortado")
        .arg(records)
        .arg(records == 1 ? check.item : check.items);
}

QString CutTexts::line(const CutText& cut) {
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
        .arg(cut.page + 1)
        .arg(cut.position)
        .arg(field(cut.registration), field(cut.name), field(cut.box));
}

}  // namespace koru::engine
