#include "engine/preview/PageView.h"

#include <QPainter>

#include "engine/Painting.h"
#include "engine/TextLayout.h"
#include "engine/preview/PreviewDialog.h"

namespace koru::engine {

namespace {
QSizeF pageSizeMm(const PageSource& pages) {
    const PageSetup& setup = pages.pageSetup();
    return {setup.pageWidth().toMm(), setup.pageHeight().toMm()};
}
}  // namespace

PageView::PageView(PreviewDialog& dialog) : dialog_(dialog) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::updateSize() {
    const QSizeF page = pageSizeMm(dialog_.pageSource()) * dialog_.pixelsPerMm();
    setFixedSize(std::max(1, qRound(page.width())), std::max(1, qRound(page.height())));
    update();
}

// The page paints its glyphs where the pagination placed them, whatever the zoom, so the
// highlight covers the characters found from their measured offsets in the run.
QRectF PageView::highlightRect() const {
    const int index = dialog_.currentHit();
    if (index < 0 || dialog_.currentHitPage() != dialog_.currentPage()) return {};
    return rectOf(static_cast<std::size_t>(index));
}

std::vector<QRectF> PageView::matchRects() const {
    std::vector<QRectF> rects;
    for (std::size_t index = 0; index < dialog_.hits_.size(); ++index)
        if (dialog_.hits_[index].page == dialog_.currentPage()) rects.push_back(rectOf(index));
    return rects;
}

QRectF PageView::rectOf(std::size_t index) const {
    const PreviewDialog::Hit& hit = dialog_.hits_[index];
    const TextRun& run = dialog_.pageSource().page(hit.page).texts.at(hit.run);
    const double scale = dialog_.pixelsPerMm();
    const QTransform toView = QTransform::fromScale(scale, scale);
    const QRectF runRect = toView.mapRect(run.rect);
    if (run.rotation != 0) return runRect;
    const double left = runRect.left() + textWidth(run.font, run.text.left(hit.from)) * scale;
    const double width = textWidth(run.font, run.text.mid(hit.from, hit.length)) * scale;
    return {left, runRect.top(), width, runRect.height()};
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    PageSource& pages = dialog_.pageSource();
    const int page = dialog_.currentPage();
    if (page < 0 || page >= pages.pageCount()) return;
    const double dpi = dialog_.pixelsPerMm() * 25.4;
    scaleToMillimetres(painter, dpi, dpi);
    paintPage(pages.page(page), painter);
    dialog_.countPaintedPage();
    painter.resetTransform();
    // Every match on the page in a light tint, the one the search stands on stronger.
    const QRectF highlight = highlightRect();
    for (const QRectF& match : matchRects())
        if (match != highlight) painter.fillRect(match, QColor(255, 235, 0, 60));
    if (!highlight.isEmpty()) painter.fillRect(highlight, QColor(255, 200, 0, 110));
}

ThumbnailModel::ThumbnailModel(int pageCount, QObject* parent)
    : QAbstractListModel(parent), pageCount_(pageCount) {}

void ThumbnailModel::setPageCount(int pageCount) {
    if (pageCount <= pageCount_) return;
    beginInsertRows({}, pageCount_, pageCount - 1);
    pageCount_ = pageCount;
    endInsertRows();
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : pageCount_;
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return QString::number(index.row() + 1);
}

ThumbnailDelegate::ThumbnailDelegate(PreviewDialog& dialog, QObject* parent)
    : QStyledItemDelegate(parent), dialog_(dialog) {}

QSize ThumbnailDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QSizeF page = pageSizeMm(dialog_.pageSource());
    const int height = qRound(thumbnailWidth * page.height() / page.width());
    return {thumbnailWidth + 8, height + option.fontMetrics.height() + 10};
}

void ThumbnailDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QSizeF page = pageSizeMm(dialog_.pageSource());
    const double pixelsPerMm = thumbnailWidth / page.width();
    const QRect frame(option.rect.left() + 4, option.rect.top() + 4, thumbnailWidth,
                      qRound(page.height() * pixelsPerMm));
    painter->save();
    if (index.row() == dialog_.currentPage())
        painter->fillRect(option.rect, option.palette.highlight());
    painter->fillRect(frame, Qt::white);
    painter->setPen(Qt::gray);
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    painter->setClipRect(frame);
    painter->translate(frame.topLeft());
    scaleToMillimetres(*painter, pixelsPerMm * 25.4, pixelsPerMm * 25.4);
    paintPage(dialog_.pageSource().page(index.row()), *painter);
    dialog_.countPaintedPage();
    painter->restore();
    painter->drawText(QRect(option.rect.left(), frame.bottom() + 2, option.rect.width(),
                            option.fontMetrics.height()),
                      Qt::AlignHCenter, index.data().toString());
}

}  // namespace koru::engine
