#pragma once

#include "recorder/capture/helpers/MCsAudioFormat.h"
#include "recorder/capture/graph/MCsProcessNode.h"

#include <QList>
#include <QMap>
#include <QMutex>

#include <deque>

class MCsMicSourceNode;

// Joins the far-end frames of several loopback sources and hands them to
// every microphone's echo canceller. pushFrame runs on the loopback sender
// threads (concurrently); lifecycle and addMicTarget on the control thread.
class MCsReverseMixerNode : public MCsProcessNode
{
    Q_OBJECT
public:
    static constexpr int kInputQueueLimit = 10;

    explicit MCsReverseMixerNode(const QString &id);

    void setFormat(const MCsAudioFormat &f) { m_format = f; }
    void setFrameDurationMs(int ms) { m_frameDurationMs = ms; }
    void addMicTarget(MCsMicSourceNode *mic);
    int micTargetCount() const;

    bool initialize(MCsGraphClock *clock) override;
    void start() override;
    void stop() override;
    void release() override;
    void pushFrame(const QString &inputPort, MCsMediaFramePtr frame) override;
    void pushFrame(MCsMediaFramePtr frame) override;

    qint64 receivedCount() const { return m_received.load(); }
    qint64 mixedCount() const { return m_mixed.load(); }
    qint64 broadcastCount() const { return m_broadcast.load(); }

    // Averages 16-bit frames sample by sample (shorter frames add to the start).
    static MCsMediaFramePtr mixFrames(const QList<MCsMediaFramePtr> &frames, const QString &id);

private:
    void mixStep();

    MCsAudioFormat m_format{48000, 1, 16, false};
    int m_frameDurationMs = 10;
    QMutex m_inputsMutex;
    QMap<QString, std::deque<MCsMediaFramePtr>> m_inputs;
    mutable QMutex m_targetsMutex;
    QList<MCsMicSourceNode *> m_targets;
    std::atomic<qint64> m_received{0};
    std::atomic<qint64> m_mixed{0};
    std::atomic<qint64> m_broadcast{0};
};
