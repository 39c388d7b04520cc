#pragma once

#include "recorder/capture/helpers/MCsAudioFormat.h"
#include "recorder/capture/graph/MCsAudioFrame.h"
#include "recorder/capture/sources/MCsMediaGraphBuilder.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>

#include <atomic>
#include <deque>
#include <memory>

class MCsMediaGraph;

// The main window's handle on audio capture: keeps the sources, mode, format
// and microphone share, builds and runs the capture graph, and buffers its
// interleaved PCM (at most 50 MiB) for polling. Every operation runs on the
// GUI thread except onGraphOutput (audio tick thread); isRunning,
// bytesAvailable, readAll, droppedFrames, lastError and the share
// (setMicRatio, micRatio) are safe from any thread.
class MCsAudioInputSourceDataCollector : public QObject
{
    Q_OBJECT
public:
    enum Mode { None = 0, MicOnly = 1, PCOnly = 2, MicAndPC = 3 };
    Q_ENUM(Mode)
    enum State { Idle = 0, Ready = 1, Running = 2, Stopping = 3, Building = 4 };

    static constexpr qint64 kBufferCap = 52428800; // 50 MiB of queued PCM
    static constexpr int kMaxWarnings = 10;

    explicit MCsAudioInputSourceDataCollector(float micRatio, QObject *parent = nullptr);
    ~MCsAudioInputSourceDataCollector() override;

    // The microphone share for the next build and for the mixer of the
    // current graph, running or not: it takes effect at the mixer's next step.
    void setMicRatio(float ratio);
    float micRatio() const { return m_micRatio.load(); }
    void setFormat(const MCsAudioFormat &format);
    MCsAudioFormat format() const;
    void setMode(Mode mode);
    Mode mode() const;
    Mode detectedMode() const;
    void clearSources();
    QString addMicSource(const MCsMicSourceConfig &config);
    QString addLoopbackSource(const QString &deviceId);
    // The microphones added (node id -> device), for telling whether one
    // of them has gone from the system.
    QList<QPair<QString, MCsMicDevice>> micDevices() const;

    bool rebuild();
    bool start();
    void stop();
    bool switchMode(Mode mode);

    bool isRunning() const;
    qint64 bytesAvailable() const;
    QByteArray readAll();
    // Graph frames given up because the buffer was full (or one frame alone
    // exceeded it) since construction.
    qint64 droppedFrames() const { return m_droppedFrames.load(); }
    QString lastError() const;
    MCsMediaGraphBuilder *builder() { return &m_builder; }
    static QString modeToString(Mode mode);

    // Audio tick thread: the output node's frame callback.
    void onGraphOutput(MCsAudioFramePtr frame);

signals:
    void modeChanged(MCsAudioInputSourceDataCollector::Mode mode);
    void started();
    void stopped();
    void error(const QString &message);
    void dataReady();
    void paused();
    void resumed();
    // A source ended on its own while capturing (for example its output
    // device was unplugged); PCM captured before stays readable.
    void sourceFailed(const QString &nodeId, const QString &reason);

private:
    struct LoopbackEntry
    {
        QString id;
        QString deviceId;
    };
    bool tryTakeGuard();
    void releaseGuard() { m_guard.store(0); }
    bool build();
    void applyMicRatio(const std::shared_ptr<MCsMediaGraph> &graph) const;
    bool startInternal();
    void takeDown(std::shared_ptr<MCsMediaGraph> graph, int waitMs);
    QString sourceDescriptionLocked() const;
    Mode impliedModeLocked() const;
    void setLastError(const QString &text);
    void setLastErrorIfEmpty(const QString &text);
    void onSourceFailed(const QString &nodeId, const QString &reason);

    mutable QMutex m_bufferMutex;
    std::deque<MCsAudioFramePtr> m_queue;
    qint64 m_buffered = 0;

    MCsMediaGraphBuilder m_builder;
    std::shared_ptr<MCsMediaGraph> m_graph; // atomic_load / atomic_store only

    mutable QMutex m_stateMutex;
    std::atomic<bool> m_accepting{false};
    State m_state = Idle;
    MCsAudioFormat m_format;
    int m_frameMs = 10;
    Mode m_mode = None;
    QList<MCsMicSourceConfig> m_micSources;
    QList<LoopbackEntry> m_loopbackSources;
    int m_idCounter = 0;
    std::atomic<int> m_guard{0};
    std::atomic<int> m_warnings{0};
    std::atomic<qint64> m_droppedFrames{0};
    std::atomic<float> m_micRatio;

    mutable QMutex m_errorMutex;
    QString m_lastError;
};
