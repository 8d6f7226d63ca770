// The folder labels over the real database: the composed statement selects the right
// servants in the right order, and the sheet places their labels, names and strips where they
// belong, on the page model and in a PDF.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include "../engine/PdfText.h"
#include "FolderCriteria.h"
#include "LabelPages.h"
#include "TestDatabase.h"
#include "data/Connection.h"
#include "engine/Painting.h"
#include "engine/PdfExport.h"
#include "reports/folder_labels/FolderLabelLayout.h"
#include "reports/folder_labels/FolderLabelReport.h"
#include "reports/folder_labels/FolderLabelSelection.h"
#include "reports/folder_labels/SheetMargins.h"

using namespace koru::reports::folder_labels;
using namespace folder_criteria;
using namespace label_pages;
using koru::engine::Document;

namespace {

// The longest fixture name: more words than either name box can hold, and more than fifteen
// characters for the strip, so it exercises both cuts.
const QString eduardo =
    QStringLiteral("EDUARDO MUITOS DEPENDENTES DE OLIVEIRA CASTELO BRANCO NASCIMENTO FILHO");
// The accent is written as a combining mark (U+0301) after the E. The strip has to keep the two
// code units together in one cell.
const QString jose = QStringLiteral("JOSE\u0301 DECOMPOSTO");

// The strip of a plain ASCII name: one character a cell, empty cells up to fifteen.
QStringList asciiStrip(const QString& name) {
    // Splitting on the empty string with SkipEmptyParts gives one entry per QChar. That is one
    // cell per character only for names without combining marks or surrogates. For example,
    // "SERVIDOR 01" has 11 characters, so it becomes 11 filled cells and 4 empty ones.
    QStringList cells = name.left(15).split(QString(), Qt::SkipEmptyParts);
    while (cells.size() < 15) cells << QString();
    return cells;
}

}  // namespace

// Registers the criteria type so QTest can carry it in a data column.
Q_DECLARE_METATYPE(FolderLabelCriteria)

class LabelsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void selection_data();
    void selection();
    void sheetSetup();
    void defaultGeometryFillsAcrossThenDown();
    void marginsMoveTheGrid_data();
    void marginsMoveTheGrid();
    void negativeTopMarginKeepsThePreviousOne();
    void topMarginWithoutRoomForARowIsAnError();
    void leftValuesFarOffThePaperPaintNothing();
    void namesAndStrips();
    void emptySelectionPrintsOneBlankPage();
    void pdfPositions();

private:
    // Runs the three steps in the order the report needs them: open the statement, then set the
    // margins, then paginate. Every call sets the margins, so a margin left on the shared report
    // by an earlier test does not leak into this one.
    Document print(const FolderLabelCriteria& criteria, const SheetMargins& margins = {});
    // Each test loads its own fixture, so the rows and their order do not depend on which test ran
    // before.
    void loadServants() { koru::testing::loadFixtureFile("folder_labels/servants.sql"); }
    void loadForty() { koru::testing::loadFixtureFile("folder_labels/forty.sql"); }

    // One connection for the whole test case; the shared report below is built over it.
    std::unique_ptr<koru::data::Connection> connection_;
    std::unique_ptr<FolderLabelReport> labels_;
};

void LabelsTest::initTestCase() {
    // The connection is opened once for all tests; every test then reloads the fixture it needs.
    connection_ = std::make_unique<koru::data::Connection>(
        "folder-labels-test", "PostgreSQL35W-consulta", "koruconsulta");
    connection_->open();
    labels_ = std::make_unique<FolderLabelReport>(*connection_);
}

void LabelsTest::cleanupTestCase() {
    // The report goes before the connection it was built over, so it never outlives it.
    labels_.reset();
    connection_.reset();
}

Document LabelsTest::print(const FolderLabelCriteria& criteria, const SheetMargins& margins) {
    labels_->openQuery(folderLabelStatement(criteria));
    labels_->setMargins(margins);
    return labels_->paginate();
}

// Each row pairs the criteria with the names expected back, in the order the statement returns
// them.
void LabelsTest::selection_data() {
    QTest::addColumn<FolderLabelCriteria>("criteria");
    QTest::addColumn<QStringList>("names");
    // Ordered by the stored name as the server's Portuguese collation sorts it: the name
    // stored in lower case with an accent sorts among the A's.
    QTest::newRow("every unit, no bounds")
        << byName(-1, "", "") << QStringList{"ÁGUA CLARA SOUSA", "ANA LUZ", "BRUNO D'OURO",
                                             "CARLA SEM ENDERECO", eduardo, "GABRIELA DUAS CASAS",
                                             "HELENA CEDIDA", jose};
    // Restricts to unit 10 and keeps only names at or after the lower bound.
    QTest::newRow("unit 10 from BRUNO")
        << byName(10, "BRUNO", "")
        << QStringList{"BRUNO D'OURO", "CARLA SEM ENDERECO", "HELENA CEDIDA"};
    // "C" sorts before "CARLA SEM ENDERECO", so an upper bound of "C" stops just after the B's.
    QTest::newRow("only the upper bound")
        << byName(-1, "", "C") << QStringList{"ÁGUA CLARA SOUSA", "ANA LUZ", "BRUNO D'OURO"};
    // The apostrophe must survive quoting in both bounds. Equal bounds select exactly that one
    // name.
    QTest::newRow("an apostrophe in both bounds")
        << byName(-1, "BRUNO D'OURO", "BRUNO D'OURO") << QStringList{"BRUNO D'OURO"};
    // Blanks, tabs and line breaks around the bounds are trimmed before the comparison.
    QTest::newRow("blanks around the bounds")
        << byName(-1, "  ANA LUZ \t", "\nANA LUZ  ") << QStringList{"ANA LUZ"};
    // Lower case sorts before upper case where the letters are the same: upper-cased, the
    // bound would take in ANA LUZ too.
    QTest::newRow("compared as typed, not upper-cased")
        << byName(-1, "", "ana luz") << QStringList{"ÁGUA CLARA SOUSA"};
    // Rows selected by number come back ordered by registration number, not by name, so BRUNO
    // precedes ANA here.
    QTest::newRow("the window's example of a list")
        << byNumbers(-1, "'482','1001'") << QStringList{"BRUNO D'OURO", "ANA LUZ"};
    // Bare and quoted numbers can be mixed, and the list can span LF and CRLF line breaks.
    QTest::newRow("bare and quoted over several lines")
        << byNumbers(-1, "482,\n'3003'\r\n, 99")
        << QStringList{"HELENA CEDIDA", "CARLA SEM ENDERECO", "ANA LUZ"};
    // A number outside unit 12, or absent altogether, drops out silently instead of failing the
    // query.
    QTest::newRow("a list within one unit")
        << byNumbers(12, "482, 1001, 7007") << QStringList{"ANA LUZ", "GABRIELA DUAS CASAS"};
    // Each number belongs to a servant excluded by one of the deleted-flag conditions (person,
    // sector, post, group), so nothing is returned.
    QTest::newRow("deleted person, sector, post and group")
        << byNumbers(-1, "5005, 6006, 9009, 9010") << QStringList{};
}

void LabelsTest::selection() {
    QFETCH(FolderLabelCriteria, criteria);
    QFETCH(QStringList, names);
    loadServants();
    labels_->openQuery(folderLabelStatement(criteria));
    koru::data::Dataset& query = labels_->query();
    // PostgreSQL folds the unquoted aliases NOME and NUMMATRIC to lower case, which is why the
    // field names compare in lower case.
    QCOMPARE(query.fieldNames(), QStringList({"id", "nome", "nummatric"}));
    QStringList found;
    for (int row = 0; row < query.rowCount(); ++row) found << query.value(row, "NOME").toString();
    QCOMPARE(found, names);
}

// The sheet as designed, checked without any data. A 210 by 310 mm page with four 45 mm columns
// starting at 15 mm uses 15 + 180 = 195 mm of the width. Rows are 35 mm high.
void LabelsTest::sheetSetup() {
    const koru::engine::Report& report = labels_->report();
    const koru::engine::PageSetup& page = report.pageSetup();
    QCOMPARE(page.paper().name, QStringLiteral("Custom"));
    QCOMPARE(page.paper().width.toMm(), 210.0);
    QCOMPARE(page.paper().height.toMm(), 310.0);
    QCOMPARE(page.orientation(), koru::engine::Orientation::Portrait);
    QCOMPARE(page.leftMargin().toMm(), 15.0);
    QCOMPARE(page.rightMargin().toMm(), 0.0);
    QCOMPARE(page.bottomMargin().toMm(), 0.0);
    QCOMPARE(page.documentName(), QStringLiteral("Report"));
    QCOMPARE(page.duplex(), koru::engine::Duplex::Vertical);
    QCOMPARE(report.columns().count, 4);
    QCOMPARE(report.columns().width.toMm(), 45.0);
    QCOMPARE(report.columns().traversal, koru::engine::ColumnTraversal::AcrossThenDown);
    QCOMPARE(report.detail().height().toMm(), 35.0);
    QVERIFY(report.previewOptions().outline);
    QVERIFY(report.previewOptions().thumbnails);
    QVERIFY(report.previewOptions().search);
    // The strip has fifteen cells, numbered from 1. Each one is a turned, fixed-size label.
    for (int k = 1; k <= 15; ++k) {
        const auto& cell = report.component<koru::engine::Label>(stripCellName(k));
        QVERIFY(cell.isTurned());
        QVERIFY(!cell.isAutoSize());
        QCOMPARE(cell.style().font, (koru::engine::Font{"Arial", 8.0, true}));
        QCOMPARE(cell.style().hAlign, koru::engine::HAlign::Center);
        QCOMPARE(cell.style().vAlign, koru::engine::VAlign::Center);
    }
}

// Forty servants at the default margins: eight rows of four give 32 labels per page, so they split
// 32 on the first page and 8 on the second.
void LabelsTest::defaultGeometryFillsAcrossThenDown() {
    loadForty();
    const Document document = print(byName(-1, "", ""));
    QCOMPARE(document.pageCount(), 2);
    QCOMPARE(labelCount(document.page(0)), 32);
    QCOMPARE(labelCount(document.page(1)), 8);
    for (int i = 0; i < 40; ++i) {
        // Maps the running index to a page, column and row. For example, i = 33 lands on page 1,
        // slot 1, which is column 1 of row 0.
        const auto& page = document.page(i / 32);
        const int slot = i % 32;
        const QPointF origin = labelOrigin(15.0, 15.0, slot % 4, slot / 4);
        // The fixture names are zero-padded, so their name order matches their index: SERVIDOR 01
        // to SERVIDOR 40.
        const QString name = QStringLiteral("SERVIDOR %1").arg(i + 1, 2, 10, QLatin1Char('0'));
        QCOMPARE(textIn(page, upperNameBox(origin)), name);
        QCOMPARE(textIn(page, lowerNameBox(origin)), name);
        QCOMPARE(stripAt(page, origin), asciiStrip(name));
    }
    // The eighth row ends at 295 mm.
    QCOMPARE(lowerNameBox(labelOrigin(15.0, 15.0, 3, 7)).top(), 260.0 + 23.545);
}

// The row count follows from the 35 mm detail on the 310 mm page. At a top of 31 mm, seven rows
// end at 31 + 245 = 276 mm, and an eighth would end at 311. At 0 mm, eight rows end at 280 and a
// ninth would end at 315. At 275 mm, one row ends at exactly 310.
void LabelsTest::marginsMoveTheGrid_data() {
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("rows");
    QTest::newRow("T = 31: seven rows") << 31 << 15 << 7;
    // The left margin moves the columns sideways only; it never changes how many rows fit.
    QTest::newRow("left -5: the first column starts off the paper") << 15 << -5 << 8;
    QTest::newRow("T = 0: eight rows") << 0 << 40 << 8;
    QTest::newRow("T = 275: one row, ending at the paper's edge") << 275 << 15 << 1;
}

void LabelsTest::marginsMoveTheGrid() {
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, rows);
    loadForty();
    // SheetMargins is built as {top, left}.
    const Document document = print(byName(-1, "", ""), {top, left});
    const int perPage = rows * 4;
    // Ceiling division. At seven rows, 28 labels per page gives (40 + 27) / 28 = 2 pages; at one
    // row, 4 per page gives 10 pages.
    QCOMPARE(document.pageCount(), (40 + perPage - 1) / perPage);
    QCOMPARE(labelCount(document.page(0)), perPage);
    for (int slot = 0; slot < perPage; ++slot) {
        const QPointF origin = labelOrigin(left, top, slot % 4, slot / 4);
        const QString name = QStringLiteral("SERVIDOR %1").arg(slot + 1, 2, 10, QLatin1Char('0'));
        QCOMPARE(textIn(document.page(0), upperNameBox(origin)), name);
    }
    // The second page starts again at the top margin.
    const QString next = QStringLiteral("SERVIDOR %1").arg(perPage + 1, 2, 10, QLatin1Char('0'));
    // The label after the last one on the first page opens the second page at the same top margin,
    // in the first column.
    QCOMPARE(textIn(document.page(1), upperNameBox(labelOrigin(left, top, 0, 0))), next);
}

void LabelsTest::negativeTopMarginKeepsThePreviousOne() {
    loadForty();
    // A report of its own, so no margin set on the shared report by another test becomes the
    // "previous" one.
    FolderLabelReport fresh(*connection_);
    fresh.openQuery(folderLabelStatement(byName(-1, "", "")));
    // On the first print the page keeps its designed margin, 0 mm.
    fresh.setMargins({-1, 15});
    Document document = fresh.paginate();
    QCOMPARE(textIn(document.page(0), upperNameBox(labelOrigin(15, 0, 0, 0))), "SERVIDOR 01");
    // This sets 31 mm as the previous top, so the following -20 is ignored while its left of 60
    // still takes effect.
    fresh.setMargins({31, 15});
    fresh.setMargins({-20, 60});
    document = fresh.paginate();
    // A top of 31 mm gives seven rows of four, so 28 labels per page. SERVIDOR 26 is index 25,
    // which is column 25 % 4 = 1 and row 25 / 4 = 6.
    QCOMPARE(labelCount(document.page(0)), 28);
    QCOMPARE(textIn(document.page(0), upperNameBox(labelOrigin(60, 31, 1, 6))), "SERVIDOR 26");
}

void LabelsTest::topMarginWithoutRoomForARowIsAnError() {
    loadForty();
    labels_->openQuery(folderLabelStatement(byName(-1, "", "")));
    // 276 + 35 = 311 mm, which is past the 310 mm page, so not even one row fits.
    labels_->setMargins({276, 15});
    try {
        labels_->paginate();
        QFAIL("a 35 mm row was placed below 276 mm");
    } catch (const koru::engine::LayoutError& error) {
        // The check looks for a piece of the layout error's text, and prints the whole message
        // when it is missing.
        QVERIFY2(error.message().contains("não cabe na página"), qPrintable(error.message()));
    }
    // Even the largest qint32 top must be reported as not fitting, not wrap around into a position
    // that fits.
    labels_->setMargins({2147483647, 15});
    QVERIFY_THROWS_EXCEPTION(koru::engine::LayoutError, labels_->paginate());
}

void LabelsTest::leftValuesFarOffThePaperPaintNothing() {
    loadServants();
    // 2147483512 is the largest left for which the fourth column, 135 mm further on, is still a
    // qint32. INT_MIN is written as -2147483647 - 1 because a literal 2147483648 does not fit in
    // int.
    for (const qint32 left : {2147483512, -2147483647 - 1}) {
        const Document document = print(byName(-1, "", ""), {15, left});
        // Labels are still laid out and counted at their far-off positions; they simply fall
        // outside the paper.
        QCOMPARE(labelCount(document.page(0)), 8);
        QCOMPARE(textIn(document.page(0), upperNameBox(labelOrigin(left, 15, 0, 0))),
                 "ÁGUA CLARA SOUSA");
        QImage image(210, 310, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            // At 25.4 dots per inch, one millimetre is one pixel, so the 210 by 310 image covers
            // the page exactly.
            koru::engine::scaleToMillimetres(painter, 25.4, 25.4);
            koru::engine::paintPage(document, 0, painter);
        }
        QImage white(image.size(), image.format());
        white.fill(Qt::white);
        // The painted page must equal an all-white image: nothing reaches the paper.
        QVERIFY(image == white);
    }
}

// The eight servants fill two rows of four in name order. Slot 0 is ÁGUA, 1 ANA, 2 BRUNO, 3 CARLA,
// 4 EDUARDO, 5 GABRIELA, 6 HELENA and 7 JOSÉ.
void LabelsTest::namesAndStrips() {
    loadServants();
    const Document document = print(byName(-1, "", ""));
    QCOMPARE(document.pageCount(), 1);
    const auto& page = document.page(0);
    QCOMPARE(labelCount(page), 8);
    const QPointF agua = labelOrigin(15, 15, 0, 0);
    const QPointF ana = labelOrigin(15, 15, 1, 0);
    const QPointF carla = labelOrigin(15, 15, 3, 0);
    const QPointF edu = labelOrigin(15, 15, 0, 1);
    const QPointF josePlace = labelOrigin(15, 15, 3, 1);

    // Shorter than the strip, with a blank: the blank's cell prints a blank, the rest nothing.
    QCOMPARE(stripAt(page, ana),
             QStringList({"A", "N", "A", " ", "L", "U", "Z", "", "", "", "", "", "", "", ""}));
    // Longer: only the first fifteen characters; accented letters count once, whether the
    // accent is stored with the letter or as a combining mark.
    QCOMPARE(stripAt(page, agua), QStringList({"Á", "G", "U", "A", " ", "C", "L", "A", "R", "A",
                                               " ", "S", "O", "U", "S"}));
    // E followed by the combining acute is one cell, so the strip still ends at the fifteenth
    // character, O.
    QCOMPARE(stripAt(page, josePlace),
             QStringList({"J", "O", "S", QStringLiteral("E\u0301"), " ", "D", "E", "C", "O", "M",
                          "P", "O", "S", "T", "O"}));
    // The first fifteen characters are "EDUARDO MUITOS ", so the last cell holds the blank that
    // follows MUITOS.
    QCOMPARE(stripAt(page, edu), QStringList({"E", "D", "U", "A", "R", "D", "O", " ", "M", "U", "I",
                                              "T", "O", "S", " "}));
    // A servant without an address row still has a label.
    QCOMPARE(textIn(page, upperNameBox(carla)), "CARLA SEM ENDERECO");

    // Each character is turned and centred in its cell, Arial 8 bold.
    for (int k = 1; k <= 7; ++k) {
        // Cells 1 to 7 hold A, N, A, the blank, L, U and Z. Each must carry exactly one run, the
        // blank included.
        const QRectF cell = cellBox(ana, k);
        const auto runs = runsIn(page, cell);
        QCOMPARE(runs.size(), std::size_t(1));
        // A turned cell draws its character rotated by 90 degrees.
        QCOMPARE(runs[0]->rotation, 90);
        QCOMPARE(runs[0]->font, (koru::engine::Font{"Arial", 8.0, true}));
        QVERIFY(near(runs[0]->rect.center().x(), cell.center().x(), 1e-6));
        QVERIFY(near(runs[0]->rect.center().y(), cell.center().y(), 1e-6));
    }

    // The long name is cut at the height of its boxes, which neither grow nor move anything.
    for (const QRectF& box : {upperNameBox(edu), lowerNameBox(edu)}) {
        const auto runs = runsIn(page, box);
        QVERIFY(runs.size() >= 1);
        QString shown;
        for (const auto* run : runs) {
            QVERIFY(run->rect.top() >= box.top() - 1e-6);
            // Only the first run may reach past the box's bottom, so a box always shows at least
            // its first line.
            QVERIFY2(run->rect.bottom() <= box.bottom() + 1e-6 || run == runs.front(),
                     qPrintable(run->text));
            QCOMPARE(run->font, (koru::engine::Font{"Arial", 8.0, false}));
            // Rebuilds the visible text by joining the runs with single blanks, as the name was
            // broken at its blanks.
            shown += (shown.isEmpty() ? "" : " ") + run->text;
        }
        // What is shown must be a strict prefix of the full name: it was cut, not reflowed or
        // shortened in the middle.
        QVERIFY(eduardo.startsWith(shown));
        QVERIFY(shown.size() < eduardo.size());
    }
    // Both boxes cut the name at the same point.
    QCOMPARE(textIn(page, lowerNameBox(edu)), textIn(page, upperNameBox(edu)));
}

void LabelsTest::emptySelectionPrintsOneBlankPage() {
    loadServants();
    // No fixture servant has this number, so the query returns no rows.
    const Document document = print(byNumbers(-1, "123456"));
    QCOMPARE(labels_->query().rowCount(), 0);
    QCOMPARE(document.pageCount(), 1);
    // An empty selection still yields one page, with nothing on it.
    QVERIFY(document.page(0).isBlank());
}

void LabelsTest::pdfPositions() {
    loadServants();
    const Document document = print(byName(-1, "", ""));
    // The temporary directory and the PDF inside it are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath("etiquetas.pdf");
    koru::engine::writePdf(document, path);
    const auto sizes = readPdfPageSizes(path);
    QCOMPARE(sizes.size(), std::size_t(1));
    // The PDF page must keep the custom 210 by 310 mm paper, within 0.1 mm.
    QVERIFY(near(sizes[0].widthMm, 210.0, 0.1) && near(sizes[0].heightMm, 310.0, 0.1));
    // The PDF title comes from the page setup's document name.
    QCOMPARE(pdfInfo(path, "Title"), QStringLiteral("Report"));
    const auto words = readPdfWords(path);
    // Left edges exact to 0.1 mm; tops within the font's internal leading.
    const auto wordAt = [&](const QString& text, const QRectF& box) {
        for (const auto& word : words)
            if (word.text == text && near(word.rect.left(), box.left(), 0.1) &&
                near(word.rect.top(), box.top(), 1.0))
                return true;
        return false;
    };
    QVERIFY(wordAt("ANA", upperNameBox(labelOrigin(15, 15, 1, 0))));
    QVERIFY(wordAt("ANA", lowerNameBox(labelOrigin(15, 15, 1, 0))));
    QVERIFY(wordAt("HELENA", upperNameBox(labelOrigin(15, 15, 2, 1))));
    QVERIFY(wordAt("CARLA", lowerNameBox(labelOrigin(15, 15, 3, 0))));
    // Turned characters: centred in their cells.
    const auto centredIn = [&](const QString& text, const QRectF& cell) {
        for (const auto& word : words)
            if (word.text == text && near(word.rect.center().x(), cell.center().x(), 0.5) &&
                near(word.rect.center().y(), cell.center().y(), 0.5))
                return true;
        return false;
    };
    // BRUNO D'OURO is in slot 2. Cell 1 holds B, cell 7 holds the D after the blank, and cell 12
    // holds the final O.
    const QPointF bruno = labelOrigin(15, 15, 2, 0);
    QVERIFY(centredIn("B", cellBox(bruno, 1)));
    QVERIFY(centredIn("D", cellBox(bruno, 7)));
    QVERIFY(centredIn("O", cellBox(bruno, 12)));
    const QString fonts = pdfFonts(path);
    // The model asks for Arial; the PDF is expected to embed LiberationSans in bold and regular.
    // The trailing blank separates the regular face from the name with the -Bold suffix.
    QVERIFY2(fonts.contains("LiberationSans-Bold") && fonts.contains("LiberationSans "),
             qPrintable(fonts));
}

// With QtGui included, QTEST_MAIN creates a QGuiApplication, which the painting and PDF tests
// need.
QTEST_MAIN(LabelsTest)
#include "tst_labels.moc"
