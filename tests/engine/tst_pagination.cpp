/*
 * Exercises the report pagination engine: each test builds a Report with page setup, columns,
 * bands and components, feeds rows through a VectorPipeline, lays it out with paginate or
 * PageStream, and checks where text runs and lines land, in millimetres. The helpers in the
 * anonymous namespace make numbered rows, find a text run across all pages, compare positions
 * within a tolerance, and turn a Sheet description into a label report. Several tests hang
 * afterScroll hooks on a pipeline to refill a second pipeline or log events, guarding with eof for
 * the move past the last row. Expected coordinates are margins, band heights and component offsets
 * added by hand.
 */
#include <QtTest>

#include "engine/PageStream.h"
#include "engine/Report.h"

using namespace koru::engine;

namespace {

// Absolute slack for every position check, inclusive, so layouts may differ from the hand-summed
// millimetres by rounding only.
constexpr double tolerance = 0.01;  // mm

// Builds rows numbered from 1, each with a single "NOME" key: count 2 gives "SERVIDOR 1" and
// "SERVIDOR 2"; a count of 0 or less gives no rows. The tests read this key through fields named
// "nome", so they expect field lookup to ignore case.
std::vector<QVariantMap> namedRows(int count, const QString& prefix = "SERVIDOR") {
    std::vector<QVariantMap> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({{"NOME", QStringLiteral("%1 %2").arg(prefix).arg(i)}});
    return rows;
}

// Where the run of `text` is, as (page, left, top); page -1 when it is nowhere.
struct Found {
    // Left at -1 by the default-constructed result that find returns when no run matches.
    int page = -1;
    QPointF topLeft;
};

// Scans pages in order and, within each page, its runs in order, returning the first run whose
// text is exactly equal; a text printed twice is reported at its earliest place.
Found find(const Document& document, const QString& text) {
    for (int page = 0; page < document.pageCount(); ++page)
        for (const TextRun& run : document.page(page).texts)
            if (run.text == text) return {page, run.rect.topLeft()};
    return {};
}

// Inclusive comparison, so a difference of exactly 0.01 mm still passes.
bool near(double a, double b) { return std::abs(a - b) <= tolerance; }

// A label sheet as the layouts give it: paper, margins, header, columns, label pitch.
struct Sheet {
    Paper paper;
    // Margins in millimetres, in the same top, bottom, left, right order that build passes to
    // setMargins.
    double top, bottom, left, right;
    double header;
    // Absolute left positions of the columns on the paper; their count sets the report's column
    // count, and a position may lie left of the left margin or even off the paper.
    std::vector<double> columns;
    double columnWidth;
    // Height of the detail band, which is also the vertical pitch between labels.
    double detail;
    ColumnTraversal traversal;
};

// Copies every Sheet field into the report and adds one DataText at 2.91 mm across and 4.498 mm
// down its band; the tests add these two offsets to the column position and row top to get each
// label's expected corner. Positions are appended, so build expects a report whose column
// positions are still empty.
void build(Report& report, const Sheet& sheet, Pipeline& pipeline) {
    PageSetup& setup = report.pageSetup();
    setup.setPaper(sheet.paper);
    setup.setMargins(Length::mm(sheet.top), Length::mm(sheet.bottom), Length::mm(sheet.left),
                     Length::mm(sheet.right));
    report.pageHeader().setHeight(Length::mm(sheet.header));
    report.columns().count = static_cast<int>(sheet.columns.size());
    for (double position : sheet.columns)
        report.columns().positions.push_back(Length::mm(position));
    report.columns().width = Length::mm(sheet.columnWidth);
    report.columns().traversal = sheet.traversal;
    report.detail().setHeight(Length::mm(sheet.detail));
    report.detail().add(
        DataText("nome", nullptr, "nome", Box::mm(2.91, 4.498, 93.398, 3.969), Font{"Arial", 9}));
    report.setPipeline(&pipeline);
}

}  // namespace

// Lets QTest::addColumn and QFETCH carry these types in data rows.
Q_DECLARE_METATYPE(Sheet)
Q_DECLARE_METATYPE(koru::engine::ColumnTraversal)

class TestPagination : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs each private slot as a test; a slot ending in _data runs first and feeds its
    // test one pass per newRow.
    void labelsFillSheetsInTraversalOrder_data();
    void labelsFillSheetsInTraversalOrder();
    void detailBandThatCannotFitIsAnError_data();
    void detailBandThatCannotFitIsAnError();
    void columnsCutAtTheRightMargin();
    void negativeMarginIsIgnored();
    void beforePrintRunsAfterTheMoveAndBeforeTheBand();
    void headerAndFooterOnEveryPage();
    void subReportGrowsAndContinuesOnNextPage();
    void subReportInFixedBandStaysInItsBox();
    void noData_data();
    void noData();
    void componentsAreFoundByName();
    void skippedPositionsLeaveTheFirstLabelsEmpty_data();
    void skippedPositionsLeaveTheFirstLabelsEmpty();
    void pagesLaidOutAgainInAnyOrderAreTheSame_data();
    void pagesLaidOutAgainInAnyOrderAreTheSame();
};

// Each row gives a sheet, a label count and the rows per column the engine is expected to derive
// itself. That count is the room between the header's bottom and the bottom margin divided by the
// pitch, rounded down: letter is 279.4 mm tall, so 279.4 - 6.35 - (6.35 + 17) = 249.7 mm, and
// 249.7 / 33.9 = 7.37 gives 7.
void TestPagination::labelsFillSheetsInTraversalOrder_data() {
    QTest::addColumn<Sheet>("sheet");
    QTest::addColumn<int>("labels");
    QTest::addColumn<int>("rowsPerColumn");
    const Sheet letter7x2{Paper::letter(),
                          6.35,
                          6.35,
                          12.35,
                          6.35,
                          17,
                          {6.35, 109},
                          101.6,
                          33.9,
                          ColumnTraversal::DownThenAcross};
    // On A4, 297 - 6.35 - 6.35 - 10.054 = 274.246 mm, and 274.246 / 33.9 = 8.09 gives 8 rows.
    const Sheet a4_8x2{Paper::a4(), 6.35,     6.35,  12.35, 6.35,
                       10.054,      {7, 108}, 95.65, 33.9,  ColumnTraversal::DownThenAcross};
    // 297 - 6.35 - 6.35 - 10 = 274.3 mm, and 274.3 / 25.4 = 10.8 gives 10 rows.
    const Sheet a4_10x2{Paper::a4(), 6.35,       6.35,  5,    0,
                        10,          {5, 107.5}, 96.65, 25.4, ColumnTraversal::DownThenAcross};
    // With no bottom margin or header, a 310 mm page less a 15 mm top margin leaves 295 mm: 295 /
    // 35 = 8.4 gives 8 rows, while a 31 mm top leaves 279 mm: 279 / 35 = 7.97 gives 7.
    const Paper folder = Paper::custom(Length::mm(210), Length::mm(310));
    const Sheet folderT15{
        folder, 15, 0, 15, 0, 0, {15, 60, 105, 150}, 45, 35, ColumnTraversal::AcrossThenDown};
    const Sheet folderT31{
        folder, 31, 0, 15, 0, 0, {15, 60, 105, 150}, 45, 35, ColumnTraversal::AcrossThenDown};
    // The first column starts 5 mm left of the paper's edge; the expected label corner of -5 +
    // 2.91 = -2.09 mm shows the position is kept as given.
    const Sheet folderLeftMinus5{
        folder, 15, 0, 15, 0, 0, {-5, 40, 85, 130}, 45, 35, ColumnTraversal::AcrossThenDown};
    // 14 labels fit on a page, so all 9 fit on one: down then across fills rows 0 to 6 of the left
    // column and rows 0 and 1 of the right.
    QTest::newRow("7x2, 9 labels: 7 left, 2 right") << letter7x2 << 9 << 7;
    // The fifteenth label opens page 1 in slot 0.
    QTest::newRow("7x2, 15 labels: a second page") << letter7x2 << 15 << 7;
    // 16 a page: 35 labels make three pages, the last holding three.
    QTest::newRow("8x2, 35 labels") << a4_8x2 << 35 << 8;
    // 20 a page: 41 labels make three pages, the last holding one.
    QTest::newRow("10x2, 41 labels") << a4_10x2 << 41 << 10;
    QTest::newRow("folder T=15, 37 labels") << folderT15 << 37 << 8;
    // 28 a page: labels 29 and 30 go to page 1.
    QTest::newRow("folder T=31, 30 labels") << folderT31 << 30 << 7;
    // Across then down with four columns: labels 1 to 4 fill row 0 and labels 5 and 6 start row 1.
    QTest::newRow("folder L=-5, 6 labels") << folderLeftMinus5 << 6 << 8;
}

// Every label lands at column position + component left, top margin + header + row times
// the pitch + component top, on the page and in the slot its traversal order gives.
void TestPagination::labelsFillSheetsInTraversalOrder() {
    QFETCH(Sheet, sheet);
    QFETCH(int, labels);
    QFETCH(int, rowsPerColumn);
    VectorPipeline rows(namedRows(labels));
    Report report;
    build(report, sheet, rows);
    const Document document = paginate(report);

    const int columns = static_cast<int>(sheet.columns.size());
    const int perPage = rowsPerColumn * columns;
    // Ceiling division: 15 labels at 14 a page give (15 + 13) / 14 = 2 pages.
    QCOMPARE(document.pageCount(), (labels + perPage - 1) / perPage);
    for (int i = 0; i < labels; ++i) {
        // Maps a label to its slot on its page. Down then across with 7 rows per column, label 9
        // (i = 8) goes to column 8 / 7 = 1, row 8 % 7 = 1; across then down with 4 columns, i = 5
        // goes to column 1, row 1.
        const int slot = i % perPage;
        const bool down = sheet.traversal == ColumnTraversal::DownThenAcross;
        const int column = down ? slot / rowsPerColumn : slot % columns;
        const int row = down ? slot % rowsPerColumn : slot / columns;
        const Found found = find(document, QStringLiteral("SERVIDOR %1").arg(i + 1));
        const QString label = QStringLiteral("label %1 at page %2 %3,%4")
                                  .arg(i + 1)
                                  .arg(found.page)
                                  .arg(found.topLeft.x())
                                  .arg(found.topLeft.y());
        QVERIFY2(found.page == i / perPage, qPrintable(label));
        // The x expectation uses the column's own position, not the left margin: the right column
        // of the letter sheet puts labels at 109 + 2.91 = 111.91 mm.
        QVERIFY2(near(found.topLeft.x(), sheet.columns[static_cast<std::size_t>(column)] + 2.91),
                 qPrintable(label));
        // For label 9 of the 7 x 2 letter sheet: 6.35 + 17 + 1 × 33.9 + 4.498 = 61.748 mm.
        QVERIFY2(near(found.topLeft.y(), sheet.top + sheet.header + row * sheet.detail + 4.498),
                 qPrintable(label));
    }
}

// On the 310 mm folder with no header, a 276 mm top margin leaves 34 mm and a 280 mm one 30 mm,
// both short of the 35 mm band.
void TestPagination::detailBandThatCannotFitIsAnError_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("topMargin");
    QTest::newRow("four columns, top margin 276 on 310 mm") << 4 << 276.0;
    QTest::newRow("one column, top margin 280") << 1 << 280.0;
}

// No label is printed and no handler runs: the layout is refused before the first band.
void TestPagination::detailBandThatCannotFitIsAnError() {
    QFETCH(int, columns);
    QFETCH(double, topMargin);
    VectorPipeline rows(namedRows(3));
    Report report;
    report.pageSetup().setPaper(Paper::custom(Length::mm(210), Length::mm(310)));
    report.pageSetup().setTopMargin(Length::mm(topMargin));
    report.columns().count = columns;
    report.detail().setHeight(Length::mm(35));
    // Counts calls to the band's handler; it must stay 0, showing the error is raised before any
    // band is prepared.
    int printed = 0;
    report.detail().beforePrint = [&] { ++printed; };
    report.setPipeline(&rows);
    try {
        // paginate must throw here; QFAIL is reached only if it returns.
        paginate(report);
        QFAIL("a 35 mm band was laid out in less room");
    } catch (const LayoutError& error) {
        // In the clerk's words, with the Brazilian decimal comma.
        QVERIFY2(error.message().contains("(35 mm de altura)"), qPrintable(error.message()));
        // The message must name the height as "(35 mm de altura)" and say "não cabe", and must not
        // use the word "banda".
        QVERIFY2(!error.message().contains("banda"), qPrintable(error.message()));
        QVERIFY2(error.message().contains("não cabe"), qPrintable(error.message()));
    }
    QCOMPARE(printed, 0);
}

// The letter page's right edge, less its 6.35 mm right margin, is 215.9 - 6.35 = 209.55 mm. Column
// 0 ends at 6.35 + 101.6 = 107.95 mm and keeps its width; column 1 would end at 210.6 mm, so its
// width is cut to 100.55 mm.
void TestPagination::columnsCutAtTheRightMargin() {
    Report report;
    report.pageSetup().setPaper(Paper::letter());
    report.pageSetup().setMargins(Length::mm(6.35), Length::mm(6.35), Length::mm(12.35),
                                  Length::mm(6.35));
    report.columns().count = 2;
    report.columns().positions = {Length::mm(6.35), Length::mm(109)};
    report.columns().width = Length::mm(101.6);
    // The explicit position is used even though it lies left of the 12.35 mm left margin.
    QVERIFY(near(report.columnLeft(0).toMm(), 6.35));  // left of the 12.35 mm margin
    QVERIFY(near(report.columnWidth(0).toMm(), 101.6));
    QVERIFY(near(report.columnWidth(1).toMm(), 209.55 - 109));

    // Without positions, columns split the room between the side margins evenly; the expected 60
    // mm widths mean 180 mm remain on the default paper once 10 and 20 mm margins are taken, with
    // column 2 at 10 + 2 × 60 = 130 mm.
    Report plain;
    plain.pageSetup().setMargins(Length::mm(5), Length::mm(5), Length::mm(10), Length::mm(20));
    plain.columns().count = 3;
    QVERIFY(near(plain.columnLeft(0).toMm(), 10));
    QVERIFY(near(plain.columnLeft(2).toMm(), 10 + 2 * 60));
    QVERIFY(near(plain.columnWidth(1).toMm(), 60));
}

// A negative margin leaves the previous value rather than being clamped: 15 followed by -1 stays
// 15, and setMargins applies the rule side by side, keeping bottom at its default 0 while taking
// left as 3.
void TestPagination::negativeMarginIsIgnored() {
    PageSetup setup;
    QCOMPARE(setup.topMargin(), Length::mm(0));
    setup.setTopMargin(Length::mm(-5));
    QCOMPARE(setup.topMargin(), Length::mm(0));
    setup.setTopMargin(Length::mm(15));
    setup.setTopMargin(Length::mm(-1));
    QCOMPARE(setup.topMargin(), Length::mm(15));
    setup.setMargins(Length::mm(1), Length::mm(-2), Length::mm(3), Length::mm(4));
    QCOMPARE(setup.bottomMargin(), Length::mm(0));
    QCOMPARE(setup.leftMargin(), Length::mm(3));
}

// The handler sees the row the band prints, after the pipeline's move notification, and
// what it sets (a label's caption) prints in that row's band.
void TestPagination::beforePrintRunsAfterTheMoveAndBeforeTheBand() {
    // Five rows, "ANA 1" to "ANA 5"; the guard in the hook skips the move past the last row, so
    // only five scroll events are logged.
    VectorPipeline rows(namedRows(5, "ANA"));
    QStringList events;
    rows.afterScroll = [&] {
        if (!rows.eof()) events << QStringLiteral("scroll %1").arg(rows.currentRow());
    };
    Report report;
    report.setPipeline(&rows);
    report.pageSetup().setPaper(Paper::custom(Length::mm(210), Length::mm(310)));
    // No header and a default top margin of 0, so row r of labels starts at 35 × r mm; across then
    // down puts row 4 alone at column 0 of row 1.
    report.columns().count = 4;
    report.columns().positions = {Length::mm(15), Length::mm(60), Length::mm(105), Length::mm(150)};
    report.columns().width = Length::mm(45);
    report.columns().traversal = ColumnTraversal::AcrossThenDown;
    report.detail().setHeight(Length::mm(35));
    // The label's box is given in band coordinates even inside the region: the expected centres
    // add 13.372 and 16.579 straight to the column and row origin.
    auto& region = report.detail().add(Region("ppRegion1", Box::mm(2.385, 15.795, 40.214, 4.763)));
    region.add(
        Label("ppLabel5", "design", Box::mm(13.372, 16.579, 2.5, 2.381), Font{"Arial", 8, true})
            .turned());
    // The handler reads the pipeline's current row at print time; the expected log shows every
    // scroll precedes the print of the same row.
    report.detail().beforePrint = [&] {
        events << QStringLiteral("print %1").arg(rows.currentRow());
        // Sets the caption to the last character of the name, so "ANA 3" prints "3"; the label is
        // the band's only text, giving five runs "1" to "5".
        report.component<Label>("ppLabel5").setCaption(rows.value("nome").toString().right(1));
    };
    const Document document = paginate(report);
    QCOMPARE(events, (QStringList{"scroll 0", "print 0", "scroll 1", "print 1", "scroll 2",
                                  "print 2", "scroll 3", "print 3", "scroll 4", "print 4"}));
    const auto& texts = document.page(0).texts;
    QCOMPARE(texts.size(), std::size_t(5));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(texts[static_cast<std::size_t>(i)].text, QString::number(i + 1));
        // Centres are compared because the turned label's run rectangle need not match the
        // designed box while its centre is expected at the box's centre. For i = 4 (column 0, row
        // 1): x = 15 + 13.372 + 1.25 = 29.622 mm, y = 35 + 16.579 + 1.1905 = 52.7695 mm.
        const QPointF centre = texts[static_cast<std::size_t>(i)].rect.center();
        QVERIFY(near(centre.x(), 15 + 45 * (i % 4) + 13.372 + 1.25));
        QVERIFY(near(centre.y(), 35 * (i / 4) + 16.579 + 2.381 / 2));
    }
}

void TestPagination::headerAndFooterOnEveryPage() {
    VectorPipeline rows(namedRows(7));
    Report report;
    report.setPipeline(&rows);
    // Landscape makes the page 210 mm tall here: the detail area runs from 5 + 31.5 = 36.5 mm down
    // to the footer's top at 210 - 5 - 5 = 200 mm.
    report.pageSetup().setOrientation(Orientation::Landscape);
    report.pageSetup().setMargins(Length::mm(5), Length::mm(5), Length::mm(6.35), Length::mm(6.35));
    report.pageHeader().setHeight(Length::mm(31.5));
    report.pageHeader().add(
        Label("titulo", "FICHA CADASTRAL", Box::mm(66.4, 20.4, 170, 6.6), Font{"Arial", 16, true}));
    report.pageFooter().setHeight(Length::mm(5));
    report.pageFooter().add(Line::horizontal("rule", Length::mm(0), Length::mm(2.4),
                                             Length::mm(278.1), LineStyle::Double));
    report.pageFooter().add(SystemVariable("data", SystemVariable::Kind::Date,
                                           Box::mm(3.2, 1.3, 14.3, 3.7), Font{"Arial", 8}));
    // Fixes the date the Date variable prints, so the expected text does not depend on when the
    // test runs.
    report.setPrintDate(QDate(2024, 3, 9));
    // Two 80 mm bands take 160 mm of the 163.5 mm; a third would not fit, so 7 rows make 4 pages.
    report.detail().setHeight(Length::mm(80));  // two per page: 163.5 mm between header and footer
    report.detail().add(DataText("nome", nullptr, "NOME", Box::mm(3.7, 7.7, 112.2, 5),
                                 Font{"Helvetica", 12, true}));
    const Document document = paginate(report);
    QCOMPARE(document.pageCount(), 4);
    // The variable is expected in the system locale's short format, so the test formats it the
    // same way.
    const QString date = QLocale::system().toString(QDate(2024, 3, 9), QLocale::ShortFormat);
    for (int page = 0; page < 4; ++page) {
        const Page& p = document.page(page);
        QCOMPARE(p.textRuns("FICHA CADASTRAL").size(), std::size_t(1));
        QVERIFY(near(p.textRuns("FICHA CADASTRAL").front()->rect.top(), 5 + 20.4));
        QCOMPARE(p.textRuns(date).size(), std::size_t(1));
        // The footer band starts at 200 mm, plus the component's 1.3 mm offset, giving 201.3 mm.
        QVERIFY(near(p.textRuns(date).front()->rect.top(), 205 - 5 + 1.3));
        QCOMPARE(p.lines.size(), std::size_t(1));
        // The rule is expected 0 mm down the footer, at 200 mm, and 2.4 mm right of the 6.35 mm
        // left margin.
        QVERIFY(near(p.lines.front().from.y(), 200) && near(p.lines.front().from.x(), 6.35 + 2.4));
        QCOMPARE(p.lines.front().style, LineStyle::Double);
    }
    // Two rows a page put rows 3 and 4 on page 1 and row 7 alone on page 3.
    QCOMPARE(find(document, "SERVIDOR 3").page, 1);
    // Row 4 is the second band on its page: 36.5 + 80 + 7.7 = 124.2 mm.
    QVERIFY(near(find(document, "SERVIDOR 4").topLeft.y(), 36.5 + 80 + 7.7));
    QCOMPARE(find(document, "SERVIDOR 7").page, 3);
}

// A sheet-like report: the dependants' list grows the detail band; what does not fit goes to
// the next page under a new header; what lies below the list moves down with it.
void TestPagination::subReportGrowsAndContinuesOnNextPage() {
    // ANA has 3 dependants, BIA 8 and CAU none, by the "N" field the hook reads.
    VectorPipeline servants(
        {{{"NOME", "ANA"}, {"N", 3}}, {{"NOME", "BIA"}, {"N", 8}}, {{"NOME", "CAU"}, {"N", 0}}});
    VectorPipeline dependants;
    // On each move, rebuilds the dependants pipeline for the current servant, and empties it once
    // the servants are exhausted.
    servants.afterScroll = [&] {
        std::vector<QVariantMap> rows;
        if (!servants.eof()) {
            const QString servant = servants.value("nome").toString();
            for (int i = 1; i <= servants.value("n").toInt(); ++i)
                rows.push_back({{"nome", QStringLiteral("%1 DEP %2").arg(servant).arg(i)}});
        }
        dependants.setRows(rows);
    };
    Report report;
    report.setPipeline(&servants);
    report.pageSetup().setOrientation(Orientation::Landscape);
    report.pageSetup().setMargins(Length::mm(5), Length::mm(5), Length::mm(6.35), Length::mm(6.35));
    report.pageHeader().setHeight(Length::mm(31.5));
    report.pageHeader().add(
        Label("titulo", "CABEÇALHO", Box::mm(10, 1, 50, 5), Font{"Arial", 12, true}));
    report.pageFooter().setHeight(Length::mm(5));
    // The band is 160.1 mm tall, within the 163.5 mm between header and footer; being dynamic, it
    // may grow with the sub-report.
    report.detail().setHeight(Length::mm(160.1));
    report.detail().setDynamic(true);
    report.detail().add(DataText("nome", nullptr, "NOME", Box::mm(3.7, 7.7, 112.2, 5),
                                 Font{"Helvetica", 12, true}));
    report.detail().add(
        Line::vertical("borda", Length::mm(2.4), Length::mm(3.6), Length::mm(163.4)));
    report.detail().add(Label("abaixo", "ABAIXO", Box::mm(5, 156, 30, 4), Font{"Arial", 8}));
    // The sub-report box spans 117.5 to 154 mm of the band, room for four 7.9 mm rows.
    auto& sub =
        report.detail().add(SubReport("ppSubReport2", &dependants, Box::mm(0, 117.5, 284.3, 36.5)));
    sub.detail().setHeight(Length::mm(7.9));
    sub.detail().add(
        DataText("dep", nullptr, "nome", Box::mm(5, 2.1, 108.7, 4.7), Font{"Arial", 11, true}));
    const Document document = paginate(report);

    const double detailTop = 5 + 31.5;
    QCOMPARE(document.pageCount(), 4);
    for (int page = 0; page < 4; ++page)
        QCOMPARE(document.page(page).textRuns("CABEÇALHO").size(), std::size_t(1));
    // ANA: three rows inside the designed height; the band keeps its 160.1 mm.
    for (int i = 1; i <= 3; ++i) {
        const Found row = find(document, QStringLiteral("ANA DEP %1").arg(i));
        QCOMPARE(row.page, 0);
        // ANA's third row: 36.5 + 117.5 + 2 × 7.9 + 2.1 = 171.9 mm. Three rows use 23.7 of the
        // 36.5 mm box, so the band does not grow.
        QVERIFY(near(row.topLeft.y(), detailTop + 117.5 + (i - 1) * 7.9 + 2.1));
        QVERIFY(near(row.topLeft.x(), 6.35 + 5));
    }
    QVERIFY(near(document.page(0).textRuns("ABAIXO").front()->rect.top(), detailTop + 156));
    // BIA starts a new page: five rows fit above the footer at 200 mm, three follow.
    QCOMPARE(find(document, "BIA").page, 1);
    for (int i = 1; i <= 8; ++i) {
        const Found row = find(document, QStringLiteral("BIA DEP %1").arg(i));
        // BIA's list starts at 36.5 + 117.5 = 154 mm; five rows end at 193.5 mm under the 200 mm
        // footer, a sixth would end at 201.4 mm, so rows 6 to 8 continue at the top of the next
        // page's detail area.
        QCOMPARE(row.page, i <= 5 ? 1 : 2);
        const double top = i <= 5 ? detailTop + 117.5 + (i - 1) * 7.9 : detailTop + (i - 6) * 7.9;
        QVERIFY2(near(row.topLeft.y(), top + 2.1), qPrintable(QString::number(row.topLeft.y())));
    }
    QCOMPARE(document.page(2).textRuns("ABAIXO").size(), std::size_t(1));
    // ABAIXO lay 2 mm below the box's bottom at 154 mm; it keeps that gap below the list's end:
    // 36.5 + 23.7 + 2 = 62.2 mm.
    QVERIFY(near(document.page(2).textRuns("ABAIXO").front()->rect.top(),
                 detailTop + 3 * 7.9 + (156 - 154)));
    QCOMPARE(document.page(1).textRuns("ABAIXO").size(), std::size_t(0));
    // The border keeps its designed length on the page where the band starts.
    QCOMPARE(document.page(1).lines.size(), std::size_t(1));
    // The expected length is 163.4 - 3.6 mm, the line's designed span, not stretched by the grown
    // band.
    QVERIFY(near(document.page(1).lines.front().to.y() - document.page(1).lines.front().from.y(),
                 159.8));
    // BIA's band ends 6.1 mm below its last row (66.3 mm): CAU starts a page and has no rows.
    QCOMPARE(find(document, "CAU").page, 3);
    // The header title, "CAU" and ABAIXO; an empty list adds no runs.
    QCOMPARE(document.page(3).texts.size(), std::size_t(3));
}

// The band is not dynamic, so the sub-report is clipped to its 20 mm box: three 6 mm rows fit and
// the fourth would end at 24 mm. With no header and a 0 top margin, row 3 starts at 10 + 2 × 6 =
// 22 mm.
void TestPagination::subReportInFixedBandStaysInItsBox() {
    VectorPipeline dependants(namedRows(9, "DEP"));
    Report report;
    report.detail().setHeight(Length::mm(40));
    auto& sub = report.detail().add(SubReport("sub", &dependants, Box::mm(0, 10, 100, 20)));
    sub.detail().setHeight(Length::mm(6));
    sub.detail().add(DataText("dep", nullptr, "nome", Box::mm(0, 0, 50, 5), Font{"Arial", 9}));
    const Document document = paginate(report);
    QCOMPARE(document.pageCount(), 1);
    QCOMPARE(document.page(0).texts.size(), std::size_t(3));  // 3 x 6 mm fit in 20 mm
    QVERIFY(near(find(document, "DEP 3").topLeft.y(), 10 + 12));
}

void TestPagination::noData_data() {
    QTest::addColumn<NoDataBehaviour>("behaviour");
    QTest::newRow("blank report") << NoDataBehaviour::BlankReport;
    QTest::newRow("blank page") << NoDataBehaviour::BlankPage;
}

// The main pipeline is empty; the dependants pipeline has rows but the expected page shows none of
// them, since nothing refills or moves it.
void TestPagination::noData() {
    QFETCH(NoDataBehaviour, behaviour);
    VectorPipeline servants;
    VectorPipeline dependants(namedRows(2, "DEP"));
    Report report;
    report.setPipeline(&servants);
    report.setNoDataBehaviour(behaviour);
    report.pageHeader().setHeight(Length::mm(20));
    report.pageHeader().add(
        Label("titulo", "FICHA CADASTRAL", Box::mm(0, 0, 100, 6), Font{"Arial", 16, true}));
    report.pageHeader().add(
        DataText("m", nullptr, "desconhecido", Box::mm(0, 10, 100, 6), Font{"Arial", 8}));
    report.detail().setHeight(Length::mm(100));
    report.detail().setDynamic(true);
    report.detail().add(
        Label("cap", "NOME SERVIDOR", Box::mm(3.7, 4.2, 40, 3), Font{"Arial", 7, true}));
    report.detail().add(DataText("nome", nullptr, "NOME", Box::mm(3.7, 7.7, 112.2, 5),
                                 Font{"Helvetica", 12, true}));
    report.detail().add(Line::horizontal("r", Length::mm(13), Length::mm(2.4), Length::mm(245.8)));
    auto& sub = report.detail().add(SubReport("sub", &dependants, Box::mm(0, 50, 200, 30)));
    sub.detail().setHeight(Length::mm(7.9));
    sub.detail().add(
        DataText("dep", nullptr, "nome", Box::mm(5, 2.1, 108.7, 4.7), Font{"Arial", 11, true}));
    int printed = 0;
    report.detail().beforePrint = [&] { ++printed; };
    const Document document = paginate(report);

    QCOMPARE(document.pageCount(), 1);
    if (behaviour == NoDataBehaviour::BlankPage) {
        // The blank-page setting yields one page with nothing on it and runs no band handler.
        QVERIFY(document.page(0).isBlank());
        QCOMPARE(printed, 0);
    } else {
        // The blank-report setting prints the detail band once, with its handler, and its data
        // fields and sub-report give no text.
        QCOMPARE(printed, 1);
        QCOMPARE(document.page(0).describeTexts().size(), 2);  // the two captions, no data, no rows
        QCOMPARE(document.page(0).textRuns("FICHA CADASTRAL").size(), std::size_t(1));
        // The detail band starts right under the 20 mm header: 20 + 4.2 mm.
        QVERIFY(near(document.page(0).textRuns("NOME SERVIDOR").front()->rect.top(), 20 + 4.2));
        QCOMPARE(document.page(0).lines.size(), std::size_t(1));
    }
}

// Names are found whether a component sits in the footer, inside a region, or in a sub-report's
// own detail band.
void TestPagination::componentsAreFoundByName() {
    VectorPipeline dependants;
    Report report;
    report.pageFooter().add(SystemVariable("ppSystemVariable1", SystemVariable::Kind::Date,
                                           Box::mm(0, 0, 10, 3), Font{}));
    auto& region = report.detail().add(Region("ppRegion1", Box::mm(0, 0, 40, 5)));
    region.add(Label("ppLabel15", "", Box::mm(38.902, 16.669, 2.5, 2.381), Font{"Arial", 8, true}));
    auto& sub =
        report.detail().add(SubReport("ppSubReport2", &dependants, Box::mm(0, 117.5, 284.3, 36.5)));
    sub.detail().add(DataText("ppDBText30", nullptr, "cpf", Box::mm(115.9, 1.9, 32, 4.7),
                              Font{"Arial", 11, true}));
    QCOMPARE(report.component<Label>("ppLabel15").box().left, Length::mm(38.902));
    QCOMPARE(report.component<DataText>("ppDBText30").field(), QString("cpf"));
    QCOMPARE(report.component<SubReport>("ppSubReport2").pipeline(), &dependants);
    QVERIFY(report.find("ppSystemVariable1"));
    QVERIFY(!report.find("ppLabel16"));
    // Asking for a component under the wrong type throws rather than returning it.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, report.component<Label>("ppDBText30"));
}

// The sheet holds 10 rows of 2: 297 - 13 - 13 = 271 mm, and 271 / 25.4 = 10.67 gives 10. Down then
// across, skip 12 lands at column 12 / 10 = 1, row 2; across then down, skip 3 lands at column 1,
// row 1; a skip above the sheet keeps only its last slot, column 1 row 9; a negative skip skips
// nothing.
void TestPagination::skippedPositionsLeaveTheFirstLabelsEmpty_data() {
    QTest::addColumn<ColumnTraversal>("traversal");
    QTest::addColumn<int>("skip");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("firstRow");
    QTest::newRow("down then across, 3 used") << ColumnTraversal::DownThenAcross << 3 << 0 << 3;
    QTest::newRow("down then across, 12 used") << ColumnTraversal::DownThenAcross << 12 << 1 << 2;
    QTest::newRow("across then down, 3 used") << ColumnTraversal::AcrossThenDown << 3 << 1 << 1;
    QTest::newRow("more than the sheet: its last position")
        << ColumnTraversal::DownThenAcross << 25 << 1 << 9;
    QTest::newRow("negative: none") << ColumnTraversal::DownThenAcross << -2 << 0 << 0;
}

// A 10 x 2 sheet whose first positions are used: the first label takes the next position in
// the traversal order, the rest follow it, and the second sheet starts at its first position.
void TestPagination::skippedPositionsLeaveTheFirstLabelsEmpty() {
    QFETCH(ColumnTraversal, traversal);
    QFETCH(int, skip);
    QFETCH(int, firstColumn);
    QFETCH(int, firstRow);
    const Sheet sheet{Paper::a4(), 13, 13, 5, 5, 0, {5, 107.5}, 96.65, 25.4, traversal};
    VectorPipeline rows(namedRows(30));
    Report report;
    build(report, sheet, rows);
    report.columns().skipPositions = skip;
    const Document document = paginate(report);

    // Skipped slots are bounded to 0..19 on a 20-slot sheet.
    const int first = std::clamp(skip, 0, 19);
    // Page 0 holds 20 - first labels and page 1 the next 20; a third page is needed once 30 - (20
    // - first) > 20. Skip 12 gives 8 + 20 + 2 labels on three pages.
    QCOMPARE(document.pageCount(), first + 30 > 40 ? 3 : 2);
    QCOMPARE(static_cast<int>(document.page(0).texts.size()), 20 - first);
    const Found label = find(document, "SERVIDOR 1");
    QCOMPARE(label.page, 0);
    QVERIFY(near(label.topLeft.x(), sheet.columns[static_cast<std::size_t>(firstColumn)] + 2.91));
    QVERIFY(near(label.topLeft.y(), 13 + firstRow * 25.4 + 4.498));
    // The skip applies only to the first sheet: the first label on page 1 sits in slot 0, at 5 +
    // 2.91 and 13 + 4.498 mm.
    const Found second = find(document, QStringLiteral("SERVIDOR %1").arg(20 - first + 1));
    QCOMPARE(second.page, 1);
    QVERIFY(near(second.topLeft.x(), 5 + 2.91));
    QVERIFY(near(second.topLeft.y(), 13 + 4.498));
}

void TestPagination::pagesLaidOutAgainInAnyOrderAreTheSame_data() {
    QTest::addColumn<bool>("labels");
    QTest::newRow("labels, 20 a page") << true;
    QTest::newRow("sheets whose lists run over pages") << false;
}

// Pages given one by one by the stream equal the whole document's; laid out again from their
// checkpoints (page 900 first, then page 1, then pages in the middle, in and out of order)
// they equal them too.
void TestPagination::pagesLaidOutAgainInAnyOrderAreTheSame() {
    // Label mode: 18 010 labels at 20 a page make 901 pages.
    QFETCH(bool, labels);
    VectorPipeline rows;
    VectorPipeline dependants;
    Report report;
    if (labels) {
        rows.setRows(namedRows(18'010));
        build(report,
              {Paper::a4(),
               13,
               13,
               5,
               5,
               0,
               {5, 107.5},
               96.65,
               25.4,
               ColumnTraversal::DownThenAcross},
              rows);
    } else {
        // A servant's list of 0 to 40 dependants: a sheet takes one to three pages, and most
        // pages start inside a servant's list.
        std::vector<QVariantMap> servants;
        for (int i = 1; i <= 1100; ++i)
            servants.push_back(
                {{"NOME", QStringLiteral("SERVIDOR %1").arg(i)}, {"N", (i * 7) % 41}});
        rows.setRows(servants);
        rows.afterScroll = [&] {
            std::vector<QVariantMap> list;
            if (!rows.eof())
                for (int i = 1; i <= rows.value("n").toInt(); ++i)
                    list.push_back(
                        {{"nome",
                          QStringLiteral("%1 DEP %2").arg(rows.value("nome").toString()).arg(i)}});
            dependants.setRows(list);
        };
        report.setPipeline(&rows);
        report.pageHeader().setHeight(Length::mm(20));
        // The header prints the current servant's name, so a page laid out again must restore
        // which row is current.
        report.pageHeader().add(
            DataText("cab", nullptr, "NOME", Box::mm(0, 5, 80, 5), Font{"Arial", 10}));
        report.detail().setHeight(Length::mm(60));
        report.detail().setDynamic(true);
        report.detail().add(
            DataText("nome", nullptr, "NOME", Box::mm(3, 2, 100, 5), Font{"Arial", 12}));
        report.detail().add(Label("abaixo", "ABAIXO", Box::mm(5, 50, 30, 4), Font{"Arial", 8}));
        auto& sub = report.detail().add(SubReport("lista", &dependants, Box::mm(0, 10, 180, 30)));
        sub.detail().setHeight(Length::mm(9.5));
        sub.detail().add(
            DataText("dep", nullptr, "nome", Box::mm(5, 1, 100, 5), Font{"Arial", 11}));
    }
    const Document whole = paginate(report);
    // Page index 899 is revisited below and must exist.
    QVERIFY2(whole.pageCount() >= 900, qPrintable(QString::number(whole.pageCount())));
    // Pages match when their text descriptions are equal and they hold the same number of lines.
    const auto same = [&whole](int index, const Page& page) {
        const Page& expected = whole.page(index);
        return page.describeTexts() == expected.describeTexts() &&
               page.lines.size() == expected.lines.size();
    };

    PageStream stream(report);
    int index = 0;
    // next yields pages until it returns an empty optional at the end.
    while (std::optional<Page> page = stream.next()) {
        QVERIFY2(same(index, *page), qPrintable(QStringLiteral("page %1").arg(index + 1)));
        ++index;
    }
    QCOMPARE(index, whole.pageCount());
    // One checkpoint is expected per page produced.
    QCOMPARE(static_cast<int>(stream.checkpoints().size()), whole.pageCount());
    QVERIFY(stream.atEnd());

    // A second stream over the same report is restarted from the first stream's checkpoints, far
    // page first, then backwards and forwards.
    PageStream again(report);
    const int middle = whole.pageCount() / 2;
    for (int page : {899, 0, middle, middle + 1, middle - 1, whole.pageCount() - 1, 1}) {
        again.restartAt(page, stream.checkpoints()[static_cast<std::size_t>(page)]);
        QCOMPARE(again.nextIndex(), page);
        const std::optional<Page> laidOut = again.next();
        QVERIFY(laidOut);
        QVERIFY2(same(page, *laidOut), qPrintable(QStringLiteral("page %1 again").arg(page + 1)));
    }
    // Going on from a page laid out again gives the pages after it.
    QCOMPARE(again.nextIndex(), 2);
    QVERIFY(same(2, *again.next()));
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class lives in this
// file.
QTEST_MAIN(TestPagination)
#include "tst_pagination.moc"
