/*
 * Ends processes in two stages: a request to end during start, then a forced end for those still
 * alive once the grace period has passed. Both start overloads turn their input into Held entries
 * and pass them through hold before startPolling sets up the timer. Outcomes collect in
 * m_instances, which outlives the wait, while m_held shrinks as processes disappear.
 */
#include "scheduler/service/MCsInstanceTerminator.h"

#include "platform/system/MCsProcessHandle.h"
#include "platform/system/MCsProcessList.h"

#include <QTimer>

namespace Scheduler {

struct MCsInstanceTerminator::Held
{
    int index = 0; // into m_instances
    std::unique_ptr<MCsProcessHandle> handle; // for processes held by id
    Target target;
};

MCsInstanceTerminator::MCsInstanceTerminator(QObject *parent)
    : QObject(parent)
{
}

MCsInstanceTerminator::~MCsInstanceTerminator() = default;

bool MCsInstanceTerminator::start(const QList<qint64> &pids, const QString &expectedImage)
{
    for (const qint64 pid : pids) {
        Instance instance;
        instance.pid = pid;
        auto held = std::make_unique<Held>();
        held->handle = std::make_unique<MCsProcessHandle>();
        QString error;
        if (!held->handle->open(pid, &error)) {
            // Gone since the scan, or not ours: either way nothing to end.
            continue;
        }
        // The id may have passed to another program since the scan.
        instance.imagePath = held->handle->imagePath();
        if (!MCsProcessList::samePath(instance.imagePath, expectedImage))
            continue;
        // The lambdas keep a raw pointer to the handle that the same Held owns. The handle is on
        // the heap, so moving the Held into m_held leaves the pointer valid until the entry is
        // erased.
        MCsProcessHandle *handle = held->handle.get();
        held->target.pid = pid;
        held->target.requestEnd = [handle](QString *e) { return handle->requestEnd(e); };
        held->target.forceEnd = [handle](QString *e) { return handle->forceEnd(e); };
        held->target.isAlive = [handle]() { return handle->isAlive(); };
        hold(std::move(held), instance);
    }
    return startPolling();
}

bool MCsInstanceTerminator::start(const QList<Target> &targets)
{
    for (const Target &target : targets) {
        if (!target.isAlive())
            continue;
        Instance instance;
        instance.pid = target.pid;
        auto held = std::make_unique<Held>();
        held->target = target;
        hold(std::move(held), instance);
    }
    return startPolling();
}

bool MCsInstanceTerminator::hold(std::unique_ptr<Held> held, Instance instance)
{
    // A refused request is still listed in the results with its error, but it is not polled, so
    // its ended flag stays false.
    if (!held->target.requestEnd(&instance.error)) {
        m_instances.append(instance);
        return false;
    }
    // Taken before the append, so it is the new entry's position. Nothing is removed from
    // m_instances, so it stays right while m_held is erased from.
    held->index = int(m_instances.size());
    m_instances.append(instance);
    m_held.push_back(std::move(held));
    return true;
}

bool MCsInstanceTerminator::startPolling()
{
    if (m_held.empty())
        return false;
    m_clock.start();
    m_timer = new QTimer(this);
    m_timer->setInterval(kPollIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &MCsInstanceTerminator::poll);
    m_timer->start();
    return true;
}

int MCsInstanceTerminator::endedCount() const
{
    int n = 0;
    for (const Instance &i : m_instances)
        n += i.ended ? 1 : 0;
    return n;
}

void MCsInstanceTerminator::poll()
{
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (!(*it)->target.isAlive()) {
            m_instances[(*it)->index].ended = true;
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
    const qint64 elapsed = m_clock.elapsed();
    if (!m_held.empty() && !m_killSent && elapsed >= m_gracePeriodMs) {
        m_killSent = true;
        for (const auto &held : m_held) {
            Instance &instance = m_instances[held->index];
            instance.killed = held->target.forceEnd(&instance.error);
        }
    }
    // Both limits count from the start of polling: with the defaults the forced end goes out from
    // 25000 ms and the wait is given up from 26000 ms.
    const bool waitedOut = m_killSent && elapsed >= m_gracePeriodMs + kKillWaitMs;
    if (m_held.empty() || waitedOut) {
        m_timer->stop();
        m_held.clear();
        emit finished();
    }
}

} // namespace Scheduler
