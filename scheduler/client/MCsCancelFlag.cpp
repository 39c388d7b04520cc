#include "scheduler/client/MCsCancelFlag.h"

#include <chrono>
#include <utility>

namespace Scheduler {

void MCsCancelFlag::cancel()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_cancelled = true;
        // Under the lock: a waiter that removes its waker afterwards knows
        // it is not running, so what it points at may go.
        for (auto &waker : m_wakers)
            waker.second();
        m_wakers.clear();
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

int MCsCancelFlag::addWaker(std::function<void()> wake) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const int token = ++m_nextToken;
    if (m_cancelled)
        wake();
    else
        m_wakers.emplace(token, std::move(wake));
    return token;
}

void MCsCancelFlag::removeWaker(int token) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wakers.erase(token);
}

} // namespace Scheduler
