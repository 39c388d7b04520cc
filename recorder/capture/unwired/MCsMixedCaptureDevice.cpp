/*
 * Offers microphone and loopback sound, mixed into one PCM stream, as a read-only QIODevice.
 * Incoming bytes collect in two pending buffers, each in its source's format. A pacing thread
 * works out from the elapsed time how many frames are due, converts and mixes that many into
 * m_output, and announces them with readyRead; readData then empties m_output. Missing input
 * becomes silence, so the output follows the clock and not the sources. One mutex guards the
 * buffers and counts, and the methods ending in Locked expect it to be held.
 */
#include "recorder/capture/unwired/MCsMixedCaptureDevice.h"

#include "recorder/capture/helpers/MCsPcmMeasures.h"
#include "recorder/capture/sources/MCsWasapiLoopbackCapture.h"

#include <QAudioSource>
#include <QDebug>
#include <QMutexLocker>

#include <algorithm>
#include <cstring>

// Either source may be null; silence then takes its place. The chunk is at least 1 ms because a
// wait of zero would make pumpLoop spin.
MCsMixedCaptureDevice::MCsMixedCaptureDevice(QAudioSource *microphone, MCsWasapiLoopbackCapture *loopback,
                                             const QAudioFormat &outputFormat, int chunkMs, QObject *parent)
    : QIODevice(parent)
    , m_microphone(microphone)
    , m_loopback(loopback)
    , m_chunkMs(std::max(1, chunkMs))
    , m_outputFormat(outputFormat)
{
    m_options.clipMode = 2;
    m_options.autoGain = true;
    m_options.targetRms = 0.18f;
    m_options.minGain = 0.05f;
    m_options.maxGain = 4.0f;
    m_options.peakLimit = 0.98f;
    m_options.logging = false;
}

MCsMixedCaptureDevice::~MCsMixedCaptureDevice()
{
    stopCapture();
    // A pacing thread left over from a start that never captured.
    stopPump(false);
}

bool MCsMixedCaptureDevice::usable(const QAudioFormat &f)
{
    return f.sampleRate() > 0 && f.channelCount() > 0 && f.sampleFormat() != QAudioFormat::Unknown;
}

// The first usable format wins: the configured one, then the loopback's negotiated one, then the
// microphone's. An invalid result means that nothing can be mixed yet.
QAudioFormat MCsMixedCaptureDevice::effectiveOutputFormat() const
{
    if (usable(m_outputFormat))
        return m_outputFormat;
    if (m_loopback) {
        const QAudioFormat actual = m_loopback->actualFormat();
        if (usable(actual))
            return actual;
        // A running capture that has not negotiated yet decides the format
        // shortly: falling back to the microphone's meanwhile would change the
        // stream's format in mid-run. The frames due meanwhile are mixed then.
        if (m_loopback->isCapturing())
            return QAudioFormat();
    }
    if (m_microphone && usable(m_microphone->format()))
        return m_microphone->format();
    return QAudioFormat();
}

qint64 MCsMixedCaptureDevice::producedFrames() const
{
    QMutexLocker l(&m_mutex);
    return m_producedFrames;
}

bool MCsMixedCaptureDevice::startCapture(const QString &loopbackDeviceId)
{
    if (m_capturing.load())
        return false;
    if (!isOpen() && !open(QIODevice::ReadOnly))
        return false;
    {
        QMutexLocker l(&m_mutex);
        m_micPending.clear();
        m_loopbackPending.clear();
        m_micLeftover.clear();
        m_loopbackLeftover.clear();
        m_output.clear();
        m_micFramesTaken = m_loopbackFramesTaken = m_producedFrames = 0;
        // The clock starts before the sources do, so the time they need to open already counts as
        // frames due.
        m_elapsed.start();
    }
    if (m_microphone) {
        m_micDevice = m_microphone->start();
        if (m_micDevice) {
            m_micConnection = connect(m_micDevice.data(), &QIODevice::readyRead, this, [this] {
                if (m_micDevice)
                    appendMicrophoneData(m_micDevice->readAll());
            });
        }
    }
    if (m_loopback) {
        // Runs on the loopback's sender thread, which is why appendLoopbackData locks. It is set
        // before startCapture because that thread reads it without a lock.
        m_loopback->setDataCallback([this](const char *data, qint64 size) { appendLoopbackData(data, size); });
        m_loopback->startCapture(loopbackDeviceId);
    }
    m_capturing = true;
    m_pumpRunning = true;
    m_pump = std::thread([this] { pumpLoop(); });
    return true;
}

void MCsMixedCaptureDevice::stopCapture()
{
    // The flush mixes what is due up to now while both sources are still in place.
    if (m_capturing.load())
        stopPump(true);
    m_capturing = false;
    // m_mutex must not be held here: the loopback waits for its sender thread, which may itself be
    // waiting for that mutex in appendLoopbackData.
    if (m_loopback)
        m_loopback->stopCapture();
    if (m_microphone) {
        m_microphone->stop();
        disconnectMicSource();
    }
    if (isOpen())
        close();
}

void MCsMixedCaptureDevice::disconnectMicSource()
{
    if (m_micConnection) {
        disconnect(m_micConnection);
        m_micConnection = QMetaObject::Connection();
    }
    m_micDevice.clear();
}

void MCsMixedCaptureDevice::appendMicrophoneData(const QByteArray &bytes)
{
    QMutexLocker l(&m_mutex);
    m_micPending.append(bytes);
}

void MCsMixedCaptureDevice::appendLoopbackData(const char *data, qint64 size)
{
    if (size <= 0)
        return;
    QMutexLocker l(&m_mutex);
    m_loopbackPending.append(data, qsizetype(size));
}

bool MCsMixedCaptureDevice::mixFrames(qint64 frames)
{
    QMutexLocker l(&m_mutex);
    return mixFramesLocked(frames);
}

// Fills block to exactly neededBytes in the output format: first converted bytes left from
// earlier, then newly converted input, then zeros. Surplus goes to leftover. With 3840 needed, 800
// left over and 3900 converted, 3040 are used and 860 kept.
bool MCsMixedCaptureDevice::prepareBlock(const QByteArray &taken, const QAudioFormat &inFormat,
                                         const QAudioFormat &outFormat, qint64 neededBytes, QByteArray &leftover,
                                         QByteArray &block)
{
    block = leftover.left(qsizetype(neededBytes));
    leftover.remove(0, block.size());
    if (block.size() >= neededBytes)
        return true;
    if (!taken.isEmpty() && usable(inFormat) && usable(outFormat)) {
        QByteArray converted;
        if (!convertPcmFormat(taken, inFormat, converted, outFormat)) {
            // Even after a failed conversion the block has its full length, so mixFramesLocked can
            // mix it without looking at the result.
            block.append(QByteArray(qsizetype(neededBytes) - block.size(), '\0'));
            return false;
        }
        const qsizetype use = std::min<qsizetype>(qsizetype(neededBytes) - block.size(), converted.size());
        block.append(converted.constData(), use);
        leftover.append(converted.constData() + use, converted.size() - use);
    }
    if (block.size() < neededBytes)
        block.append(QByteArray(qsizetype(neededBytes) - block.size(), '\0'));
    return true;
}

bool MCsMixedCaptureDevice::mixFramesLocked(qint64 k)
{
    const QAudioFormat out = effectiveOutputFormat();
    if (k <= 0 || !usable(out))
        return false;
    const qint64 frameSize = qint64(out.bytesPerSample()) * out.channelCount();
    if (frameSize == 0)
        return false;

    const QAudioFormat micFormat = m_microphone ? m_microphone->format() : QAudioFormat();
    const QAudioFormat loopFormat = m_loopback ? m_loopback->actualFormat() : QAudioFormat();
    auto takeFrames = [k](QByteArray &pending, const QAudioFormat &f, qint64 &takenCount) {
        const qint64 fs = f.bytesPerFrame();
        if (fs <= 0)
            return QByteArray();
        // Only whole frames leave the buffer. With 4-byte frames and 1003 bytes pending at most
        // 250 go, and 3 bytes wait for the rest of their frame; splitting it would misalign all
        // later samples.
        const qint64 n = std::min<qint64>(k, pending.size() / fs);
        QByteArray taken = pending.left(qsizetype(n * fs));
        pending.remove(0, taken.size());
        takenCount += n;
        return taken;
    };
    // A source whose format is not known yet counts as silent, and its pending bytes stay where
    // they are.
    const bool micOn = m_microphone && usable(micFormat);
    const bool loopOn = m_loopback && usable(loopFormat);
    const QByteArray micTaken = micOn ? takeFrames(m_micPending, micFormat, m_micFramesTaken) : QByteArray();
    const QByteArray loopTaken = loopOn ? takeFrames(m_loopbackPending, loopFormat, m_loopbackFramesTaken)
                                        : QByteArray();

    const qint64 needed = k * frameSize;
    QByteArray micBlock, loopBlock;
    if (micOn)
        prepareBlock(micTaken, micFormat, out, needed, m_micLeftover, micBlock);
    else
        micBlock = QByteArray(qsizetype(needed), '\0');
    if (loopOn)
        prepareBlock(loopTaken, loopFormat, out, needed, m_loopbackLeftover, loopBlock);
    else
        loopBlock = QByteArray(qsizetype(needed), '\0');

    QList<QByteArray> blocks;
    if (!micBlock.isEmpty())
        blocks.append(micBlock);
    if (!loopBlock.isEmpty())
        blocks.append(loopBlock);
    if (blocks.size() == 1) {
        m_output.append(blocks.first());
    } else if (blocks.size() == 2) {
        QByteArray mixed;
        mixPcmBuffers(mixed, blocks, out, m_options);
        m_output.append(mixed);
    }
    return true;
}

qint64 MCsMixedCaptureDevice::mixDueLocked()
{
    const QAudioFormat out = effectiveOutputFormat();
    if (!usable(out) || !m_elapsed.isValid())
        return 0;
    const qint64 rate = out.sampleRate();
    // Counting from the start of the clock keeps late wake-ups from adding up. At 48000 Hz, 1.005
    // s after the start and with 47760 frames produced, 48240 - 47760 = 480 are due.
    qint64 due = rate * m_elapsed.nsecsElapsed() / 1000000000 - m_producedFrames;
    if (due < 1)
        return 0;
    const qint64 chunk = std::max<qint64>(1, qint64(m_chunkMs) * rate / 1000);
    qint64 produced = 0;
    if (due < chunk) {
        if (mixFramesLocked(due))
            produced += due;
    } else {
        // Catches up after a delay: with a chunk of 480 and 1100 due, it mixes 480, 480 and then
        // 140. If a mix fails, due stays at or above the chunk, the remainder is skipped too, and
        // the uncounted frames are due again next time.
        while (due >= chunk && mixFramesLocked(chunk)) {
            produced += chunk;
            due -= chunk;
        }
        if (due >= 1 && due < chunk && mixFramesLocked(due))
            produced += due;
    }
    m_producedFrames += produced;
    return produced;
}

void MCsMixedCaptureDevice::postReadyRead()
{
    // Queued, so that readyRead is emitted on this object's thread and not on the pacing thread.
    // Callers release m_mutex first.
    QMetaObject::invokeMethod(this, [this] { emit readyRead(); }, Qt::QueuedConnection);
}

void MCsMixedCaptureDevice::stopPump(bool flush)
{
    if (!m_pumpRunning.load() && !m_pump.joinable())
        return;
    if (flush) {
        qint64 produced;
        {
            QMutexLocker l(&m_mutex);
            produced = mixDueLocked();
        }
        if (produced > 0)
            postReadyRead();
    }
    {
        std::lock_guard<std::mutex> l(m_pumpWaitMutex);
        // Changed under the wait mutex so that pumpLoop cannot miss the notification between
        // testing the flag and going to sleep.
        m_pumpRunning = false;
    }
    m_pumpWake.notify_all();
    if (m_pump.joinable())
        m_pump.join();
}

void MCsMixedCaptureDevice::pumpLoop()
{
    while (m_pumpRunning.load()) {
        {
            std::unique_lock<std::mutex> l(m_pumpWaitMutex);
            // The predicate makes only a stop end the wait early; a spurious wake-up just goes on
            // waiting.
            m_pumpWake.wait_for(l, std::chrono::milliseconds(m_chunkMs), [this] { return !m_pumpRunning.load(); });
        }
        if (!m_pumpRunning.load())
            break;
        qint64 produced;
        {
            QMutexLocker l(&m_mutex);
            produced = mixDueLocked();
        }
        if (produced > 0)
            postReadyRead();
    }
}

qint64 MCsMixedCaptureDevice::bytesAvailable() const
{
    QMutexLocker l(&m_mutex);
    // Bytes that QIODevice has already moved into its own read buffer are still unread for the
    // caller, so they are added.
    return m_output.size() + QIODevice::bytesAvailable();
}

qint64 MCsMixedCaptureDevice::readData(char *data, qint64 maxSize)
{
    QMutexLocker l(&m_mutex);
    // With nothing mixed yet the result is 0 and not -1, so the reader sees no data for now rather
    // than an error.
    const qint64 n = std::min<qint64>(maxSize, m_output.size());
    if (n > 0) {
        std::memcpy(data, m_output.constData(), size_t(n));
        m_output.remove(0, qsizetype(n));
    }
    return n;
}

qint64 MCsMixedCaptureDevice::writeData(const char *, qint64)
{
    return -1; // read-only
}
