/*
 * Cuts PCM records of varying size into frame-aligned chunks and runs them in order through a
 * first, several middle and a last stage. enqueue fills the open chunk under m_mutex, and a chunk
 * that is full, overdue or interrupted moves to m_queue, from which processLoop takes one item at
 * a time. Buffers are borrowed from m_pool and go back there once processed or dropped. Commands
 * travel through the same queue as audio, so they keep their place in the stream. requestStop
 * closes the intake and lets the queue drain, while requestAbort gives up what is still queued.
 */
#include "recorder/pipeline/MCsPLAudioPipelineWorker.h"
#include "recorder/pipeline/MCsPLBoundedStop.h"

#include <QDebug>
#include <cxxabi.h>
#include <QThread>
#include <exception>

namespace {
constexpr double kGrowThreshold = 0.2;
constexpr double kGrowFactor = 0.1;
constexpr int kDrainPollMs = 5;

bool formatSet(const QAudioFormat &f)
{
    return f.sampleRate() > 0 && f.channelCount() > 0 && f.sampleFormat() != QAudioFormat::Unknown;
}
} // namespace

MCsPLAudioPipelineWorker::MCsPLAudioPipelineWorker(void *context, int poolItems, int chunkBytes, int flushMs,
                                                   const QString &name)
    : m_chunkBytes(chunkBytes), m_flushMs(flushMs), m_context(context), m_name(name)
{
    // The pool only grows from a non-empty start: an empty one would refuse
    // every chunk, and a refused chunk is lost audio.
    m_pool.init(std::max(1, poolItems), std::max(1, int(chunkBytes * 1.1)), kGrowThreshold, kGrowFactor);
}

MCsPLAudioPipelineWorker::~MCsPLAudioPipelineWorker()
{
    // Gives the loop the chance to run the queued items through the stages before the rest is
    // released here. If the loop never ran and items are queued, the progress count stands still
    // and this wait lasts kStallTimeoutMs.
    stop();
    QMutexLocker lock(&m_mutex);
    if (m_chunk)
        m_pool.release(m_chunk);
    m_chunk = nullptr;
    for (MCsPcmBuffer *b : std::as_const(m_queue))
        m_pool.release(b);
    m_queue.clear();
    m_first.reset();
    m_middle.clear();
    m_last.reset();
}

void MCsPLAudioPipelineWorker::setStages(const MCsPLIAudioProcessorPtr &first,
                                         const QList<MCsPLIAudioProcessorPtr> &middle,
                                         const MCsPLIAudioProcessorPtr &last)
{
    // The loop copies the three members under this lock for each item it takes, so new stages
    // apply from the next item on and never halfway through one.
    QMutexLocker lock(&m_mutex);
    m_first = first;
    m_middle = middle;
    m_last = last;
}

void MCsPLAudioPipelineWorker::enqueue(const MCsPLIAudioProcessorResultPack &record)
{
    QMutexLocker lock(&m_mutex);
    if (m_stopRequested || !m_accepting)
        return;
    if (record.controlCommand != NoCommand) {
        if (!record.data.isEmpty()) {
            const QString msg = QStringLiteral("Fatal error: controlCommand (%1) is not NoCommand but has data (size=%2).")
                                    .arg(record.controlCommand)
                                    .arg(record.data.size());
            qCritical() << "MCsPLAudioPipelineWorker:" << msg;
            // The mutex is not recursive: a directly connected slot that called requestStop or
            // requestAbort with the lock still held would deadlock.
            lock.unlock();
            emit pipelineFailed(record.frameIdx, 0, m_name, msg);
            return;
        }
        // The open chunk goes out first so that the command follows the audio that came before it.
        // A partial frame is dropped, because the bytes that would complete it must not be joined
        // across a command.
        commitChunkLocked();
        m_remainder.clear();
        MCsPcmBuffer *item = m_pool.acquire();
        if (!item) {
            qWarning() << "MCsPLAudioPipelineWorker: failed to enqueue command item (pool exhausted)";
            return;
        }
        resetBuffer(item);
        item->frameIdx = record.frameIdx;
        item->format = record.format;
        item->controlCommand = record.controlCommand;
        item->allSilent = true;
        item->frameCount = 0;
        m_queue.append(item);
        m_wake.wakeOne();
        qDebug() << "MCsPLAudioPipelineWorker: enqueued command item, frameIdx =" << record.frameIdx
                 << ", command =" << record.controlCommand;
        return;
    }
    const int bpf = pipelineBytesPerFrame(record.format);
    if (bpf <= 0)
        return;
    // A chunk carries a single format, so a change of rate, channels or sample type closes it, and
    // a leftover partial frame of the old layout cannot be completed with new bytes. m_chunkFormat
    // outlives its chunk, which lets the change be noticed even when no chunk is open.
    if (formatSet(m_chunkFormat)
        && (record.format.sampleRate() != m_chunkFormat.sampleRate()
            || record.format.channelCount() != m_chunkFormat.channelCount()
            || record.format.sampleFormat() != m_chunkFormat.sampleFormat())) {
        commitChunkLocked();
        m_remainder.clear();
    }
    // Without a partial frame left over the record's bytes are used as they are (shared, not copied).
    QByteArray bytes = m_remainder.isEmpty() ? record.data : m_remainder + record.data;
    m_remainder.clear();
    // Only whole frames go on. With 4-byte frames, a 2-byte remainder and a 1000-byte record make
    // 1002 bytes: 1000 are appended and 2 wait for the next record.
    const int whole = (bytes.size() / bpf) * bpf;
    if (whole < bytes.size())
        m_remainder = bytes.mid(whole);
    if (whole > 0) {
        // The remainder's bytes belong to the frame before this record's first one.
        const qint64 first = record.frameIdx - (bytes.size() - record.data.size()) / bpf;
        appendToChunksLocked(bytes.constData(), whole, first, record.format, record.silent);
        // The age of a chunk, counted from its opening, is looked at only when a record arrives.
        // If input pauses, the chunk stays open past m_flushMs until the next record or a stop.
        // Nothing happens here if the append has already closed it.
        if (m_flushTimer.isValid() && m_flushTimer.elapsed() >= m_flushMs)
            commitChunkLocked();
    }
}

// Spreads the bytes over as many chunks as needed; the caller holds m_mutex. The size must be a
// whole number of frames, as enqueue ensures, since the loop could not advance over less than one.
// Continuity is judged by frame index: a chunk starting at frame 1000 and holding 1920 bytes of
// 4-byte frames expects frame 1480 next, so a record starting at 1600 closes it and opens another.
void MCsPLAudioPipelineWorker::appendToChunksLocked(const char *bytes, int size, qint64 firstFrame,
                                                    const QAudioFormat &format, bool silent)
{
    const int bpf = pipelineBytesPerFrame(format);
    if (size <= 0 || bpf <= 0)
        return;
    // A chunk smaller than a frame still takes one frame, so the loop always advances.
    const int chunkBytes = std::max(m_chunkBytes, bpf);
    // A chunk holds consecutive frames only: after frames the pre-processor
    // dropped (a silence pause) its index and count would no longer say
    // where its audio lies, and everything timed from them would drift.
    if (m_chunk && m_chunkFill > 0 && firstFrame != m_chunkFirstFrame + m_chunkFill / bpf)
        commitChunkLocked();
    int offset = 0;
    while (offset < size) {
        const qint64 frameAt = firstFrame + offset / bpf;
        if (!m_chunk) {
            MCsPcmBuffer *item = m_pool.acquire();
            if (!item) {
                // Chunks already committed from this record stay queued; only the rest is lost. No
                // chunk is open at this point, so the next record starts one with its own frame
                // index.
                qWarning() << "MCsPLAudioPipelineWorker: pool exhausted, dropping" << (size - offset) << "bytes";
                return;
            }
            resetBuffer(item);
            item->frameIdx = frameAt;
            item->format = format;
            item->controlCommand = NoCommand;
            item->allSilent = true;
            m_chunk = item;
            m_chunkFill = 0;
            m_chunkSilentAnd = true;
            m_chunkFirstFrame = frameAt;
            m_chunkFormat = format;
            m_flushTimer.restart();
        }
        const int room = chunkBytes - m_chunkFill;
        int take = std::min(room, size - offset);
        take = (take / bpf) * bpf;
        if (take == 0) {
            commitChunkLocked();
            continue;
        }
        m_chunk->data.append(bytes + offset, take);
        m_chunkFill += take;
        offset += take;
        // One record with sound is enough to make the whole chunk count as not silent.
        m_chunkSilentAnd = m_chunkSilentAnd && silent;
        // Closes the chunk once less than a frame of room is left. With 10-byte chunks and 4-byte
        // frames, 8 bytes reach the limit of 10 - 3 = 7, while 4 bytes do not.
        if (m_chunkFill >= chunkBytes - (bpf - 1))
            commitChunkLocked();
    }
}

// Hands the open chunk over to the queue, or back to the pool when it is empty; the caller holds
// m_mutex. Afterwards m_chunk is null, so calling this with nothing open is harmless.
void MCsPLAudioPipelineWorker::commitChunkLocked()
{
    if (!m_chunk)
        return;
    if (m_chunkFill == 0) {
        m_pool.release(m_chunk);
    } else {
        const int bpf = pipelineBytesPerFrame(m_chunkFormat);
        // Rounds down: if requestStop added 2 stray bytes to 1920 bytes of 4-byte frames, the
        // count is 480 although the data holds 1922 bytes.
        m_chunk->frameCount = bpf > 0 ? m_chunkFill / bpf : 0;
        m_chunk->allSilent = m_chunkSilentAnd;
        m_chunk->silent = m_chunkSilentAnd;
        m_queue.append(m_chunk);
        m_wake.wakeOne();
        m_chunkSilentAnd = true;
    }
    m_chunk = nullptr;
    m_chunkFill = 0;
}

void MCsPLAudioPipelineWorker::processLoop()
{
    {
        QMutexLocker lock(&m_mutex);
        m_running = true;
    }
    // Turns each way a stage can answer into a result: a stage that declines the item yields a
    // pass-through, and an exception from accepts or process becomes ResultFailed, which ends the
    // loop below instead of escaping from the thread.
    auto runStage = [&](const MCsPLIAudioProcessorPtr &stage, const MCsPcmBuffer &item, int command,
                        bool silent, const QByteArray &data, const char *exceptionText) {
        MCsPLIAudioProcessorResultPack r;
        try {
            if (!stage->accepts(item)) {
                r = makeTypedResult(ResultPassThrough, QString(), item.frameIdx, item.frameCount, item.format);
                return r;
            }
            return stage->process(item.frameIdx, int(item.frameCount), m_context, command, silent, data,
                                  item.format);
        } catch (abi::__forced_unwind &) {
            throw; // thread cancellation must unwind
        } catch (...) {
            r = makeTypedResult(ResultFailed, QString::fromLatin1(exceptionText), item.frameIdx,
                                item.frameCount, item.format);
            return r;
        }
    };

    bool failed = false;
    while (!failed) {
        MCsPcmBuffer *item = nullptr;
        MCsPLIAudioProcessorPtr first, last;
        QList<MCsPLIAudioProcessorPtr> middle;
        {
            // The lock covers only taking the item and copying the stage pointers. The stages run
            // without it, so a slow one does not hold up enqueue on the GUI thread.
            QMutexLocker lock(&m_mutex);
            while (m_queue.isEmpty() && !m_stopRequested && !m_abort)
                m_wake.wait(&m_mutex);
            // An abort leaves at once with items still queued, whereas a stop request gets here
            // only after the queue has run empty.
            if (m_abort || m_queue.isEmpty())
                break;
            item = m_queue.takeFirst();
            first = m_first;
            middle = m_middle;
            last = m_last;
        }
        QByteArray data = item->data;
        int command = item->controlCommand;
        bool silent = item->allSilent;
        if (command != NoCommand && item->frameCount == 0 && item->data.isEmpty())
            qDebug() << "MCsPLAudioPipelineWorker: processing command-only item, frameIdx =" << item->frameIdx
                     << ", command =" << command;
        bool dropped = false;
        QList<QPair<MCsPLIAudioProcessorPtr, const char *>> inner;
        if (first)
            inner.append({first, "Preprocess exception"});
        for (const auto &m : std::as_const(middle))
            if (m)
                inner.append({m, "Processor exception"});
        for (const auto &stage : std::as_const(inner)) {
            const MCsPLIAudioProcessorResultPack r = runStage(stage.first, *item, command, silent, data, stage.second);
            silent = r.silent;
            // Only ResultOk replaces the data. A pass-through leaves the data of the stage before
            // in place, but its command is taken over as well.
            if (r.resultType == ResultOk) {
                data = r.data;
                command = r.controlCommand;
            } else if (r.resultType == ResultPassThrough) {
                command = r.controlCommand;
            } else if (r.resultType == ResultDataFailed || r.resultType == ResultIgnore) {
                emit dataProcessedFailed(item->frameIdx, int(item->frameCount), m_name, r.message);
                // The loss is limited to this item: the remaining stages skip it and the loop goes
                // on with the next one.
                dropped = true;
                break;
            } else if (r.resultType == ResultFailed || r.resultType == ResultMeetLimitationAndStop) {
                emit pipelineFailed(item->frameIdx, int(item->frameCount), m_name, r.message);
                failed = true;
                break;
            }
        }
        // The last stage receives the data, command and silence flag as the inner stages left
        // them. Nothing follows it, so its result matters only when it ends the loop.
        if (!dropped && !failed && last) {
            const MCsPLIAudioProcessorResultPack r = runStage(last, *item, command, silent, data, "Postprocess exception");
            if (r.resultType == ResultFailed || r.resultType == ResultMeetLimitationAndStop) {
                emit pipelineFailed(item->frameIdx, int(item->frameCount), m_name, r.message);
                failed = true;
            }
        }
        // Until this release the item is missing from the pool's free count, which is how
        // queueDrained knows that a block is still in work. Dropped and failed items count as
        // processed too, since they also show that the loop is moving.
        m_pool.release(item);
        ++m_processed;
    }
    QMutexLocker lock(&m_mutex);
    if (failed || m_abort) {
        // Nothing more will be processed: later records are refused, queued ones given back.
        m_accepting = false;
        for (MCsPcmBuffer *b : std::as_const(m_queue))
            m_pool.release(b);
        m_queue.clear();
    }
    m_running = false;
    // Clearing the request does not reopen the intake: a stop, an abort and a failure each leave
    // m_accepting false.
    m_stopRequested = false;
    m_loopFinished = true;
    m_wake.wakeAll();
}

// An empty queue alone is not enough, because the loop may still hold an item. All buffers must be
// back in the pool, which also means that no chunk is open.
bool MCsPLAudioPipelineWorker::queueDrained() const
{
    QMutexLocker lock(&m_mutex);
    return m_queue.isEmpty() && m_pool.freeCount() == m_pool.totalCount();
}

void MCsPLAudioPipelineWorker::requestStop()
{
    QMutexLocker lock(&m_mutex);
    // With the intake closed and no loop running, there is nobody left to process a flushed chunk.
    if (!m_accepting && !m_running)
        return;
    m_stopRequested = true;
    qDebug() << QStringLiteral("Stopping, flushing %1 data in pool for Pre-process worker, total %2")
                    .arg(m_pool.totalCount() - m_pool.freeCount())
                    .arg(m_pool.totalCount());
    // A trailing partial frame is kept with the last chunk rather than lost.
    if (!m_remainder.isEmpty() && m_chunk) {
        m_chunk->data.append(m_remainder);
        m_chunkFill += m_remainder.size();
    }
    commitChunkLocked();
    m_remainder.clear();
    m_accepting = false;
    m_wake.wakeAll();
}

void MCsPLAudioPipelineWorker::stop()
{
    requestStop();
    // Wait while the loop drains the queue; only a loop that stops making
    // progress for kStallTimeoutMs (or has ended) ends the wait early.
    const bool drained = MCsPLBoundedStop::waitWhileProgressing(
        [this] { return queueDrained() || m_loopFinished.load(); }, [this] { return m_processed.load(); },
        kStallTimeoutMs, kDrainPollMs);
    if (!drained)
        qWarning() << "MCsPLAudioPipelineWorker::stop: timeout waiting for queue to drain";
    QMutexLocker lock(&m_mutex);
    m_accepting = false;
    m_stopRequested = true; // the loop leaves as soon as its queue is empty
    m_wake.wakeAll();
}

// Only sets flags, so a stage in the middle of process is not interrupted; the loop sees the abort
// before taking its next item. Unlike requestStop, it does not queue the open chunk.
void MCsPLAudioPipelineWorker::requestAbort()
{
    QMutexLocker lock(&m_mutex);
    m_abort = true;
    m_accepting = false;
    m_wake.wakeAll();
}
