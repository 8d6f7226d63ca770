// The exporter's "ficha" command: its options choose the same selection as the window's
// controls, and what it refuses.
#include <QtTest>

#include "ExportStatement.h"
#include "reports/registration_sheet/RegistrationSheetExport.h"
#include "reports/registration_sheet/RegistrationSheetSelection.h"

using namespace koru::reports::registration_sheet;
using koru::reports::RefusedInput;

namespace {

// Builds the criteria the window would hold; each expected statement is servantStatement over
// these, so every row checks that the command and the window compose the same text.
SheetCriteria criteria(PrintType type, qint32 unit, const QString& number, const QString& category,
                       const QString& name) {
    SheetCriteria c;
    c.printType = type;
    c.unitId = unit;
    c.registrationNumber = number;
    c.category = category;
    c.namePart = name;
    return c;
}

}  // namespace

class ExportTest : public QObject {
    Q_OBJECT
private slots:
    void optionsComposeTheWindowsStatement_data();
    void optionsComposeTheWindowsStatement();
    void refusedOptions_data();
    void refusedOptions();

private:
    // Hands the options to koru::testing::exportStatement with a fresh exporter on each call, so
    // no data row sees another row's options.
    QString statementFor(const QStringList& options) {
        return koru::testing::exportStatement(*koru::reports::makeRegistrationSheetExport(),
                                              options);
    }
};

void ExportTest::optionsComposeTheWindowsStatement_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("statement");
    const PrintType number = PrintType::ByRegistrationNumber;
    const PrintType name = PrintType::ByName;
    // With no options the command selects by name, over every unit (-1) and allCategories, the
    // category value that puts no category condition into the statement.
    const QString all = allCategories;
    // clang-format off
    QTest::newRow("no options: every servant by name")
        << QStringList{} << servantStatement(criteria(name, -1, {}, all, {}));
    QTest::newRow("number")
        << QStringList{"--matricula", "482"} << servantStatement(criteria(number, -1, "482", all, {}));
    // An empty --matricula value still switches to selection by number, and the number searched
    // for is the empty string.
    QTest::newRow("empty number")
        << QStringList{"--matricula="} << servantStatement(criteria(number, -1, "", all, {}));
    // The number keeps its leading blank: it is passed on as typed, as the window does.
    QTest::newRow("number as typed, with unit")
        << QStringList{"--matricula", " 482", "--unidade", "12"}
        << servantStatement(criteria(number, 12, " 482", all, {}));
    QTest::newRow("name, category and unit")
        << QStringList{"--nome", " Luz ", "--categoria", "docente", "--unidade", "12"}
        << servantStatement(criteria(name, 12, {}, "docente", " Luz "));
    QTest::newRow("administrative category")
        << QStringList{"--categoria", "tecnico Administrativo"}
        << servantStatement(criteria(name, -1, {}, "tecnico Administrativo", {}));
    QTest::newRow("typed category with a quote")
        << QStringList{"--categoria", "o'x"} << servantStatement(criteria(name, -1, {}, "o'x", {}));
    // An explicit -1 is the same as giving no --unidade, every unit. The quote in the name reaches
    // the criteria unchanged; servantStatement doubles it.
    QTest::newRow("every unit explicitly")
        << QStringList{"--unidade", "-1", "--nome", "d'Ouro"}
        << servantStatement(criteria(name, -1, {}, all, "d'Ouro"));
    QTest::newRow("blank sheet") << QStringList{"--em-branco"} << blankSheetStatement();
    // A blank sheet takes no unit condition, so a valid --unidade is accepted and dropped.
    QTest::newRow("blank sheet ignores the unit")
        << QStringList{"--em-branco", "--unidade", "12"} << blankSheetStatement();
    // clang-format on
}

void ExportTest::optionsComposeTheWindowsStatement() {
    QFETCH(QStringList, options);
    QFETCH(QString, statement);
    QCOMPARE(statementFor(options), statement);
}

void ExportTest::refusedOptions_data() {
    QTest::addColumn<QStringList>("options");
    // The unit must parse as a whole number that fits in 32 bits. 4294967296 is 2^32, one past
    // even the unsigned range.
    QTest::newRow("unit not a number") << QStringList{"--unidade", "abc"};
    QTest::newRow("unit with decimals") << QStringList{"--unidade", "1.5"};
    QTest::newRow("unit empty") << QStringList{"--unidade="};
    QTest::newRow("unit with a blank inside") << QStringList{"--unidade", "1 2"};
    QTest::newRow("unit beyond 32 bits") << QStringList{"--unidade", "4294967296"};
    // Anything after the unit's digits refuses the whole command, even alongside a valid number
    // selection.
    QTest::newRow("unit in a statement")
        << QStringList{"--unidade", "1 or 1=1", "--matricula", "1"};
    // Selection by number excludes the name criteria, so giving a name or a category with a number
    // is refused.
    QTest::newRow("number and name") << QStringList{"--matricula", "1", "--nome", "x"};
    QTest::newRow("number and category")
        << QStringList{"--matricula", "1", "--categoria", "docente"};
    QTest::newRow("blank and number") << QStringList{"--em-branco", "--matricula", "1"};
    QTest::newRow("blank and name") << QStringList{"--em-branco", "--nome", "x"};
    // A blank sheet ignores the unit, but the unit is still checked and a bad one is refused.
    QTest::newRow("blank with a bad unit") << QStringList{"--em-branco", "--unidade", "x"};
}

void ExportTest::refusedOptions() {
    QFETCH(QStringList, options);
    // Each row must throw RefusedInput. A returned statement or any other exception type fails the
    // row.
    QVERIFY_THROWS_EXCEPTION(RefusedInput, statementFor(options));
}

QTEST_APPLESS_MAIN(ExportTest)
#include "tst_export.moc"
