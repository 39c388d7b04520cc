#pragma once

#include "recorder/capture/helpers/MCsAudioFormat.h"
#include "recorder/capture/graph/MCsProcessNode.h"

#include <QByteArray>

#include <vector>

struct SpeexResamplerState_;

// Converts whole blocks of interleaved PCM between two formats (sample format,
// mono/stereo, rate through speexdsp). Owned by a source node and called
// directly (process), never fed through the graph; used by one thread at a
// time, configured before that thread starts using it.
class MCsResamplerNode : public MCsProcessNode
{
    Q_OBJECT
public:
    enum Quality { Fast = 0, Low = 2, Medium = 4, High = 6, Best = 10 };
    Q_ENUM(Quality)

    explicit MCsResamplerNode(const QString &id);
    ~MCsResamplerNode() override;

    // Stores both formats and rebuilds the resampler; false (and
    // processingError) for channel changes other than none, 1->2 and 2->1, or
    // a non-positive rate, channel count or width.
    bool configure(const MCsAudioFormat &input, const MCsAudioFormat &output);
    void setQuality(Quality quality);
    // To the echo canceller's format: 48000 Hz, mono, 16-bit, at Medium quality.
    bool configureForApm(const MCsAudioFormat &input);

    // One converted block; empty when not configured, for empty input or when
    // a sample format cannot be read or written (only 16/32-bit integer and
    // 32-bit float are). Filter history carries over between calls.
    QByteArray process(const QByteArray &input);

    bool isConfigured() const { return m_configured; }
    MCsAudioFormat inputFormat() const { return m_input; }
    MCsAudioFormat outputFormat() const { return m_output; }
    int quality() const { return m_quality; }

    using MCsProcessNode::pushFrame;

signals:
    void processingError(const QString &error);

private:
    bool rebuild();
    void freeState();

    SpeexResamplerState_ *m_state = nullptr;
    MCsAudioFormat m_input;
    MCsAudioFormat m_output;
    int m_quality = Medium;
    bool m_configured = false;
    // Reused between calls so steady-state blocks do not allocate.
    std::vector<float> m_decoded;
    std::vector<qint16> m_converted;
    std::vector<qint16> m_resampled;
};
