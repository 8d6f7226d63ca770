// The data module over the real sandbox database: connections, session hardening, the
// shared lookups and the dataset's parameters.
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <functional>

#include "TestDatabase.h"
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "data/SqlText.h"

using namespace koru::data;

namespace {

// Server cursors open in the data module's session.
int openCursors(TDM& dm) {
    Dataset probe(dm.ADOConexao);
    probe.setCommandText("select count(*) as n from pg_cursors");
    probe.open();
    return probe.value("n").toInt();
}

// Whether the data module's session is inside a transaction begun by an earlier statement: a
// statement standing alone starts its own, at its own start.
bool inTransaction(TDM& dm) {
    Dataset probe(dm.ADOConexao);
    probe.setCommandText("select statement_timestamp() <> transaction_timestamp() as inside");
    probe.open();
    return probe.text("inside") == "1";
}

QStringList column(Dataset& ds, const QString& field) {
    QStringList values;
    for (ds.first(); !ds.eof(); ds.next()) values << ds.text(field);
    return values;
}

}  // namespace

class TestData : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { koru::testing::loadFixtureFile("data/lookups.sql"); }

    void quotingAndLowering_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("quotedText");
        QTest::addColumn<QString>("lowered");
        QTest::newRow("plain") << "ANA" << "'ANA'" << "ana";
        QTest::newRow("apostrophe") << "JOÃO D'ÁVILA" << "'JOÃO D''ÁVILA'" << "joÃo d'Ávila";
        QTest::newRow("backslash") << "A\\'B" << "'A\\''B'" << "a\\'b";
        QTest::newRow("empty") << "" << "''" << "";
    }
    void quotingAndLowering() {
        QFETCH(QString, input);
        QFETCH(QString, quotedText);
        QFETCH(QString, lowered);
        QCOMPARE(quoted(input), quotedText);
        QCOMPARE(lowerAsciiOnly(input), lowered);
    }

    void lookupsStartWithTheAllRowAndFollowNameOrder() {
        TDM dm({});
        dm.QryUnidades.open();
        QCOMPARE(dm.QryUnidades.currentRow(), 0);
        QCOMPARE(dm.QryUnidades.text("ID"), QStringLiteral("-1"));
        QCOMPARE(column(dm.QryUnidades, "Nome"),
                 QStringList({"TODAS AS UNIDADES", "ASSESSORIA",
                              // cut to its first 40 characters
                              "CAMPUS CENTRO DE EDUCAÇÃO PROFISSIONAL E", "REITORIA"}));
        QCOMPARE(column(dm.QryUnidades, "id"), QStringList({"-1", "30", "20", "10"}));

        dm.QrySituacao.open();
        QCOMPARE(column(dm.QrySituacao, "NOME"),
                 QStringList({"TODAS AS SITUAÇÕES", "APOSENTADO", "ATIVO PERMANENTE", "CEDIDO"}));
    }

    // The server sorts as a Brazilian office's does: an accented capital sorts with its plain
    // letter, not after Z, and the accent decides only between otherwise equal names.
    void accentedAndPlainNamesInterleave() {
        koru::testing::runSql("DELETE FROM unidadeorganizacional;"
                              "INSERT INTO unidadeorganizacional (id, nome) VALUES"
                              " (1, 'ZULMIRA'), (2, 'ÍTALO ROCHA'), (3, 'ÁGUEDA'), (4, 'IVO'),"
                              " (5, 'AGOSTINHO'), (6, 'ÉRICA'), (7, 'ITAMAR'), (8, 'EDUARDO'),"
                              " (9, 'ÉDEN'), (10, 'EDEN'), (11, 'ÂNGELA'), (12, 'ANA MARIA');");
        TDM dm({});
        dm.QryUnidades.open();
        const QStringList names = column(dm.QryUnidades, "nome");
        koru::testing::loadFixtureFile("data/lookups.sql");
        QCOMPARE(names, QStringList({"TODAS AS UNIDADES", "AGOSTINHO", "ÁGUEDA", "ANA MARIA",
                                     "ÂNGELA", "EDEN", "ÉDEN", "EDUARDO", "ÉRICA", "ÍTALO ROCHA",
                                     "ITAMAR", "IVO", "ZULMIRA"}));
    }

    void openingAnOpenLookupKeepsItsCurrentRow() {
        TDM dm({});
        dm.QryUnidades.open();
        dm.QryUnidades.moveTo(2);
        dm.QryUnidades.open();
        QCOMPARE(dm.QryUnidades.currentRow(), 2);
        QCOMPARE(dm.QryUnidades.text("id"), QStringLiteral("20"));
    }

    void emptyUnitTableGivesOnlyTheAllRow() {
        koru::testing::runSql("DELETE FROM unidadeorganizacional;");
        TDM dm({});
        dm.QryUnidades.open();
        QCOMPARE(dm.QryUnidades.rowCount(), 1);
        QCOMPARE(dm.QryUnidades.text("nome"), QStringLiteral("TODAS AS UNIDADES"));
        koru::testing::loadFixtureFile("data/lookups.sql");
    }

    void parametersBecomeLiteralsOutsideCommentsAndStrings() {
        TDM dm({});
        Dataset ds(dm.ADOConexao);
        // A ':word' inside a comment or a string is no parameter, and '::' is a cast.
        ds.setCommandText("select :id::int + 1 as n, ':id' as s, :nome as t -- :nada\r"
                          "/* :outro */ from situacao where id = :ID");
        ds.setParameter("id", 2);
        ds.setParameter("nome", "D'ÁVILA \\");
        ds.open();
        QCOMPARE(ds.rowCount(), 1);
        QCOMPARE(ds.text("n"), QStringLiteral("3"));
        QCOMPARE(ds.text("s"), QStringLiteral(":id"));
        QCOMPARE(ds.text("T"), QStringLiteral("D'ÁVILA \\"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ds.value("missing"));
    }

    void afterScrollRunsOnOpenAndEveryMove() {
        TDM dm({});
        Dataset ds(dm.ADOConexao);
        ds.setCommandText("select id from situacao order by id");
        QStringList seen;
        connect(&ds, &Dataset::afterScroll, this, [&] { seen << (ds.isEmpty() ? "-" : ds.text("id")); });
        ds.open();
        for (ds.first(); !ds.eof(); ds.next()) {
        }
        QCOMPARE(seen, QStringList({"1", "1", "2", "3", "4"}));
        QVERIFY(ds.eof());
    }

    void failedStatementKeepsTheDriverMessageAndTheConnection() {
        TDM dm({});
        Dataset ds(dm.ADOConexao);
        ds.setCommandText("select cast('x' as int)");
        try {
            ds.open();
            QFAIL("the statement should have failed");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.detail().contains("invalid input syntax for type integer"),
                     qPrintable(e.detail()));
            QCOMPARE(e.message(), QStringLiteral("O banco de dados recusou a consulta. Tente de "
                                                 "novo. Se continuar, avise o suporte de "
                                                 "informática e mostre os detalhes."));
        }
        QVERIFY(!ds.isOpen());
        ds.setCommandText("select 1 as um");
        ds.open();
        QCOMPARE(ds.text("um"), QStringLiteral("1"));
    }

    // A report's own mistake (a column, a parameter, rows never read) in the clerk's words;
    // the names and the columns returned kept in the detail for the IT staff.
    void readingMistakesInTheClerksWords() {
        TDM dm({});
        Dataset ds(dm.ADOConexao);
        const auto failure = [](const std::function<void()>& step) -> DatabaseError {
            try {
                step();
            } catch (const DatabaseError& e) {
                return e;
            }
            return DatabaseError("nada");
        };
        ds.setCommandText("select 1 as um, 2 as dois");
        const DatabaseError closed = failure([&] { ds.value("um"); });
        QVERIFY2(closed.message().startsWith(
                     "Os dados do relatório ainda não foram lidos do banco de dados."),
                 qPrintable(closed.message()));
        QCOMPARE(closed.detail(), QStringLiteral("Campo 'um' pedido a uma consulta fechada."));
        ds.open();
        const DatabaseError missing = failure([&] { ds.value("tres\nx"); });
        QVERIFY2(missing.message().startsWith(
                     "O banco de dados não devolveu um dado que o relatório imprime"),
                 qPrintable(missing.message()));
        QCOMPARE(missing.detail(), QStringLiteral("Campo 'tres\\nx' ausente do resultado da "
                                                  "consulta (campos: um, dois)."));
        ds.close();
        ds.setCommandText("select :id as x, :falta as y");
        ds.setParameter("id", 1);
        const DatabaseError parameter = failure([&] { ds.open(); });
        QVERIFY2(parameter.message().startsWith("A consulta do relatório ficou incompleta"),
                 qPrintable(parameter.message()));
        QCOMPARE(parameter.detail(), QStringLiteral("Parâmetro ':falta' sem valor."));
    }

    void everySessionIsReadOnly_data() {
        QTest::addColumn<bool>("superuser");
        QTest::newRow("ADOConexao") << false;
        QTest::newRow("Conexao") << true;
    }
    void everySessionIsReadOnly() {
        QFETCH(bool, superuser);
        TDM dm({});
        Connection& connection = superuser ? dm.Conexao : dm.ADOConexao;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, connection.execute("DELETE FROM situacao"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, connection.execute("CREATE TABLE intrusa (id int)"));
        Dataset check(dm.ADOConexao);
        check.setCommandText("select count(*) as n from situacao");
        check.open();
        QCOMPARE(check.text("n"), QStringLiteral("4"));
    }

    void literalStaysLiteralWithoutStandardConformingStrings() {
        koru::testing::runSql("ALTER DATABASE koru SET standard_conforming_strings = off;");
        const QString hostile = QStringLiteral("x\\' OR 1=1 --\\");
        QString got;
        try {
            TDM dm({});
            Dataset ds(dm.ADOConexao);
            ds.setCommandText("select " + quoted(hostile) + " as v");
            ds.open();
            got = ds.text("v");
        } catch (...) {
            koru::testing::runSql("ALTER DATABASE koru RESET standard_conforming_strings;");
            throw;
        }
        koru::testing::runSql("ALTER DATABASE koru RESET standard_conforming_strings;");
        QCOMPARE(got, hostile);
    }

    // Read forward only, a block at a time, the rows come in order across blocks; other
    // statements run on the same connection in between (as the registration sheet's lists
    // do); the count is known once the last row is read; moving back is refused.
    void forwardOnlyDatasetReadsEveryRowInBlocks() {
        TDM dm({});
        Dataset ds(dm.ADOConexao);
        ds.setForwardOnly(true);
        ds.setCommandText(
            "select n, 'linha ' || n as texto from generate_series(1, 4500) n "
            "order by n;");
        Dataset other(dm.ADOConexao);
        other.setCommandText("select id from situacao order by id");
        int seenAfterScroll = 0;
        connect(&ds, &Dataset::afterScroll, this, [&] { ++seenAfterScroll; });
        ds.open();
        QVERIFY(!ds.isEmpty());
        QCOMPARE(ds.rowCount(), -1);
        int expected = 0;
        for (ds.first(); !ds.eof(); ds.next()) {
            ++expected;
            QCOMPARE(ds.currentRow(), expected - 1);
            QCOMPARE(ds.text("texto"), QStringLiteral("linha %1").arg(expected));
            if (expected % 1000 == 0) {
                other.close();
                other.open();
                QCOMPARE(other.text("id"), QStringLiteral("1"));
            }
            if (expected == 2500) QVERIFY_THROWS_EXCEPTION(std::logic_error, ds.first());
        }
        QCOMPARE(expected, 4500);
        QCOMPARE(ds.rowCount(), 4500);
        QCOMPARE(seenAfterScroll, 4500 + 1);  // the open, the first() and every next()
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ds.last());
        ds.close();

        ds.setCommandText("select 1 as um where false");
        ds.open();
        QVERIFY(ds.isEmpty());
        QVERIFY(ds.eof());
        QCOMPARE(ds.rowCount(), 0);
        ds.close();

        ds.setCommandText("select cast('x' as int)");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ds.open());
        QVERIFY(!ds.isOpen());
    }

    // The next block is asked for while the rows of the one before are read: closed with
    // that block on its way, the dataset lets the cursor and its transaction go; a block that
    // fails fails where its first row is reached, and the session reads on.
    void forwardOnlyBlocksReadAhead() {
        TDM dm({});
        Dataset ds(dm.ADOConexao);
        ds.setForwardOnly(true);
        ds.setBlockRows(100, 100);
        ds.setCommandText("select n from generate_series(1, 4500) n order by n");
        ds.open();
        for (int n = 0; n < 150; ++n) ds.next();
        QCOMPARE(ds.text("n"), QStringLiteral("151"));
        QCOMPARE(openCursors(dm), 1);
        ds.close();
        QCOMPARE(openCursors(dm), 0);
        QCOMPARE(inTransaction(dm), false);

        ds.setCommandText("select n, 10 / (250 - n) as d from generate_series(1, 4500) n");
        ds.open();
        int reached = 0;
        try {
            for (; !ds.eof(); ds.next()) reached = ds.text("n").toInt();
            QFAIL("the failing block was never reported");
        } catch (const DatabaseError&) {
        }
        QCOMPARE(reached, 200);
        ds.close();
        QCOMPARE(openCursors(dm), 0);
        QCOMPARE(inTransaction(dm), false);
        ds.setCommandText("select n from generate_series(1, 250) n order by n");
        ds.open();
        int rows = 0;
        for (; !ds.eof(); ds.next()) ++rows;
        QCOMPARE(rows, 250);
    }

    // A prepared dataset runs its statement again and again with other values bound, never
    // written into the text: a quote stays a quote, null selects nothing, and a run that fails
    // leaves the statement ready for the next.
    void preparedDatasetRunsAgainWithOtherValues() {
        TDM dm({});
        Dataset ds(dm.ADOConexao);
        ds.setPrepared(true);
        ds.setCommandText(
            "select cast(:texto as text) as t, 10 / n as d from generate_series(:de, 3) n "
            "order by n");
        const auto run = [&ds](const QVariant& text, const QVariant& from) {
            ds.close();
            ds.setParameter("texto", text);
            ds.setParameter("de", from);
            ds.open();
            QStringList rows;
            for (ds.first(); !ds.eof(); ds.next()) rows << ds.text("t") + "|" + ds.text("d");
            return rows;
        };
        QCOMPARE(run("D'ÁVILA -- :x", 2), QStringList({"D'ÁVILA -- :x|5", "D'ÁVILA -- :x|3"}));
        QCOMPARE(run("y", 1), QStringList({"y|10", "y|5", "y|3"}));
        QCOMPARE(run("z", QVariant()), QStringList());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, run("z", 0));
        QVERIFY(!ds.isOpen());
        QCOMPARE(run("w", 3), QStringList({"w|3"}));
    }

    void datasetReadInBlocksReadsWhatMovesReach_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("firstBlock");
        QTest::addColumn<int>("further");
        QTest::newRow("many blocks") << 4500 << 100 << 1000;
        QTest::newRow("blocks that end with the rows") << 300 << 100 << 100;
        QTest::newRow("fewer rows than the first block") << 30 << 100 << 1000;
        QTest::newRow("no rows") << 0 << 100 << 1000;
    }

    // Read in blocks, a dataset opens with its first block only and learns how many rows it
    // has when asked; moves read blocks up to the row they reach and go back without reading
    // again; the server cursor (and the transaction it reads in) is let go once the last row
    // is read, and the session reads on outside any transaction.
    void datasetReadInBlocksReadsWhatMovesReach() {
        QFETCH(int, rows);
        QFETCH(int, firstBlock);
        QFETCH(int, further);
        TDM dm({});
        Dataset ds(dm.ADOConexao);
        ds.setReadInBlocks(true);
        ds.setBlockRows(firstBlock, further);
        ds.setCommandText(QStringLiteral("select n, 'linha ' || n as texto "
                                         "from generate_series(1, %1) n order by n;")
                              .arg(rows));
        ds.open();
        QCOMPARE(ds.rowsFetched(), std::min(rows, firstBlock));
        QCOMPARE(ds.isEmpty(), rows == 0);
        // Known at once when the first block held every row; asked for otherwise.
        QCOMPARE(ds.rowCount(), rows < firstBlock ? rows : -1);
        QCOMPARE(openCursors(dm), rows < firstBlock ? 0 : 1);
        ds.countRows();
        QCOMPARE(ds.rowCount(), rows);
        QCOMPARE(ds.rowsFetched(), std::min(rows, firstBlock));
        if (rows == 0) return;
        QCOMPARE(ds.text("texto"), QStringLiteral("linha 1"));

        const int far = rows * 9 / 10;
        ds.moveTo(far);
        QCOMPARE(ds.text("texto"), QStringLiteral("linha %1").arg(far + 1));
        const int fetched = ds.rowsFetched();
        QVERIFY(fetched > far && fetched <= std::max(firstBlock, far + further));
        if (fetched < rows) QVERIFY_THROWS_EXCEPTION(std::logic_error, ds.value(rows - 1, "texto"));
        ds.moveTo(3);
        ds.prior();
        QCOMPARE(ds.text("texto"), QStringLiteral("linha 3"));
        QCOMPARE(ds.rowsFetched(), fetched);

        int seen = ds.currentRow() + 1;
        for (ds.next(); !ds.eof(); ds.next()) QCOMPARE(ds.currentRow(), seen++);
        QCOMPARE(seen, rows);
        QCOMPARE(ds.rowsFetched(), rows);
        QCOMPARE(openCursors(dm), 0);
        QCOMPARE(inTransaction(dm), false);
        ds.last();
        QCOMPARE(ds.text("texto"), QStringLiteral("linha %1").arg(rows));
    }

    void rowsReadAheadOfTheCursorJoinItsRows_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("orderedBy");
        QTest::addColumn<int>("rows");
        // Seven rows to a name: the server orders each name's rows as it likes, and the first
        // block ends inside a name.
        const QString tied = QStringLiteral(
            "select n, 'nome ' || lpad((n / 7)::text, 4, '0') as nome "
            "from generate_series(1, %1) n order by nome");
        QTest::newRow("names tied across the first block") << tied.arg(1000) << "NOME" << 1000;
        QTest::newRow("the whole selection in the first block") << tied.arg(60) << "nome" << 60;
        QTest::newRow("the first block all one name")
            << "select n, case when n <= 150 then 'A' else 'B' || n end as nome "
               "from generate_series(1, 400) n order by nome"
            << "nome" << 400;
        QTest::newRow("no such field") << tied.arg(500) << "outro" << 500;
    }

    // Told that its command orders by a field, a dataset read in blocks takes its first block
    // from a statement of its own and the rest from the cursor, in one snapshot: every row
    // comes once, in the command's order of names, whatever order the server gives tied rows.
    void rowsReadAheadOfTheCursorJoinItsRows() {
        QFETCH(QString, statement);
        QFETCH(QString, orderedBy);
        QFETCH(int, rows);
        TDM dm({});
        Dataset whole(dm.ADOConexao);
        whole.setCommandText(statement);
        whole.open();
        const QStringList names = column(whole, "nome");

        Dataset ds(dm.ADOConexao);
        ds.setReadInBlocks(true);
        ds.setBlockRows(100, 130);
        ds.setOrderedBy(orderedBy);
        ds.setCommandText(statement);
        ds.open();
        QVERIFY(ds.rowsFetched() <= 100);
        QCOMPARE(openCursors(dm), rows < 100 ? 0 : 1);
        if (rows >= 100) {
            Dataset isolation(dm.ADOConexao);
            isolation.setCommandText("show transaction_isolation");
            isolation.open();
            QCOMPARE(isolation.text("transaction_isolation"), QStringLiteral("repeatable read"));
        }
        QCOMPARE(column(ds, "nome"), names);
        QStringList numbers = column(ds, "n");
        std::sort(numbers.begin(), numbers.end(),
                  [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        QCOMPARE(numbers.size(), rows);
        for (int n = 1; n <= rows; ++n) QCOMPARE(numbers.at(n - 1).toInt(), n);
        QCOMPARE(ds.rowCount(), rows);
        QCOMPARE(openCursors(dm), 0);
        QCOMPARE(inTransaction(dm), false);
    }

    // A command that does not keep the order it is said to keep cannot have its first rows
    // joined to the cursor's: reading on fails in the clerk's words and lets the session go.
    void rowsReadAheadThatTheCursorDoesNotRepeatAreRefused() {
        TDM dm({});
        Dataset ds(dm.ADOConexao);
        ds.setReadInBlocks(true);
        ds.setBlockRows(100, 1000);
        ds.setOrderedBy("nome");
        ds.setCommandText("select n, 'nome ' || n as nome from generate_series(1, 5000) n "
                          "order by random()");
        ds.open();
        QCOMPARE(ds.rowsFetched(), 99);
        try {
            ds.moveTo(500);
            QFAIL("rows that do not match were joined");
        } catch (const DatabaseError& error) {
            QVERIFY2(QString(error.what()).contains("mudaram enquanto eram lidas"), error.what());
        }
        ds.close();
        QCOMPARE(openCursors(dm), 0);
        QCOMPARE(inTransaction(dm), false);
    }

    // Stopping the reads lets the cursor go at once; the rows read are what the dataset then
    // has, and the next open reads from the start again.
    void stoppedReadsKeepTheRowsRead() {
        TDM dm({});
        Dataset ds(dm.ADOConexao);
        ds.setReadInBlocks(true);
        ds.setBlockRows(10, 10);
        ds.setCommandText("select n from generate_series(1, 95) n order by n");
        ds.open();
        ds.moveTo(25);
        QCOMPARE(openCursors(dm), 1);
        QCOMPARE(inTransaction(dm), true);
        ds.stopReading();
        QCOMPARE(openCursors(dm), 0);
        QCOMPARE(inTransaction(dm), false);
        QCOMPARE(ds.rowCount(), 30);
        ds.moveTo(90);
        QCOMPARE(ds.currentRow(), 29);
        ds.next();
        QVERIFY(ds.eof());
        ds.close();
        ds.open();
        QCOMPARE(ds.rowsFetched(), 10);
        ds.close();
        QCOMPARE(openCursors(dm), 0);
        QCOMPARE(inTransaction(dm), false);

        // A block that fails to be read leaves the session free: the cursor and its
        // transaction are let go, and the next statement runs outside any transaction.
        ds.setCommandText("select 10 / (150 - n) as d from generate_series(1, 300) n");
        ds.open();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ds.moveTo(200));
        ds.close();
        QCOMPARE(openCursors(dm), 0);
        QCOMPARE(inTransaction(dm), false);

        // A forward-only dataset reads forward whatever else it is told.
        ds.setCommandText("select n from generate_series(1, 95) n order by n");
        ds.setForwardOnly(true);
        ds.open();
        QCOMPARE(ds.rowCount(), -1);
        for (int n = 0; n < 15; ++n) ds.next();
        QCOMPARE(ds.text("n"), QStringLiteral("16"));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ds.first());
    }
};

QTEST_MAIN(TestData)
#include "tst_data.moc"
