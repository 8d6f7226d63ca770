/*
 * Paints the preview. PageView stacks the pages vertically at the dialog's pixelsPerMm, each
 * pageHeight() pixels tall followed by pageGap pixels. On each paint it draws only the pages
 * crossing the exposed rectangle, fetched from the dialog's PageSource, then frames the marked cut
 * box and tints the search hits read from the dialog's hits_. ThumbnailModel only counts pages,
 * and ThumbnailDelegate paints each requested row at a fixed width. Both painters call
 * countPaintedPage(), which is how the dialog learns of its first paint.
 */
#include "engine/preview/PageView.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "engine/Painting.h"
#include "engine/TextLayout.h"
#include "engine/preview/PreviewDialog.h"

namespace koru::engine {

namespace {
// The page size in millimetres, from the source's page setup.
QSizeF pageSizeMm(const PageSource& pages) {
    const PageSetup& setup = pages.pageSetup();
    return {setup.pageWidth().toMm(), setup.pageHeight().toMm()};
}
}  // namespace

PageView::PageView(PreviewDialog& dialog) : dialog_(dialog) {
    // paintEvent fills the whole exposed rectangle itself, first dark and then white pages, so Qt
    // need not erase it beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::updateSize() {
    const QSizeF page = pageSizeMm(dialog_.pageSource()) * dialog_.pixelsPerMm();
    const int pages = std::max(1, dialog_.pageSource().pageCount());
    // With no pages yet it is still sized for one. The height drops the gap after the last page: 3
    // pages 800 px tall give 3 × 812 − 12 = 2424 px.
    setFixedSize(std::max(1, qRound(page.width())), pages * pageStride() - pageGap);
    update();
}

int PageView::pageHeight() const {
    // Kept at 1 or more, so pageStride() is at least 13 and pageAt() never divides by zero.
    return std::max(1, qRound(pageSizeMm(dialog_.pageSource()).height() * dialog_.pixelsPerMm()));
}

int PageView::pageStride() const { return pageHeight() + pageGap; }

int PageView::pageTop(int page) const { return page * pageStride(); }

int PageView::pageAt(int y) const {
    const int last = std::max(0, dialog_.pageSource().pageCount() - 1);
    // With 800 px pages (stride 812), y 799 gives 811 / 812 = 0, while y 800 to 811 (the gap)
    // gives 1: a gap belongs to the page below it. The result is clamped to the pages that exist.
    return std::clamp((y + pageGap) / pageStride(), 0, last);
}

// The page paints its glyphs where the pagination placed them, whatever the zoom, so the
// highlight covers the characters found from their measured offsets in the run.
QRectF PageView::highlightRect() const {
    // Empty unless a hit is selected and the view stands on its page.
    const int index = dialog_.currentHit();
    if (index < 0 || dialog_.currentHitPage() != dialog_.currentPage()) return {};
    return rectOf(static_cast<std::size_t>(index));
}

std::vector<QRectF> PageView::matchRects() const {
    std::vector<QRectF> rects;
    // Only hits on the current page, in hit order.
    for (std::size_t index = 0; index < dialog_.hits_.size(); ++index)
        if (dialog_.hits_[index].page == dialog_.currentPage()) rects.push_back(rectOf(index));
    return rects;
}

// In the view's pixels, on the hit's own page.

QRectF PageView::rectOf(std::size_t index) const {
    const PreviewDialog::Hit& hit = dialog_.hits_[index];
    // page() may lay the page out again, and its reference lasts only until the next call, so the
    // run is read at once.
    const TextRun& run = dialog_.pageSource().page(hit.page).texts.at(hit.run);
    const double scale = dialog_.pixelsPerMm();
    const QTransform toView = QTransform::fromScale(scale, scale);
    // The run's millimetre rectangle is scaled to pixels, then moved down to its page's top in the
    // view.
    const QRectF runRect = toView.mapRect(run.rect).translated(0, pageTop(hit.page));
    // A rotated run is tinted whole: the offsets below are measured along x only.
    if (run.rotation != 0) return runRect;
    // With from = 3 and length = 5, the tint starts after the width of the first 3 characters and
    // is as wide as the next 5. Both widths are measured in the run's font in millimetres, then
    // scaled.
    const double left = runRect.left() + textWidth(run.font, run.text.left(hit.from)) * scale;
    const double width = textWidth(run.font, run.text.mid(hit.from, hit.length)) * scale;
    return {left, runRect.top(), width, runRect.height()};
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect();
    // Dark first: the gaps between pages and any exposed strip left uncovered by pages stay dark.
    painter.fillRect(exposed, palette().color(QPalette::Dark));
    PageSource& pages = dialog_.pageSource();
    // Before any page exists the exposed area is shown as blank paper.
    if (pages.pageCount() == 0) {
        painter.fillRect(exposed, Qt::white);
        return;
    }
    // The zoom as dots per inch for scaleToMillimetres: 4 px/mm gives 101.6.
    const double dpi = dialog_.pixelsPerMm() * 25.4;
    // The range of pages that the exposed top and bottom rows fall on.
    const int first = pageAt(exposed.top());
    const int last = pageAt(exposed.bottom());
    for (int page = first; page <= last; ++page) {
        const QRect paper(0, pageTop(page), width(), pageHeight());
        // Skips a page whose paper misses the exposed rectangle, such as when the exposed area
        // starts in the gap above it.
        if (!paper.intersects(exposed)) continue;
        // Each page's clip and transform are undone before the next page and before the overlays
        // below.
        painter.save();
        painter.fillRect(paper, Qt::white);
        painter.setClipRect(paper);
        painter.translate(paper.topLeft());
        scaleToMillimetres(painter, dpi, dpi);
        paintPage(pages.page(page), painter);
        dialog_.countPaintedPage();
        painter.restore();
    }
    // The box chosen in "Conferência", framed where its text is cut.
    const int marked = dialog_.markedPage();
    if (marked >= first && marked <= last) {
        const double scale = dialog_.pixelsPerMm();
        const QRectF box = dialog_.markedBox();
        painter.setPen(QPen(QColor(220, 0, 0), 2.0));
        painter.setBrush(Qt::NoBrush);
        // The box in millimetres is scaled and moved to its page's top, then grown 2 px on every
        // side so the red frame sits outside the box.
        painter.drawRect(QRectF(box.left() * scale, pageTop(marked) + box.top() * scale,
                                box.width() * scale, box.height() * scale)
                             .adjusted(-2.0, -2.0, 2.0, 2.0));
    }
    // Every match on the pages in view in a light tint, the one the search stands on stronger.
    const int current = dialog_.currentHit();
    // Hits are filtered by the painted page range; the selected one gets the stronger, more opaque
    // tint.
    for (std::size_t index = 0; index < dialog_.hits_.size(); ++index) {
        const int page = dialog_.hits_[index].page;
        if (page < first || page > last) continue;
        const bool highlighted = static_cast<int>(index) == current;
        painter.fillRect(rectOf(index),
                         highlighted ? QColor(255, 200, 0, 110) : QColor(255, 235, 0, 60));
    }
}

ThumbnailModel::ThumbnailModel(int pageCount, QObject* parent)
    : QAbstractListModel(parent), pageCount_(pageCount) {}

void ThumbnailModel::setPageCount(int pageCount) {
    // Counts that are equal or smaller are ignored, so rows are never removed.
    if (pageCount <= pageCount_) return;
    // Going from 3 to 5 pages inserts rows 3 and 4.
    beginInsertRows({}, pageCount_, pageCount - 1);
    pageCount_ = pageCount;
    endInsertRows();
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : pageCount_;
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    // The caption is the page number counted from 1.
    return QString::number(index.row() + 1);
}

ThumbnailDelegate::ThumbnailDelegate(PreviewDialog& dialog, QObject* parent)
    : QStyledItemDelegate(parent), dialog_(dialog) {}

QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QSizeF page = pageSizeMm(dialog_.pageSource());
    // The page's aspect ratio is kept at the fixed width: A4 gives 110 × 297 / 210 ≈ 155.6,
    // rounded to 156. Room is added for the 4 px margin and the caption.
    const int height = qRound(thumbnailWidth * page.height() / page.width());
    return {thumbnailWidth + 8, height + option.fontMetrics.height() + 10};
}

void ThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QSizeF page = pageSizeMm(dialog_.pageSource());
    // A4 at 110 px wide gives about 0.524 px/mm.
    const double pixelsPerMm = thumbnailWidth / page.width();
    const QRect frame(option.rect.left() + 4, option.rect.top() + 4, thumbnailWidth,
                      qRound(page.height() * pixelsPerMm));
    painter->save();
    // The current page's row is filled with the highlight colour behind its thumbnail.
    if (index.row() == dialog_.currentPage())
        painter->fillRect(option.rect, option.palette.highlight());
    painter->fillRect(frame, Qt::white);
    painter->setPen(Qt::gray);
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    // The clip keeps the page's drawing inside the frame.
    painter->setClipRect(frame);
    painter->translate(frame.topLeft());
    scaleToMillimetres(*painter, pixelsPerMm * 25.4, pixelsPerMm * 25.4);
    paintPage(dialog_.pageSource().page(index.row()), *painter);
    dialog_.countPaintedPage();
    painter->restore();
    // Drawn after restore(), so the caption is neither clipped to the frame nor scaled to
    // millimetres.
    painter->drawText(QRect(option.rect.left(), frame.bottom() + 2, option.rect.width(),
                            option.fontMetrics.height()),
                      Qt::AlignHCenter, index.data().toString());
}

}  // namespace koru::engine
