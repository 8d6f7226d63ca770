/*
 * Runs each database session's work on a thread of its own, and lets the calling thread wait for
 * it with a time limit. submit() queues a task under the shared mutex and wakes the session's
 * thread. serve() takes the tasks in order, runs each against the thread's connection, stores any
 * exception and signals that the task is done. wait() sleeps on that signal, shows the installed
 * display once the wait is noticeable, and rethrows the job's exception.
 */
#include "SessionThread.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <condition_variable>
#include <deque>
#include <map>
#include <exception>
#include <mutex>
#include <thread>

#include "WaitDisplay.h"

namespace koru::data {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A wait shorter than this goes unseen: nothing is shown and nothing else runs meanwhile.
constexpr auto noticeableWait = 500ms;
// How often the wait display hears from a longer wait.
constexpr auto displayInterval = 250ms;

WaitDisplay* installedDisplay = nullptr;

// The prepared queries of the session whose thread this is; they go before the session does.
thread_local std::map<QString, std::unique_ptr<QSqlQuery>>* sessionQueries = nullptr;

}  // namespace

struct SessionThread::Task {
    Job job;
    bool done = false;
    std::exception_ptr error;
};

void setWaitDisplay(WaitDisplay* display) { installedDisplay = display; }
WaitDisplay* waitDisplay() { return installedDisplay; }

// Owned jointly by the SessionThread and by its thread's lambda, so it stays alive for a detached
// thread after the object is gone.
struct SessionThread::Shared {
    QString connectionName;
    std::mutex mutex;
    std::condition_variable wake;      // the session's thread: a task came, or stop
    std::condition_variable finished;  // the waiting thread: a task is done
    std::deque<std::shared_ptr<Task>> queue;
    bool stopping = false;
    std::thread thread;

    void serve() {
        {
            // The connection is made on this thread, and the inner block destroys db and the
            // prepared queries before removeDatabase runs below.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
            std::map<QString, std::unique_ptr<QSqlQuery>> prepared;
            sessionQueries = &prepared;
            for (;;) {
                std::shared_ptr<Task> task;
                {
                    std::unique_lock lock(mutex);
                    wake.wait(lock, [&] { return stopping || !queue.empty(); });
                    // An empty queue here means stopping was set; tasks still queued at the stop
                    // are all run before the loop ends.
                    if (queue.empty()) break;
                    task = queue.front();
                    queue.pop_front();
                }
                // The job's exception is caught and handed to the waiter, so a failing job does
                // not end the session's thread.
                std::exception_ptr error;
                try {
                    task->job(db);
                } catch (...) {
                    error = std::current_exception();
                }
                {
                    std::lock_guard lock(mutex);
                    task->error = error;
                    task->done = true;
                }
                finished.notify_all();
            }
            prepared.clear();
            sessionQueries = nullptr;
            if (db.isOpen()) db.close();
        }
        QSqlDatabase::removeDatabase(connectionName);
    }
};

SessionThread::SessionThread(QString connectionName) : shared_(std::make_shared<Shared>()) {
    shared_->connectionName = std::move(connectionName);
    // The thread keeps its own reference: an abandoned session outlives this object.
    shared_->thread = std::thread([shared = shared_] { shared->serve(); });
}

SessionThread::~SessionThread() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
    }
    shared_->wake.notify_all();
    // Joining would block while a driver call hangs; the detached thread finishes through its own
    // reference to Shared.
    if (abandoned_)
        shared_->thread.detach();
    else
        shared_->thread.join();
}

void SessionThread::abandon() { abandoned_ = true; }

SessionThread::Outcome SessionThread::run(const Job& job, std::chrono::milliseconds limit,
                                          const QString& waitingFor) {
    return wait(submit(job), limit, waitingFor);
}

SessionThread::Ticket SessionThread::submit(const Job& job) {
    auto task = std::make_shared<Task>();
    task->job = job;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->queue.push_back(task);
    }
    shared_->wake.notify_all();
    return task;
}

SessionThread::Outcome SessionThread::wait(const Ticket& task, std::chrono::milliseconds limit,
                                           const QString& waitingFor) {
    static thread_local int depth = 0;
    const auto start = Clock::now();
    const auto deadline = start + limit;
    bool shown = false;
    WaitDisplay* display = installedDisplay;
    std::unique_lock lock(shared_->mutex);
    while (!task->done) {
        const auto now = Clock::now();
        if (now >= deadline) break;
        // While the wait is still short, the next wake-up is the 500 ms mark; after that it comes
        // every 250 ms, and never past the deadline. Example: 100 ms in, it sleeps 400 ms; with a
        // 300 ms limit it wakes at 300 ms and times out with nothing shown.
        const auto next = std::min(
            deadline, now + (now - start < noticeableWait
                                 ? noticeableWait - (now - start)
                                 : std::chrono::duration_cast<Clock::duration>(displayInterval)));
        shared_->finished.wait_until(lock, next, [&] { return task->done; });
        if (task->done || Clock::now() - start < noticeableWait) continue;
        // A display that runs the windows may lead back here; only the outer wait shows.
        if (display && depth == 0) {
            // The lock is dropped while the display runs, so the session's thread can mark the
            // task done meanwhile and a nested wait can take the mutex.
            lock.unlock();
            ++depth;
            const int seconds = static_cast<int>(
                std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - start).count());
            try {
                display->waiting(waitingFor, seconds);
            } catch (...) {
                --depth;
                throw;
            }
            --depth;
            shown = true;
            lock.lock();
        }
    }
    const bool done = task->done;
    lock.unlock();
    if (shown && display) display->done();
    // A timed-out task stays queued or running; the ticket still refers to it and can be waited on
    // again.
    if (!done) return Outcome::TimedOut;
    if (task->error) std::rethrow_exception(task->error);
    return Outcome::Finished;
}

QSqlQuery* preparedQuery(QSqlDatabase& db, const QString& statement, QString& error) {
    // Set only on a session's thread while serve() runs, so a call outside a job finds it null.
    if (!sessionQueries) {
        error = QStringLiteral("A prepared statement was asked for outside a session");
        return nullptr;
    }
    auto found = sessionQueries->find(statement);
    if (found != sessionQueries->end()) return found->second.get();
    auto query = std::make_unique<QSqlQuery>(db);
    query->setForwardOnly(true);
    if (!query->prepare(statement)) {
        const QSqlError failure = query->lastError();
        // The server's own text is preferred; the driver's text is used when the server gave none.
        error = failure.databaseText().trimmed().isEmpty() ? failure.driverText().trimmed()
                                                           : failure.databaseText().trimmed();
        return nullptr;
    }
    // Only a successful prepare is kept, so a statement that failed is prepared again the next
    // time it is asked for.
    return sessionQueries->emplace(statement, std::move(query)).first->second.get();
}

}  // namespace koru::data
