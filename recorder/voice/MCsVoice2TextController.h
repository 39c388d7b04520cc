#pragma once
#include "recorder/voice/MCsVoiceSegment.h"

#include <QAudioFormat>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class InferWorker;
class MCsVoiceEngineAdapter;
class QThread;

struct MCsLocalModelFile
{
    QString fileName;
    QString absoluteFilePath;
    qint64 size = 0;
};

struct MCsGpuDeviceInfo
{
    int index = 0;
    QString description;
    qint64 freeBytes = 0;
    qint64 totalBytes = 0;
    int bufferType = -1;
};

struct MCsGpuDeviceQuery
{
    int code = -1;
    QString error;
    QList<MCsGpuDeviceInfo> devices;
};

// The recorder's speech-to-text service: binds whisper, loads a model on a
// short-lived thread, and runs one inference thread fed by the transcribe
// pipeline. Lives on the GUI thread; mutex()/worker() (in that lock order,
// then the worker's own lock) and the adapter's isBusy/abort may be used from
// any thread.
class MCsVoice2TextController : public QObject
{
    Q_OBJECT
public:
    using Segment = MCsVoiceSegment;

    // Longest a stop waits for the inference thread after aborting its decode.
    static constexpr int kStopWaitMs = 5000;

    explicit MCsVoice2TextController(const QString &appDir, QObject *parent = nullptr);
    // With an engine of the caller's: nothing is bound or loaded here.
    explicit MCsVoice2TextController(std::shared_ptr<MCsVoiceEngineAdapter> adapter, QObject *parent = nullptr);
    ~MCsVoice2TextController() override;

    void initAsync(const QString &modelPath, int gpuDevice);
    bool checkGpuBackend(QString &error);
    bool isInitialized();
    bool isWhisperAvailable() const;
    bool start(const QString &language, const QAudioFormat &format);
    void stop();
    void setNoSpeechThreshold(float threshold, const QString &replacementLabel);
    MCsGpuDeviceQuery queryGpuDevices();
    static QList<MCsLocalModelFile> listLocalModels();

    QString lastError() const { return m_lastError; }
    QString modelPath() const { return m_modelPath; }
    MCsVoiceEngineAdapter *adapter() const;
    QMutex &mutex() { return m_mutex; }
    // The recognition worker, or null; call with mutex() held.
    InferWorker *workerLocked() const;
    // The session id of the latest start (0 before the first).
    quint64 currentSession() const { return m_session; }

signals:
    void initFinished(bool success, const QString &message);
    void switchFinished(bool success, const QString &message);
    void reinitFinished(bool success, const QString &message);
    void segmentReady(const MCsVoiceSegment &seg);
    void receivingStopped(const QList<MCsVoiceSegment> &allResults);

private:
    // Shared with the recognition worker: a decode that outlives a bounded
    // stop keeps its engine (and the engine's converters) until it returns.
    std::shared_ptr<MCsVoiceEngineAdapter> m_adapter;
    QThread *m_initThread = nullptr;
    QThread *m_inferThread = nullptr;
    QMutex m_mutex;
    QString m_lastError;
    QString m_modelPath;
    quint64 m_session = 0;
    quint64 m_loadGeneration = 0;
};

void registerVoiceMetaTypes();
