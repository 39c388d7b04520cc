/*
 * Turns a task's stop time into a concrete target and waits for it with a single-shot timer.
 * start() picks the target through nextStop() and calls check(), which either re-arms the timer
 * for the time left or emits reached(). A valid m_target is what marks the clock as active, so
 * stop() clears it as well as the timer.
 */
#include "recorder/schedlink/MCsRunStopClock.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>

MCsRunStopClock::MCsRunStopClock(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &MCsRunStopClock::check);
}

QDateTime MCsRunStopClock::nextStop(const QDateTime &stopAt, const QDateTime &now)
{
    if (!stopAt.isValid() || stopAt >= now)
        return stopAt;
    const QDateTime localStop = stopAt.toLocalTime();
    const QDateTime localNow = now.toLocalTime();
    if (localStop.date() >= localNow.date())
        return stopAt;
    const QTime clock = localStop.time();
    // A stop saved for Monday 18:00 and launched on Wednesday at 17:00 gives Wednesday 18:00;
    // launched at 19:00, today's time fails the test below and Thursday 18:00 is taken.
    for (QDate day = localNow.date(); day <= localNow.date().addDays(1); day = day.addDays(1)) {
        QDateTime at(day, clock, Qt::LocalTime);
        // A clock time that the spring change skips is taken an hour later.
        if (!at.isValid())
            at = QDateTime(day, clock.addSecs(3600), Qt::LocalTime);
        if (at.isValid() && at >= localNow)
            return at;
    }
    return localNow;
}

void MCsRunStopClock::start(const QDateTime &stopAt)
{
    stop();
    const QDateTime now = QDateTime::currentDateTime();
    m_target = nextStop(stopAt, now);
    if (!m_target.isValid())
        return;
    qInfo().noquote() << "[AutoStop] the recording stops at" << m_target.toString(Qt::ISODate)
                      << "(task's stop time" << stopAt.toString(Qt::ISODate) + QLatin1Char(')');
    // A target that is already due emits reached() from inside this call, so connect the signal
    // before calling start().
    check();
}

void MCsRunStopClock::stop()
{
    m_timer->stop();
    m_target = QDateTime();
}

bool MCsRunStopClock::isActive() const { return m_target.isValid(); }

void MCsRunStopClock::check()
{
    if (!m_target.isValid())
        return;
    const qint64 left = QDateTime::currentDateTime().msecsTo(m_target);
    if (left > 0) {
        m_timer->start(int(std::min<qint64>(left, kMaxStepMs)));
        return;
    }
    // Armed before the signal: a directly connected slot may call stop(), and arming afterwards
    // would restart the timer it had just stopped.
    m_timer->start(kRepeatMs);
    emit reached();
}
