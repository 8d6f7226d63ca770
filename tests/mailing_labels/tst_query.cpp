// The mailing labels over the real database: who the composed statement selects, in what
// order, and how the rows fill the three sheets, on the page model and in a PDF.
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "../engine/PdfText.h"
#include "LabelPages.h"
#include "TestDatabase.h"
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "engine/PdfExport.h"
#include "reports/mailing_labels/MailingLabelReport.h"
#include "reports/mailing_labels/MailingLabelSelection.h"

using namespace koru::reports::mailing_labels;
using namespace label_pages;

// Registers LabelType with the meta-type system, so pageFilling_data can put it in a QTest data
// column and pageFilling can QFETCH it.
Q_DECLARE_METATYPE(LabelType)

namespace {

// Twenty-one names, zero-padded to two digits so that string order matches numeric order: "LOTE
// 09" sorts before "LOTE 10", where "LOTE 9" would sort after it. Twenty-one covers the largest
// page tried plus one, because pageFilling reads up to batch[20].
const QStringList batch = [] {
    QStringList names;
    for (int n = 1; n <= 21; ++n)
        names << QStringLiteral("LOTE %1").arg(n, 2, 10, QLatin1Char('0'));
    return names;
}();

// Builds criteria for choosing by name, with the tab left at its default. A unit or situation of
// -1 adds no condition, as the "docente" and "unit 10" rows rely on, and empty bounds add no name
// condition.
LabelCriteria byName(const QString& initial = {}, const QString& final = {},
                     const QString& category = allCategories, qint64 unit = -1,
                     qint64 situation = -1) {
    LabelCriteria criteria;
    criteria.initialName = initial;
    criteria.finalName = final;
    criteria.category = category;
    criteria.unitId = unit;
    criteria.situationId = situation;
    return criteria;
}

// Builds criteria for choosing by registration number. The list goes in exactly as typed, with
// blanks and leading zeros, and only the unit can narrow it further.
LabelCriteria byNumbers(const QString& numbers, qint64 unit = -1) {
    LabelCriteria criteria;
    criteria.tab = SelectionTab::ByRegistrationNumber;
    criteria.registrationNumbers = numbers;
    criteria.unitId = unit;
    return criteria;
}

}  // namespace

// Runs against the fixture database. Every slot shares one connection and one report, and each
// openQuery replaces whatever rows the previous slot left in the report's query.
class QueryTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void defaultsGiveEveryServantAddressInNameOrder();
    void selection_data();
    void selection();
    void registrationNumbersUnsorted();
    void twoAddressesGiveTwoLabels();
    void refusedStatementLeavesTheQueryClosed();
    void pageFilling_data();
    void pageFilling();
    void nineLabelsOnSevenByTwo();
    void emptySelectionGivesOneBlankPage();
    void positionsInAPdf();

private:
    // Opens the query on the statement built from the criteria and reads the lower-case "nome"
    // column from the first row to eof. The list keeps the database's row order; the number tab
    // has no order by, so its callers sort before comparing.
    QStringList names(const LabelCriteria& criteria) {
        labels_->openQuery(mailingStatement(criteria));
        QStringList found;
        auto& query = labels_->query();
        for (query.first(); !query.eof(); query.next()) found << query.text("nome");
        return found;
    }

    // The report is built on dm_'s connection, so labels_ must be destroyed first; cleanupTestCase
    // keeps that order.
    std::unique_ptr<koru::data::TDM> dm_;
    std::unique_ptr<MailingLabelReport> labels_;
};

// The fixture must be loaded before the data module connects. Any database error raised through
// the handler fails the whole test case through QFAIL.
void QueryTest::initTestCase() {
    koru::testing::loadFixtureFile(QStringLiteral("mailing_labels/servants.sql"));
    dm_ = std::make_unique<koru::data::TDM>(
        [](const koru::data::DatabaseError& error) { QFAIL(qPrintable(error.message())); });
    labels_ = std::make_unique<MailingLabelReport>(dm_->ADOConexao);
}

// Destroys the report first, then the data module whose connection it was given.
void QueryTest::cleanupTestCase() {
    labels_.reset();
    dm_.reset();
}

void QueryTest::defaultsGiveEveryServantAddressInNameOrder() {
    // Deleted person, servant without address and deleted sector give no label.
    QCOMPARE(names(byName()), QStringList({"ANA", "ANA LUZ PEREIRA", "BRUNO D'OURO", "BRUNO D'OURO",
                                           "CARLA SEM NUMERO", "DORA BRANCOS"}) +
                                  batch);
    // The aliases come back in lower case and in select-list order, which names() and the address
    // block rely on.
    auto& query = labels_->query();
    QCOMPARE(query.fieldNames(),
             QStringList({"id", "nome", "nummatric", "endereco", "bairro", "cidade", "estado",
                          "cep", "endereco2", "complemento"}));
}

void QueryTest::selection_data() {
    QTest::addColumn<LabelCriteria>("criteria");
    QTest::addColumn<QStringList>("expected");
    const QStringList bruno{"BRUNO D'OURO", "BRUNO D'OURO"};
    // clang-format off
    QTest::newRow("worked example: docente, unit 12, A to B, situation 1")
        << byName("A", "B", teachingCategory, 12, 1) << QStringList{"ANA", "ANA LUZ PEREIRA"};
    QTest::newRow("docente") << byName({}, {}, teachingCategory)
        << QStringList{"ANA", "ANA LUZ PEREIRA", "CARLA SEM NUMERO"};
    QTest::newRow("técnico administrativo") << byName({}, {}, administrativeCategory)
        << bruno + QStringList{"DORA BRANCOS"} + batch;
    // "Professor" is not a category entry, so no category condition is added. Bounds A to C then
    // give both ANAs and both BRUNO rows, while "CARLA SEM NUMERO" sorts after "C" and drops out.
    QTest::newRow("typed category is no condition") << byName("A", "C", "Professor")
        << QStringList{"ANA", "ANA LUZ PEREIRA"} + bruno;
    QTest::newRow("unit 10") << byName({}, {}, allCategories, 10)
        << bruno + QStringList{"CARLA SEM NUMERO", "DORA BRANCOS"};
    // "ANA LUZ PEREIRA" sorts after "ANA" because it is longer with the same start, so a final
    // bound of "ANA" keeps only the exact name. The next row shows that the initial bound does
    // take it in.
    QTest::newRow("final name excludes longer names") << byName({}, "ANA") << QStringList{"ANA"};
    QTest::newRow("initial name includes them") << byName("ANA", "B") << QStringList{"ANA", "ANA LUZ PEREIRA"};
    // Both bounds are trimmed to "BRUNO D'OURO", and the apostrophe reaches the database doubled
    // inside the literal, so the stored name still matches.
    QTest::newRow("bounds trimmed, apostrophe in the name") << byName("  BRUNO D'OURO\t", " BRUNO D'OURO ") << bruno;
    // Bounds that trim to nothing add no name condition, so only unit 12 narrows the rows.
    QTest::newRow("bounds of blanks only") << byName("   ", " ", allCategories, 12) << QStringList{"ANA", "ANA LUZ PEREIRA"};
    // Lower case sorts before upper case where the letters are the same: upper-cased, the
    // bound would take in ANA.
    QTest::newRow("names compared with case") << byName({}, "ana") << QStringList{};
    QTest::newRow("situation 2") << byName({}, {}, allCategories, -1, 2) << bruno;
    QTest::newRow("situation 3") << byName({}, {}, allCategories, -1, 3) << QStringList{"DORA BRANCOS"};
    // The numbers are compared after MATRICULA is cast to int, so "0123" matches a stored 123.
    QTest::newRow("0123 selects 123") << byNumbers("0123") << QStringList{"ANA LUZ PEREIRA"};
    // Blanks around the items are accepted. Three numbers are asked for within unit 12 and two
    // names come back; the order does not matter, because selection() sorts both sides on this
    // tab.
    QTest::newRow("numbers within unit 12") << byNumbers(" 3003 ,123,7007", 12) << QStringList{"ANA LUZ PEREIRA", "ANA"};
    QTest::newRow("number nobody has") << byNumbers("99999") << QStringList{};
    // clang-format on
}

// Runs each selection_data row through names(), so each row opens the query anew.
void QueryTest::selection() {
    QFETCH(LabelCriteria, criteria);
    QFETCH(QStringList, expected);
    QStringList found = names(criteria);
    if (criteria.tab == SelectionTab::ByRegistrationNumber) {
        // No ordering on this tab: compare the sets.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
    }
    QCOMPARE(found, expected);
}

// On the number tab the statement carries no order by, so the three rows arrive in whatever order
// the database gives; only their count is checked.
void QueryTest::registrationNumbersUnsorted() {
    const QString statement = mailingStatement(byNumbers("9003,9001,9002"));
    QVERIFY(!statement.contains(QStringLiteral("order by")));
    labels_->openQuery(statement);
    QCOMPARE(labels_->query().rowCount(), 3);
}

// Registration number 1001 has two address rows, and each address row becomes its own label, one
// under the other in the left column of the 8 x 2 sheet. The memos are sorted before comparing
// because the number tab leaves row order open, and '|' is turned back into a blank so each memo
// reads as one line.
void QueryTest::twoAddressesGiveTwoLabels() {
    labels_->openQuery(mailingStatement(byNumbers("1001")));
    const auto document = labels_->paginate(LabelType::Sheet8x2);
    const auto& page = document.page(0);
    QCOMPARE(columnNames(page, sheet8x2, 0), QStringList({"BRUNO D'OURO", "BRUNO D'OURO"}));
    QStringList memos{textIn(page, sheet8x2.memoBox(0, 0)).replace('|', ' '),
                      textIn(page, sheet8x2.memoBox(0, 1)).replace('|', ' ')};
    memos.sort();
    QCOMPARE(memos,
             QStringList({"Endereco: AVENIDA FREI SERAFIM, 2280 - APTO 101 - Bairro: CENTRO - "
                          "Cidade: Teresina/PI - CEP: 64001-020",
                          "Endereco: RUA DO ÁLVARO, 7 - Bairro: SÃO JOÃO - Cidade: Parnaíba/PI - "
                          "CEP: 64200-000"}));
}

// Adds a servant whose MATRICULA is text ('X-90'). The cast to int then fails, so asking for 123
// on the number tab throws DatabaseError even though this row is not the one asked for.
void QueryTest::refusedStatementLeavesTheQueryClosed() {
    koru::testing::runSql(QStringLiteral(
        "INSERT INTO pessoa (id, nome, excluido) VALUES (90, 'HUGO MATRICULA TEXTO', false);"
        "INSERT INTO servidor (funcionario_ptr_id, matricula, setor_exercicio_id, "
        "cargo_emprego_id, "
        "situacao_id) VALUES (90, 'X-90', 101, 200, 1);"
        "INSERT INTO comum_pessoaendereco (id, pessoa_id, logradouro) VALUES (90, 90, 'RUA');"));
    // The guard deletes the rows in reverse order of insertion (address, servant, person), so
    // later slots see the fixture unchanged even when a check returns early.
    const auto restore = qScopeGuard([] {
        koru::testing::runSql(
            QStringLiteral("DELETE FROM comum_pessoaendereco WHERE id = 90;"
                           "DELETE FROM servidor WHERE funcionario_ptr_id = 90;"
                           "DELETE FROM pessoa WHERE id = 90;"));
    });
    QVERIFY_THROWS_EXCEPTION(koru::data::DatabaseError,
                             labels_->openQuery(mailingStatement(byNumbers("123"))));
    // A statement the database refuses must leave the query closed, not still holding the previous
    // slot's rows.
    QVERIFY(!labels_->query().isOpen());
    // Choosing by name does not cast the numbers.
    QVERIFY(names(byName("HUGO", "HUGO Z")).contains(QStringLiteral("HUGO MATRICULA TEXTO")));
}

void QueryTest::pageFilling_data() {
    QTest::addColumn<LabelType>("type");
    QTest::newRow("7 x 2") << LabelType::Sheet7x2;
    QTest::newRow("8 x 2") << LabelType::Sheet8x2;
    QTest::newRow("10 x 2") << LabelType::Sheet10x2;
}

// On each sheet, asks for one label more than a page holds. With 8 x 2 a page holds 16, so count
// is 17 and the bounds run from "LOTE" to batch[16], which is "LOTE 17". The first page takes LOTE
// 01 to 08 down the left column and LOTE 09 to 16 down the right, and LOTE 17 alone starts the
// second page.
void QueryTest::pageFilling() {
    QFETCH(LabelType, type);
    const SheetGeometry& sheet = geometry(type);
    const int count = sheet.perPage() + 1;
    labels_->openQuery(mailingStatement(byName("LOTE", batch[count - 1], allCategories, 20)));
    QCOMPARE(labels_->query().rowCount(), count);
    const auto document = labels_->paginate(type);
    QCOMPARE(document.pageCount(), 2);
    QCOMPARE(document.pageSetup().paper().width.toMm(), sheet.paperWidth);
    QCOMPARE(columnNames(document.page(0), sheet, 0), batch.mid(0, sheet.rows));
    QCOMPARE(columnNames(document.page(0), sheet, 1), batch.mid(sheet.rows, sheet.rows));
    QCOMPARE(columnNames(document.page(1), sheet, 0), QStringList{batch[count - 1]});
    QCOMPARE(columnNames(document.page(1), sheet, 1), QStringList{});
    // Every label of the first page has its own address in its memo box.
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < sheet.rows; ++row) {
            // Numbers the labels down the left column, then the right. With 8 rows, column 1 row 3
            // is label 12, whose fixture address is "RUA DO LOTE, 12" with CEP "64000-012".
            const int n = column * sheet.rows + row + 1;
            QCOMPARE(
                textIn(document.page(0), sheet.memoBox(column, row)).replace('|', ' '),
                QStringLiteral("Endereco: RUA DO LOTE, %1 - Bairro: CENTRO - Cidade: Teresina/PI - "
                               "CEP: 64000-%2")
                    .arg(n)
                    .arg(n, 3, 10, QLatin1Char('0')));
        }
}

// Puts LOTE 01 to LOTE 09 on a seven-row sheet: seven fill the left column, the other two start
// the right one, and all fit on one page.
void QueryTest::nineLabelsOnSevenByTwo() {
    labels_->openQuery(mailingStatement(byName("LOTE 01", "LOTE 09")));
    const auto document = labels_->paginate(LabelType::Sheet7x2);
    QCOMPARE(document.pageCount(), 1);
    QCOMPARE(columnNames(document.page(0), sheet7x2, 0), batch.mid(0, 7));
    QCOMPARE(columnNames(document.page(0), sheet7x2, 1), batch.mid(7, 2));
}

// 424242 matches nobody, yet each sheet still yields exactly one page, with nothing on it.
void QueryTest::emptySelectionGivesOneBlankPage() {
    for (LabelType type : {LabelType::Sheet7x2, LabelType::Sheet8x2, LabelType::Sheet10x2}) {
        labels_->openQuery(mailingStatement(byNumbers("424242")));
        const auto document = labels_->paginate(type);
        QCOMPARE(document.pageCount(), 1);
        QVERIFY(document.page(0).isBlank());
    }
}

// With every default, 6 named labels plus the 21 of the batch make 27. At 20 a page, the 10 x 2
// sheet needs two A4 pages.
void QueryTest::positionsInAPdf() {
    labels_->openQuery(mailingStatement(byName({}, {}, allCategories, -1, -1)));
    const auto document = labels_->paginate(LabelType::Sheet10x2);
    QCOMPARE(document.pageCount(), 2);  // 27 labels
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("mala-direta.pdf");
    koru::engine::writePdf(document, path);
    const auto sizes = readPdfPageSizes(path);
    QCOMPARE(sizes.size(), std::size_t(2));
    QVERIFY(near(sizes[0].widthMm, 210.0, 0.1) && near(sizes[0].heightMm, 297.0, 0.1));
    const auto words = readPdfWords(path);
    // Looks for a word on the given page whose left edge is within 0.1 mm, and whose top is within
    // 1.5 mm, of the expected point.
    const auto wordAt = [&](int page, const QString& text, double left, double top) {
        for (const auto& word : words)
            if (word.page == page && word.text == text && near(word.rect.left(), left, 0.1) &&
                near(word.rect.top(), top, 1.5))
                return true;
        return false;
    };
    // First label: name at 5 + 2.91 = 7.91 mm, 6.35 + 10 + 4.498 = 20.848 mm; memo at
    // 5 + 2.646 mm, 16.35 + 8.996 mm.
    QVERIFY(wordAt(0, "ANA", 7.91, 20.848));
    QVERIFY(wordAt(0, "Endereco:", 7.646, 25.346));
    // Tenth label, bottom of the left column: 9 x 25.4 mm further down.
    QVERIFY(wordAt(0, "LOTE", 7.91, 20.848 + 9 * 25.4));
    // Eleventh, top of the right column: 107.5 + 2.91 mm across.
    QVERIFY(wordAt(0, "LOTE", 110.41, 20.848));
    // The right column's memo starts 107.5 + 2.646 = 110.146 mm across, at the same height as the
    // left one's.
    QVERIFY(wordAt(0, "Endereco:", 110.146, 25.346));
    // Twenty-first starts the second page at the top of the left column.
    QVERIFY(wordAt(1, "LOTE", 7.91, 20.848));
    // Accented names and addresses come through the PDF intact.
    QVERIFY(std::any_of(words.begin(), words.end(),
                        [](const PdfWord& w) { return w.text == "ÁLVARO,"; }));
}

QTEST_MAIN(QueryTest)
#include "tst_query.moc"
