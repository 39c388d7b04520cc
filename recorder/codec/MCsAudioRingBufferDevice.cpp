/*
 * Moves PCM bytes from a blocking writer to a reader through a circular buffer guarded by one
 * mutex. writePcm copies in at m_writePos and waits while the ring is full; both read paths end in
 * readPcm, which copies out at m_readPos and wakes the writer. m_running gates both sides, so open
 * or clear must come before data can flow, and stop or close ends the waits. m_eof says that no
 * more data will come; once the ring is empty too, drained is emitted. Signals go out with the
 * mutex released, because a directly connected receiver may call back in.
 */
#include "recorder/codec/MCsAudioRingBufferDevice.h"

#include <QDebug>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>

MCsAudioRingBufferDevice::MCsAudioRingBufferDevice(QObject *parent)
    : QIODevice(parent)
    , m_buffer(int(kDefaultCapacity), '\0')
{
}

MCsAudioRingBufferDevice::~MCsAudioRingBufferDevice()
{
    // Release a writer blocked on a full ring before the storage goes away.
    qDebug() << "[Ring] close() called";
    {
        QMutexLocker lock(&m_mutex);
        m_running = false;
        m_eof = true;
        m_dataAvailable.wakeAll();
        m_spaceAvailable.wakeAll();
    }
    if (QIODevice::isOpen())
        QIODevice::close();
}

// The caller holds m_mutex. The old bytes stay in the buffer but become unreachable; m_running and
// m_eof are left for the caller to set.
void MCsAudioRingBufferDevice::resetPositionsLocked()
{
    m_size = 0;
    m_readPos = 0;
    m_writePos = 0;
    m_totalRead = 0;
    m_tapCount = 0;
    m_drainedEmitted = false;
    m_readerStarved = false;
}

bool MCsAudioRingBufferDevice::open(OpenMode mode)
{
    qDebug() << "[Ring] open() called, mode=" << mode << "wasOpen=" << isOpen();
    if (isOpen())
        QIODevice::close();
    {
        QMutexLocker lock(&m_mutex);
        m_running = true;
        m_eof = false;
        resetPositionsLocked();
        m_buffer.fill('\0');
    }
    // Unbuffered keeps QIODevice from holding bytes of its own, so m_size stays the whole truth
    // about what is still to be read.
    const bool ok = QIODevice::open(mode | QIODevice::ReadOnly | QIODevice::Unbuffered);
    qDebug() << "[Ring] open() result=" << ok << ", isOpen=" << isOpen();
    return ok && isOpen();
}

void MCsAudioRingBufferDevice::close()
{
    qDebug() << "[Ring] close() called";
    {
        QMutexLocker lock(&m_mutex);
        m_running = false;
        m_eof = true;
        m_dataAvailable.wakeAll();
        m_spaceAvailable.wakeAll();
    }
    QIODevice::close();
}

bool MCsAudioRingBufferDevice::atEnd() const
{
    QMutexLocker lock(&m_mutex);
    return m_eof && m_size == 0;
}

qint64 MCsAudioRingBufferDevice::bytesAvailable() const
{
    QMutexLocker lock(&m_mutex);
    return m_size;
}

void MCsAudioRingBufferDevice::stop()
{
    QMutexLocker lock(&m_mutex);
    qDebug() << "[Ring] stop() called - current state: running=" << m_running << "eof=" << m_eof
             << "size=" << m_size << "totalRead=" << m_totalRead.load();
    m_running = false;
    m_eof = true;
    resetPositionsLocked();
    m_dataAvailable.wakeAll();
    m_spaceAvailable.wakeAll();
    qDebug() << "[Ring] stop() finished - size=" << m_size << "readPos=" << m_readPos << "writePos=" << m_writePos
             << "totalRead=" << m_totalRead.load();
}

// Empties the ring as stop does but leaves it running, so a stopped ring can take data again
// without a new open.
void MCsAudioRingBufferDevice::clear()
{
    QMutexLocker lock(&m_mutex);
    qDebug() << "[Ring] clear() called - current state: running=" << m_running << "eof=" << m_eof
             << "size=" << m_size << "totalRead=" << m_totalRead.load();
    resetPositionsLocked();
    m_eof = false;
    m_running = true;
    m_dataAvailable.wakeAll();
    m_spaceAvailable.wakeAll();
    qDebug() << "[Ring] clear() finished - running=" << m_running;
}

void MCsAudioRingBufferDevice::setEof(bool eof)
{
    bool wake = false;
    {
        QMutexLocker lock(&m_mutex);
        // Withdrawing the end arms drained again, so the next end of stream is reported too.
        if (!eof)
            m_drainedEmitted = false;
        m_eof = eof;
        wake = eof && m_running && takeStarvedLocked();
        m_dataAvailable.wakeAll();
    }
    // A reader that went quiet on an empty ring must read once more to see the end.
    if (wake)
        emit readyRead();
}

// Tests and clears in one step under the caller's lock, so one starved read leads to one
// readyRead.
bool MCsAudioRingBufferDevice::takeStarvedLocked()
{
    const bool starved = m_readerStarved;
    m_readerStarved = false;
    return starved;
}

void MCsAudioRingBufferDevice::setCapacity()
{
    QMutexLocker lock(&m_mutex);
    m_capacity = kPlayerCapacity;
    m_buffer.resize(int(m_capacity));
    // The positions were taken modulo the old capacity, so whatever was queued is dropped with
    // them.
    resetPositionsLocked();
}

void MCsAudioRingBufferDevice::setWaveformChunkBytes(int bytes)
{
    QMutexLocker lock(&m_mutex);
    m_tapChunkBytes = bytes;
    // A quarter of the chunk, but at least 1024 bytes: 16384 gives 4096, while 2000 would give 500
    // and is raised to 1024.
    m_tapThreshold = std::max(kMinTapThreshold, bytes / 4);
}

void MCsAudioRingBufferDevice::setWaveformTapEnabled(bool enabled)
{
    QMutexLocker lock(&m_mutex);
    m_tapEnabled = enabled;
}

qint64 MCsAudioRingBufferDevice::capacity() const
{
    QMutexLocker lock(&m_mutex);
    return m_capacity;
}

int MCsAudioRingBufferDevice::waveformTapThreshold() const
{
    QMutexLocker lock(&m_mutex);
    return m_tapThreshold;
}

bool MCsAudioRingBufferDevice::isRunning() const
{
    QMutexLocker lock(&m_mutex);
    return m_running;
}

void MCsAudioRingBufferDevice::writePcm(const char *data, qint64 len)
{
    if (!data)
        return;
    qint64 written = 0;
    while (written < len) {
        QMutexLocker lock(&m_mutex);
        if (!m_running)
            return;
        // The timeout only bounds each wait; the loop checks both conditions again, so a stop
        // during the wait ends the write and drops the rest of the block.
        while (m_running && m_size >= m_capacity)
            m_spaceAvailable.wait(&m_mutex, kWriterWaitMs);
        if (!m_running)
            return;
        const qint64 n = std::min(m_capacity - m_size, len - written);
        // Splits the copy at the end of the storage: with capacity 2097152, m_writePos 2097000 and
        // n 400, 152 bytes go to the end, 248 to the start, and m_writePos becomes 248.
        const qint64 first = std::min(n, m_capacity - m_writePos);
        std::memcpy(m_buffer.data() + m_writePos, data + written, size_t(first));
        if (n > first)
            std::memcpy(m_buffer.data(), data + written + first, size_t(n - first));
        m_writePos = (m_writePos + n) % m_capacity;
        m_size += n;
        written += n;
        m_dataAvailable.wakeAll();
        if (takeStarvedLocked()) {
            lock.unlock();
            emit readyRead();
        }
    }
}

qint64 MCsAudioRingBufferDevice::readData(char *data, qint64 maxSize)
{
    return readPcm(data, maxSize, true);
}

qint64 MCsAudioRingBufferDevice::readAvailable(char *data, qint64 maxSize)
{
    return readPcm(data, maxSize, false);
}

qint64 MCsAudioRingBufferDevice::readPcm(char *data, qint64 maxSize, bool mayWait)
{
    if (!data || maxSize < 1)
        return 0;
    m_mutex.lock();
    if (!m_running) {
        m_mutex.unlock();
        return 0;
    }
    if (m_size == 0) {
        if (m_eof) {
            if (!m_drainedEmitted) {
                m_drainedEmitted = true;
                qDebug() << "[Ring] drained - EOF and buffer was already empty";
                m_mutex.unlock();
                emit drained();
                return 0;
            }
            m_mutex.unlock();
            return 0;
        }
        if (!mayWait) {
            m_mutex.unlock();
            return 0;
        }
        m_dataAvailable.wait(&m_mutex, kReaderWaitMs);
        const bool haveData = m_running && m_size > 0;
        if (!haveData && m_running && !m_drainedEmitted)
            m_readerStarved = true;
        m_mutex.unlock();
        // The lock was given up in between, so the second call checks the state afresh; passing
        // false limits a read to one wait.
        return haveData ? readPcm(data, maxSize, false) : 0;
    }

    const qint64 n = std::min({m_size, maxSize, kMaxReadBytes});
    const qint64 first = std::min(n, m_capacity - m_readPos);
    std::memcpy(data, m_buffer.constData() + m_readPos, size_t(first));
    if (n > first)
        std::memcpy(data + first, m_buffer.constData(), size_t(n - first));
    m_readPos = (m_readPos + n) % m_capacity;
    m_size -= n;
    m_totalRead += n;

    if (m_tapEnabled) {
        m_tapCount += n;
        // With a threshold of 1024 and reads of 600 bytes, every second read reaches it (1200) and
        // emits its own 600 bytes.
        if (m_tapCount >= m_tapThreshold) {
            // The tap carries the block just read, not everything since the last one.
            const QByteArray copy(data, int(n));
            m_tapCount = 0;
            m_mutex.unlock();
            emit waveformDataReady(copy);
            m_mutex.lock();
        }
    }
    m_spaceAvailable.wakeAll();
    // Checked after the tap has released and retaken the lock, since the state may have changed
    // meanwhile. drained goes out before these last bytes are returned, so it means an empty ring,
    // not finished sound.
    if (m_size == 0 && m_eof && !m_drainedEmitted) {
        m_drainedEmitted = true;
        qDebug() << "[Ring] drained - EOF and buffer empty after read";
        m_mutex.unlock();
        emit drained();
        return n;
    }
    m_mutex.unlock();
    return n;
}
