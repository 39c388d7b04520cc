#pragma once
#include "recorder/capture/helpers/MCsPcmBufferPool.h"
#include "recorder/pipeline/MCsPLIAudioProcessor.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QWaitCondition>
#include <atomic>

// Runs the manager's pre-processor on a thread of its own. processLoop runs on
// that thread; enqueue, markStop, discardQueue and the counters are called from
// the GUI thread.
class MCsPLAudioPreProcessWorker : public QObject
{
    Q_OBJECT
public:
    MCsPLAudioPreProcessWorker();
    ~MCsPLAudioPreProcessWorker() override;

    void setPreProcessor(const MCsPLIAudioProcessorPtr &processor);
    // Queues one block; false when it was dropped (stop pending or no pool item).
    bool enqueue(const QByteArray &pcm, const QAudioFormat &format, qint64 frameIdx, qint64 frameCount);
    void markStop();
    void discardQueue();
    // Set by the owner when the thread had to be terminated: the marks are stale then.
    void setThreadGone() { m_threadGone = true; }
    qint64 processedCount() const { return m_processed.load(); }
    bool isLoopFinished() const { return m_loopFinished.load(); }

public slots:
    void processLoop();

signals:
    void preProcessResultReady(MCsPLIAudioProcessorResultPack resultPack);

private:
    void waitIdle();

    MCsPcmBufferPool m_pool;
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    QList<MCsPcmBuffer *> m_queue;
    MCsPLIAudioProcessorPtr m_pre;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_stopMark{false};
    std::atomic<bool> m_loopFinished{false};
    std::atomic<bool> m_threadGone{false};
    std::atomic<qint64> m_processed{0};
};
