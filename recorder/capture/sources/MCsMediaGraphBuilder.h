#pragma once

#include "recorder/capture/helpers/MCsAudioFormat.h"
#include "recorder/capture/sources/MCsMicDevice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

class MCsMediaGraph;
class MCsMicSourceNode;
class MCsLoopbackSourceNode;
class MCsReverseMixerNode;
class MCsAudioMixerNode;
class MCsAudioOutputNode;

// Description of one microphone source of the capture graph.
struct MCsMicSourceConfig
{
    QString id;
    MCsMicDevice device;
    MCsAudioFormat format;          // what the caller expects; logged only
    double volume = 1.0;
    bool apmEnabled = true;
    int frameMs = 10;
    bool echoCancellation = false;
    bool noiseSuppression = false;
    int noiseSuppressionLevel = 0;
    bool gainControl = false;
    int gainLevel = 3;
    bool highPassFilter = false;
    bool voiceDetection = true;
    int voiceLikelihood = 1;
};

// Description of one PC-sound (loopback) source; an empty deviceId means the
// default render device.
struct MCsLoopbackSourceConfig
{
    QString id;
    QString deviceId;
    MCsAudioFormat format;
};

// Turns microphone and loopback source lists into a connected capture graph
// (sources, reverse mixer, audio mixer, output node). Control (GUI) thread
// only; micVoiceSegmentDetected and sourceFailed arrive on that thread.
class MCsMediaGraphBuilder : public QObject
{
    Q_OBJECT
public:
    // The node id of the mixer in every graph this builder makes.
    static QString audioMixerId();

    struct LoopbackFormat
    {
        QString id;
        QAudioFormat format;
    };

    explicit MCsMediaGraphBuilder(QObject *parent = nullptr);
    ~MCsMediaGraphBuilder() override;

    void setOutputFormat(const MCsAudioFormat &format) { m_outputFormat = format; }
    MCsAudioFormat outputFormat() const { return m_outputFormat; }
    void setFrameMs(int ms) { m_frameMs = ms; }
    int frameMs() const { return m_frameMs; }

    QString addMicSource(const MCsMicSourceConfig &config);
    QString addLoopbackSource(const MCsLoopbackSourceConfig &config);
    void clear();

    // A new graph owned by the caller, or null with lastError().
    MCsMediaGraph *build(float micRatio);

    std::shared_ptr<MCsAudioOutputNode> outputNode() const { return m_outputNode; }
    std::shared_ptr<MCsReverseMixerNode> reverseMixer() const { return m_reverseMixer; }
    std::shared_ptr<MCsAudioMixerNode> audioMixer() const { return m_audioMixer; }
    QMap<QString, std::shared_ptr<MCsMicSourceNode>> micNodes() const { return m_micNodes; }
    QMap<QString, std::shared_ptr<MCsLoopbackSourceNode>> loopbackNodes() const { return m_loopbackNodes; }
    QString lastError() const;

    QStringList micDeviceIds() const;
    QStringList loopbackDeviceIds() const;
    QList<LoopbackFormat> loopbackSourceFormats() const;
    QString topologyDescription() const;

signals:
    void buildStarted();
    void buildCompleted(bool success);
    void topologyChanged(const QString &description);
    void micVoiceSegmentDetected(int durationMs, const QString &deviceId, const QString &nodeId,
                                 const QByteArray &pcmData, const QAudioFormat &format);
    // A PC-sound capture ended on its own (device removed, server gone).
    void sourceFailed(const QString &nodeId, const QString &reason);

private:
    void log(const QString &message);
    bool createMicNodes(MCsMediaGraph *graph);
    bool createLoopbackNodes(MCsMediaGraph *graph);
    bool createReverseMixer(MCsMediaGraph *graph);
    bool createAudioMixer(MCsMediaGraph *graph, float micRatio);
    bool createOutputNode(MCsMediaGraph *graph);
    void connectReverseTopology(MCsMediaGraph *graph);
    void connectContentTopology(MCsMediaGraph *graph);

    QList<MCsMicSourceConfig> m_micSources;
    QMap<QString, std::shared_ptr<MCsMicSourceNode>> m_micNodes;
    QList<MCsLoopbackSourceConfig> m_loopbackSources;
    QMap<QString, std::shared_ptr<MCsLoopbackSourceNode>> m_loopbackNodes;
    std::shared_ptr<MCsReverseMixerNode> m_reverseMixer;
    std::shared_ptr<MCsAudioMixerNode> m_audioMixer;
    std::shared_ptr<MCsAudioOutputNode> m_outputNode;
    MCsAudioFormat m_outputFormat;
    int m_frameMs = 10;
    int m_idCounter = 0;
    mutable QMutex m_mutex;
    QString m_lastError;
};
