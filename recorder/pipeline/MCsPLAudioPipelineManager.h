#pragma once
#include "recorder/pipeline/MCsPLAudioPipeline.h"
#include "recorder/pipeline/MCsPLIAudioProcessor.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class MCsPLAudioPreProcessWorker;
class MCsPLBoundedStop;
class QThread;

// The one object through which the main window drives recording: runs the
// shared pre-processor on its own thread, numbers pushed frames and feeds every
// registered pipeline. Lives on the GUI thread; every member is called there.
// A stop ends the pre-process thread first, then every pipeline in turn:
// stopAll() blocks until it is over, stopAllAsync() returns and `stopped` follows.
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
    // Blocks until every thread has ended or been given up; finishes a stop
    // that stopAllAsync began. A call from inside a running stop is ignored.
    void stopAll();
    // Begins the same stop without waiting. True when a stop is under way and
    // `stopped` follows; false when nothing was running (no signal then).
    bool stopAllAsync();
    bool isStopping() const { return m_stopStep != StopNone; }

    // Pause between the pre-process thread's end and the pipelines' stop.
    static constexpr int kSettleMs = 100;
    // The drain hands finished blocks on at this pace while stopAll blocks.
    static constexpr int kPollMs = 5;

signals:
    void pipelineFailed(qint64 frameId, int frameCount, QString pipelineName, QString reason);
    void dataProcessedFailed(qint64 frameId, int frameCount, QString pipelineName, QString reason);
    void dataProcessedIgnore(qint64 frameId, int frameCount, QString pipelineName, QString reason);
    // A stop has ended: the pre-process thread and every pipeline's thread are gone.
    void stopped();

public slots:
    void onPipelineFailed(qint64 frameId, int frameCount, QString pipelineName, QString reason);
    void onDataProcessedFailed(qint64 frameId, int frameCount, QString pipelineName, QString reason);
    void onDataProcessedIgnore(qint64 frameId, int frameCount, QString pipelineName, QString reason);
    void onPreProcessResult(MCsPLIAudioProcessorResultPack result);

private:
    enum StopStep { StopNone, StopPreProcess, StopSettle, StopPipelines };
    void beginStop();
    // Runs the stop as far as it can: to its end when blocking, else until
    // the next wait (whose end calls it again).
    void advanceStop(bool blocking);
    void finishPreProcessStop(int outcome);

    QMap<QString, QSharedPointer<MCsPLAudioPipeline>> m_pipelines;
    MCsPLIAudioProcessorPtr m_pre;
    MCsPLAudioPreProcessWorker *m_worker = nullptr;
    QThread *m_thread = nullptr;
    qint64 m_frameCounter = 0;
    bool m_running = false;
    StopStep m_stopStep = StopNone;
    bool m_advancing = false;
    MCsPLBoundedStop *m_preStop = nullptr;
    QList<QSharedPointer<MCsPLAudioPipeline>> m_stopQueue;
    QPointer<MCsPLAudioPipeline> m_waitingOn; // the pipeline whose `stopped` is awaited
    bool m_notifyStopped = false; // the stop was begun by stopAllAsync
    // Context of the connections one stop makes: takePipeline's disconnect
    // must not cut a pipeline's `stopped` that the running stop waits for.
    QObject m_stopWatch;
    bool m_halted = false; // a stop-causing verdict of this session was reported
};
