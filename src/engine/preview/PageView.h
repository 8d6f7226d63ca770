#pragma once

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QWidget>

namespace koru::engine {

class PageSource;
class PreviewDialog;

// The preview's pages, one under another with a small gap between them, at the dialog's
// zoom. Only the pages in the exposed part are painted, each time it is exposed, keeping no
// picture of them; the search matches on them are tinted.
class PageView : public QWidget {
    Q_OBJECT
public:
    static constexpr int pageGap = 12;  // pixels between one page and the next

    explicit PageView(PreviewDialog& dialog);
    // Resizes the view to every page laid out so far at the dialog's zoom.
    void updateSize();
    // Where the page's top edge lies in the view, in pixels.
    int pageTop(int page) const;
    // From one page's top to the next one's, in pixels.
    int pageStride() const;
    // The page whose top, or the gap above it, holds the view's row `y`.
    int pageAt(int y) const;
    // Where the highlighted search hit is drawn, in the view's pixels (empty when none or
    // when its page is not the current one).
    QRectF highlightRect() const;
    // Every match on the current page, in the view's pixels; the highlighted one among them.
    std::vector<QRectF> matchRects() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF rectOf(std::size_t hit) const;
    int pageHeight() const;

    PreviewDialog& dialog_;
};

// One row per page, for the thumbnail list.
class ThumbnailModel : public QAbstractListModel {
    Q_OBJECT
public:
    ThumbnailModel(int pageCount, QObject* parent);
    // Pages are only ever added, as pagination goes on.
    void setPageCount(int pageCount);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    int pageCount_;
};

// Paints a page's thumbnail when the list view asks for it, that is, only for the
// thumbnails in view.
class ThumbnailDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ThumbnailDelegate(PreviewDialog& dialog, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static constexpr int thumbnailWidth = 110;

private:
    PreviewDialog& dialog_;
};

}  // namespace koru::engine
