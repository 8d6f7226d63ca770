// The check of cut texts on the folder label sheet, over rows held in memory: a name too long
// for its box, names longer than the strip counted in characters (a letter with its accent,
// composed or not, counts once), names that just fit, and positions across the rows.
#include <QtTest>

#include "LabelPages.h"
#include "engine/CutTexts.h"
#include "engine/PageStream.h"
#include "engine/Pipeline.h"
#include "engine/Report.h"
#include "reports/folder_labels/FolderLabelLayout.h"

using namespace label_pages;
using koru::engine::CutText;
using koru::engine::CutTexts;
using koru::engine::VectorPipeline;

namespace {

// Drains the report one page at a time through PageStream and hands each page to CutTexts::add, so
// the entries build up in the order the stream yields pages; the loop stops when next() returns an
// empty optional.
CutTexts cutsOf(koru::engine::Report& report) {
    CutTexts cuts;
    koru::engine::PageStream stream(report);
    while (std::optional<koru::engine::Page> page = stream.next()) cuts.add(*page);
    return cuts;
}

}  // namespace

class FolderCutCheckTest : public QObject {
    Q_OBJECT
private slots:
    void listsCutBoxes_data();
    void listsCutBoxes();
    void positionsAcrossTheRows();
};

// Each row pairs a name with the boxes expected to be listed as cut, in listing order, where an
// empty list means the name fits everywhere; the strip has 15 cells, so 15 characters fit and 16
// do not, counted as characters rather than bytes or UTF-16 code units.
void FolderCutCheckTest::listsCutBoxes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("boxes");
    const QStringList none;
    const QString decomposed = QStringLiteral("JOSE\u0301 DECOMPOSTO");
    // This guard keeps the combining-accent row meaningful: E followed by U+0301 makes the string
    // 16 code units long while it shows 15 characters (4 + 1 + 1 + 10).
    QCOMPARE(decomposed.size(), 16);
    // clang-format off
    QTest::newRow("short") << "ANA LUZ" << none;
    QTest::newRow("fifteen letters") << "ABCDEFGHIJKLMNO" << none;
    QTest::newRow("sixteen letters") << "ABCDEFGHIJKLMNOP" << QStringList{"faixa"};
    // The 15 characters are 9 + 1 + 5; Ç, Ã and Á take two bytes each in UTF-8, which gives 18
    // bytes.
    QTest::newRow("fifteen with accents, eighteen bytes") << "CONCEIÇÃO ÁVILA" << none;
    QTest::newRow("fifteen with a combining accent, sixteen code units") << decomposed << none;
    QTest::newRow("sixteen with accents") << "CONCEIÇÃO ÁVILAS" << QStringList{"faixa"};
    // Wrapping onto two lines keeps the name inside its box, but at far more than 15 characters it
    // still overflows the strip, so only "faixa" is listed.
    QTest::newRow("two lines that fit")
        << "MARIA DA CONCEIÇÃO DE SOUSA E SILVA" << QStringList{"faixa"};
    QTest::newRow("more lines than the box holds")
        << "EDUARDO MUITOS DEPENDENTES DE OLIVEIRA CASTELO BRANCO NASCIMENTO FILHO NETO SOBRINHO"
        << QStringList{"nome", "faixa"};
    QTest::newRow("a word wider than the box")
        << "PEDRO ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ" << QStringList{"nome", "faixa"};
    // clang-format on
}

// Each run has a single row with registration 482, so every listed entry must be on page 0 at
// position 1; recordCount is 1 whenever anything is cut, so the two boxes of one row count as one
// record.
void FolderCutCheckTest::listsCutBoxes() {
    QFETCH(QString, name);
    QFETCH(QStringList, boxes);
    VectorPipeline rows({{{"NUMMATRIC", "482"}, {"NOME", name}}});
    koru::engine::Report report;
    koru::reports::folder_labels::buildFolderLabelSheet(report, &rows);
    const CutTexts cuts = cutsOf(report);
    QStringList listed;
    for (const CutText& cut : cuts.entries()) {
        QCOMPARE(cut.page, 0);
        QCOMPARE(cut.position, 1);
        QCOMPARE(cut.registration, QStringLiteral("482"));
        QCOMPARE(cut.name, name);
        listed << cut.box;
    }
    QCOMPARE(listed, boxes);
    QCOMPARE(cuts.recordCount(), boxes.isEmpty() ? 0 : 1);
}

// Only rows 6 and 33 carry the 20-character name; row 33 is expected on page 1 at position 1,
// which puts 32 labels on a page.
void FolderCutCheckTest::positionsAcrossTheRows() {
    std::vector<QVariantMap> data;
    for (int n = 1; n <= 34; ++n)
        data.push_back({{"NUMMATRIC", QString::number(n)},
                        {"NOME", n == 6 || n == 33 ? "NOME COMPRIDO DEMAIS" : "CURTO"}});
    VectorPipeline rows(data);
    koru::engine::Report report;
    koru::reports::folder_labels::buildFolderLabelSheet(report, &rows);
    const CutTexts cuts = cutsOf(report);
    // The "CURTO" rows produce nothing, and each long name produces exactly one entry.
    QCOMPARE(cuts.entries().size(), std::size_t(2));
    // The sixth label: second row, second column (top margin 0, columns from the paper's edge).
    const CutText& sixth = cuts.entries()[0];
    QCOMPARE(sixth.page, 0);
    QCOMPARE(sixth.position, 6);
    QCOMPARE(sixth.registration, QStringLiteral("6"));
    // The rectangle is compared with the tolerance of sameRect because its coordinates are sums of
    // doubles.
    QVERIFY(sameRect(sixth.rect, QRectF(columnPitch + 2.385, rowPitch + 15.795, 40.214, 4.763)));
    QCOMPARE(cuts.entries()[1].page, 1);
    QCOMPARE(cuts.entries()[1].position, 1);
    QCOMPARE(cuts.entries()[1].registration, QStringLiteral("33"));
}

QTEST_MAIN(FolderCutCheckTest)
#include "tst_cut_check.moc"
