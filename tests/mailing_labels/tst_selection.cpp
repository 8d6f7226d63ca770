// The mailing labels' selection: the statement composed from the criteria, and the
// registration-number lists it lets through, with no database.
#include <QTest>

#include "reports/common/ExportCommand.h"
#include "reports/common/SelectionText.h"
#include "reports/mailing_labels/MailingLabelSelection.h"

using namespace koru::reports::mailing_labels;
using koru::reports::RefusedInput;

Q_DECLARE_METATYPE(SelectionTab)

namespace {

// The statement as the query is designed, line by line.
const QStringList designedLines = {
    "SELECT pessoa.id, pessoa.NOME, MATRICULA AS NUMMATRIC, ",
    "\tcomum_pessoaendereco.logradouro || ', '|| comum_pessoaendereco.numero || ' ' || "
    "comum_pessoaendereco.complemento as ENDERECO,",
    "\tcomum_pessoaendereco.bairro,",
    "\t(select comum_municipio.nome from comum_municipio where "
    "comum_pessoaendereco.municipio_id  = comum_municipio.id) as CIDADE, ",
    "\t(select comum_municipio.uf from comum_municipio where "
    "comum_pessoaendereco.municipio_id  = comum_municipio.id) as ESTADO,",
    "\tcomum_pessoaendereco.CEP,",
    "\tcomum_pessoaendereco.logradouro || ', '|| comum_pessoaendereco.numero as ENDERECO2,",
    "comum_pessoaendereco.complemento",
    "FROM pessoa, comum_pessoaendereco, servidor, setor, cargo_emprego, ",
    "grupo_cargo_emprego, unidadeorganizacional",
    "where pessoa.id = comum_pessoaendereco.pessoa_id",
    "and pessoa.id = servidor.funcionario_ptr_id",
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

// Builds name-tab criteria with every field given; callers pass "" or -1 where they want no
// condition.
LabelCriteria byName(const QString& category, qint64 unit, const QString& initial,
                     const QString& final, qint64 situation) {
    LabelCriteria criteria;
    criteria.tab = SelectionTab::ByName;
    criteria.category = category;
    criteria.unitId = unit;
    criteria.initialName = initial;
    criteria.finalName = final;
    criteria.situationId = situation;
    return criteria;
}

// Builds number-tab criteria. Name, category and situation stay at their defaults, and
// numberTabIgnoresTheNameCriteria shows they would be ignored anyway.
LabelCriteria byNumbers(const QString& numbers, qint64 unit = -1) {
    LabelCriteria criteria;
    criteria.tab = SelectionTab::ByRegistrationNumber;
    criteria.registrationNumbers = numbers;
    criteria.unitId = unit;
    return criteria;
}

}  // namespace

// Works on strings alone, so it runs with no database and no application object.
class SelectionTest : public QObject {
    Q_OBJECT
private slots:
    void designedStatementByteForByte();
    void workedExample();
    void selectionText_data();
    void selectionText();
    void numberTabIgnoresTheNameCriteria();
    void acceptedLists_data();
    void acceptedLists();
    void refusedLists_data();
    void refusedLists();
    void everyMarkerIsReplacedOnce();
    void labelTypeForItem();
    void orderedByNameOnlyWhenTheStatementSaysSo();
};

// The designed statement is its 21 lines joined by CR LF. That gives 20 line breaks, no bare CR
// anywhere else, six lines that open with a tab, and the where marker exactly once, as the last
// line. A single changed blank or line ending fails here.
void SelectionTest::designedStatementByteForByte() {
    const QString statement = mailingStatementAsDesigned();
    QCOMPARE(statement, designedLines.join(QStringLiteral("\r\n")));
    QCOMPARE(statement.count(QStringLiteral("\r\n")), 20);
    QCOMPARE(statement.count(QLatin1Char('\r')), 20);
    QCOMPARE(statement.count(QLatin1Char('\t')), 6);
    QCOMPARE(statement.count(whereMarker), 1);
    QVERIFY(statement.endsWith(QStringLiteral("\r\n/* where */")));
}

// Uses Docente, unit 7, names A to B and situation 1. Each condition is appended after a bare CR
// rather than CR LF, only the unit clause opens with a blank, and "order by pessoa.NOME" closes
// the name tab. The CR LF before the marker stays, so the tail reads "'f'\r\n\rand ...".
void SelectionTest::workedExample() {
    const QString statement = mailingStatement(byName(QStringLiteral("Docente"), 7, "A", "B", 1));
    const QString base = mailingStatementAsDesigned();
    const QString expectedTail = QStringLiteral(
        "and grupo_cargo_emprego.excluido = 'f'\r\n"
        "\rand grupo_cargo_emprego.categoria = 'docente'"
        "\r AND unidadeorganizacional.id = 7"
        "\rand pessoa.NOME >= 'A'"
        "\rand pessoa.NOME <= 'B'"
        "\rand servidor.situacao_id =1"
        "\rorder by pessoa.NOME");
    QVERIFY2(statement.endsWith(expectedTail), qPrintable(statement.right(300)));
    // Everything before the marker is the statement as designed, unchanged.
    QCOMPARE(statement.left(base.size() - whereMarker.size()),
             base.left(base.size() - whereMarker.size()));
    // The marker's place now holds the selection text, 175 characters in all: 46 for the category,
    // 34 for the unit, 23 for each name bound, 28 for the situation and 21 for the order, each
    // counting its leading CR.
    QCOMPARE(statement.size() - base.size() + whereMarker.size(), 175);
    QVERIFY(!statement.contains(whereMarker));
}

// Each row pairs a set of name-tab criteria with the exact selection text it must produce; the
// order clause ends every expected text.
void SelectionTest::selectionText_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<qint64>("unit");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("final");
    QTest::addColumn<qint64>("situation");
    QTest::addColumn<QString>("expected");

    const QString all = allCategories;
    const QString order = QStringLiteral("\rorder by pessoa.NOME");
    // clang-format off
    QTest::newRow("everything at its default") << all << qint64(-1) << "" << "" << qint64(-1)
        << order;
    // The visible entry "Técnico Administrativo" becomes the stored value
    // 'tecnico_administrativo'.
    QTest::newRow("administrative category") << "Técnico Administrativo" << qint64(-1) << "" << "" << qint64(-1)
        << "\rand grupo_cargo_emprego.categoria = 'tecnico_administrativo'" + order;
    // Only an exact entry counts. Other text, different case or a trailing blank gives no category
    // condition at all, not a failure.
    QTest::newRow("typed text that is no entry") << "Professores" << qint64(-1) << "" << "" << qint64(-1)
        << order;
    QTest::newRow("entry in other case is no entry") << "docente" << qint64(-1) << "" << "" << qint64(-1)
        << order;
    QTest::newRow("entry with a blank is no entry") << "Docente " << qint64(-1) << "" << "" << qint64(-1)
        << order;
    QTest::newRow("unit alone") << all << qint64(12) << "" << "" << qint64(-1)
        << "\r AND unidadeorganizacional.id = 12" + order;
    // Bounds that trim to nothing, CR and LF included, add no condition.
    QTest::newRow("names of blanks only add nothing") << all << qint64(-1) << "   " << "\t \r\n" << qint64(-1)
        << order;
    // Trimming removes control characters such as \x01 and \x7f along with blanks; blanks inside a
    // name are kept, as the next row shows.
    QTest::newRow("names trimmed of blanks and controls") << all << qint64(-1) << "  ANA\t" << "\x01" "BRUNO \x7f" << qint64(-1)
        << "\rand pessoa.NOME >= 'ANA'\rand pessoa.NOME <= 'BRUNO'" + order;
    QTest::newRow("blank inside a name kept") << all << qint64(-1) << "ANA  LUZ" << "" << qint64(-1)
        << "\rand pessoa.NOME >= 'ANA  LUZ'" + order;
    // Each apostrophe is doubled, so "O'' OR 1=1 --" becomes 'O'''' OR 1=1 --' and stays a single
    // literal.
    QTest::newRow("apostrophe doubled") << all << qint64(-1) << "D'OURO" << "O'' OR 1=1 --" << qint64(-1)
        << "\rand pessoa.NOME >= 'D''OURO'\rand pessoa.NOME <= 'O'''' OR 1=1 --'" + order;
    // Accents and case reach the statement exactly as typed.
    QTest::newRow("accents and case as typed") << all << qint64(-1) << "Ágata" << "" << qint64(-1)
        << "\rand pessoa.NOME >= 'Ágata'" + order;
    QTest::newRow("final name alone") << all << qint64(-1) << "" << "M" << qint64(-1)
        << "\rand pessoa.NOME <= 'M'" + order;
    // The situation is written with no blank after the equals sign.
    QTest::newRow("situation without a blank after =") << all << qint64(-1) << "" << "" << qint64(3)
        << "\rand servidor.situacao_id =3" + order;
    // In these rows only -1 leaves the situation out; 0 is written as a real id.
    QTest::newRow("situation id 0 is a situation") << all << qint64(-1) << "" << "" << qint64(0)
        << "\rand servidor.situacao_id =0" + order;
    // clang-format on
}

// Checks the selection text on its own and also in place of the marker at the end of the designed
// statement, so the two functions must agree.
void SelectionTest::selectionText() {
    QFETCH(QString, category);
    QFETCH(qint64, unit);
    QFETCH(QString, initial);
    QFETCH(QString, final);
    QFETCH(qint64, situation);
    QFETCH(QString, expected);
    const LabelCriteria criteria = byName(category, unit, initial, final, situation);
    QCOMPARE(koru::reports::mailing_labels::selectionText(criteria), expected);
    const QString designed = mailingStatementAsDesigned();
    QCOMPARE(mailingStatement(criteria),
             designed.left(designed.size() - whereMarker.size()) + expected);
}

// On the number tab, the category, name bounds and situation are dropped and no order by is added.
// Only the unit and the cast IN list remain, with the unit clause first.
void SelectionTest::numberTabIgnoresTheNameCriteria() {
    LabelCriteria criteria = byName(teachingCategory, -1, "A", "B", 2);
    criteria.tab = SelectionTab::ByRegistrationNumber;
    criteria.registrationNumbers = QStringLiteral("482, 1001");
    QCOMPARE(koru::reports::mailing_labels::selectionText(criteria),
             QStringLiteral(" AND cast(MATRICULA as int) IN (482, 1001)"));
    criteria.unitId = 12;
    // The unit still applies; nothing orders the rows.
    QCOMPARE(koru::reports::mailing_labels::selectionText(criteria),
             QStringLiteral(
                 " AND unidadeorganizacional.id = 12\r AND cast(MATRICULA as int) IN (482, 1001)"));
}

// Lists the check accepts; each is then placed in the IN list unchanged.
void SelectionTest::acceptedLists_data() {
    QTest::addColumn<QString>("list");
    QTest::newRow("one number") << "482";
    QTest::newRow("several") << "1,2,3";
    QTest::newRow("blanks around") << "  1 , 2 ,3  ";
    QTest::newRow("tab between") << "1,\t2";
    QTest::newRow("leading zero") << "0123";
    // The check sets no limit on a number's length.
    QTest::newRow("long number") << "123456789012345678901234567890";
}

// An empty problem string means the list is accepted.
void SelectionTest::acceptedLists() {
    QFETCH(QString, list);
    QCOMPARE(registrationNumberListProblem(list), QString());
    // Taken exactly as typed, blanks included.
    QCOMPARE(koru::reports::mailing_labels::selectionText(byNumbers(list)),
             QStringLiteral(" AND cast(MATRICULA as int) IN (") + list + QLatin1Char(')'));
}

// Each refused list comes with the part of the message that must identify it: the whole entry in
// quotes, or the position of an empty item.
void SelectionTest::refusedLists_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("named");  // what the message must name
    QTest::newRow("empty") << ""
                           << "Informe as matrículas";
    QTest::newRow("blanks only") << "   "
                                 << "Informe as matrículas";
    QTest::newRow("letters") << "12a"
                             << "\"12a\"";
    QTest::newRow("semicolon") << "1;2"
                               << "\"1;2\"";
    // Items are split at commas and counted from 1, so "1,,2" has three items and the second is
    // empty.
    QTest::newRow("empty between commas") << "1,,2"
                                          << "item 2 de 3";
    // A trailing comma leaves an empty last item, reported as item 3 of 3.
    QTest::newRow("trailing comma") << "1,2,"
                                    << "item 3 de 3";
    QTest::newRow("leading comma") << ",1"
                                   << "item 1 de 2";
    // A blank between digits is refused, although blanks around an item are allowed.
    QTest::newRow("blank inside a number") << "1 2"
                                           << "\"1 2\"";
    QTest::newRow("decimal") << "1.5"
                             << "\"1.5\"";
    QTest::newRow("negative") << "-1"
                              << "\"-1\"";
    QTest::newRow("closing the parenthesis") << "1) OR (1=1"
                                             << "\"1) OR (1=1\"";
    QTest::newRow("comment") << "1 --"
                             << "\"1 --\"";
    // Control characters are shown escaped and a long entry is cut: the message never
    // carries what was pasted whole.
    QTest::newRow("line feed") << "1,\n2"
                               << "\"\\n2\"";
    QTest::newRow("escape sequence") << "1,2\x1b[2J"
                                     << "\"2\\x1b[2J\"";
    // An entry of 100 000 x's is shown as its first 40 characters and an ellipsis.
    QTest::newRow("100 kB entry") << "1," + QString(100000, 'x')
                                  << "\"" + QString(40, 'x') + QStringLiteral("…\"");
    // Only ASCII digits count; digits from another script are refused.
    QTest::newRow("other digits") << QStringLiteral("١٢") << QStringLiteral("\"١٢\"");
}

// Besides naming the entry, every message explains the expected form, stays under 200 characters
// and holds only printable characters. selectionText must then throw RefusedInput with that same
// message, with and without a unit, so a refused list never reaches the statement.
void SelectionTest::refusedLists() {
    QFETCH(QString, list);
    QFETCH(QString, named);
    const QString problem = registrationNumberListProblem(list);
    QVERIFY2(problem.contains(named), qPrintable(problem));
    QVERIFY(problem.contains(QStringLiteral("números inteiros separados por vírgula")));
    QVERIFY2(problem.size() < 200, qPrintable(problem));
    for (const QChar c : problem) QVERIFY2(c.isPrint(), qPrintable(problem));
    for (qint64 unit : {qint64(-1), qint64(12)}) {
        try {
            const QString text =
                koru::reports::mailing_labels::selectionText(byNumbers(list, unit));
            QFAIL(qPrintable(QStringLiteral("refused list reached the statement: ") + text));
        } catch (const RefusedInput& refused) {
            QCOMPARE(refused.message(), problem);
        }
    }
}

// Every marker in the statement is replaced, and the inserted text is not searched again, so a
// marker inside the selection survives as written.
void SelectionTest::everyMarkerIsReplacedOnce() {
    QCOMPARE(withSelection(QStringLiteral("a /* where */ b /* where */"), QStringLiteral("X")),
             QStringLiteral("a X b X"));
    // A selection holding the marker is not replaced again.
    QCOMPARE(withSelection(QStringLiteral("a /* where */"), QStringLiteral("'/* where */'")),
             QStringLiteral("a '/* where */'"));
}

// Items 0, 1 and 2 choose the 7 x 2, 8 x 2 and 10 x 2 sheets; -1, meaning no item chosen, falls
// back to 10 x 2.
void SelectionTest::labelTypeForItem() {
    QCOMPARE(koru::reports::mailing_labels::labelTypeForItem(0), LabelType::Sheet7x2);
    QCOMPARE(koru::reports::mailing_labels::labelTypeForItem(1), LabelType::Sheet8x2);
    QCOMPARE(koru::reports::mailing_labels::labelTypeForItem(2), LabelType::Sheet10x2);
    QCOMPARE(koru::reports::mailing_labels::labelTypeForItem(-1), LabelType::Sheet10x2);
}

// No QApplication is created, since nothing in these tests draws or connects.
QTEST_APPLESS_MAIN(SelectionTest)
// The query is told it is ordered by name (and then reads page 1's rows ahead of its cursor)
// only where the statement ends by ordering by name alone.
void SelectionTest::orderedByNameOnlyWhenTheStatementSaysSo() {
    using koru::reports::nameOrderedField;
    // Bounds A to B end the statement with "order by pessoa.NOME", so the ordered field is "NOME".
    QCOMPARE(nameOrderedField(mailingStatement(byName("", -1, "A", "B", -1))), QString("NOME"));
    // A trailing blank, semicolon and line feed after the order clause still count.
    QCOMPARE(nameOrderedField(mailingStatement(byName("", 4, "", "", 2)) + " ;\n"),
             QString("NOME"));
    // The number tab has no order clause, so no field is returned.
    QCOMPARE(nameOrderedField(mailingStatement(byNumbers("1,2,3"))), QString());
    // Ordering by another field, ordering descending, or a word that merely ends in "order" gives
    // no field.
    QCOMPARE(nameOrderedField("select 1 order by MATRICULA"), QString());
    QCOMPARE(nameOrderedField("select 1 order by pessoa.NOME desc"), QString());
    QCOMPARE(nameOrderedField("select 1 reorder by pessoa.NOME"), QString());
}

#include "tst_selection.moc"
