#include "recorder/capture/graph/MCsGraphClock.h"

#include <chrono>

namespace {
// The start point is a plain atomic integer of the steady clock, so readers
// never touch an object the writer is changing.
qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}

void MCsGraphClock::beginWrite()
{
    m_sequence.fetch_add(1, std::memory_order_seq_cst);
    // The increment orders only what came before it; without this fence a
    // field store below may become visible ahead of the odd sequence, and a
    // reader could accept a half-written clock.
    std::atomic_thread_fence(std::memory_order_release);
}

void MCsGraphClock::endWrite()
{
    m_sequence.fetch_add(1, std::memory_order_seq_cst);
}

qint64 MCsGraphClock::now() const
{
    for (;;) {
        const quint64 before = m_sequence.load(std::memory_order_seq_cst);
        if (before & 1U)
            continue; // a write is in progress
        const bool running = m_running.load(std::memory_order_relaxed);
        const bool paused = m_paused.load(std::memory_order_relaxed);
        const qint64 pausedAt = m_pausedAtNs.load(std::memory_order_relaxed);
        const qint64 offset = m_offsetNs.load(std::memory_order_relaxed);
        const qint64 elapsed = monotonicNs() - m_timerStartNs.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (m_sequence.load(std::memory_order_seq_cst) != before)
            continue;
        if (!running)
            return 0;
        return (paused ? pausedAt : elapsed) - offset;
    }
}

bool MCsGraphClock::isPaused() const
{
    for (;;) {
        const quint64 before = m_sequence.load(std::memory_order_seq_cst);
        if (before & 1U)
            continue;
        const bool paused = m_paused.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_seq_cst);
        if (m_sequence.load(std::memory_order_seq_cst) != before)
            continue;
        return paused;
    }
}

void MCsGraphClock::start()
{
    beginWrite();
    m_timerStartNs.store(monotonicNs(), std::memory_order_relaxed);
    m_offsetNs.store(0, std::memory_order_relaxed);
    m_pausedAtNs.store(0, std::memory_order_relaxed);
    m_running.store(true, std::memory_order_relaxed);
    m_paused.store(false, std::memory_order_relaxed);
    endWrite();
}

void MCsGraphClock::stop()
{
    beginWrite();
    m_running.store(false, std::memory_order_relaxed);
    endWrite();
}

void MCsGraphClock::reset()
{
    beginWrite();
    m_running.store(false, std::memory_order_relaxed);
    m_paused.store(false, std::memory_order_relaxed);
    m_offsetNs.store(0, std::memory_order_relaxed);
    m_pausedAtNs.store(0, std::memory_order_relaxed);
    endWrite();
}
