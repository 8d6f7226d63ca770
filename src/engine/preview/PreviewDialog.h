#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Document.h"
#include "engine/Report.h"
#include "engine/preview/PageSource.h"

class QAbstractButton;
class QAbstractItemModel;
class QAction;
class QComboBox;
class QMessageBox;
class QLabel;
class QLineEdit;
class QListView;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QStandardItemModel;
class QTreeView;

namespace koru::engine {

class CutTextPane;
class PageView;
class ThumbnailModel;

// The report's on-screen preview: a modal window with the page, page navigation, zoom,
// optional page thumbnails, outline and text search, and a print button that opens the
// system's print dialog. Only the pages and thumbnails in view are painted.
//
// Over a report, the window opens as soon as page 1 is laid out and pagination goes on
// while it is open (see PageSource): the page count, thumbnails and outline grow, a
// progress line with "Cancelar" (and Esc) can stop it, and whatever needs pages not yet laid
// out (a later page, the last one, a search, printing) waits for them.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    // Actual is 100 %; Percent is any other size the user chose (zoom box, Ctrl + wheel,
    // Ctrl + "+" / "-"), kept while paging.
    enum class Zoom { WholePage, PageWidth, Actual, Percent };
    static constexpr double minimumZoom = 25.0;
    static constexpr double maximumZoom = 400.0;
    using Hook = std::function<void(PreviewDialog&)>;
    // Stands in for the system print dialog: set the printer up (a test prints to a file)
    // and return whether to print.
    using PrintDialogHook = std::function<bool(QPrinter&)>;
    // Stands in for a message box's modal loop: reads the box and returns the button chosen
    // (null for a box closed without one).
    using MessageHook = std::function<QAbstractButton*(QMessageBox&)>;

    static const QString defaultSearchText;  // "<Texto a localizar>"
    static const QString noPrinterText;      // said by "Imprimir" when there is no printer

    // The document must outlive the dialog.
    PreviewDialog(const Document& document, const PreviewOptions& options,
                  QWidget* parent = nullptr);
    // Lays out the report's first page, then the rest while the window is open; the report
    // must outlive the dialog. Throws LayoutError when page 1 cannot be laid out.
    explicit PreviewDialog(Report& report, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    // Shows the document modally and returns when the user closes it. `created` runs once
    // the window exists and before it is shown: the report's owner maximises it there.
    static void preview(const Document& document, const PreviewOptions& options, QWidget* parent,
                        const Hook& created = {});
    // Previews the report with its preview options, paginating it as the window shows it.
    static void previewReport(Report& report, QWidget* parent, const Hook& created = {});

    // When set, runs in place of the modal loop (tests inspect the dialog and return).
    static void setShowHook(Hook hook);
    static void setPrintDialogHook(PrintDialogHook hook);
    static void setMessageHook(MessageHook hook);

    PageSource& pageSource() const { return *source_; }
    const PreviewOptions& options() const { return options_; }

    int currentPage() const { return currentPage_; }
    void setCurrentPage(int index);
    Zoom zoom() const { return zoom_; }
    // The fitting zooms (whole page, page width) follow the view's size from then on;
    // 100 % stays fixed whatever the window's size.
    void setZoom(Zoom zoom);
    // Screen pixels per millimetre the page view is drawn at.
    double pixelsPerMm() const { return pixelsPerMm_; }
    // The size on screen against the paper's, in percent, whatever the zoom.
    double zoomPercent() const;
    void setZoomPercent(double percent);
    // The next step of the zoom box up or down from the present size.
    void zoomIn();
    void zoomOut();
    QComboBox* zoomBox() const { return zoomBox_; }

    // Search over the texts of every page, without regard to case or accents.
    QString searchText() const;
    void setSearchText(const QString& text);
    int hitCount() const { return static_cast<int>(hits_.size()); }
    // Index of the highlighted hit, -1 when none.
    int currentHit() const { return currentHit_; }
    void findNext();
    void findPrevious();
    // The highlighted hit's rectangle on its page, in millimetres (empty when none).
    QRectF currentHitRect();
    // Page index of the highlighted hit, -1 when none.
    int currentHitPage() const;
    // What the search bar says of the last search: "n de m", "Texto não encontrado".
    QString searchStatus() const;

    // Opens the print dialog on the report's printer (or the system's default) and prints
    // the pages chosen there, once every page is laid out. Says so when no printer is
    // installed or the document is incomplete, and asks before printing on another paper when
    // the queue chosen does not offer the report's.
    void print();
    // Opens "Calibrar impressora…" for the printer the document prints to.
    void calibratePrinter();
    // Stops pagination where it is (what "Cancelar" and Esc do while it runs).
    void cancelPagination();

    // "Conferência", under the pages: the boxes whose text prints cut, for a report that checks
    // its boxes (null otherwise).
    CutTextPane* cutTextPane() const { return cutTextPane_; }
    // Shows page `page` (from 0) with `box` (millimetres) in view and marked, as an entry of
    // "Conferência" asks.
    void markBox(int page, const QRectF& box);
    int markedPage() const { return markedPage_; }
    QRectF markedBox() const { return markedBox_; }

    PageView* pageView() const { return pageView_; }
    QListView* thumbnailView() const { return thumbnails_; }
    QTreeView* outlineView() const { return outline_; }
    QWidget* searchBar() const { return searchBar_; }
    // The progress line under the page, with its text and the "Cancelar" button.
    QWidget* progressBar() const { return progressBar_; }
    QString progressText() const;
    QPushButton* cancelButton() const { return cancelButton_; }
    QString pageCountText() const;
    QAbstractItemModel* outlineModel() const;
    // Pages painted so far by the page view and the thumbnails together.
    int paintedPages() const { return paintedPages_; }

signals:
    void currentPageChanged(int index);
    // The window has painted its first page: what the clerk waits for after "Imprimir".
    void firstPagePainted();

protected:
    // Watches the scroll area's size: the fitting zooms are recomputed whenever it changes,
    // including when the window first takes its size on showing.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc while pages are still being laid out stops pagination instead of closing.
    void keyPressEvent(QKeyEvent* event) override;
    // Pagination waits, on showing, until page 1 is on the screen.
    void showEvent(QShowEvent* event) override;

private:
    // A match: the run it lies in and the characters it covers.
    struct Hit {
        int page;
        std::size_t run;
        qsizetype from;
        qsizetype length;
    };

    PreviewDialog(std::unique_ptr<PageSource> source, const PreviewOptions& options,
                  QWidget* parent);
    void buildToolBar();
    void buildProgressBar();
    // Runs `action` once there are `pages` pages or pagination is over, saying meanwhile on
    // the progress line what waits (`what`).
    void whenPages(int pages, std::function<void()> action, const QString& what);
    void pagesAdded();
    void paginationFinished();
    void updateProgress();
    void tell(const QString& message);
    void printLaidOut();
    void buildSidePanes(QWidget* side);
    void updatePageView();
    // The spin box, the count line and the thumbnails say which page is in view.
    void showPageNumber();
    // Scrolls the view back to where the anchor says (after a zoom, new pages, a resize).
    void scrollToAnchor();
    // The view was scrolled: the anchor and the current page follow it.
    void followScroll();
    double scaleForZoom() const;
    void collectHits();
    void showHit();
    void forgetHits();
    void updateSearchStatus();
    void updateZoomBox();
    void addKeys();
    void countPaintedPage();
    // Shows the box modally (or hands it to the test's hook) and returns the button chosen.
    QAbstractButton* answer(QMessageBox& box);
    bool goOnWithPrinterPaper(const QPrinter& printer);

    PageSource* source_ = nullptr;
    PreviewOptions options_;
    struct Waiting {
        int pages = 0;
        std::function<void()> action;
        QString what;
    };
    std::optional<Waiting> waiting_;
    int outlinePages_ = 0;
    int currentPage_ = 0;
    // Where the view's top edge stands: a page and how far below its top, in millimetres,
    // so that the same place stays in view whatever the zoom.
    int anchorPage_ = 0;
    double anchorMm_ = 0.0;
    bool positioning_ = false;
    Zoom zoom_ = Zoom::WholePage;
    double pixelsPerMm_ = 1.0;
    int paintedPages_ = 0;
    std::vector<Hit> hits_;
    int currentHit_ = -1;
    QString hitsFor_;

    QScrollArea* scrollArea_ = nullptr;
    PageView* pageView_ = nullptr;
    QListView* thumbnails_ = nullptr;
    ThumbnailModel* thumbnailModel_ = nullptr;
    QTreeView* outline_ = nullptr;
    QStandardItemModel* outlineModel_ = nullptr;
    QWidget* searchBar_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QSpinBox* pageNumber_ = nullptr;
    QLabel* pageCountLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QLabel* searchStatus_ = nullptr;
    double zoomPercent_ = 100.0;
    QWidget* progressBar_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    CutTextPane* cutTextPane_ = nullptr;
    int markedPage_ = -1;
    QRectF markedBox_;

    friend class PageView;
    friend class ThumbnailDelegate;
};

}  // namespace koru::engine
