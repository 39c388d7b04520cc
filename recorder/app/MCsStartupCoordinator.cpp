/*
 * Keeps a map of named prerequisites and moves each from Pending to Running and then to Ready,
 * Skipped or Failed. run calls the start functions; later reports come in through markReady,
 * markFailed or a timer, and are accepted only while the entry is Running. Both kinds of failure
 * meet in failPrerequisite, where the policy decides between startupFailed and a skip. Every
 * success or skip ends in checkAllDone, which decides on allReady. Callbacks may change the map,
 * so entries are looked up by name.
 */
#include "recorder/app/MCsStartupCoordinator.h"

#include <QDebug>

MCsStartupCoordinator::MCsStartupCoordinator(QObject *parent)
    : QObject(parent)
{
}

void MCsStartupCoordinator::addPrerequisite(const QString &name, std::function<bool()> startFn,
                                            PrerequisitePolicy policy, int timeoutMs,
                                            std::function<void(const QString &)> onSkip)
{
    auto it = m_prerequisites.find(name);
    // The old timer reports by name, so left running it could time out the replacement.
    if (it != m_prerequisites.end())
        releaseTimer(*it);
    Prerequisite prerequisite;
    prerequisite.name = name;
    prerequisite.startFn = std::move(startFn);
    prerequisite.policy = policy;
    prerequisite.timeoutMs = timeoutMs;
    prerequisite.onSkip = std::move(onSkip);
    m_prerequisites.insert(name, prerequisite);
}

void MCsStartupCoordinator::releaseTimer(Prerequisite &prerequisite)
{
    if (prerequisite.timer) {
        prerequisite.timer->stop();
        // A time-out gets here from inside the timer's own signal, so deletion waits for the event
        // loop.
        prerequisite.timer->deleteLater();
    }
    prerequisite.timer.clear();
}

void MCsStartupCoordinator::run()
{
    if (m_prerequisites.isEmpty()) {
        emit allReady();
        return;
    }
    // Names are copied first: a start function or a signal handler may touch the map.
    const QStringList names = m_prerequisites.keys();
    for (const QString &name : names) {
        auto it = m_prerequisites.find(name);
        if (it == m_prerequisites.end())
            continue;
        // Set before the call, so that a report made inside the start function is accepted.
        it->state = PrerequisiteState::Running;
        // A copy keeps the function alive if it replaces its own entry while running.
        const std::function<bool()> startFn = it->startFn;
        // An empty start function counts as an immediate failure.
        const bool started = startFn && startFn();
        // The start function may have changed the map, so the old iterator can't be trusted.
        it = m_prerequisites.find(name);
        if (it == m_prerequisites.end() || it->state != PrerequisiteState::Running)
            continue; // already reported from inside its start function
        if (started) {
            if (it->timeoutMs > 0) {
                // The limit counts from the return of the start function, not from its call.
                auto *timer = new QTimer(this);
                timer->setSingleShot(true);
                connect(timer, &QTimer::timeout, this, [this, name] { onTimeout(name); });
                it->timer = timer;
                timer->start(it->timeoutMs);
            }
        } else {
            releaseTimer(*it);
            failPrerequisite(*it, QString::fromLatin1(kImmediateFailure));
        }
    }
}

void MCsStartupCoordinator::failPrerequisite(Prerequisite &prerequisite, const QString &reason)
{
    releaseTimer(prerequisite);
    if (prerequisite.policy == PrerequisitePolicy::Fatal) {
        prerequisite.state = PrerequisiteState::Failed;
        qWarning().noquote() << "[StartupCoordinator] FATAL prerequisite failed:" << prerequisite.name << reason;
        emit startupFailed(prerequisite.name, reason);
        return;
    }
    prerequisite.state = PrerequisiteState::Skipped;
    qWarning().noquote() << "[StartupCoordinator] Prerequisite skipped:" << prerequisite.name << reason;
    // Copied because the callback may replace this entry, which would destroy the function being
    // run.
    const auto onSkip = prerequisite.onSkip;
    if (onSkip)
        onSkip(reason);
    checkAllDone();
}

void MCsStartupCoordinator::markReady(const QString &name)
{
    auto it = m_prerequisites.find(name);
    if (it == m_prerequisites.end() || it->state != PrerequisiteState::Running)
        return;
    releaseTimer(*it);
    it->state = PrerequisiteState::Ready;
    qDebug().noquote() << "[StartupCoordinator] Prerequisite ready:" << name;
    checkAllDone();
}

void MCsStartupCoordinator::markFailed(const QString &name, const QString &reason)
{
    auto it = m_prerequisites.find(name);
    if (it == m_prerequisites.end() || it->state != PrerequisiteState::Running)
        return; // late reports after a time-out are ignored: each ends once
    failPrerequisite(*it, reason);
}

void MCsStartupCoordinator::onTimeout(const QString &name)
{
    auto it = m_prerequisites.find(name);
    if (it == m_prerequisites.end() || it->state != PrerequisiteState::Running)
        return;
    failPrerequisite(*it, QStringLiteral("timeout after %1ms").arg(it->timeoutMs));
}

void MCsStartupCoordinator::checkAllDone()
{
    // Pending blocks too: with A and B registered, A finishing inside its start function can't
    // raise allReady before B has run. An empty map passes.
    for (const Prerequisite &prerequisite : std::as_const(m_prerequisites)) {
        if (prerequisite.state == PrerequisiteState::Pending
            || prerequisite.state == PrerequisiteState::Running
            || prerequisite.state == PrerequisiteState::Failed)
            return;
    }
    emit allReady();
}

void MCsStartupCoordinator::reset()
{
    for (Prerequisite &prerequisite : m_prerequisites) {
        releaseTimer(prerequisite);
        prerequisite.state = PrerequisiteState::Pending;
    }
}

bool MCsStartupCoordinator::contains(const QString &name) const
{
    return m_prerequisites.contains(name);
}

PrerequisiteState MCsStartupCoordinator::state(const QString &name) const
{
    // An unknown name yields a default entry and so reads as Pending; contains tells the two
    // apart.
    return m_prerequisites.value(name).state;
}
