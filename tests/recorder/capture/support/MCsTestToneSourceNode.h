#pragma once

#include "recorder/capture/graph/MCsAudioFrame.h"
#include "recorder/capture/graph/MCsSourceNode.h"

#include <QByteArray>

#include <memory>
#include <vector>

class MCsResamplerNode;

// Synthetic audio source for tests and benchmarks: emits frames of a sine,
// silence, a ramp or a constant on a time grid as the graph ticks it (or on
// demand with emitBlocks). Optionally generates in one format and converts to
// the emitted format through a resampler node, as the real sources do.
// Lives on the control thread; tick() runs on the graph's tick thread.
class MCsTestToneSourceNode : public MCsSourceNode
{
    Q_OBJECT
public:
    enum Waveform { Sine, Silence, Ramp, Constant };

    explicit MCsTestToneSourceNode(const QString &id,
                                   const MCsAudioFormat &format = MCsAudioFormat(),
                                   int frameMs = 10);
    ~MCsTestToneSourceNode() override;

    void setWaveform(Waveform waveform, double amplitude = 0.5, double frequencyHz = 440.0);
    void setPort(const QString &port) { m_port = port; }
    // Generates in generateFormat and converts to the emitted format with a
    // resampler; call before initialize().
    void setGenerateFormat(const MCsAudioFormat &generateFormat) { m_generateFormat = generateFormat; }
    // Emits nothing while false (a stalled device); frames on the grid are skipped.
    void setDelivering(bool delivering) { m_delivering = delivering; }

    bool validate() override;
    bool initialize(MCsGraphClock *clock) override;
    void start() override;
    void release() override;
    void tick(qint64 nowNs) override;

    // Emits count frames at once, continuing the time grid.
    void emitBlocks(int count);

    qint64 framesEmitted() const { return m_framesEmitted; }
    MCsAudioFormat format() const { return m_format; }

    // Interleaved samples in format from floats (clamped to -1..1).
    static QByteArray encode(const std::vector<float> &values, const MCsAudioFormat &format);
    // Floats from interleaved samples in format; empty for unsupported formats.
    static std::vector<float> decode(const QByteArray &bytes, const MCsAudioFormat &format);

private:
    void emitOne();
    std::vector<float> generate(const MCsAudioFormat &format, qint64 sampleFrames);

    MCsAudioFormat m_format;
    MCsAudioFormat m_generateFormat;
    int m_frameMs;
    QString m_port;
    Waveform m_waveform = Sine;
    double m_amplitude = 0.5;
    double m_frequency = 440.0;
    double m_cosPhase = 1.0;
    double m_sinPhase = 0.0;
    double m_cosStep = 1.0;
    double m_sinStep = 0.0;
    qint64 m_rampIndex = 0;
    qint64 m_nextPtsNs = 0;
    qint64 m_framesEmitted = 0;
    bool m_delivering = true;
    std::unique_ptr<MCsResamplerNode> m_resampler;
};

using MCsTestToneSourceNodePtr = std::shared_ptr<MCsTestToneSourceNode>;
