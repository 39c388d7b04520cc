#pragma once

#include "platform/system/MCsProcessHandle.h"

#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;

// Says when a process of this user that is not our child ends, such as a
// program started detached so that it outlives us: its pidfd turns readable
// at the end; without pidfds the process is looked at every kPollMs.
// Lives on the thread that created it; `ended` is emitted there, once.
class MCsProcessEndWatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 500;

    explicit MCsProcessEndWatcher(QObject *parent = nullptr);
    ~MCsProcessEndWatcher() override;

    // Watches pid in place of any process watched before. False with error
    // when it cannot be held (already ended, another user's): nothing to wait for.
    bool watch(qint64 pid, QString *error = nullptr);
    // Stops watching without a signal.
    void stop();
    bool isWatching() const { return m_process.pid() > 0; }
    qint64 pid() const { return m_process.pid(); }

signals:
    void ended();

private:
    void check();

    MCsProcessHandle m_process;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_poll = nullptr;
};
