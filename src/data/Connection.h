#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace koru::data {

class SessionThread;

// One ODBC connection reached by data-source name and user; the password lives in the
// data source's own configuration. Every session it opens is read-only and uses standard
// conforming strings, so a literal the program composes stays a literal.
//
// The session runs on a thread of its own, so that a server that stops answering never
// holds the windows: the caller waits at most the connect timeout (the data source's own
// `pqopt=connect_timeout=N`, 10 s when it says nothing) or the statement limit (the
// session's `statement_timeout` when the data source or the role sets one, 60 s otherwise)
// and a margin, and meanwhile the wait display says what it waits for. A session found
// lost (the server restarted) is made again once and the statement run again.
class Connection {
public:
    Connection(QString connectionName, QString dataSource, QString userName);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the connection if it is closed; throws DatabaseError in the clerk's words, with
    // the driver's message as its detail.
    void open();
    void close();
    bool isOpen() const { return open_; }

    const QString& dataSource() const { return dataSource_; }
    const QString& userName() const { return userName_; }

    struct Rows {
        QStringList fieldNames;  // lower case
        std::vector<std::vector<QVariant>> rows;
    };
    // Whether a statement may run a second time on a new session when the first session
    // turns out to have been lost: a statement that stands alone may; one that needs the
    // lost session's state (a cursor declared on it) may not.
    enum class Rerun { WhenLost, Never };
    // Opens the connection if needed, runs one statement and reads its whole result.
    // Throws DatabaseError.
    Rows execute(const QString& statement, Rerun rerun = Rerun::WhenLost);
    // Named values (":name" in the statement, the name given without its colon).
    using Values = std::vector<std::pair<QString, QVariant>>;
    // Runs a statement with parameters bound to `values`: the session prepares it the first
    // time and runs it again for every later call with the same text, so a statement run for
    // every row of a report (the registration sheet's lists) is parsed and planned once.
    Rows executePrepared(const QString& statement, const Values& values,
                         Rerun rerun = Rerun::WhenLost);

    // A statement sent ahead of the moment its rows are needed (a cursor's next block, read
    // while the caller lays out the one it has): it runs on the session, after whatever was
    // sent before it, while the caller goes on. Statements run meanwhile wait for it.
    class Pending;
    std::shared_ptr<Pending> send(const QString& statement);
    // Its rows, waiting for them as execute() waits; throws as execute() does, never running
    // it again. One sent on a session that has since been made again is lost with it.
    Rows receive(const std::shared_ptr<Pending>& pending);

    // A transaction held open for cursors that read a statement's rows only as they are
    // needed: the first holder begins it, the last to let go ends it, and statements run
    // meanwhile run inside it. It reads only, so ending it is a rollback. A session made again
    // has none, and a holder of the lost one has nothing to let go: holdTransaction() returns
    // the session it holds, to be given back to releaseTransaction().
    int holdTransaction();
    void releaseTransaction(int session);

    // Called after the session had to be made again (the server restarted).
    void setReconnected(std::function<void()> handler) { reconnected_ = std::move(handler); }
    // Checks that an open session still answers and makes it again when it was lost; a
    // closed connection is left closed. Throws DatabaseError when the server is down.
    void revive();

    // The statement limit of the open session.
    std::chrono::milliseconds statementLimit() const { return statementLimit_; }

private:
    void connect();
    void dropSession();
    Rows run(const QString& statement, const Values* values, Rerun rerun);
    // Hands the statement to the session's thread, opening the connection if needed.
    Pending submit(const QString& statement, const Values* values);
    Rows receive(const Pending& pending, const QString& statement, const Values* values,
                 Rerun rerun);
    std::chrono::milliseconds statementWait() const;

    QString connectionName_;
    QString dataSource_;
    QString userName_;
    std::unique_ptr<SessionThread> session_;
    int sessions_ = 0;
    bool open_ = false;
    std::chrono::milliseconds statementLimit_{0};
    int transactionHolders_ = 0;
    int transactionSession_ = 0;  // sessions_ when the held transaction began
    std::function<void()> reconnected_;
};

}  // namespace koru::data
