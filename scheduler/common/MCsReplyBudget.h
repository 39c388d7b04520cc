#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>

namespace Scheduler {

// The reply bytes that all connections of one pipe server hold for clients
// that have not read them yet, against one limit for them all, so clients
// that ask and never read cannot grow the service without end however many
// connect. Event-loop thread only, like the connections that report to it.
class MCsReplyBudget : public QObject
{
    Q_OBJECT
public:
    // Unread replies held over all connections at most: a larger reply that
    // does not fit beside the others is refused (unless nothing else waits).
    static constexpr qint64 kMaxQueuedReplyBytes = 64 * 1024 * 1024;
    // Past this, a connection whose replies are still unread is not read from
    // until they are taken, so the rest of the budget stays for clients that
    // read theirs and requests wait rather than being refused.
    static constexpr qint64 kHoldReadersAboveBytes = kMaxQueuedReplyBytes / 2;
    // Replies this small are always queued: pings, errors and refusals are
    // answered whatever other clients leave unread.
    static constexpr qint64 kAlwaysQueuedReplyBytes = 64 * 1024;
    // Once this much reply memory was given up (or this little when no
    // unread reply is left), the free memory is handed back to the system,
    // after a short delay that gathers a burst.
    static constexpr qint64 kReturnMemoryAfterBytes = 16 * 1024 * 1024;
    static constexpr qint64 kReturnMemoryAtEndBytes = 1024 * 1024;
    static constexpr int kReturnMemoryDelayMs = 1000;
    // Requests whose last reply was larger than kAlwaysQueuedReplyBytes are
    // remembered with its size, at most this many (then the memory starts
    // afresh), so that asking the same again can be refused before the work
    // while its answer would not fit.
    static constexpr int kRememberedLargeReplies = 256;
    // How long such a size counts. A request refused before its work leaves
    // the size as it was, so a request asked again and again is worked on
    // again at least this often: an answer that has grown small since (most
    // of a list deleted) is sent even while others keep the budget full.
    static constexpr int kRememberLargeReplyMs = 1000;

    explicit MCsReplyBudget(QObject *parent = nullptr);

    qint64 queuedBytes() const;
    // True while connections with unread replies should not be read from.
    bool holdsReaders() const;
    // Whether a reply of this size may be queued now.
    bool admits(qint64 replyBytes) const;

    // A connection's queued reply bytes grew (delta > 0) or were taken or
    // dropped (delta < 0).
    void change(qint64 delta);
    // A reply that was built but not queued: its memory is free again.
    void discarded(qint64 replyBytes);
    // A reply built for a client that had gone, of a size not worked out:
    // the free memory is handed back as after a large reply (at most once
    // per kReturnMemoryDelayMs however many are dropped).
    void droppedUnsent();

    // Whether any request's large reply is remembered.
    bool remembersLargeReplies() const;
    // What the last reply to the request with this key took when it was a
    // large one; 0 when it was small, is not known or was noted too long ago
    // (then it is forgotten).
    qint64 expectedReplyBytes(size_t requestKey);
    // The reply built for the request with this key took replyBytes.
    void noteReplyBytes(size_t requestKey, qint64 replyBytes);
    // How long a noted size counts, kRememberLargeReplyMs unless set (tests
    // that must not depend on the machine's speed set a longer time).
    void setRememberLargeReplyMs(qint64 ms);

signals:
    // The total fell back below the hold level: held connections may go on.
    void roomAvailable();

private:
    struct LargeReply
    {
        qint64 bytes = 0;
        qint64 notedAtMs = 0;
    };

    void released(qint64 bytes);
    void returnFreeMemory();
    bool isOutdated(const LargeReply &reply) const;
    void forgetOutdated();

    qint64 m_queued = 0;
    qint64 m_releasedSinceReturn = 0;
    QTimer m_returnTimer;
    QHash<size_t, LargeReply> m_largeReplies;
    QElapsedTimer m_clock;
    qint64 m_rememberLargeReplyMs = kRememberLargeReplyMs;
};

} // namespace Scheduler
