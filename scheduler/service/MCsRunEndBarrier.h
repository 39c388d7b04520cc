#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/system/MCsProcessList.h"

#include <functional>

class QTimer;

namespace Scheduler {

class MCsIPCServer;
class MCsIPCServerConnection;

// Holds the end of a run whose program has ended until the reports the
// program sent before it ended (taskrun.report, taskrun.updateOutputMeta
// for that run) have been served: they may still wait in the socket, in a
// client's turn or behind a backup when the end is seen, and they decide
// how the run ends. Only the program's own connections (from it or a
// process it started) are looked into, within the bounds every client is
// read to, and they take a turn in every round of the other clients' turns
// until those reports are served, so the end does not wait on what other
// clients do, nor does another client wait on a program's backlog of reports
// for more than one of its turns per round. Lives on
// the service's event-loop thread, like the pipe server it looks into; call
// it only from there.
class MCsRunEndBarrier : public QObject
{
    Q_OBJECT
public:
    // How long an end waits for reports whose client takes no turn (it
    // leaves its replies unread): then it is decided without them. Time
    // while a backup or restore holds the reports does not count, and each
    // of its reports served starts the wait afresh.
    static constexpr int kMaxWaitMs = 30000;

    MCsRunEndBarrier(MCsIPCServer *server, QObject *parent = nullptr);

    // proceed() runs once every report of the run that its program (started
    // at startedAtMs on the monotonic clock) had sent to the service by now
    // has been served or dropped with its client's connection; at once when
    // there is none.
    void hold(const QString &runId, const MCsProcessStamp &program, qint64 startedAtMs,
              const std::function<void()> &proceed);
    // A request was served (answered or refused) on the connection.
    void served(MCsIPCServerConnection *connection, const QJsonObject &request);
    // Every end held proceeds now (the service is stopping).
    void releaseAll();

    // The run a request reports on: its runId for taskrun.report and
    // taskrun.updateOutputMeta, otherwise empty.
    static QString reportedRunId(const QJsonObject &request);

private:
    struct Waiting
    {
        QString runId;
        // Reports still to be served, per connection.
        QHash<MCsIPCServerConnection *, int> remaining;
        std::function<void()> proceed;
        qint64 deadline = 0;
    };

    void watch(MCsIPCServerConnection *connection);
    // Its turns go back among the others' once no end waits for it.
    void releaseIfSettled(MCsIPCServerConnection *connection);
    void forget(QObject *connection);
    // Runs the ends no longer waiting for anything.
    void proceedWithSettled();
    void onCheckTimer();

    QPointer<MCsIPCServer> m_server;
    QList<Waiting> m_waiting;
    QList<MCsIPCServerConnection *> m_watched;
    QTimer *m_checkTimer = nullptr;
};

} // namespace Scheduler
