#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

namespace Scheduler {

// A request to end blocking work early: raised by the thread that owns the
// work (a window going away), looked at by the thread doing it, whose sleeps
// and waits end the moment it is raised. Any thread.
class MCsCancelFlag
{
public:
    void cancel();
    bool isCancelled() const;
    // Sleeps ms milliseconds, less when the flag is raised meanwhile; true
    // when the whole time passed without it.
    bool sleepFor(int ms) const;

    // A wait that is not a sleep here (an event loop waiting for a reply)
    // registers how to end it: wake runs once, on the raising thread, when
    // the flag is raised while it is registered, or at once (on the calling
    // thread) when it already is. wake must only post or signal: it runs
    // under the flag's lock. After removeWaker returns it never runs again.
    int addWaker(std::function<void()> wake) const;
    void removeWaker(int token) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_raised;
    mutable std::map<int, std::function<void()>> m_wakers;
    mutable int m_nextToken = 0;
    bool m_cancelled = false;
};

} // namespace Scheduler
