// koru-exportar verificar-fontes against the test cluster: every failure it must tell apart,
// each in a program of its own with a throw-away copy of the data sources' files (the ODBC
// driver manager reads them once per process).
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "TestDatabase.h"
#include "data/SourceCheck.h"

namespace {

// The two data sources whose report sections are checked. A failure row breaks one of them and
// expects every line of the other to stay "ok ".
const QString query = QStringLiteral("PostgreSQL35W-consulta");
const QString second = QStringLiteral("PostgreSQL35W");
// A database of its own for the missing-table and missing-grant case, so that the rest of
// the tests keep their tables and grants.
const QString otherDatabase = QStringLiteral("koru_verificacao");

// What one run of verificar-fontes leaves behind: its exit code and its standard output, which
// holds the report. Standard error is not kept.
struct Run {
    int exitCode;
    QString out;
};

// The lines of one data source's section of the report, without their indentation.
QStringList section(const QString& report, const QString& dataSource) {
    // A section starts after the line that begins with the name, a space and "(usuário ". It ends
    // at the first empty line after that. The space keeps "PostgreSQL35W" from matching the
    // heading of "PostgreSQL35W-consulta". An absent heading gives an empty list.
    const QString heading = dataSource + " (usuário ";
    QStringList lines;
    bool inside = false;
    for (const QString& line : report.split('\n')) {
        if (line.startsWith(heading)) {
            inside = true;
            continue;
        }
        if (inside && line.isEmpty()) break;
        if (inside) lines << line.trimmed();
    }
    return lines;
}

// Replaces `from` by `to` in the section [name] of an ini text (the whole text when name is
// empty).
QString edited(QString text, const QString& name, const QString& from, const QString& to) {
    // The search for `from` begins at the section's header. So the first occurrence at or after
    // [name] is the one replaced. With an empty name it is the first occurrence in the whole text.
    const qsizetype start = name.isEmpty() ? 0 : text.indexOf('[' + name + ']');
    const qsizetype at = text.indexOf(from, start);
    // A row whose change did not apply would test nothing, so this stops the whole test program.
    if (start < 0 || at < 0) qFatal("no %s in the data sources' files", qPrintable(from));
    return text.replace(at, from.size(), to);
}

}  // namespace

class TestSourceCheck : public QObject {
    Q_OBJECT

    Run check(const std::function<void(QString& odbcIni, QString& odbcinstIni)>& change = {}) {
        // The exporter runs as a child process that reads copies of the ODBC files, first passed
        // through `change`. The copies sit in a temporary folder that lives until this method
        // returns. Only the child's environment points ODBCSYSINI and ODBCINI there, so this
        // process's own files and variables stay as they were.
        QTemporaryDir dir;
        const QString sysDir = qEnvironmentVariable("ODBCSYSINI");
        QString odbcIni = koru::testing::readFile(qEnvironmentVariable("ODBCINI"));
        QString odbcinstIni = koru::testing::readFile(sysDir + "/odbcinst.ini");
        // With no change the copies equal the originals, which is the case everythingInOrder runs.
        if (change) change(odbcIni, odbcinstIni);
        for (const auto& [name, text] :
             {std::pair{QStringLiteral("odbc.ini"), odbcIni}, {"odbcinst.ini", odbcinstIni}}) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(name));
            file.write(text.toUtf8());
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ODBCSYSINI", dir.path());
        env.insert("ODBCINI", dir.filePath("odbc.ini"));
        QProcess exporter;
        exporter.setProcessEnvironment(env);
        exporter.start(KORU_EXPORTER, {"verificar-fontes"});
        // A run longer than a minute stops the whole program rather than failing a single test.
        if (!exporter.waitForFinished(60000)) qFatal("verificar-fontes did not end");
        return {exporter.exitCode(), QString::fromUtf8(exporter.readAllStandardOutput())};
    }

private slots:
    // Builds the other database from the same schema and grants reading on all its tables to
    // koruconsulta. It then takes one grant back and drops one table, so the last failure row
    // finds exactly one of each. Dropping the database first lets a rerun start over.
    void initTestCase() {
        koru::testing::runSql(
            QStringLiteral("DROP DATABASE IF EXISTS %1;\nCREATE DATABASE %1;\n\\connect %1\n")
                .arg(otherDatabase) +
            koru::testing::readFile(koru::testing::fixturePath("schema.sql")) +
            "\nGRANT SELECT ON ALL TABLES IN SCHEMA public TO koruconsulta;\n"
            "REVOKE SELECT ON comum_pessoatelefone FROM koruconsulta;\n"
            "DROP TABLE servidor_ocorrencia;\n");
    }
    void cleanupTestCase() {
        koru::testing::runSql(QStringLiteral("DROP DATABASE IF EXISTS %1;").arg(otherDatabase));
    }

    // The tables checked are those of the schema the reports' statements read.
    void checksTheSchemasTables() {
        // The sorted table names of schema.sql must equal the sorted reportTables(). A table added
        // to only one of them fails here.
        const QString schema = koru::testing::readFile(koru::testing::fixturePath("schema.sql"));
        QStringList tables;
        for (const auto& match :
             QRegularExpression("CREATE TABLE (\\w+)", QRegularExpression::CaseInsensitiveOption)
                 .globalMatch(schema))
            tables << match.captured(1);
        QStringList checked = koru::data::reportTables();
        tables.sort();
        checked.sort();
        QCOMPARE(checked, tables);
    }

    void everythingInOrder() {
        const Run run = check();
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = section(run.out, query) + section(run.out, second);
        // Six lines for the query source and five for the second. The failure rows show why: the
        // query source's last check is tabelas, while the second's last check is sessão.
        QCOMPARE(lines.size(), 6 + 5);
        for (const QString& line : lines) QVERIFY2(line.startsWith("ok "), qPrintable(run.out));
        QVERIFY(run.out.contains(
            QRegularExpression("servidor: 127\\.0\\.0\\.1:\\d+ respondeu em \\d+ ms")));
        QVERIFY(run.out.contains("tabelas: as 18 tabelas que os relatórios leem existem"));
        QVERIFY(run.out.contains("Resultado: tudo o que o programa precisa está em ordem."));
    }

    // Each failure: the data source it concerns, the line that says what failed, and the
    // checks it leaves undone; the other data source stays in order.
    void eachFailureToldApart_data() {
        // `failure` is the index of the failing line within the source's section. The lines before
        // it are ok and those after it are not checked. So failure + 1 + notChecked's size is the
        // section's length, e.g. 0 + 1 + 5 = 6 for the query source and 1 + 1 + 3 = 5 for the
        // second.
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("failedLine");
        QTest::addColumn<QStringList>("notChecked");
        QTest::newRow("missing data source")
            << query << 0 << "fonte de dados: não encontrada em "
            << QStringList{"driver", "servidor", "autenticação", "sessão", "tabelas"};
        QTest::newRow("wrong driver path")
            << second << 1
            << "driver: \"Driver Movido\" não encontrado: o arquivo /opt/nada/psqlodbcw.so "
               "não existe"
            << QStringList{"servidor", "autenticação", "sessão"};
        QTest::newRow("server not reachable")
            << query << 2 << "servidor: 127.0.0.1:1 não alcançado após "
            << QStringList{"autenticação", "sessão", "tabelas"};
        QTest::newRow("wrong password")
            << query << 3 << "autenticação: recusada para o usuário koruconsulta: "
            << QStringList{"sessão", "tabelas"};
        QTest::newRow("table missing and table not granted")
            << query << 5
            << "tabelas: ausentes: servidor_ocorrencia; sem permissão de leitura para "
               "koruconsulta: comum_pessoatelefone"
            << QStringList{};
    }
    void eachFailureToldApart() {
        QFETCH(QString, source);
        QFETCH(int, failure);
        QFETCH(QString, failedLine);
        QFETCH(QStringList, notChecked);
        // The row's tag chooses how the files are changed. A new row needs a branch below as well
        // as its data, since an unknown tag falls to the last branch.
        const QString row = QTest::currentDataTag();
        const Run run = check([&](QString& odbcIni, QString& odbcinstIni) {
            // Renaming the header leaves no section under the data source's name.
            if (row == "missing data source")
                odbcIni = edited(odbcIni, {}, '[' + source + ']', "[Outra-" + source + ']');
            else if (row == "wrong driver path") {
                // Only the second source's driver: the query source keeps a working one.
                odbcinstIni += "\n[Driver Movido]\nDriver=/opt/nada/psqlodbcw.so\n";
                odbcIni =
                    edited(odbcIni, source, "Driver=PostgreSQL Unicode", "Driver=Driver Movido");
            } else if (row == "server not reachable")
                odbcIni = edited(odbcIni, source, "Port=", "Port=1\nAntigaPort=");
            else if (row == "wrong password")
                odbcIni = edited(odbcIni, source, "Password=", "Password=errada");
            else
                odbcIni = edited(odbcIni, source,
                                 "Database=", "Database=" + otherDatabase + "\nAntigaDatabase=");
        });
        QCOMPARE(run.exitCode, 1);
        const QStringList lines = section(run.out, source);
        // This guards the indexing below as well as the expected length.
        QVERIFY2(lines.size() > failure, qPrintable(run.out));
        for (int i = 0; i < failure; ++i) QVERIFY2(lines[i].startsWith("ok "), qPrintable(run.out));
        QVERIFY2(lines[failure].startsWith("FALHA  " + failedLine), qPrintable(run.out));
        QStringList undone;
        for (const QString& line : lines.mid(failure + 1)) {
            QVERIFY2(line.startsWith("-  ") && line.endsWith(": não verificado"), qPrintable(line));
            // An undone line reads "-  name: não verificado". Dropping the dash, trimming and
            // keeping the text before the first colon gives the check's name, e.g. "driver".
            undone << line.mid(1).trimmed().section(QLatin1Char(':'), 0, 0);
        }
        QCOMPARE(undone, notChecked);
        // The data source the row leaves unchanged.
        for (const QString& line : section(run.out, source == query ? second : query))
            QVERIFY2(line.startsWith("ok "), qPrintable(run.out));
        // Exactly one failure is counted in the result line.
        QVERIFY(run.out.contains("Resultado: 1 falha; o programa não funcionará como deve"));
    }
};

QTEST_MAIN(TestSourceCheck)
#include "tst_source_check.moc"
