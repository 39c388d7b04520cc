#pragma once

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

// Lock-free single-producer/single-consumer byte ring between a loopback
// stream and its sender thread. write()/writeZeros() belong to the producer
// thread only, read() to the consumer thread only; the rest is callable from
// any thread. Each position has one owner: the producer never moves the read
// position, so a block the consumer is copying is never torn. When a block
// does not fit, the whole block is dropped and counted.
class MCsLoopbackByteRing
{
public:
    static constexpr quint64 kMaxCapacity = 16u * 1024u * 1024u;

    // Capacity is the smallest power of two not below desiredBytes (at most
    // kMaxCapacity); blockAlign keeps every stored block a whole number of frames.
    MCsLoopbackByteRing(quint64 desiredBytes, int blockAlign);

    static quint64 capacityFor(quint64 desiredBytes);

    // Producer. False when the block was dropped for lack of room. A block
    // longer than the ring keeps only its last whole frames that fit.
    bool write(const char *data, quint64 n);
    bool writeZeros(quint64 n);

    // Consumer: copies up to maxBytes (rounded down to whole frames when more
    // than a frame is available) and frees the space.
    quint64 read(char *dst, quint64 maxBytes);

    // Waits (up to timeoutMs) for a write since the last wake-up; auto-reset.
    bool waitForData(int timeoutMs);
    void wake();

    quint64 available() const;
    quint64 capacity() const { return m_capacity; }
    quint64 bytesWritten() const { return m_write.load(std::memory_order_acquire); }
    quint64 droppedBytes() const { return m_droppedBytes.load(); }
    quint64 droppedBlocks() const { return m_droppedBlocks.load(); }

private:
    bool reserve(quint64 &n, quint64 &skip);
    void copyIn(const char *data, quint64 n);

    std::vector<char> m_data;
    quint64 m_capacity;
    quint64 m_mask;
    quint64 m_blockAlign;
    std::atomic<quint64> m_write{0}; // owned by the producer
    std::atomic<quint64> m_read{0};  // owned by the consumer
    std::atomic<quint64> m_droppedBytes{0};
    std::atomic<quint64> m_droppedBlocks{0};

    std::mutex m_eventMutex;
    std::condition_variable m_event;
    bool m_signalled = false;
};
