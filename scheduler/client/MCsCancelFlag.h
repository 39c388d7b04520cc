#pragma once

#include <condition_variable>
#include <mutex>

namespace Scheduler {

// A request to end blocking work early: raised by the thread that owns the
// work (a window going away), looked at by the thread doing it, whose sleeps
// end the moment it is raised. Any thread.
class MCsCancelFlag
{
public:
    void cancel();
    bool isCancelled() const;
    // Sleeps ms milliseconds, less when the flag is raised meanwhile; true
    // when the whole time passed without it.
    bool sleepFor(int ms) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_raised;
    bool m_cancelled = false;
};

} // namespace Scheduler
