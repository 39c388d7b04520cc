#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class MCsProcessHandle;
class QTimer;

namespace Scheduler {

// Ends processes without holding up the service: SIGTERM to each, then the
// grace period watched by a timer, then SIGKILL for those still there. Used
// for the earlier instances of a program before a run starts and for a run's
// own program when the run is stopped (time-out, cancel, service stop). Lives
// on the service's logic thread; every member must be called from that thread.
class MCsInstanceTerminator : public QObject
{
    Q_OBJECT
public:
    // The recorder, the usual target, stops a recording in order on SIGTERM:
    // it finishes its files and reports the run. On a busy machine that took
    // 0.4 to 0.6 s; with speech-to-text on it also waits up to 8 s for the
    // recognition queue, and it ends itself when its own stop passes 20 s.
    // The grace period for earlier instances outlasts that bound, so a
    // recorder is only killed when its own safeguard has failed too.
    static constexpr int kGracePeriodMs = 25000;
    // How long a killed process gets to disappear before it counts as not ended.
    static constexpr int kKillWaitMs = 1000;
    static constexpr int kPollIntervalMs = 50;

    // One process that was asked to end and what became of it.
    struct Instance
    {
        qint64 pid = 0;
        QString imagePath;
        bool ended = false;
        bool killed = false; // needed SIGKILL after the grace period
        QString error;       // a signal that was refused
    };

    // A process reached through its owner (a child process object, a
    // program in the user's session) rather than by its id alone.
    struct Target
    {
        qint64 pid = 0;
        std::function<bool(QString *)> requestEnd; // SIGTERM
        std::function<bool(QString *)> forceEnd;   // SIGKILL
        std::function<bool()> isAlive;
    };

    explicit MCsInstanceTerminator(QObject *parent = nullptr);
    ~MCsInstanceTerminator() override;

    // Before start: how long the processes get after SIGTERM.
    void setGracePeriod(int ms) { m_gracePeriodMs = ms; }
    int gracePeriod() const { return m_gracePeriodMs; }

    // Asks every process in pids (already matched by the caller) to end.
    // Processes of other users are never touched: they are skipped here.
    // Returns false when there is nothing to wait for; finished is then not
    // emitted and results() is final at once.
    bool start(const QList<qint64> &pids, const QString &expectedImage);
    // The same for processes reached through their owners.
    bool start(const QList<Target> &targets);

    const QList<Instance> &results() const { return m_instances; }
    int endedCount() const;

signals:
    // Every instance has ended, or was killed and waited for. Emitted from
    // the timer, never inside start().
    void finished();

private slots:
    void poll();

private:
    struct Held;

    // Sends SIGTERM; false (nothing to wait for) when it was refused.
    bool hold(std::unique_ptr<Held> held, Instance instance);
    bool startPolling();

    QList<Instance> m_instances;
    std::vector<std::unique_ptr<Held>> m_held;
    QTimer *m_timer = nullptr;
    QElapsedTimer m_clock;
    int m_gracePeriodMs = kGracePeriodMs;
    bool m_killSent = false;
};

} // namespace Scheduler
