/*
 * Passes PCM blocks one by one through an optional pre-processor on a separate thread and emits a
 * result for each block it processes. enqueue and processLoop share m_queue under m_mutex, with
 * buffers borrowed from m_pool. Once the stop mark is set it stays set: new blocks are refused,
 * and the loop ends after the queue has run empty. markStop lets the queued blocks finish, while
 * discardQueue throws them away.
 */
#include "recorder/pipeline/MCsPLAudioPreProcessWorker.h"
#include "recorder/pipeline/MCsPLBoundedStop.h"

#include <QDebug>
#include <cxxabi.h>
#include <QThread>

namespace {
constexpr int kPoolItems = 1;
constexpr int kPoolReserve = 1;
constexpr double kGrowThreshold = 0.2;
constexpr double kGrowFactor = 0.1;
constexpr int kIdlePollMs = 50;
} // namespace

MCsPLAudioPreProcessWorker::MCsPLAudioPreProcessWorker()
{
    m_pool.init(kPoolItems, kPoolReserve, kGrowThreshold, kGrowFactor);
}

MCsPLAudioPreProcessWorker::~MCsPLAudioPreProcessWorker()
{
    // The queue is emptied first, so that waitIdle has to wait for no more than the block already
    // in work.
    discardQueue();
    waitIdle();
}

void MCsPLAudioPreProcessWorker::setPreProcessor(const MCsPLIAudioProcessorPtr &processor)
{
    QMutexLocker lock(&m_mutex);
    m_pre = processor;
}

bool MCsPLAudioPreProcessWorker::enqueue(const QByteArray &pcm, const QAudioFormat &format, qint64 frameIdx,
                                         qint64 frameCount)
{
    QMutexLocker lock(&m_mutex);
    if (m_stopMark.load())
        return false;
    MCsPcmBuffer *item = m_pool.acquire();
    if (!item)
        return false;
    resetBuffer(item);
    item->frameIdx = frameIdx;
    item->format = format;
    item->controlCommand = NoCommand;
    item->allSilent = true;
    // QByteArray shares its bytes implicitly, so no audio is copied here.
    item->data = pcm;
    item->frameCount = frameCount;
    m_queue.append(item);
    m_wake.wakeOne();
    return true;
}

void MCsPLAudioPreProcessWorker::markStop()
{
    // Setting the mark under the lock keeps it from falling between the loop's check and its wait,
    // where the wake-up would be missed and the loop would sleep on.
    QMutexLocker lock(&m_mutex);
    m_stopMark.exchange(true);
    m_wake.wakeAll();
}

void MCsPLAudioPreProcessWorker::discardQueue()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stopMark.exchange(true);
        for (MCsPcmBuffer *b : std::as_const(m_queue))
            m_pool.release(b);
        m_queue.clear();
    }
    m_wake.wakeAll();
}

// Waits until the loop is neither running nor busy, which holds at once if it never started. The
// wait also ends after kStallMs without a finished block. The reference to the pre-processor is
// dropped at the end.
void MCsPLAudioPreProcessWorker::waitIdle()
{
    {
        QMutexLocker lock(&m_mutex);
        qDebug() << QStringLiteral("Stopping, flushing %1 data in queue for Pre-process worker, pool total %2")
                        .arg(m_queue.size())
                        .arg(m_pool.totalCount());
    }
    // After a forced termination the marks never clear: don't wait on them.
    // Otherwise wait as long as blocks keep being processed, bounded when stuck.
    MCsPLBoundedStop::waitWhileProgressing(
        [this] {
            if (m_threadGone.load())
                return true;
            QMutexLocker lock(&m_mutex);
            return !m_running.load() && !m_busy.load();
        },
        [this] { return m_processed.load(); }, MCsPLBoundedStop::kStallMs, kIdlePollMs);
    qDebug() << "Pre-process worker flush data finished!";
    QMutexLocker lock(&m_mutex);
    m_pre.reset();
}

void MCsPLAudioPreProcessWorker::processLoop()
{
    {
        QMutexLocker lock(&m_mutex);
        m_running.exchange(true);
        // The stop mark is not cleared here: a stop requested before the thread
        // got this far must still end the loop.
    }
    while (true) {
        MCsPcmBuffer *item = nullptr;
        MCsPLIAudioProcessorPtr pre;
        {
            QMutexLocker lock(&m_mutex);
            while (m_queue.isEmpty() && !m_stopMark.load())
                m_wake.wait(&m_mutex);
            // The mark alone does not end the loop: with three blocks still queued, it makes three
            // more rounds before it leaves.
            if (m_stopMark.load()) {
                qDebug() << "MCsPLAudioPreProcessWorker : Recieve stop mark!";
                if (m_queue.isEmpty())
                    break;
            }
            item = m_queue.takeFirst();
            pre = m_pre;
        }
        m_busy.exchange(true);
        MCsPLIAudioProcessorResultPack result;
        if (pre) {
            try {
                result = pre->process(item->frameIdx, int(item->frameCount), nullptr, NoCommand, false, item->data,
                                      item->format);
            } catch (abi::__forced_unwind &) {
            throw; // thread cancellation must unwind
        } catch (...) {
                result = makeTypedResult(ResultFailed,
                                         QStringLiteral("Exception occurred during audio pre-processing."),
                                         item->frameIdx, item->frameCount, item->format);
            }
        } else {
            // Without a pre-processor the block goes on unchanged, under the same frame index and
            // count.
            result = makeDataResult(item->data, item->frameIdx, item->frameCount, false, item->format);
        }
        emit preProcessResultReady(result);
        m_pool.release(item);
        // Counted after the result was emitted, so a rise in the count means that the block's
        // result is already on its way.
        ++m_processed;
        m_busy.exchange(false);
    }
    qDebug() << "quit processing";
    QMutexLocker lock(&m_mutex);
    m_running.exchange(false);
    m_busy.exchange(false);
    m_loopFinished = true;
    m_wake.wakeAll();
}
