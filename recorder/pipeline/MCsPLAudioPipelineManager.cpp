#include "recorder/pipeline/MCsPLAudioPipelineManager.h"
#include "recorder/pipeline/MCsPLAudioPreProcessWorker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

namespace {
const QString kPreProcessorName = QStringLiteral("PreProcessor");
const QString kLimitPrefix = QStringLiteral("MeetLimitationAndStop|");

QList<MCsPLIAudioProcessorPtr> &quarantine()
{
    static QList<MCsPLIAudioProcessorPtr> list;
    return list;
}
} // namespace

MCsPLAudioPipelineManager::MCsPLAudioPipelineManager(QObject *parent) : QObject(parent)
{
    registerPipelineMetaTypes();
}

MCsPLAudioPipelineManager::~MCsPLAudioPipelineManager()
{
    stopAll();
    m_pipelines.clear();
    m_pre.reset();
}

void MCsPLAudioPipelineManager::setPreProcessor(const MCsPLIAudioProcessorPtr &processor)
{
    if (m_running)
        return;
    m_pre = processor;
}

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

QSharedPointer<MCsPLAudioPipeline> MCsPLAudioPipelineManager::takePipeline(const QString &name)
{
    QSharedPointer<MCsPLAudioPipeline> p = m_pipelines.take(name);
    if (p)
        p->disconnect(this);
    return p;
}

bool MCsPLAudioPipelineManager::startAll()
{
    if (m_worker || m_thread) {
        qDebug() << "MCsPLAudioPipelineManager::startAll: PreProcessWorker and Thread already exist, reusing.";
        // Changes nothing: a session still running keeps its frame numbering,
        // so its records stay on the recording's timeline.
        return false;
    }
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
    const bool connected = connect(m_worker, &MCsPLAudioPreProcessWorker::preProcessResultReady, this,
                                   &MCsPLAudioPipelineManager::onPreProcessResult, Qt::QueuedConnection);
    qDebug() << "connect preprocess worker => slot , result = " << connected;
    m_thread->start(QThread::InheritPriority);
    for (const auto &p : std::as_const(m_pipelines))
        p->start();
    m_halted = false;
    m_running = true;
    return true;
}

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
                            result.resultType == ResultFailed ? result.message : kLimitPrefix + result.message);
        stopAll();
        return;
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

void MCsPLAudioPipelineManager::stopAll()
{
    if (m_stopping) {
        qDebug() << "MCsPLAudioPipelineManager::stopAll() already in progress, skipping reentrant call.";
        return;
    }
    m_running = false;
    m_stopping = true;
    qDebug() << "MCsPLAudioPipelineManager::stopAll() called.";
    if (m_worker && m_thread) {
        // Let the worker finish every block pushed so far (the recording's
        // tail); wait as long as it makes progress, bounded when it stalls.
        m_worker->markStop();
        qint64 lastProcessed = m_worker->processedCount();
        QElapsedTimer sinceProgress;
        sinceProgress.start();
        while (!m_worker->isLoopFinished()) {
            QThread::msleep(kPollMs);
            // Hand finished blocks on meanwhile, so the pipelines encode the
            // tail while the pre-processor is still working on it.
            QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
            const qint64 now = m_worker->processedCount();
            if (now != lastProcessed) {
                lastProcessed = now;
                sinceProgress.restart();
            } else if (sinceProgress.elapsed() >= kPreProcessStallMs) {
                break;
            }
        }
        m_thread->quit();
        bool ended = m_worker->isLoopFinished();
        if (!ended) {
            // The pre-processor is stuck: what is still queued cannot be
            // written. Say so, and let the loop leave after the block in hand.
            const QString reason = QStringLiteral("Pre-processing made no progress for %1 s while stopping; "
                                                  "the audio still queued was not written.")
                                       .arg(kPreProcessStallMs / 1000);
            qWarning() << "MCsPLAudioPipelineManager::stopAll:" << reason;
            m_worker->discardQueue();
            emit pipelineFailed(m_frameCounter, 0, kPreProcessorName, reason);
            ended = m_thread->wait(kPreProcessAbortWaitMs);
        }
        if (!ended && m_worker->isLoopFinished())
            ended = true;
        if (ended) {
            // Only the thread's own teardown is left: no code of ours can hang there.
            m_thread->wait();
        } else {
            qWarning() << "PreProcessThread did not stop within timeout, forcing termination.";
            m_thread->terminate();
            m_thread->wait(kTerminateWaitMs);
            m_worker->setThreadGone();
        }
        // Results the worker produced are still queued for this object:
        // deliver them to the pipelines before those are stopped.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        m_worker->disconnect(this);
        if (ended) {
            if (m_pre)
                m_pre->onStop();
        } else if (m_pre) {
            // Cut off mid-call: never run it again or destroy it.
            // The worker is left alive too: its lock may still be held.
            quarantine().append(m_pre);
        }
        if (ended) {
            delete m_worker;
            delete m_thread;
        } // else both are left behind: the thread may not even have ended
        m_worker = nullptr;
        m_thread = nullptr;
        qDebug() << "PreProcessWorker stopped and cleaned.";
    }
    QThread::msleep(kSettleMs);
    const auto snapshot = m_pipelines;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it) {
        qDebug() << QStringLiteral("Stopping pipeline: %1").arg(it.key());
        it.value()->stop();
    }
    m_stopping = false;
}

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
