#pragma once
#include "recorder/capture/helpers/MCsPcmBufferPool.h"
#include "recorder/pipeline/MCsPLIAudioProcessor.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QWaitCondition>
#include <atomic>

// Cuts the PCM handed to a pipeline into frame-aligned chunks and runs them
// through the stages. Lives on the pipeline's worker thread (processLoop runs
// there); enqueue, requestStop, stop and requestAbort are called from the GUI thread.
class MCsPLAudioPipelineWorker : public QObject
{
    Q_OBJECT
public:
    MCsPLAudioPipelineWorker(void *context, int poolItems, int chunkBytes, int flushMs, const QString &name);
    ~MCsPLAudioPipelineWorker() override;

    void setStages(const MCsPLIAudioProcessorPtr &first, const QList<MCsPLIAudioProcessorPtr> &middle,
                   const MCsPLIAudioProcessorPtr &last);
    void enqueue(const MCsPLIAudioProcessorResultPack &record);
    // Flushes the open chunk and closes the intake: the loop leaves once its
    // queue is empty. Does not wait.
    void requestStop();
    // requestStop, then waits while the loop keeps making progress on the
    // queue; gives up after kStallTimeoutMs without progress.
    void stop();
    // Asks the loop to leave after the item it is processing, dropping the rest.
    void requestAbort();
    bool isLoopFinished() const { return m_loopFinished.load(); }
    // Items the loop has finished so far; lets the owner tell slow from stuck.
    qint64 processedCount() const { return m_processed.load(); }

    static constexpr int kStallTimeoutMs = 1000;

public slots:
    void processLoop();

signals:
    void pipelineFailed(qint64 frameIdx, int frameCount, QString pipelineName, QString reason);
    void dataProcessedFailed(qint64 frameIdx, int frameCount, QString pipelineName, QString reason);
    void dataProcessedIgnore(qint64 frameIdx, int frameCount, QString pipelineName, QString reason);

private:
    void appendToChunksLocked(const char *bytes, int size, qint64 firstFrame, const QAudioFormat &format,
                              bool silent);
    void commitChunkLocked();
    bool queueDrained() const;

    MCsPcmBufferPool m_pool;
    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    QList<MCsPcmBuffer *> m_queue;
    const int m_chunkBytes;
    MCsPcmBuffer *m_chunk = nullptr;
    int m_chunkFill = 0;
    bool m_chunkSilentAnd = true;
    QByteArray m_remainder;
    QAudioFormat m_chunkFormat;
    qint64 m_chunkFirstFrame = 0;
    QElapsedTimer m_flushTimer;
    const int m_flushMs;
    bool m_accepting = true; // records are taken from construction on, before the loop runs
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_abort = false;
    std::atomic<bool> m_loopFinished{false};
    std::atomic<qint64> m_processed{0};
    void *const m_context;
    const QString m_name;
    MCsPLIAudioProcessorPtr m_first;
    QList<MCsPLIAudioProcessorPtr> m_middle;
    MCsPLIAudioProcessorPtr m_last;
};
