// "Começar na etiqueta" on the three label sheets, over rows held in memory: the positions
// before the start stay empty on the first sheet only, counted down the columns.
#include <QtTest>

#include "LabelPages.h"
#include "engine/Document.h"
#include "engine/Pipeline.h"
#include "engine/Report.h"
#include "reports/mailing_labels/AddressBlock.h"
#include "reports/mailing_labels/LabelSheetLayout.h"

using namespace koru::reports::mailing_labels;
using namespace label_pages;
using koru::engine::VectorPipeline;

// Registers LabelType with Qt's meta-type system, which QTest::addColumn and QFETCH need before
// the enum can be a data column.
Q_DECLARE_METATYPE(LabelType)

class StartLabelTest : public QObject {
    Q_OBJECT
private slots:
    void emptyPositionsOnTheFirstSheet_data();
    void emptyPositionsOnTheFirstSheet();
};

void StartLabelTest::emptyPositionsOnTheFirstSheet_data() {
    QTest::addColumn<LabelType>("type");
    QTest::addColumn<int>("start");
    for (const auto& [type, name] :
         {std::pair{LabelType::Sheet7x2, "7 x 2"}, std::pair{LabelType::Sheet8x2, "8 x 2"},
          std::pair{LabelType::Sheet10x2, "10 x 2"}}) {
        // Three starts per sheet: 1 leaves nothing empty, half plus one leaves the whole first
        // column empty (8 x 2: 16 per sheet, start 9, positions 0 to 7 empty), and the last start
        // leaves a single label on the first sheet.
        const int perSheet = labelsPerSheet(type);
        QTest::addRow("%s from 1", name) << type << 1;
        QTest::addRow("%s from the middle", name) << type << perSheet / 2 + 1;
        QTest::addRow("%s from the last", name) << type << perSheet;
    }
}

void StartLabelTest::emptyPositionsOnTheFirstSheet() {
    QFETCH(LabelType, type);
    QFETCH(int, start);
    const SheetGeometry& sheet = geometry(type);
    // The page arithmetic below uses sheet.perPage(), so the count the window code uses must agree
    // with the geometry the labels are read back with.
    QCOMPARE(labelsPerSheet(type), sheet.perPage());
    // A sheet and a half of labels.
    const int count = sheet.perPage() + sheet.perPage() / 2;
    std::vector<QVariantMap> data;
    for (int n = 1; n <= count; ++n)
        data.push_back({{"NOME", QStringLiteral("SERVIDOR %1").arg(n)}, {"CEP", "64000-000"}});
    VectorPipeline rows(data);
    koru::engine::Report report;
    report.setPipeline(&rows);
    // The lambda reads the pipeline's current row each time a label is drawn, so each label gets
    // its own row's address block.
    buildLabelSheet(report, type, [&rows] { return QStringList{addressBlock(rows)}; });
    // The spin box is 1-based and the layout counts positions to skip, hence the minus one; start
    // 1 skips nothing.
    report.columns().skipPositions = start - 1;
    const koru::engine::Document document = koru::engine::paginate(report);

    // Ceiling of the skipped positions plus the labels over one sheet, e.g. 8 x 2 from 16: (15 +
    // 24 + 15) / 16 = 3 pages.
    const int pages = (start - 1 + count + sheet.perPage() - 1) / sheet.perPage();
    QCOMPARE(document.pageCount(), pages);
    // Label n stands at position start + n - 1, down the first column, then the second.
    int n = 1;
    for (int page = 0; page < pages; ++page) {
        const std::vector<FoundLabel> labels = labelsOn(document.page(page), sheet);
        // Only the first sheet begins past position 0; later sheets fill from the top of the first
        // column.
        int position = page == 0 ? start - 1 : 0;
        // A page holds the free positions left on the sheet or the rows still unprinted, whichever
        // is fewer.
        QCOMPARE(int(labels.size()), std::min(sheet.perPage() - position, count - n + 1));
        for (const FoundLabel& label : labels) {
            QCOMPARE(label.name, QStringLiteral("SERVIDOR %1").arg(n++));
            // Positions run down a column before moving right, so with 8 rows position 9 is column
            // 1, row 1.
            QCOMPARE(label.column, position / sheet.rows);
            QCOMPARE(label.row, position % sheet.rows);
            ++position;
        }
    }
    // After the last page n has passed every row once, so no label was lost or repeated.
    QCOMPARE(n, count + 1);
}

QTEST_MAIN(StartLabelTest)
#include "tst_start_label.moc"
