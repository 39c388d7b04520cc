/*
 * Keeps one running total of the reply bytes queued for clients and answers from it whether
 * another reply fits and whether reading should pause. Changes to the total arrive through
 * change(), and what they free feeds a second counter that decides when a delayed timer hands free
 * memory back to the system. Separately, the sizes of large replies are remembered for a while by
 * request key, so a caller can foresee a reply that would not fit.
 */
#include "scheduler/common/MCsReplyBudget.h"

#include "platform/system/MCsSystemMemory.h"
#include "scheduler/common/Logger.h"

namespace Scheduler {

namespace {
const QString kSource = QStringLiteral("IPC Server");
}

MCsReplyBudget::MCsReplyBudget(QObject *parent)
    : QObject(parent)
{
    m_returnTimer.setSingleShot(true);
    m_returnTimer.setInterval(kReturnMemoryDelayMs);
    connect(&m_returnTimer, &QTimer::timeout, this, &MCsReplyBudget::returnFreeMemory);
    m_clock.start();
}

qint64 MCsReplyBudget::queuedBytes() const
{
    return m_queued;
}

bool MCsReplyBudget::holdsReaders() const
{
    return m_queued > kHoldReadersAboveBytes;
}

// Reserves nothing: the total moves only when change() is called.
bool MCsReplyBudget::admits(qint64 replyBytes) const
{
    // A reply larger than the whole budget still goes when nothing else
    // waits, so no answer is out of reach for a client that reads.
    return replyBytes <= kAlwaysQueuedReplyBytes || m_queued == 0
           || m_queued + replyBytes <= kMaxQueuedReplyBytes;
}

void MCsReplyBudget::change(qint64 delta)
{
    if (delta == 0)
        return;
    // Read before the total moves, so roomAvailable() is emitted only when the total falls back to
    // the threshold or below, not on every decrease.
    const bool held = holdsReaders();
    // With 200 queued, a delta of -300 leaves 0, while released() still gets the full 300.
    m_queued = qMax<qint64>(0, m_queued + delta);
    if (delta < 0)
        released(-delta);
    if (held && !holdsReaders())
        emit roomAvailable();
}

void MCsReplyBudget::discarded(qint64 replyBytes)
{
    released(replyBytes);
}

void MCsReplyBudget::droppedUnsent()
{
    // Starts the timer whatever the released count is; a running one is not restarted, so repeated
    // calls cannot postpone the return.
    if (!m_returnTimer.isActive())
        m_returnTimer.start();
}

bool MCsReplyBudget::remembersLargeReplies() const
{
    return !m_largeReplies.isEmpty();
}

qint64 MCsReplyBudget::expectedReplyBytes(size_t requestKey)
{
    const auto found = m_largeReplies.constFind(requestKey);
    if (found == m_largeReplies.cend())
        return 0;
    if (isOutdated(*found)) {
        // Measured afresh: its answer may have changed since.
        m_largeReplies.erase(found);
        return 0;
    }
    return found->bytes;
}

void MCsReplyBudget::noteReplyBytes(size_t requestKey, qint64 replyBytes)
{
    // Such a reply is always admitted, so its size is not worth keeping, and an earlier large size
    // under this key no longer holds.
    if (replyBytes <= kAlwaysQueuedReplyBytes) {
        m_largeReplies.remove(requestKey);
        return;
    }
    // A known key overwrites its entry without growing the table. If every entry is still fresh,
    // all are forgotten, which only means sizes are measured again.
    if (m_largeReplies.size() >= kRememberedLargeReplies && !m_largeReplies.contains(requestKey)) {
        forgetOutdated();
        if (m_largeReplies.size() >= kRememberedLargeReplies)
            m_largeReplies.clear();
    }
    m_largeReplies.insert(requestKey, LargeReply{replyBytes, m_clock.elapsed()});
}

void MCsReplyBudget::setRememberLargeReplyMs(qint64 ms)
{
    m_rememberLargeReplyMs = ms;
}

bool MCsReplyBudget::isOutdated(const LargeReply &reply) const
{
    return m_clock.elapsed() - reply.notedAtMs > m_rememberLargeReplyMs;
}

void MCsReplyBudget::forgetOutdated()
{
    m_largeReplies.removeIf(
        [this](const QHash<size_t, LargeReply>::iterator &entry) { return isOutdated(entry.value()); });
}

void MCsReplyBudget::released(qint64 bytes)
{
    m_releasedSinceReturn += bytes;
    // After a burst of large replies, once all are taken, what the last of
    // them left free goes back too.
    const bool burstEnded = m_queued == 0 && m_releasedSinceReturn >= kReturnMemoryAtEndBytes;
    if ((m_releasedSinceReturn >= kReturnMemoryAfterBytes || burstEnded) && !m_returnTimer.isActive())
        m_returnTimer.start();
}

void MCsReplyBudget::returnFreeMemory()
{
    const qint64 released = m_releasedSinceReturn;
    m_releasedSinceReturn = 0;
    const bool returned = MCsSystemMemory::returnFreeMemory();
    Logger::instance().debug(kSource, QStringLiteral("Reply memory released: %1 bytes; free memory returned to the system: %2")
                                          .arg(released)
                                          .arg(returned ? QStringLiteral("yes") : QStringLiteral("no")));
}

} // namespace Scheduler
