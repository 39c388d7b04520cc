#pragma once

#include "recorder/capture/sources/MCsAPMConfig.h"
#include "recorder/capture/sources/MCsAPMProcessor.h"
#include "recorder/capture/helpers/MCsAudioFormat.h"
#include "recorder/capture/graph/MCsAudioFrame.h"
#include "recorder/capture/graph/MCsSourceNode.h"
#include "recorder/capture/sources/MCsMicDevice.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QMutex>

#include <atomic>
#include <memory>

class MCsAudioDeviceWatcher;
class MCsLoopbackStream;
class MCsResamplerNode;

// The graph's source for one microphone: a capture stream on the sound server
// -> APM format -> audio processor (echo cancellation against the PC sound) ->
// output format on "default". Lives on the control thread, which runs its
// lifecycle and data path (the stream's packets are handed over to it);
// pushReverse is called from the far end's thread and is safe against
// release().
class MCsMicSourceNode : public MCsSourceNode
{
    Q_OBJECT
public:
    static constexpr int kVoiceThresholdMs = 100;
    static constexpr int kSilenceThresholdMs = 200;
    static constexpr qint64 kVoiceWarmupNs = 2000000000LL;
    // Below this the microphone counts as delivering nothing (the window's
    // quiet-microphone warning looks from -60 dBFS up).
    static constexpr double kSoundFloorDbfs = -60.0;

    explicit MCsMicSourceNode(const QString &id);
    ~MCsMicSourceNode() override;

    static MCsAudioFormat apmFormat() { return MCsAudioFormat(48000, 1, 16, false); }

    void setDevice(const MCsMicDevice &device) { m_device = device; }
    MCsMicDevice device() const { return m_device; }
    void setDeviceFormat(const MCsAudioFormat &f) { m_deviceFormat = f; }
    void setOutputFormat(const MCsAudioFormat &f) { m_outputFormat = f; }
    MCsAudioFormat deviceFormat() const { return m_deviceFormat; }
    MCsAudioFormat outputFormat() const { return m_outputFormat; }
    void setVolume(double v) { m_volume = qBound(0.0, v, 1.0); }
    double volume() const { return m_volume; }
    void setApmEnabled(bool on) { m_apmEnabled = on; }
    bool apmEnabled() const { return m_apmEnabled; }
    void setApmConfig(const MCsAPMConfig &config);
    MCsAPMConfig apmConfig() const;

    bool validate() override;
    bool initialize(MCsGraphClock *clock) override;
    void start() override;
    void stop() override;
    void release() override;

    // Far-end thread.
    void pushReverse(MCsMediaFramePtr reverseFrame);

    // Node's thread: how the far end meets the microphone in the canceller;
    // a default record without a processor.
    MCsAPMProcessor::Alignment echoAlignment() const;
    // Node's thread: near frames processed and those paired with silence.
    qint64 framesProcessed() const;
    qint64 silentFarFrames() const;

public slots:
    void onAudioDataReady();

signals:
    void micProcessedSampleDataContainsVoice(int durationMs, const QString &devID, const QString &nodeID,
                                             const QByteArray &data, const QAudioFormat &format);
    // The microphone stopped on its own while capturing (unplugged, its
    // source removed, the sound server gone): nothing more will come from it.
    void sourceFailed(const QString &nodeId, const QString &reason);

private:
    // Also the data path for tests that feed blocks in the device format.
    void handleDeviceBytes(const QByteArray &bytes);
    void voiceSegmentStep(const MCsAudioFramePtr &clean);
    // Whether a block in the APM format carries sound above the floor.
    static bool deliversSound(const QByteArray &apmBytes);
    MCsAudioFramePtr makeFrame(const MCsAudioFormat &f, const QByteArray &bytes) const;
    void watchDevice();
    // Once per start: the source went away, or (serverGone) the sound server.
    void reportLost(bool serverGone = false);
    void closeStream();

    MCsMicDevice m_device;
    std::unique_ptr<MCsLoopbackStream> m_stream;
    // Packets from the stream's event thread wait here for the node's thread;
    // one hand-over is posted at a time.
    QMutex m_pendingMutex;
    QByteArray m_pending;
    std::atomic<bool> m_handOverPosted{false};
    MCsAudioFormat m_deviceFormat;
    MCsAudioFormat m_outputFormat;
    std::unique_ptr<MCsResamplerNode> m_toApm;
    std::unique_ptr<MCsResamplerNode> m_toOutput;

    // The processor is shared with pushReverse callers: a push that already
    // holds it keeps it alive while release() drops the node's reference.
    mutable QMutex m_processorMutex;
    std::shared_ptr<MCsAPMProcessor> m_processor;

    bool m_apmEnabled = true;
    double m_volume = 1.0;
    mutable QMutex m_settingsMutex;
    MCsAPMConfig m_apmConfig;

    std::atomic<bool> m_started{false};
    // The sound server does not always fail a capture stream whose source is
    // removed; it may just stop delivering. The watcher tells us instead.
    std::unique_ptr<MCsAudioDeviceWatcher> m_deviceWatcher;
    bool m_lostReported = false;
    qint64 m_startNs = 0;
    QByteArray m_voiceBuffer;
    qint64 m_voiceMs = 0;
    qint64 m_silenceMs = 0;

};

using MCsMicSourceNodePtr = std::shared_ptr<MCsMicSourceNode>;
