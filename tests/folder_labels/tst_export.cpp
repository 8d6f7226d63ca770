// The exporter's "etiqueta-pendular" command: its options compose the same statement as the
// window's controls and are refused as the window refuses them; the program itself writes the
// statement and exits with status 2 and the window's message for a refused input.
#include <QProcess>
#include <QtTest>

#include "ExportStatement.h"
#include "FolderCriteria.h"
#include "reports/folder_labels/FolderLabelExport.h"
#include "reports/folder_labels/FolderLabelSelection.h"

using namespace koru::reports::folder_labels;
using namespace folder_criteria;
using koru::reports::RefusedInput;

namespace {

// exitCode stays -1 when the process times out or does not exit normally, so such a run fails any
// status comparison instead of passing as 0.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program at the path given by KORU_EXPORTER and waits up to 60 seconds; a timeout
// returns the default Outcome. Both streams are decoded as UTF-8 so the accented messages compare
// equal to the QString literals.
Outcome runExporter(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(KORU_EXPORTER), arguments);
    if (!process.waitForFinished(60000)) return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

class ExportTest : public QObject {
    Q_OBJECT
private slots:
    void optionsComposeTheWindowsStatement_data();
    void optionsComposeTheWindowsStatement();
    void refusedOptions_data();
    void refusedOptions();
    void programWritesTheStatement();
    void programRefusesWithStatusTwo_data();
    void programRefusesWithStatusTwo();

private:
    // Builds a fresh export on each call and lets exportStatement compose the statement from the
    // options; a refused input comes out of it as a thrown RefusedInput, which refusedOptions
    // catches.
    QString statementFor(const QStringList& options) {
        return koru::testing::exportStatement(*koru::reports::makeFolderLabelExport(), options);
    }
};

// Each row pairs options with the statement the window builds from the same criteria through
// folderLabelStatement; when --unidade is absent, the options match unit -1.
void ExportTest::optionsComposeTheWindowsStatement_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("statement");
    // clang-format off
    QTest::newRow("no options: every servant by name")
        << QStringList{} << folderLabelStatement(byName(-1, {}, {}));
    QTest::newRow("name range within a unit")
        << QStringList{"--unidade", "7", "--nome-inicial", "MARIA"}
        << folderLabelStatement(byName(7, "MARIA", {}));
    // The value keeps its surrounding blanks and its quote in the expected criteria, so the option
    // reaches the statement untrimmed and any quoting is left to folderLabelStatement.
    QTest::newRow("upper bound with a quote")
        << QStringList{"--nome-final", " D'OURO "} << folderLabelStatement(byName(-1, {}, " D'OURO "));
    QTest::newRow("the window's example of a list")
        << QStringList{"--matriculas", "'123456','999999'"}
        << folderLabelStatement(byNumbers(-1, "'123456','999999'"));
    // The margins are accepted but are not part of the expected criteria, so they leave the
    // statement unchanged; the newline inside the list is passed through as written.
    QTest::newRow("a list over lines, within a unit, with margins")
        << QStringList{"--matriculas", "482,\n'1001'", "--unidade", "12", "--margem-superior",
                       "-5", "--margem-esquerda", "-5"}
        << folderLabelStatement(byNumbers(12, "482,\n'1001'"));
    // clang-format on
}

void ExportTest::optionsComposeTheWindowsStatement() {
    QFETCH(QStringList, options);
    QFETCH(QString, statement);
    QCOMPARE(statementFor(options), statement);
}

// Each row pairs options with the exact message refused; two rows fix the order of the checks: the
// left margin before the top margin, and the list before the margins.
void ExportTest::refusedOptions_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty list") << QStringList{"--matriculas="}
                                << registrationNumberListProblem("");
    QTest::newRow("a closing parenthesis")
        << QStringList{"--matriculas", "1) or (1=1"} << registrationNumberListProblem("1) or (1=1");
    QTest::newRow("left margin") << QStringList{"--margem-esquerda", "1.5"}
                                 << "Margem esquerda inválida!";
    // This is a whole number and is still refused, because it lies past the range the left margin
    // accepts.
    QTest::newRow("left past the range")
        << QStringList{"--margem-esquerda", "2147483600"} << "Margem esquerda inválida!";
    QTest::newRow("top margin") << QStringList{"--margem-superior", ""}
                                << "Margem superior inválida!";
    QTest::newRow("both margins: the left first")
        << QStringList{"--margem-superior", "x", "--margem-esquerda", "y"}
        << "Margem esquerda inválida!";
    QTest::newRow("the list before the margins")
        << QStringList{"--matriculas", "x", "--margem-esquerda", "y"}
        << registrationNumberListProblem("x");
    QTest::newRow("both ways of choosing")
        << QStringList{"--matriculas", "482", "--nome-inicial", "A"}
        << "Use apenas uma das formas de escolha: --matriculas (ou --matriculas-arquivo) ou "
           "--nome-inicial/--nome-final.";
    QTest::newRow("unit not a number")
        << QStringList{"--unidade", "dez"} << "--unidade: 'dez' não é um número inteiro.";
    // The value is 12, which the list row accepts as a unit, yet this spelling is refused: its
    // sixteen digits rule it out.
    QTest::newRow("unit of sixteen digits")
        << QStringList{"--unidade", "0000000000000012"}
        << "--unidade: '0000000000000012' não é um número inteiro.";
}

// Passes only when statementFor throws RefusedInput; if a statement is returned, the test reaches
// QFAIL.
void ExportTest::refusedOptions() {
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    try {
        statementFor(options);
        QFAIL("accepted");
    } catch (const RefusedInput& refused) {
        QCOMPARE(refused.message(), message);
    }
}

// The real program with --sql must print the statement followed by exactly one newline and exit 0;
// --help must then name each of the six options in its output.
void ExportTest::programWritesTheStatement() {
    const Outcome outcome =
        runExporter({"etiqueta-pendular", "--unidade", "7", "--nome-inicial", "MARIA", "--sql"});
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.out, folderLabelStatement(byName(7, "MARIA", {})) + "\n");
    const Outcome help = runExporter({"etiqueta-pendular", "--help"});
    QCOMPARE(help.exitCode, 0);
    for (const char* option : {"--unidade", "--matriculas", "--nome-inicial", "--nome-final",
                               "--margem-superior", "--margem-esquerda"})
        QVERIFY2(help.out.contains(QLatin1String(option)), option);
}

// Each row also names an output mode. The --pdf row checks that a bad margin is refused before any
// connection is made or any file is written.
void ExportTest::programRefusesWithStatusTwo_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");
    QTest::newRow("left margin, to PDF, before any connection")
        << QStringList{"--margem-esquerda", "abc", "--pdf", "never.pdf"}
        << "Margem esquerda inválida!";
    QTest::newRow("top margin, as SQL")
        << QStringList{"--margem-superior", "1,5", "--sql"} << "Margem superior inválida!";
    QTest::newRow("a quote left open")
        << QStringList{"--matriculas", "'482", "--sql"} << registrationNumberListProblem("'482");
}

// A refusal means status 2, nothing on stdout and the message plus one newline on stderr;
// never.pdf, looked up in the working directory, must not exist afterwards.
void ExportTest::programRefusesWithStatusTwo() {
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    const Outcome outcome = runExporter(QStringList{"etiqueta-pendular"} + options);
    QCOMPARE(outcome.exitCode, 2);
    QVERIFY(outcome.out.isEmpty());
    QCOMPARE(outcome.err, message + "\n");
    QVERIFY(!QFile::exists("never.pdf"));
}

QTEST_GUILESS_MAIN(ExportTest)
#include "tst_export.moc"
