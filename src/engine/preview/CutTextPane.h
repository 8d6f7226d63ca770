#pragma once

#include <QRectF>
#include <QWidget>

#include "engine/CutTexts.h"
#include "engine/Report.h"

class QLabel;
class QListWidget;

namespace koru::engine {

// "Conferência": what the pagination found cut so far. One line says how many items (labels,
// sheets) print a cut text, and while pages are still being laid out that the count is so far;
// below it, one entry per cut box (page, position, registration number, name, box), the list
// growing as pages arrive. Choosing an entry asks the preview to show that box. With nothing
// cut the pane is one quiet line.
class CutTextPane : public QWidget {
    Q_OBJECT
public:
    CutTextPane(const CutCheck& check, QWidget* parent = nullptr);

    // Brings the pane up to `cuts`, found over `pages` pages; `finished` when pagination is
    // over, `complete` when it reached the report's end.
    void update(const CutTexts& cuts, int pages, bool finished, bool complete);

    QString summary() const;
    QListWidget* list() const { return list_; }

signals:
    // `box` in millimetres on page `page` (from 0).
    void boxChosen(int page, const QRectF& box);

private:
    CutCheck check_;
    QLabel* summary_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace koru::engine
