#pragma once
#include "recorder/pipeline/MCsPLAudioPipeline.h"
#include "recorder/pipeline/MCsPLIAudioProcessor.h"

#include <QMap>
#include <QObject>
#include <QSharedPointer>

class MCsPLAudioPreProcessWorker;
class QThread;

// The one object through which the main window drives recording: runs the
// shared pre-processor on its own thread, numbers pushed frames and feeds every
// registered pipeline. Lives on the GUI thread; every member is called there.
class MCsPLAudioPipelineManager : public QObject
{
    Q_OBJECT
public:
    explicit MCsPLAudioPipelineManager(QObject *parent = nullptr);
    ~MCsPLAudioPipelineManager() override;

    void setPreProcessor(const MCsPLIAudioProcessorPtr &processor);
    void setPreprocessor(const MCsPLIAudioProcessorPtr &processor) { setPreProcessor(processor); }
    void addPipeline(const QString &name, const QSharedPointer<MCsPLAudioPipeline> &pipeline);
    QSharedPointer<MCsPLAudioPipeline> takePipeline(const QString &name);
    int pipelineCount() const { return m_pipelines.size(); }
    bool isRunning() const { return m_running; }

    bool startAll();
    void pushToAll(const QByteArray &pcm, const QAudioFormat &format);
    void stopAll();

    // Bounded waits of the pre-process thread's shutdown: the drain goes on as
    // long as blocks keep being processed (a starved thread on a busy machine
    // may go a second or more without a turn), and gives up on the queue only
    // after this long without progress; the block in hand then gets the abort wait.
    static constexpr int kPreProcessStallMs = 15000;
    static constexpr int kPreProcessAbortWaitMs = 5000;
    static constexpr int kSettleMs = 100;
    static constexpr int kPollMs = 5;
    static constexpr int kTerminateWaitMs = 2000;

signals:
    void pipelineFailed(qint64 frameId, int frameCount, QString pipelineName, QString reason);
    void dataProcessedFailed(qint64 frameId, int frameCount, QString pipelineName, QString reason);
    void dataProcessedIgnore(qint64 frameId, int frameCount, QString pipelineName, QString reason);

public slots:
    void onPipelineFailed(qint64 frameId, int frameCount, QString pipelineName, QString reason);
    void onDataProcessedFailed(qint64 frameId, int frameCount, QString pipelineName, QString reason);
    void onDataProcessedIgnore(qint64 frameId, int frameCount, QString pipelineName, QString reason);
    void onPreProcessResult(MCsPLIAudioProcessorResultPack result);

private:
    QMap<QString, QSharedPointer<MCsPLAudioPipeline>> m_pipelines;
    MCsPLIAudioProcessorPtr m_pre;
    MCsPLAudioPreProcessWorker *m_worker = nullptr;
    QThread *m_thread = nullptr;
    qint64 m_frameCounter = 0;
    bool m_running = false;
    bool m_stopping = false;
    bool m_halted = false; // a stop-causing verdict of this session was reported
};
