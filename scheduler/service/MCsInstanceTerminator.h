#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class MCsProcessHandle;
class QTimer;

namespace Scheduler {

// Ends the earlier instances of a program before a run starts, without
// holding up the service: SIGTERM to each, then the grace period watched by a
// timer, then SIGKILL for those still there. Lives on the service's logic
// thread; every member must be called from that thread.
class MCsInstanceTerminator : public QObject
{
    Q_OBJECT
public:
    // The recorder, the usual target, stops a recording in order on SIGTERM:
    // it finishes its files and reports the run. On a busy machine that took
    // 0.4 to 0.6 s; with speech-to-text on it also waits up to 8 s for the
    // recognition queue, and it ends itself when its own stop passes 20 s.
    // The grace period outlasts that bound, so a recorder is only killed
    // when its own safeguard has failed too.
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

    explicit MCsInstanceTerminator(QObject *parent = nullptr);
    ~MCsInstanceTerminator() override;

    // Asks every process in pids (already matched by the caller) to end.
    // Processes of other users are never touched: they are skipped here.
    // Returns false when there is nothing to wait for; finished is then not
    // emitted and results() is final at once.
    bool start(const QList<qint64> &pids, const QString &expectedImage);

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

    QList<Instance> m_instances;
    std::vector<std::unique_ptr<Held>> m_held;
    QTimer *m_timer = nullptr;
    QElapsedTimer m_clock;
    bool m_killSent = false;
};

} // namespace Scheduler
