/*
 * Tests the command-line exporter by starting its binary, whose path KORU_EXPORTER names, as a
 * child process, then checking its exit code, standard output, standard error and the files it
 * leaves behind. Where a test needs the expected statement, it builds it in-process from the same
 * ExportCommand objects, through a parser set up as the exporter's own, and compares it with what
 * --sql prints. Runs that must fail before connecting get a unixODBC setup with no data sources,
 * so any connection attempt would show up as a data source error. The exit codes checked are 0 for
 * success, 1 for a failure while exporting, 2 for a usage error or refused input, and 130 for an
 * interrupted run.
 */
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <thread>

#include "ExportStatement.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "reports/common/ExportCommand.h"
#include "reports/mailing_labels/MailingLabelSelection.h"
#include "reports/registration_sheet/RegistrationSheetSelection.h"

using koru::reports::ExportCommand;

namespace {

// The result of one exporter run; exitCode stays -1 unless the process ended normally.
struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Waits up to 120 s. A crash or kill is reported as exit code -1, so it never passes for a real
// exit code. Standard output is kept as bytes for byte-for-byte comparisons; standard error is
// decoded as UTF-8.
Outcome runExporter(const QStringList& arguments, const QProcessEnvironment& environment =
                                                      QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KORU_EXPORTER), arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

// A parser as the exporter builds it for `command`, over `arguments` (without the
// subcommand).
void parseFor(const ExportCommand& command, QCommandLineParser& parser,
              const QStringList& arguments) {
    // --pdf and --sql belong to every subcommand and are added before the command's own options,
    // as in the exporter.
    parser.addOption({"pdf", "", "ARQUIVO"});
    parser.addOption({"sql", ""});
    command.addOptions(parser);
    // parse() takes the first element as the program name, so one is put in front.
    QVERIFY(parser.parse(QStringList{"koru-exportar"} + arguments));
}

const koru::reports::ExportCommand& commandNamed(
    const std::vector<std::unique_ptr<ExportCommand>>& commands, const QString& name) {
    // Throws when no command has that name, so a misspelt row fails instead of testing nothing.
    for (const auto& command : commands)
        if (command->name() == name) return *command;
    throw std::runtime_error("no such command: " + name.toStdString());
}

// The entries of a folder, hidden ones included.
QStringList entriesOf(const QString& folder) {
    // Hidden and system entries are included so that a leftover temporary file beside the target
    // is caught.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

struct stat statusOf(const QString& path) {
    struct stat status {};
    // lstat does not follow links, so a symbolic link reports itself. On failure the mode is zero,
    // so every S_IS check fails.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) status.st_mode = 0;
    return status;
}

// The unixODBC configuration of an empty folder: no data source is known.
QProcessEnvironment withoutDataSources(const QTemporaryDir& dir) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Both variables point into an empty folder, so the driver manager finds no data source and
    // any connection fails with "Data source name not found".
    environment.insert("ODBCSYSINI", dir.path());
    environment.insert("ODBCINI", dir.filePath("odbc.ini"));
    return environment;
}

}  // namespace

// Each slot is a separate check; a slot with a _data partner runs once for each row that partner
// adds.
class TestExporter : public QObject {
    Q_OBJECT
private slots:
    void helpListsEverySubcommandAndOption();
    void sqlWritesTheStatementByteForByteWithoutConnecting();
    void usageErrors_data();
    void usageErrors();
    void runsWithoutAnyWindowingPlatform();
    void wholeNumbersFollowOneRule_data();
    void wholeNumbersFollowOneRule();
    void categoryOutsideTheListIsWarnedAbout_data();
    void categoryOutsideTheListIsWarnedAbout();
    void typedTextQuotedShortAndEscaped_data();
    void typedTextQuotedShortAndEscaped();
    void fullDiskInTheClerksWords();
    void longNumberListFromAFile_data();
    void longNumberListFromAFile();
    void numberListFileRefused_data();
    void numberListFileRefused();
    void unwritableTargetFoundBeforeConnecting_data();
    void unwritableTargetFoundBeforeConnecting();
    void databaseFailureLeavesNoPdf();
    void pdfFromTheDatabase();
    void checkListsTheCutBoxes();
    void checkOfTheRegistrationSheetNamesItsCells();
    void startLabelWithinTheSheet_data();
    void startLabelWithinTheSheet();
    void specialTargetsAreWrittenNeverReplaced();
    void fileNameThatIsNotUtf8KeepsItsBytes();
    void progressLineOnlyWhenAskedOffATerminal();
    void interruptedExportLeavesTheTargetAsItWas();
    void datesFollowTheUsersLocaleOrTheOfficesWhenThereIsNone_data();
    void datesFollowTheUsersLocaleOrTheOfficesWhenThereIsNone();
};

void TestExporter::helpListsEverySubcommandAndOption() {
    // Every registered command must appear in the general help: its name followed by two blanks,
    // the first 40 characters of its description, and its own options heading.
    const auto commands = koru::reports::exportCommands();
    const Outcome outcome = runExporter({"--help"});
    QCOMPARE(outcome.exitCode, 0);
    const QString help = QString::fromUtf8(outcome.out);
    QVERIFY2(help.startsWith("Uso: koru-exportar SUBCOMANDO"), qPrintable(help));
    for (const char* option : {"--pdf <ARQUIVO>", "--sql", "--conferir", "--help"})
        QVERIFY2(help.contains(option), option);
    for (const auto& command : commands) {
        QVERIFY2(help.contains(command->name() + "  "), qPrintable(command->name()));
        QVERIFY(help.contains(command->description().left(40)));
        QVERIFY(help.contains(QStringLiteral("Opções de %1:").arg(command->name())));
        // Each subcommand's help is a separate run, which must exit 0 with a usage line naming
        // that subcommand.
        const Outcome own = runExporter({command->name(), "--help"});
        QCOMPARE(own.exitCode, 0);
        QVERIFY(QString::fromUtf8(own.out).startsWith(
            QStringLiteral("Uso: koru-exportar %1").arg(command->name())));
    }
}

// Whatever the default options give, --sql answers as the command's own selection does: the
// statement and one line feed (carriage returns kept), or the refusal with exit code 2. It
// never connects: no data source is known to it here.
void TestExporter::sqlWritesTheStatementByteForByteWithoutConnecting() {
    QTemporaryDir odbc;
    const auto commands = koru::reports::exportCommands();
    QVERIFY(!commands.empty());
    for (const auto& command : commands) {
        QCommandLineParser parser;
        // The parser sees only --sql, so the statement uses each command's default options, as the
        // exporter does with the same arguments.
        parseFor(*command, parser, {"--sql"});
        const Outcome outcome = runExporter({command->name(), "--sql"}, withoutDataSources(odbc));
        try {
            // statement() either returns the text or throws RefusedInput. In the second case the
            // catch branch checks that the exporter refused with the same message.
            const QByteArray expected = command->statement(parser).toUtf8() + '\n';
            QCOMPARE(outcome.exitCode, 0);
            // The output must equal the statement plus one line feed, byte for byte. The statement
            // holds carriage returns, so any line-ending conversion would show here.
            QCOMPARE(outcome.out, expected);
            QVERIFY(expected.contains('\r'));
        } catch (const koru::reports::RefusedInput& refused) {
            QCOMPARE(outcome.exitCode, 2);
            QVERIFY(outcome.out.isEmpty());
            QVERIFY2(outcome.err.contains(refused.message()), qPrintable(outcome.err));
        }
    }
}

void TestExporter::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    const auto commands = koru::reports::exportCommands();
    // Falls back to "ficha" when no commands are registered, so the rows can still be built.
    const QString name = commands.empty() ? QString("ficha") : commands.front()->name();
    QTest::newRow("no subcommand") << QStringList{};
    QTest::newRow("unknown subcommand") << QStringList{"recibo", "--sql"};
    QTest::newRow("neither --pdf nor --sql") << QStringList{name};
    QTest::newRow("both --pdf and --sql") << QStringList{name, "--sql", "--pdf", "x.pdf"};
    QTest::newRow("--conferir with --sql") << QStringList{name, "--sql", "--conferir"};
    QTest::newRow("unknown option") << QStringList{name, "--sql", "--cor", "azul"};
    QTest::newRow("stray argument") << QStringList{name, "--sql", "demais"};
    // The exporter's command line is its own: Qt's options are unknown options like any other.
    QTest::newRow("Qt's -platform") << QStringList{name, "-platform", "nada", "--sql"};
    QTest::newRow("Qt's -reverse") << QStringList{name, "--sql", "-reverse"};
    QTest::newRow("Qt's -plugin") << QStringList{name, "--sql", "-plugin", "x"};
    // A Qt option given before the subcommand is refused as well.
    QTest::newRow("Qt's option first") << QStringList{"-platform", "offscreen", name, "--sql"};
}

void TestExporter::usageErrors() {
    QFETCH(QStringList, arguments);
    const Outcome outcome = runExporter(arguments);
    // Every usage error means exit 2, nothing on standard output and a message on standard error.
    QCOMPARE(outcome.exitCode, 2);
    QVERIFY(outcome.out.isEmpty());
    QVERIFY(!outcome.err.trimmed().isEmpty());
}

// No display, and an environment that names a windowing platform that cannot start: the
// exporter needs none and still answers.
void TestExporter::runsWithoutAnyWindowingPlatform() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Names a platform that cannot start without a display, so a run that set up a windowing
    // platform could not answer.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    const Outcome outcome = runExporter({"ficha", "--em-branco", "--sql"}, environment);
    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
    // --em-branco with --sql must print a statement that begins with SELECT.
    QVERIFY(outcome.out.startsWith("SELECT"));
}

// Every whole-number option and margin takes the same texts: blanks and line breaks around
// the number are all allowed, anything else refused.
void TestExporter::wholeNumbersFollowOneRule_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Six options, each tried with the fifteen texts below, give 90 rows.
    const std::pair<const char*, const char*> options[] = {
        {"ficha", "--unidade"},
        {"mala-direta", "--unidade"},
        {"mala-direta", "--situacao"},
        {"etiqueta-pendular", "--unidade"},
        {"etiqueta-pendular", "--margem-superior"},
        {"etiqueta-pendular", "--margem-esquerda"}};
    // Blanks, tabs, carriage returns and line feeds around the digits are accepted, and so is one
    // sign. A vertical tab, an inner blank, a decimal, a double sign and empty or blank text are
    // refused.
    const std::pair<const char*, bool> texts[] = {
        {"12", true},   {" 12", true},   {"12 ", true},   {"12\n", true},  {"\t12\r\n", true},
        {"+12", true},  {"-12", true},   {"1 2", false},  {"12x", false},  {"", false},
        {" \n", false}, {"12\v", false}, {"12.0", false}, {"+-12", false}, {"\u0661\u0662", false}};
    for (const auto& [command, option] : options)
        for (const auto& [text, accepted] : texts)
            QTest::addRow("%s %s '%s'", command, option,
                          qPrintable(QString::fromUtf8(text).toHtmlEscaped()))
                << QString(command) << QString(option) << QString::fromUtf8(text) << accepted;
}

void TestExporter::wholeNumbersFollowOneRule() {
    QFETCH(QString, command);
    QFETCH(QString, option);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    const auto commands = koru::reports::exportCommands();
    const ExportCommand& chosen = commandNamed(commands, command);
    // An accepted text must compose the same statement as its trimmed digits, so surrounding
    // blanks cannot change the query.
    const QString number = text.trimmed();
    try {
        // Throws RefusedInput when the selection refuses the text; the catch branch then requires
        // the row to expect a refusal.
        const QString statement = koru::testing::exportStatement(chosen, {option, text});
        QVERIFY2(accepted, "accepted");
        QCOMPARE(statement, koru::testing::exportStatement(chosen, {option, number}));
    } catch (const koru::reports::RefusedInput&) {
        QVERIFY2(!accepted, "refused");
    }
}

void TestExporter::categoryOutsideTheListIsWarnedAbout_data() {
    namespace mailing = koru::reports::mailing_labels;
    namespace sheet = koru::reports::registration_sheet;
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("warnedEntries");
    // The three entries of each list are the ones a warning must name.
    const QStringList mailingEntries{mailing::allCategories, mailing::teachingCategory,
                                     mailing::administrativeCategory};
    const QStringList sheetEntries{sheet::allCategories, sheet::teachingCategory,
                                   sheet::administrativeCategory};
    // Mailing labels compare exactly: a category in lower case or padded with a blank is warned
    // about, while the exact entry is not.
    QTest::newRow("labels: lower case") << "mala-direta"
                                        << "docente" << mailingEntries;
    QTest::newRow("labels: blank after") << "mala-direta"
                                         << "Docente " << mailingEntries;
    QTest::newRow("labels: an entry") << "mala-direta"
                                      << "Docente" << QStringList{};
    // For the sheet, "docente" and " Ambas Categorias " count as entries, while "Docente" and the
    // stored code "tecnico_administrativo" are warned about.
    QTest::newRow("sheet: upper case") << "ficha"
                                       << "Docente" << sheetEntries;
    QTest::newRow("sheet: the stored code") << "ficha"
                                            << "tecnico_administrativo" << sheetEntries;
    QTest::newRow("sheet: an entry") << "ficha"
                                     << "docente" << QStringList{};
    QTest::newRow("sheet: an entry with blanks") << "ficha"
                                                 << " Ambas Categorias " << QStringList{};
}

// One line on standard error naming the list's entries; the statement stays the one the
// selection composes from the text.
void TestExporter::categoryOutsideTheListIsWarnedAbout() {
    QFETCH(QString, command);
    QFETCH(QString, category);
    QFETCH(QStringList, warnedEntries);
    const auto commands = koru::reports::exportCommands();
    // The statement is composed in-process from the same text; the warning must leave it
    // unchanged.
    const QString statement =
        koru::testing::exportStatement(commandNamed(commands, command), {"--categoria", category});
    const Outcome outcome = runExporter({command, "--categoria", category, "--sql"});
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(outcome.out, statement.toUtf8() + '\n');
    if (warnedEntries.isEmpty()) {
        // An entry gives no warning at all, so standard error stays empty.
        QCOMPARE(outcome.err, QString());
        return;
    }
    // A warning is exactly one line, quoting the typed text in single quotes and each entry in
    // double quotes.
    QCOMPARE(outcome.err.count('\n'), 1);
    QVERIFY2(outcome.err.startsWith("Aviso: --categoria: '" + category + "'"),
             qPrintable(outcome.err));
    for (const QString& entry : warnedEntries)
        QVERIFY2(outcome.err.contains('"' + entry + '"'), qPrintable(entry));
}

void TestExporter::typedTextQuotedShortAndEscaped_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("quoted");
    // 100,000 characters, longer than any message should quote.
    const QString pasted = QString(100000, 'x');
    // Quotes stop after 40 characters: "doc\nente" is 8 of them, so 32 x's follow before the
    // ellipsis, and the line feed is shown as \n.
    QTest::newRow("--categoria, 100 kB with a line feed")
        << QStringList{"mala-direta", "--categoria", "doc\nente" + pasted, "--sql"} << 0
        << "'doc\\nente" + QString(32, 'x') + QStringLiteral("…'");
    // Control characters appear as backslash escapes. This option refuses the value with exit 2,
    // while --categoria only warns and exits 0.
    QTest::newRow("--etiqueta with an escape sequence")
        << QStringList{"mala-direta", "--etiqueta", "9x9\x1b[2J", "--sql"} << 2 << "'9x9\\x1b[2J'";
    QTest::newRow("--unidade with a tab")
        << QStringList{"etiqueta-pendular", "--unidade", "1\t2", "--sql"} << 2 << "'1\\t2'";
    QTest::newRow("--inicio, 100 kB")
        << QStringList{"etiqueta-pendular", "--inicio", pasted, "--sql"} << 2
        << "'" + QString(40, 'x') + QStringLiteral("…'");
    // Only the offending element of the list is quoted, in double quotes.
    QTest::newRow("--matriculas with a bell")
        << QStringList{"mala-direta", "--matriculas", "1,2\a", "--sql"} << 2 << "\"2\\x07\"";
    // An unknown option is quoted without its leading dashes.
    QTest::newRow("unknown option with a bell")
        << QStringList{"ficha", "--sql", "--cor\a"} << 2 << "'cor\\x07'";
    QTest::newRow("unknown subcommand with a line feed")
        << QStringList{"rec\nibo", "--sql"} << 2 << "rec\\nibo";
    QTest::newRow("stray argument, 100 kB")
        << QStringList{"ficha", "--sql", pasted} << 2 << QString(40, 'x') + QStringLiteral("…");
}

// The exporter's messages quote what was typed on one line, shortened, control characters
// shown escaped.
void TestExporter::typedTextQuotedShortAndEscaped() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, quoted);
    const Outcome outcome = runExporter(arguments);
    QCOMPARE(outcome.exitCode, exitCode);
    QVERIFY2(outcome.err.contains(quoted), qPrintable(outcome.err));
    // The message stays on one line however the input was typed, and under 300 characters even for
    // the 100 kB rows.
    QCOMPARE(outcome.err.count('\n'), 1);
    QVERIFY2(outcome.err.size() < 300, qPrintable(outcome.err));
}

// A disk that fills up: the reason in Portuguese, the system's own text as the detail.
void TestExporter::fullDiskInTheClerksWords() {
    koru::testing::loadFixtureFile("data/lookups.sql");
    // /dev/full opens like a file and fails every write for lack of space. The expected message is
    // the exporter's own text followed by a detail line with the system's text.
    const Outcome outcome = runExporter({"ficha", "--em-branco", "--pdf", "/dev/full"});
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(outcome.err, QStringLiteral("Não foi possível gravar o PDF \"/dev/full\": não há "
                                         "espaço livre no disco.\nDetalhe: No space left on "
                                         "device\n"));
}

void TestExporter::longNumberListFromAFile_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QByteArray>("file");  // the list as the file holds it
    QTest::addColumn<bool>("standardInput");
    QStringList bare;
    QStringList quoted;
    // 100,000 seven-digit numbers: with commas, the list is about 800,000 characters, far past 128
    // kB.
    for (int number = 1000000; number < 1100000; ++number) {
        bare << QString::number(number);
        quoted << "'" + QString::number(number) + "'";
    }
    const QString mailing = bare.join(',');
    // The rows vary the file's ending: a line feed, none when piped, or a byte-order mark in front
    // with a carriage return before the line feed.
    QTest::newRow("labels, 100,000 numbers") << "mala-direta" << mailing << mailing.toUtf8() + '\n'
                                             << false;
    QTest::newRow("labels, from standard input")
        << "mala-direta" << mailing << mailing.toUtf8() << true;
    QTest::newRow("labels, after a byte-order mark")
        << "mala-direta" << mailing << "\xEF\xBB\xBF" + mailing.toUtf8() + "\r\n"
        << false;
    // The folder labels take quoted numbers, one a line, at 11 bytes each, about 1.1 MB in all.
    const QString folder = quoted.join(",\n");
    QTest::newRow("folders, 100,000 numbers, one a line")
        << "etiqueta-pendular" << folder << folder.toUtf8() + '\n'
        << false;
    QTest::newRow("folders, from standard input")
        << "etiqueta-pendular" << folder << folder.toUtf8() << true;
}

// A list longer than one argument may be (the kernel's 128 kB) comes from a file or from
// standard input, and composes the statement the same list composes inline.
void TestExporter::longNumberListFromAFile() {
    QFETCH(QString, command);
    QFETCH(QString, list);
    QFETCH(QByteArray, file);
    QFETCH(bool, standardInput);
    // Checks that the list really is too long to pass as one argument (128 × 1024 = 131,072).
    QVERIFY(list.size() > 128 * 1024);
    const auto commands = koru::reports::exportCommands();
    // The expected statement comes from the same list given inline.
    const QString statement =
        koru::testing::exportStatement(commandNamed(commands, command), {"--matriculas", list});
    QTemporaryDir dir;
    const QString path = dir.filePath("matriculas.txt");
    QFile written(path);
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write(file);
    written.close();
    QProcess process;
    process.start(QStringLiteral(KORU_EXPORTER),
                  {command, "--matriculas-arquivo", standardInput ? "-" : path, "--sql"});
    QVERIFY(process.waitForStarted());
    // Standard input is written and then closed so the exporter sees the end of input; in file
    // rows it is closed unused.
    if (standardInput) process.write(file);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(120000));
    // Standard error is compared first, so a refusal shows its message in the failure.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), QString());
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(process.readAllStandardOutput(), statement.toUtf8() + '\n');
}

void TestExporter::numberListFileRefused_data() {
    namespace mailing = koru::reports::mailing_labels;
    QTest::addColumn<QStringList>("arguments");  // FILE and FOLDER stand for the test's paths
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    const QString cannotRead = QStringLiteral(
        "--matriculas-arquivo: não foi possível ler a lista de matrículas \"%1\": %2.");
    QTest::newRow("no such file") << QStringList{"mala-direta", "--matriculas-arquivo",
                                                 "FOLDER/falta"}
                                  << QByteArray()
                                  << cannotRead.arg("FOLDER/falta", "o arquivo não existe");
    QTest::newRow("a folder") << QStringList{"etiqueta-pendular", "--matriculas-arquivo", "FOLDER"}
                              << QByteArray()
                              << cannotRead.arg("FOLDER",
                                                QStringLiteral("é uma pasta, não um arquivo"));
    // "SPARSE" is a marker: the test grows the file to 17 MiB instead of writing content, which
    // puts it past the 16 MB limit.
    QTest::newRow("larger than any list")
        << QStringList{"mala-direta", "--matriculas-arquivo", "FILE"} << QByteArray("SPARSE")
        << cannotRead.arg(
               "FILE",
               QStringLiteral("o arquivo tem mais de 16 MB, não é uma lista de matrículas"));
    // A file's list is judged by the same rule as the inline option, without the file's trailing
    // line feed.
    QTest::newRow("a list the inline option refuses")
        << QStringList{"mala-direta", "--matriculas-arquivo", "FILE"} << QByteArray("1,x\n")
        << mailing::registrationNumberListProblem("1,x");
    // A file holding only a line feed counts as an empty list.
    QTest::newRow("an empty file")
        << QStringList{"mala-direta", "--matriculas-arquivo", "FILE"} << QByteArray("\n")
        << mailing::registrationNumberListProblem("");
    QTest::newRow("both ways of giving the list")
        << QStringList{"mala-direta", "--matriculas", "1", "--matriculas-arquivo", "FILE"}
        << QByteArray("2") << "Use --matriculas ou --matriculas-arquivo, não ambas.";
    QTest::newRow("a list and a name")
        << QStringList{"etiqueta-pendular", "--matriculas-arquivo", "FILE", "--nome-inicial", "A"}
        << QByteArray("'2'")
        << "Use apenas uma das formas de escolha: --matriculas (ou --matriculas-arquivo) ou "
           "--nome-inicial/--nome-final.";
}

// Refused before anything connects, with exit status 2, as the inline list is.
void TestExporter::numberListFileRefused() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("matriculas.txt");
    QFile written(path);
    QVERIFY(written.open(QIODevice::WriteOnly));
    // resize extends the file to 17 × 1024 × 1024 bytes without writing them.
    if (file == "SPARSE")
        QVERIFY(written.resize(17 * 1024 * 1024));
    else
        written.write(file);
    written.close();
    // FILE and FOLDER, in both the arguments and the message, become the real paths.
    arguments.replaceInStrings("FILE", path).replaceInStrings("FOLDER", dir.path());
    message.replace("FILE", path).replace("FOLDER", dir.path());
    QTemporaryDir odbc;
    // A --pdf target is added, so the run would produce a file if the refusal came too late.
    const Outcome outcome =
        runExporter(arguments << "--pdf" << dir.filePath("x.pdf"), withoutDataSources(odbc));
    QCOMPARE(outcome.exitCode, 2);
    QCOMPARE(outcome.err, message + '\n');
    QVERIFY(!QFile::exists(dir.filePath("x.pdf")));
}

void TestExporter::unwritableTargetFoundBeforeConnecting_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("missing folder") << "falta/x.pdf";
    QTest::newRow("a folder") << "pasta";
    QTest::newRow("a file as folder") << "arquivo/x.pdf";
    QTest::newRow("a folder without permission") << "fechada/x.pdf";
    QTest::newRow("empty name") << "";
}

// No data source is known here: a target checked only after connecting would report the
// data source instead.
void TestExporter::unwritableTargetFoundBeforeConnecting() {
    QFETCH(QString, target);
    // Permission bits do not stop the superuser, so that row could not fail.
    if (target.startsWith("fechada") && ::geteuid() == 0)
        QSKIP("the superuser writes into any folder");
    QTemporaryDir odbc;
    QTemporaryDir out;
    QVERIFY(QDir(out.path()).mkdir("pasta"));
    QVERIFY(QDir(out.path()).mkdir("fechada"));
    // The owner may read and search the folder but not write to it.
    QVERIFY(QFile::setPermissions(out.filePath("fechada"), QFile::ReadOwner | QFile::ExeOwner));
    QFile file(out.filePath("arquivo"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The listing taken now must match the one after the run, so no temporary or partial file may
    // be left behind.
    const QStringList before = entriesOf(out.path());
    const Outcome outcome =
        runExporter({"ficha", "--em-branco", "--pdf", target.isEmpty() ? "" : out.filePath(target)},
                    withoutDataSources(odbc));
    // An empty name may be refused as a usage error (2); every other target is a write failure
    // (1).
    QVERIFY(outcome.exitCode == 1 || (target.isEmpty() && outcome.exitCode == 2));
    // Any mention of the data source would mean the exporter connected before checking the target.
    QVERIFY2(!outcome.err.contains("Data source"), qPrintable(outcome.err));
    if (!target.isEmpty())
        QVERIFY2(outcome.err.startsWith("Não foi possível gravar o PDF"), qPrintable(outcome.err));
    QCOMPARE(entriesOf(out.path()), before);
    QVERIFY(entriesOf(out.filePath("pasta")).isEmpty());
    QVERIFY(QFileInfo(out.filePath("pasta")).isDir());
    // Gives the owner write permission back at the end.
    QFile::setPermissions(out.filePath("fechada"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestExporter::databaseFailureLeavesNoPdf() {
    QTemporaryDir odbc;
    QTemporaryDir out;
    const auto commands = koru::reports::exportCommands();
    int tried = 0;
    for (const auto& command : commands) {
        QCommandLineParser parser;
        parseFor(*command, parser, {"--sql"});
        // A command whose default statement is refused never connects, so only the others can show
        // a database failure.
        try {
            command->statement(parser);
        } catch (const koru::reports::RefusedInput&) {
            continue;  // refused before any connection: covered above
        }
        const QString pdf = out.filePath(command->name() + ".pdf");
        const Outcome outcome =
            runExporter({command->name(), "--pdf", pdf}, withoutDataSources(odbc));
        // Each failure must give exit 1 and the driver manager's message, and leave the output
        // folder empty, not even a partial PDF.
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains("Data source name not found"), qPrintable(outcome.err));
        QVERIFY(!QFile::exists(pdf));
        QVERIFY2(entriesOf(out.path()).isEmpty(), qPrintable(entriesOf(out.path()).join(' ')));
        ++tried;
    }
    // At least one command must have been tried, or the loop proved nothing.
    QVERIFY(tried > 0);
}

// Over the sandbox's data source: an empty personnel database gives each report's no-data
// output, written whole.
void TestExporter::startLabelWithinTheSheet_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("refusedRange");  // empty: accepted
    // clang-format off
    QTest::newRow("8 x 2, last") << QStringList{"mala-direta", "--inicio", "16"} << "";
    QTest::newRow("8 x 2, past the sheet") << QStringList{"mala-direta", "--inicio", "17"} << "1 a 16";
    // An --etiqueta of 7x2 gives 14 places and 10x2 gives 20.
    QTest::newRow("7 x 2, past the sheet") << QStringList{"mala-direta", "--etiqueta", "7x2", "--inicio", "15"} << "1 a 14";
    QTest::newRow("10 x 2, last") << QStringList{"mala-direta", "--etiqueta", "10x2", "--inicio", "20"} << "";
    // Zero and a word that is not a number are refused with the same range message.
    QTest::newRow("zero") << QStringList{"mala-direta", "--inicio", "0"} << "1 a 16";
    // Folder labels have 32 places.
    QTest::newRow("folder, last") << QStringList{"etiqueta-pendular", "--inicio", "32"} << "";
    QTest::newRow("folder, past the sheet") << QStringList{"etiqueta-pendular", "--inicio", "33"} << "1 a 32";
    QTest::newRow("folder, not a number") << QStringList{"etiqueta-pendular", "--inicio", "três"} << "1 a 32";
    // clang-format on
}

// --inicio N: out of the sheet's range is a usage error that names the range.
void TestExporter::startLabelWithinTheSheet() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, refusedRange);
    // --sql is added so only the option check decides the outcome.
    const Outcome outcome = runExporter(arguments + QStringList{"--sql"});
    if (refusedRange.isEmpty()) {
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        return;
    }
    QCOMPARE(outcome.exitCode, 2);
    QVERIFY(outcome.out.isEmpty());
    // A refusal starts with the option name and names the range, for example "1 a 16".
    QVERIFY2(outcome.err.startsWith("--inicio: ") && outcome.err.contains(refusedRange),
             qPrintable(outcome.err));
}

void TestExporter::pdfFromTheDatabase() {
    // Runs against the sandbox data source with the lookup fixture loaded.
    koru::testing::loadFixtureFile("data/lookups.sql");
    QTemporaryDir out;
    int written = 0;
    for (const auto& command : koru::reports::exportCommands()) {
        QCommandLineParser parser;
        // With no options, each command whose defaults the selection accepts must write a one-page
        // PDF and print nothing.
        parseFor(*command, parser, {});
        try {
            command->statement(parser);
        } catch (const koru::reports::RefusedInput&) {
            continue;
        }
        const QString pdf = out.filePath(command->name() + ".pdf");
        const Outcome outcome = runExporter({command->name(), "--pdf", pdf});
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        QVERIFY(outcome.out.isEmpty());
        QCOMPARE(pdfInfo(pdf, "Pages"), QString("1"));
        ++written;
    }
    QVERIFY(written > 0);
}

// --conferir alone writes the list on standard output and nothing else; with --pdf the list
// follows the file on standard error; without it nothing is listed. The fixture has a name
// and an address too long, a name that just fits and an accented name that fits though its
// bytes outnumber the letters of the name that is cut.
void TestExporter::checkListsTheCutBoxes() {
    koru::testing::loadFixtureFile("mailing_labels/cut_texts.sql");
    // The fields of each line are separated by tabs: a first column that is 1 here, the label's
    // place, the registration number, the full text that was cut, and which field it is.
    const QByteArray list =
        QStringLiteral(
            "1\t2\t4102\tBENTO ENDERECO LONGO\tendereço\n"
            "1\t5\t4104\tMAXIMILIANO WANDERLEY MONTEIRO DE MEDEIROS LUZ\tnome\n")
            .toUtf8();
    const Outcome alone = runExporter({"mala-direta", "--conferir"});
    QVERIFY2(alone.exitCode == 0, qPrintable(alone.err));
    QCOMPARE(alone.out, list);
    QCOMPARE(alone.err, QString());

    QTemporaryDir out;
    const QString pdf = out.filePath("etiquetas.pdf");
    // With --pdf, the same list goes to standard error and standard output stays empty.
    const Outcome withPdf = runExporter({"mala-direta", "--pdf", pdf, "--conferir"});
    QVERIFY2(withPdf.exitCode == 0, qPrintable(withPdf.err));
    QVERIFY(withPdf.out.isEmpty());
    QCOMPARE(withPdf.err.toUtf8(), list);
    QCOMPARE(pdfInfo(pdf, "Pages"), QString("1"));

    // Without --conferir, nothing is listed.
    const Outcome unasked = runExporter({"mala-direta", "--pdf", pdf});
    QVERIFY2(unasked.exitCode == 0, qPrintable(unasked.err));
    QCOMPARE(unasked.err, QString());

    // Started on label 3, the same labels are listed two positions further down.
    const Outcome started = runExporter({"mala-direta", "--inicio", "3", "--conferir"});
    QVERIFY2(started.exitCode == 0, qPrintable(started.err));
    // Only the first two lines are compared, because the output's final line feed leaves an empty
    // third element.
    QCOMPARE(QString::fromUtf8(started.out).split('\n').mid(0, 2),
             QStringList({"1\t4\t4102\tBENTO ENDERECO LONGO\tendereço",
                          "1\t7\t4104\tMAXIMILIANO WANDERLEY MONTEIRO DE MEDEIROS LUZ\tnome"}));
}

// The registration sheet lists its cells under their captions: the long name of the fixture
// is cut in "NOME SERVIDOR"; a sheet whose cells all fit is not listed.
void TestExporter::checkOfTheRegistrationSheetNamesItsCells() {
    koru::testing::loadFixtureFile("registration_sheet/servants.sql");
    const Outcome cut = runExporter({"ficha", "--matricula", "4004", "--conferir"});
    QVERIFY2(cut.exitCode == 0, qPrintable(cut.err));
    // The cut name is listed under its cell caption.
    QVERIFY2(QString::fromUtf8(cut.out).startsWith(
                 "1\t1\t4004\tEDUARDO MUITOS DEPENDENTES DE OLIVEIRA CASTELO BRANCO NASCIMENTO "
                 "FILHO\tNOME SERVIDOR\n"),
             cut.out.constData());
    const Outcome fits = runExporter({"ficha", "--matricula", "1001", "--conferir"});
    QVERIFY2(fits.exitCode == 0, qPrintable(fits.err));
    // A sheet whose cells all fit lists nothing.
    QCOMPARE(fits.out, QByteArray());
}

// A FIFO receives the PDF as it is written, standard output ("-") too, and neither is
// replaced; a regular file, through a link or not, is replaced whole and keeps its
// permissions, the link stays a link.
void TestExporter::specialTargetsAreWrittenNeverReplaced() {
    koru::testing::loadFixtureFile("data/lookups.sql");
    QTemporaryDir out;
    const QByteArray fifo = QFile::encodeName(out.filePath("fila"));
    // A FIFO that only its owner can read and write.
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QByteArray received;
    // The reader must start before the exporter runs, because opening a FIFO blocks until both
    // ends are open. It keeps reading until the exporter closes its end.
    std::thread reader([&] {
        const int fd = ::open(fifo.constData(), O_RDONLY);
        char buffer[65536];
        for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            received.append(buffer, n);
        if (fd >= 0) ::close(fd);
    });
    // --pdf gets the path decoded back from its bytes.
    const Outcome toFifo = runExporter({"ficha", "--em-branco", "--pdf", QFile::decodeName(fifo)});
    // Joined after the exporter exits, so received then holds everything that was written.
    reader.join();
    QVERIFY2(toFifo.exitCode == 0, qPrintable(toFifo.err));
    // Still a FIFO: the exporter wrote into it instead of replacing it with a file.
    QVERIFY(S_ISFIFO(statusOf(out.filePath("fila")).st_mode));
    QVERIFY(received.startsWith("%PDF-"));
    QVERIFY(received.trimmed().endsWith("%%EOF"));

    const Outcome toStdout = runExporter({"ficha", "--em-branco", "--pdf", "-"});
    QVERIFY2(toStdout.exitCode == 0, qPrintable(toStdout.err));
    // The same blank sheet must have the same byte count over standard output as through the FIFO.
    QCOMPARE(toStdout.out.size(), received.size());
    QVERIFY(toStdout.out.startsWith("%PDF-"));
    // "-" means standard output, never a file of that name in the working folder.
    QVERIFY(!QFile::exists("-"));

    QFile old(out.filePath("antigo.pdf"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("antigo");
    old.close();
    // Mode 0640 (owner read and write, group read), which replacing the file must keep.
    QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // A symbolic link to the old file, used as a second target.
    QVERIFY(QFile::link(out.filePath("antigo.pdf"), out.filePath("atalho.pdf")));
    for (const char* name : {"antigo.pdf", "atalho.pdf"}) {
        const Outcome outcome = runExporter({"ficha", "--em-branco", "--pdf", out.filePath(name)});
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
        // Through either name, the file behind the link must now hold a one-page PDF.
        QCOMPARE(pdfInfo(out.filePath("antigo.pdf"), "Pages"), QString("1"));
        QCOMPARE(statusOf(out.filePath("antigo.pdf")).st_mode & 07777, mode_t(0640));
    }
    QVERIFY(S_ISLNK(statusOf(out.filePath("atalho.pdf")).st_mode));
    // Exactly these three entries, so no temporary file remains beside them.
    QCOMPARE(entriesOf(out.path()), (QStringList{"antigo.pdf", "atalho.pdf", "fila"}));
}

// The name reaches the exporter as bytes that are not UTF-8 (Latin-1 "não"); the PDF is
// written under exactly those bytes.
void TestExporter::fileNameThatIsNotUtf8KeepsItsBytes() {
    koru::testing::loadFixtureFile("data/lookups.sql");
    QTemporaryDir out;
    QProcess shell;
    // The shell passes the name as raw bytes: $0 is the exporter, $1 is the folder, and printf
    // turns the octal escape into a single byte.
    shell.start(
        "/bin/sh",
        {"-c", "cd \"$1\" && exec \"$0\" ficha --em-branco --pdf \"$(printf 'n\\343o.pdf')\"",
         QStringLiteral(KORU_EXPORTER), out.path()});
    QVERIFY(shell.waitForFinished(120000));
    QVERIFY2(shell.exitCode() == 0, shell.readAllStandardError().constData());
    // The file is opened by the bytes the exporter must have used as its name.
    const QByteArray name = QFile::encodeName(out.path()) + "/n\xe3o.pdf";
    const int fd = ::open(name.constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    char head[5] = {};
    QCOMPARE(::read(fd, head, sizeof head), ssize_t(5));
    ::close(fd);
    QCOMPARE(QByteArray(head, 5), QByteArray("%PDF-"));
    // Nothing else in the folder (Qt's own listing cannot show such a name).
    DIR* folder = ::opendir(QFile::encodeName(out.path()).constData());
    QVERIFY(folder);
    QList<QByteArray> names;
    // readdir gives names as bytes, which QDir cannot show for such a name; "." and ".." are
    // skipped.
    while (const dirent* entry = ::readdir(folder))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names << entry->d_name;
    ::closedir(folder);
    QCOMPARE(names, QList<QByteArray>{"n\xe3o.pdf"});
    // The file is removed by its bytes.
    QCOMPARE(::unlink(name.constData()), 0);
}

// Standard error here is a pipe: nothing but errors, unless --progresso asks for the line,
// which then ends with the summary.
void TestExporter::progressLineOnlyWhenAskedOffATerminal() {
    koru::testing::loadFixtureFile("mailing_labels/servants.sql");
    QTemporaryDir out;
    const QString pdf = out.filePath("etiquetas.pdf");
    const Outcome quiet = runExporter({"mala-direta", "--pdf", pdf});
    QVERIFY2(quiet.exitCode == 0, qPrintable(quiet.err));
    // Without --progresso, standard error stays empty when it is a pipe.
    QCOMPARE(quiet.err, QString());
    const Outcome shown = runExporter({"mala-direta", "--progresso", "--pdf", pdf});
    QVERIFY2(shown.exitCode == 0, qPrintable(shown.err));
    // The progress line is redrawn after each carriage return, so the part after the last one is
    // the summary.
    const QString summary = shown.err.section('\r', -1);
    // The summary holds pages, lines, seconds with one decimal after a comma and the target path,
    // then the escape sequence that clears the rest of the line, then a line feed.
    QVERIFY2(
        QRegularExpression("^\\d+ páginas?, \\d+ linhas, em \\d+,\\d s: .*etiquetas.pdf\x1b\\[K\n$")
            .match(summary)
            .hasMatch(),
        qPrintable(shown.err));
}

// Ctrl-C while the labels are written: the exporter stops at the next page, says so, exits
// with 130, and the file that was there before is as it was, with nothing left beside it.
void TestExporter::interruptedExportLeavesTheTargetAsItWas() {
    // The servants fixture plus 20,000 more people, each with a servant row and an address, so
    // writing the labels takes long enough to be interrupted.
    koru::testing::loadFixture(
        koru::testing::readFile(koru::testing::fixturePath("mailing_labels/servants.sql")) +
        "INSERT INTO pessoa (id, nome, excluido) SELECT 100000 + n, 'MUITOS ' || n, false "
        "FROM generate_series(1, 20000) AS n;"
        "INSERT INTO servidor (funcionario_ptr_id, matricula, setor_exercicio_id, "
        "cargo_emprego_id, situacao_id) SELECT 100000 + n, (100000 + n)::text, 103, 201, 1 "
        "FROM generate_series(1, 20000) AS n;"
        "INSERT INTO comum_pessoaendereco (id, pessoa_id, logradouro, numero, complemento, "
        "bairro, municipio_id, cep) SELECT 100000 + n, 100000 + n, 'RUA LONGA', n::text, NULL, "
        "'CENTRO', 1, '64000-000' FROM generate_series(1, 20000) AS n;");
    QTemporaryDir out;
    const QString pdf = out.filePath("etiquetas.pdf");
    {
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("anterior");
    }
    QProcess process;
    process.start(QStringLiteral(KORU_EXPORTER), {"mala-direta", "--progresso", "--pdf", pdf});
    QVERIFY(process.waitForStarted());
    QByteArray err;
    QDeadlineTimer deadline(60'000);
    // Reads standard error until the progress line shows rows being read, the process ends, or 60
    // s pass.
    while (!err.contains("linhas lidas") && !deadline.hasExpired() &&
           process.state() == QProcess::Running) {
        process.waitForReadyRead(200);
        err += process.readAllStandardError();
    }
    QVERIFY2(err.contains("linhas lidas"), err.constData());
    // SIGINT is the signal Ctrl-C sends.
    QCOMPARE(::kill(static_cast<pid_t>(process.processId()), SIGINT), 0);
    QVERIFY(process.waitForFinished(60'000));
    err += process.readAllStandardError();
    // A normal exit with code 130 means the exporter handled the signal and ended on its own,
    // rather than being killed by it.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 130);
    QVERIFY2(QString::fromUtf8(err).endsWith("\nInterrompido: nenhum arquivo foi gravado.\n"),
             err.constData());
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::ReadOnly));
    // The earlier content is untouched, and no other entry is left in the folder.
    QCOMPARE(old.readAll(), QByteArray("anterior"));
    QCOMPARE(QDir(out.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{"etiquetas.pdf"});
}

void TestExporter::datesFollowTheUsersLocaleOrTheOfficesWhenThereIsNone_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("birth");
    QTest::addColumn<QString>("todayFormat");
    // C, C.UTF-8, POSIX and no locale at all fall back to the Brazilian day/month/year format.
    QTest::newRow("C") << "C"
                       << "23/04/1975"
                       << "dd/MM/yyyy";
    QTest::newRow("C.UTF-8") << "C.UTF-8"
                             << "23/04/1975"
                             << "dd/MM/yyyy";
    QTest::newRow("POSIX") << "POSIX"
                           << "23/04/1975"
                           << "dd/MM/yyyy";
    QTest::newRow("none set") << ""
                              << "23/04/1975"
                              << "dd/MM/yyyy";
    QTest::newRow("Brazilian") << "pt_BR.UTF-8"
                               << "23/04/1975"
                               << "dd/MM/yyyy";
    // Only a real non-Brazilian locale changes it: the US one gives month/day and a two-digit
    // year.
    QTest::newRow("American") << "en_US.UTF-8"
                              << "4/23/75"
                              << "M/d/yy";
}

// The registration sheet of a servant born on 23 April 1975, printed by the exporter in
// environments of several locales: the birth date and the footer's date of today.
void TestExporter::datesFollowTheUsersLocaleOrTheOfficesWhenThereIsNone() {
    QFETCH(QString, locale);
    QFETCH(QString, birth);
    QFETCH(QString, todayFormat);
    koru::testing::loadFixtureFile("registration_sheet/servants.sql");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every locale variable is cleared, so only LC_ALL decides, when a row gives one.
    for (const char* name : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES", "LANG", "LANGUAGE"})
        environment.remove(name);
    if (!locale.isEmpty()) environment.insert("LC_ALL", locale);
    QTemporaryDir out;
    const QString pdf = out.filePath("ficha.pdf");
    // Registration 482 of the fixture is printed straight to a PDF.
    const Outcome outcome = runExporter({"ficha", "--matricula", "482", "--pdf", pdf}, environment);
    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
    QStringList words;
    for (const PdfWord& word : readPdfWords(pdf)) words << word.text;
    // Dates are matched as whole words as pdftotext reads them.
    QVERIFY2(words.contains(birth), qPrintable(words.join(' ')));
    QVERIFY2(words.contains(QDate::currentDate().toString(todayFormat)),
             qPrintable(words.join(' ')));
}

// Creates the application object and runs the private slots in declaration order.
QTEST_MAIN(TestExporter)
#include "tst_exporter.moc"
