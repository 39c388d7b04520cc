/*
 * Runs schedule-status queries on the thread pool and delivers their answers on the owner's thread
 * through a watcher's finished signal. A query stays in m_queries until its answer arrives or
 * cancelAll takes it out; the cancel flag it shares with its pool task is what ends it early.
 */
#include "recorder/schedlink/MCsTaskStatusQueries.h"

#include "scheduler/client/MCsCancelFlag.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

MCsTaskStatusQueries::~MCsTaskStatusQueries()
{
    cancelAll();
}

void MCsTaskStatusQueries::start(std::function<void(const TaskStatusResult &)> onResult, int minutes)
{
    auto cancel = std::make_shared<Scheduler::MCsCancelFlag>();
    auto *watcher = new QFutureWatcher<TaskStatusResult>(&m_receiver);
    m_queries.append(Query{watcher, cancel});
    QObject::connect(watcher, &QFutureWatcher<TaskStatusResult>::finished, &m_receiver,
                     [this, watcher, onResult = std::move(onResult)] {
                         // Taken off the list before onResult runs, so the callback sees
                         // underWay() without this query and may start another.
                         m_queries.erase(std::remove_if(m_queries.begin(), m_queries.end(),
                                                        [watcher](const Query &q) { return q.watcher == watcher; }),
                                         m_queries.end());
                         watcher->deleteLater();
                         const TaskStatusResult result = watcher->result();
                         if (onResult)
                             onResult(result);
                     });
    // Set only after the connection is made, so a query that finishes at once still reaches the
    // handler.
    watcher->setFuture(QtConcurrent::run([minutes, cancel] { return queryTaskStatus(minutes, cancel); }));
}

void MCsTaskStatusQueries::cancelAll()
{
    const QList<Query> queries = std::exchange(m_queries, {});
    // All told first, so they stop side by side; then each waited for (one
    // not yet begun is run here, and ends at once).
    for (const Query &q : queries)
        q.cancel->cancel();
    for (const Query &q : queries) {
        q.watcher->disconnect(&m_receiver);
        q.watcher->waitForFinished();
        delete q.watcher;
    }
}
