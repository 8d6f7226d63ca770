// The check of cut texts on the three mailing label sheets, over rows held in memory: which
// labels are listed, with what page, position, registration number, name and box; that a name
// that just fits is not listed, nor an accented one that fits though its bytes outnumber the
// letters that fit; that nothing is noted when the check is off; and the preview's
// "Conferência", growing with the pages and taking the view to the box chosen.
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QtTest>

#include "LabelPages.h"
#include "engine/CutTexts.h"
#include "engine/Document.h"
#include "engine/PageStream.h"
#include "engine/Pipeline.h"
#include "engine/Report.h"
#include "engine/TextLayout.h"
#include "engine/preview/CutTextPane.h"
#include "engine/preview/PageView.h"
#include "engine/preview/PreviewDialog.h"
#include "reports/mailing_labels/AddressBlock.h"
#include "reports/mailing_labels/LabelSheetLayout.h"

using namespace koru::reports::mailing_labels;
using namespace label_pages;
using koru::engine::CutText;
using koru::engine::CutTexts;
using koru::engine::VectorPipeline;

Q_DECLARE_METATYPE(LabelType)

namespace {

const koru::engine::Font nameFont{QStringLiteral("Arial"), 9.0, false};

QVariantMap servant(int n) {
    return {{"NUMMATRIC", QString::number(1000 + n)},
            {"NOME", QStringLiteral("SERVIDOR %1").arg(n)},
            {"ENDERECO2", QStringLiteral("RUA %1, %2").arg(n).arg(n * 10)},
            {"bairro", "CENTRO"},
            {"CIDADE", "Teresina"},
            {"ESTADO", "PI"},
            {"CEP", "64000-000"}};
}

struct Sheet {
    VectorPipeline rows;
    koru::engine::Report report;
    Sheet(LabelType type, std::vector<QVariantMap> data) : rows(std::move(data)) {
        report.setPipeline(&rows);
        buildLabelSheet(report, type, [this] { return QStringList{addressBlock(rows)}; });
    }
};

// The longest run of `letters` repeated that fits `width` at the name's font.
QString justFitting(const QString& letters, double width) {
    QString name = letters;
    while (koru::engine::textWidth(nameFont, name + letters) <= width) name += letters;
    return name;
}

QString longAddress() {
    QString street = QStringLiteral("AVENIDA");
    for (int i = 0; i < 30; ++i) street += QStringLiteral(" PALAVRA%1").arg(i);
    return street + QStringLiteral(", 100");
}

// The cuts as the stream's pages note them, taken page by page.
CutTexts cutsOf(koru::engine::Report& report, int* pages = nullptr) {
    CutTexts cuts;
    koru::engine::PageStream stream(report);
    int count = 0;
    while (std::optional<koru::engine::Page> page = stream.next()) {
        cuts.add(*page);
        ++count;
    }
    if (pages) *pages = count;
    return cuts;
}

// Every cut as "page/position registration name box".
QStringList described(const CutTexts& cuts) {
    QStringList lines;
    for (const CutText& cut : cuts.entries())
        lines << QStringLiteral("%1/%2 %3 %4 %5")
                     .arg(cut.page + 1)
                     .arg(cut.position)
                     .arg(cut.registration, cut.name, cut.box);
    return lines;
}

}  // namespace

class CutCheckTest : public QObject {
    Q_OBJECT
private slots:
    void listsCutBoxes_data();
    void listsCutBoxes();
    void positionsCountTheSkippedLabels();
    void nothingNotedWhenTheCheckIsOff();
    void summaryAndListLines();
    void previewListsAsPagesArriveAndMarksTheBoxChosen();
    void previewSaysQuietlyThatNothingIsCut();
    void previewCancelledSaysHowFarItChecked();
};

void CutCheckTest::listsCutBoxes_data() {
    QTest::addColumn<LabelType>("type");
    QTest::newRow("7 x 2") << LabelType::Sheet7x2;
    QTest::newRow("8 x 2") << LabelType::Sheet8x2;
    QTest::newRow("10 x 2") << LabelType::Sheet10x2;
}

void CutCheckTest::listsCutBoxes() {
    QFETCH(LabelType, type);
    const SheetGeometry& sheet = geometry(type);
    const QString fits = justFitting(QStringLiteral("M"), sheet.name.width());
    // Accented capitals are two bytes each in UTF-8 and measure as the letters they are.
    const QString accented = justFitting(QStringLiteral("ÇÃÉÔ"), sheet.name.width());
    QVERIFY(accented.toUtf8().size() > fits.size());

    std::vector<QVariantMap> rows;
    for (int n = 1; n <= sheet.perPage() + 2; ++n) rows.push_back(servant(n));
    rows[1]["NOME"] = fits;
    rows[2]["NOME"] = fits + QLatin1Char('M');
    rows[3]["NOME"] = accented;
    rows[4]["ENDERECO2"] = longAddress();
    // Down the first column and into the second: position 9 on every sheet.
    rows[8]["NOME"] = fits + QStringLiteral("MM");
    rows[8]["ENDERECO2"] = longAddress();
    // The first label of the second page.
    rows[std::size_t(sheet.perPage())]["NOME"] = fits + fits;

    Sheet built(type, rows);
    int pages = 0;
    const CutTexts cuts = cutsOf(built.report, &pages);
    QCOMPARE(pages, 2);
    const QString last = QString::number(1000 + sheet.perPage() + 1);
    QCOMPARE(described(cuts),
             QStringList({"1/3 1003 " + fits + "M nome", "1/5 1005 SERVIDOR 5 endereço",
                          "1/9 1009 " + fits + "MM nome", "1/9 1009 " + fits + "MM endereço",
                          "2/1 " + last + " " + fits + fits + " nome"}));
    QCOMPARE(cuts.recordCount(), 4);
    // The listed box is the box on the paper: position 9 is row 9 of the first column on
    // the 10 x 2 sheet, row 2 of the second on the 7 x 2 one.
    const int column = 8 / sheet.rows;
    const int row = 8 % sheet.rows;
    QVERIFY(sameRect(cuts.entries()[2].rect, sheet.nameBox(column, row)));
    QVERIFY(sameRect(cuts.entries()[3].rect, sheet.memoBox(column, row)));
}

// A sheet started on label 5: the first label printed is at position 5.
void CutCheckTest::positionsCountTheSkippedLabels() {
    std::vector<QVariantMap> rows{servant(1), servant(2)};
    rows[1]["ENDERECO2"] = longAddress();
    Sheet built(LabelType::Sheet8x2, rows);
    built.report.columns().skipPositions = 4;
    QCOMPARE(described(cutsOf(built.report)), QStringList{"1/6 1002 SERVIDOR 2 endereço"});
}

void CutCheckTest::nothingNotedWhenTheCheckIsOff() {
    std::vector<QVariantMap> rows{servant(1)};
    rows[0]["NOME"] = justFitting(QStringLiteral("M"), sheet10x2.name.width()) + "MMMM";
    rows[0]["ENDERECO2"] = longAddress();
    Sheet built(LabelType::Sheet10x2, rows);
    QVERIFY(built.report.cutCheck().enabled);
    built.report.cutCheck().enabled = false;
    const koru::engine::Document document = koru::engine::paginate(built.report);
    QCOMPARE(document.pageCount(), 1);
    QVERIFY(document.page(0).cuts.empty());
}

void CutCheckTest::summaryAndListLines() {
    koru::engine::CutCheck labels{true, "NUMMATRIC", "NOME", "etiqueta", "etiquetas"};
    koru::engine::CutCheck sheets{true, "NUMMATRIC", "NOME", "ficha", "fichas"};
    QCOMPARE(CutTexts::summary(0, labels), QStringLiteral("Nenhuma etiqueta com texto cortado"));
    QCOMPARE(CutTexts::summary(1, labels), QStringLiteral("1 etiqueta com texto cortado"));
    QCOMPARE(CutTexts::summary(3, labels), QStringLiteral("3 etiquetas com texto cortado"));
    QCOMPARE(CutTexts::summary(0, sheets), QStringLiteral("Nenhuma ficha com texto cortado"));
    QCOMPARE(CutTexts::summary(2, sheets), QStringLiteral("2 fichas com texto cortado"));
    CutText cut;
    cut.page = 1;
    cut.position = 7;
    cut.registration = QStringLiteral("1554193");
    cut.name = QStringLiteral("JOÃO\tDA\nSILVA");
    cut.box = QStringLiteral("endereço");
    QCOMPARE(CutTexts::line(cut), QStringLiteral("2\t7\t1554193\tJOÃO DA SILVA\tendereço\n"));
}

// Runs `inspect` on the preview as it opens (page 1 laid out, the rest not yet).
void asItOpens(koru::engine::Report& report,
               const std::function<void(koru::engine::PreviewDialog&)>& inspect) {
    bool shown = false;
    koru::engine::PreviewDialog::setShowHook([&](koru::engine::PreviewDialog& dialog) {
        shown = true;
        inspect(dialog);
    });
    koru::engine::PreviewDialog::previewReport(report, nullptr);
    koru::engine::PreviewDialog::setShowHook({});
    QVERIFY(shown);
}

// Whether the page view shows a red frame around `box` (millimetres) on `page`: red pixels
// all along the box's left edge, just outside it.
bool framed(koru::engine::PreviewDialog& dialog, int page, const QRectF& box) {
    koru::engine::PageView* view = dialog.pageView();
    const double scale = dialog.pixelsPerMm();
    const QRect around = QRectF(box.left() * scale, view->pageTop(page) + box.top() * scale,
                                box.width() * scale, box.height() * scale)
                             .toAlignedRect()
                             .adjusted(-6, -6, 6, 6);
    const QImage image = view->grab(around).toImage();
    int redRows = 0;
    for (int y = 0; y < image.height(); ++y) {
        bool red = false;
        for (int x = 0; x < 10 && x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            red = red || (c.red() > 180 && c.green() < 90 && c.blue() < 90);
        }
        redRows += red ? 1 : 0;
    }
    return redRows >= image.height() - 12;
}

void CutCheckTest::previewListsAsPagesArriveAndMarksTheBoxChosen() {
    std::vector<QVariantMap> rows;
    for (int n = 1; n <= 23; ++n) rows.push_back(servant(n));
    const QString tooLong = justFitting(QStringLiteral("M"), sheet10x2.name.width()) + "MM";
    rows[2]["NOME"] = tooLong;
    rows[2]["ENDERECO2"] = longAddress();
    rows[21]["ENDERECO2"] = longAddress();
    rows[22]["NOME"] = tooLong;
    Sheet built(LabelType::Sheet10x2, rows);
    asItOpens(built.report, [&](koru::engine::PreviewDialog& dialog) {
        koru::engine::CutTextPane* pane = dialog.cutTextPane();
        QVERIFY(pane);
        QCOMPARE(pane->summary(),
                 QStringLiteral("1 etiqueta com texto cortado até agora (páginas prontas: 1)"));
        QCOMPARE(pane->list()->count(), 2);
        dialog.pageSource().finish();
        // Three labels, four boxes.
        QCOMPARE(pane->summary(), QStringLiteral("3 etiquetas com texto cortado"));
        QCOMPARE(pane->list()->count(), 4);
        QCOMPARE(pane->list()->item(3)->text(),
                 QStringLiteral("Página 2, posição 3 — 1023 — %1 — nome").arg(tooLong));
        QCOMPARE(dialog.currentPage(), 0);
        dialog.resize(900, 700);
        dialog.show();
        pane->list()->setCurrentRow(2);
        QCOMPARE(dialog.currentPage(), 1);
        QCOMPARE(dialog.markedPage(), 1);
        QVERIFY(sameRect(dialog.markedBox(), sheet10x2.memoBox(0, 1)));
        QVERIFY(framed(dialog, 1, dialog.markedBox()));
        pane->list()->setCurrentRow(0);
        QCOMPARE(dialog.currentPage(), 0);
        QVERIFY(sameRect(dialog.markedBox(), sheet10x2.nameBox(0, 2)));
        QVERIFY(framed(dialog, 0, dialog.markedBox()));
        QVERIFY(!framed(dialog, 1, sheet10x2.memoBox(0, 1)));
    });
}

void CutCheckTest::previewSaysQuietlyThatNothingIsCut() {
    Sheet built(LabelType::Sheet8x2, {servant(1), servant(2)});
    asItOpens(built.report, [](koru::engine::PreviewDialog& dialog) {
        dialog.pageSource().finish();
        QVERIFY(dialog.cutTextPane());
        QCOMPARE(dialog.cutTextPane()->summary(),
                 QStringLiteral("Nenhuma etiqueta com texto cortado"));
        QCOMPARE(dialog.cutTextPane()->list()->count(), 0);
        QVERIFY(dialog.cutTextPane()->list()->isHidden());
    });
}

void CutCheckTest::previewCancelledSaysHowFarItChecked() {
    std::vector<QVariantMap> rows;
    for (int n = 1; n <= 45; ++n) rows.push_back(servant(n));
    rows[30]["ENDERECO2"] = longAddress();
    Sheet built(LabelType::Sheet10x2, rows);
    asItOpens(built.report, [](koru::engine::PreviewDialog& dialog) {
        dialog.cancelPagination();
        QCOMPARE(dialog.cutTextPane()->summary(),
                 QStringLiteral("Nenhuma etiqueta com texto cortado até a página 1 (documento "
                                "incompleto)"));
        QVERIFY(dialog.cutTextPane()->list()->isHidden());
    });
}

QTEST_MAIN(CutCheckTest)
#include "tst_cut_check.moc"
