/*
 * Feeds one audio stream to several named pipelines, with an optional pre-processing thread in
 * front. pushToAll() numbers each block by its first frame and queues it for the pre-processor,
 * whose results return to this object's thread as queued calls and are then pushed to the
 * pipelines; without a pre-processor the block goes to them directly. Stopping follows the same
 * path: first the pre-processing worker drains, then its last results are delivered, then the
 * pipelines stop one after another. advanceStop() walks through these steps for both the blocking
 * stopAll() and the event-driven stopAllAsync().
 */
#include "recorder/pipeline/MCsPLAudioPipelineManager.h"

#include "recorder/app/RecorderVocabulary.h"
#include "recorder/pipeline/MCsPLAudioPreProcessWorker.h"
#include "recorder/pipeline/MCsPLBoundedStop.h"

#include <QCoreApplication>
#include <QDebug>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

namespace {
// Stands in the pipelineName argument when the trouble comes from the pre-processor, so receivers
// can tell it from a pipeline.
const QString kPreProcessorName = QStringLiteral("PreProcessor");
const QString kStallSubject = QStringLiteral("Pre-processing");
} // namespace

MCsPLAudioPipelineManager::MCsPLAudioPipelineManager(QObject *parent) : QObject(parent)
{
    registerPipelineMetaTypes();
}

// The blocking stop must be over before the pipelines and the pre-processor are released, as
// worker threads may be using them until then.
MCsPLAudioPipelineManager::~MCsPLAudioPipelineManager()
{
    stopAll();
    m_pipelines.clear();
    m_pre.reset();
}

// Null is accepted and makes pushToAll() broadcast the blocks unprocessed.
void MCsPLAudioPipelineManager::setPreProcessor(const MCsPLIAudioProcessorPtr &processor)
{
    if (m_running)
        return;
    m_pre = processor;
}

// The first pipeline under a name stays; a second one is ignored. Adding does not start it: that
// happens in startAll().
void MCsPLAudioPipelineManager::addPipeline(const QString &name, const QSharedPointer<MCsPLAudioPipeline> &pipeline)
{
    if (!pipeline || m_pipelines.contains(name))
        return;
    m_pipelines.insert(name, pipeline);
    connect(pipeline.data(), &MCsPLAudioPipeline::pipelineFailed, this, &MCsPLAudioPipelineManager::onPipelineFailed);
    connect(pipeline.data(), &MCsPLAudioPipeline::dataProcessedFailed, this,
            &MCsPLAudioPipelineManager::onDataProcessedFailed);
    connect(pipeline.data(), &MCsPLAudioPipeline::dataProcessedIgnore, this,
            &MCsPLAudioPipelineManager::onDataProcessedIgnore);
}

// Gives the pipeline back in whatever state it is, without stopping it; an unknown name gives a
// null pointer. A stop already under way still covers it, because m_stopQueue holds its own
// reference.
QSharedPointer<MCsPLAudioPipeline> MCsPLAudioPipelineManager::takePipeline(const QString &name)
{
    QSharedPointer<MCsPLAudioPipeline> p = m_pipelines.take(name);
    if (p)
        p->disconnect(this);
    return p;
}

// Returns true only when a new session was started. A session that is running or still stopping is
// left as it is.
bool MCsPLAudioPipelineManager::startAll()
{
    if (m_stopStep != StopNone) {
        qDebug() << "MCsPLAudioPipelineManager::startAll: the previous session is still stopping.";
        return false;
    }
    if (m_worker || m_thread) {
        qDebug() << "MCsPLAudioPipelineManager::startAll: PreProcessWorker and Thread already exist, reusing.";
        // Changes nothing: a session still running keeps its frame numbering,
        // so its records stay on the recording's timeline.
        return false;
    }
    // Frame numbers start at 0 in each session.
    m_frameCounter = 0;
    if (m_pre)
        m_pre->onStart();
    m_worker = new MCsPLAudioPreProcessWorker;
    m_worker->setPreProcessor(m_pre);
    if (m_pre)
        m_pre->reset();
    m_thread = new QThread;
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_worker, &MCsPLAudioPreProcessWorker::processLoop);
    // Queued on purpose: results are handled on this object's thread, and those still waiting can
    // be delivered by sendPostedEvents() during a stop.
    const bool connected = connect(m_worker, &MCsPLAudioPreProcessWorker::preProcessResultReady, this,
                                   &MCsPLAudioPipelineManager::onPreProcessResult, Qt::QueuedConnection);
    qDebug() << "connect preprocess worker => slot , result = " << connected;
    // This thread may start before the pipelines do, because its results wait in the event queue
    // while the loop below starts them.
    m_thread->start(QThread::InheritPriority);
    for (const auto &p : std::as_const(m_pipelines))
        p->start();
    m_halted = false;
    m_running = true;
    return true;
}

// The counter is advanced after the block is handed on, so a block carries the index of its first
// frame. With the counter at 4800, 960 bytes at 4 bytes per frame are 240 frames: the block gets
// 4800 and the next one 5040. If the frame size is not positive, the block counts as 0 frames.
void MCsPLAudioPipelineManager::pushToAll(const QByteArray &pcm, const QAudioFormat &format)
{
    if (!m_running)
        return;
    const int bpf = pipelineBytesPerFrame(format);
    const qint64 frames = bpf > 0 ? pcm.size() / bpf : 0;
    if (m_pre && m_worker) {
        m_worker->enqueue(pcm, format, m_frameCounter, frames);
        m_frameCounter += frames;
        return;
    }
    qDebug() << "MCsPLAudioPipelineManager::pushToAll: No preProcessor or worker, broadcasting directly.";
    const MCsPLIAudioProcessorResultPack record = makeDataResult(pcm, m_frameCounter, frames, false, format);
    for (const auto &p : std::as_const(m_pipelines))
        p->pushData(record);
    m_frameCounter += frames;
}

void MCsPLAudioPipelineManager::onPreProcessResult(MCsPLIAudioProcessorResultPack result)
{
    switch (result.resultType) {
    case ResultFailed:
    case ResultMeetLimitationAndStop:
        // Reported once per session; blocks after it go nowhere. The verdict may
        // arrive while stopAll delivers the tail, which then just goes on.
        if (m_halted)
            return;
        m_halted = true;
        emit pipelineFailed(result.frameIdx, int(result.frameCount), kPreProcessorName,
                            result.resultType == ResultFailed ? result.message : Recorder::limitReason(result.message));
        // Not waited for here: the interface thread goes on while the threads end.
        stopAllAsync();
        return;
    // One failed or ignored block does not end the session. It reaches no pipeline, but its frames
    // were already counted in pushToAll(), so later blocks keep their place on the timeline.
    case ResultDataFailed:
        emit dataProcessedFailed(result.frameIdx, int(result.frameCount), kPreProcessorName, result.message);
        return;
    case ResultIgnore:
        emit dataProcessedIgnore(result.frameIdx, int(result.frameCount), kPreProcessorName, result.message);
        return;
    default:
        if (m_halted)
            return;
        for (const auto &p : std::as_const(m_pipelines))
            p->pushData(result);
        return;
    }
}

// Blocks until the stop is over, and takes over a stop begun by stopAllAsync() at whatever step it
// has reached. Called from a slot while advanceStop() is running, it returns at once, before the
// stop is complete.
void MCsPLAudioPipelineManager::stopAll()
{
    if (m_advancing) {
        qDebug() << "MCsPLAudioPipelineManager::stopAll() already in progress, skipping reentrant call.";
        return;
    }
    if (m_stopStep == StopNone)
        beginStop();
    advanceStop(true);
}

// True means that stopped will follow, also when a stop is already under way; false means that
// nothing was running and no signal comes.
bool MCsPLAudioPipelineManager::stopAllAsync()
{
    if (m_stopStep != StopNone) {
        m_notifyStopped = true;
        return true;
    }
    bool anything = m_worker || m_thread;
    // A pipeline can still have a worker after the pre-processing worker is gone, so each one is
    // asked.
    for (const auto &p : std::as_const(m_pipelines))
        anything = anything || (p && p->hasWorker());
    m_running = false;
    if (!anything)
        return false;
    beginStop();
    // The timer below is bound to m_stopWatch and not to this object, so the sendPostedEvents()
    // calls made for this object do not run it.
    m_notifyStopped = true;
    // Continued from the event loop: `stopped` never comes from inside this call.
    QTimer::singleShot(0, &m_stopWatch, [this] { advanceStop(false); });
    return true;
}

// Sets up the stop without waiting; advanceStop() later decides between start() and finishNow().
// Without a worker m_preStop stays null, and that step is passed over.
void MCsPLAudioPipelineManager::beginStop()
{
    m_running = false;
    m_stopStep = StopPreProcess;
    // A copy, so adding or taking pipelines during the stop does not disturb the walk through it.
    m_stopQueue = m_pipelines.values();
    qDebug() << "MCsPLAudioPipelineManager::stopAll() called.";
    if (!m_worker || !m_thread)
        return;
    // The worker finishes every block pushed so far (the recording's tail)
    // and leaves; the stop waits as long as it makes progress.
    MCsPLAudioPreProcessWorker *worker = m_worker;
    // Comes before quit(), which ends just the event loop and not the processing loop.
    worker->markStop();
    m_thread->quit();
    MCsPLBoundedStop::Target target;
    target.subject = kStallSubject;
    target.thread = m_thread;
    target.loopFinished = [worker] { return worker->isLoopFinished(); };
    target.progress = [worker] { return worker->processedCount(); };
    // Stuck: what is still queued cannot be written; the loop leaves after the block in hand.
    target.abort = [worker] { worker->discardQueue(); };
    // Hand finished blocks on meanwhile, so the pipelines encode the tail
    // while the pre-processor is still working on it.
    target.poll = [this] { QCoreApplication::sendPostedEvents(this, QEvent::MetaCall); };
    target.pollMs = kPollMs;
    m_preStop = new MCsPLBoundedStop(target, this);
    connect(m_preStop, &MCsPLBoundedStop::stalled, this, [this](const QString &reason) {
        qWarning() << "MCsPLAudioPipelineManager::stopAll:" << reason;
        emit pipelineFailed(m_frameCounter, 0, kPreProcessorName, reason);
    });
    // When this fires while advanceStop() is itself waiting in finishNow(), m_advancing makes the
    // nested call return at once.
    connect(m_preStop, &MCsPLBoundedStop::finished, &m_stopWatch, [this] { advanceStop(false); });
}

// Runs once the bounded stop is over. The pipelines still have their workers here, so the last
// results can be pushed to them.
void MCsPLAudioPipelineManager::finishPreProcessStop(int outcome)
{
    const bool ended = outcome == MCsPLBoundedStop::Ended;
    if (!ended)
        m_worker->setThreadGone();
    // Results the worker produced are still queued for this object:
    // deliver them to the pipelines before those are stopped.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    m_worker->disconnect(this);
    if (ended) {
        // Called from this thread, which is possible because the worker thread has ended and no
        // longer uses the pre-processor.
        if (m_pre)
            m_pre->onStop();
        delete m_worker;
        delete m_thread;
    } else {
        // Cut off mid-call: the pre-processor is never run again or destroyed,
        // and the worker and its thread are left behind (a lock may be held).
        MCsPLBoundedStop::quarantine({m_pre}, m_worker, m_thread);
    }
    m_worker = nullptr;
    m_thread = nullptr;
    // Two calls are needed, as stalled is bound to this object and finished to m_stopWatch.
    // Deletion is deferred because finished may be the signal that led here.
    m_preStop->disconnect(this);
    m_preStop->disconnect(&m_stopWatch);
    m_preStop->deleteLater();
    m_preStop = nullptr;
    qDebug() << "PreProcessWorker stopped and cleaned.";
}

// Goes from StopPreProcess over StopSettle and StopPipelines to StopNone. With blocking set it
// waits at each step and returns when done. Otherwise it returns wherever it would have to wait,
// and a signal or timer calls it again to go on from m_stopStep.
void MCsPLAudioPipelineManager::advanceStop(bool blocking)
{
    if (m_advancing)
        return;
    m_advancing = true;
    // Clears the flag on the early returns below, without which the later callbacks would be
    // turned away.
    auto leave = qScopeGuard([this] { m_advancing = false; });
    while (m_stopStep != StopNone) {
        switch (m_stopStep) {
        case StopPreProcess:
            if (m_preStop) {
                // Already finished when the stopper's signal led here; then just the clean-up
                // remains.
                if (!m_preStop->isFinished()) {
                    if (!blocking) {
                        m_preStop->start(); // its finished calls back here
                        return;
                    }
                    m_preStop->finishNow();
                }
                finishPreProcessStop(m_preStop->outcome());
            }
            m_stopStep = StopSettle;
            if (!blocking) {
                QTimer::singleShot(kSettleMs, &m_stopWatch, [this] {
                    // A blocking stopAll() may have gone past this step in the meantime; the late
                    // timer must not set the step back.
                    if (m_stopStep != StopSettle)
                        return;
                    m_stopStep = StopPipelines;
                    advanceStop(false);
                });
                return;
            }
            QThread::msleep(kSettleMs);
            m_stopStep = StopPipelines;
            break;
        case StopSettle:
            if (!blocking)
                return; // the settle timer goes on
            // A blocking caller does not sit out the rest of the settle time; the pending timer
            // then finds another step and does nothing.
            m_stopStep = StopPipelines;
            break;
        case StopPipelines:
            while (!m_stopQueue.isEmpty()) {
                // Holds a reference of its own, so the pipeline lives on while it is being
                // stopped, even if its entry is taken out of the map.
                const QSharedPointer<MCsPLAudioPipeline> p = m_stopQueue.first();
                if (p && p->hasWorker()) {
                    if (blocking) {
                        qDebug() << QStringLiteral("Stopping pipeline: %1").arg(p->name());
                        p->stop(); // also finishes one stopping on its own
                    } else {
                        // Connects once per pipeline, even if this point is reached again before
                        // it has stopped. The connection is made before stopAsync() and drops
                        // itself after firing; the next pass finds no worker and goes on to the
                        // next pipeline.
                        if (m_waitingOn != p.data()) {
                            // It may already be stopping on its own (after a failure).
                            m_waitingOn = p.data();
                            connect(p.data(), &MCsPLAudioPipeline::stopped, &m_stopWatch,
                                    [this] { advanceStop(false); }, Qt::SingleShotConnection);
                        }
                        if (!p->isStopping()) {
                            qDebug() << QStringLiteral("Stopping pipeline: %1").arg(p->name());
                            p->stopAsync();
                        }
                        return;
                    }
                }
                m_waitingOn = nullptr;
                m_stopQueue.removeFirst();
            }
            m_stopStep = StopNone;
            break;
        case StopNone:
            break;
        }
    }
    // The flag is cleared before the signal, and not at scope exit, so a slot on stopped can call
    // startAll() or stopAll() again. m_notifyStopped is cleared first for the same reason: a
    // request made in that slot is kept.
    leave.dismiss();
    m_advancing = false;
    if (m_notifyStopped) {
        m_notifyStopped = false;
        emit stopped();
    }
}

// The failure of one pipeline is only reported here. That pipeline stops itself, while the others
// and the session go on.
void MCsPLAudioPipelineManager::onPipelineFailed(qint64 frameId, int frameCount, QString pipelineName, QString reason)
{
    emit pipelineFailed(frameId, frameCount, pipelineName, reason);
}

void MCsPLAudioPipelineManager::onDataProcessedFailed(qint64 frameId, int frameCount, QString pipelineName,
                                                      QString reason)
{
    emit dataProcessedFailed(frameId, frameCount, pipelineName, reason);
}

void MCsPLAudioPipelineManager::onDataProcessedIgnore(qint64 frameId, int frameCount, QString pipelineName,
                                                      QString reason)
{
    emit dataProcessedIgnore(frameId, frameCount, pipelineName, reason);
}
