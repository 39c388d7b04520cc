#pragma once
#include "recorder/pipeline/MCsPLIAudioProcessor.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class MCsPLAudioPipelineWorker;
class MCsPLBoundedStop;
class QThread;

// A named chain of processors running on a worker thread of its own. Lives on
// the GUI thread; every member is called there. Its stages run only on the
// worker thread, and get onStop only after that thread has ended cooperatively.
// stop() blocks until the bounded stop is over; stopAsync() returns at once and
// `stopped` follows.
class MCsPLAudioPipeline : public QObject
{
    Q_OBJECT
public:
    MCsPLAudioPipeline(const QString &name, int poolItems, int chunkBytes, int flushMs, QObject *parent = nullptr);
    ~MCsPLAudioPipeline() override;

    QString name() const { return m_name; }
    bool isStarted() const { return m_started; }
    // A worker thread exists (running, or being stopped).
    bool hasWorker() const { return m_worker && m_thread; }
    bool isStopping() const { return m_stopper != nullptr; }
    void setPreProcessor(const MCsPLIAudioProcessorPtr &processor);
    void setPreprocessStage(const MCsPLIAudioProcessorPtr &processor) { setPreProcessor(processor); }
    void setPostProcessor(const MCsPLIAudioProcessorPtr &processor);
    void pushData(const MCsPLIAudioProcessorResultPack &record);

public slots:
    void start();
    void stop();
    // Starts the bounded stop without waiting; `stopped` is emitted when it is
    // over. Nothing happens (and no signal follows) when no worker runs.
    void stopAsync();
    void onWorkerPipelineFailed(qint64 frameIdx, int frameCount, QString pipelineName, QString reason);
    void onWorkerDataProcessedFailed(qint64 frameIdx, int frameCount, QString pipelineName, QString reason);
    void onWorkerDataProcessedIgnore(qint64 frameIdx, int frameCount, QString pipelineName, QString reason);

signals:
    void pipelineFailed(qint64 frameIdx, int frameCount, QString pipelineName, QString reason);
    void dataProcessedFailed(qint64 frameIdx, int frameCount, QString pipelineName, QString reason);
    void dataProcessedIgnore(qint64 frameIdx, int frameCount, QString pipelineName, QString reason);
    // The worker thread has gone (ended, or terminated and left behind).
    void stopped();

private:
    bool beginStop();
    void completeStop(int outcome);

    const QString m_name;
    bool m_started = false;
    MCsPLIAudioProcessorPtr m_first;
    QList<MCsPLIAudioProcessorPtr> m_middle;
    MCsPLIAudioProcessorPtr m_last;
    MCsPLAudioPipelineWorker *m_worker = nullptr;
    QThread *m_thread = nullptr;
    MCsPLBoundedStop *m_stopper = nullptr;
    const int m_poolItems;
    const int m_chunkBytes;
    const int m_flushMs;
    int m_context = 0; // opaque area whose address the stages receive
};
