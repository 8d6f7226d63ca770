// The address block and the three label sheets, laid out over rows held in memory: paper,
// margins, label positions, page filling, name and memo fitting, and one sheet in a PDF.
#include <QTemporaryDir>
#include <QtTest>

#include "../engine/PdfText.h"
#include "LabelPages.h"
#include "engine/Document.h"
#include "engine/PdfExport.h"
#include "engine/Pipeline.h"
#include "engine/Report.h"
#include "reports/mailing_labels/AddressBlock.h"
#include "reports/mailing_labels/LabelSheetLayout.h"

using namespace koru::reports::mailing_labels;
using namespace label_pages;
using koru::engine::VectorPipeline;

// Lets LabelType be a QTest data column for the per-sheet tables.
Q_DECLARE_METATYPE(LabelType)

namespace {

// Builds one row keyed the way the address block reads it. The name is always a string; the other
// columns may be null variants.
QVariantMap addressRow(const QString& name, const QVariant& street, const QVariant& complement,
                       const QVariant& district, const QVariant& city, const QVariant& state,
                       const QVariant& cep) {
    return {{"NOME", name},       {"ENDERECO2", street}, {"complemento", complement},
            {"bairro", district}, {"CIDADE", city},      {"ESTADO", state},
            {"CEP", cep}};
}

// Builds servant n as a row. For example, servant(3) is "SERVIDOR 03" at "RUA 3, 30" in CENTRO,
// Teresina/PI, CEP 64000-000, with an invalid QVariant as its complement, so no complement is
// printed.
QVariantMap servant(int n) {
    return addressRow(QStringLiteral("SERVIDOR %1").arg(n, 2, 10, QLatin1Char('0')),
                      QStringLiteral("RUA %1, %2").arg(n).arg(n * 10), {}, QStringLiteral("CENTRO"),
                      QStringLiteral("Teresina"), QStringLiteral("PI"),
                      QStringLiteral("64000-000"));
}

// Builds servants 1 to count in order, so the k-th label carries servant(k)'s name.
std::vector<QVariantMap> servants(int count) {
    std::vector<QVariantMap> rows;
    for (int n = 1; n <= count; ++n) rows.push_back(servant(n));
    return rows;
}

// A sheet over rows in memory, its memo composed by the address block.
struct Sheet {
    // Holds the rows the report reads; the report is given this member's address.
    VectorPipeline rows;
    koru::engine::Report report;
    // Counts how often the report asked for a memo: once per label printed, and never on an empty
    // sheet.
    int memoCalls = 0;

    // The report gets the address of rows and the memo lambda captures this, so a Sheet must stay
    // where it was built; every test builds it in place. The lambda builds the memo from whatever
    // row the pipeline is on when it is called.
    Sheet(LabelType type, std::vector<QVariantMap> data) : rows(std::move(data)) {
        report.setPipeline(&rows);
        buildLabelSheet(report, type, [this] {
            ++memoCalls;
            return QStringList{addressBlock(rows)};
        });
    }
    // Lays the report out into pages of positioned text runs.
    koru::engine::Document paginate() { return koru::engine::paginate(report); }
};

// Returns a null QVariant typed as QString, as a database gives for a NULL column. The address
// block treats it like "" for the complement, as the two rows below show.
QVariant null() { return QVariant(QMetaType::fromType<QString>()); }

}  // namespace

// Lays out sheets over rows held in memory, with no database, and checks them against the geometry
// in LabelPages.
class SheetsTest : public QObject {
    Q_OBJECT
private slots:
    void addressBlock_data();
    void addressBlock();
    void addressBlockFindsColumnsWithoutRegardToCase();

    void pageSetup_data();
    void pageSetup();
    void fullPageAndOneMore_data();
    void fullPageAndOneMore();
    void nineLabelsOnSevenByTwo();
    void noRowsGiveOneBlankPage_data();
    void noRowsGiveOneBlankPage();
    void longNameIsCutOnOneLine();
    void longAddressWrapsAtBlanksAndIsCutAtTheMemoBottom();
    void eachLabelHasItsOwnAddress();
    void pdfPositions();
};

// Each row pairs an address with the exact block it produces. Captions and " - " separators always
// appear; the complement and its separator appear only when it has text.
void SheetsTest::addressBlock_data() {
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QString>("expected");
    const QString full =
        "Endereco: RUA 1, 20 - CASA 2 - Bairro: BAIRRO 3 - Cidade: CIDADE 4/UF - CEP: 00000-000";
    const QString noComplement =
        "Endereco: RUA 1, 20 - Bairro: BAIRRO 3 - Cidade: CIDADE 4/UF - CEP: 00000-000";
    // clang-format off
    QTest::newRow("complete") << addressRow("X", "RUA 1, 20", "CASA 2", "BAIRRO 3", "CIDADE 4", "UF", "00000-000") << full;
    QTest::newRow("null complement") << addressRow("X", "RUA 1, 20", null(), "BAIRRO 3", "CIDADE 4", "UF", "00000-000") << noComplement;
    QTest::newRow("empty complement") << addressRow("X", "RUA 1, 20", "", "BAIRRO 3", "CIDADE 4", "UF", "00000-000") << noComplement;
    // A complement of blanks is not treated as empty and is kept as it is, giving "-     -".
    QTest::newRow("blanks-only complement kept") << addressRow("X", "RUA 1, 20", "   ", "BAIRRO 3", "CIDADE 4", "UF", "00000-000")
        << "Endereco: RUA 1, 20 -     - Bairro: BAIRRO 3 - Cidade: CIDADE 4/UF - CEP: 00000-000";
    // A null street leaves its caption followed by nothing.
    QTest::newRow("null street or number, complement") << addressRow("X", null(), "FUNDOS", "B", "C", "UF", "1")
        << "Endereco:  - FUNDOS - Bairro: B - Cidade: C/UF - CEP: 1";
    QTest::newRow("null street or number, no complement") << addressRow("X", null(), null(), "B", "C", "UF", "1")
        << "Endereco:  - Bairro: B - Cidade: C/UF - CEP: 1";
    // With every column null, only the captions, separators and "/" remain.
    QTest::newRow("every column null keeps the captions") << addressRow("X", null(), null(), null(), null(), null(), null())
        << "Endereco:  - Bairro:  - Cidade: / - CEP: ";
    // Values are printed as they come, with leading and trailing blanks and lower case kept.
    QTest::newRow("nothing trimmed or changed in case") << addressRow("X", " rua a, 1 ", " ap 2 ", "Centro ", " são luís", "ma", " 65000-000 ")
        << "Endereco:  rua a, 1  -  ap 2  - Bairro: Centro  - Cidade:  são luís/ma - CEP:  65000-000 ";
    // clang-format on
}

// addressBlock reads the pipeline's current row, so first() must come before it.
void SheetsTest::addressBlock() {
    QFETCH(QVariantMap, row);
    QFETCH(QString, expected);
    VectorPipeline rows({row});
    rows.first();
    QCOMPARE(koru::reports::mailing_labels::addressBlock(rows), expected);
}

// Columns are looked up regardless of case, so a row keyed in mixed case still fills every part of
// the block.
void SheetsTest::addressBlockFindsColumnsWithoutRegardToCase() {
    // The database returns the aliases in lower case.
    VectorPipeline rows({{{"endereco2", "R, 1"},
                          {"COMPLEMENTO", "A"},
                          {"Bairro", "B"},
                          {"cidade", "C"},
                          {"estado", "D"},
                          {"cep", "E"}}});
    rows.first();
    QCOMPARE(koru::reports::mailing_labels::addressBlock(rows),
             QStringLiteral("Endereco: R, 1 - A - Bairro: B - Cidade: C/D - CEP: E"));
}

// Gives each sheet's report name and the names of its name-text and address-memo components.
void SheetsTest::pageSetup_data() {
    QTest::addColumn<LabelType>("type");
    QTest::addColumn<QString>("reportName");
    QTest::addColumn<QString>("nameText");
    QTest::addColumn<QString>("memo");
    QTest::newRow("7 x 2") << LabelType::Sheet7x2 << "ppReport7x2"
                           << "ppDBText82"
                           << "ppDBMemoEndereco3";
    QTest::newRow("8 x 2") << LabelType::Sheet8x2 << "ppReport8x2"
                           << "ppReport9DBText1"
                           << "ppDBMemoEndereco2";
    QTest::newRow("10 x 2") << LabelType::Sheet10x2 << "ppReport10x2"
                            << "ppDBText6"
                            << "ppDBMemoEndereco1";
}

// Builds each sheet with no rows and compares its page setup, bands and its two detail components
// with the sheet geometry.
void SheetsTest::pageSetup() {
    QFETCH(LabelType, type);
    QFETCH(QString, reportName);
    QFETCH(QString, nameText);
    QFETCH(QString, memo);
    const SheetGeometry& sheet = geometry(type);
    // Built empty, because the page setup and bands do not depend on the rows.
    Sheet built(type, {});
    const koru::engine::Report& report = built.report;
    const auto& setup = report.pageSetup();
    QCOMPARE(labelSheetNames(type).report, reportName);
    QCOMPARE(setup.paper().name, QString::fromLatin1(sheet.paperName));
    QCOMPARE(setup.paper().width.toMm(), sheet.paperWidth);
    QCOMPARE(setup.paper().height.toMm(), sheet.paperHeight);
    QCOMPARE(setup.orientation(), koru::engine::Orientation::Portrait);
    QCOMPARE(setup.topMargin().toMm(), sheet.top);
    QCOMPARE(setup.bottomMargin().toMm(), sheet.bottom);
    QCOMPARE(setup.leftMargin().toMm(), sheet.left);
    QCOMPARE(setup.rightMargin().toMm(), sheet.right);
    QCOMPARE(setup.documentName(), QStringLiteral("ppReport9"));
    QCOMPARE(setup.printerName(), QStringLiteral("Default"));
    QCOMPARE(setup.paperSource(), QStringLiteral("Bandeja 1"));
    QCOMPARE(report.pageHeader().height().toMm(), sheet.header);
    QCOMPARE(report.columnHeader().height().toMm(), 0.0);
    QCOMPARE(report.columnFooter().height().toMm(), 0.0);
    QCOMPARE(report.detail().height().toMm(), sheet.pitch);
    QVERIFY(!report.detail().isDynamic());
    QCOMPARE(report.columns().count, 2);
    QCOMPARE(report.columnLeft(0).toMm(), sheet.column[0]);
    QCOMPARE(report.columnLeft(1).toMm(), sheet.column[1]);
    QCOMPARE(report.columnWidth(0).toMm(), sheet.columnWidth);
    // Column 2 of the 7 x 2 sheet is cut at the right margin.
    const double room = sheet.paperWidth - sheet.right - sheet.column[1];
    QVERIFY(near(report.columnWidth(1).toMm(), std::min(sheet.columnWidth, room)));
    // With no rows the report prints one blank page, which noRowsGiveOneBlankPage checks from the
    // output side.
    QCOMPARE(report.noDataBehaviour(), koru::engine::NoDataBehaviour::BlankPage);
    QVERIFY(report.previewOptions().thumbnails);
    QVERIFY(!report.previewOptions().outline);
    QVERIFY(!report.previewOptions().search);
    QVERIFY(report.pageHeader().components().empty());
    QCOMPARE(report.detail().components().size(), std::size_t(2));

    // Looks up the name component by the name given for the sheet; it prints NOME on one line,
    // without wrapping.
    const auto& name = report.component<koru::engine::DataText>(nameText);
    QCOMPARE(name.field(), QStringLiteral("NOME"));
    QVERIFY(!name.isWordWrapped());
    QCOMPARE(name.style().font, (koru::engine::Font{"Arial", 9.0, false}));
    QCOMPARE(name.style().hAlign, koru::engine::HAlign::Left);
    const auto& address = report.component<koru::engine::DataMemo>(memo);
    QCOMPARE(address.style().font, (koru::engine::Font{"Arial", 10.0, false}));
}

void SheetsTest::fullPageAndOneMore_data() {
    QTest::addColumn<LabelType>("type");
    QTest::newRow("7 x 2") << LabelType::Sheet7x2;
    QTest::newRow("8 x 2") << LabelType::Sheet8x2;
    QTest::newRow("10 x 2") << LabelType::Sheet10x2;
}

// On each sheet, lays out one label more than a page holds: the first page must be full and the
// extra label alone on the second.
void SheetsTest::fullPageAndOneMore() {
    QFETCH(LabelType, type);
    const SheetGeometry& sheet = geometry(type);
    Sheet built(type, servants(sheet.perPage() + 1));
    const koru::engine::Document document = built.paginate();
    QCOMPARE(document.pageCount(), 2);
    QCOMPARE(document.pageSetup().documentName(), QStringLiteral("ppReport9"));
    // Down the left column, then down the right one; each label's name and memo in place.
    const auto& first = document.page(0);
    // n counts labels across both columns, so with 8 rows the right column starts at n = 9.
    int n = 1;
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < sheet.rows; ++row, ++n) {
            const QVariantMap expected = servant(n);
            QCOMPARE(textIn(first, sheet.nameBox(column, row)), expected["NOME"].toString());
            QCOMPARE(
                textIn(first, sheet.memoBox(column, row)).replace('|', ' '),
                QStringLiteral(
                    "Endereco: RUA %1, %2 - Bairro: CENTRO - Cidade: Teresina/PI - CEP: 64000-000")
                    .arg(n)
                    .arg(n * 10));
        }
    }
    // The first page holds exactly perPage labels, with nothing beyond the two columns.
    QCOMPARE(int(labelsOn(first, sheet).size()), sheet.perPage());
    // The next label starts a new page, at the top of its left column.
    const auto labels = labelsOn(document.page(1), sheet);
    QCOMPARE(labels.size(), std::size_t(1));
    QCOMPARE(labels[0].column, 0);
    QCOMPARE(labels[0].row, 0);
    QCOMPARE(labels[0].name, servant(sheet.perPage() + 1)["NOME"].toString());
    // The lowest label ends above the bottom limit; one more row would not.
    const double lastBottom = sheet.labelsTop() + sheet.rows * sheet.pitch;
    QVERIFY(lastBottom <= sheet.paperHeight - sheet.bottom);
    QVERIFY(lastBottom + sheet.pitch > sheet.paperHeight - sheet.bottom);
    // Exactly one memo per label, 2 x rows + 1 in all; no memo is built for an empty place.
    QCOMPARE(built.memoCalls, sheet.perPage() + 1);
}

// Nine labels on the seven-row sheet: 7 down the left column and 2 starting the right, on one
// page.
void SheetsTest::nineLabelsOnSevenByTwo() {
    Sheet built(LabelType::Sheet7x2, servants(9));
    const koru::engine::Document document = built.paginate();
    QCOMPARE(document.pageCount(), 1);
    QCOMPARE(columnNames(document.page(0), sheet7x2, 0),
             QStringList({"SERVIDOR 01", "SERVIDOR 02", "SERVIDOR 03", "SERVIDOR 04", "SERVIDOR 05",
                          "SERVIDOR 06", "SERVIDOR 07"}));
    QCOMPARE(columnNames(document.page(0), sheet7x2, 1),
             QStringList({"SERVIDOR 08", "SERVIDOR 09"}));
    // The first name on the right column: 109 + 4.763 from the left edge, 23.35 + 4.498 down.
    const QRectF name = document.page(0).textRuns("SERVIDOR 08").front()->clip;
    QVERIFY(sameRect(name, QRectF(113.763, 27.848, 93.134, 3.969)));
}

void SheetsTest::noRowsGiveOneBlankPage_data() { fullPageAndOneMore_data(); }

// With no rows there is one page with nothing on it, and the memo is never asked for.
void SheetsTest::noRowsGiveOneBlankPage() {
    QFETCH(LabelType, type);
    Sheet built(type, {});
    const koru::engine::Document document = built.paginate();
    QCOMPARE(document.pageCount(), 1);
    QVERIFY(document.page(0).isBlank());
    QCOMPARE(built.memoCalls, 0);
}

// A name far wider than its box prints as a single run, clipped to the box, holding a leading part
// of the name and set at the box's top-left corner.
void SheetsTest::longNameIsCutOnOneLine() {
    const QString longName = QStringLiteral(
        "MARIA DA CONCEIÇÃO DOS SANTOS NASCIMENTO DE ALBUQUERQUE CAVALCANTI FILHA DE OLIVEIRA");
    std::vector<QVariantMap> rows{servant(1)};
    rows[0]["NOME"] = longName;
    Sheet built(LabelType::Sheet10x2, rows);
    const auto document = built.paginate();
    const QRectF box = sheet10x2.nameBox(0, 0);
    // The first label's name starts 7.91 mm from the left edge and 20.848 mm from the top.
    QVERIFY(sameRect(box, QRectF(7.91, 20.848, 93.398, 3.969)));
    // Runs are matched to the first label by their clip rectangle, not by their text.
    std::vector<const koru::engine::TextRun*> runs;
    for (const auto& run : document.page(0).texts)
        if (sameRect(run.clip, box)) runs.push_back(&run);
    QCOMPARE(runs.size(), std::size_t(1));
    QVERIFY2(runs[0]->text.size() < longName.size() && longName.startsWith(runs[0]->text),
             qPrintable(runs[0]->text));
    QVERIFY(near(runs[0]->rect.left(), box.left()));
    QVERIFY(near(runs[0]->rect.top(), box.top()));
}

// A street of 31 words makes the address far longer than the 10 x 2 memo can hold.
void SheetsTest::longAddressWrapsAtBlanksAndIsCutAtTheMemoBottom() {
    QString street = QStringLiteral("AVENIDA");
    for (int i = 0; i < 30; ++i) street += QStringLiteral(" PALAVRA%1").arg(i);
    std::vector<QVariantMap> rows{servant(1)};
    rows[0]["ENDERECO2"] = street + QStringLiteral(", 100");
    Sheet built(LabelType::Sheet10x2, rows);
    const auto document = built.paginate();
    const QRectF memo = sheet10x2.memoBox(0, 0);
    VectorPipeline one(rows);
    one.first();
    // Splits the block at single blanks, to compare whole words with what was printed.
    const QStringList words = koru::reports::mailing_labels::addressBlock(one).split(' ');
    QStringList printed;
    int lines = 0;
    // Each run clipped to the first label's memo is one printed line, and no line may pass the
    // memo's right edge.
    for (const auto& run : document.page(0).texts) {
        if (!sameRect(run.clip, memo)) continue;
        ++lines;
        QVERIFY2(run.rect.right() <= memo.right() + 1e-6, qPrintable(run.text));
        printed += run.text.split(' ');
    }
    // Wrapped lines of the 12.435 mm memo: as many as fit, the rest not printed.
    QVERIFY2(lines >= 2 && lines < 5, qPrintable(QString::number(lines)));
    // Some words must be left out, and the printed ones must be the block's first words in order,
    // so lines break only at blanks and the text is cut at the end.
    QVERIFY(printed.size() < words.size());
    // Whole words, in order, from the start of the block.
    QCOMPARE(printed, words.mid(0, printed.size()));
}

// Three rows with a complement only on the second. Each memo must come from its own row, so the
// second label's complement must not carry into the third.
void SheetsTest::eachLabelHasItsOwnAddress() {
    std::vector<QVariantMap> rows{servant(1), servant(2), servant(3)};
    rows[1]["complemento"] = QStringLiteral("BLOCO B");
    Sheet built(LabelType::Sheet8x2, rows);
    // page is a copy, because the document returned by paginate() is a temporary.
    const auto page = built.paginate().page(0);
    QCOMPARE(textIn(page, sheet8x2.memoBox(0, 0)).replace('|', ' '),
             QStringLiteral(
                 "Endereco: RUA 1, 10 - Bairro: CENTRO - Cidade: Teresina/PI - CEP: 64000-000"));
    QCOMPARE(textIn(page, sheet8x2.memoBox(0, 1)).replace('|', ' '),
             QStringLiteral(
                 "Endereco: RUA 2, 20 - BLOCO B - Bairro: CENTRO - Cidade: Teresina/PI - CEP: "
                 "64000-000"));
    QCOMPARE(textIn(page, sheet8x2.memoBox(0, 2)).replace('|', ' '),
             QStringLiteral(
                 "Endereco: RUA 3, 30 - Bairro: CENTRO - Cidade: Teresina/PI - CEP: 64000-000"));
}

// Writes nine labels on the 7 x 2 sheet to a PDF. The page must measure 215.9 by 279.401 mm and
// carry the document name as its title.
void SheetsTest::pdfPositions() {
    Sheet built(LabelType::Sheet7x2, servants(9));
    const auto document = built.paginate();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("etiquetas.pdf");
    koru::engine::writePdf(document, path);
    const auto sizes = readPdfPageSizes(path);
    QCOMPARE(sizes.size(), std::size_t(1));
    QVERIFY(near(sizes[0].widthMm, 215.9, 0.1) && near(sizes[0].heightMm, 279.401, 0.1));
    QCOMPARE(pdfInfo(path, "Title"), QStringLiteral("ppReport9"));
    const auto words = readPdfWords(path);
    // Looks for a word whose left edge is within 0.1 mm, and whose top is within 1.5 mm, of the
    // box's.
    const auto wordAt = [&](const QString& text, const QRectF& box) {
        for (const auto& word : words)
            if (word.text == text && near(word.rect.left(), box.left(), 0.1) &&
                near(word.rect.top(), box.top(), 1.5))
                return true;
        return false;
    };
    // Names: 6.35 + 4.763 across, 23.35 + row x 33.9 + 4.498 down; 109 + 4.763 on the right.
    QVERIFY(wordAt("SERVIDOR", QRectF(11.113, 27.848, 93.134, 3.969)));
    // The seventh label, at the bottom of the left column, sits 27.848 + 6 x 33.9 = 231.248 mm
    // down.
    QVERIFY(wordAt("SERVIDOR", QRectF(11.113, 27.848 + 6 * 33.9, 93.134, 3.969)));
    // SERVIDOR 09, in the second row of the right column.
    QVERIFY(wordAt("SERVIDOR", QRectF(113.763, 27.848 + 33.9, 93.134, 3.969)));
    // Memos: 6.35 + 4.498 across, 23.35 + 9.79 down.
    QVERIFY(wordAt("Endereco:", QRectF(10.848, 33.14, 94.721, 19.844)));
    // The memo of SERVIDOR 09 sits 109 + 4.498 = 113.498 mm across and 33.14 + 33.9 mm down.
    QVERIFY(wordAt("Endereco:", QRectF(113.498, 33.14 + 33.9, 94.721, 19.844)));
    // The components ask for Arial, but the PDF must list LiberationSans among its fonts.
    const QString fonts = pdfFonts(path);
    QVERIFY2(fonts.contains(QLatin1String("LiberationSans")), qPrintable(fonts));
}

QTEST_MAIN(SheetsTest)
#include "tst_sheets.moc"
