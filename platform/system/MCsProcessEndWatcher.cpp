/*
 * Turns the end of a held process into one signal: watch() arms a notifier on the pidfd, or a
 * timer when there is none, and both lead to check().
 */
#include "platform/system/MCsProcessEndWatcher.h"

#include <QSocketNotifier>
#include <QTimer>

MCsProcessEndWatcher::MCsProcessEndWatcher(QObject *parent)
    : QObject(parent)
{
}

MCsProcessEndWatcher::~MCsProcessEndWatcher()
{
    stop();
}

bool MCsProcessEndWatcher::watch(qint64 pid, QString *error)
{
    stop();
    if (!m_process.open(pid, error))
        return false;
    if (m_process.endFd() >= 0) {
        // A pidfd stays readable after the end, so a process that ended before this line still
        // fires the notifier.
        m_notifier = new QSocketNotifier(m_process.endFd(), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &MCsProcessEndWatcher::check);
    } else {
        m_poll = new QTimer(this);
        m_poll->setInterval(kPollMs);
        connect(m_poll, &QTimer::timeout, this, &MCsProcessEndWatcher::check);
        m_poll->start();
    }
    return true;
}

void MCsProcessEndWatcher::stop()
{
    // The notifier goes before the descriptor it watches is closed.
    delete m_notifier;
    m_notifier = nullptr;
    delete m_poll;
    m_poll = nullptr;
    m_process.close();
}

void MCsProcessEndWatcher::check()
{
    if (!isWatching() || m_process.isAlive())
        return;
    stop();
    // Slots run with the watch already cleared, so one that calls watch() again keeps its new
    // process.
    emit ended();
}
