#pragma once

#include <QSqlDatabase>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QSqlQuery;

namespace koru::data {

// One database session on a thread of its own. Qt SQL binds a connection to the thread that
// made it, so everything done with this session runs there; a server that stops answering
// then blocks this thread only, and the thread that waits stays free to repaint the windows.
class SessionThread {
public:
    explicit SessionThread(QString connectionName);
    // Closes the session on its thread and waits for the thread, unless it was abandoned.
    ~SessionThread();
    SessionThread(const SessionThread&) = delete;
    SessionThread& operator=(const SessionThread&) = delete;

    using Job = std::function<void(QSqlDatabase&)>;
    enum class Outcome { Finished, TimedOut };
    // Runs the job on the session's thread and waits for it at most `limit`, saying what it
    // waits for once the wait is noticeable. An exception of the job is thrown here.
    Outcome run(const Job& job, std::chrono::milliseconds limit, const QString& waitingFor);

    // A job handed to the session's thread, which runs the jobs in the order given.
    struct Task;
    using Ticket = std::shared_ptr<Task>;
    // Hands the job over and returns at once: the caller goes on while it runs.
    Ticket submit(const Job& job);
    // Waits for a job handed over by submit(), as run() waits for its own.
    Outcome wait(const Ticket& task, std::chrono::milliseconds limit, const QString& waitingFor);

    // Leaves the thread to end by itself whenever the driver lets it go: used when the
    // server stopped answering in the middle of a job.
    void abandon();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    bool abandoned_ = false;
};

// For a job: the session's query prepared for `statement`, prepared the first time it is asked
// for and kept, ready to run again with other values, until the session closes. Null when it
// cannot be prepared, with the reason in `error`.
QSqlQuery* preparedQuery(QSqlDatabase& db, const QString& statement, QString& error);

}  // namespace koru::data
