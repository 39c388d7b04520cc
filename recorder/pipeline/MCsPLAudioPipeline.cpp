#include "recorder/pipeline/MCsPLAudioPipeline.h"
#include "recorder/pipeline/MCsPLAudioPipelineWorker.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

namespace {
// Objects touched by a thread that had to be terminated may be half-way through
// a call with a lock held: they are kept alive and never called again.
QList<MCsPLIAudioProcessorPtr> &quarantine()
{
    static QList<MCsPLIAudioProcessorPtr> list;
    return list;
}
} // namespace

MCsPLAudioPipeline::MCsPLAudioPipeline(const QString &name, int poolItems, int chunkBytes, int flushMs,
                                       QObject *parent)
    : QObject(parent), m_name(name), m_poolItems(poolItems), m_chunkBytes(chunkBytes), m_flushMs(flushMs)
{
    registerPipelineMetaTypes();
}

MCsPLAudioPipeline::~MCsPLAudioPipeline()
{
    stop();
    m_first.reset();
    m_middle.clear();
    m_last.reset();
}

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

void MCsPLAudioPipeline::pushData(const MCsPLIAudioProcessorResultPack &record)
{
    if (!m_worker) {
        qDebug() << record.frameIdx << " MCsPLAudioPipeline::pushData called but worker not started for pipeline:"
                 << m_name;
        return;
    }
    m_worker->enqueue(record);
}

void MCsPLAudioPipeline::start()
{
    if (m_worker)
        return;
    m_worker = new MCsPLAudioPipelineWorker(&m_context, m_poolItems, m_chunkBytes, m_flushMs, m_name);
    for (const auto &stage : QList<MCsPLIAudioProcessorPtr>{m_first} + m_middle + QList<MCsPLIAudioProcessorPtr>{m_last}) {
        if (!stage)
            continue;
        stage->reset();
        stage->onStart();
    }
    m_worker->setStages(m_first, m_middle, m_last);
    m_thread = new QThread;
    m_worker->moveToThread(m_thread);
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

void MCsPLAudioPipeline::stop()
{
    if (!m_worker || !m_thread)
        return;
    qDebug() << m_name << ": stop() called.";
    MCsPLAudioPipelineWorker *worker = m_worker;
    QThread *thread = m_thread;
    worker->stop();
    thread->quit();
    // The loop may still be working through queued chunks (the drain wait above
    // gives up on a single slow chunk, e.g. a file opened on a slow share):
    // wait as long as it keeps finishing items, bounded only when it is stuck.
    bool ended = false;
    qint64 lastProcessed = worker->processedCount();
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    while (!(ended = thread->wait(kQuitPollMs))) {
        const qint64 now = worker->processedCount();
        if (now != lastProcessed) {
            lastProcessed = now;
            sinceProgress.restart();
        } else if (sinceProgress.elapsed() >= kThreadQuitWaitMs) {
            break;
        }
    }
    if (!ended && !worker->isLoopFinished()) {
        // A stage is stuck: ask the loop to leave after its current item.
        const QString reason = QStringLiteral("Processing made no progress for %1 s while stopping; "
                                              "the audio still queued was not written.")
                                   .arg(kThreadQuitWaitMs / 1000);
        qWarning() << m_name << ":" << reason;
        worker->requestAbort();
        emit pipelineFailed(0, 0, m_name, reason);
        ended = thread->wait(kAbortWaitMs);
    }
    if (!ended && worker->isLoopFinished()) {
        // Only the thread's own teardown is left: no stage can hang there.
        thread->wait();
        ended = true;
    }
    const QList<MCsPLIAudioProcessorPtr> stages =
        QList<MCsPLIAudioProcessorPtr>{m_first} + m_middle + QList<MCsPLIAudioProcessorPtr>{m_last};
    if (!ended) {
        qWarning() << m_name << ": worker thread did not stop within timeout, forcing termination.";
        thread->terminate();
        // Bounded as well: a thread that cannot even be cancelled is left behind
        // (with its worker) rather than hanging the interface.
        thread->wait(kTerminateWaitMs);
        // The stages may have been cut off in the middle of a call: never run
        // them again, and never destroy them (their locks may still be held).
        for (const auto &stage : stages)
            if (stage)
                quarantine().append(stage);
        worker->disconnect(this);
        m_worker = nullptr;
        m_thread = nullptr;
        m_first.reset();
        m_middle.clear();
        m_last.reset();
        m_started = false;
        return;
    }
    for (const auto &stage : stages)
        if (stage)
            stage->onStop();
    worker->disconnect(this);
    m_worker = nullptr;
    delete worker;
    delete thread;
    m_thread = nullptr;
    m_started = false;
    qDebug() << m_name << ": stopped and cleaned up.";
}

void MCsPLAudioPipeline::onWorkerPipelineFailed(qint64 frameIdx, int frameCount, QString pipelineName, QString reason)
{
    emit pipelineFailed(frameIdx, frameCount, pipelineName, reason);
    qDebug() << frameIdx << " MCsPLAudioPipeline: pipelineFailed:" << m_name << reason;
    // Deferred: this may be reached from inside the worker's enqueue.
    QMetaObject::invokeMethod(this, &MCsPLAudioPipeline::stop, Qt::QueuedConnection);
}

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
