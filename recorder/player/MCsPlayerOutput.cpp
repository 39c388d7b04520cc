#include "recorder/player/MCsPlayerOutput.h"

#include <QIODevice>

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
    default: break;
    }
    return out;
}
} // namespace

MCsPlayerOutput::MCsPlayerOutput(const QAudioFormat &format, QObject *parent)
    : QObject(parent)
    , m_format(format)
{
    m_feedTimer.setInterval(kFeedIntervalMs);
    m_feedTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_feedTimer, &QTimer::timeout, this, &MCsPlayerOutput::feed);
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
        QMetaObject::invokeMethod(this, [this, generation, reason] {
            if (generation == m_generation && m_stream) {
                m_feedTimer.stop();
                emit failed(reason);
            }
        }, Qt::QueuedConnection);
    });
    if (!m_stream->open(QString(), toStreamFormat(m_format))) {
        m_error = m_stream->lastError();
        m_stream.reset();
        return false;
    }
    m_error.clear();
    return true;
}

void MCsPlayerOutput::start(QIODevice *source)
{
    m_source = source;
    if (!m_stream || !source)
        return;
    feed();
    m_feedTimer.start();
}

void MCsPlayerOutput::stop()
{
    ++m_generation;
    m_feedTimer.stop();
    m_source = nullptr;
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

void MCsPlayerOutput::feed()
{
    if (!m_stream || !m_source)
        return;
    for (;;) {
        const qint64 room = m_stream->writableBytes();
        if (room <= 0)
            return;
        // A source with nothing buffered yet is not read (the ring would wait
        // for its writer here); one at its end is, so it can report the end.
        if (m_source->bytesAvailable() <= 0 && !m_source->atEnd())
            return;
        if (m_chunk.size() < room)
            m_chunk.resize(int(room));
        const qint64 n = m_source->read(m_chunk.data(), room);
        if (n <= 0 || !m_stream)
            return;
        m_stream->write(m_chunk.constData(), n);
    }
}
