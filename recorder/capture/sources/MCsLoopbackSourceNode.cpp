/*
 * Turns blocks of captured PC sound into two streams: fixed-length frames in the APM format on the
 * Reverse port, and blocks in the output format on the Content port. The formats and device id are
 * set first, then initialize() builds the converters and the capture object, and start() sets it
 * running. From then on the capture object calls back with the negotiated format and the data,
 * which is converted and emitted on the thread making the call. One mutex guards the converters
 * and the reverse buffer, another the two port callbacks. release() undoes it all and also runs
 * from the destructor.
 */
#include "recorder/capture/sources/MCsLoopbackSourceNode.h"

#include "recorder/capture/graph/MCsGraphClock.h"
#include "recorder/capture/graph/MCsResamplerNode.h"
#include "recorder/capture/sources/MCsWasapiLoopbackCapture.h"

#include <QDebug>
#include <QThread>

MCsLoopbackSourceNode::MCsLoopbackSourceNode(const QString &id)
    : MCsSourceNode(id)
{
}

MCsLoopbackSourceNode::~MCsLoopbackSourceNode()
{
    release();
}

// Merely stored: the converters are built from it in the next initialize(), so a later change does
// not reach a capture already set up.
void MCsLoopbackSourceNode::setDeviceFormat(const MCsAudioFormat &format)
{
    m_deviceFormat = format;
    qDebug() << "[LoopbackSource]" << id() << "deviceFormat:" << format.toString();
}

void MCsLoopbackSourceNode::setOutputFormat(const MCsAudioFormat &format)
{
    m_outputFormat = format;
    qDebug() << "[LoopbackSource]" << id() << "outputFormat:" << format.toString();
}

MCsAudioFormat MCsLoopbackSourceNode::effectiveDeviceFormat() const
{
    QMutexLocker l(&m_mutex);
    return m_effectiveFormat;
}

bool MCsLoopbackSourceNode::validate()
{
    if (m_deviceId.isEmpty()) {
        qWarning() << "[LoopbackSource]" << id() << "deviceId not set";
        return false;
    }
    if (!m_outputFormat.isValid()) {
        qWarning() << "[LoopbackSource]" << id() << "outputFormat not set";
        return false;
    }
    return true;
}

// Caller holds m_mutex (or no other thread runs yet).
bool MCsLoopbackSourceNode::configureResamplers(const MCsAudioFormat &deviceFormat)
{
    const MCsAudioFormat apm = apmFormat();
    m_effectiveFormat = deviceFormat;
    // When both ports want the same format, one conversion serves both and m_toOutput stays null.
    m_shared = (m_outputFormat == apm);
    if (m_shared)
        qDebug() << "[LoopbackSource]" << id() << "apmFormat == outputFormat, will share resampled data";
    // Both are dropped first because a null converter means that the bytes pass through unchanged;
    // one left from an earlier format would go on converting.
    m_toApm.reset();
    m_toOutput.reset();
    if (deviceFormat != apm) {
        m_toApm = std::make_unique<MCsResamplerNode>(id() + QStringLiteral("_to_apm"));
        if (!m_toApm->configureForApm(deviceFormat)) {
            qWarning() << "[LoopbackSource]" << id() << "failed to configure toAPM resampler";
            m_toApm.reset();
            return false;
        }
        qDebug() << "[LoopbackSource]" << id() << "created toAPM resampler:" << deviceFormat.toString() << "→"
                 << apm.toString();
    } else {
        qDebug() << "[LoopbackSource]" << id() << "no toAPM resampler needed (format matches)";
    }
    if (!m_shared) {
        if (m_outputFormat == deviceFormat) {
            qDebug() << "[LoopbackSource]" << id() << "no toOutput resampler needed (format matches)";
        } else {
            m_toOutput = std::make_unique<MCsResamplerNode>(id() + QStringLiteral("_to_output"));
            if (!m_toOutput->configure(deviceFormat, m_outputFormat)) {
                qWarning() << "[LoopbackSource]" << id() << "failed to configure toOutput resampler";
                m_toOutput.reset();
                return false;
            }
            qDebug() << "[LoopbackSource]" << id() << "created toOutput resampler:" << deviceFormat.toString()
                     << "→" << m_outputFormat.toString();
        }
    }
    return true;
}

// The converters come before the capture object, so a conversion that cannot be set up fails here
// before a new capture object exists. Capturing itself waits for start().
bool MCsLoopbackSourceNode::initialize(MCsGraphClock *clock)
{
    setClock(clock);
    const MCsAudioFormat apm = apmFormat();
    {
        QMutexLocker l(&m_mutex);
        // Two bytes per sample. For example, a 10 ms frame at 16000 Hz mono would be 16000 * 10 /
        // 1000 = 160 samples, or 320 bytes. Multiplying before dividing keeps the integer division
        // from losing samples.
        m_reverseFrameBytes = apm.sampleRate * kReverseFrameMs / 1000 * apm.channels * 2;
        m_reverseBuffer.clear();
        qDebug() << "[LoopbackSource]" << id() << "reverse frameBytes:" << m_reverseFrameBytes;
        qDebug() << "[LoopbackSource]" << id() << "initializing..." << "device:" << m_deviceFormat.toString()
                 << "→ reverse(APM):" << apm.toString() << "→ content:" << m_outputFormat.toString();
        if (!configureResamplers(m_deviceFormat))
            return false;
    }
    if (m_capture) {
        m_capture->stopCapture();
        delete m_capture;
        m_capture = nullptr;
    }
    m_capture = new MCsWasapiLoopbackCapture(m_deviceFormat.toQAudioFormat(), this);
    m_capture->setFormatCallback([this](const QAudioFormat &actual) { onCaptureFormat(actual); });
    // Blocks that arrive while the node is stopped or the clock is paused are discarded, not
    // queued, so sound played during a pause does not turn up after it. QByteArray copies the
    // bytes, so the block does not depend on the capture's own memory.
    m_capture->setDataCallback([this](const char *data, qint64 size) {
        if (!m_started.load() || size <= 0 || !data)
            return;
        if (this->clock() && this->clock()->isPaused())
            return;
        onLoopbackData(QByteArray(data, int(size)));
    });
    // With a direct connection the lambda runs at once on the thread that reports the failure,
    // without waiting for this object's event loop.
    connect(m_capture, &MCsWasapiLoopbackCapture::captureFailed, this,
            [this](const QString &reason) { emit sourceFailed(id(), reason); }, Qt::DirectConnection);
    qDebug() << "[LoopbackSource]" << id() << "initialized successfully";
    return true;
}

// Capture thread, before any byte is delivered: the endpoint may have
// negotiated another format than the one asked for; the bytes are in that one.
void MCsLoopbackSourceNode::onCaptureFormat(const QAudioFormat &actual)
{
    if (!actual.isValid())
        return;
    const MCsAudioFormat negotiated = MCsAudioFormat::fromQAudioFormat(actual);
    // The lock spans the comparison and the rebuild, so no block is converted while the converters
    // are being replaced.
    QMutexLocker l(&m_mutex);
    if (negotiated == m_effectiveFormat)
        return;
    qWarning() << "[LoopbackSource]" << id() << "capture negotiated" << negotiated.toString() << "instead of"
               << m_effectiveFormat.toString() << "- converting from the negotiated format";
    if (!configureResamplers(negotiated))
        qWarning() << "[LoopbackSource]" << id() << "cannot convert from the negotiated format";
}

void MCsLoopbackSourceNode::start()
{
    if (m_started.load())
        return;
    if (!m_capture) {
        qWarning() << "[LoopbackSource]" << id() << "not initialized";
        return;
    }
    // validate() refuses an empty id, so the default device goes by the word "default", which
    // becomes a null string for the capture object.
    m_capture->startCapture(m_deviceId == QLatin1String("default") ? QString() : m_deviceId);
    m_started = true;
    qDebug() << "[LoopbackSource]" << id() << "started";
}

void MCsLoopbackSourceNode::stop()
{
    // The exchange lets just one of several callers stop the capture, and clearing the flag first
    // makes the data callback drop blocks that still arrive during the stop.
    if (m_started.exchange(false) && m_capture)
        m_capture->stopCapture();
    qDebug() << "[LoopbackSource]" << id() << "stopped";
}

void MCsLoopbackSourceNode::release()
{
    // Nothing is held, either because initialize() never got that far or because release() already
    // ran, as when the destructor follows an explicit call.
    if (!m_capture && !m_toApm && !m_toOutput) {
        MCsSourceNode::release();
        return;
    }
    stop();
    if (m_capture) {
        // Needed besides stop(), which leaves the capture alone if the node was never started. The
        // capture goes before the converters, so no block can arrive and find them gone.
        m_capture->stopCapture();
        delete m_capture;
        m_capture = nullptr;
    }
    {
        QMutexLocker l(&m_mutex);
        m_toApm.reset();
        m_toOutput.reset();
    }
    {
        QMutexLocker l(&m_callbackMutex);
        m_reverseCallback = nullptr;
        m_contentCallback = nullptr;
    }
    MCsSourceNode::release();
    qDebug() << "[LoopbackSource]" << id() << "released";
}

// The two ports of this node keep their callbacks here under their own mutex; other ports go to
// the base class. An empty callback sends the port's frames back to the base class's emitFrame().
void MCsLoopbackSourceNode::setOutputCallback(const QString &port, MCsFrameCallback callback)
{
    if (port == MCsPort::Reverse || port == MCsPort::Content) {
        QMutexLocker l(&m_callbackMutex);
        (port == MCsPort::Reverse ? m_reverseCallback : m_contentCallback) = std::move(callback);
        return;
    }
    MCsSourceNode::setOutputCallback(port, std::move(callback));
}

void MCsLoopbackSourceNode::emitFrame(const QString &port, MCsMediaFramePtr frame)
{
    MCsFrameCallback cb;
    if (port == MCsPort::Reverse || port == MCsPort::Content) {
        // The callback is copied under the lock and called outside it, so a receiver may set
        // callbacks without a deadlock. A call already under way can therefore still finish after
        // its callback was replaced.
        QMutexLocker l(&m_callbackMutex);
        cb = port == MCsPort::Reverse ? m_reverseCallback : m_contentCallback;
    }
    if (cb)
        cb(std::move(frame));
    else
        MCsSourceNode::emitFrame(port, std::move(frame));
}

MCsAudioFramePtr MCsLoopbackSourceNode::makeFrame(const MCsAudioFormat &format, const QByteArray &bytes,
                                                   qint64 ptsNs) const
{
    const int frameBytes = format.bytesPerFrame();
    auto frame = std::make_shared<MCsAudioFrame>(format, 0);
    frame->id = id();
    frame->samples = bytes;
    // Counts samples per channel, and a format without a size or rate gives 0 instead of a
    // division by zero. With 4 bytes per frame at 48000 Hz, 1920 bytes are 480 samples, lasting
    // 10000000 ns.
    frame->sampleCount = frameBytes > 0 ? bytes.size() / frameBytes : 0;
    frame->ptsNs = ptsNs;
    frame->durationNs = format.sampleRate > 0 ? frame->sampleCount * 1000000000LL / format.sampleRate : 0;
    return frame;
}

// True if a callback is set here or the base class has an output on the port. It is asked again
// for each block, so a change takes effect with the next one.
bool MCsLoopbackSourceNode::reverseWanted() const
{
    {
        QMutexLocker l(&m_callbackMutex);
        if (m_reverseCallback)
            return true;
    }
    return hasOutput(MCsPort::Reverse);
}

// Conversion happens under m_mutex, but frames are emitted after it is released, so a slow
// receiver does not hold up effectiveDeviceFormat() or a change of converters.
void MCsLoopbackSourceNode::onLoopbackData(const QByteArray &block)
{
    // Without microphones nobody takes the echo canceller's frames: the block
    // only becomes content, converted once (or not at all when the formats match).
    if (!reverseWanted()) {
        QByteArray content;
        {
            QMutexLocker l(&m_mutex);
            if (m_shared)
                content = m_toApm ? m_toApm->process(block) : block;
            else
                content = m_toOutput ? m_toOutput->process(block) : block;
        }
        // A conversion may yield no bytes for a block; no empty frame is sent then.
        if (content.isEmpty())
            return;
        emitFrame(MCsPort::Content, makeFrame(m_outputFormat, content, clock() ? clock()->now() : 0));
        return;
    }
    const MCsAudioFormat apm = apmFormat();
    QList<MCsAudioFramePtr> reverseFrames;
    QByteArray content;
    bool shared = false;
    qint64 sharedSamples = 0;
    {
        QMutexLocker l(&m_mutex);
        const QByteArray apmBlock = m_toApm ? m_toApm->process(block) : block;
        shared = m_shared;
        if (m_shared) {
            m_sharedBlock = std::make_shared<QByteArray>(apmBlock);
            m_sharedBlockStart = m_reverseSamplesEmitted;
            sharedSamples = apmBlock.size() / 2;
        }
        m_reverseBuffer.append(apmBlock);
        if (m_reverseBuffer.size() > kReverseBufferLimit) {
            qWarning() << "[LoopbackSource]" << id() << "reverse buffer exceeded max size, dropping oldest data";
            m_reverseBuffer.remove(0, int(m_reverseBuffer.size() - kReverseBufferLimit));
        }
        // Whatever does not fill a frame waits for the next block. With 320-byte frames, a
        // 500-byte block gives one frame and leaves 180 bytes; another 500 make 680, giving two
        // frames and leaving 40. The test for a positive frame size keeps the loop from running
        // forever on empty pieces.
        while (m_reverseFrameBytes > 0 && m_reverseBuffer.size() >= m_reverseFrameBytes) {
            QByteArray piece = m_reverseBuffer.left(m_reverseFrameBytes);
            m_reverseBuffer.remove(0, m_reverseFrameBytes);
            if (m_shared && m_sharedBlock) {
                const qint64 offset = (m_reverseSamplesEmitted - m_sharedBlockStart) * 2;
                if (offset >= 0 && m_sharedBlock->size() >= offset + m_reverseFrameBytes)
                    piece = m_sharedBlock->mid(int(offset), m_reverseFrameBytes);
            }
            auto frame = makeFrame(apm, piece, clock() ? clock()->now() : 0);
            frame->durationNs = qint64(kReverseFrameMs) * 1000000;
            m_reverseSamplesEmitted += frame->sampleCount;
            reverseFrames.append(frame);
        }
        // Content keeps the whole block, not cut into frames. Its own converter starts from the
        // captured bytes, not from the APM version, so it loses nothing to that format.
        content = m_shared ? apmBlock : (m_toOutput ? m_toOutput->process(block) : block);
    }
    for (const MCsAudioFramePtr &f : reverseFrames)
        emitFrame(MCsPort::Reverse, f);
    if (content.isEmpty())
        return;
    // Content takes the timestamp of the last reverse frame cut from this call, which keeps the
    // two ports on the same time. A block too short to complete a frame reads the clock instead,
    // or gets 0 without one.
    const qint64 pts = reverseFrames.isEmpty() ? (clock() ? clock()->now() : 0) : reverseFrames.last()->ptsNs;
    auto frame = makeFrame(m_outputFormat, content, pts);
    if (shared && sharedSamples != frame->sampleCount)
        qWarning() << "[LoopbackSource]" << id()
                   << "shared resampled size mismatch with content size, cannot directly reuse pts"
                   << "sharedSamples:" << sharedSamples << "contentSamples:" << frame->sampleCount;
    emitFrame(MCsPort::Content, frame);
}
