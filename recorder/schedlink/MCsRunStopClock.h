#pragma once

#include <QDateTime>
#include <QObject>

class QTimer;

// Watches the wall clock for a scheduled run's stop time ("AtTime") and says
// when it has come, then again every kRepeatMs until stop(), so a recording
// that was not running yet at that moment is still ended once it runs.
// Interface thread only.
class MCsRunStopClock : public QObject
{
    Q_OBJECT
public:
    // A long wait is cut into steps of at most this length, each checking the
    // wall clock anew: a suspended machine or a clock set forward is noticed.
    static constexpr int kMaxStepMs = 30000;
    static constexpr int kRepeatMs = 1000;

    explicit MCsRunStopClock(QObject *parent = nullptr);

    // When a run launched at now stops. A stop time still ahead stands. A
    // repeating task keeps the stop time it was saved with, so a stop time
    // from an earlier day stands for its clock time: today's, or tomorrow's
    // when today's has passed. A stop time earlier on the same day is due at
    // once (the run was started after its own end).
    static QDateTime nextStop(const QDateTime &stopAt, const QDateTime &now);

    // Arms the clock for nextStop(stopAt, now); an invalid time arms nothing.
    void start(const QDateTime &stopAt);
    void stop();
    bool isActive() const;
    QDateTime target() const { return m_target; }

signals:
    void reached();

private:
    void check();

    QTimer *m_timer;
    QDateTime m_target;
};
