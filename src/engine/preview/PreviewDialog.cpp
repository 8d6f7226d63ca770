/*
 * Runs the preview window around a PageSource. The constructor lays out page 1 at once, builds the
 * toolbar, search bar, side panes, scroll area with its PageView, the optional cut-text pane and
 * the progress line, and then starts the source's slices. On each pagesAdded or finished signal it
 * grows the spin box, outline and thumbnails, runs any action whenPages parked once enough pages
 * exist, and refreshes view and progress. The scroll position is kept as an anchor, a page plus
 * millimetres into it, and restored after zoom or size changes; followScroll works the current
 * page back out of the scroll bar. Static hooks can take the place of exec(), the print dialog and
 * message boxes.
 */
#include "engine/preview/PreviewDialog.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "engine/TextLayout.h"
#include "engine/preview/CalibrationDialog.h"
#include "engine/preview/CutTextPane.h"
#include "engine/preview/PageView.h"
#include "engine/preview/Printing.h"
#include "engine/preview/TextSearch.h"

namespace koru::engine {

namespace {
// Each hook is a function-local static, made on first use and shared by every dialog; when it is
// empty the normal dialog runs.
PreviewDialog::Hook& showHook() {
    static PreviewDialog::Hook hook;
    return hook;
}
PreviewDialog::PrintDialogHook& printDialogHook() {
    static PreviewDialog::PrintDialogHook hook;
    return hook;
}
PreviewDialog::MessageHook& messageHook() {
    static PreviewDialog::MessageHook hook;
    return hook;
}
// As a target for whenPages it is reached only when pagination finishes, which is what the last
// page, search and printing wait for.
constexpr int allPages = std::numeric_limits<int>::max();
constexpr int pageRole = Qt::UserRole + 1;
// How long pagination waits for the window's first paint at most.
constexpr int firstPaintWaitMs = 500;
constexpr int viewPadding = 24;  // pixels around the page at the fitting zooms
// The zoom box's steps, as document viewers offer them.
constexpr double zoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
}  // namespace

// The search box starts with this placeholder selected, so the first keystroke replaces it.
const QString PreviewDialog::defaultSearchText = QStringLiteral("<Texto a localizar>");
const QString PreviewDialog::noPrinterText =
    QStringLiteral("Nenhuma impressora instalada. Peça ao suporte para instalar a impressora.");

PreviewDialog::PreviewDialog(const Document& document, const PreviewOptions& options,
                             QWidget* parent)
    : PreviewDialog(std::make_unique<PageSource>(document), options, parent) {}

// The report's search option doubles as keepTexts: page texts are kept only when the search bar is
// offered.
PreviewDialog::PreviewDialog(Report& report, QWidget* parent)
    : PreviewDialog(std::make_unique<PageSource>(report, report.previewOptions().search),
                    report.previewOptions(), parent) {}

// The source is released into a raw pointer and made a child of the dialog, so Qt deletes it with
// the window.
PreviewDialog::PreviewDialog(std::unique_ptr<PageSource> source, const PreviewOptions& options,
                             QWidget* parent)
    : QDialog(parent), source_(source.release()), options_(options) {
    source_->setParent(this);
    // Page 1 before anything is shown; the rest once the window's event loop runs.
    source_->layOutUntil(1);
    setWindowTitle(QStringLiteral("Visualização - %1")
                       .arg(options.title.isEmpty() ? source_->title() : options.title));
    setModal(true);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 700);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar();

    searchBar_ = new QWidget(this);
    auto* searchLayout = new QHBoxLayout(searchBar_);
    searchLayout->setContentsMargins(6, 2, 6, 2);
    searchEdit_ = new QLineEdit(defaultSearchText, searchBar_);
    searchEdit_->selectAll();
    auto* previous = new QPushButton(QStringLiteral("Anterior"), searchBar_);
    auto* next = new QPushButton(QStringLiteral("Próximo"), searchBar_);
    // Enter in the search box means "next" and nothing else: inside a dialog a push button
    // is an automatic default, and the first one ("Anterior") would be clicked by the same
    // key press once the box has run its search.
    previous->setAutoDefault(false);
    next->setAutoDefault(false);
    searchLayout->addWidget(new QLabel(QStringLiteral("Localizar:"), searchBar_));
    searchLayout->addWidget(searchEdit_, 1);
    searchLayout->addWidget(previous);
    searchLayout->addWidget(next);
    searchStatus_ = new QLabel(searchBar_);
    // The status label is wide enough for its longest text, so the bar does not shift when the
    // text changes.
    searchStatus_->setMinimumWidth(
        searchStatus_->fontMetrics().horizontalAdvance(QStringLiteral("Texto não encontrado")));
    searchLayout->addWidget(searchStatus_);
    connect(searchEdit_, &QLineEdit::returnPressed, this, &PreviewDialog::findNext);
    // A new text is a new search: the old matches go at once.
    connect(searchEdit_, &QLineEdit::textChanged, this, &PreviewDialog::forgetHits);
    connect(next, &QPushButton::clicked, this, &PreviewDialog::findNext);
    connect(previous, &QPushButton::clicked, this, &PreviewDialog::findPrevious);
    layout->addWidget(searchBar_);
    searchBar_->setVisible(options_.search);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* side = new QSplitter(Qt::Vertical, splitter);
    buildSidePanes(side);
    // The side splitter is hidden when neither pane is on.
    side->setVisible(options_.outline || options_.thumbnails);

    scrollArea_ = new QScrollArea(splitter);
    scrollArea_->setAlignment(Qt::AlignCenter);
    scrollArea_->setBackgroundRole(QPalette::Dark);
    // The scroll area's resizes and the viewport's wheel events go through eventFilter.
    scrollArea_->installEventFilter(this);
    scrollArea_->viewport()->installEventFilter(this);
    pageView_ = new PageView(*this);
    scrollArea_->setWidget(pageView_);
    // Scrolling recomputes the current page. A range change, from new pages or a new zoom, moves
    // back to the anchor so the same spot stays in view.
    connect(scrollArea_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &PreviewDialog::followScroll);
    connect(scrollArea_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &PreviewDialog::scrollToAnchor);
    splitter->addWidget(side);
    splitter->addWidget(scrollArea_);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    // The cut-text pane only exists when the report's check is on; updateProgress tests for it
    // before using it.
    if (const CutCheck* check = source_->cutCheck()) {
        cutTextPane_ = new CutTextPane(*check, this);
        connect(cutTextPane_, &CutTextPane::boxChosen, this, &PreviewDialog::markBox);
        layout->addWidget(cutTextPane_);
    }

    pageCountLabel_ = new QLabel(this);
    pageCountLabel_->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(pageCountLabel_);
    buildProgressBar();

    // The source is connected only once every widget its slots touch exists; start() comes last.
    connect(source_, &PageSource::pagesAdded, this, &PreviewDialog::pagesAdded);
    connect(source_, &PageSource::finished, this, &PreviewDialog::paginationFinished);
    addKeys();
    updatePageView();
    updateProgress();
    source_->start();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::buildToolBar() {
    auto* toolBar = new QToolBar(this);
    // The dialog's layout already exists, so the toolbar becomes its first row.
    layout()->addWidget(toolBar);
    QAction* print = toolBar->addAction(QStringLiteral("Imprimir..."));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &PreviewDialog::print);
    connect(toolBar->addAction(QStringLiteral("Calibrar impressora…")), &QAction::triggered, this,
            &PreviewDialog::calibratePrinter);
    toolBar->addSeparator();
    connect(toolBar->addAction(QStringLiteral("Página inteira")), &QAction::triggered, this,
            [this] { setZoom(Zoom::WholePage); });
    connect(toolBar->addAction(QStringLiteral("Largura da página")), &QAction::triggered, this,
            [this] { setZoom(Zoom::PageWidth); });
    connect(toolBar->addAction(QStringLiteral("100%")), &QAction::triggered, this,
            [this] { setZoom(Zoom::Actual); });
    zoomBox_ = new QComboBox(toolBar);
    zoomBox_->setEditable(true);
    zoomBox_->setInsertPolicy(QComboBox::NoInsert);
    zoomBox_->setToolTip(QStringLiteral("Zoom"));
    for (const double step : zoomSteps) zoomBox_->addItem(QStringLiteral("%1 %").arg(step));
    toolBar->addWidget(zoomBox_);
    // A step chosen from the list, or a size typed in ("63", "63 %") and Enter.
    const auto zoomTo = [this](const QString& text) {
        bool number = false;
        // "63 %" loses its sign and spaces and parses as 63. Text that is not a number leaves the
        // zoom, and updateZoomBox then writes the actual zoom back into the box.
        const double percent = QString(text).remove(QLatin1Char('%')).trimmed().toDouble(&number);
        if (number) setZoomPercent(percent);
        updateZoomBox();
    };
    connect(zoomBox_, &QComboBox::textActivated, this, zoomTo);
    // With NoInsert, typed text only arrives through Enter on the line edit.
    connect(zoomBox_->lineEdit(), &QLineEdit::returnPressed, this,
            [this, zoomTo] { zoomTo(zoomBox_->currentText()); });
    toolBar->addSeparator();
    QAction* first = toolBar->addAction(QStringLiteral("Primeira"));
    QAction* previous = toolBar->addAction(QStringLiteral("Anterior"));
    pageNumber_ = new QSpinBox(toolBar);
    pageNumber_->setRange(1, std::max(1, source_->pageCount()));
    toolBar->addWidget(pageNumber_);
    QAction* next = toolBar->addAction(QStringLiteral("Próxima"));
    QAction* last = toolBar->addAction(QStringLiteral("Última"));
    previous->setShortcut(QKeySequence::MoveToPreviousPage);
    next->setShortcut(QKeySequence::MoveToNextPage);
    connect(first, &QAction::triggered, this, [this] { setCurrentPage(0); });
    // From the middle of a page, Page Up goes to the top of the one above it.
    connect(previous, &QAction::triggered, this, [this] {
        // shown is the scroll offset, since the view's y is negative. Page top 812 with offset 900
        // returns to that page's top; offset 812, exactly at the top, goes one page back.
        const int top = pageView_->pageTop(currentPage_);
        const int shown = -pageView_->y();
        setCurrentPage(shown > top ? currentPage_ : currentPage_ - 1);
    });
    connect(next, &QAction::triggered, this, [this] { setCurrentPage(currentPage_ + 1); });
    connect(last, &QAction::triggered, this, [this] {
        // The last page is only known once pagination ends, so the move waits for every page.
        whenPages(
            allPages, [this] { setCurrentPage(source_->pageCount() - 1); },
            QStringLiteral("ir à última página"));
    });
    // The spin box counts from 1, pages from 0.
    connect(pageNumber_, &QSpinBox::valueChanged, this,
            [this](int value) { setCurrentPage(value - 1); });
    toolBar->addSeparator();
    connect(toolBar->addAction(QStringLiteral("Fechar")), &QAction::triggered, this,
            &QDialog::accept);
}

void PreviewDialog::buildProgressBar() {
    progressBar_ = new QWidget(this);
    auto* line = new QHBoxLayout(progressBar_);
    line->setContentsMargins(6, 2, 6, 2);
    progressLabel_ = new QLabel(progressBar_);
    cancelButton_ = new QPushButton(QStringLiteral("Cancelar"), progressBar_);
    cancelButton_->setAutoDefault(false);
    line->addWidget(progressLabel_, 1);
    line->addWidget(cancelButton_);
    connect(cancelButton_, &QPushButton::clicked, this, &PreviewDialog::cancelPagination);
    layout()->addWidget(progressBar_);
}

QString PreviewDialog::progressText() const { return progressLabel_->text(); }
QString PreviewDialog::pageCountText() const { return pageCountLabel_->text(); }

void PreviewDialog::updateProgress() {
    const int pages = source_->pageCount();
    // Cancel only shows while pagination runs.
    cancelButton_->setVisible(!source_->isFinished());
    if (!source_->isFinished()) {
        const int rows = source_->rowCount();
        QString text = QStringLiteral("Páginas prontas: %1 · linhas lidas: %2")
                           .arg(pages)
                           .arg(source_->rowsRead());
        // A row count of -1 means unknown, and the "de N" part is left off.
        if (rows >= 0) text += QStringLiteral(" de %1").arg(rows);
        // A parked action is named ahead of the counts, so the clerk sees what is being waited
        // for.
        if (waiting_)
            text = QStringLiteral("Aguardando as páginas para %1. ").arg(waiting_->what) + text;
        progressLabel_->setText(text);
    } else if (source_->isIncomplete()) {
        progressLabel_->setText(
            source_->error().isEmpty()
                ? QStringLiteral("Documento incompleto: a paginação foi cancelada; a "
                                 "visualização tem só as %1 primeiras páginas.")
                      .arg(pages)
                : QStringLiteral("Documento incompleto: a paginação parou na página %1. %2")
                      .arg(pages)
                      .arg(source_->error()));
    }
    // The progress line stays after an incomplete end to carry its explanation, and goes after a
    // complete one.
    progressBar_->setVisible(!source_->isFinished() || source_->isIncomplete());
    if (cutTextPane_)
        cutTextPane_->update(source_->cuts(), pages, source_->isFinished(),
                             !source_->isIncomplete());
}

// Runs the action now when pagination is over or enough pages exist; an action run because
// pagination is over must cope with fewer pages. Otherwise it parks it, replacing any earlier
// parked action, since only one is kept.
void PreviewDialog::whenPages(int pages, std::function<void()> action, const QString& what) {
    if (source_->isFinished() || source_->pageCount() >= pages) {
        waiting_.reset();
        action();
        updateProgress();
        return;
    }
    waiting_ = Waiting{pages, std::move(action), what};
    updateProgress();
}

void PreviewDialog::pagesAdded() {
    const int pages = source_->pageCount();
    pageNumber_->setRange(1, std::max(1, pages));
    thumbnailModel_->setPageCount(pages);
    QStandardItem* root = outlineModel_->item(0);
    // outlinePages_ counts outline rows already made, so each call appends only the new pages.
    for (; outlinePages_ < pages; ++outlinePages_) {
        auto* item = new QStandardItem(QStringLiteral("Página %1").arg(outlinePages_ + 1));
        item->setData(outlinePages_, pageRole);
        item->setEditable(false);
        root->appendRow(item);
    }
    if (waiting_ && pages >= waiting_->pages) {
        // The action is moved out and waiting_ cleared before it runs, because the action may park
        // a new one through whenPages.
        const std::function<void()> action = std::move(waiting_->action);
        waiting_.reset();
        action();
    }
    updatePageView();
    updateProgress();
}

void PreviewDialog::paginationFinished() {
    // At the end any parked action runs, even if fewer pages arrived than it asked for.
    if (waiting_) {
        const std::function<void()> action = std::move(waiting_->action);
        waiting_.reset();
        action();
    }
    updatePageView();
    updateProgress();
    // The error box comes after the view and progress show the final state.
    if (!source_->error().isEmpty()) tell(source_->error());
}

void PreviewDialog::cancelPagination() {
    source_->cancel();
    updatePageView();
    updateProgress();
}

void PreviewDialog::keyPressEvent(QKeyEvent* event) {
    // While pagination runs, Escape cancels it instead of closing; afterwards it reaches QDialog,
    // which rejects the dialog.
    if (event->key() == Qt::Key_Escape && !source_->isFinished()) {
        cancelPagination();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PreviewDialog::tell(const QString& message) {
    QMessageBox box(QMessageBox::Warning, windowTitle(), message, QMessageBox::Ok, this);
    answer(box);
}

void PreviewDialog::buildSidePanes(QWidget* side) {
    outlineModel_ = new QStandardItemModel(this);
    auto* root = new QStandardItem(source_->title());
    // The document's root row carries page 0, so clicking the title goes to the first page.
    root->setData(0, pageRole);
    root->setEditable(false);
    for (; outlinePages_ < source_->pageCount(); ++outlinePages_) {
        auto* item = new QStandardItem(QStringLiteral("Página %1").arg(outlinePages_ + 1));
        item->setData(outlinePages_, pageRole);
        item->setEditable(false);
        root->appendRow(item);
    }
    outlineModel_->appendRow(root);
    outline_ = new QTreeView(side);
    outline_->setHeaderHidden(true);
    outline_->setModel(outlineModel_);
    outline_->expandAll();
    outline_->setVisible(options_.outline);
    connect(outline_, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { setCurrentPage(index.data(pageRole).toInt()); });

    thumbnails_ = new QListView(side);
    thumbnailModel_ = new ThumbnailModel(source_->pageCount(), this);
    thumbnails_->setModel(thumbnailModel_);
    thumbnails_->setItemDelegate(new ThumbnailDelegate(*this, thumbnails_));
    // Every thumbnail has the same size, so the view takes one sizeHint for all rows.
    thumbnails_->setUniformItemSizes(true);
    thumbnails_->setSpacing(6);
    thumbnails_->setMinimumWidth(ThumbnailDelegate::thumbnailWidth + 40);
    thumbnails_->setVisible(options_.thumbnails);
    connect(thumbnails_, &QListView::clicked, this,
            [this](const QModelIndex& index) { setCurrentPage(index.row()); });
}

void PreviewDialog::preview(const Document& document, const PreviewOptions& options,
                            QWidget* parent, const Hook& created) {
    PreviewDialog dialog(document, options, parent);
    // `created` runs before showing. A show hook then receives the dialog instead of exec(), and
    // the dialog is destroyed when this returns.
    if (created) created(dialog);
    if (showHook())
        showHook()(dialog);
    else
        dialog.exec();
}

void PreviewDialog::previewReport(Report& report, QWidget* parent, const Hook& created) {
    PreviewDialog dialog(report, parent);
    if (created) created(dialog);
    if (showHook())
        showHook()(dialog);
    else
        dialog.exec();
}

void PreviewDialog::setShowHook(Hook hook) { showHook() = std::move(hook); }
void PreviewDialog::setPrintDialogHook(PrintDialogHook hook) {
    printDialogHook() = std::move(hook);
}
void PreviewDialog::setMessageHook(MessageHook hook) { messageHook() = std::move(hook); }

void PreviewDialog::setCurrentPage(int index) {
    // A page beyond those laid out parks the same call until index + 1 pages exist.
    if (index >= source_->pageCount() && !source_->isFinished()) {
        whenPages(
            index + 1, [this, index] { setCurrentPage(index); },
            QStringLiteral("ir à página %1").arg(index + 1));
        return;
    }
    // Pagination over with no pages: there is nothing to go to.
    if (source_->pageCount() == 0) return;
    // Out-of-range requests land on the nearest page: 99 with 40 pages gives 39.
    index = std::clamp(index, 0, source_->pageCount() - 1);
    // Always to the page's top, even when it is already the current one: Page Up from the
    // middle of a page goes back to its top's neighbour, a thumbnail to its page's top.
    anchorPage_ = index;
    anchorMm_ = 0.0;
    // currentPageChanged fires only on a real change, though the view moves either way.
    const bool changed = index != currentPage_;
    currentPage_ = index;
    updatePageView();
    if (changed) emit currentPageChanged(index);
}

void PreviewDialog::setZoom(Zoom zoom) {
    zoom_ = zoom;
    // The other fixed zooms leave zoomPercent_ as it is; scaleForZoom ignores it for them.
    if (zoom == Zoom::Actual) zoomPercent_ = 100.0;
    updatePageView();
}

// Reported against the screen's logical dpi: at 96 dpi, 100 % is 96 / 25.4 ≈ 3.78 px/mm.
double PreviewDialog::zoomPercent() const { return pixelsPerMm_ * 25.4 / logicalDpiX() * 100.0; }

void PreviewDialog::setZoomPercent(double percent) {
    // Exactly 100 % becomes Actual; any other value becomes Percent.
    zoomPercent_ = std::clamp(percent, minimumZoom, maximumZoom);
    setZoom(zoomPercent_ == 100.0 ? Zoom::Actual : Zoom::Percent);
}

void PreviewDialog::zoomIn() {
    const double now = zoomPercent();
    // The 0.5 margin skips a step that is nearly the current zoom: at a fitted 99.7 %, 100 is not
    // above 100.2, so the next step is 125.
    for (const double step : zoomSteps)
        if (step > now + 0.5) return setZoomPercent(step);
    setZoomPercent(maximumZoom);
}

void PreviewDialog::zoomOut() {
    const double now = zoomPercent();
    // The mirror of zoomIn, walking the steps from the largest down.
    for (auto step = std::rbegin(zoomSteps); step != std::rend(zoomSteps); ++step)
        if (*step < now - 0.5) return setZoomPercent(*step);
    setZoomPercent(minimumZoom);
}

void PreviewDialog::updateZoomBox() {
    if (!zoomBox_) return;
    // The box's signals are blocked while its text is rewritten to the rounded zoom.
    const QSignalBlocker blocker(zoomBox_);
    zoomBox_->setEditText(QStringLiteral("%1 %").arg(qRound(zoomPercent())));
}

// The keys of the document viewers people know. Home and End in the search box stay the
// box's own: a line edit takes them before the window's shortcuts.
void PreviewDialog::addKeys() {
    // Each key set becomes an action on the dialog, so its shortcuts work wherever the focus is in
    // the window.
    const auto key = [this](const QList<QKeySequence>& keys, auto slot) {
        auto* action = new QAction(this);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        return action;
    };
    key({Qt::Key_Home, QKeySequence(Qt::CTRL | Qt::Key_Home)}, [this] { setCurrentPage(0); });
    key({Qt::Key_End, QKeySequence(Qt::CTRL | Qt::Key_End)}, [this] {
        whenPages(
            allPages, [this] { setCurrentPage(source_->pageCount() - 1); },
            QStringLiteral("ir à última página"));
    });
    key({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}, [this] { zoomIn(); });
    key({QKeySequence::ZoomOut}, [this] { zoomOut(); });
    // The search keys exist only with the search bar.
    if (!options_.search) return;
    key({QKeySequence::Find}, [this] {
        searchEdit_->setFocus(Qt::ShortcutFocusReason);
        searchEdit_->selectAll();
    });
    key({QKeySequence::FindNext}, [this] { findNext(); });
    key({QKeySequence::FindPrevious}, [this] { findPrevious(); });
}

// The fitting zooms measure the room inside the scroll area's frame, which does not depend
// on whether scroll bars show: a whole page needs none, and at page width the vertical one
// is kept clear.
double PreviewDialog::scaleForZoom() const {
    // Fixed zooms come from the screen's dpi, not from the window's size.
    if (zoom_ == Zoom::Actual || zoom_ == Zoom::Percent)
        return logicalDpiX() / 25.4 * zoomPercent_ / 100.0;
    const PageSetup& setup = source_->pageSetup();
    const QSize room = scrollArea_->contentsRect().size();
    // The page height that fits the room, less the padding.
    const double byHeight = (room.height() - viewPadding) / setup.pageHeight().toMm();
    if (zoom_ == Zoom::PageWidth) {
        const int scrollBar = scrollArea_->verticalScrollBar()->sizeHint().width();
        // Room 800 px wide, less 24 padding and a 16 px scroll bar, over 210 mm gives about 3.62
        // px/mm. The 0.1 floor keeps a tiny window from yielding a zero or negative scale.
        return std::max((room.width() - viewPadding - scrollBar) / setup.pageWidth().toMm(), 0.1);
    }
    const double byWidth = (room.width() - viewPadding) / setup.pageWidth().toMm();
    // A whole page takes the smaller scale, so both width and height fit.
    return std::max(std::min(byWidth, byHeight), 0.1);
}

// The window's first paint waits for nothing else: the slices (and the count of the rows in
// the first of them) would otherwise run before it in the same turn of the event loop, and
// the clerk would look at an empty window for as long. Should no paint come (a window shown
// minimised), pagination goes on after a moment all the same.
void PreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Nothing to hold back once a page has been painted or pagination has ended.
    if (paintedPages_ > 0 || source_->isFinished()) return;
    source_->waitForFirstPaint(true);
    QTimer::singleShot(firstPaintWaitMs, this, [this] { source_->waitForFirstPaint(false); });
}

void PreviewDialog::countPaintedPage() {
    // Only the first painted page releases pagination and emits firstPagePainted; later paints
    // just count.
    if (++paintedPages_ > 1) return;
    source_->waitForFirstPaint(false);
    emit firstPagePainted();
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only the fitting zooms depend on the window's size.
    if (watched == scrollArea_ && event->type() == QEvent::Resize &&
        (zoom_ == Zoom::WholePage || zoom_ == Zoom::PageWidth))
        updatePageView();
    // Ctrl + wheel zooms, as in every viewer; the plain wheel scrolls.
    if (watched == scrollArea_->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() > 0) zoomIn();
            if (wheel->angleDelta().y() < 0) zoomOut();
            // The wheel event is consumed, so a zoom does not also scroll the view.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PreviewDialog::updatePageView() {
    // The guards let this run before the scroll area and view exist. The scale is set first, since
    // the view's size and the anchor both use it.
    if (scrollArea_) pixelsPerMm_ = scaleForZoom();
    if (pageView_) pageView_->updateSize();
    updateZoomBox();
    // Back to the anchor, so a zoom or size change keeps the same spot in view.
    scrollToAnchor();
    showPageNumber();
}

void PreviewDialog::markBox(int page, const QRectF& box) {
    markedPage_ = page;
    markedBox_ = box;
    // setCurrentPage puts the anchor at the page's top, and the lines below then move it down to
    // the box.
    setCurrentPage(page);
    // The box a little below the view's top edge, and across, its middle in view.
    anchorMm_ = std::max(0.0, box.top() - 10.0);
    scrollToAnchor();
    QScrollBar* across = scrollArea_->horizontalScrollBar();
    // Centres the box across: its middle in pixels, less half the viewport's width.
    across->setValue(qRound(box.center().x() * pixelsPerMm_) -
                     scrollArea_->viewport()->width() / 2);
    pageView_->update();
}

void PreviewDialog::scrollToAnchor() {
    if (!pageView_) return;
    // While set, followScroll ignores the scroll this causes, so the anchor it just set is not
    // recomputed; the rollback clears the flag on return.
    const QScopedValueRollback<bool> positioning(positioning_, true);
    scrollArea_->verticalScrollBar()->setValue(pageView_->pageTop(anchorPage_) +
                                               qRound(anchorMm_ * pixelsPerMm_));
}

// The current page is the one that fills most of the view, the upper one on a tie.
void PreviewDialog::followScroll() {
    if (positioning_ || !pageView_ || source_->pageCount() == 0) return;
    // The view's y is negative while scrolled down, so its negation is the top row shown.
    const int top = -pageView_->y();
    const int bottom = top + scrollArea_->viewport()->height();
    anchorPage_ = pageView_->pageAt(top);
    // The anchor follows the user's scrolling, so a later zoom returns to this spot.
    anchorMm_ = (top - pageView_->pageTop(anchorPage_)) / pixelsPerMm_;
    const int pageHeight = pageView_->pageStride() - PageView::pageGap;
    int best = anchorPage_;
    int bestShown = -1;
    // With 800 px pages and the view showing rows 0 to 1000, page 0 shows 800 px and page 1 shows
    // 188. Strict > keeps the upper page on a tie.
    for (int page = anchorPage_; page <= pageView_->pageAt(bottom); ++page) {
        const int pageTop = pageView_->pageTop(page);
        const int shown = std::min(bottom, pageTop + pageHeight) - std::max(top, pageTop);
        if (shown > bestShown) {
            best = page;
            bestShown = shown;
        }
    }
    if (best == currentPage_) return;
    currentPage_ = best;
    showPageNumber();
    emit currentPageChanged(best);
}

void PreviewDialog::showPageNumber() {
    if (pageNumber_) {
        // Blocked, so setting the spin box does not call setCurrentPage and reset the anchor to
        // the page's top.
        const QSignalBlocker blocker(pageNumber_);
        pageNumber_->setValue(currentPage_ + 1);
    }
    if (pageCountLabel_) {
        QString text =
            QStringLiteral("Página %1 de %2").arg(currentPage_ + 1).arg(source_->pageCount());
        // The ellipsis says more pages may come.
        if (!source_->isFinished())
            text += QStringLiteral("…");
        else if (source_->isIncomplete())
            text += QStringLiteral(" (documento incompleto)");
        pageCountLabel_->setText(text);
    }
    if (thumbnails_ && thumbnailModel_) {
        const QModelIndex index = thumbnailModel_->index(currentPage_);
        thumbnails_->scrollTo(index);
        // The thumbnails repaint so that the current page's highlight moves.
        thumbnails_->viewport()->update();
    }
}

QString PreviewDialog::searchText() const { return searchEdit_->text(); }

void PreviewDialog::setSearchText(const QString& text) { searchEdit_->setText(text); }

QAbstractItemModel* PreviewDialog::outlineModel() const { return outlineModel_; }

// Runs over every page's texts, so it is reached only once pagination is over. hitsFor_ records
// the text the hits belong to.
void PreviewDialog::collectHits() {
    hits_.clear();
    currentHit_ = -1;
    hitsFor_ = searchText();
    // An empty text leaves no hits, and the status line stays empty.
    if (hitsFor_.isEmpty()) return;
    const TextSearch search(hitsFor_);
    for (int page = 0; page < source_->pageCount(); ++page) {
        const QStringList texts = source_->texts(page);
        for (qsizetype index = 0; index < texts.size(); ++index)
            for (const TextMatch& match : search.matchesIn(texts[index]))
                hits_.push_back({page, static_cast<std::size_t>(index), match.from, match.length});
    }
}

void PreviewDialog::forgetHits() {
    hits_.clear();
    currentHit_ = -1;
    hitsFor_.clear();
    updateSearchStatus();
    if (pageView_) pageView_->update();
}

QString PreviewDialog::searchStatus() const { return searchStatus_->text(); }

void PreviewDialog::updateSearchStatus() {
    // Three states: no search, nothing found, or "n de N" with the selected hit counted from 1.
    if (hitsFor_.isEmpty())
        searchStatus_->clear();
    else if (hits_.empty())
        searchStatus_->setText(QStringLiteral("Texto não encontrado"));
    else
        searchStatus_->setText(QStringLiteral("%1 de %2").arg(currentHit_ + 1).arg(hitCount()));
}

void PreviewDialog::findNext() {
    // A search covers every page, so it waits for pagination to end and then runs again.
    if (!source_->isFinished()) {
        whenPages(
            allPages, [this] { findNext(); }, QStringLiteral("localizar"));
        return;
    }
    // Hits are collected again only when the text has changed since the last search.
    if (searchText() != hitsFor_) collectHits();
    if (!hits_.empty()) {
        // Wraps from the last hit to the first; from -1, no hit selected, it goes to the first.
        currentHit_ = (currentHit_ + 1) % hitCount();
        showHit();
    }
    updateSearchStatus();
}

void PreviewDialog::findPrevious() {
    if (!source_->isFinished()) {
        whenPages(
            allPages, [this] { findPrevious(); }, QStringLiteral("localizar"));
        return;
    }
    if (searchText() != hitsFor_) collectHits();
    if (!hits_.empty()) {
        // From the first hit, or from none, it goes to the last.
        currentHit_ = currentHit_ <= 0 ? hitCount() - 1 : currentHit_ - 1;
        showHit();
    }
    updateSearchStatus();
}

// Measured as the pagination measured the run's line.
QRectF PreviewDialog::currentHitRect() {
    // In millimetres on the hit's page, not in view pixels.
    if (currentHit_ < 0 || currentHit_ >= hitCount()) return {};
    const Hit& hit = hits_[static_cast<std::size_t>(currentHit_)];
    const TextRun& run = source_->page(hit.page).texts.at(hit.run);
    QRectF rect = run.rect;
    if (run.rotation == 0) {
        rect.setLeft(run.rect.left() + textWidth(run.font, run.text.left(hit.from)));
        rect.setWidth(textWidth(run.font, run.text.mid(hit.from, hit.length)));
    }
    return rect;
}

int PreviewDialog::currentHitPage() const {
    if (currentHit_ < 0 || currentHit_ >= hitCount()) return -1;
    return hits_[static_cast<std::size_t>(currentHit_)].page;
}

void PreviewDialog::showHit() {
    // The page is made current first: highlightRect() is empty unless the hit's page is current.
    setCurrentPage(hits_[static_cast<std::size_t>(currentHit_)].page);
    const QPointF centre = pageView_->highlightRect().center();
    scrollArea_->ensureVisible(qRound(centre.x()), qRound(centre.y()));
    pageView_->update();
}

void PreviewDialog::print() {
    // Without a queue the dialog could only print to a file, which the reports do not offer,
    // and the print would then fail without saying why.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        QMessageBox box(QMessageBox::Warning, windowTitle(), noPrinterText, QMessageBox::Ok, this);
        answer(box);
        return;
    }
    // Printing runs only after every page is laid out.
    whenPages(
        allPages, [this] { printLaidOut(); }, QStringLiteral("imprimir"));
}

void PreviewDialog::printLaidOut() {
    // A partly laid-out document is not printed at all.
    if (source_->isIncomplete()) {
        tell(
            QStringLiteral("O documento está incompleto: a paginação parou antes da última "
                           "página, e só se imprime o documento inteiro. Feche a visualização "
                           "e mande imprimir de novo."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    configurePrinter(source_->pageSetup(), printer);
    // No page range is preselected in the dialog.
    printer.setFromTo(0, 0);
    bool accepted = false;
    if (printDialogHook()) {
        accepted = printDialogHook()(printer);
    } else {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        // The range the dialog offers covers the pages laid out.
        dialog.setMinMax(1, std::max(1, source_->pageCount()));
        addCalibrationLine(dialog);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (!accepted) return;
    // The queue chosen in the dialog may not be the one the paper was first set on.
    if (!applyReportPaper(source_->pageSetup(), printer)) {
        if (!goOnWithPrinterPaper(printer)) return;
        useQueuePaper(source_->pageSetup(), printer);
    }
    // 0 and 0 when the whole document is chosen, else the range from the dialog.
    const bool range = printer.printRange() == QPrinter::PageRange;
    try {
        printPages(*source_, printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
    } catch (const std::exception& error) {
        QMessageBox box(QMessageBox::Critical, windowTitle(), QString::fromStdString(error.what()),
                        QMessageBox::Ok, this);
        answer(box);
    }
}

// Label stock and forms are printed on their own paper: on another one the labels fall
// elsewhere, so nothing goes onto it without the clerk's word.
bool PreviewDialog::goOnWithPrinterPaper(const QPrinter& printer) {
    QMessageBox box(QMessageBox::Warning, windowTitle(),
                    QStringLiteral("A impressora \"%1\" não oferece o papel deste relatório, %2.")
                        .arg(printer.printerName(), paperInWords(source_->pageSetup())),
                    QMessageBox::NoButton, this);
    box.setInformativeText(
        QStringLiteral("Imprimir no papel da impressora, %1, em tamanho real? O que não couber "
                       "no papel não sairá.")
            .arg(queuePaperInWords(printer)));
    QPushButton* goOn =
        box.addButton(QStringLiteral("Imprimir no papel da impressora"), QMessageBox::AcceptRole);
    QPushButton* stop = box.addButton(QStringLiteral("Não imprimir"), QMessageBox::RejectRole);
    // Enter and Escape both pick "Não imprimir", so only an explicit click prints on the other
    // paper.
    box.setDefaultButton(stop);
    box.setEscapeButton(stop);
    return answer(box) == goOn;
}

QAbstractButton* PreviewDialog::answer(QMessageBox& box) {
    // A message hook answers in place of the box and returns the button it chose.
    if (messageHook()) return messageHook()(box);
    box.exec();
    return box.clickedButton();
}

void PreviewDialog::calibratePrinter() {
    QPrinter printer(QPrinter::HighResolution);
    // The printer is set from the report's page setup, so calibration starts on that setup's
    // printer.
    configurePrinter(source_->pageSetup(), printer);
    CalibrationDialog dialog(printer.printerName(), this);
    dialog.exec();
}

}  // namespace koru::engine
