/*
 * Runs a chain of audio processors on a worker thread and controls that thread's life from the
 * outside. start() prepares the stages, hands them to a new worker and starts the thread;
 * pushData() puts records into the worker's queue, and the worker's signals are passed on under
 * the same names. Both ways of stopping share beginStop(), which sets up one bounded stop, and end
 * in completeStop(), which releases worker and thread and then emits stopped. After a cooperative
 * stop the stages are kept, so start() can be called again.
 */
#include "recorder/pipeline/MCsPLAudioPipeline.h"
#include "recorder/pipeline/MCsPLAudioPipelineWorker.h"
#include "recorder/pipeline/MCsPLBoundedStop.h"

#include <QDebug>
#include <QThread>

namespace {
const QString kStallSubject = QStringLiteral("Processing");
} // namespace

MCsPLAudioPipeline::MCsPLAudioPipeline(const QString &name, int poolItems, int chunkBytes, int flushMs,
                                       QObject *parent)
    : QObject(parent), m_name(name), m_poolItems(poolItems), m_chunkBytes(chunkBytes), m_flushMs(flushMs)
{
    registerPipelineMetaTypes();
}

// The blocking stop comes first: the stages may be released only when the worker thread no longer
// runs them.
MCsPLAudioPipeline::~MCsPLAudioPipeline()
{
    stop();
    m_first.reset();
    m_middle.clear();
    m_last.reset();
}

// Ignored once started, because the worker already holds its stages. Null is ignored too, so a
// processor can be replaced but not removed.
void MCsPLAudioPipeline::setPreProcessor(const MCsPLIAudioProcessorPtr &processor)
{
    if (m_started || !processor)
        return;
    processor->reset();
    m_first = processor;
}

void MCsPLAudioPipeline::setPostProcessor(const MCsPLIAudioProcessorPtr &processor)
{
    if (m_started || !processor)
        return;
    processor->reset();
    m_last = processor;
}

// Calls enqueue directly on the caller's thread. Records are still handed over while a stop is
// under way, since m_worker stays set until completeStop.
void MCsPLAudioPipeline::pushData(const MCsPLIAudioProcessorResultPack &record)
{
    if (!m_worker) {
        qDebug() << record.frameIdx << " MCsPLAudioPipeline::pushData called but worker not started for pipeline:"
                 << m_name;
        return;
    }
    m_worker->enqueue(record);
}

// Does nothing while a worker exists, which includes one that is still being stopped.
void MCsPLAudioPipeline::start()
{
    if (m_worker)
        return;
    m_worker = new MCsPLAudioPipelineWorker(&m_context, m_poolItems, m_chunkBytes, m_flushMs, m_name);
    for (const auto &stage : QList<MCsPLIAudioProcessorPtr>{m_first} + m_middle + QList<MCsPLIAudioProcessorPtr>{m_last}) {
        if (!stage)
            continue;
        // Stages are reset and started here, before the thread runs, so they are ready for the
        // first record.
        stage->reset();
        stage->onStart();
    }
    m_worker->setStages(m_first, m_middle, m_last);
    m_thread = new QThread;
    m_worker->moveToThread(m_thread);
    // The worker already lives in the new thread, so processLoop runs there and not on the
    // caller's thread.
    connect(m_thread, &QThread::started, m_worker, &MCsPLAudioPipelineWorker::processLoop);
    connect(m_worker, &MCsPLAudioPipelineWorker::pipelineFailed, this, &MCsPLAudioPipeline::onWorkerPipelineFailed);
    connect(m_worker, &MCsPLAudioPipelineWorker::dataProcessedFailed, this,
            &MCsPLAudioPipeline::onWorkerDataProcessedFailed);
    connect(m_worker, &MCsPLAudioPipelineWorker::dataProcessedIgnore, this,
            &MCsPLAudioPipeline::onWorkerDataProcessedIgnore);
    connect(m_worker, &QObject::destroyed, this, [this] { m_worker = nullptr; });
    m_thread->start(QThread::InheritPriority);
    m_started = true;
}

// Joins a stop that stopAsync() has already begun, as beginStop() then returns true with the
// existing stopper.
void MCsPLAudioPipeline::stop()
{
    if (beginStop())
        m_stopper->finishNow();
}

void MCsPLAudioPipeline::stopAsync()
{
    if (beginStop())
        m_stopper->start();
}

// Returns false when there is nothing to stop. Otherwise m_stopper is set, and a second call
// reuses it instead of starting a rival stop.
bool MCsPLAudioPipeline::beginStop()
{
    if (m_stopper)
        return true;
    if (!m_worker || !m_thread)
        return false;
    qDebug() << m_name << ": stop() called.";
    MCsPLAudioPipelineWorker *worker = m_worker;
    // The loop works through what is queued (the recording's tail) and leaves.
    worker->requestStop();
    // quit() ends just the thread's event loop; the processing loop has to leave through
    // requestStop() above.
    m_thread->quit();
    MCsPLBoundedStop::Target target;
    target.subject = kStallSubject;
    target.thread = m_thread;
    target.loopFinished = [worker] { return worker->isLoopFinished(); };
    target.progress = [worker] { return worker->processedCount(); };
    target.abort = [worker] { worker->requestAbort(); };
    m_stopper = new MCsPLBoundedStop(target, this);
    connect(m_stopper, &MCsPLBoundedStop::stalled, this, [this](const QString &reason) {
        qWarning() << m_name << ":" << reason;
        emit pipelineFailed(0, 0, m_name, reason);
    });
    connect(m_stopper, &MCsPLBoundedStop::finished, this, &MCsPLAudioPipeline::completeStop);
    return true;
}

// The members are moved to locals and cleared first, so code called from onStop or stopped finds a
// pipeline without a worker.
void MCsPLAudioPipeline::completeStop(int outcome)
{
    MCsPLAudioPipelineWorker *worker = m_worker;
    QThread *thread = m_thread;
    const QList<MCsPLIAudioProcessorPtr> stages =
        QList<MCsPLIAudioProcessorPtr>{m_first} + m_middle + QList<MCsPLIAudioProcessorPtr>{m_last};
    m_stopper->disconnect(this);
    // This function runs from the stopper's own finished signal, so the object is deleted later
    // rather than in the middle of its emission.
    m_stopper->deleteLater();
    m_stopper = nullptr;
    if (worker)
        worker->disconnect(this);
    m_worker = nullptr;
    m_thread = nullptr;
    m_started = false;
    if (outcome == MCsPLBoundedStop::Terminated) {
        // The stages may have been cut off in the middle of a call: never run
        // them again, and never destroy them (their locks may still be held).
        MCsPLBoundedStop::quarantine(stages, worker, thread);
        m_first.reset();
        m_middle.clear();
        m_last.reset();
    } else {
        // The thread has ended, so onStop cannot overlap with a stage still at work.
        for (const auto &stage : stages)
            if (stage)
                stage->onStop();
        delete worker;
        delete thread;
        qDebug() << m_name << ": stopped and cleaned up.";
    }
    // Emitted last, when hasWorker() is already false; the manager relies on that to move on to
    // its next pipeline.
    emit stopped();
}

// If another stop is over before the queued call arrives, stopAsync() finds no worker and does
// nothing.
void MCsPLAudioPipeline::onWorkerPipelineFailed(qint64 frameIdx, int frameCount, QString pipelineName, QString reason)
{
    emit pipelineFailed(frameIdx, frameCount, pipelineName, reason);
    qDebug() << frameIdx << " MCsPLAudioPipeline: pipelineFailed:" << m_name << reason;
    // Deferred: this may be reached from inside the worker's enqueue. Not
    // waited for: the interface thread goes on while the loop ends.
    QMetaObject::invokeMethod(this, &MCsPLAudioPipeline::stopAsync, Qt::QueuedConnection);
}

// Trouble with a single record is passed on without stopping the pipeline.
void MCsPLAudioPipeline::onWorkerDataProcessedFailed(qint64 frameIdx, int frameCount, QString pipelineName,
                                                     QString reason)
{
    emit dataProcessedFailed(frameIdx, frameCount, pipelineName, reason);
    qDebug() << frameIdx << " MCsPLAudioPipeline: dataProcessedFailed:" << m_name << reason;
}

void MCsPLAudioPipeline::onWorkerDataProcessedIgnore(qint64 frameIdx, int frameCount, QString pipelineName,
                                                     QString reason)
{
    emit dataProcessedIgnore(frameIdx, frameCount, pipelineName, reason);
    qDebug() << frameIdx << " MCsPLAudioPipeline: dataProcessedIgnore:" << m_name << reason;
}
