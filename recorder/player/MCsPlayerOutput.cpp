/*
 * Feeds sound from the decoder's ring to a playback stream that asks for data when it needs it.
 * open makes a new stream, start gives it the function that reads the ring, and stop closes and
 * drops it; start does nothing unless open has succeeded. The generation counter ties each failure
 * report to the stream it came from.
 */
#include "recorder/player/MCsPlayerOutput.h"

#include "recorder/codec/MCsAudioRingBufferDevice.h"

#include <algorithm>

namespace {
MCsPcmStreamFormat toStreamFormat(const QAudioFormat &f)
{
    MCsPcmStreamFormat out;
    out.sampleRate = f.sampleRate();
    out.channels = f.channelCount();
    switch (f.sampleFormat()) {
    case QAudioFormat::UInt8: out.sample = MCsPcmStreamFormat::Sample::UInt8; break;
    case QAudioFormat::Int16: out.sample = MCsPcmStreamFormat::Sample::Int16; break;
    case QAudioFormat::Int32: out.sample = MCsPcmStreamFormat::Sample::Int32; break;
    case QAudioFormat::Float: out.sample = MCsPcmStreamFormat::Sample::Float32; break;
    // Formats without a counterpart leave out.sample at its default.
    default: break;
    }
    return out;
}
} // namespace

MCsPlayerOutput::MCsPlayerOutput(const QAudioFormat &format, QObject *parent)
    : QObject(parent)
    , m_format(format)
{
}

MCsPlayerOutput::~MCsPlayerOutput()
{
    stop();
}

bool MCsPlayerOutput::open()
{
    stop();
    const int generation = ++m_generation;
    m_stream = std::make_unique<MCsPlaybackStream>();
    // On the stream's event thread: hand over to this object's thread.
    m_stream->setFailureCallback([this, generation](const QString &reason) {
        // The call is queued, so stop or another open may run before it. The first open uses
        // generation 2; a stop makes it 3, and a report carrying 2 is dropped.
        QMetaObject::invokeMethod(this, [this, generation, reason] {
            if (generation == m_generation && m_stream)
                emit failed(reason);
        }, Qt::QueuedConnection);
    });
    if (!m_stream->open(QString(), toStreamFormat(m_format))) {
        // Has to be read before the reset below destroys the stream.
        m_error = m_stream->lastError();
        m_stream.reset();
        return false;
    }
    m_error.clear();
    return true;
}

void MCsPlayerOutput::start(MCsAudioRingBufferDevice *ring)
{
    if (!m_stream || !ring)
        return;
    // The ring hands out at most this much per read: asking for a whole
    // number of frames below it keeps every read whole frames.
    const int frame = m_format.bytesPerFrame();
    // Rounds the cap down to whole frames: a cap of 4096 with 6-byte frames would give 4092. An
    // invalid format has no frame size and yields 0, so nothing is started.
    const qint64 maxRead = frame > 0 ? MCsAudioRingBufferDevice::kMaxReadBytes
                                           - MCsAudioRingBufferDevice::kMaxReadBytes % frame
                                     : 0;
    if (maxRead <= 0)
        return;
    m_stream->startPull([ring, maxRead](char *data, qint64 maxBytes) {
        return ring->readAvailable(data, std::min(maxBytes, maxRead));
    });
}

void MCsPlayerOutput::stop()
{
    // Outdates failure reports that are still queued, so they are not emitted later.
    ++m_generation;
    if (m_stream) {
        m_stream->close();
        m_stream.reset();
    }
}

qint64 MCsPlayerOutput::processedUSecs()
{
    return m_stream ? m_stream->playedUSecs() : 0;
}

qint64 MCsPlayerOutput::pendingUSecs()
{
    return m_stream ? m_stream->pendingUSecs() : 0;
}
