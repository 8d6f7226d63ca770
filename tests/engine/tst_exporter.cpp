#include <QCommandLineParser>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "PdfText.h"
#include "TestDatabase.h"
#include "reports/common/ExportCommand.h"

using koru::reports::ExportCommand;

namespace {

struct Outcome {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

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
    parser.addOption({"pdf", "", "ARQUIVO"});
    parser.addOption({"sql", ""});
    command.addOptions(parser);
    QVERIFY(parser.parse(QStringList{"koru-exportar"} + arguments));
}

// The unixODBC configuration of an empty folder: no data source is known.
QProcessEnvironment withoutDataSources(const QTemporaryDir& dir) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ODBCSYSINI", dir.path());
    environment.insert("ODBCINI", dir.filePath("odbc.ini"));
    return environment;
}

}  // namespace

class TestExporter : public QObject {
    Q_OBJECT
private slots:
    void helpListsEverySubcommandAndOption();
    void sqlWritesTheStatementByteForByteWithoutConnecting();
    void usageErrors_data();
    void usageErrors();
    void databaseFailureLeavesNoPdf();
    void pdfFromTheDatabase();
};

void TestExporter::helpListsEverySubcommandAndOption() {
    const auto commands = koru::reports::exportCommands();
    const Outcome outcome = runExporter({"--help"});
    QCOMPARE(outcome.exitCode, 0);
    const QString help = QString::fromUtf8(outcome.out);
    QVERIFY2(help.startsWith("Uso: koru-exportar SUBCOMANDO"), qPrintable(help));
    for (const char* option : {"--pdf <ARQUIVO>", "--sql", "--help"})
        QVERIFY2(help.contains(option), option);
    for (const auto& command : commands) {
        QVERIFY2(help.contains(command->name() + "  "), qPrintable(command->name()));
        QVERIFY(help.contains(command->description().left(40)));
        QVERIFY(help.contains(QStringLiteral("Opções de %1:").arg(command->name())));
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
        parseFor(*command, parser, {"--sql"});
        const Outcome outcome = runExporter({command->name(), "--sql"}, withoutDataSources(odbc));
        try {
            const QByteArray expected = command->statement(parser).toUtf8() + '\n';
            QCOMPARE(outcome.exitCode, 0);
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
    const QString name = commands.empty() ? QString("ficha") : commands.front()->name();
    QTest::newRow("no subcommand") << QStringList{};
    QTest::newRow("unknown subcommand") << QStringList{"recibo", "--sql"};
    QTest::newRow("neither --pdf nor --sql") << QStringList{name};
    QTest::newRow("both --pdf and --sql") << QStringList{name, "--sql", "--pdf", "x.pdf"};
    QTest::newRow("unknown option") << QStringList{name, "--sql", "--cor", "azul"};
    QTest::newRow("stray argument") << QStringList{name, "--sql", "demais"};
}

void TestExporter::usageErrors() {
    QFETCH(QStringList, arguments);
    const Outcome outcome = runExporter(arguments);
    QCOMPARE(outcome.exitCode, 2);
    QVERIFY(outcome.out.isEmpty());
    QVERIFY(!outcome.err.trimmed().isEmpty());
}

void TestExporter::databaseFailureLeavesNoPdf() {
    QTemporaryDir odbc;
    QTemporaryDir out;
    const auto commands = koru::reports::exportCommands();
    int tried = 0;
    for (const auto& command : commands) {
        QCommandLineParser parser;
        parseFor(*command, parser, {"--sql"});
        try {
            command->statement(parser);
        } catch (const koru::reports::RefusedInput&) {
            continue;  // refused before any connection: covered above
        }
        const QString pdf = out.filePath(command->name() + ".pdf");
        const Outcome outcome =
            runExporter({command->name(), "--pdf", pdf}, withoutDataSources(odbc));
        QCOMPARE(outcome.exitCode, 1);
        QVERIFY2(outcome.err.contains("Data source name not found"), qPrintable(outcome.err));
        QVERIFY(!QFile::exists(pdf));
        ++tried;
    }
    QVERIFY(tried > 0);
}

// Over the sandbox's data source: an empty personnel database gives each report's no-data
// output, written whole.
void TestExporter::pdfFromTheDatabase() {
    koru::testing::loadFixtureFile("data/lookups.sql");
    QTemporaryDir out;
    int written = 0;
    for (const auto& command : koru::reports::exportCommands()) {
        QCommandLineParser parser;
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

QTEST_MAIN(TestExporter)
#include "tst_exporter.moc"
