#pragma once

#include "recorder/pipeline/MCsPL_ManagerPreprocessor.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

class MCsPLAudioPipelineManager;
class MCsPL_AudioFileAutoEncoder;
class MCsPL_Frame2FileSearchTool;
class MCsPLVoiceToTextPusher;
class MCsVoice2TextController;

// How a recording ended: what the stop was asked with (a stop failing on its
// way changes it to an error) and what the encoder wrote.
struct MCsRecordingOutcome
{
    bool showMessage = false;
    bool isError = false;
    QString message;
    bool autoStarted = false;
    QStringList files;
    double seconds = 0.0;
    qint64 bytes = 0;
};

// One recording at a time, from start to the end of its stop, without any
// widget: builds the pre-processor, the "recording" pipeline with its file
// encoder and, with voice-to-text, the "transcribe" pipeline; takes the PCM
// the pump hands it; pauses, keeps the recorded time and stops in two steps
// (the pipelines end on their own threads while the caller's loop runs).
// Lives on the interface thread and is used only there; the pipelines'
// signals reach it queued.
class MCsRecordingSession : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kRecordingPipeline = "recording";
    static constexpr const char *kTranscribePipeline = "transcribe";
    static constexpr int kRecordingChunkMs = 200;
    static constexpr int kRecognitionWaitMs = 8000;
    static constexpr int kRecognitionSliceMs = 100;

    // voice: the recogniser fed by the "transcribe" pipeline; may be null
    // (then no recording transcribes). It must outlive the session.
    explicit MCsRecordingSession(MCsVoice2TextController *voice, QObject *parent = nullptr);
    ~MCsRecordingSession() override;

    // Builds the pipelines from the stored settings for PCM in captureFormat
    // and starts them. False when they did not start; nothing is left running.
    bool start(const QAudioFormat &captureFormat, bool autoStarted);
    // Started and not yet finished, the stop included.
    bool isRecording() const { return m_state != Idle; }
    bool isStopping() const { return m_state == Stopping; }
    bool isPaused() const { return m_paused; }
    bool autoStarted() const { return m_autoStarted; }
    // Whether the running recording transcribes.
    bool transcribes() const { return m_transcribes; }
    void pause();
    void resume();
    // Time recorded so far, pauses excluded.
    qint64 recordedMs() const;
    // Hands a block of captured PCM to every pipeline; dropped while paused,
    // stopping or idle.
    void push(const QByteArray &pcm, const QAudioFormat &format);

    // First step of the stop: the clock stops at once, the pipelines end in a
    // posted call; `finished` follows. False when there is nothing to stop.
    bool requestStop(bool showMessage, bool isError, const QString &message);
    // A stop under way ends as an error with this message added.
    void failStop(const QString &message);
    // Ends a recording here and now (the program is going away): stops the
    // pipelines in order and emits `finished` before it returns.
    void finishNow();

    // The files written by the last recording.
    QStringList lastFiles() const { return m_lastFiles; }
    MCsPLAudioPipelineManager *pipelineManager() const { return m_manager; }

    // Bytes of `ms` milliseconds of PCM in `format`; 0 for an unusable format.
    static qint64 bytesForDuration(const QAudioFormat &format, qint64 ms);
    // Waits in event-loop slices while the recogniser is busy or still has
    // queued audio, for at most maxMs. Returns true when it drained in time.
    static bool waitForRecognition(const std::function<bool()> &busy, const std::function<int()> &queued,
                                   int maxMs = kRecognitionWaitMs, int sliceMs = kRecognitionSliceMs);

signals:
    // The pre-processor's pause by silence, as it reports it.
    void pauseStateChanged(MCsPL_ManagerPreprocessorPauseState oldStatus,
                           MCsPL_ManagerPreprocessorPauseState newStatus);
    // The first failure of a pipeline in this recording (a met stop
    // condition is reported the same way, its reason a limit reason);
    // duringStop: a stop was already under way.
    void failed(const QString &pipelineName, const QString &reason, bool duringStop);
    // The recording is over: pipelines stopped and unregistered, files closed.
    void finished(const MCsRecordingOutcome &outcome);

private:
    enum State { Idle, Recording, Stopping };

    void onPipelineFailed(qint64 frameId, int frameCount, const QString &pipelineName, const QString &reason);
    void stopPipelinesThenFinish(int generation);
    void finish(int generation);
    void stopPipelines(MCsRecordingOutcome *outcome);
    void drainRecognition();
    void endRecognition();

    MCsVoice2TextController *m_voice = nullptr;
    MCsPLAudioPipelineManager *m_manager = nullptr;
    QSharedPointer<MCsPL_Frame2FileSearchTool> m_fileMap;
    QSharedPointer<MCsPL_AudioFileAutoEncoder> m_encoder;
    QSharedPointer<MCsPLVoiceToTextPusher> m_voicePusher;
    State m_state = Idle;
    bool m_paused = false;
    bool m_autoStarted = false;
    bool m_transcribes = false;
    bool m_failureReported = false;
    QElapsedTimer m_segmentTimer;  // running while recording and not paused
    qint64 m_recordedBeforeMs = 0; // recorded time of the segments before a pause
    MCsRecordingOutcome m_pending; // what the stop under way was asked with
    int m_generation = 0;          // of the stop under way; 0 when none
    int m_stopCount = 0;
    int m_awaitedStop = 0;         // the stop whose pipelines are ending
    QStringList m_lastFiles;
};

Q_DECLARE_METATYPE(MCsRecordingOutcome)
