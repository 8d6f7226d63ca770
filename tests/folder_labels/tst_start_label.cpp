// "Começar na etiqueta" on the folder label sheet, over rows held in memory: the positions
// before the start stay empty on the first sheet only, counted across the rows.
#include <QtTest>

#include "LabelPages.h"
#include "engine/Document.h"
#include "engine/Pipeline.h"
#include "engine/Report.h"
#include "reports/folder_labels/FolderLabelLayout.h"
#include "reports/folder_labels/SheetMargins.h"

using namespace label_pages;
using koru::engine::VectorPipeline;
using koru::reports::folder_labels::labelsPerSheet;

class FolderStartLabelTest : public QObject {
    Q_OBJECT
private slots:
    void emptyPositionsOnTheFirstSheet_data();
    void emptyPositionsOnTheFirstSheet();
};

void FolderStartLabelTest::emptyPositionsOnTheFirstSheet_data() {
    QTest::addColumn<int>("start");
    QTest::newRow("from 1") << 1;
    QTest::newRow("from the middle of a row") << 14;
    QTest::newRow("from the last") << labelsPerSheet;
}

void FolderStartLabelTest::emptyPositionsOnTheFirstSheet() {
    QFETCH(int, start);
    const int count = 40;
    std::vector<QVariantMap> data;
    for (int n = 1; n <= count; ++n)
        data.push_back({{"NUMMATRIC", QString::number(n)}, {"NOME", QStringLiteral("N%1").arg(n)}});
    VectorPipeline rows(data);
    koru::engine::Report report;
    koru::reports::folder_labels::buildFolderLabelSheet(report, &rows);
    // The window's default margins: eight rows of four from 15 mm.
    koru::reports::folder_labels::applySheetMargins(report, {15, 15});
    report.columns().skipPositions = start - 1;
    const koru::engine::Document document = koru::engine::paginate(report);

    const int pages = (start - 1 + count + labelsPerSheet - 1) / labelsPerSheet;
    QCOMPARE(document.pageCount(), pages);
    // Every position of every page: empty before the start, then labels 1, 2, ... across.
    int n = 1;
    for (int page = 0; page < pages; ++page) {
        for (int position = 0; position < labelsPerSheet; ++position) {
            const QRectF box = upperNameBox(labelOrigin(15.0, 15.0, position % 4, position / 4));
            const bool empty = (page == 0 && position < start - 1) || n > count;
            QCOMPARE(textIn(document.page(page), box),
                     empty ? QString() : QStringLiteral("N%1").arg(n++));
        }
    }
    QCOMPARE(n, count + 1);
}

QTEST_MAIN(FolderStartLabelTest)
#include "tst_start_label.moc"
