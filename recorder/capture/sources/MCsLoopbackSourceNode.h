#pragma once

#include "recorder/capture/helpers/MCsAudioFormat.h"
#include "recorder/capture/graph/MCsAudioFrame.h"
#include "recorder/capture/graph/MCsSourceNode.h"

#include <QByteArray>
#include <QMutex>

#include <atomic>
#include <memory>

class MCsResamplerNode;
class MCsWasapiLoopbackCapture;

// The graph's source of PC sound: one loopback capture of a render device,
// cut into 10 ms echo-canceller frames on "reverse" and output-format frames
// on "content". Lifecycle and setters on the control thread; frames are made
// and emitted on the capture's sender thread. sourceFailed is emitted on the
// capture thread.
class MCsLoopbackSourceNode : public MCsSourceNode
{
    Q_OBJECT
public:
    static constexpr qint64 kReverseBufferLimit = 2097152; // 2 MiB of far-end audio
    static constexpr int kReverseFrameMs = 10;

    explicit MCsLoopbackSourceNode(const QString &id);
    ~MCsLoopbackSourceNode() override;

    static MCsAudioFormat apmFormat() { return MCsAudioFormat(48000, 1, 16, false); }

    void setDeviceId(const QString &deviceId) { m_deviceId = deviceId; }
    QString deviceId() const { return m_deviceId; }
    void setDeviceFormat(const MCsAudioFormat &format);
    void setOutputFormat(const MCsAudioFormat &format);
    MCsAudioFormat deviceFormat() const { return m_deviceFormat; }
    MCsAudioFormat outputFormat() const { return m_outputFormat; }
    // The format the delivered bytes are read in: the negotiated one once the
    // capture has negotiated, the requested device format before.
    MCsAudioFormat effectiveDeviceFormat() const;

    bool validate() override;
    bool initialize(MCsGraphClock *clock) override;
    void start() override;
    void stop() override;
    void release() override;

    // "reverse" and "content" may be served by dedicated receivers; any other
    // port goes to the base port map.
    void setOutputCallback(const QString &port, MCsFrameCallback callback);
    void emitFrame(const QString &port, MCsMediaFramePtr frame);

    MCsWasapiLoopbackCapture *capture() const { return m_capture; }

    // Sender thread, or tests feeding blocks in the effective device format.
    void onLoopbackData(const QByteArray &block);

signals:
    void sourceFailed(const QString &nodeId, const QString &reason);

private:
    bool configureResamplers(const MCsAudioFormat &deviceFormat);
    void onCaptureFormat(const QAudioFormat &actual);
    // Whether anything receives port "reverse" (a dedicated receiver or a bound port).
    bool reverseWanted() const;
    MCsAudioFramePtr makeFrame(const MCsAudioFormat &format, const QByteArray &bytes, qint64 ptsNs) const;

    QString m_deviceId;
    MCsAudioFormat m_deviceFormat;
    MCsAudioFormat m_outputFormat;
    MCsWasapiLoopbackCapture *m_capture = nullptr; // child QObject

    mutable QMutex m_mutex; // resamplers, effective format, reverse buffer, shared block, counters
    MCsAudioFormat m_effectiveFormat;
    std::unique_ptr<MCsResamplerNode> m_toApm;
    std::unique_ptr<MCsResamplerNode> m_toOutput;
    bool m_shared = false;
    QByteArray m_reverseBuffer;
    int m_reverseFrameBytes = 0;
    qint64 m_reverseSamplesEmitted = 0;
    std::shared_ptr<QByteArray> m_sharedBlock;
    qint64 m_sharedBlockStart = 0;

    mutable QMutex m_callbackMutex; // dedicated receivers
    MCsFrameCallback m_reverseCallback;
    MCsFrameCallback m_contentCallback;

    std::atomic<bool> m_started{false};
};

using MCsLoopbackSourceNodePtr = std::shared_ptr<MCsLoopbackSourceNode>;
