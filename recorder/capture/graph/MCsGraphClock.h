#pragma once


#include <QtGlobal>

#include <atomic>

// The graph's nanosecond time base. Written only by the thread that drives the
// graph (start/stop/reset); now() and isPaused() may be called from any thread
// without a lock: a sequence counter lets readers retry around a write.
class MCsGraphClock
{
public:
    MCsGraphClock() = default;
    virtual ~MCsGraphClock() = default;
    MCsGraphClock(const MCsGraphClock &) = delete;
    MCsGraphClock &operator=(const MCsGraphClock &) = delete;

    // Time since the last start() (0 while stopped), or the pause instant while paused.
    virtual qint64 now() const;
    bool isPaused() const;

    void start();
    void stop();
    void reset();

private:
    void beginWrite();
    void endWrite();

    std::atomic<quint64> m_sequence{0};
    // The fields are atomics with relaxed order so that a torn read is not a data
    // race; consistency comes from the sequence check around them.
    std::atomic<qint64> m_timerStartNs{0};
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_paused{false};
    std::atomic<qint64> m_pausedAtNs{0};
    std::atomic<qint64> m_offsetNs{0};
};
