// The registration sheet's selection: the statement text composed from the criteria, with no
// database.
#include <QTest>

#include "reports/registration_sheet/RegistrationSheetSelection.h"

using namespace koru::reports::registration_sheet;

// Lets PrintType be a QTest data column and a QFETCH target.
Q_DECLARE_METATYPE(PrintType)

class SelectionTest : public QObject {
    Q_OBJECT
private slots:
    void designedStatementHasItsLinesAndMarker();
    void selectionText_data();
    void selectionText();
    void everyMarkerIsReplaced();
    void blankSheetAddsFalseConditionAfterMarker();
    void trimmedBlanksTakesControlCharacters();
    void perServantStatements();
};

void SelectionTest::designedStatementHasItsLinesAndMarker() {
    const QString statement = servantStatementAsDesigned();
    // The designed statement separates its lines with CRLF. Splitting on CRLF must give 39 lines,
    // and the last one is the where marker.
    const QStringList lines = statement.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 39);
    // No lone line feed or carriage return inside the lines.
    for (const QString& line : lines) {
        // A bare LF or CR left inside a line would mean the designed text mixes line endings.
        QVERIFY2(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')),
                 qPrintable(line));
    }
    QCOMPARE(lines.first(),
             QStringLiteral("SELECT pessoa.id, pessoa.NOME, MATRICULA AS NUMMATRIC, "));
    // The seventh line begins with a double-dash comment, so the column it names stays out of the
    // selection.
    QVERIFY(lines.at(6).startsWith(QStringLiteral("--(select academico_instituicao.nome")));
    QCOMPARE(lines.at(7), QStringLiteral("pessoa_fisica.nome_pai,\tpessoa_fisica.nome_mae,\t"
                                         "pessoa_fisica.nascimento_data,"));
    QCOMPARE(lines.at(22), QStringLiteral(" '' DESCONHECIDO,"));
    QCOMPARE(lines.at(34), QStringLiteral("AND pessoa.EXCLUIDO = 'f'"));
    QCOMPARE(lines.last(), QStringLiteral("/* where */"));
    // There is exactly one marker, so the selection lands in one place only.
    QCOMPARE(statement.count(whereMarker), 1);
}

void SelectionTest::selectionText_data() {
    QTest::addColumn<PrintType>("type");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    const PrintType byNumber = PrintType::ByRegistrationNumber;
    const PrintType byName = PrintType::ByName;
    // Here "all" is the literal category text. Only that exact text, after trimming, adds no
    // category condition.
    const QString all = QStringLiteral("Ambas Categorias");

    // clang-format off
    QTest::newRow("number, every unit")                 << byNumber << -1 << "482"   << all << ""
        << " AND MATRICULA = '482'";
    // A unit other than -1 comes first and ends with a bare CR, then the number condition. The -5
    // row shows that only -1 means every unit.
    QTest::newRow("number, unit 12")                    << byNumber << 12 << "482"   << all << ""
        << " AND unidadeorganizacional.id = 12\r AND MATRICULA = '482'";
    QTest::newRow("number empty gives the empty literal") << byNumber << -1 << ""    << all << ""
        << " AND MATRICULA = ''";
    QTest::newRow("number taken untrimmed")             << byNumber << -1 << " 482 " << all << ""
        << " AND MATRICULA = ' 482 '";
    // Quotes are doubled inside the literal: 48'2 becomes '48''2'.
    QTest::newRow("number with a quote")                << byNumber << -1 << "48'2"  << all << ""
        << " AND MATRICULA = '48''2'";
    QTest::newRow("number ignores the name criteria")   << byNumber << -1 << "7" << "docente" << "luz"
        << " AND MATRICULA = '7'";
    QTest::newRow("unit id negative but not -1")        << byNumber << -5 << "1"     << all << ""
        << " AND unidadeorganizacional.id = -5\r AND MATRICULA = '1'";

    // By name the conditions go category, unit, name part, then ordering, each after a CR. The
    // name part ' Luz ' is trimmed and lowered to the pattern '%luz%'.
    QTest::newRow("name: docente, unit 12, ' Luz '")    << byName << 12 << "" << "docente" << " Luz "
        << "\rand grupo_cargo_emprego.categoria = 'docente'"
           "\r AND unidadeorganizacional.id = 12"
           "\rand lower(pessoa.NOME) like '%luz%'"
           "\rorder by pessoa.NOME";
    // A number typed while selecting by name is ignored, and only the ordering remains.
    QTest::newRow("name: everything at its default")    << byName << -1 << "482" << all << ""
        << "\rorder by pessoa.NOME";
    QTest::newRow("name: blank name part adds nothing") << byName << -1 << "" << all << " \t "
        << "\rorder by pessoa.NOME";
    // This category text maps to the stored value tecnico_administrativo. Any other text is used
    // as typed, with its case kept.
    QTest::newRow("name: administrative category")      << byName << -1 << "" << "tecnico Administrativo" << ""
        << "\rand grupo_cargo_emprego.categoria = 'tecnico_administrativo'\rorder by pessoa.NOME";
    QTest::newRow("name: category trimmed")             << byName << -1 << "" << "  Ambas Categorias \t" << ""
        << "\rorder by pessoa.NOME";
    QTest::newRow("name: category compared with case")  << byName << -1 << "" << "ambas categorias" << ""
        << "\rand grupo_cargo_emprego.categoria = 'ambas categorias'\rorder by pessoa.NOME";
    QTest::newRow("name: typed category as typed")      << byName << -1 << "" << " o'brien " << ""
        << "\rand grupo_cargo_emprego.categoria = 'o''brien'\rorder by pessoa.NOME";
    QTest::newRow("name: entry in other case")          << byName << -1 << "" << "Docente" << ""
        << "\rand grupo_cargo_emprego.categoria = 'Docente'\rorder by pessoa.NOME";
    QTest::newRow("name: quote doubled in the pattern") << byName << -1 << "" << all << "d'Ouro"
        << "\rand lower(pessoa.NOME) like '%d''ouro%'\rorder by pessoa.NOME";
    // Only the unaccented capitals are lowered: ÁGUA gives Água, so the accented capital stays as
    // typed.
    QTest::newRow("name: accented capital as typed")    << byName << -1 << "" << all << "ÁGUA"
        << "\rand lower(pessoa.NOME) like '%Água%'\rorder by pessoa.NOME";
    QTest::newRow("name: unit alone")                   << byName << 10 << "" << all << ""
        << "\r AND unidadeorganizacional.id = 10\rorder by pessoa.NOME";
    // clang-format on
}

void SelectionTest::selectionText() {
    QFETCH(PrintType, type);
    QFETCH(int, unit);
    QFETCH(QString, number);
    QFETCH(QString, category);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    SheetCriteria criteria;
    criteria.printType = type;
    criteria.unitId = unit;
    criteria.registrationNumber = number;
    criteria.category = category;
    criteria.namePart = name;
    // Checks the selection on its own first, then in place inside the full statement.
    QCOMPARE(koru::reports::registration_sheet::selectionText(criteria), expected);
    // The selection stands exactly where the marker was, at the end of the statement.
    const QString designed = servantStatementAsDesigned();
    const QString statement = servantStatement(criteria);
    // The selection replaces the marker that ends the designed statement, and nothing else in the
    // statement changes.
    QCOMPARE(statement, designed.left(designed.size() - whereMarker.size()) + expected);
}

void SelectionTest::everyMarkerIsReplaced() {
    const QString statement = QStringLiteral("a /* where */ b /* where */");
    // withSelection replaces every marker, not only the first one.
    QCOMPARE(withSelection(statement, QStringLiteral("X")), QStringLiteral("a X b X"));
}

void SelectionTest::blankSheetAddsFalseConditionAfterMarker() {
    // The blank sheet keeps the marker and appends a condition that is never true. The query
    // therefore returns no rows while keeping the designed statement's columns.
    QVERIFY(blankSheetStatement().endsWith(QStringLiteral("\r\n/* where */ and 0 = 1")));
    QCOMPARE(blankSheetStatement(), servantStatementAsDesigned() + QStringLiteral(" and 0 = 1"));
}

void SelectionTest::trimmedBlanksTakesControlCharacters() {
    // Control characters such as \x01 and \x1f are trimmed at both ends along with blanks, while
    // inner blanks stay.
    QCOMPARE(trimmedBlanks(QStringLiteral("\x01 \t Luz da Silva \r\x1f")),
             QStringLiteral("Luz da Silva"));
    // A string made only of blanks and control characters trims to empty.
    QCOMPARE(trimmedBlanks(QStringLiteral(" \x02 ")), QString());
}

void SelectionTest::perServantStatements() {
    // The dependants' statement takes the servant's id as the :id parameter and orders by birth
    // date. It has nine CRLF-separated lines.
    QVERIFY(dependantsStatement().endsWith(
        QStringLiteral("and   \tcomum_dependente.servidor_id =  :id\r\norder by nascimento_data")));
    QCOMPARE(dependantsStatement().split(QStringLiteral("\r\n")).size(), 9);
    // Telephones are read per servant through the same :id parameter, on one line with no
    // ordering.
    QCOMPARE(telephonesStatement(),
             QStringLiteral("SELECT NUMERO FROM comum_pessoatelefone where pessoa_id = :id"));
}

QTEST_APPLESS_MAIN(SelectionTest)
#include "tst_selection.moc"
