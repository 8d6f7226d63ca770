#include "Connection.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <optional>

#include "ClerkMessages.h"
#include "DatabaseError.h"
#include "SessionThread.h"

namespace koru::data {

// What a job on the session's thread hands back. Shared, because a job that the caller
// stopped waiting for still finishes later on that thread.
struct StatementAttempt {
    QString error;
    bool failed = false;
    bool lost = false;
    bool dataSourceSetsTimeout = false;
    std::chrono::milliseconds elapsed{0};
    std::chrono::milliseconds limit{0};
    Connection::Rows rows;
};

namespace {

using namespace std::chrono_literals;

// Connect timeout when the data source sets none of its own.
constexpr int defaultConnectSeconds = 10;
// Statement limit when neither the data source nor the role sets one.
constexpr std::chrono::milliseconds defaultStatementLimit = 60s;
// A driver that overruns its own timeout (a name lookup, a server that accepted and went
// silent) is waited for this much longer, then given up.
constexpr std::chrono::milliseconds connectMargin = 5s;
// Time allowed to a data source that sets its own connect timeout.
constexpr std::chrono::milliseconds ownConnectLimit = 300s;

// Session settings of every connection the program opens: it only reads, and a literal it
// composes must stay a literal whatever the server's default for backslashes is.
const char* const sessionSettings[] = {
    "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY",
    "SET standard_conforming_strings TO on",
    // The program's statements are read to be printed at once: compiling a costly plan to
    // machine code takes longer than it saves (the registration sheet's servants waited
    // 80 to 170 ms more for their first row). Servers before version 11 have no such setting.
    "SELECT set_config('jit', 'off', false) FROM pg_settings WHERE name = 'jit'",
};

QString driverMessage(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    if (text.isEmpty()) return driver;
    return text;
}

// statement_timeout as the server shows it ("0", "1500ms", "2s", "5min", "1h", "1d").
std::chrono::milliseconds settingMilliseconds(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+)\\s*(ms|s|min|h|d)?\\s*$"));
    const auto match = form.match(text);
    if (!match.hasMatch()) return 0ms;
    const long long n = match.captured(1).toLongLong();
    const QString unit = match.captured(2);
    if (unit == QLatin1String("s")) return std::chrono::milliseconds(n * 1000);
    if (unit == QLatin1String("min")) return std::chrono::milliseconds(n * 60'000);
    if (unit == QLatin1String("h")) return std::chrono::milliseconds(n * 3'600'000);
    if (unit == QLatin1String("d")) return std::chrono::milliseconds(n * 86'400'000);
    return std::chrono::milliseconds(n);
}

int wholeSeconds(std::chrono::milliseconds ms) {
    return static_cast<int>(std::lround(static_cast<double>(ms.count()) / 1000.0));
}

// A failed statement whose message is not the server's own ("ERROR: ...") may mean that the
// session is gone; a statement that cannot run at all tells.
bool answers(QSqlDatabase& db) {
    QSqlQuery probe(db);
    return probe.exec(QStringLiteral("SELECT 1"));
}

}  // namespace

Connection::Connection(QString connectionName, QString dataSource, QString userName)
    : connectionName_(std::move(connectionName)),
      dataSource_(std::move(dataSource)),
      userName_(std::move(userName)) {}

Connection::~Connection() { dropSession(); }

void Connection::dropSession() {
    session_.reset();
    open_ = false;
}

void Connection::open() {
    if (open_) return;
    connect();
}

void Connection::close() { dropSession(); }

void Connection::connect() {
    dropSession();
    const QString name = sessions_ == 0
                             ? connectionName_
                             : QStringLiteral("%1#%2").arg(connectionName_).arg(sessions_);
    ++sessions_;
    session_ = std::make_unique<SessionThread>(name);
    auto attempt = std::make_shared<StatementAttempt>();
    auto job = [attempt, source = dataSource_, user = userName_](bool ownTimeout) {
        return [attempt, source, user, ownTimeout](QSqlDatabase& db) {
            if (!db.isValid()) {
                attempt->failed = true;
                attempt->error =
                    QStringLiteral("The ODBC database driver (QODBC) is not available");
                return;
            }
            db.setDatabaseName(source);
            db.setUserName(user);
            db.setConnectOptions(
                ownTimeout ? QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(defaultConnectSeconds)
                           : QString());
            QElapsedTimer timer;
            timer.start();
            const bool opened = db.open();
            attempt->elapsed = std::chrono::milliseconds(timer.elapsed());
            if (!opened) {
                attempt->error = driverMessage(db.lastError());
                attempt->failed = true;
                // The data source's own connect timeout (pqopt) and the driver's login
                // timeout may not both be given: the data source's wins.
                attempt->dataSourceSetsTimeout =
                    attempt->error.contains(QLatin1String("conflicts with other ordinary option"));
                return;
            }
            QStringList settings;
            for (const char* setting : sessionSettings) settings << QString::fromLatin1(setting);
            QSqlQuery show(db);
            std::chrono::milliseconds limit{0};
            if (show.exec(QStringLiteral("SHOW statement_timeout")) && show.next())
                limit = settingMilliseconds(show.value(0).toString());
            if (limit <= 0ms) {
                limit = defaultStatementLimit;
                settings << QStringLiteral("SET statement_timeout TO %1").arg(limit.count());
            }
            for (const QString& setting : settings) {
                QSqlQuery query(db);
                if (!query.exec(setting)) {
                    attempt->error = driverMessage(query.lastError());
                    attempt->failed = true;
                    db.close();
                    return;
                }
            }
            attempt->limit = limit;
        };
    };
    const QString waitingFor =
        QStringLiteral("Conectando ao servidor do banco de dados (fonte de dados \"%1\")")
            .arg(dataSource_);
    const std::chrono::milliseconds ownLimit =
        std::chrono::seconds(defaultConnectSeconds) + connectMargin;
    auto outcome = session_->run(job(true), ownLimit, waitingFor);
    if (outcome == SessionThread::Outcome::Finished && attempt->dataSourceSetsTimeout) {
        *attempt = StatementAttempt();
        outcome = session_->run(job(false), ownConnectLimit, waitingFor);
    }
    if (outcome == SessionThread::Outcome::TimedOut) {
        session_->abandon();
        dropSession();
        throw serverStalled(waitingFor, defaultConnectSeconds);
    }
    if (attempt->failed) {
        const QString error = attempt->error;
        const int seconds = wholeSeconds(attempt->elapsed);
        dropSession();
        throw explainDatabaseFailure(error, DatabaseStep::Connecting, dataSource_, seconds);
    }
    statementLimit_ = attempt->limit;
    open_ = true;
}

std::chrono::milliseconds Connection::statementWait() const {
    return statementLimit_ + std::max<std::chrono::milliseconds>(2s, statementLimit_ / 2);
}

Connection::Rows Connection::execute(const QString& statement, Rerun rerun) {
    return run(statement, nullptr, rerun);
}

Connection::Rows Connection::executePrepared(const QString& statement, const Values& values,
                                             Rerun rerun) {
    return run(statement, &values, rerun);
}

class Connection::Pending {
public:
    int session = 0;
    SessionThread::Ticket ticket;
    std::shared_ptr<StatementAttempt> attempt;
};

namespace {

// The job that runs one statement on the session's thread and reads its whole result into
// the attempt.
SessionThread::Job statementJob(const std::shared_ptr<StatementAttempt>& attempt, const QString& statement,
                                const Connection::Values* values) {
    std::optional<Connection::Values> bound;
    if (values) bound = *values;
    return [attempt, statement, bound](QSqlDatabase& db) {
        std::optional<QSqlQuery> own;
        QSqlQuery* query = nullptr;
        bool ran = false;
        if (bound) {
            query = preparedQuery(db, statement, attempt->error);
            if (query) {
                for (const auto& [name, value] : *bound)
                    query->bindValue(QLatin1Char(':') + name, value);
                ran = query->exec();
            }
        } else {
            own.emplace(db);
            query = &*own;
            query->setForwardOnly(true);
            ran = query->exec(statement);
        }
        if (!ran) {
            attempt->failed = true;
            if (query) attempt->error = driverMessage(query->lastError());
            if (!attempt->error.startsWith(QLatin1String("ERROR"))) attempt->lost = !answers(db);
            return;
        }
        const QSqlRecord record = query->record();
        for (int f = 0; f < record.count(); ++f)
            attempt->rows.fieldNames << record.fieldName(f).toLower();
        while (query->next()) {
            std::vector<QVariant> row;
            row.reserve(static_cast<size_t>(record.count()));
            for (int f = 0; f < record.count(); ++f) row.push_back(query->value(f));
            attempt->rows.rows.push_back(std::move(row));
        }
        if (query->lastError().isValid()) {
            attempt->failed = true;
            attempt->error = driverMessage(query->lastError());
            attempt->lost = !answers(db);
        }
        // A prepared query keeps no result between its runs.
        if (bound) query->finish();
    };
}

}  // namespace

Connection::Pending Connection::submit(const QString& statement, const Values* values) {
    open();
    Pending pending;
    pending.session = sessions_;
    pending.attempt = std::make_shared<StatementAttempt>();
    pending.ticket = session_->submit(statementJob(pending.attempt, statement, values));
    return pending;
}

std::shared_ptr<Connection::Pending> Connection::send(const QString& statement) {
    return std::make_shared<Pending>(submit(statement, nullptr));
}

Connection::Rows Connection::receive(const std::shared_ptr<Pending>& pending) {
    // Sent on a session that is gone since: what it read went with it.
    if (!open_ || pending->session != sessions_)
        throw connectionLost(QStringLiteral("A sessão em que a instrução foi enviada terminou."));
    return receive(*pending, QString(), nullptr, Rerun::Never);
}

Connection::Rows Connection::run(const QString& statement, const Values* values, Rerun rerun) {
    return receive(submit(statement, values), statement, values, rerun);
}

Connection::Rows Connection::receive(const Pending& pending, const QString& statement,
                                     const Values* values, Rerun rerun) {
    StatementAttempt& attempt = *pending.attempt;
    const QString waitingFor = QStringLiteral("Aguardando resposta do servidor do banco de dados");
    if (session_->wait(pending.ticket, statementWait(), waitingFor) ==
        SessionThread::Outcome::TimedOut) {
        const int seconds = wholeSeconds(statementWait());
        session_->abandon();
        dropSession();
        throw serverStalled(waitingFor, seconds);
    }
    if (attempt.failed && attempt.lost) {
        dropSession();
        if (rerun == Rerun::Never) throw connectionLost(attempt.error);
        connect();
        if (reconnected_) reconnected_();
        return run(statement, values, Rerun::Never);
    }
    if (attempt.failed)
        throw explainDatabaseFailure(attempt.error, DatabaseStep::Running, dataSource_,
                                     wholeSeconds(statementLimit_));
    return std::move(attempt.rows);
}

int Connection::holdTransaction() {
    open();
    if (transactionHolders_ == 0 || transactionSession_ != sessions_) {
        // One snapshot for every statement of the transaction: a report's rows read ahead of
        // its cursor, the cursor, and the lists run per row all see the same data.
        execute(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ"), Rerun::WhenLost);
        transactionHolders_ = 0;
        transactionSession_ = sessions_;
    }
    ++transactionHolders_;
    return transactionSession_;
}

void Connection::releaseTransaction(int session) {
    if (session != transactionSession_ || transactionHolders_ == 0) return;
    if (--transactionHolders_ > 0) return;
    if (open_ && session == sessions_) execute(QStringLiteral("ROLLBACK"), Rerun::Never);
}

void Connection::revive() {
    if (!open_) {
        connect();
        return;
    }
    auto alive = std::make_shared<bool>(false);
    const auto outcome =
        session_->run([alive](QSqlDatabase& db) { *alive = answers(db); }, statementWait(),
                      QStringLiteral("Aguardando resposta do servidor do banco de dados"));
    if (outcome == SessionThread::Outcome::TimedOut) session_->abandon();
    if (outcome == SessionThread::Outcome::Finished && *alive) return;
    connect();
}

}  // namespace koru::data
