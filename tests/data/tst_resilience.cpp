// The connections when the server misbehaves, against a PostgreSQL cluster of the test's own
// (stopped, started, its backend frozen) and a listener that accepts and never answers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>
#include <csignal>
#include <memory>

#include "PrivateCluster.h"
#include "TestDatabase.h"
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "data/WaitDisplay.h"

using namespace koru::data;

namespace {

// What the connections said they waited for, and for how long.
class RecordedWaits : public WaitDisplay {
public:
    // Repeated reports of one wait are kept once, while the largest number of seconds is kept
    // apart: waiting("A", 10), waiting("A", 9), waiting("B", 3) leave texts {"A", "B"} and longest
    // 10.
    void waiting(const QString& what, int seconds) override {
        if (texts.isEmpty() || texts.last() != what) texts << what;
        longest = std::max(longest, seconds);
    }
    // Counts finished waits; a single failed open should end exactly one wait.
    void done() override { ++ended; }
    QStringList texts;
    int longest = 0;
    int ended = 0;
};

// Gives back the DatabaseError the step throws, so a test can check its message and detail. A step
// that ends without throwing raises runtime_error, which fails the test instead of handing back an
// empty error. Other exception types pass through unchanged.
DatabaseError failure(const std::function<void()>& step) {
    try {
        step();
    } catch (const DatabaseError& e) {
        return e;
    }
    throw std::runtime_error("the step should have failed");
}

// A socket that listens and never accepts: the kernel completes the handshake, so to the
// driver it is a server that took the connection and never answers.
class SilentListener {
public:
    // The zeroed address leaves the port at 0, so bind lets the kernel choose a free loopback
    // port, and getsockname reads that port back. Any failed step throws, so a test never runs
    // against a port that is not listening.
    SilentListener() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(fd_, 16) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no listening socket");
        // The kernel stores the port in network byte order; ntohs turns it into the number a data
        // source's Port= line needs.
        port_ = ntohs(address.sin_port);
    }
    // Copying is deleted so that exactly one object owns the descriptor and closes it.
    ~SilentListener() { ::close(fd_); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    int port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

}  // namespace

// Every test function shares the cluster, the silent listener and the wait recorder built in
// initTestCase. Each test opens its own connections against them.
class TestResilience : public QObject {
    Q_OBJECT
    std::unique_ptr<koru::testing::PrivateCluster> cluster_;
    std::unique_ptr<SilentListener> silent_;
    RecordedWaits waits_;

private slots:
    void initTestCase() {
        cluster_ = std::make_unique<koru::testing::PrivateCluster>();
        cluster_->runSql(koru::testing::readFile(koru::testing::fixturePath("data/lookups.sql")));
        silent_ = std::make_unique<SilentListener>();
        // The driver manager reads the data sources once per process: every source this
        // test needs is written before the first connection.
        QString ini = koru::testing::readFile(cluster_->odbcIni());
        const QString common = QStringLiteral(
            "Driver=PostgreSQL Unicode\nServername=127.0.0.1\nDatabase=koru\n"
            "Username=koruconsulta\nPassword=x\nSSLmode=disable\n");
        // Silent relies on the driver's own connect timeout, which the ten-second test expects.
        // SilentOwnTimeout adds connect_timeout=2, which the data-source test expects to see
        // reported as 2 s.
        ini += QStringLiteral("\n[Silent]\n%1Port=%2\n").arg(common).arg(silent_->port());
        ini += QStringLiteral("\n[SilentOwnTimeout]\n%1Port=%2\npqopt=connect_timeout=2\n")
                   .arg(common)
                   .arg(silent_->port());
        // Limited copies the body of the consulta section, meaning the text between its header and
        // the next '[', and adds a 1000 ms statement_timeout. It therefore reaches the same
        // cluster as the same user, with only the limit changed.
        const QString consulta = QStringLiteral("[PostgreSQL35W-consulta]");
        const qsizetype start = ini.indexOf(consulta);
        const qsizetype end = ini.indexOf(QLatin1Char('['), start + 1);
        ini += QStringLiteral("\n[Limited]") +
               ini.mid(start + consulta.size(), end - start - consulta.size()).trimmed() +
               QStringLiteral("\nConnSettings=SET statement_timeout TO 1000\n");
        QFile out(cluster_->odbcSysDir() + "/test.ini");
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(ini.toUtf8());
        out.close();
        // These variables point the driver manager at the directory and the ini file just written,
        // so every source named above can be resolved.
        qputenv("ODBCSYSINI", cluster_->odbcSysDir().toLocal8Bit());
        qputenv("ODBCINI", out.fileName().toLocal8Bit());
        // From here on, every connection reports its waits to waits_ and not to a window.
        setWaitDisplay(&waits_);
    }
    void cleanupTestCase() {
        // The recorder is unregistered before the cluster goes away, so no connection reports to
        // it after the last test.
        setWaitDisplay(nullptr);
        cluster_.reset();
    }
    // A fresh recorder before each test, so texts, longest and ended describe only that test's
    // waits.
    void init() { waits_ = RecordedWaits(); }

    void printAfterTheServerRestartedReconnectsBothSessions() {
        TDM dm({});
        Dataset units(dm.ADOConexao);
        units.setCommandText("select count(*) as n from unidadeorganizacional");
        units.open();
        QCOMPARE(units.text("n"), QStringLiteral("3"));
        units.close();
        // The backend process id identifies a server session; a different id after the restart
        // proves a new session was made.
        const auto pidOf = [](Connection& c) {
            return c.execute("select pg_backend_pid()").rows.at(0).at(0).toInt();
        };
        const int secondSession = pidOf(dm.Conexao);

        // Stopping the cluster ends both sessions; the next open of units must notice this and
        // reconnect.
        cluster_->stop();
        cluster_->start();
        units.open();
        QCOMPARE(units.text("n"), QStringLiteral("3"));
        // The idle second session was made again with the first.
        const int revived = pidOf(dm.Conexao);
        QVERIFY(revived != secondSession);
        // Both sessions are read-only again.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, dm.ADOConexao.execute("DELETE FROM situacao"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, dm.Conexao.execute("DELETE FROM situacao"));
    }

    void serverStillDownGivesOneMessageAndTheNextPrintTriesAgain() {
        TDM dm({});
        Dataset units(dm.ADOConexao);
        units.setCommandText("select count(*) as n from unidadeorganizacional");
        units.open();
        units.close();
        cluster_->stop();
        const DatabaseError down = failure([&] { units.open(); });
        QCOMPARE(down.message(),
                 QStringLiteral("O servidor do banco de dados não está aceitando conexões: pode "
                                "estar parado ou reiniciando. Tente de novo em alguns minutos. Se "
                                "continuar, avise o suporte de informática e mostre os detalhes."));
        QVERIFY2(down.detail().contains("Connection refused"), qPrintable(down.detail()));
        QVERIFY(!units.isOpen());
        // The connection itself is closed after the refusal, so the next open dials the server
        // again rather than reusing a dead session.
        QVERIFY(!dm.ADOConexao.isOpen());
        // Still down: the same message again, not a stale session's.
        QCOMPARE(failure([&] { units.open(); }).message(), down.message());
        cluster_->start();
        units.open();
        QCOMPARE(units.text("n"), QStringLiteral("3"));
    }

    void silentServerTimesOutInTenSecondsSayingWhatItWaitsFor() {
        Connection connection("silent", "Silent", "koruconsulta");
        QElapsedTimer timer;
        timer.start();
        const DatabaseError error = failure([&] { connection.open(); });
        const qint64 elapsed = timer.elapsed();
        // Allows about half a second early and six seconds late around the ten-second timeout, for
        // the driver's and the machine's own delays.
        QVERIFY2(elapsed >= 9'500 && elapsed < 16'000, qPrintable(QString::number(elapsed)));
        QCOMPARE(error.message(), QStringLiteral("O servidor do banco de dados não respondeu em "
                                                 "10 s. Verifique a rede ou tente mais tarde."));
        QVERIFY2(error.detail().contains("timeout expired"), qPrintable(error.detail()));
        QCOMPARE(waits_.texts, QStringList{QStringLiteral(
                                   "Conectando ao servidor do banco de dados (fonte de dados "
                                   "\"Silent\")")});
        // The seconds reported while waiting reach at least 8, which shows the window was told
        // about the long wait and not only about its end.
        QVERIFY(waits_.longest >= 8);
        QCOMPARE(waits_.ended, 1);
    }

    void dataSourceSetsItsOwnConnectTimeout() {
        Connection connection("silent-own", "SilentOwnTimeout", "koruconsulta");
        QElapsedTimer timer;
        timer.start();
        const DatabaseError error = failure([&] { connection.open(); });
        QVERIFY2(timer.elapsed() < 5'000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(error.message(), QStringLiteral("O servidor do banco de dados não respondeu em "
                                                 "2 s. Verifique a rede ou tente mais tarde."));
    }

    void statementOverTheLimitIsCancelledAndTheSessionGoesOn() {
        Connection connection("limited", "Limited", "koruconsulta");
        connection.open();
        // The limit is read from the source's ConnSettings: 1000 ms, reported to the user as 1 s.
        QCOMPARE(connection.statementLimit(), std::chrono::milliseconds(1000));
        const DatabaseError error = failure([&] { connection.execute("select pg_sleep(5)"); });
        QCOMPARE(error.message(),
                 QStringLiteral("A consulta ao banco de dados passou de 1 s e foi cancelada. Tente "
                                "de novo mais tarde ou escolha menos servidores. Se continuar, "
                                "avise o suporte de informática e mostre os detalhes."));
        QVERIFY2(error.detail().contains("statement timeout"), qPrintable(error.detail()));
        // The cancelled statement leaves the session usable, so the next statement runs on it.
        QCOMPARE(connection.execute("select 7").rows.at(0).at(0).toInt(), 7);
    }

    void defaultStatementLimitIsSetWhenTheSourceSetsNone() {
        Connection connection("default", "PostgreSQL35W-consulta", "koruconsulta");
        connection.open();
        // With no limit set by the source, the connection sets 60 000 ms, which the server
        // displays as "1min".
        QCOMPARE(connection.statementLimit(), std::chrono::milliseconds(60'000));
        QCOMPARE(connection.execute("show statement_timeout").rows.at(0).at(0).toString(),
                 QStringLiteral("1min"));
    }

    // A backend that stops answering in the middle of a statement (frozen): the wait ends at
    // the limit and a margin, the windows heard from it meanwhile, and the next statement
    // runs on a new session.
    void stalledSessionIsGivenUpAndTheNextStatementRunsOnANewOne() {
        Connection connection("stalled", "Limited", "koruconsulta");
        const int backend = connection.execute("select pg_backend_pid()").rows.at(0).at(0).toInt();
        // SIGSTOP freezes the backend process: its socket stays open but nothing answers, unlike a
        // stopped server, which refuses connections.
        QCOMPARE(::kill(backend, SIGSTOP), 0);
        QElapsedTimer timer;
        timer.start();
        const DatabaseError error = failure([&] { connection.execute("select 1"); });
        const qint64 elapsed = timer.elapsed();
        ::kill(backend, SIGCONT);
        // About 3 s are expected: the 1 s statement limit plus its margin, which is also the
        // figure the message gives.
        QVERIFY2(elapsed >= 2'900 && elapsed < 6'000, qPrintable(QString::number(elapsed)));
        QCOMPARE(error.message(), QStringLiteral("O servidor do banco de dados não respondeu em "
                                                 "3 s. Verifique a rede ou tente mais tarde."));
        QCOMPARE(waits_.texts,
                 QStringList{QStringLiteral("Aguardando resposta do servidor do banco de dados")});
        // The stalled session has been given up; the following execute opens a new one, as the
        // different backend id shows.
        QVERIFY(!connection.isOpen());
        const int next = connection.execute("select pg_backend_pid()").rows.at(0).at(0).toInt();
        QVERIFY(next != backend);
    }
};

// No GUI application is created; waits go only to the recorder.
QTEST_GUILESS_MAIN(TestResilience)
#include "tst_resilience.moc"
