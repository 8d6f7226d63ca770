/*
 * Shows the cut-text check: one line with a bold heading and a summary label, and under it a list
 * of cut boxes, hidden while it is empty. update() only appends entries beyond the list's current
 * row count, so it expects the same CutTexts each time, grown in order. Each item carries its page
 * index and box rectangle under two custom roles, which are read back to emit boxChosen when an
 * item is chosen.
 */
#include "engine/preview/CutTextPane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace koru::engine {

namespace {
// Custom roles above Qt::UserRole that hold each item's page index and box rectangle.
constexpr int pageRole = Qt::UserRole + 1;
constexpr int boxRole = Qt::UserRole + 2;
// Rows of the list shown at once; the rest scroll.
constexpr int visibleRows = 5;
}  // namespace

CutTextPane::CutTextPane(const CutCheck& check, QWidget* parent) : QWidget(parent), check_(check) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("<b>Conferência:</b>"), this));
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("conferencia"));
    line->addWidget(summary_, 1);
    layout->addLayout(line);
    list_ = new QListWidget(this);
    // Five rows of text plus 8 pixels for the frame.
    list_->setMaximumHeight(list_->fontMetrics().height() * visibleRows + 8);
    list_->setVisible(false);
    layout->addWidget(list_);
    // A click, or the arrow keys over the list, shows the box at once.
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* entry) {
        if (entry) emit boxChosen(entry->data(pageRole).toInt(), entry->data(boxRole).toRectF());
    });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* entry) {
        emit boxChosen(entry->data(pageRole).toInt(), entry->data(boxRole).toRectF());
    });
}

void CutTextPane::update(const CutTexts& cuts, int pages, bool finished, bool complete) {
    const std::vector<CutText>& entries = cuts.entries();
    // Starts at the rows already listed, so earlier boxes are not listed twice.
    for (auto i = static_cast<std::size_t>(list_->count()); i < entries.size(); ++i) {
        const CutText& cut = entries[i];
        // The page is shown counted from 1, while the stored role keeps it from 0.
        auto* entry = new QListWidgetItem(QStringLiteral("Página %1, posição %2 — %3 — %4 — %5")
                                              .arg(cut.page + 1)
                                              .arg(cut.position)
                                              .arg(cut.registration, cut.name, cut.box),
                                          list_);
        entry->setData(pageRole, cut.page);
        entry->setData(boxRole, cut.rect);
    }
    list_->setVisible(list_->count() > 0);
    // Pagination still running adds "até agora" with the pages done. Finished but incomplete adds
    // the last page reached. A complete run leaves the summary bare.
    QString text = CutTexts::summary(cuts.recordCount(), check_);
    if (!finished)
        text += QStringLiteral(" até agora (páginas prontas: %1)").arg(pages);
    else if (!complete)
        text += QStringLiteral(" até a página %1 (documento incompleto)").arg(pages);
    summary_->setText(text);
}

QString CutTextPane::summary() const { return summary_->text(); }

}  // namespace koru::engine
