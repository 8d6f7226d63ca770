// The folder labels' selection, margins and strip without a database: the statement as
// designed, the selection text of both pages, the registration-number lists that may reach
// the statement, the margin texts and the strip's characters.
#include <QtTest>

#include "FolderCriteria.h"
#include "reports/common/ExportCommand.h"
#include "reports/folder_labels/FolderLabelLayout.h"
#include "reports/folder_labels/FolderLabelSelection.h"
#include "reports/folder_labels/SheetMargins.h"

using namespace koru::reports::folder_labels;
using namespace folder_criteria;
using koru::reports::RefusedInput;

namespace {

// The name selection joins its pieces with bare carriage returns, unlike the CRLF of the designed
// statement.
const QString CR = QStringLiteral("\r");

// The stored statement, line by line. Its last line is the marker that the selection replaces.
const QStringList designedLines = {
    "SELECT pessoa.id, upper(pessoa.NOME) NOME, ",
    "MATRICULA AS NUMMATRIC",
    "FROM pessoa, servidor, setor, cargo_emprego, ",
    "grupo_cargo_emprego, unidadeorganizacional",
    "where pessoa.id = servidor.funcionario_ptr_id",
    "and servidor.setor_exercicio_id = setor.id",
    "and servidor.cargo_emprego_id = cargo_emprego.id",
    "and cargo_emprego.grupo_cargo_emprego_id = grupo_cargo_emprego.id",
    "and setor.uo_id = unidadeorganizacional.id",
    "AND pessoa.EXCLUIDO = 'f'",
    "and setor.excluido = 'f'",
    "and cargo_emprego.excluido = 'f'",
    "and grupo_cargo_emprego.excluido = 'f'",
    "/* where */",
};

// The statement as designed up to its marker line, which the selection replaces.
QString designedHead() {
    // Drops the marker and ends with CRLF, so the selection text follows the last condition
    // directly.
    return designedLines.mid(0, designedLines.size() - 1).join("\r\n") + "\r\n";
}

}  // namespace

// Registers the criteria type so QTest can carry it in a data column.
Q_DECLARE_METATYPE(FolderLabelCriteria)

class SelectionTest : public QObject {
    Q_OBJECT
private slots:
    void statementAsDesigned();
    void selectionByName_data();
    void selectionByName();
    void selectionByRegistrationNumber_data();
    void selectionByRegistrationNumber();
    void refusedLists_data();
    void refusedLists();
    void marginTexts_data();
    void marginTexts();
    void leftMarginCheckedFirstAndKeptInRange();
    void columnPositions();
    void stripCaptions_data();
    void stripCaptions();
};

// The designed statement is the lines joined by CRLF, with no trailing line break. The marker must
// occur exactly once so that the replacement has one place to go.
void SelectionTest::statementAsDesigned() {
    const QString statement = folderLabelStatementAsDesigned();
    QCOMPARE(statement, designedLines.join("\r\n"));
    QVERIFY(!statement.endsWith('\n'));
    QCOMPARE(statement.count(whereMarker), 1);
}

// Each piece of the name selection starts with a CR. The unit condition starts with a blank before
// AND.
void SelectionTest::selectionByName_data() {
    QTest::addColumn<FolderLabelCriteria>("criteria");
    QTest::addColumn<QString>("selection");
    QTest::newRow("unit 7, MARIA upwards")
        << byName(7, "MARIA", "")
        << CR + " AND unidadeorganizacional.id = 7" + CR + "and pessoa.NOME >= 'MARIA'" + CR +
               "order by pessoa.NOME";
    // With no unit and no bounds, only the ordering remains.
    QTest::newRow("every unit, no bounds") << byName(-1, "", "") << CR + "order by pessoa.NOME";
    // A bound made of blanks counts as no bound.
    QTest::newRow("only the upper bound")
        << byName(-1, "  ", "JOSÉ")
        << CR + "and pessoa.NOME <= 'JOSÉ'" + CR + "order by pessoa.NOME";
    // The bounds lose their surrounding blanks, tabs and line breaks, but keep their case.
    QTest::newRow("bounds trimmed, not upper-cased")
        << byName(20, "\t ana luz \r\n", " Bruno ")
        << CR + " AND unidadeorganizacional.id = 20" + CR + "and pessoa.NOME >= 'ana luz'" + CR +
               "and pessoa.NOME <= 'Bruno'" + CR + "order by pessoa.NOME";
    // Every apostrophe is doubled. "D'' OR 1=1 --" becomes 'D'''' OR 1=1 --', which stays one
    // quoted literal.
    QTest::newRow("apostrophes doubled")
        << byName(-1, "D'OURO", "D'' OR 1=1 --")
        << CR + "and pessoa.NOME >= 'D''OURO'" + CR + "and pessoa.NOME <= 'D'''' OR 1=1 --'" + CR +
               "order by pessoa.NOME";
    // The unit id is printed with all its digits: 4294967296, which is 2^32, is not cut to 32
    // bits.
    QTest::newRow("a unit id past 32 bits keeps its digits")
        << byName(4294967296LL, "", "")
        << CR + " AND unidadeorganizacional.id = 4294967296" + CR + "order by pessoa.NOME";
}

void SelectionTest::selectionByName() {
    QFETCH(FolderLabelCriteria, criteria);
    QFETCH(QString, selection);
    QCOMPARE(selectionText(criteria), selection);
    // The full statement is the designed head followed by the selection text.
    QCOMPARE(folderLabelStatement(criteria), designedHead() + selection);
}

// The number selection is one line with no CR. The list goes inside IN (...) exactly as typed, and
// the rows are ordered by MATRICULA.
void SelectionTest::selectionByRegistrationNumber_data() {
    QTest::addColumn<FolderLabelCriteria>("criteria");
    QTest::addColumn<QString>("selection");
    QTest::newRow("the window's own example, every unit")
        << byNumbers(-1, "'123456','999999'")
        << " AND cast(MATRICULA as int) IN ('123456','999999') order by MATRICULA";
    // The unit condition sits on the same line as the list, separated by a blank.
    QTest::newRow("one unit: no line break before it")
        << byNumbers(12, "482")
        << " AND unidadeorganizacional.id = 12 AND cast(MATRICULA as int) IN (482) order by "
           "MATRICULA";
    // Surrounding blanks, tabs and line breaks inside the list are kept verbatim.
    QTest::newRow("several lines, bare and quoted, kept as typed")
        << byNumbers(-1, "  '482',\n1001 ,\r\n\t'0099'\n")
        << " AND cast(MATRICULA as int) IN (  '482',\n1001 ,\r\n\t'0099'\n) order by MATRICULA";
    // 2147483647 is the largest value cast(... as int) accepts. Leading zeros inside quotes do not
    // count against that limit.
    QTest::newRow("the largest integer")
        << byNumbers(-1, "2147483647, '002147483647'")
        << " AND cast(MATRICULA as int) IN (2147483647, '002147483647') order by MATRICULA";
}

void SelectionTest::selectionByRegistrationNumber() {
    QFETCH(FolderLabelCriteria, criteria);
    QFETCH(QString, selection);
    // An accepted list reports an empty problem.
    QCOMPARE(registrationNumberListProblem(criteria.registrationNumbers), QString());
    QCOMPARE(selectionText(criteria), selection);
    QCOMPARE(folderLabelStatement(criteria), designedHead() + selection);
}

// Each row pairs a refused list with a piece its message must contain. The item positions are
// counted from 1: "123,,456" has three items, the second empty, and "123,\n" has two, the second
// blank.
void SelectionTest::refusedLists_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("said");  // a piece of the message
    QTest::newRow("empty") << ""
                           << "Nenhuma matrícula informada";
    QTest::newRow("only blanks and line breaks") << "  \r\n\t\n "
                                                 << "Nenhuma matrícula informada";
    QTest::newRow("a quote left open") << "'123456,'999999'"
                                       << "'123456";
    QTest::newRow("a closing parenthesis") << "'123456','999999')"
                                           << "'999999')";
    QTest::newRow("a condition") << "1) or (1=1"
                                 << "1) or (1=1";
    QTest::newRow("a comment") << "1 -- x"
                               << "1 -- x";
    QTest::newRow("two commas") << "123,,456"
                                << "item 2 de 3";
    QTest::newRow("a trailing comma") << "123,\n"
                                      << "item 2 de 2";
    QTest::newRow("a blank inside a number") << "12 34"
                                             << "12 34";
    QTest::newRow("a blank inside the quotes") << "' 123'"
                                               << "' 123'";
    QTest::newRow("empty quotes") << "''"
                                  << "''";
    QTest::newRow("double quotes") << "\"123\""
                                   << "\"123\"";
    QTest::newRow("letters") << "abc"
                             << "abc";
    QTest::newRow("a sign") << "-5"
                            << "-5";
    QTest::newRow("a fraction") << "1.5"
                                << "1.5";
    QTest::newRow("a semicolon") << "1; 2"
                                 << "1; 2";
    // Only ASCII digits count; fullwidth digits are refused.
    QTest::newRow("other digits") << QStringLiteral("１２３") << QStringLiteral("１２３");
    // 2147483648 is one past the largest int, so the cast column could not hold it.
    QTest::newRow("past the integer column") << "'2147483648'"
                                             << "grande demais";
    // Control characters are shown escaped and a long entry is cut: the message never
    // carries what was pasted whole.
    QTest::newRow("a tab inside a number") << "'1',2\t3"
                                           << "2\\t3";
    // The second item, a hundred thousand nines followed by x, is shown as its first 40 characters
    // and an ellipsis.
    QTest::newRow("a 100 kB entry")
        << "'1'," + QString(100000, '9') + "x" << QString(40, '9') + QStringLiteral("…");
    // A number too large to hold is cut the same way, and the message still ends by saying it is
    // too large.
    QTest::newRow("a 100 kB number")
        << QString(100000, '7') << QString(40, '7') + QStringLiteral("… é grande demais");
}

void SelectionTest::refusedLists() {
    QFETCH(QString, list);
    QFETCH(QString, said);
    const QString problem = registrationNumberListProblem(list);
    QVERIFY2(problem.contains(said), qPrintable(problem));
    // The message stays short and printable whatever was pasted.
    QVERIFY2(problem.size() < 250, qPrintable(problem));
    for (const QChar c : problem) QVERIFY2(c.isPrint(), qPrintable(problem));
    // Building the selection must throw the same message. Since it throws, a refused list never
    // reaches the statement, whichever unit is chosen.
    try {
        selectionText(byNumbers(7, list));
        QFAIL("the list reached the statement");
    } catch (const RefusedInput& refused) {
        QCOMPARE(refused.message(), problem);
    }
    // The name page never looks at the list.
    QCOMPARE(selectionText(byName(-1, "", "")), CR + "order by pessoa.NOME");
}

// A margin is optional blanks, an optional sign, and ASCII decimal digits within qint32.
void SelectionTest::marginTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("default") << "15" << true << 15;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("negative") << "-5" << true << -5;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("blanks around") << " 20\t" << true << 20;
    QTest::newRow("line breaks around") << "\r\n20\n" << true << 20;
    // A trailing vertical tab is refused, although tab, CR and LF around the digits are accepted.
    QTest::newRow("vertical tab after") << "20\v" << false << 0;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blank") << "  " << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("unit written") << "15mm" << false << 0;
    QTest::newRow("fraction with point") << "1.5" << false << 0;
    QTest::newRow("fraction with comma") << "1,5" << false << 0;
    QTest::newRow("above the range") << "2147483648" << false << 0;
    QTest::newRow("below the range") << "-2147483649" << false << 0;
    QTest::newRow("hexadecimal") << "0x10" << false << 0;
    QTest::newRow("blank inside") << "1 5" << false << 0;
    QTest::newRow("two signs") << "--5" << false << 0;
    // Fullwidth digits are refused, as they are for registration numbers.
    QTest::newRow("other digits") << QStringLiteral("１５") << false << 0;
}

void SelectionTest::marginTexts() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const std::optional<qint32> margin = marginValue(text);
    QCOMPARE(margin.has_value(), valid);
    if (valid) QCOMPARE(*margin, value);
    // Refused as either margin with that margin's own message.
    try {
        // checkedMargins takes the left text first and the top text second.
        const SheetMargins margins = checkedMargins("15", text);
        QVERIFY(valid);
        QCOMPARE(margins.top, value);
        QCOMPARE(margins.left, 15);
    } catch (const RefusedMargin& refused) {
        QVERIFY(!valid);
        QCOMPARE(refused.which(), RefusedMargin::Which::Top);
        QCOMPARE(refused.message(), QStringLiteral("Margem superior inválida!"));
    }
    try {
        const SheetMargins margins = checkedMargins(text, "15");
        QVERIFY(valid);
        QCOMPARE(margins.left, value);
    } catch (const RefusedMargin& refused) {
        // The largest value leaves no room for the fourth column: refused as well.
        QVERIFY(!valid || value > 2147483647 - 135);
        QCOMPARE(refused.which(), RefusedMargin::Which::Left);
        QCOMPARE(refused.message(), QStringLiteral("Margem esquerda inválida!"));
    }
}

void SelectionTest::leftMarginCheckedFirstAndKeptInRange() {
    try {
        // When both texts are bad, the left is reported because it is checked first.
        checkedMargins("x", "y");
        QFAIL("accepted");
    } catch (const RefusedMargin& refused) {
        QCOMPARE(refused.which(), RefusedMargin::Which::Left);
    }
    // The left's limit does not apply to the top: a top of 2147483647 is accepted here.
    QCOMPARE(checkedMargins("2147483512", "2147483647").left, 2147483512);
    QVERIFY_THROWS_EXCEPTION(RefusedMargin, checkedMargins("2147483513", "15"));
    // The smallest qint32 left passes the check. A negative top is accepted too, and the sheet
    // handles it later.
    QCOMPARE(checkedMargins("-2147483648", "-1").top, -1);
}

void SelectionTest::columnPositions() {
    using Positions = std::array<qint32, 4>;
    // Each column starts 45 mm after the previous one. From 15 mm that gives 15, 60, 105 and 150.
    QCOMPARE(koru::reports::folder_labels::columnPositions(15), (Positions{15, 60, 105, 150}));
    QCOMPARE(koru::reports::folder_labels::columnPositions(-5), (Positions{-5, 40, 85, 130}));
    // At the largest accepted left, the fourth column lands exactly on 2147483647.
    QCOMPARE(koru::reports::folder_labels::columnPositions(2147483512),
             (Positions{2147483512, 2147483557, 2147483602, 2147483647}));
}

// Each caption is one visible character. A base letter with its combining mark is one caption;
// precomposed Ç and Ã are one caption each.
void SelectionTest::stripCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("shown");  // the non-empty captions, then empties to 15
    QTest::newRow("shorter, with a blank")
        << "ANA LUZ" << QStringList{"A", "N", "A", " ", "L", "U", "Z"};
    QTest::newRow("longer, accented")
        << "ÁGUA CLARA SOUSA"
        << QStringList{"Á", "G", "U", "A", " ", "C", "L", "A", "R", "A", " ", "S", "O", "U", "S"};
    QTest::newRow("exactly fifteen")
        << "ABCDEFGHIJKLMNO"
        << QStringList{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O"};
    QTest::newRow("combining accent counts once")
        << QStringLiteral("JOSE\u0301 ÇÃO")
        << QStringList{"J", "O", "S", QStringLiteral("E\u0301"), " ", "Ç", "Ã", "O"};
    QTest::newRow("apostrophe") << "D'OURO" << QStringList{"D", "'", "O", "U", "R", "O"};
    // An empty name gives fifteen empty captions.
    QTest::newRow("empty") << "" << QStringList{};
}

void SelectionTest::stripCaptions() {
    QFETCH(QString, name);
    QFETCH(QStringList, shown);
    // The data lists only the filled captions; here the expected list is padded with empties to
    // fifteen.
    QStringList expected = shown;
    while (expected.size() < 15) expected << QString();
    QCOMPARE(koru::reports::folder_labels::stripCaptions(name), expected);
}

// These checks call plain functions only, so no application object is created.
QTEST_APPLESS_MAIN(SelectionTest)
#include "tst_selection.moc"
