#pragma once
#include "recorder/pipeline/MCsPLIAudioProcessor.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class MCsPLAudioPipelineWorker;
class QThread;

// A named chain of processors running on a worker thread of its own. Lives on
// the GUI thread; every member is called there. Its stages run only on the
// worker thread, and get onStop only after that thread has ended cooperatively.
class MCsPLAudioPipeline : public QObject
{
    Q_OBJECT
public:
    MCsPLAudioPipeline(const QString &name, int poolItems, int chunkBytes, int flushMs, QObject *parent = nullptr);
    ~MCsPLAudioPipeline() override;

    QString name() const { return m_name; }
    bool isStarted() const { return m_started; }
    void setPreProcessor(const MCsPLIAudioProcessorPtr &processor);
    void setPreprocessStage(const MCsPLIAudioProcessorPtr &processor) { setPreProcessor(processor); }
    void setPostProcessor(const MCsPLIAudioProcessorPtr &processor);
    void pushData(const MCsPLIAudioProcessorResultPack &record);

    // Stop waits this long without a finished item before it gives up on the
    // loop and its queued audio. Generous: on a busy machine a chunk's write
    // can be held up for seconds (a starved thread, writes throttled by the
    // kernel), and giving up loses what the user recorded.
    static constexpr int kThreadQuitWaitMs = 15000;
    static constexpr int kQuitPollMs = 20;
    static constexpr int kAbortWaitMs = 5000;
    static constexpr int kTerminateWaitMs = 2000;

public slots:
    void start();
    void stop();
    void onWorkerPipelineFailed(qint64 frameIdx, int frameCount, QString pipelineName, QString reason);
    void onWorkerDataProcessedFailed(qint64 frameIdx, int frameCount, QString pipelineName, QString reason);
    void onWorkerDataProcessedIgnore(qint64 frameIdx, int frameCount, QString pipelineName, QString reason);

signals:
    void pipelineFailed(qint64 frameIdx, int frameCount, QString pipelineName, QString reason);
    void dataProcessedFailed(qint64 frameIdx, int frameCount, QString pipelineName, QString reason);
    void dataProcessedIgnore(qint64 frameIdx, int frameCount, QString pipelineName, QString reason);

private:
    const QString m_name;
    bool m_started = false;
    MCsPLIAudioProcessorPtr m_first;
    QList<MCsPLIAudioProcessorPtr> m_middle;
    MCsPLIAudioProcessorPtr m_last;
    MCsPLAudioPipelineWorker *m_worker = nullptr;
    QThread *m_thread = nullptr;
    const int m_poolItems;
    const int m_chunkBytes;
    const int m_flushMs;
    int m_context = 0; // opaque area whose address the stages receive
};
