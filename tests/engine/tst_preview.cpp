/*
 * Exercises the report preview dialog with QtTest: page navigation, zoom, search and its
 * highlight, the outline and thumbnail panes, printing, and pagination that is held back, still
 * running or cancelled. LabelReport builds a two-column label report over an in-memory row
 * pipeline, 20 names to a page, so a row count gives a known page count. withPreview and asItOpens
 * set PreviewDialog's class-wide show hook, so each test inspects the dialog where it would
 * otherwise enter its modal loop; only withPreview finishes pagination first. The print-dialog and
 * message hooks stand in for the system dialogs. Each test clears every hook it set, so later
 * tests start from the defaults.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeView>
#include <QWheelEvent>
#include <QtTest>

#include "PdfText.h"
#include "engine/Report.h"
#include "engine/preview/PageView.h"
#include "engine/preview/PreviewDialog.h"
#include "engine/preview/Printing.h"

using namespace koru::engine;

namespace {

// Numbers from 1, so "SERVIDOR n" is the n-th row. With 20 labels a page, names 1 to 20 are on
// page 0 and 41 to 45 are on page 2.
QStringList numberedNames(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i) names << QStringLiteral("SERVIDOR %1").arg(i);
    return names;
}

// A label-like report, one name a label, 20 to a page.
struct LabelReport {
    // Declared before report, which keeps a pointer to it: members are built in order and
    // destroyed in reverse, so the rows outlive the report that reads them.
    VectorPipeline rows;
    Report report{"ppReport10x2"};

    // Delegates to the names constructor. For example, LabelReport(45) gives SERVIDOR 1 to
    // SERVIDOR 45, which is three pages of 20, 20 and 5.
    explicit LabelReport(int count) : LabelReport(numberedNames(count)) {}
    // Each name becomes a one-field row under "NOME", which the single DataText in the detail band
    // prints. Two columns of 25.4 mm detail bands make up the 20 labels a page that the tests'
    // page counts rely on.
    explicit LabelReport(const QStringList& names) {
        std::vector<QVariantMap> data;
        for (const QString& name : names) data.push_back({{"NOME", name}});
        rows.setRows(data);
        report.setPipeline(&rows);
        report.pageSetup().setMargins(Length::mm(6.35), Length::mm(6.35), Length::mm(5),
                                      Length::mm(0));
        // The document name, not the report's own name, is what the outline shows as its root
        // node.
        report.pageSetup().setDocumentName("ppReport9");
        report.pageSetup().setDuplex(Duplex::Vertical);
        // A source the printer may not know. printerTakesThePageSetup shows that such a source is
        // ignored and does not make printing fail.
        report.pageSetup().setPaperSource("Bandeja 1");
        report.pageHeader().setHeight(Length::mm(10));
        report.columns().count = 2;
        report.columns().positions = {Length::mm(5), Length::mm(107.5)};
        report.columns().width = Length::mm(96.65);
        report.detail().setHeight(Length::mm(25.4));
        report.detail().add(DataText("ppDBText6", nullptr, "NOME",
                                     Box::mm(2.91, 4.498, 93.398, 3.969), Font{"Arial", 9}));
    }
};

// Runs `inspect` on the preview instead of its modal loop.
void withPreview(Report& report, const std::function<void(PreviewDialog&)>& inspect,
                 const PreviewDialog::Hook& created = {}) {
    // Set only by the hook, so the QVERIFY below shows that previewReport really reached the point
    // of showing the dialog.
    bool shown = false;
    PreviewDialog::setShowHook([&](PreviewDialog& dialog) {
        shown = true;
        // Pagination is run to its end before inspection, so page counts and searches see the
        // whole document.
        dialog.pageSource().finish();
        inspect(dialog);
    });
    PreviewDialog::previewReport(report, nullptr, created);
    // Clearing the class-wide hook keeps it from running for previews opened by later tests.
    PreviewDialog::setShowHook({});
    QVERIFY(shown);
}

// Runs `inspect` on the preview as it opens, pagination not yet run past page 1.
void asItOpens(Report& report, const std::function<void(PreviewDialog&)>& inspect) {
    // Unlike withPreview, this does not call finish(): the dialog is inspected with pagination as
    // it stands at opening, which the tests of held, running and cancelled pagination need.
    bool shown = false;
    PreviewDialog::setShowHook([&](PreviewDialog& dialog) {
        shown = true;
        inspect(dialog);
    });
    PreviewDialog::previewReport(report, nullptr);
    PreviewDialog::setShowHook({});
    QVERIFY(shown);
}

// Finds the first action whose text matches exactly, or returns nullptr. Callers call it directly,
// so the text must match a toolbar action.
QAction* actionNamed(PreviewDialog& dialog, const QString& text) {
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->text() == text) return action;
    return nullptr;
}

// The widget the scroll area holds, which is the page view whose pixels and size the tests
// measure.
QWidget* pageViewOf(PreviewDialog& dialog) { return dialog.findChild<QScrollArea*>()->widget(); }

// The columns, in the view's pixels, where the run's line has ink: dark red, which neither
// the paper nor the yellow highlight has.
std::pair<int, int> inkColumns(const QImage& view, const QRect& line) {
    // Both ends stay -1 when no column of the band has ink.
    int first = -1;
    int last = -1;
    // The scan reaches 10 pixels past each end of the run's rectangle, clamped to the image,
    // because painted glyphs can spill past the measured box.
    for (int x = std::max(0, line.left() - 10); x < std::min(view.width(), line.right() + 10); ++x)
        for (int y = line.top(); y <= line.bottom(); ++y)
            if (qRed(view.pixel(x, y)) < 200) {
                if (first < 0) first = x;
                last = x;
                // One dark pixel is enough for a column, so the rest of that column is skipped.
                break;
            }
    return {first, last};
}

// The columns on the run's top row, above the glyphs, painted by the search highlight.
std::pair<int, int> highlightColumns(const QImage& view, const QRect& line) {
    int first = -1;
    int last = -1;
    // One row just under the run's top. The highlight reaches it but the glyphs do not, so no ink
    // is mixed in.
    const int y = line.top() + 1;
    for (int x = 0; x < view.width(); ++x) {
        const QRgb pixel = view.pixel(x, y);
        // Yellow is high red and low blue, while white paper is high in both, so this picks out
        // highlight only.
        if (qRed(pixel) > 200 && qBlue(pixel) < 200) {
            if (first < 0) first = x;
            last = x;
        }
    }
    return {first, last};
}

}  // namespace

// One slot for each behaviour. The _data slots feed rows to the slot of the same name.
class TestPreview : public QObject {
    Q_OBJECT
private slots:
    void createdNotificationComesBeforeShowing();
    void panesFollowTheReportsOptions_data();
    void panesFollowTheReportsOptions();
    void outlineHasTheReportAndOnePerPage();
    void navigationAndZoom();
    void searchFindsHitsAcrossPages();
    void enterInTheSearchBoxFindsTheNextHitOnce();
    void highlightCoversThePaintedText_data();
    void highlightCoversThePaintedText();
    void fittingZoomFollowsTheViewSize();
    void onlyVisiblePagesArePainted();
    void searchReadsLettersWithoutAccentsOrCase();
    void everyMatchOnThePageIsHighlighted();
    void viewerKeys();
    void freeZoomIsKeptWhilePaging();
    void scrollingRunsFromPageToPage();
    void pageKeysAndGoingToAPageScrollToItsTop();
    void printsWithTheReportsPageSetup();
    void printerTakesThePageSetup();
    void firstPageIsPaintedBeforePaginationEnds();
    void firstPaintComesBeforeTheSlices();
    void cancelledPreviewOffersThePagesLaidOut_data();
    void cancelledPreviewOffersThePagesLaidOut();
};

void TestPreview::createdNotificationComesBeforeShowing() {
    LabelReport labels(3);
    QStringList events;
    withPreview(
        labels.report,
        [&](PreviewDialog& dialog) {
            events << "shown";
            // The show hook runs as the dialog is shown, so modality and the state set by the
            // creation hook are already in force.
            QVERIFY(dialog.isModal());
            QVERIFY(dialog.windowState() & Qt::WindowMaximized);
        },
        [&](PreviewDialog& dialog) {
            events << "created";
            dialog.setWindowState(Qt::WindowMaximized);
        });
    // The creation hook must run before the show hook, so that a caller can still change the
    // window before it appears.
    QCOMPARE(events, (QStringList{"created", "shown"}));
}

void TestPreview::panesFollowTheReportsOptions_data() {
    QTest::addColumn<bool>("thumbnails");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<bool>("search");
    QTest::newRow("labels and sheet: thumbnails only") << true << false << false;
    QTest::newRow("folder labels: everything") << true << true << true;
    QTest::newRow("nothing") << false << false << false;
}

void TestPreview::panesFollowTheReportsOptions() {
    QFETCH(bool, thumbnails);
    QFETCH(bool, outline);
    QFETCH(bool, search);
    LabelReport labels(3);
    // Builds the options from their fields in order: thumbnails, outline, search and one field
    // left at its default.
    labels.report.previewOptions() = {thumbnails, outline, search, {}};
    withPreview(labels.report, [&](PreviewDialog& dialog) {
        QCOMPARE(!dialog.thumbnailView()->isHidden(), thumbnails);
        QCOMPARE(!dialog.outlineView()->isHidden(), outline);
        QCOMPARE(!dialog.searchBar()->isHidden(), search);
        // The placeholder text is expected even when the search bar is hidden.
        QCOMPARE(dialog.searchText(), QString("<Texto a localizar>"));
    });
}

void TestPreview::outlineHasTheReportAndOnePerPage() {
    LabelReport labels(45);  // three pages
    withPreview(labels.report, [&](PreviewDialog& dialog) {
        const QAbstractItemModel* model = dialog.outlineModel();
        // One top node, named from the page setup's document name "ppReport9" rather than the
        // report's name.
        QCOMPARE(model->rowCount(), 1);
        const QModelIndex root = model->index(0, 0);
        QCOMPARE(root.data().toString(), QString("ppReport9"));
        QCOMPARE(model->rowCount(root), 3);
        // Node labels count from 1 while page indices count from 0, so "Página 3" is index 2.
        QCOMPARE(model->index(2, 0, root).data().toString(), QString("Página 3"));
        // Choosing a page's node shows that page.
        emit dialog.outlineView()->clicked(model->index(1, 0, root));
        // The node at row 1 ("Página 2") selects page index 1.
        QCOMPARE(dialog.currentPage(), 1);
    });
}

void TestPreview::navigationAndZoom() {
    LabelReport labels(45);
    withPreview(labels.report, [&](PreviewDialog& dialog) {
        dialog.resize(1000, 800);
        // 45 labels at 20 a page gives 3 pages.
        QCOMPARE(dialog.pageSource().pageCount(), 3);
        QCOMPARE(dialog.currentPage(), 0);
        dialog.setCurrentPage(2);
        QCOMPARE(dialog.currentPage(), 2);
        // Out-of-range requests are clamped: 7 lands on the last page (2) and -1 lands on the
        // first (0).
        dialog.setCurrentPage(7);
        QCOMPARE(dialog.currentPage(), 2);
        dialog.setCurrentPage(-1);
        QCOMPARE(dialog.currentPage(), 0);
        emit dialog.thumbnailView()->clicked(dialog.thumbnailView()->model()->index(1, 0));
        QCOMPARE(dialog.currentPage(), 1);

        dialog.setZoom(PreviewDialog::Zoom::Actual);
        // Actual size is one logical inch per 25.4 mm. At 96 dpi that is about 3.78 pixels a
        // millimetre.
        QVERIFY(std::abs(dialog.pixelsPerMm() - dialog.logicalDpiX() / 25.4) < 1e-9);
        dialog.setZoom(PreviewDialog::Zoom::WholePage);
        const double whole = dialog.pixelsPerMm();
        dialog.setZoom(PreviewDialog::Zoom::PageWidth);
        const double width = dialog.pixelsPerMm();
        QVERIFY(width > whole);  // a portrait page is taller than the window is wide
    });
}

void TestPreview::searchFindsHitsAcrossPages() {
    LabelReport labels(45);
    labels.report.previewOptions().search = true;
    withPreview(labels.report, [&](PreviewDialog& dialog) {
        dialog.setSearchText("servidor 4");  // 4 and 40 to 45, without regard to case
        dialog.findNext();
        // Hits run in page order: SERVIDOR 4 on page 0, 40 on page 1, and 41 to 45 on page 2.
        QCOMPARE(dialog.hitCount(), 7);
        QCOMPARE(dialog.currentHit(), 0);
        QCOMPARE(dialog.currentPage(), 0);
        // Six more steps from hit 0 reach hit 6, which is SERVIDOR 45.
        for (int i = 0; i < 6; ++i) dialog.findNext();
        QCOMPARE(dialog.currentPage(), 2);  // SERVIDOR 45
        dialog.findNext();
        QCOMPARE(dialog.currentHit(), 0);  // wraps round
        dialog.findPrevious();
        QCOMPARE(dialog.currentHit(), 6);
        // The highlight covers the match within its run.
        const TextRun* run = dialog.pageSource().page(2).textRuns("SERVIDOR 45").front();
        // The hit rectangle shares its run's left edge but is narrower, so it is a part of the
        // run's rectangle and not the whole line.
        const QRectF hit = dialog.currentHitRect();
        QVERIFY(std::abs(hit.left() - run->rect.left()) < 1e-9);
        QVERIFY(hit.width() < run->rect.width());
        // With no match, the index is -1 and the rectangle is empty, not the last hit left behind.
        dialog.setSearchText("ninguém");
        dialog.findNext();
        QCOMPARE(dialog.hitCount(), 0);
        QCOMPARE(dialog.currentHit(), -1);
        QVERIFY(dialog.currentHitRect().isEmpty());
    });
}

// Enter in the search box is "next", once: no button of the preview takes the key press
// as the dialog's default after the box has used it.
void TestPreview::enterInTheSearchBoxFindsTheNextHitOnce() {
    LabelReport labels(45);
    labels.report.previewOptions().search = true;
    withPreview(labels.report, [&](PreviewDialog& dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* edit = dialog.searchBar()->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, "servidor 4");
        // Return and keypad Enter each move exactly one hit: 0 and then 1.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(dialog.currentHit(), 0);
        QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(dialog.currentHit(), 1);
        // Still visible means that Enter neither accepted nor closed the dialog.
        QVERIFY(dialog.isVisible());
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->text()));
        dialog.close();
    });
}

void TestPreview::highlightCoversThePaintedText_data() {
    QTest::addColumn<PreviewDialog::Zoom>("zoom");
    QTest::newRow("whole page") << PreviewDialog::Zoom::WholePage;
    QTest::newRow("page width") << PreviewDialog::Zoom::PageWidth;
    QTest::newRow("100%") << PreviewDialog::Zoom::Actual;
}

// The highlight of a hit at the end of a long line starts where the painted line's first
// words end and ends where its ink ends, at every zoom: the glyphs the screen paints are
// not exactly as wide as the pagination measured them.
void TestPreview::highlightCoversThePaintedText() {
    QFETCH(PreviewDialog::Zoom, zoom);
    const QString prefix = QStringLiteral("ANTONIO CARLOS DE ALBUQUERQUE");
    // The second label is the first words on their own, so its painted ink shows where those words
    // end on screen.
    LabelReport labels(QStringList{prefix + " CAVALCANTI", prefix});
    labels.report.previewOptions().search = true;
    withPreview(labels.report, [&](PreviewDialog& dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.setZoom(zoom);
        // The leading space puts the hit boundary just after the prefix, so the highlight should
        // start where the prefix's ink ends.
        dialog.setSearchText(" cavalcanti");
        dialog.findNext();
        QCOMPARE(dialog.hitCount(), 1);
        // Grabbed after the search, so the image includes the yellow highlight.
        const QImage view = pageViewOf(dialog)->grab().toImage();
        const double scale = dialog.pixelsPerMm();
        const auto inView = [&](const QString& text) {
            const QRectF rect = dialog.pageSource().page(0).textRuns(text).front()->rect;
            // Run rectangles are in millimetres on the page. Scaling them by the zoom's
            // pixels-per-mm maps them into the page view's pixels, with the page's corner at the
            // view's origin.
            return QRectF(rect.topLeft() * scale, rect.size() * scale).toAlignedRect();
        };
        const QRect whole = inView(prefix + " CAVALCANTI");
        const QRect start = inView(prefix);
        // Where the first words' ink ends, from the start of their own line.
        const int prefixEnd = inkColumns(view, start).second - start.left() + whole.left();
        const auto [highlightLeft, highlightRight] = highlightColumns(view, whole);
        const auto [inkLeft, inkRight] = inkColumns(view, whole);
        const QString where = QStringLiteral("highlight %1..%2, first words end %3, line %4..%5")
                                  .arg(highlightLeft)
                                  .arg(highlightRight)
                                  .arg(prefixEnd)
                                  .arg(inkLeft)
                                  .arg(inkRight);
        // A tolerance of 2 pixels allows for rounding between the measured and the painted glyph
        // widths.
        QVERIFY2(std::abs(highlightLeft - prefixEnd) <= 2, qPrintable(where));
        QVERIFY2(std::abs(highlightRight - inkRight) <= 2, qPrintable(where));
        dialog.close();
    });
}

// Not maximised, the preview opens at its own size and the whole page fits the room the
// window leaves it; it keeps fitting as the window is resized, while 100 % stays put.
void TestPreview::fittingZoomFollowsTheViewSize() {
    LabelReport labels(3);
    withPreview(labels.report, [&](PreviewDialog& dialog) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QWidget* view = pageViewOf(dialog);
        const auto wholePageFits = [&] {
            // The room is the scroll area's viewport, which is the page view's parent.
            const QSize room = view->parentWidget()->size();
            const QSize page = view->size();
            // The page must be exactly 210 mm wide at the current zoom and must fit inside the
            // room. On the tighter side it must leave at most 25 pixels, so it truly fills the
            // room rather than just fitting in it.
            return page.width() == qRound(210 * dialog.pixelsPerMm()) &&
                   page.width() <= room.width() && page.height() <= room.height() &&
                   std::min(room.width() - page.width(), room.height() - page.height()) <= 25;
        };
        QVERIFY(wholePageFits());
        dialog.resize(dialog.width() + 300, dialog.height() + 250);
        // QTRY_VERIFY retries while events are processed, because the new layout and zoom after a
        // resize are not in place at once.
        QTRY_VERIFY(wholePageFits());

        dialog.setZoom(PreviewDialog::Zoom::PageWidth);
        const auto* scrollArea = dialog.findChild<QScrollArea*>();
        QTRY_VERIFY(scrollArea->verticalScrollBar()->isVisible());  // the page is taller
        // Page width fills the viewport horizontally, so only the vertical bar should appear.
        QVERIFY(!scrollArea->horizontalScrollBar()->isVisible());
        QVERIFY(view->parentWidget()->width() - view->width() <= 25);

        dialog.setZoom(PreviewDialog::Zoom::Actual);
        const QSize actual = view->size();
        dialog.resize(dialog.width() - 300, dialog.height() - 250);
        // Gives any resize handling a chance to run before checking that 100 % has not refitted.
        QTest::qWait(50);
        QCOMPARE(view->size(), actual);
        QCOMPARE(dialog.pixelsPerMm(), dialog.logicalDpiX() / 25.4);
        dialog.close();
    });
}

// With 300 pages, showing the preview paints the page in view and the thumbnails that fit
// the list, not every page.
void TestPreview::onlyVisiblePagesArePainted() {
    LabelReport labels(6000);
    withPreview(labels.report, [&](PreviewDialog& dialog) {
        // 6000 labels at 20 a page gives 300 pages.
        QCOMPARE(dialog.pageSource().pageCount(), 300);
        dialog.resize(1000, 700);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(dialog.paintedPages() > 1);
        // Fewer than 40 painted pages means only the visible page and the visible thumbnails were
        // painted. The count is shown on failure.
        QVERIFY2(dialog.paintedPages() < 40, qPrintable(QString::number(dialog.paintedPages())));
        dialog.close();
    });
}

void TestPreview::printsWithTheReportsPageSetup() {
    LabelReport labels(45);
    QTemporaryDir dir;
    const QString path = dir.filePath("printed.pdf");
    bool asked = false;
    // Stands in for the print dialog. It redirects output to a PDF file and returns true, after
    // which the test expects a 3-page PDF.
    PreviewDialog::setPrintDialogHook([&](QPrinter& printer) {
        asked = true;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    });
    withPreview(labels.report, [&](PreviewDialog& dialog) { dialog.print(); });
    PreviewDialog::setPrintDialogHook({});
    QVERIFY(asked);
    // Three pages prove the whole document was printed, not just the page in view.
    QCOMPARE(pdfInfo(path, "Pages"), QString("3"));
    // The printer paints from the paper's corner, as the PDF export does.
    const auto words = readPdfWords(path);
    const auto first = std::find_if(words.begin(), words.end(),
                                    [](const PdfWord& w) { return w.text == "SERVIDOR"; });
    QVERIFY(first != words.end());
    // 7.91 is 5 + 2.91 mm, the first column's position plus the text's left. 20.848 is 6.35 + 10 +
    // 4.498 mm, a margin, the header's height and the text's top.
    QVERIFY2(std::abs(first->rect.left() - 7.91) < 0.2,
             qPrintable(QString::number(first->rect.left())));
    QVERIFY2(std::abs(first->rect.top() - 20.848) < 0.2,
             qPrintable(QString::number(first->rect.top())));
}

void TestPreview::printerTakesThePageSetup() {
    PageSetup setup;
    setup.setPaper(Paper::custom(Length::mm(210), Length::mm(310)));
    setup.setDocumentName("Report");
    // The existing comment says the unknown source is ignored. The checks that follow show the
    // other settings still take effect.
    setup.setPaperSource("Bandeja 1");  // unknown to the printer: ignored
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Configures a printer already set to PDF, so the resulting page layout can be read back
    // without a physical printer.
    configurePrinter(setup, printer);
    QCOMPARE(printer.docName(), QString("Report"));
    // Full-page mode is expected, so the layout is measured from the paper's edge.
    QVERIFY(printer.fullPage());
    const QSizeF size = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    QVERIFY2(std::abs(size.width() - 210) < 0.1 && std::abs(size.height() - 310) < 0.1,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);

    setup.setPaper(Paper::a4());
    setup.setOrientation(Orientation::Landscape);
    // Reconfiguring the same printer must replace the earlier custom size and orientation. An A4
    // page in landscape is 297 mm wide.
    configurePrinter(setup, printer);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QVERIFY(std::abs(printer.pageLayout().fullRect(QPageLayout::Millimeter).width() - 297) < 0.1);
}

// Pagination held back after page 1: the window shows page 1 painted, the count so far, and
// going to the last page waits for it; let go, the pages grow to the whole document.
void TestPreview::firstPageIsPaintedBeforePaginationEnds() {
    // 20 000 labels gives 1000 pages.
    LabelReport labels(20'000);
    asItOpens(labels.report, [&](PreviewDialog& dialog) {
        PageSource& pages = dialog.pageSource();
        // Held before showing, so pagination stops after page 1 and the early state can be
        // observed.
        pages.hold(true);
        dialog.resize(1000, 700);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(dialog.paintedPages() > 0);
        QVERIFY(!pages.isFinished());
        QCOMPARE(pages.pageCount(), 1);
        // The trailing ellipsis marks the page count as not yet final.
        QCOMPARE(dialog.pageCountText(), QString("Página 1 de 1…"));
        QVERIFY(!dialog.progressBar()->isHidden());
        // 21 rows read for one page of 20, out of the 20 000 in the pipeline.
        QCOMPARE(dialog.progressText(), QString("Páginas prontas: 1 · linhas lidas: 21 de 20000"));

        // "Última" means last page. With only page 1 ready, the dialog stays on page 0 and records
        // a pending request.
        actionNamed(dialog, "Última")->trigger();
        QCOMPARE(dialog.currentPage(), 0);
        QVERIFY2(dialog.progressText().startsWith("Aguardando as páginas para ir à última página. "
                                                  "Páginas prontas: 1 ·"),
                 qPrintable(dialog.progressText()));
        // Once released, pagination runs to the end and the pending request is carried out,
        // landing on page index 999. The timeout is 60 s to allow for the large run.
        pages.hold(false);
        QTRY_VERIFY_WITH_TIMEOUT(pages.isFinished(), 60'000);
        QCOMPARE(pages.pageCount(), 1000);
        QCOMPARE(dialog.currentPage(), 999);
        QCOMPARE(dialog.pageCountText(), QString("Página 1000 de 1000"));
        QCOMPARE(dialog.thumbnailView()->model()->rowCount(), 1000);
        QVERIFY(dialog.progressBar()->isHidden());
        // The last name sits alone on the last page: 20 000 is the 20th label of page 999.
        QVERIFY(dialog.pageSource().page(999).textRuns("SERVIDOR 20000").size() == 1);
        dialog.close();
    });
}

// Shown with pagination free to go on, the window paints page 1 while that page is still the
// only one: the slices wait for the paint, then lay out the rest.
void TestPreview::firstPaintComesBeforeTheSlices() {
    LabelReport labels(20'000);
    asItOpens(labels.report, [&](PreviewDialog& dialog) {
        int pagesAtFirstPaint = -1;
        // Records the page count at the moment the first page is painted. It is expected to be 1,
        // so page 1 is painted before the slices that lay out the rest run.
        connect(&dialog, &PreviewDialog::firstPagePainted, &dialog,
                [&] { pagesAtFirstPaint = dialog.pageSource().pageCount(); });
        dialog.resize(1000, 700);
        dialog.show();
        QTRY_VERIFY(dialog.paintedPages() > 0);
        QCOMPARE(pagesAtFirstPaint, 1);
        // Pagination then goes on by itself, with no hold to release.
        QTRY_VERIFY(dialog.pageSource().pageCount() > 1);
        dialog.close();
    });
}

void TestPreview::cancelledPreviewOffersThePagesLaidOut_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancelar") << false;
    QTest::newRow("Esc") << true;
}

// Stopped mid-way, the preview keeps exactly the pages laid out (each equal to the whole
// document's), says it is incomplete, moves the rows no further, and refuses to print.
void TestPreview::cancelledPreviewOffersThePagesLaidOut() {
    QFETCH(bool, escape);
    // Big enough that pagination, however fast, is still running when it is stopped.
    LabelReport labels(200'000);
    QStringList told;
    bool printDialogShown = false;
    // Records each message's text and returns no button, so no box is shown during the test.
    PreviewDialog::setMessageHook([&](QMessageBox& box) -> QAbstractButton* {
        told << box.text();
        return nullptr;
    });
    // Sets the flag and returns true. The test expects it never to be reached, because printing an
    // incomplete document is refused first.
    PreviewDialog::setPrintDialogHook([&](QPrinter&) { return printDialogShown = true; });
    int laidOut = 0;
    asItOpens(labels.report, [&](PreviewDialog& dialog) {
        PageSource& pages = dialog.pageSource();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Waits until at least 60 pages exist, so some pages are laid out before the stop.
        QTRY_VERIFY(pages.pageCount() >= 60);
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QVERIFY(pages.isIncomplete());
        laidOut = pages.pageCount();
        QVERIFY(laidOut < 10'000);
        // The position and rows read are taken right after the stop, to check after the wait that
        // nothing advanced.
        const int row = labels.rows.position();
        const int read = pages.rowsRead();
        QTest::qWait(300);
        QCOMPARE(pages.pageCount(), laidOut);
        // A repaint may lay an early page out again from its checkpoint, which moves the rows
        // back; nothing moves them on.
        QCOMPARE(pages.rowsRead(), read);
        QVERIFY(labels.rows.position() <= row);
        // Rows read match the pages kept: with 60 pages, between 1201 and 1220 rows.
        QVERIFY(pages.rowsRead() > laidOut * 20 && pages.rowsRead() <= (laidOut + 1) * 20);
        QVERIFY(dialog.cancelButton()->isHidden());
        QVERIFY2(dialog.progressText().startsWith("Documento incompleto"),
                 qPrintable(dialog.progressText()));
        QVERIFY(dialog.pageCountText().endsWith("(documento incompleto)"));

        dialog.print();
        QVERIFY(!printDialogShown);
        // Exactly one message is expected, naming the document as incomplete, in place of the
        // print dialog.
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.front().contains("incompleto"), qPrintable(told.front()));

        // Every page there is is the whole document's, the early ones laid out again.
        Document whole = paginate(labels.report);
        for (int page : {0, 1, laidOut / 2, laidOut - 1})
            QCOMPARE(pages.page(page).describeTexts(), whole.page(page).describeTexts());
        // Asking for the first page that was never laid out throws std::out_of_range.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, pages.page(laidOut));
        dialog.close();
    });
    // Cleared after asItOpens returns, so later tests see the system dialogs again.
    PreviewDialog::setMessageHook({});
    PreviewDialog::setPrintDialogHook({});
}

void TestPreview::searchReadsLettersWithoutAccentsOrCase() {
    // "JOÃO DA SILVA" and "JOAO PEDRO" both match "joao". "MARIA DA CONCEIÇÃO" matches
    // "conceicao".
    LabelReport labels(QStringList{"JOÃO DA SILVA", "MARIA DA CONCEIÇÃO", "JOAO PEDRO", "ANA"});
    labels.report.previewOptions().search = true;
    withPreview(labels.report, [&](PreviewDialog& dialog) {
        dialog.pageSource().finish();
        dialog.setSearchText("joao");
        dialog.findNext();
        QCOMPARE(dialog.hitCount(), 2);
        // The status is 1-based: hit index 0 shows as "1 de 2".
        QCOMPARE(dialog.searchStatus(), QString("1 de 2"));
        dialog.findNext();
        QCOMPARE(dialog.searchStatus(), QString("2 de 2"));
        // A new text: the old matches and their highlight are gone before the next search.
        dialog.setSearchText("conceicao");
        QCOMPARE(dialog.hitCount(), 0);
        QCOMPARE(dialog.currentHit(), -1);
        QVERIFY(dialog.pageView()->matchRects().empty());
        // An empty status after a new text, before searching, differs from the "Texto não
        // encontrado" shown after a search with no match.
        QCOMPARE(dialog.searchStatus(), QString());
        dialog.findNext();
        QCOMPARE(dialog.hitCount(), 1);
        QCOMPARE(dialog.searchStatus(), QString("1 de 1"));
        dialog.setSearchText("pedro alvares");
        dialog.findNext();
        QCOMPARE(dialog.hitCount(), 0);
        QCOMPARE(dialog.searchStatus(), QString("Texto não encontrado"));
    });
}

void TestPreview::everyMatchOnThePageIsHighlighted() {
    LabelReport labels(45);
    labels.report.previewOptions().search = true;
    withPreview(labels.report, [&](PreviewDialog& dialog) {
        dialog.pageSource().finish();
        // All 11 matches are on page 0, which holds names 1 to 20.
        dialog.setSearchText("servidor 1");  // 1 and 10 to 19 on page 1; none on page 3
        dialog.findNext();
        QCOMPARE(dialog.hitCount(), 11);
        const std::vector<QRectF> matches = dialog.pageView()->matchRects();
        QCOMPARE(int(matches.size()), 11);
        const QRectF current = dialog.pageView()->highlightRect();
        QVERIFY(!current.isEmpty());
        // The current hit's rectangle is one of the match rectangles, and appears exactly once.
        QCOMPARE(std::count(matches.begin(), matches.end(), current), 1);
        dialog.setCurrentPage(2);
        // Going to a page with no matches empties both the match rectangles and the current
        // highlight.
        QVERIFY(dialog.pageView()->matchRects().empty());
        QVERIFY(dialog.pageView()->highlightRect().isEmpty());
    });
}

void TestPreview::viewerKeys() {
    LabelReport labels(45);
    labels.report.previewOptions().search = true;
    withPreview(labels.report, [&](PreviewDialog& dialog) {
        dialog.pageSource().finish();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QWidget* view = dialog.findChild<QScrollArea*>();
        view->setFocus();
        // End and Home, with or without Ctrl, go to the last page and the first page.
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(dialog.currentPage(), 2);
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(dialog.currentPage(), 0);
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(dialog.currentPage(), 2);
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(dialog.currentPage(), 0);
        // At this zoom, Page Down and Page Up move one whole page.
        QTest::keyClick(view, Qt::Key_PageDown);
        QCOMPARE(dialog.currentPage(), 1);
        QTest::keyClick(view, Qt::Key_PageUp);
        QCOMPARE(dialog.currentPage(), 0);

        auto* edit = dialog.searchBar()->findChild<QLineEdit*>();
        // Ctrl+F moves focus to the search box and selects its text, so typing replaces it.
        QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->selectedText(), edit->text());  // typing replaces the old text
        QTest::keyClicks(edit, "servidor 4");
        // F3 goes to the next hit and Shift+F3 to the previous one, as findNext and findPrevious
        // do.
        QTest::keyClick(edit, Qt::Key_F3);
        QCOMPARE(dialog.currentHit(), 0);
        QTest::keyClick(edit, Qt::Key_F3);
        QCOMPARE(dialog.currentHit(), 1);
        QTest::keyClick(edit, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(dialog.currentHit(), 0);
        QCOMPARE(dialog.searchStatus(), QString("1 de 7"));
        // Home in the search box stays the box's own.
        QTest::keyClick(edit, Qt::Key_End);
        // Goes to the last page through the page view, so the following Home has a page it could
        // wrongly change.
        QTest::keyClick(dialog.pageView(), Qt::Key_End);
        QCOMPARE(dialog.currentPage(), 2);
        QTest::keyClick(edit, Qt::Key_Home);
        QCOMPARE(edit->cursorPosition(), 0);
        QCOMPARE(dialog.currentPage(), 2);

        // Escape in the viewer closes the dialog.
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    });
}

void TestPreview::freeZoomIsKeptWhilePaging() {
    LabelReport labels(45);
    withPreview(labels.report, [&](PreviewDialog& dialog) {
        dialog.pageSource().finish();
        dialog.resize(1000, 800);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const double actual = dialog.logicalDpiX() / 25.4;
        // 200 % is twice the actual-size pixels-per-mm. The box shows it as "200 %".
        dialog.setZoomPercent(200);
        QVERIFY(std::abs(dialog.pixelsPerMm() - 2 * actual) < 1e-9);
        QCOMPARE(dialog.zoomBox()->currentText(), QString("200 %"));
        dialog.zoomIn();
        QCOMPARE(qRound(dialog.zoomPercent()), 300);
        dialog.zoomOut();
        QCOMPARE(qRound(dialog.zoomPercent()), 200);

        QWidget* viewport = dialog.findChild<QScrollArea*>()->viewport();
        const QPointF middle(viewport->width() / 2.0, viewport->height() / 2.0);
        // A 120-unit vertical delta with Ctrl zooms in, by the same step as zoomIn: 200 % to 300
        // %.
        QWheelEvent up(middle, viewport->mapToGlobal(middle), {}, {0, 120}, Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &up);
        QCOMPARE(qRound(dialog.zoomPercent()), 300);
        QTest::keyClick(viewport, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(qRound(dialog.zoomPercent()), 400);
        QTest::keyClick(viewport, Qt::Key_Plus, Qt::ControlModifier);
        // 400 % is the ceiling, so a further Ctrl+Plus leaves it there.
        QCOMPARE(qRound(dialog.zoomPercent()), 400);  // the largest
        QTest::keyClick(viewport, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(qRound(dialog.zoomPercent()), 300);

        // A size typed in the box, kept while paging and when the window changes size.
        QLineEdit* typed = dialog.zoomBox()->lineEdit();
        typed->selectAll();
        // A value typed in the zoom box is taken as is, not snapped to a preset.
        QTest::keyClicks(typed, "63");
        QTest::keyClick(typed, Qt::Key_Return);
        QCOMPARE(qRound(dialog.zoomPercent()), 63);
        QCOMPARE(dialog.zoomBox()->currentText(), QString("63 %"));
        dialog.setCurrentPage(2);
        dialog.resize(800, 600);
        QTest::qWait(50);
        QCOMPARE(qRound(dialog.zoomPercent()), 63);
        dialog.setZoomPercent(10);
        // 25 % is the floor, so 10 is raised to 25.
        QCOMPARE(qRound(dialog.zoomPercent()), 25);  // the smallest
        dialog.close();
    });
}

// Ten pages one under another at page width: the scroll bar and the wheel run through them,
// and the page number follows the page that fills the view.
void TestPreview::scrollingRunsFromPageToPage() {
    LabelReport labels(200);
    withPreview(labels.report, [&](PreviewDialog& dialog) {
        dialog.pageSource().finish();
        // 200 labels gives 10 pages.
        QCOMPARE(dialog.pageSource().pageCount(), 10);
        dialog.resize(1000, 800);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.setZoom(PreviewDialog::Zoom::PageWidth);
        auto* scrollArea = dialog.findChild<QScrollArea*>();
        QScrollBar* bar = scrollArea->verticalScrollBar();
        QWidget* viewport = scrollArea->viewport();
        PageView* view = dialog.pageView();
        // Pages are stacked one above another, one stride apart. The last page has no gap after
        // it.
        QVERIFY(view->height() >= 10 * view->pageStride() - PageView::pageGap);

        const int pageHeight = view->pageStride() - PageView::pageGap;
        // Scrolls so that the middle of page 2 sits in the middle of the viewport.
        bar->setValue(view->pageTop(2) + pageHeight / 2 - viewport->height() / 2);
        QCOMPARE(dialog.currentPage(), 2);
        QVERIFY2(dialog.pageCountText().startsWith("Página 3 de 10"),
                 qPrintable(dialog.pageCountText()));
        // The spin box counts from 1, so page index 2 shows as 3.
        QCOMPARE(dialog.findChild<QSpinBox*>()->value(), 3);
        // The pages on both sides of the gap in view are painted, and only they (the
        // thumbnails, which count too, put away).
        dialog.thumbnailView()->hide();
        QTest::qWait(20);
        const int painted = dialog.paintedPages();
        // Puts the top of page 5 in the middle of the viewport, so pages 4 and 5 are both in view.
        // That is 2 to 4 new paints.
        bar->setValue(view->pageTop(5) - viewport->height() / 2);
        QTRY_VERIFY(dialog.paintedPages() >= painted + 2);
        QVERIFY2(dialog.paintedPages() <= painted + 4,
                 qPrintable(QString::number(dialog.paintedPages() - painted)));

        dialog.setCurrentPage(0);
        QCOMPARE(bar->value(), 0);
        const QPointF middle(viewport->width() / 2.0, viewport->height() / 2.0);
        int before = 0;
        // Sends one wheel notch down at a time, at most 500, until the current page changes.
        // before holds the bar value just before the last notch.
        for (int step = 0; step < 500 && dialog.currentPage() == 0; ++step) {
            before = bar->value();
            QWheelEvent down(middle, viewport->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &down);
        }
        QCOMPARE(dialog.currentPage(), 1);
        // The wheel went on by small steps through the end of page 1 into page 2.
        QVERIFY2(before > 0 && bar->value() - before < pageHeight / 4,
                 qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(bar->value())));
        QVERIFY(bar->value() < view->pageTop(1));
        // The top of page 1 is inside the viewport but below its top edge, so the page switched
        // before page 1 reached the top.
        QVERIFY(bar->value() + viewport->height() > view->pageTop(1));

        // A new size keeps the same place of the same page in view.
        dialog.setZoomPercent(150);
        // Zooming keeps the same page current.
        QCOMPARE(dialog.currentPage(), 1);
        dialog.close();
    });
}

void TestPreview::pageKeysAndGoingToAPageScrollToItsTop() {
    LabelReport labels(200);
    withPreview(labels.report, [&](PreviewDialog& dialog) {
        dialog.pageSource().finish();
        dialog.resize(1000, 800);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.setZoom(PreviewDialog::Zoom::PageWidth);
        auto* scrollArea = dialog.findChild<QScrollArea*>();
        QScrollBar* bar = scrollArea->verticalScrollBar();
        PageView* view = dialog.pageView();

        dialog.setCurrentPage(5);
        QCOMPARE(dialog.currentPage(), 5);
        // Going to a page puts its top exactly at the top of the viewport.
        QCOMPARE(bar->value(), view->pageTop(5));
        QCOMPARE(view->mapTo(scrollArea->viewport(), QPoint(0, view->pageTop(5))).y(), 0);

        scrollArea->setFocus();
        QTest::keyClick(scrollArea, Qt::Key_PageDown);
        QCOMPARE(dialog.currentPage(), 6);
        // Page Down from a page's top goes to the top of the next page.
        QCOMPARE(bar->value(), view->pageTop(6));
        // From the middle of a page, Page Up goes back to its top, then to the page above.
        bar->setValue(view->pageTop(6) + 100);
        QCOMPARE(dialog.currentPage(), 6);
        QTest::keyClick(scrollArea, Qt::Key_PageUp);
        // The first Page Up only returns to the current page's top. The second moves to page 5.
        QCOMPARE(bar->value(), view->pageTop(6));
        QTest::keyClick(scrollArea, Qt::Key_PageUp);
        QCOMPARE(dialog.currentPage(), 5);
        QCOMPARE(bar->value(), view->pageTop(5));
        dialog.close();
    });
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
