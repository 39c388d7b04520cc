/*
 * Ends a worker thread without waiting forever on one that hangs. A stop moves from draining
 * through aborting to forced termination, and step() advances it by looking at the thread, the
 * loop's finished flag and a progress counter. start() drives step() from a timer, while
 * finishNow() drives it in a blocking loop and can take over a stop already started.
 * waitWhileProgressing applies the same stall rule to a plain condition, and quarantine keeps
 * objects that must not be destroyed.
 */
#include "recorder/pipeline/MCsPLBoundedStop.h"

#include <QDebug>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {
// Holding a shared pointer to each stage keeps its destructor from running while a stuck or
// terminated thread may have left it in mid-use.
struct Quarantine
{
    QList<MCsPLIAudioProcessorPtr> stages;
    QList<QObject *> leftBehind; // worker objects and threads, deliberately never deleted
};

Quarantine &quarantineList()
{
    static Quarantine q;
    return q;
}
} // namespace

MCsPLBoundedStop::MCsPLBoundedStop(Target target, QObject *parent) : QObject(parent), m_target(std::move(target))
{
    // Without a progress callback the value stays 0, so the stall time becomes a limit on the
    // whole draining phase.
    m_lastProgress = m_target.progress ? m_target.progress() : 0;
    m_sinceProgress.start();
    m_phaseTimer.start();
}

MCsPLBoundedStop::~MCsPLBoundedStop() = default;

bool MCsPLBoundedStop::threadDone() const
{
    return !m_target.thread || !m_target.thread->isRunning();
}

bool MCsPLBoundedStop::step()
{
    if (m_phase == Done)
        return true;
    const bool loopFinished = m_target.loopFinished && m_target.loopFinished();
    // Terminating is left out so that a thread which ends after terminate() is still reported as
    // Terminated and not as Ended.
    if (m_phase != Terminating && (threadDone() || loopFinished)) {
        // Only the thread's own teardown can be left: no stage can hang there.
        if (m_target.thread)
            m_target.thread->wait();
        finish(Ended);
        return true;
    }
    switch (m_phase) {
    case Draining: {
        const qint64 now = m_target.progress ? m_target.progress() : 0;
        if (now != m_lastProgress) {
            m_lastProgress = now;
            m_sinceProgress.restart();
            return false;
        }
        // The limit is on standstill, not on total time. With stallMs at 5000, a counter that
        // moves every 4 s keeps the stop draining for as long as it needs.
        if (m_sinceProgress.elapsed() < m_target.stallMs)
            return false;
        m_failure = QStringLiteral("%1 made no progress for %2 s while stopping; "
                                   "the audio still queued was not written.")
                        .arg(m_target.subject)
                        .arg(m_target.stallMs / 1000);
        qWarning().noquote() << m_failure;
        if (m_target.abort)
            m_target.abort();
        m_phase = Aborting;
        m_phaseTimer.restart();
        emit stalled(m_failure);
        return false;
    }
    case Aborting:
        if (m_phaseTimer.elapsed() < m_target.abortWaitMs)
            return false;
        qWarning() << "A worker thread did not stop within its time-out: forcing termination.";
        m_target.thread->terminate();
        m_phase = Terminating;
        m_phaseTimer.restart();
        return false;
    case Terminating:
        if (!threadDone() && m_phaseTimer.elapsed() < m_target.terminateWaitMs)
            return false;
        finish(Terminated);
        return true;
    case Done:
        break;
    }
    return true;
}

void MCsPLBoundedStop::finish(Outcome outcome)
{
    // The phase is set before the signal goes out, so a slot that calls step() again gets true at
    // once and no second signal follows.
    m_phase = Done;
    m_outcome = outcome;
    if (m_timer)
        m_timer->stop();
    emit finished(outcome);
}

void MCsPLBoundedStop::start()
{
    if (m_timer || isFinished())
        return;
    m_timer = new QTimer(this);
    m_timer->setInterval(m_target.pollMs);
    connect(m_timer, &QTimer::timeout, this, [this] { step(); });
    // Queued, so that step() runs from this object's event loop and not in the thread that emits
    // the signal.
    if (m_target.thread)
        connect(m_target.thread, &QThread::finished, this, [this] { step(); }, Qt::QueuedConnection);
    m_timer->start();
    // A loop that has already ended needs no timer tick to be noticed.
    QTimer::singleShot(0, this, [self = QPointer<MCsPLBoundedStop>(this)] {
        if (self)
            self->step();
    });
}

MCsPLBoundedStop::Outcome MCsPLBoundedStop::finishNow()
{
    while (!step()) {
        // Returns early when the thread ends.
        if (m_target.thread)
            m_target.thread->wait(static_cast<unsigned long>(m_target.pollMs));
        else
            QThread::msleep(static_cast<unsigned long>(m_target.pollMs));
        if (m_target.poll)
            m_target.poll();
    }
    return m_outcome;
}

bool MCsPLBoundedStop::waitWhileProgressing(const std::function<bool()> &done, const std::function<qint64()> &progress,
                                            int stallMs, int pollMs, const std::function<void()> &poll)
{
    qint64 last = progress ? progress() : 0;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    while (!done()) {
        QThread::msleep(static_cast<unsigned long>(pollMs));
        if (poll)
            poll();
        const qint64 now = progress ? progress() : 0;
        if (now != last) {
            last = now;
            sinceProgress.restart();
        } else if (sinceProgress.elapsed() >= stallMs) {
            // Checks once more, because the condition may have come true since the loop last
            // tested it.
            return done();
        }
    }
    return true;
}

void MCsPLBoundedStop::quarantine(const QList<MCsPLIAudioProcessorPtr> &stages, QObject *worker, QThread *thread)
{
    Quarantine &q = quarantineList();
    for (const auto &stage : stages)
        if (stage)
            q.stages.append(stage);
    if (worker)
        q.leftBehind.append(worker);
    if (thread)
        q.leftBehind.append(thread);
}

int MCsPLBoundedStop::quarantinedStageCount()
{
    return quarantineList().stages.size();
}
