#include "scheduler/client/MCsCancelFlag.h"

#include <chrono>

namespace Scheduler {

void MCsCancelFlag::cancel()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cancelled = true;
    }
    m_raised.notify_all();
}

bool MCsCancelFlag::isCancelled() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_cancelled;
}

bool MCsCancelFlag::sleepFor(int ms) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return !m_raised.wait_for(lock, std::chrono::milliseconds(ms > 0 ? ms : 0), [this] { return m_cancelled; });
}

} // namespace Scheduler
