/*
 * Captures one microphone and delivers its sound as frames in the output format. The stream's
 * event thread gathers packets in a pending buffer, and a queued call lets the node's own thread
 * take them, apply the volume, convert them for the audio processor, run it and convert the result
 * for output. initialize() builds that chain, start() opens the stream, stop() closes it but keeps
 * the chain, and release() drops both. Far-end sound may enter through pushReverse() on another
 * thread, which is why the processor is a shared pointer behind its own mutex. Loss of the device
 * or server is reported at most once per start.
 */
#include "recorder/capture/sources/MCsMicSourceNode.h"

#include "recorder/capture/sources/MCsAPMProcessor.h"
#include "recorder/capture/sources/MCsCaptureEndTexts.h"
#include "recorder/capture/graph/MCsGraphClock.h"
#include "recorder/capture/graph/MCsResamplerNode.h"
#include "recorder/capture/helpers/MCsPcmMeasures.h"

#include "platform/audio/MCsAudioDeviceWatcher.h"
#include "platform/audio/MCsLoopbackStream.h"

#include <QDebug>
#include <QMetaObject>

#include <algorithm>
#include <cstring>

namespace {
// Translates the graph's format description into the stream layer's. A sample width outside these
// cases, such as 24 bits, leaves the sample kind at its default.
MCsPcmStreamFormat toStreamFormat(const MCsAudioFormat &f)
{
    MCsPcmStreamFormat p;
    p.sampleRate = f.sampleRate;
    p.channels = f.channels;
    // Float is tested first, because 32-bit integer samples have the same width.
    if (f.isFloat && f.bitsPerSample == 32)
        p.sample = MCsPcmStreamFormat::Sample::Float32;
    else if (f.bitsPerSample == 8)
        p.sample = MCsPcmStreamFormat::Sample::UInt8;
    else if (f.bitsPerSample == 16)
        p.sample = MCsPcmStreamFormat::Sample::Int16;
    else if (f.bitsPerSample == 32)
        p.sample = MCsPcmStreamFormat::Sample::Int32;
    return p;
}

// The microphone's volume, applied to its samples as the capture delivers them.
template <typename T>
void scaleSamples(QByteArray &bytes, double volume)
{
    // Integer division leaves an incomplete sample at the end of the buffer untouched.
    const int n = bytes.size() / int(sizeof(T));
    auto *p = reinterpret_cast<unsigned char *>(bytes.data());
    for (int i = 0; i < n; ++i) {
        T v;
        // Copying through a local value avoids assuming that the byte buffer is aligned for T.
        std::memcpy(&v, p + i * sizeof(T), sizeof(T));
        // For integers the cast cuts toward zero: -101 at volume 0.5 gives -50. The volume is
        // below 1 here, so the product fits the type.
        v = static_cast<T>(v * volume);
        std::memcpy(p + i * sizeof(T), &v, sizeof(T));
    }
}

// Scales samples in place and can only lower them: a volume of 1.0 or more returns at once,
// leaving the bytes as captured.
void applyVolume(QByteArray &bytes, const MCsAudioFormat &f, double volume)
{
    if (volume >= 1.0)
        return;
    if (f.isFloat && f.bitsPerSample == 32) {
        scaleSamples<float>(bytes, volume);
    } else if (f.bitsPerSample == 16) {
        scaleSamples<qint16>(bytes, volume);
    } else if (f.bitsPerSample == 32) {
        scaleSamples<qint32>(bytes, volume);
    } else if (f.bitsPerSample == 8) {
        auto *p = reinterpret_cast<unsigned char *>(bytes.data());
        // Unsigned 8-bit sound rests at 128 and not at 0, so the distance from 128 is scaled: 200
        // at volume 0.5 becomes 128 + 72 * 0.5 = 164.
        for (int i = 0; i < bytes.size(); ++i)
            p[i] = static_cast<unsigned char>(128 + (int(p[i]) - 128) * volume);
    }
}
} // namespace

MCsMicSourceNode::MCsMicSourceNode(const QString &id)
    : MCsSourceNode(id)
{
}

// The stream's callbacks hold a plain pointer to this node, so the stream has to be closed before
// the members are destroyed; release() does that.
MCsMicSourceNode::~MCsMicSourceNode()
{
    release();
}

// Stores the settings for the next initialize() and passes them to a processor that is already
// running. The two mutexes are taken one after the other and never nested, and the processor is
// called with neither held.
void MCsMicSourceNode::setApmConfig(const MCsAPMConfig &config)
{
    {
        QMutexLocker l(&m_settingsMutex);
        m_apmConfig = config;
    }
    std::shared_ptr<MCsAPMProcessor> p;
    {
        QMutexLocker l(&m_processorMutex);
        p = m_processor;
    }
    if (p && p->isInitialized()) {
        p->setConfig(config);
        qDebug() << "[MicSource]" << id() << "APM config applied at runtime";
    }
}

MCsAPMConfig MCsMicSourceNode::apmConfig() const
{
    QMutexLocker l(&m_settingsMutex);
    return m_apmConfig;
}

// Checks the device and output format alone; a missing device format is caught by start().
bool MCsMicSourceNode::validate()
{
    if (m_device.isNull()) {
        qWarning() << "[MicSource]" << id() << "device not set";
        return false;
    }
    if (!m_outputFormat.isValid()) {
        qWarning() << "[MicSource]" << id() << "outputFormat not set";
        return false;
    }
    return true;
}

// Builds the processing chain: device format to processing format, the processor, then processing
// format to output format. A converter is created just where the two formats differ, and a null
// pointer later means that bytes pass unchanged. Any part that fails to set up makes the whole
// call fail.
bool MCsMicSourceNode::initialize(MCsGraphClock *clock)
{
    setClock(clock);
    const MCsAudioFormat apm = apmFormat();
    qDebug() << "[MicSource]" << id() << "initializing..." << "device:" << m_deviceFormat.toString() << "→ APM:"
             << apm.toString() << "→ output:" << m_outputFormat.toString();
    m_toApm.reset();
    if (m_deviceFormat != apm) {
        m_toApm = std::make_unique<MCsResamplerNode>(id() + QStringLiteral("_to_apm"));
        if (!m_toApm->configureForApm(m_deviceFormat)) {
            qWarning() << "[MicSource]" << id() << "failed to configure toAPM resampler";
            return false;
        }
        qDebug() << "[MicSource]" << id() << "created toAPM resampler:" << m_deviceFormat.toString() << "→"
                 << apm.toString();
    } else {
        qDebug() << "[MicSource]" << id() << "no toAPM resampler needed (format matches)";
    }
    if (m_apmEnabled) {
        auto p = std::make_shared<MCsAPMProcessor>();
        p->setFormat(apm);
        MCsAPMConfig c;
        {
            QMutexLocker l(&m_settingsMutex);
            // The defaults are written into the stored settings and not just into the copy, so
            // apmConfig() returns the values really in use.
            if (m_apmConfig.frameDurationMs <= 0)
                m_apmConfig.frameDurationMs = 10;
            if (m_apmConfig.streamDelayMs <= 0)
                m_apmConfig.streamDelayMs = 50;
            c = m_apmConfig;
        }
        p->setConfig(c);
        if (!p->initialize()) {
            qWarning() << "[MicSource]" << id() << "failed to initialize APM";
            return false;
        }
        // The byte count is for the log: 10 ms gives 10 * 96000 / 1000 = 960.
        qDebug() << "[MicSource]" << id() << "APM initialized" << "frameBytes:" << c.frameDurationMs * 96000 / 1000
                 << "frameMs:" << c.frameDurationMs;
        // Published after it has been set up successfully, so pushReverse() on another thread
        // cannot meet a half-prepared processor.
        QMutexLocker l(&m_processorMutex);
        m_processor = p;
    }
    m_toOutput.reset();
    if (m_outputFormat != apm) {
        m_toOutput = std::make_unique<MCsResamplerNode>(id() + QStringLiteral("_to_output"));
        if (!m_toOutput->configure(apm, m_outputFormat)) {
            qWarning() << "[MicSource]" << id() << "failed to configure toOutput resampler";
            return false;
        }
        qDebug() << "[MicSource]" << id() << "created toOutput resampler:" << apm.toString() << "→"
                 << m_outputFormat.toString();
    } else {
        qDebug() << "[MicSource]" << id() << "no toOutput resampler needed (format matches)";
    }
    m_voiceBuffer.clear();
    m_voiceMs = m_silenceMs = 0;
    qDebug() << "[MicSource]" << id() << "initialized successfully";
    return true;
}

// Opens and starts the stream. It does nothing if already started, and on failure logs the cause
// and leaves m_started false. A valid device format is required here, since both the request to
// the server and the reading of the packets depend on it.
void MCsMicSourceNode::start()
{
    if (m_started.load())
        return;
    if (m_device.isNull() || !m_deviceFormat.isValid()) {
        qWarning() << "[MicSource]" << id() << "not initialized";
        return;
    }
    // Removes what an earlier run may have left, including bytes not yet handed over.
    closeStream();
    auto stream = std::make_unique<MCsLoopbackStream>();
    // Event thread: keep the packet and hand it to this node's thread.
    stream->setPacketCallback([this](const char *data, qint64 bytes, bool silent) {
        {
            QMutexLocker l(&m_pendingMutex);
            // A silent packet still takes its full length, so that time does not shrink. The
            // filler is the format's resting value: 0x80 for unsigned 8-bit samples, 0 for the
            // others.
            if (silent || !data)
                m_pending.append(QByteArray(int(bytes), m_deviceFormat.bitsPerSample == 8 ? char(0x80) : char(0)));
            else
                m_pending.append(data, int(bytes));
        }
        // At most one hand-over is queued at a time. If three packets arrive before the node's
        // thread gets to run, they are joined in m_pending and taken by a single call.
        if (!m_handOverPosted.exchange(true))
            QMetaObject::invokeMethod(this, &MCsMicSourceNode::onAudioDataReady, Qt::QueuedConnection);
    });
    // A stream that ends without close(): the source removed or the server gone.
    stream->setFailureCallback([this](MCsLoopbackStream::EndCause cause, const QString &detail) {
        if (!detail.isEmpty())
            qWarning().noquote() << "[MicSource] the sound server ended the stream:" << detail;
        // Any end but the server's means the device left.
        const bool serverGone = cause == MCsLoopbackStream::EndCause::ServerGone;
        // Moved to the node's thread, where the watcher's reports are handled as well, so the
        // stream is not torn down from inside its own callback.
        QMetaObject::invokeMethod(this, [this, serverGone] { reportLost(serverGone); }, Qt::QueuedConnection);
    });
    if (!stream->openCapture(QString::fromUtf8(m_device.id()), toStreamFormat(m_deviceFormat))) {
        qWarning().noquote() << "[MicSource]" << id() << "failed to start audio source:" << stream->lastError();
        return;
    }
    if (stream->negotiatedFormat() != toStreamFormat(m_deviceFormat))
        qWarning().noquote() << "[MicSource]" << id() << "the server delivers" << stream->negotiatedFormat().toString()
                             << "instead of" << toStreamFormat(m_deviceFormat).toString();
    // All three are set before the stream starts, because reportLost() and onAudioDataReady()
    // ignore calls while the node is not started, and the latter also while it has no stream.
    m_lostReported = false;
    m_started = true;
    m_stream = std::move(stream);
    if (!m_stream->start()) {
        qWarning().noquote() << "[MicSource]" << id() << "failed to start audio source:" << m_stream->lastError();
        m_started = false;
        closeStream();
        return;
    }
    watchDevice();
    m_voiceBuffer.clear();
    m_voiceMs = m_silenceMs = 0;
    // The voice detection's warm-up is counted from this moment.
    m_startNs = clock() ? clock()->now() : 0;
    qDebug() << "[MicSource]" << id() << "started";
}

// Closes the stream first and clears the buffer afterwards, so that packets arriving during the
// close are dropped too. Safe to call without a stream.
void MCsMicSourceNode::closeStream()
{
    if (m_stream) {
        m_stream->close();
        m_stream.reset();
    }
    QMutexLocker l(&m_pendingMutex);
    m_pending.clear();
}

// Watches for removal of this microphone and for loss of the server, besides the stream's own
// failure callback. It replaces an earlier watcher, and a failure to start it does not end the
// capture.
void MCsMicSourceNode::watchDevice()
{
    m_deviceWatcher.reset();
    const QString deviceId = QString::fromUtf8(m_device.id());
    if (deviceId.isEmpty())
        return;
    auto watcher = std::make_unique<MCsAudioDeviceWatcher>();
    connect(watcher.get(), &MCsAudioDeviceWatcher::captureEndpointRemoved, this, [this, deviceId](const QString &gone) {
        // The watcher reports any removed capture source, so the id is compared first.
        if (gone == deviceId)
            reportLost();
    });
    connect(watcher.get(), &MCsAudioDeviceWatcher::serverLost, this, [this] {
        reportLost(true);
    });
    // Without a watcher a removal is still caught when the stream fails or
    // the input list changes; capture itself goes on.
    if (!watcher->start()) {
        qWarning().noquote() << "[MicSource]" << id() << "cannot watch the microphone's source:" << watcher->lastError();
        return;
    }
    m_deviceWatcher = std::move(watcher);
}

// One loss can be noticed by both the stream and the watcher; the first report wins and the flag
// holds back the rest until the next start(). A queued report that arrives after stop() is
// ignored. The node stays started, and stopping it is left to whoever receives the signal.
void MCsMicSourceNode::reportLost(bool serverGone)
{
    if (!m_started.load() || m_lostReported)
        return;
    m_lostReported = true;
    const QString reason = serverGone ? MCsCaptureEndTexts::microphoneServerGone()
                                      : MCsCaptureEndTexts::microphoneGone(m_device.description());
    qWarning().noquote() << "[MicSource]" << id() << reason;
    emit sourceFailed(id(), reason);
}

// Ends the capture but keeps converters and processor, so start() can follow without another
// initialize(). The atomic exchange makes a second call return at once.
void MCsMicSourceNode::stop()
{
    if (!m_started.exchange(false))
        return;
    m_deviceWatcher.reset();
    closeStream();
    m_voiceBuffer.clear();
    m_voiceMs = m_silenceMs = 0;
    qDebug() << "[MicSource]" << id() << "stopped";
}

// Unlike stop(), this runs its steps whether or not the node was started, and afterwards
// initialize() is needed again. The stream is closed before the converters go, so no new sound
// comes in while the chain is taken apart.
void MCsMicSourceNode::release()
{
    m_started = false;
    m_deviceWatcher.reset();
    closeStream();
    m_toApm.reset();
    m_toOutput.reset();
    std::shared_ptr<MCsAPMProcessor> p;
    {
        // From here on no new push reaches the processor; a push already under
        // way keeps its own reference until it returns.
        QMutexLocker l(&m_processorMutex);
        p.swap(m_processor);
    }
    // Called outside the lock, so that other threads asking for the processor are not held up
    // meanwhile.
    if (p)
        p->release();
    m_voiceBuffer.clear();
    m_voiceMs = m_silenceMs = 0;
    MCsSourceNode::release();
    qDebug() << "[MicSource]" << id() << "released";
}

// Passes a frame of played sound to the processor as echo reference. Without processing, or before
// initialize(), frames are dropped. The lock covers just the copying of the pointer, so a slow
// push does not block the microphone path.
void MCsMicSourceNode::pushReverse(MCsMediaFramePtr reverseFrame)
{
    if (!m_apmEnabled || !reverseFrame || reverseFrame->type() != MCsMediaFrame::AudioKind)
        return;
    std::shared_ptr<MCsAPMProcessor> p;
    {
        QMutexLocker l(&m_processorMutex);
        p = m_processor;
    }
    // The cast relies on the kind check above.
    if (p)
        p->pushReverse(std::static_pointer_cast<MCsAudioFrame>(reverseFrame));
}

// Without a processor this returns a default-constructed Alignment, so callers need no check of
// their own.
MCsAPMProcessor::Alignment MCsMicSourceNode::echoAlignment() const
{
    std::shared_ptr<MCsAPMProcessor> p;
    {
        QMutexLocker l(&m_processorMutex);
        p = m_processor;
    }
    return p ? p->alignment() : MCsAPMProcessor::Alignment();
}

// The lock is held during the query, so release() cannot take the processor out of the node
// meanwhile; without one the count is 0.
qint64 MCsMicSourceNode::framesProcessed() const
{
    QMutexLocker l(&m_processorMutex);
    return m_processor ? m_processor->framesProcessed() : 0;
}

qint64 MCsMicSourceNode::silentFarFrames() const
{
    QMutexLocker l(&m_processorMutex);
    return m_processor ? m_processor->silentReverseUsed() : 0;
}

// Wraps bytes into a frame whose length follows from the format: 960 bytes of 48 kHz mono 16-bit
// sound are 480 samples, so 480 * 1000000000 / 48000 = 10000000 ns. The time stamp is that of the
// wrapping, not of the capture. An empty format yields zeros instead of a division by zero.
MCsAudioFramePtr MCsMicSourceNode::makeFrame(const MCsAudioFormat &f, const QByteArray &bytes) const
{
    auto frame = std::make_shared<MCsAudioFrame>(f, 0);
    frame->id = id();
    frame->samples = bytes;
    frame->sampleCount = f.bytesPerFrame() > 0 ? bytes.size() / f.bytesPerFrame() : 0;
    frame->ptsNs = clock() ? clock()->now() : 0;
    frame->durationNs = f.sampleRate > 0 ? frame->sampleCount * 1000000000LL / f.sampleRate : 0;
    return frame;
}

void MCsMicSourceNode::onAudioDataReady()
{
    // Cleared before the buffer is taken: a packet that arrives after the swap then posts a new
    // call and is not left lying.
    m_handOverPosted = false;
    QByteArray bytes;
    {
        QMutexLocker l(&m_pendingMutex);
        // Swapping keeps the lock short, so the event thread hardly waits while the sound is
        // processed.
        bytes.swap(m_pending);
    }
    if (!m_started.load() || !m_stream)
        return;
    // The bytes have already left m_pending, so sound captured during a pause is discarded and
    // does not surface after resuming.
    if (clock() && clock()->isPaused())
        return;
    if (bytes.isEmpty())
        return;
    applyVolume(bytes, m_deviceFormat, m_volume);
    handleDeviceBytes(bytes);
}

// Takes bytes in the device format through the chain and emits what comes out. Any stage may
// return nothing, for instance while it is still collecting input; the call then ends without a
// frame.
void MCsMicSourceNode::handleDeviceBytes(const QByteArray &bytes)
{
    QByteArray apmBytes = m_toApm ? m_toApm->process(bytes) : bytes;
    std::shared_ptr<MCsAPMProcessor> p;
    {
        QMutexLocker l(&m_processorMutex);
        p = m_processor;
    }
    if (m_apmEnabled && p) {
        MCsAudioFramePtr clean = p->process(makeFrame(apmFormat(), apmBytes));
        if (!clean || clean->samples.isEmpty())
            return;
        apmBytes = clean->samples;
        // With processing on but voice detection off, no voice segments are collected and
        // micProcessedSampleDataContainsVoice is not emitted.
        if (p->config().voiceDetection) {
            // The window's meter follows the microphone whenever it delivers
            // sound, also where the detector is unsure about a voice.
            clean->hasVoice = clean->hasVoice || deliversSound(clean->samples);
            voiceSegmentStep(clean);
        }
    } else if (!apmBytes.isEmpty()) {
        // Without processing there is no voice detector: sound above the
        // floor counts, so the level display still follows the microphone.
        MCsAudioFramePtr raw = makeFrame(apmFormat(), apmBytes);
        raw->hasVoice = deliversSound(apmBytes);
        voiceSegmentStep(raw);
    }
    if (apmBytes.isEmpty())
        return;
    const QByteArray out = m_toOutput ? m_toOutput->process(apmBytes) : apmBytes;
    if (out.isEmpty())
        return;
    // From here the frame goes to whatever is connected to the default port, in the audio graph
    // normally the mixer input named after this node.
    emitFrame(MCsPort::Default, makeFrame(m_outputFormat, out));
}

// Expects 16-bit samples in the processing format. The comparison is strict, so a block exactly at
// the floor counts as silence.
bool MCsMicSourceNode::deliversSound(const QByteArray &apmBytes)
{
    return measureRmsDbfs(apmBytes, QAudioFormat::Int16, kSoundFloorDbfs).dbfs > kSoundFloorDbfs;
}

// Gathers frames with voice into segments and signals them in two cases: when enough voice has
// been collected, and at the first silent frame. Silent frames are not added to the buffer, so a
// segment holds voice frames alone.
void MCsMicSourceNode::voiceSegmentStep(const MCsAudioFramePtr &clean)
{
    const MCsAudioFormat &f = clean->format;
    // Whole milliseconds, rounded down. Without a stored duration it is computed from the size:
    // 960 bytes at two bytes per sample and 48000 Hz give 480 * 1000 / 48000 = 10.
    qint64 d = clean->durationNs > 0 ? clean->durationNs / 1000000
                                     : (f.bytesPerFrame() > 0 && f.sampleRate > 0
                                            ? clean->samples.size() / f.bytesPerFrame() * 1000 / f.sampleRate
                                            : 0);
    const qint64 now = clock() ? clock()->now() : 0;
    // Sound from the first moments after start() is not counted, and nothing collected then
    // carries over into the first segment.
    if (now - m_startNs <= kVoiceWarmupNs) {
        m_voiceBuffer.clear();
        m_voiceMs = m_silenceMs = 0;
        return;
    }
    const QString devId = QString::fromLatin1(m_device.id());
    if (clean->hasVoice) {
        m_voiceBuffer.append(clean->samples);
        m_voiceMs += d;
        m_silenceMs = 0;
        if (m_voiceMs >= kVoiceThresholdMs) {
            emit micProcessedSampleDataContainsVoice(int(m_voiceMs), devId, id(), m_voiceBuffer,
                                                     apmFormat().toQAudioFormat());
            // Emptied after the signal, so that the next segment starts fresh and does not repeat
            // these samples.
            m_voiceBuffer.clear();
            m_voiceMs = 0;
        }
    } else {
        // Zero means that this is the first silent frame since voice or since the last reset. The
        // signal reports what has been collected so far, possibly 0 ms with an empty buffer, and
        // in lasting silence it recurs after each reset below.
        if (m_silenceMs == 0)
            emit micProcessedSampleDataContainsVoice(int(m_voiceMs), devId, id(), m_voiceBuffer,
                                                     apmFormat().toQAudioFormat());
        m_silenceMs += d;
        // A shorter gap does not end the segment: 30 ms of voice, 10 ms of silence below the
        // threshold and 20 ms of voice count as 50 ms. Once the silence is long enough, the
        // unfinished segment is dropped and counting starts over.
        if (m_silenceMs >= kSilenceThresholdMs) {
            m_voiceBuffer.clear();
            m_voiceMs = m_silenceMs = 0;
        }
    }
}
