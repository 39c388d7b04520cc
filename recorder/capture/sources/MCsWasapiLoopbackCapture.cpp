/*
 * Runs a loopback stream on a thread of its own and carries its bytes through a ring buffer to a
 * consumer callback. The stream's packet callback writes into the ring, a sender thread created in
 * run reads from it and calls the consumer, and run itself sets things up, waits and takes them
 * down. A slow consumer therefore holds up the sender and not the packet callback; blocks lost on
 * the way are counted. Callbacks have to be set before startCapture, and stopCapture blocks until
 * a running capture has ended. A capture that ends on its own is reported through failAndEnd.
 */
#include "recorder/capture/sources/MCsWasapiLoopbackCapture.h"

#include "platform/audio/MCsLoopbackStream.h"
#include "platform/system/MCsThreadId.h"
#include "platform/system/MCsThreadPriority.h"
#include "recorder/capture/helpers/MCsLoopbackByteRing.h"
#include "recorder/capture/sources/MCsCaptureEndTexts.h"

#include <QDebug>
#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>
#include <vector>

namespace {

MCsPcmStreamFormat toStreamFormat(const QAudioFormat &f)
{
    MCsPcmStreamFormat s;
    s.sampleRate = f.sampleRate();
    s.channels = f.channelCount();
    switch (f.sampleFormat()) {
    case QAudioFormat::Int16: s.sample = MCsPcmStreamFormat::Sample::Int16; break;
    case QAudioFormat::Int32: s.sample = MCsPcmStreamFormat::Sample::Int32; break;
    case QAudioFormat::Float: s.sample = MCsPcmStreamFormat::Sample::Float32; break;
    default: s.sample = MCsPcmStreamFormat::Sample::Unknown; break; // captured in the endpoint's format
    }
    return s;
}

// An invalid input gives a default, invalid QAudioFormat. A valid one with a sample kind not
// listed here keeps its rate and channels but leaves the sample format unknown.
QAudioFormat toQAudioFormat(const MCsPcmStreamFormat &s)
{
    QAudioFormat f;
    if (!s.isValid())
        return f;
    f.setSampleRate(s.sampleRate);
    f.setChannelCount(s.channels);
    switch (s.sample) {
    case MCsPcmStreamFormat::Sample::UInt8: f.setSampleFormat(QAudioFormat::UInt8); break;
    case MCsPcmStreamFormat::Sample::Int16: f.setSampleFormat(QAudioFormat::Int16); break;
    case MCsPcmStreamFormat::Sample::Int32: f.setSampleFormat(QAudioFormat::Int32); break;
    case MCsPcmStreamFormat::Sample::Float32: f.setSampleFormat(QAudioFormat::Float); break;
    default: break;
    }
    return f;
}

} // namespace

MCsWasapiLoopbackCapture::MCsWasapiLoopbackCapture(const QAudioFormat &requested, QObject *parent)
    : QThread(parent)
    , m_requested(requested)
{
}

MCsWasapiLoopbackCapture::~MCsWasapiLoopbackCapture()
{
    // The thread has to be finished before the members it uses go away; Qt does not allow a
    // running QThread to be destroyed.
    stopCapture();
}

void MCsWasapiLoopbackCapture::setDataCallback(DataCallback cb)
{
    m_dataCallback = std::move(cb);
}

void MCsWasapiLoopbackCapture::setFormatCallback(FormatCallback cb)
{
    m_formatCallback = std::move(cb);
}

void MCsWasapiLoopbackCapture::startCapture(const QString &targetDeviceId)
{
    qDebug() << "MCsWasapiLoopbackCapture::startCapture, targetDevID = " << targetDeviceId;
    m_targetDeviceId = targetDeviceId;
    // A run that is still tearing down is waited for, so that one instance
    // never runs two captures.
    if (!m_running.load() && isRunning())
        wait();
    // The exchange lets only one call start a run. A call during a capture changes
    // m_targetDeviceId but not m_runTarget, so the capture stays on its endpoint.
    if (!m_running.exchange(true)) {
        {
            QMutexLocker l(&m_stateMutex);
            m_lastError.clear();
            m_runTarget = targetDeviceId;
        }
        m_sentBytes = 0;
        m_droppedBytes = 0;
        m_droppedBlocks = 0;
        {
            std::lock_guard<std::mutex> l(m_loopMutex);
            // A signal left from the previous run would cut the first wait of the new one short.
            m_loopSignalled = false;
        }
        start(QThread::InheritPriority);
    }
}

void MCsWasapiLoopbackCapture::stopCapture()
{
    qDebug() << "MCsWasapiLoopbackCapture::stopCapture, targetDevID = " << m_targetDeviceId;
    // Cleared before the thread is woken: the capture loop then finds its condition false, and
    // failAndEnd treats the end as a stop and reports nothing.
    m_running = false;
    if (isRunning()) {
        requestInterruption();
        // Without this the loop could sleep on for up to kWaitPeriodMs, 500 ms, before it looked
        // at the flags.
        wakeLoop();
        // run joins its sender thread before it ends, so after this wait no more data callbacks
        // come from that capture.
        wait();
    }
}

QAudioFormat MCsWasapiLoopbackCapture::actualFormat() const
{
    QMutexLocker l(&m_stateMutex);
    return m_actualFormat;
}

QString MCsWasapiLoopbackCapture::lastError() const
{
    QMutexLocker l(&m_stateMutex);
    return m_lastError;
}

void MCsWasapiLoopbackCapture::wakeLoop()
{
    {
        std::lock_guard<std::mutex> l(m_loopMutex);
        // Set under the mutex so that a signal cannot fall between the waiter's check of the flag
        // and its going to sleep, where it would be lost.
        m_loopSignalled = true;
    }
    m_loopEvent.notify_all();
}

// The exchange also makes sure that one capture reports at most one failure. The reason is stored
// before the signal goes out, so a slot connected to captureFailed can already read it from
// lastError.
void MCsWasapiLoopbackCapture::failAndEnd(const QString &reason)
{
    // Only a capture that was still wanted has failed; a stop is not a failure.
    if (!m_running.exchange(false) || isInterruptionRequested())
        return;
    qWarning() << "MCsWasapiLoopbackCapture: capture ended:" << reason;
    {
        QMutexLocker l(&m_stateMutex);
        m_lastError = reason;
    }
    emit captureFailed(reason);
}

// The objects shared with the stream's callbacks and the sender thread live on this method's
// stack. Once the sender exists, every way out must first close the stream and join the sender, or
// they would use destroyed objects.
void MCsWasapiLoopbackCapture::run()
{
    QString target;
    {
        QMutexLocker l(&m_stateMutex);
        target = m_runTarget;
    }
    // The ring's size depends on the negotiated format, so the packet callback is installed before
    // there is a ring. While this pointer is null, packets are discarded.
    std::atomic<MCsLoopbackByteRing *> ring{nullptr};
    std::atomic<bool> streamFailed{false};
    QString failure;
    std::mutex failureMutex;

    MCsLoopbackStream stream;
    QElapsedTimer sinceStart;              // started before the stream starts delivering
    std::atomic<qint64> firstBlockMs{-1};  // when the first block came, after start
    stream.setPacketCallback([&ring, &sinceStart, &firstBlockMs](const char *data, qint64 bytes, bool silent) {
        // The cheap check spares later packets the clock reading; the compare-exchange lets only
        // the first value replace -1.
        if (firstBlockMs.load(std::memory_order_relaxed) < 0) {
            qint64 none = -1;
            firstBlockMs.compare_exchange_strong(none, sinceStart.elapsed());
        }
        MCsLoopbackByteRing *r = ring.load();
        if (!r)
            return;
        // Silence is stored as zeros of the same length, because leaving it out would shorten the
        // recording and shift all later sound forward.
        if (silent)
            r->writeZeros(quint64(bytes));
        else
            r->write(data, quint64(bytes));
    });
    stream.setFailureCallback([&](MCsLoopbackStream::EndCause cause, const QString &detail) {
        if (!detail.isEmpty())
            qWarning().noquote() << "MCsWasapiLoopbackCapture: the sound server ended the stream:" << detail;
        {
            // The text is stored before streamFailed is set, so run finds the reason in place once
            // it sees the flag.
            std::lock_guard<std::mutex> l(failureMutex);
            failure = MCsCaptureEndTexts::pcSoundEnded(cause, detail);
        }
        streamFailed = true;
        wakeLoop();
    });

    const MCsPcmStreamFormat requested = toStreamFormat(m_requested);
    if (!requested.isValid())
        qDebug() << "MCsWasapiLoopbackCapture: requested format has no stream form, using the endpoint's format";
    if (!stream.open(target, requested)) {
        failAndEnd(MCsCaptureEndTexts::pcSoundNotStarted(stream.lastError()));
        return;
    }
    const MCsPcmStreamFormat negotiated = stream.negotiatedFormat();
    const QAudioFormat actual = toQAudioFormat(negotiated);
    // A difference is only logged. The capture goes on in the negotiated format, which the
    // consumer learns from the format callback or actualFormat.
    if (actual.channelCount() != m_requested.channelCount() || actual.sampleRate() != m_requested.sampleRate()
        || actual.bytesPerSample() != m_requested.bytesPerSample()) {
        qDebug() << "[AudioFormat Mismatch] Requested vs Final:";
        if (actual.channelCount() != m_requested.channelCount())
            qDebug() << "  Channels:" << "requested =" << m_requested.channelCount() << "final =" << actual.channelCount();
        if (actual.sampleRate() != m_requested.sampleRate())
            qDebug() << "  SampleRate:" << "requested =" << m_requested.sampleRate() << "final =" << actual.sampleRate();
        if (actual.bytesPerSample() != m_requested.bytesPerSample())
            qDebug() << "  BitsPerSample:" << "requested =" << m_requested.bytesPerSample() * 8
                     << "final =" << actual.bytesPerSample() * 8;
    }
    {
        QMutexLocker l(&m_stateMutex);
        m_actualFormat = actual;
    }
    qDebug() << "m_actualFormat:" << "rate=" << actual.sampleRate() << "channels=" << actual.channelCount()
             << "format=" << actual.sampleFormat() << "endpoint=" << stream.endpointId();
    if (m_formatCallback)
        m_formatCallback(actual);

    // With 8-byte frames at 48000 Hz, avgBps is 384000 and the ring asks for 768000 bytes, 2 s of
    // sound; the 4-frame minimum would be 32 bytes. The lower bound of 1 keeps the remainder below
    // from dividing by zero.
    const quint64 blockAlign = quint64(qMax(1, negotiated.bytesPerFrame()));
    const quint64 avgBps = blockAlign * quint64(negotiated.sampleRate);
    const quint64 desired = qMax(avgBps * kRingMs / 1000, kRingMinFrames * blockAlign);
    MCsLoopbackByteRing byteRing(desired, int(blockAlign));
    qDebug() << "ring: avgBps=" << avgBps << " desired=" << desired << " capacity(pow2)=" << byteRing.capacity();
    ring = &byteRing;

    const int chunkMs = int(1000 / kChunkDivisor);
    // A fiftieth of a second, cut down to whole frames so that no block handed to the consumer
    // splits one. At 48000 Hz with 8-byte frames this is 7680 bytes, 960 frames; at 11025 Hz,
    // 88200 / 50 = 1764 is cut to 1760, 220 frames.
    quint64 chunk = qMax(blockAlign, avgBps / kChunkDivisor);
    chunk -= chunk % blockAlign;
    if (chunk == 0)
        chunk = kFallbackChunk;
    std::atomic<bool> senderRunning{true};
    std::thread sender([this, &byteRing, &senderRunning, chunk, chunkMs] {
        MCsThreadId::setCurrentName("mcs-pc-sender");
        std::vector<char> buffer(chunk, 0);
        // Above normal so the consumer keeps pace; ordinary users may not
        // raise a priority on Linux, and the sender then runs at normal.
        QString refusal;
        if (MCsThreadPriority::raiseCurrentThread(&refusal))
            qDebug() << "MCsWasapiLoopbackCapture: sender thread priority raised above normal";
        else
            qDebug() << "MCsWasapiLoopbackCapture: sender thread priority above normal refused, staying at normal:"
                     << refusal;
        qDebug() << "MCsWasapiLoopbackCapture: sender thread started, chunk=" << chunk;
        // Whole chunks while the stream delivers; a rest shorter than a chunk
        // waits for the packets that complete it, or goes once the stream has
        // paused for a chunk's time (and at the end). Servers whose packets
        // are shorter than a chunk (PulseAudio hands a null sink's monitor
        // over in 5 ms pieces) then still reach the graph in chunk-sized
        // frames: the mixer bounds each input's queue by a number of frames,
        // and frames a quarter the size would give its tick thread only a
        // quarter of the time to be late before audio is thrown away.
        auto deliverAvailable = [&](bool wholeChunksOnly) {
            quint64 n;
            // With a chunk of 7680 and 17000 bytes waiting, two full blocks go out. The remaining
            // 1640 bytes stay in the ring if only whole chunks are wanted; otherwise they follow
            // as a shorter block, and the loop ends when read returns 0.
            while ((!wholeChunksOnly || byteRing.available() >= chunk)
                   && (n = byteRing.read(buffer.data(), chunk)) > 0) {
                if (m_dataCallback) {
                    // An exception that left the thread function would terminate the program. The
                    // block is not offered again after one, and its bytes still count as sent.
                    try {
                        m_dataCallback(buffer.data(), qint64(n));
                    } catch (const std::exception &e) {
                        qWarning() << "m_dataCallback exception:" << e.what();
                    } catch (...) {
                        qWarning() << "m_dataCallback exception";
                    }
                }
                m_sentBytes.fetch_add(n);
            }
        };
        // Lost blocks are counted as they happen and reported, so a gap in a
        // recording can be traced to the consumer falling behind.
        int dropWarnings = 0;
        auto noteDrops = [&] {
            // The ring's counters are running totals, so the value exchanged out gives the
            // increase since the last look. The log stops after 10 warnings, while the counters go
            // on.
            const quint64 blocks = byteRing.droppedBlocks();
            const quint64 before = m_droppedBlocks.exchange(blocks);
            m_droppedBytes = byteRing.droppedBytes();
            if (blocks > before && dropWarnings++ < kDropWarningLimit)
                qWarning() << "MCsWasapiLoopbackCapture: consumer fell behind," << (blocks - before)
                           << "captured block(s) dropped; total" << blocks << "blocks," << byteRing.droppedBytes()
                           << "bytes";
        };
        while (senderRunning.load()) {
            // A waiting rest shortens the wait to one chunk's time, 20 ms; if no write comes
            // within it, the rest goes out as it is. With an empty ring nothing is held back, so
            // the long wait of 500 ms does no harm.
            const bool restWaiting = byteRing.available() > 0;
            const bool wrote = byteRing.waitForData(restWaiting ? chunkMs : kWaitPeriodMs);
            deliverAvailable(wrote);
            noteDrops();
        }
        // What was captured before the end still reaches the consumer.
        deliverAvailable(false);
        noteDrops();
        qDebug() << "MCsWasapiLoopbackCapture: sender thread exits";
    });

    sinceStart.start();
    if (!stream.start()) {
        const QString reason = MCsCaptureEndTexts::pcSoundNotStarted(stream.lastError());
        stream.close();
        // The sender refers to byteRing and senderRunning, so it is joined before they go out of
        // scope; destroying a std::thread that is still joinable would also end the program.
        senderRunning = false;
        byteRing.wake();
        sender.join();
        ring = nullptr;
        failAndEnd(reason);
        return;
    }

    // A source that stays silent after its start would record nothing but
    // silence padding: say so in the log rather than let it pass unnoticed.
    bool firstBlockNoted = false;
    bool reportedNoData = false;
    const QString endpoint = stream.endpointId();
    // Ends on stopCapture, on an interruption request or on a failure of the stream; only the last
    // leaves a reason to report.
    while (m_running.load() && !isInterruptionRequested() && !streamFailed.load()) {
        {
            std::unique_lock<std::mutex> l(m_loopMutex);
            // wakeLoop ends this wait early; otherwise the loop turns about every 500 ms, which is
            // also how finely the no-data limit below is checked.
            m_loopEvent.wait_for(l, std::chrono::milliseconds(kWaitPeriodMs), [this] { return m_loopSignalled; });
            m_loopSignalled = false;
        }
        const qint64 first = firstBlockMs.load();
        // The time was taken in the packet callback, so the log shows when the block came and not
        // when this loop noticed it, which can be up to 500 ms later.
        if (!firstBlockNoted && first >= 0) {
            firstBlockNoted = true;
            if (reportedNoData)
                qWarning().noquote() << "MCsWasapiLoopbackCapture: first PC sound block from" << endpoint << "came"
                                     << first << "ms after the start";
            else
                qDebug().noquote() << "MCsWasapiLoopbackCapture: first PC sound block from" << endpoint << "after"
                                   << first << "ms";
        } else if (!firstBlockNoted && !reportedNoData && sinceStart.elapsed() >= kNoDataWarningMs) {
            // Keeps the warning to one per run, and turns the later message about the first block
            // into a warning as well.
            reportedNoData = true;
            qWarning().noquote() << "MCsWasapiLoopbackCapture: the sound server has delivered no PC sound from"
                                 << endpoint << "for" << sinceStart.elapsed() << "ms since the start";
        }
    }

    qDebug() << "MCsWasapiLoopbackCapture: capture loop left, cleaning up";
    stream.close(); // no packet arrives after this returns
    ring = nullptr;
    // The sender is told to stop only after the stream has closed, so its final pass also picks up
    // the last packets. The wake cuts short a wait that could last 500 ms, and the join must come
    // before byteRing is destroyed.
    senderRunning = false;
    byteRing.wake();
    sender.join();
    // Read again after the join, when no thread writes to or reads from the ring any more, so
    // these are the final totals.
    m_droppedBytes = byteRing.droppedBytes();
    m_droppedBlocks = byteRing.droppedBlocks();
    qDebug() << "MCsWasapiLoopbackCapture: capture ended: totalSentBytes=" << m_sentBytes.load()
             << " droppedBytes=" << byteRing.droppedBytes() << " droppedBlocks=" << byteRing.droppedBlocks();
    // Reported last, so a receiver of captureFailed finds the remaining data delivered and the
    // counters final. If stopCapture came in the meantime, failAndEnd stays silent.
    if (streamFailed.load()) {
        QString reason;
        {
            std::lock_guard<std::mutex> l(failureMutex);
            reason = failure;
        }
        failAndEnd(reason);
    }
}
