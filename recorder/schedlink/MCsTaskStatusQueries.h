#pragma once

#include "recorder/schedlink/MCsScheduleStatus.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

template <typename T>
class QFutureWatcher;

// The schedule-status queries one owner (a window) has under way: each runs
// queryTaskStatus on the global thread pool and answers on the owner's
// thread. Nothing of them outlives the owner: cancelAll, and the destructor,
// stop them and wait until none runs, so no query logs or answers after
// its window is gone. Created, used and destroyed on one thread (the GUI
// thread).
class MCsTaskStatusQueries
{
public:
    MCsTaskStatusQueries() = default;
    ~MCsTaskStatusQueries();
    MCsTaskStatusQueries(const MCsTaskStatusQueries &) = delete;
    MCsTaskStatusQueries &operator=(const MCsTaskStatusQueries &) = delete;

    // Starts a query; onResult gets its answer here unless it is cancelled first.
    void start(std::function<void(const TaskStatusResult &)> onResult, int minutes = kUpcomingWindowMinutes);
    // Cancels every query under way and returns once none runs any more (a
    // query stops at once, also in the middle of a connection attempt or of
    // a request the service does not answer); their answers are dropped.
    void cancelAll();
    // Queries started and neither answered nor cancelled.
    int underWay() const { return int(m_queries.size()); }

private:
    struct Query
    {
        QFutureWatcher<TaskStatusResult> *watcher;
        std::shared_ptr<Scheduler::MCsCancelFlag> cancel;
    };
    QList<Query> m_queries;
    // Receiver of the answers: they end with the queries.
    QObject m_receiver;
};
