/*
 * Ends an audio path of the graph: pushFrame() filters a frame by kind, active state and format,
 * records it in the counters and the bounded history, and deliver() passes its samples to the
 * callbacks, the byte buffer or the device writer. Buffer and device mode share m_buffer and
 * makeRoomLocked(), so the overflow policy and the watermarks apply to both. Buffer, history and
 * formats have a mutex each, and the watermark, format and data signals are emitted after
 * unlocking. The writer receives its chunks as queued calls on the thread it lives on, so a slow
 * device does not hold up a pushing thread other than its own.
 */
#include "recorder/capture/graph/MCsAudioOutputNode.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <exception>

namespace {
// Old bytes are discarded in steps of this size, so slightly more than strictly needed may go.
constexpr qint64 kDropStepBytes = 1024;
// The counter is tested before it is incremented, so the 1st, 11th, 21st overflow and so on raise
// the signal.
constexpr int kOverflowSignalEvery = 10;
// Shared by every output node of the process.
std::atomic<qint64> g_bufferOverflows{0};
}

MCsAudioOutputNode::MCsAudioOutputNode(const QString &id)
    : MCsOutputNode(id)
{
    qDebug() << "[MCsAudioOutputNode] Created node:" << id;
}

MCsAudioOutputNode::~MCsAudioOutputNode()
{
    // The qualified call names the version that runs here: virtual dispatch in a destructor no
    // longer reaches a derived class.
    MCsAudioOutputNode::release();
    qDebug() << "[MCsAudioOutputNode] Destroyed node:" << id();
}

void MCsAudioOutputNode::setExpectedFormat(const MCsAudioFormat &format)
{
    {
        QMutexLocker lock(&m_formatMutex);
        m_expectedFormat = format;
    }
    qDebug() << "[MCsAudioOutputNode] Expected format set:" << format.toString();
}

MCsAudioFormat MCsAudioOutputNode::expectedFormat() const
{
    QMutexLocker lock(&m_formatMutex);
    return m_expectedFormat;
}

void MCsAudioOutputNode::setOutputMode(int mode)
{
    m_outputMode = mode;
    qDebug() << "[MCsAudioOutputNode] Output mode set to:" << mode;
}

// All three limits change under one lock, so a push never works with a mix of old and new values.
// The order low < high <= capacity is not checked and is up to the caller; a high mark the buffer
// cannot reach never raises its signal.
void MCsAudioOutputNode::setBufferLimits(qint64 capacity, qint64 highWatermark, qint64 lowWatermark)
{
    QMutexLocker lock(&m_bufferMutex);
    m_capacity = capacity;
    m_highWatermark = highWatermark;
    m_lowWatermark = lowWatermark;
}

// Stored without a lock while deliver() reads it on the pushing thread, so it has to be set before
// frames flow.
void MCsAudioOutputNode::setFrameCallback(FrameCallback callback)
{
    m_frameCallback = std::move(callback);
}

void MCsAudioOutputNode::setDataCallback(DataCallback callback)
{
    m_dataCallback = std::move(callback);
}

bool MCsAudioOutputNode::initialize(MCsGraphClock *clock)
{
    setClock(clock);
    // Frames are accepted from here on, even before start().
    m_active = 1;
    qDebug() << "[MCsAudioOutputNode] Initialized";
    return true;
}

void MCsAudioOutputNode::start()
{
    MCsOutputNode::start();
    m_active = 1;
    qDebug() << "[MCsAudioOutputNode] Started";
}

void MCsAudioOutputNode::stop()
{
    MCsOutputNode::stop();
    // Cleared before the wake-up below, because a writer blocked in makeRoomLocked() tests it
    // again on waking and would otherwise go back to waiting.
    m_active = 0;
    {
        // Holding the mutex closes the gap between a writer's last test of its condition and its
        // wait; a wake-up in that gap would be lost.
        QMutexLocker lock(&m_bufferMutex);
        m_spaceAvailable.wakeAll();
        m_dataAvailable.wakeAll();
    }
    qDebug() << "[MCsAudioOutputNode] Stopped";
}

void MCsAudioOutputNode::release()
{
    // Base release: stop (virtual) and unbind every output port.
    MCsOutputNode::release();
    m_writer.reset();
    {
        QMutexLocker lock(&m_bufferMutex);
        m_buffer.clear();
        m_highWatermarkReached = false;
        m_spaceAvailable.wakeAll();
    }
    {
        QMutexLocker lock(&m_historyMutex);
        m_history.clear();
        m_lastFrame.reset();
    }
    qDebug() << "[MCsAudioOutputNode] Released";
}

void MCsAudioOutputNode::pushFrame(MCsMediaFramePtr frame)
{
    pushFrame(QString(), std::move(frame));
}

void MCsAudioOutputNode::pushFrame(const QString &, MCsMediaFramePtr frame)
{
    if (!frame)
        return;
    // A null frame is ignored without a trace, while a frame of another kind or one arriving while
    // inactive counts as dropped. The kind test is also what makes the static cast below valid.
    if (frame->type() != MCsMediaFrame::AudioKind || !m_active.load()) {
        ++m_framesDropped;
        return;
    }
    MCsAudioFramePtr audio = std::static_pointer_cast<MCsAudioFrame>(frame);

    bool changed = false;
    MCsAudioFormat expected;
    {
        QMutexLocker lock(&m_formatMutex);
        if (audio->format != m_currentFormat) {
            m_currentFormat = audio->format;
            changed = true;
        }
        expected = m_expectedFormat;
    }
    // Emitted after unlocking, so a directly connected slot can call currentFormat() without
    // deadlocking.
    if (changed) {
        qDebug() << "[MCsAudioOutputNode] Format changed to:" << audio->format.toString();
        emit formatChanged(audio->format);
    }

    // An expected sample rate of 0 turns the check off. With 48000 Hz expected and a 44100 Hz
    // frame, DropMismatched ends here, AcceptMismatched passes the frame on unconverted, and
    // AdaptToFrame makes 44100 Hz the expectation, so the next such frame matches and is not
    // counted.
    if (expected.sampleRate != 0
        && (audio->format.sampleRate != expected.sampleRate || audio->format.channels != expected.channels
            || audio->format.bitsPerSample != expected.bitsPerSample)) {
        ++m_formatMismatches;
        switch (m_formatPolicy) {
        case DropMismatched:
            ++m_framesDropped;
            qDebug() << "[MCsAudioOutputNode] pushFrame: format mismatch, dropping frame";
            return;
        case AcceptMismatched:
            break;
        case AdaptToFrame:
            qDebug() << "[MCsAudioOutputNode] Auto-adapting to new format:" << audio->format.toString();
            {
                QMutexLocker lock(&m_formatMutex);
                m_expectedFormat = audio->format;
            }
            break;
        default:
            qDebug() << "[MCsAudioOutputNode] pushFrame: format mismatch, dropping frame";
            return;
        }
    }

    ++m_framesReceived;
    m_bytesReceived += audio->samples.size();
    qint64 unset = -1;
    // The exchange succeeds only while the value is still -1, so later frames leave the first
    // timestamp alone.
    m_firstPts.compare_exchange_strong(unset, audio->ptsNs);
    m_lastPts = audio->ptsNs;

    {
        QMutexLocker lock(&m_historyMutex);
        // Under DropOldest the history slides: with 100 frames held, the next one pushes out the
        // front and the size stays at 100.
        if (qint64(m_history.size()) >= kHistoryLimit) {
            if (m_overflowPolicy == DropOldest)
                m_history.pop_front();
            ++m_framesDropped;
        }
        if (qint64(m_history.size()) < kHistoryLimit) {
            m_history.push_back(audio);
            m_lastFrame = audio;
        }
    }

    deliver(audio);
    emit frameReceived(audio);
}

void MCsAudioOutputNode::deliver(const MCsAudioFramePtr &frame)
{
    // A frame without samples reaches no callback or buffer, although pushFrame() has already
    // counted it as received.
    if (frame->samples.isEmpty()) {
        ++m_framesDropped;
        return;
    }
    switch (m_outputMode) {
    case CallbackMode:
        if (m_frameCallback) {
            // An exception from the callback stops here and costs one frame; otherwise it would
            // unwind through pushFrame() into the caller.
            try {
                m_frameCallback(frame);
            } catch (const std::exception &e) {
                qWarning() << "[MCsAudioOutputNode] frameCallback threw exception:" << e.what();
                ++m_framesDropped;
            } catch (...) {
                ++m_framesDropped;
            }
        }
        if (m_dataCallback)
            m_dataCallback(frame->samples, frame->ptsNs);
        break;
    case DeviceMode:
        if (!m_device) {
            qWarning() << "[MCsAudioOutputNode] No IODevice set, falling back to buffer mode";
            appendToBuffer(frame->samples);
        } else if (!m_writer) {
            qWarning() << "[MCsAudioOutputNode] IODeviceWriter not initialized, falling back to buffer mode";
            appendToBuffer(frame->samples);
        } else {
            deliverToDevice(frame->samples);
        }
        break;
    // BufferMode and any unknown mode value land here.
    default:
        appendToBuffer(frame->samples);
        if (m_dataCallback)
            m_dataCallback(frame->samples, frame->ptsNs);
        break;
    }
}

void MCsAudioOutputNode::setWriter(std::shared_ptr<IODeviceWriter> writer)
{
    m_writer = std::move(writer);
}

// Queues the new bytes behind the older ones, then sends off the front of the buffer, so byte
// order is kept. One call sends at most one chunk: a 100 KiB frame on an empty buffer sends 64 KiB
// and leaves 36 KiB for the next call.
void MCsAudioOutputNode::deliverToDevice(const QByteArray &bytes)
{
    bool high = false;
    bool low = false;
    QByteArray chunk;
    {
        QMutexLocker lock(&m_bufferMutex);
        if (makeRoomLocked(bytes.size())) {
            m_buffer.append(bytes);
            // The exchange reports only the step from below to above: the signal does not repeat
            // until the flag is cleared at the low mark or by takeBuffer(). With the defaults it
            // fires at 8 MiB and is armed again at 2 MiB.
            if (m_buffer.size() >= m_highWatermark && !m_highWatermarkReached.exchange(true))
                high = true;
        }
        // Device writes leave in chunks of at most 64 KiB, off the audio thread.
        chunk = m_buffer.left(int(std::min<qint64>(m_buffer.size(), kDeviceChunkBytes)));
        m_buffer.remove(0, chunk.size());
        if (m_buffer.size() <= m_lowWatermark) {
            if (m_highWatermarkReached.exchange(false))
                low = true;
            m_spaceAvailable.wakeOne();
        }
    }
    if (high)
        emit bufferHighWatermark();
    if (low)
        emit bufferLowWatermark();
    // The local copy keeps the writer alive while the call is being posted.
    const std::shared_ptr<IODeviceWriter> writer = m_writer;
    if (chunk.isEmpty() || !writer)
        return;
    // A writer whose thread has ended would never run the call: the chunk
    // would sit in a dead event queue. Keep it in the buffer instead.
    QThread *writerThread = writer->thread();
    const bool deliverable = writerThread
                             && (writerThread->isRunning()
                                 || (QCoreApplication::instance()
                                     && writerThread == QCoreApplication::instance()->thread()));
    // A queued call returns no result, so success here means only that the chunk was posted. Write
    // errors show up in the writer's own counters and lastError().
    if (deliverable
        && QMetaObject::invokeMethod(writer.get(), "writeDataSlot", Qt::QueuedConnection, Q_ARG(QByteArray, chunk)))
        return;
    ++m_deviceCallFailures;
    qWarning() << "[MCsAudioOutputNode] Failed to invoke IODeviceWriter::writeDataSlot";
    // The buffer was unlocked in the meantime and may have grown, so room is checked again. The
    // chunk holds the oldest bytes and therefore goes back to the front.
    QMutexLocker lock(&m_bufferMutex);
    if (m_buffer.size() + chunk.size() > m_capacity)
        ++m_framesDropped;
    else
        m_buffer.prepend(chunk);
}

MCsAudioOutputNodeIODeviceWriter::MCsAudioOutputNodeIODeviceWriter(QIODevice *device, QObject *parent)
    : QObject(parent)
    , m_device(device)
{
}

QString MCsAudioOutputNodeIODeviceWriter::lastError() const
{
    QMutexLocker lock(&m_errorMutex);
    return m_lastError;
}

void MCsAudioOutputNodeIODeviceWriter::fail(const QString &error)
{
    {
        QMutexLocker lock(&m_errorMutex);
        m_lastError = error;
    }
    ++m_errors;
}

// Loops until the device has taken all bytes, an error occurs or the time limit passes. The limit
// covers the whole call but is tested only between writes, so a single blocking write can exceed
// it.
qint64 MCsAudioOutputNodeIODeviceWriter::writeDataSlot(QByteArray data)
{
    if (!m_device) {
        fail(QStringLiteral("IODevice is null"));
        return -1;
    }
    if (data.isEmpty())
        return 0;
    if (!m_device->isOpen() && !m_device->open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("IODevice not open and open() failed"));
        qWarning() << "[IODeviceWriter] Failed to open device for writing";
        return -1;
    }
    QElapsedTimer timer;
    timer.start();
    qint64 written = 0;
    while (written < data.size()) {
        if (timer.elapsed() > kWriteTimeoutMs) {
            fail(QStringLiteral("IODevice write timeout"));
            return written > 0 ? written : -1;
        }
        const qint64 n = m_device->write(data.constData() + written, data.size() - written);
        if (n < 0) {
            fail(QStringLiteral("IODevice write returned error"));
            return -1;
        }
        // Zero means the device takes nothing at the moment. The short sleep avoids a busy loop,
        // and the time limit above ends the retries.
        if (n == 0) {
            QThread::msleep(kZeroWriteRetryMs);
            continue;
        }
        // If 40000 of 65536 bytes are taken, one partial write is counted and the loop goes on
        // with the remaining 25536.
        if (written + n < data.size())
            ++m_partialWrites;
        written += n;
        m_bytesWritten += n;
    }
    // QIODevice itself has no flush(), hence the cast; it hands the bytes QFile still buffers to
    // the system after each chunk.
    if (auto *file = qobject_cast<QFile *>(m_device)) {
        if (!file->flush()) {
            QMutexLocker lock(&m_errorMutex);
            m_lastError = QStringLiteral("QFile::flush() failed");
        }
    }
    return written;
}

// Decides whether n more bytes may be appended, applying the overflow policy when they do not fit.
// The caller must hold m_bufferMutex and append before letting it go, or the room may be gone
// again.
bool MCsAudioOutputNode::makeRoomLocked(qint64 n)
{
    if (m_buffer.size() + n <= m_capacity)
        return true;
    if (g_bufferOverflows.fetch_add(1) % kOverflowSignalEvery == 0)
        emit bufferOverflow();
    switch (m_overflowPolicy) {
    case DropOldest:
        // With a full buffer and 3840 new bytes, three steps free 3072, which is too little, and
        // the fourth brings it to 4096.
        while (m_buffer.size() + n > m_capacity && !m_buffer.isEmpty())
            m_buffer.remove(0, int(std::min<qint64>(kDropStepBytes, m_buffer.size())));
        return true;
    case Reject:
        ++m_framesDropped;
        return false;
    case BlockWriter: {
        QDeadlineTimer deadline(m_blockTimeoutMs);
        ++m_blockedWriters;
        // wait() releases the mutex, which lets takeBuffer() empty the buffer meanwhile. The
        // condition is tested after every wake-up, since a wake-up does not prove there is enough
        // room; stop() ends the loop through m_active.
        while (m_buffer.size() + n > m_capacity && m_active.load()) {
            if (deadline.hasExpired())
                break;
            m_spaceAvailable.wait(&m_bufferMutex, deadline);
        }
        --m_blockedWriters;
        // Room decides, not the reason the loop ended: space that appears just at the deadline is
        // still used.
        if (m_buffer.size() + n <= m_capacity)
            return true;
        ++m_framesDropped;
        return false;
    }
    default:
        return false;
    }
}

void MCsAudioOutputNode::appendToBuffer(const QByteArray &bytes)
{
    bool high = false;
    bool ready = false;
    {
        QMutexLocker lock(&m_bufferMutex);
        if (!makeRoomLocked(bytes.size()))
            return;
        m_buffer.append(bytes);
        if (m_buffer.size() >= m_highWatermark && !m_highWatermarkReached.exchange(true))
            high = true;
        if (!m_buffer.isEmpty()) {
            m_dataAvailable.wakeOne();
            ready = true;
        }
    }
    // The flags carry the outcome out of the locked block, so a slot may call takeBuffer()
    // directly from either signal.
    if (high)
        emit bufferHighWatermark();
    if (ready)
        emit dataReady();
}

QByteArray MCsAudioOutputNode::takeBuffer()
{
    bool low = false;
    QByteArray out;
    {
        QMutexLocker lock(&m_bufferMutex);
        // Swapping with an empty array hands over the whole content without copying bytes and
        // leaves the buffer empty.
        out.swap(m_buffer);
        if (m_highWatermarkReached.exchange(false))
            low = true;
        // The entire capacity is free now, so every blocked writer gets to check again.
        m_spaceAvailable.wakeAll();
    }
    if (low)
        emit bufferLowWatermark();
    return out;
}

qint64 MCsAudioOutputNode::bufferedBytes() const
{
    QMutexLocker lock(&m_bufferMutex);
    return m_buffer.size();
}

MCsAudioFormat MCsAudioOutputNode::currentFormat() const
{
    QMutexLocker lock(&m_formatMutex);
    return m_currentFormat;
}

// Null until a frame has entered the history, and again after release().
MCsAudioFramePtr MCsAudioOutputNode::lastFrame() const
{
    QMutexLocker lock(&m_historyMutex);
    return m_lastFrame;
}

int MCsAudioOutputNode::historySize() const
{
    QMutexLocker lock(&m_historyMutex);
    return int(m_history.size());
}
