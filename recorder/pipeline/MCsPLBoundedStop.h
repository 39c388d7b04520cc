#pragma once
#include "recorder/pipeline/MCsPLIAudioProcessor.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>

class QThread;
class QTimer;

// Ends one worker thread within bounds, and is the one home of that policy:
// wait as long as the loop keeps finishing items, give up on a loop stuck for
// the stall limit (ask it to abort, report the lost audio), terminate as the
// last resort, and keep whatever a terminated thread touched alive and unused.
// Lives on the thread that owns the stopped thread (the GUI thread); all
// members are called there. start() watches without blocking; finishNow() blocks.
class MCsPLBoundedStop : public QObject
{
    Q_OBJECT
public:
    enum Outcome { Running, Ended, Terminated };

    // What is stopped. The owner has already asked the loop to finish its
    // queue and leave (and quit the thread) before the watch begins.
    struct Target
    {
        QString subject;   // "Processing", "Pre-processing": heads the failure text
        QThread *thread = nullptr;
        std::function<bool()> loopFinished;  // the loop has returned
        std::function<qint64()> progress;    // items finished so far
        std::function<void()> abort;         // leave after the item in hand, drop the rest
        std::function<void()> poll;          // run at every poll of a blocking wait (optional)
        int pollMs = kPollMs;
        // The bounds; a test may shorten them.
        int stallMs = kStallMs;
        int abortWaitMs = kAbortWaitMs;
        int terminateWaitMs = kTerminateWaitMs;
    };

    // A busy machine can hold a chunk's write up for seconds (a starved thread,
    // writes throttled by the kernel), and giving up loses what the user
    // recorded: the stall limit is generous.
    static constexpr int kStallMs = 15000;
    static constexpr int kPollMs = 20;
    // After the abort request the item in hand gets this long.
    static constexpr int kAbortWaitMs = 5000;
    // A thread that cannot even be cancelled is left behind after this long.
    static constexpr int kTerminateWaitMs = 2000;

    explicit MCsPLBoundedStop(Target target, QObject *parent = nullptr);
    ~MCsPLBoundedStop() override;

    // Watches on timers of this thread's event loop; finished follows.
    void start();
    // Runs what is left of the policy here and now; finished is emitted before it returns.
    Outcome finishNow();
    Outcome outcome() const { return m_outcome; }
    bool isFinished() const { return m_outcome != Running; }
    // The user's text of a stall, empty when the loop never stalled.
    QString failure() const { return m_failure; }

    // The progress-watching wait: polls until done() holds, as long as
    // progress() keeps changing; false after stallMs without a change.
    static bool waitWhileProgressing(const std::function<bool()> &done, const std::function<qint64()> &progress,
                                     int stallMs, int pollMs, const std::function<void()> &poll = {});
    // Stages, worker and thread that a terminated thread may have left in the
    // middle of a call (a lock held): never called, never destroyed again.
    static void quarantine(const QList<MCsPLIAudioProcessorPtr> &stages, QObject *worker, QThread *thread);
    static int quarantinedStageCount();

signals:
    // The loop made no progress for the stall limit: its queued audio is given up.
    void stalled(const QString &reason);
    void finished(int outcome);

private:
    enum Phase { Draining, Aborting, Terminating, Done };
    bool threadDone() const;
    // Advances the policy by one look; true when the outcome is known.
    bool step();
    void finish(Outcome outcome);

    Target m_target;
    Phase m_phase = Draining;
    Outcome m_outcome = Running;
    QString m_failure;
    qint64 m_lastProgress = 0;
    QElapsedTimer m_sinceProgress;
    QElapsedTimer m_phaseTimer;
    QTimer *m_timer = nullptr;
};
