/*
 * Passes bytes from one producer thread to one consumer thread through a power-of-two buffer. A
 * write reserves room, copies, publishes the new write position and wakes the consumer; a read
 * copies out and then publishes the read position, which frees the space. Both positions only grow
 * and are masked to find a slot, so their difference is the number of bytes stored. The mutex
 * serves the wake-up signal alone.
 */
#include "recorder/capture/helpers/MCsLoopbackByteRing.h"

#include <algorithm>
#include <chrono>
#include <cstring>

MCsLoopbackByteRing::MCsLoopbackByteRing(quint64 desiredBytes, int blockAlign)
    : m_capacity(capacityFor(desiredBytes))
    , m_mask(m_capacity - 1)
    , m_blockAlign(blockAlign > 0 ? quint64(blockAlign) : 1)
{
    m_data.resize(m_capacity);
}

quint64 MCsLoopbackByteRing::capacityFor(quint64 desiredBytes)
{
    // Doubling keeps the power of two that the mask relies on: 1000 gives 1024, and 0 gives 1.
    quint64 c = 1;
    while (c < desiredBytes && c < kMaxCapacity)
        c <<= 1;
    return c;
}

bool MCsLoopbackByteRing::reserve(quint64 &n, quint64 &skip)
{
    skip = 0;
    if (n > m_capacity) {
        // Keep the newest whole frames that fit; the cut-off front is lost.
        const quint64 keep = m_capacity - (m_capacity % m_blockAlign);
        // With capacity 1024 and 6-byte frames, keep is 1020, so a 1200-byte block loses its first
        // 180 bytes, or 30 frames.
        skip = n - keep;
        m_droppedBytes.fetch_add(skip);
        n = keep;
    }
    // The acquire pairs with the release in read(), so freed space is reused only after the
    // consumer has finished copying from it.
    const quint64 used = m_write.load(std::memory_order_relaxed) - m_read.load(std::memory_order_acquire);
    if (n > m_capacity - used) {
        m_droppedBytes.fetch_add(n);
        m_droppedBlocks.fetch_add(1);
        wake(); // the consumer is behind: make sure it runs
        return false;
    }
    return true;
}

void MCsLoopbackByteRing::copyIn(const char *data, quint64 n)
{
    const quint64 w = m_write.load(std::memory_order_relaxed);
    const quint64 slot = w & m_mask;
    // A block may wrap: at slot 1020 of 1024, 10 bytes split into 4 at the end and 6 at the start.
    const quint64 first = std::min(n, m_capacity - slot);
    if (data) {
        std::memcpy(m_data.data() + slot, data, first);
        std::memcpy(m_data.data(), data + first, n - first);
    } else {
        std::memset(m_data.data() + slot, 0, first);
        std::memset(m_data.data(), 0, n - first);
    }
    // Stored after the copy with release order, so a consumer that sees the new position also sees
    // the bytes.
    m_write.store(w + n, std::memory_order_release);
    wake();
}

bool MCsLoopbackByteRing::write(const char *data, quint64 n)
{
    if (n == 0 || !data)
        return true;
    quint64 skip = 0;
    if (!reserve(n, skip))
        return false;
    copyIn(data + skip, n);
    return true;
}

bool MCsLoopbackByteRing::writeZeros(quint64 n)
{
    if (n == 0)
        return true;
    quint64 skip = 0;
    if (!reserve(n, skip))
        return false;
    copyIn(nullptr, n);
    return true;
}

quint64 MCsLoopbackByteRing::read(char *dst, quint64 maxBytes)
{
    const quint64 r = m_read.load(std::memory_order_relaxed);
    const quint64 avail = m_write.load(std::memory_order_acquire) - r;
    quint64 n = std::min(avail, maxBytes);
    // With 4-byte frames, 10 available bytes yield 8 and the rest waits for a later read.
    if (n > m_blockAlign)
        n -= n % m_blockAlign;
    if (n == 0)
        return 0;
    const quint64 slot = r & m_mask;
    const quint64 first = std::min(n, m_capacity - slot);
    std::memcpy(dst, m_data.data() + slot, first);
    std::memcpy(dst + first, m_data.data(), n - first);
    m_read.store(r + n, std::memory_order_release);
    return n;
}

bool MCsLoopbackByteRing::waitForData(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_eventMutex);
    const bool got = m_event.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_signalled; });
    // Several writes collapse into one signal, so a true result does not tell how much data is
    // waiting.
    m_signalled = false;
    return got;
}

void MCsLoopbackByteRing::wake()
{
    {
        // Setting the flag under the mutex prevents a wake-up from being lost between the waiter's
        // check and its sleep.
        std::lock_guard<std::mutex> lock(m_eventMutex);
        m_signalled = true;
    }
    m_event.notify_one();
}

quint64 MCsLoopbackByteRing::available() const
{
    return m_write.load(std::memory_order_acquire) - m_read.load(std::memory_order_acquire);
}
