/*
 * Collects descriptions of microphone and PC-sound sources and turns them into one connected graph
 * of capture nodes. Adding a source just stores its settings; build() then creates the nodes in a
 * fixed order and wires them afterwards by node id and port name. Microphone sound and loopback
 * content run through the audio mixer to the output, while the loopbacks' reverse sound goes to
 * the microphones as the echo canceller's reference, directly from a single loopback or through a
 * reverse mixer for several. The builder holds shared references to the nodes of its latest build,
 * so callers can reach them until the next build() or clear().
 */
#include "recorder/capture/sources/MCsMediaGraphBuilder.h"

#include "platform/audio/MCsAudioEndpoints.h"
#include "recorder/capture/graph/MCsAudioMixerNode.h"
#include "recorder/capture/graph/MCsAudioOutputNode.h"
#include "recorder/capture/sources/MCsLoopbackSourceNode.h"
#include "recorder/capture/graph/MCsMediaGraph.h"
#include "recorder/capture/sources/MCsMicSourceNode.h"
#include "recorder/capture/sources/MCsReverseMixerNode.h"
#include "recorder/capture/sources/MCsWasapiLoopbackCapture.h"

#include <QDebug>

namespace {
// Nodes are found by these ids when the graph is wired, so the id given to a node and the one
// passed to connect() have to come from the same constant.
const QString kReverseMixerId = QStringLiteral("reverse_mixer");
const QString kAudioMixerId = QStringLiteral("audio_mixer");
const QString kAudioOutputId = QStringLiteral("audio_output");
constexpr int kEchoSuppressionHigh = 2;
constexpr int kTargetLevelDbfs = 6;
// Positive on purpose: MCsMicSourceNode::initialize() replaces a delay of 0 or less with its own
// default.
constexpr int kStreamDelayMs = 50;
constexpr int kOutputModeCallback = 1;
// A PC-sound capture that has just connected gets its first block when the
// sound server next renders for the speaker: while a player keeps a null sink
// in its large blocks (up to 2 s) that is well over a second later, and what
// the speaker played meanwhile is never delivered. The mixer keeps back the
// filler of that wait, so that a recording started with the capture begins
// with the first sound it receives; a source that sends nothing at all is
// padded with silence after this long.
constexpr int kFirstBlockWaitMs = 2500;
}

MCsMediaGraphBuilder::MCsMediaGraphBuilder(QObject *parent)
    : QObject(parent)
{
}

MCsMediaGraphBuilder::~MCsMediaGraphBuilder() = default;

// The prefix decides what is kept: a text starting with "Error:" also becomes lastError(),
// replacing an earlier one, while warnings and progress are just printed. A new failure message
// needs exactly this prefix to reach the caller.
void MCsMediaGraphBuilder::log(const QString &message)
{
    if (message.startsWith(QLatin1String("Error:"))) {
        // The mutex is not recursive, so log() must not be called by code that already holds it;
        // build() closes its own locked block before its first log().
        QMutexLocker l(&m_mutex);
        m_lastError = message;
    }
    qDebug().noquote() << "[Builder]" << message;
}

QString MCsMediaGraphBuilder::lastError() const
{
    QMutexLocker l(&m_mutex);
    return m_lastError;
}

// Returns the id the source is stored under, or an empty string if a microphone with that id is
// already listed; the list is then unchanged. Settings are taken over unchecked here and are first
// judged by validate() during build().
QString MCsMediaGraphBuilder::addMicSource(const MCsMicSourceConfig &config)
{
    MCsMicSourceConfig c = config;
    // Microphones and loopbacks share one counter: a microphone added first without an id becomes
    // mic_1, and a loopback added next becomes loopback_2.
    if (c.id.isEmpty())
        c.id = QStringLiteral("%1_%2").arg(QStringLiteral("mic")).arg(++m_idCounter);
    for (const auto &m : m_micSources) {
        if (m.id == c.id) {
            log(QStringLiteral("Warning: Mic source '%1' already exists").arg(c.id));
            return {};
        }
    }
    m_micSources.append(c);
    log(QStringLiteral("Added Mic source: %1 (device: %2)").arg(c.id, c.device.description()));
    return c.id;
}

// Works like addMicSource() on the loopback list. An empty deviceId is stored as it is, because
// the default device is looked up at build time and may have changed by then.
QString MCsMediaGraphBuilder::addLoopbackSource(const MCsLoopbackSourceConfig &config)
{
    MCsLoopbackSourceConfig c = config;
    if (c.id.isEmpty())
        c.id = QStringLiteral("%1_%2").arg(QStringLiteral("loopback")).arg(++m_idCounter);
    for (const auto &m : m_loopbackSources) {
        if (m.id == c.id) {
            log(QStringLiteral("Warning:  Loopback source '%1' already exists").arg(c.id));
            return {};
        }
    }
    m_loopbackSources.append(c);
    log(QStringLiteral("Added Loopback source: %1 (deviceId: %2)").arg(c.id, c.deviceId));
    return c.id;
}

// Forgets sources and nodes and restarts the id numbering at 1, but keeps the output format, the
// frame length and the last error. Node references held elsewhere stay valid, as the nodes are
// shared.
void MCsMediaGraphBuilder::clear()
{
    m_micSources.clear();
    m_loopbackSources.clear();
    m_micNodes.clear();
    m_loopbackNodes.clear();
    m_reverseMixer.reset();
    m_audioMixer.reset();
    m_outputNode.reset();
    m_idCounter = 0;
    log(QStringLiteral("Builder cleared"));
}

QString MCsMediaGraphBuilder::audioMixerId()
{
    return kAudioMixerId;
}

// The source lists are left untouched, so the same configuration can be built again; every call
// makes new nodes. After a failed step the nodes made so far remain in the members until the next
// build() or clear(), although the graph itself is deleted.
MCsMediaGraph *MCsMediaGraphBuilder::build(float micRatio)
{
    {
        QMutexLocker l(&m_mutex);
        m_lastError.clear();
    }
    emit buildStarted();
    log(QStringLiteral("========== Building MediaGraph =========="));
    log(QStringLiteral("Mic sources: %1").arg(m_micSources.size()));
    log(QStringLiteral("Loopback sources: %1").arg(m_loopbackSources.size()));
    if (m_micSources.isEmpty() && m_loopbackSources.isEmpty()) {
        log(QStringLiteral("Error: No sources configured"));
        emit buildCompleted(false);
        return nullptr;
    }
    auto *graph = new MCsMediaGraph();
    // References from an earlier build go first, so that the accessors don't return nodes of
    // another graph, such as a reverse mixer that this configuration does not need.
    m_micNodes.clear();
    m_loopbackNodes.clear();
    m_reverseMixer.reset();
    m_audioMixer.reset();
    m_outputNode.reset();

    // One stage of the build with the text logged if it returns false.
    struct Step
    {
        std::function<bool()> run;
        const char *error;
    };
    // The order matters: the reverse mixer takes its targets from m_micNodes, and the two connect
    // stages name nodes that have to be in the graph by then. The connect stages return true in
    // any case, since the functions they call report no result.
    const Step steps[] = {
        {[&] { return createMicNodes(graph); }, "Error: Failed to create Mic nodes"},
        {[&] { return createLoopbackNodes(graph); }, "Error: Failed to create Loopback nodes"},
        {[&] { return createReverseMixer(graph); }, "Error:  Failed to create ReverseMixer node"},
        {[&] { return createAudioMixer(graph, micRatio); }, "Error: Failed to create AudioMixer node"},
        {[&] { return createOutputNode(graph); }, "Error: Failed to create Output node"},
        {[&] { connectReverseTopology(graph); return true; }, "Error: Failed to connect reverse topology"},
        {[&] { connectContentTopology(graph); return true; }, "Error: Failed to connect content topology"},
    };
    for (const Step &s : steps) {
        if (!s.run()) {
            // Logged before the signal, so that a directly connected slot can already read
            // lastError(). This general text takes the place of the more specific one logged
            // inside the step, which remains in the debug output.
            log(QString::fromLatin1(s.error));
            emit buildCompleted(false);
            delete graph;
            return nullptr;
        }
    }
    graph->connect(kAudioMixerId, MCsPort::Default, kAudioOutputId, MCsPort::Default);
    log(QStringLiteral("Connected AudioMixer -> AudioOutput"));
    log(QStringLiteral("========== Build Completed =========="));
    const QString description = topologyDescription();
    log(description);
    emit topologyChanged(description);
    emit buildCompleted(true);
    return graph;
}

// Turns each stored microphone description into a node, configures it and adds it to the graph.
// The first node that fails ends the build. The processor settings are merely stored in the node
// here, because its processor does not exist before initialize().
bool MCsMediaGraphBuilder::createMicNodes(MCsMediaGraph *graph)
{
    for (const MCsMicSourceConfig &c : m_micSources) {
        qDebug() << "Creating Mic node:" << c.id << "device preferred =" << c.format.toString() << "output ="
                 << m_outputFormat.toString();
        auto node = std::make_shared<MCsMicSourceNode>(c.id);
        node->setDevice(c.device);
        // The capture format comes from the device and not from the description's format field.
        // With a null device the block is skipped and validate() below rejects the node.
        if (!c.device.isNull()) {
            node->setDeviceFormat(MCsAudioFormat::fromQAudioFormat(c.device.preferredFormat()));
            qDebug() << "[MicSource]" << c.id << "device:" << c.device.description() << "format:"
                     << node->deviceFormat().toString();
        }
        node->setOutputFormat(m_outputFormat);
        qDebug() << "[MicSource]" << c.id << "outputFormat:" << m_outputFormat.toString();
        // Limits the volume to attenuation: 1.5 becomes 1.0, which leaves samples unchanged, and
        // -0.2 becomes 0.0, which mutes them.
        node->setVolume(qBound(0.0, c.volume, 1.0));
        node->setApmEnabled(c.apmEnabled);
        MCsAPMConfig apm;
        // Echo cancellation compares the microphone with what the PC plays. Without a loopback
        // source no such reference would arrive, so the option is switched off whatever the caller
        // asked for.
        apm.echoCancellation = c.echoCancellation && !m_loopbackSources.isEmpty();
        apm.echoSuppressionLevel = kEchoSuppressionHigh;
        apm.noiseSuppression = c.noiseSuppression;
        // Levels 0, 2 and 3 pass through; anything else, for example 7 or -1, becomes 1.
        apm.noiseSuppressionLevel = (c.noiseSuppressionLevel == 0 || c.noiseSuppressionLevel == 2
                                     || c.noiseSuppressionLevel == 3) ? c.noiseSuppressionLevel : 1;
        apm.gainControl = c.gainControl;
        apm.targetLevelDbfs = kTargetLevelDbfs;
        apm.preGainDb = c.gainLevel;
        apm.limiter = true;
        apm.highPassFilter = c.highPassFilter;
        apm.voiceDetection = c.voiceDetection;
        apm.voiceLikelihood = c.voiceLikelihood;
        apm.streamDelayMs = kStreamDelayMs;
        // The source's own frame length wins if it is positive; 0 or less falls back to the
        // builder's.
        apm.frameDurationMs = c.frameMs > 0 ? c.frameMs : m_frameMs;
        node->setApmConfig(apm);
        if (!node->validate()) {
            log(QStringLiteral("Error:  Failed to configure Mic node: %1").arg(c.id));
            return false;
        }
        if (!graph->addNode(node)) {
            log(QStringLiteral("Error: Failed to add Mic node: %1").arg(c.id));
            return false;
        }
        // Queued, so that receivers run from this object's event loop and not inside the node's
        // processing call. A handler may therefore stop the node without pulling it away from
        // under its own code.
        connect(node.get(), &MCsMicSourceNode::micProcessedSampleDataContainsVoice, this,
                &MCsMediaGraphBuilder::micVoiceSegmentDetected, Qt::QueuedConnection);
        connect(node.get(), &MCsMicSourceNode::sourceFailed, this, &MCsMediaGraphBuilder::sourceFailed,
                Qt::QueuedConnection);
        // Entered after the graph has accepted the node, so m_micNodes holds no node that was
        // refused.
        m_micNodes.insert(c.id, node);
        log(QStringLiteral("Created Mic node: %1 (device: %2 -> output: %3)")
                .arg(c.id, node->deviceFormat().toString(), m_outputFormat.toString()));
    }
    return true;
}

// Does for loopbacks what createMicNodes() does for microphones. Each node is told its device, the
// format to request and the output format; the format of the reverse frames is fixed by the node
// class.
bool MCsMediaGraphBuilder::createLoopbackNodes(MCsMediaGraph *graph)
{
    for (const MCsLoopbackSourceConfig &c : m_loopbackSources) {
        qDebug() << "Creating Loopback node:" << c.id << "device format =" << c.format.toString() << "output ="
                 << m_outputFormat.toString();
        auto node = std::make_shared<MCsLoopbackSourceNode>(c.id);
        // An empty id stands for the default render device; the node records
        // the one that is the default now.
        QString deviceId = c.deviceId;
        if (deviceId.isEmpty())
            deviceId = MCsAudioEndpoints::defaultRenderEndpointId();
        // The looked-up id goes to the node alone. The stored description keeps its empty id,
        // which is what loopbackDeviceIds() and topologyDescription() go on reporting.
        node->setDeviceId(deviceId);
        node->setDeviceFormat(c.format);
        node->setOutputFormat(m_outputFormat);
        if (!node->validate()) {
            log(QStringLiteral("Error: Failed to configure Loopback node: %1").arg(c.id));
            return false;
        }
        if (!graph->addNode(node)) {
            log(QStringLiteral("Error: Failed to add Loopback node: %1").arg(c.id));
            return false;
        }
        // The node emits this on its capture thread; the queued connection carries it over to the
        // builder's thread.
        connect(node.get(), &MCsLoopbackSourceNode::sourceFailed, this, &MCsMediaGraphBuilder::sourceFailed,
                Qt::QueuedConnection);
        m_loopbackNodes.insert(c.id, node);
        log(QStringLiteral("Created Loopback node:  %1 (device: %2 -> output: %3, reverse: apmFormat)")
                .arg(c.id, c.format.toString(), m_outputFormat.toString()));
    }
    return true;
}

// A reverse mixer is needed from two loopbacks on, to give the microphones one common reference.
// With one loopback connectReverseTopology() feeds them directly, and with none there is nothing
// to mix; in both cases m_reverseMixer stays null and the step still succeeds.
bool MCsMediaGraphBuilder::createReverseMixer(MCsMediaGraph *graph)
{
    if (m_loopbackSources.size() <= 1) {
        log(QStringLiteral("ReverseMixerNode not needed (loopback count <= 1)"));
        return true;
    }
    m_reverseMixer = std::make_shared<MCsReverseMixerNode>(kReverseMixerId);
    // Has to equal MCsLoopbackSourceNode::apmFormat(), the format in which the loopbacks deliver
    // their reverse frames.
    m_reverseMixer->setFormat(MCsAudioFormat(48000, 1, 16, false));
    m_reverseMixer->setFrameDurationMs(m_frameMs);
    // Needs createMicNodes() to have filled the map; run earlier, the mixer would get no targets.
    for (const auto &mic : m_micNodes)
        m_reverseMixer->addMicTarget(mic.get());
    if (!graph->addNode(m_reverseMixer)) {
        log(QStringLiteral("Error:  Failed to add ReverseMixer node"));
        return false;
    }
    log(QStringLiteral("Created ReverseMixerNode (format: %1, broadcasting to %2 mics)")
            .arg(MCsAudioFormat(48000, 1, 16, false).toString())
            .arg(m_micNodes.size()));
    return true;
}

// Creates the mixer with one input for each configured source. The input names are a contract with
// connectContentTopology(), which has to build the same strings: mic_1 and loopback_2 give the
// inputs "mic_1" and "loopback_2_content".
bool MCsMediaGraphBuilder::createAudioMixer(MCsMediaGraph *graph, float micRatio)
{
    m_audioMixer = std::make_shared<MCsAudioMixerNode>(kAudioMixerId, micRatio);
    m_audioMixer->setOutputFormat(m_outputFormat);
    m_audioMixer->setFrameLengthMs(m_frameMs);
    m_audioMixer->setStartWaitMs(kFirstBlockWaitMs);
    for (const auto &m : m_micSources)
        m_audioMixer->addInput(MCsMixerInputConfig{m.id, 1.0f, true, true});
    for (const auto &l : m_loopbackSources)
        m_audioMixer->addInput(MCsMixerInputConfig{l.id + QStringLiteral("_content"), 1.0f, true, true});
    if (!graph->addNode(m_audioMixer)) {
        log(QStringLiteral("Error: Failed to add AudioMixer node"));
        return false;
    }
    log(QStringLiteral("Created AudioMixerNode (%1 mic inputs + %2 loopback inputs)")
            .arg(m_micSources.size())
            .arg(m_loopbackSources.size()));
    return true;
}

bool MCsMediaGraphBuilder::createOutputNode(MCsMediaGraph *graph)
{
    m_outputNode = std::make_shared<MCsAudioOutputNode>(kAudioOutputId);
    // The same format the mixer was given, so that the mixer's frames match what the output
    // expects.
    m_outputNode->setExpectedFormat(m_outputFormat);
    m_outputNode->setOutputMode(kOutputModeCallback);
    qDebug() << "[MCsAudioOutputNode] Output mode set to:" << kOutputModeCallback;
    if (!graph->addNode(m_outputNode)) {
        log(QStringLiteral("Error: Failed to add Output node"));
        return false;
    }
    log(QStringLiteral("Created AudioOutputNode"));
    return true;
}

// Brings the played sound to the microphones, in a way chosen by the number of loopbacks: none
// leaves them without a reference, one is broadcast directly, and several go through the reverse
// mixer. Without microphones nobody needs it and no connection is made.
void MCsMediaGraphBuilder::connectReverseTopology(MCsMediaGraph *graph)
{
    if (m_micNodes.isEmpty()) {
        log(QStringLiteral("No Mic nodes, skipping reverse topology"));
        return;
    }
    if (m_loopbackSources.isEmpty()) {
        log(QStringLiteral("No Loopback sources:  Mic APM will use silent reverse"));
        return;
    }
    if (m_loopbackSources.size() == 1) {
        const QString id = m_loopbackSources.first().id;
        QList<std::shared_ptr<MCsMicSourceNode>> mics = m_micNodes.values(); // id order
        // Weak references: the broadcast must not keep released nodes alive.
        QList<std::weak_ptr<MCsMicSourceNode>> targets;
        for (const auto &m : mics)
            targets.append(m);
        // This receiver is set on the node itself and bypasses the graph's connections. It runs on
        // the loopback's sender thread and hands the same frame object to each microphone, so
        // pushReverse() has to cope with being called from there.
        m_loopbackNodes.value(id)->setOutputCallback(MCsPort::Reverse, [targets](MCsMediaFramePtr frame) {
            for (const auto &w : targets)
                if (auto mic = w.lock())
                    mic->pushReverse(frame);
        });
        log(QStringLiteral("Connected single Loopback '%1' reverse -> %2 Mics (broadcast)").arg(id).arg(mics.size()));
        return;
    }
    // Each loopback's id doubles as the name of its input port on the reverse mixer, which keeps
    // the sources apart there.
    for (const auto &l : m_loopbackSources) {
        graph->connect(l.id, MCsPort::Reverse, kReverseMixerId, l.id);
        log(QStringLiteral("Connected Loopback '%1' reverse -> ReverseMixer").arg(l.id));
    }
    log(QStringLiteral("ReverseMixer will broadcast to all Mics"));
}

// Connects sources to the mixer inputs declared in createAudioMixer(). Loopbacks use their content
// port, because their reverse port carries echo-canceller frames instead of output-format ones.
void MCsMediaGraphBuilder::connectContentTopology(MCsMediaGraph *graph)
{
    for (const auto &l : m_loopbackSources) {
        graph->connect(l.id, MCsPort::Content, kAudioMixerId, l.id + QStringLiteral("_content"));
        log(QStringLiteral("Connected Loopback '%1' content -> AudioMixer").arg(l.id));
    }
    for (const auto &m : m_micSources) {
        graph->connect(m.id, MCsPort::Default, kAudioMixerId, m.id);
        log(QStringLiteral("Connected Mic '%1' -> AudioMixer").arg(m.id));
    }
}

// Read from the stored descriptions, so it works before build() too; the ids come in the order in
// which the sources were added.
QStringList MCsMediaGraphBuilder::micDeviceIds() const
{
    QStringList ids;
    for (const auto &m : m_micSources)
        ids << QString::fromUtf8(m.device.id());
    return ids;
}

// The ids as configured; a source following the default render device appears as an empty string.
QStringList MCsMediaGraphBuilder::loopbackDeviceIds() const
{
    QStringList ids;
    for (const auto &l : m_loopbackSources)
        ids << l.deviceId;
    return ids;
}

// Lists the built nodes, sorted by id, so it is empty before the first build().
QList<MCsMediaGraphBuilder::LoopbackFormat> MCsMediaGraphBuilder::loopbackSourceFormats() const
{
    QList<LoopbackFormat> out;
    for (auto it = m_loopbackNodes.cbegin(); it != m_loopbackNodes.cend(); ++it) {
        const auto &node = it.value();
        // Once a node has a capture object, the format that object reports counts; before that,
        // the requested device format stands in.
        QAudioFormat f = node->capture() ? node->capture()->actualFormat() : QAudioFormat();
        if (!node->capture())
            f = node->deviceFormat().toQAudioFormat();
        out.append({it.key(), f});
    }
    return out;
}

// Describes the topology from the source lists and not from the graph, so the text is also
// available without a build. The cases under "Reverse Topology" follow connectReverseTopology():
// one microphone and one loopback give "loopback_2 [reverse] -> broadcast to 1 Mics".
QString MCsMediaGraphBuilder::topologyDescription() const
{
    QStringList lines;
    lines << QStringLiteral("=== Topology ===");
    lines << QStringLiteral("Mic Sources (%1):").arg(m_micSources.size());
    for (const auto &m : m_micSources)
        lines << QStringLiteral("  - %1 [%2]").arg(m.id, m.device.description());
    lines << QStringLiteral("Loopback Sources (%1):").arg(m_loopbackSources.size());
    for (const auto &l : m_loopbackSources)
        lines << QStringLiteral("  - %1 [device: %2]").arg(l.id, l.deviceId);
    lines << QStringLiteral("Reverse Topology: ");
    if (m_loopbackSources.isEmpty())
        lines << QStringLiteral("  (silent reverse)");
    else if (m_loopbackSources.size() == 1)
        lines << QStringLiteral("  %1 [reverse] -> broadcast to %2 Mics").arg(m_loopbackSources.first().id).arg(m_micSources.size());
    else
        lines << QStringLiteral("  %1 Loopbacks -> ReverseMixer -> broadcast to %2 Mics")
                     .arg(m_loopbackSources.size())
                     .arg(m_micSources.size());
    lines << QStringLiteral("Content Topology: ");
    for (const auto &m : m_micSources)
        lines << QStringLiteral("  %1 [clean] -> AudioMixer").arg(m.id);
    for (const auto &l : m_loopbackSources)
        lines << QStringLiteral("  %1 [content] -> AudioMixer").arg(l.id);
    lines << QStringLiteral("Output:") << QStringLiteral("  AudioMixer -> AudioOutput");
    return lines.join(QLatin1Char('\n'));
}
