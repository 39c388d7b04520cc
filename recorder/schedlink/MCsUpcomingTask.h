#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

// One of the recorder's tasks that starts soon, as the schedule status shows
// it. Plain value type: any thread.
struct MCsUpcomingTask
{
    QString id;
    QString name;
    QDateTime nextRunAt;
    int minutesUntil = 0; // whole minutes from the query's "now", rounded toward zero
};

Q_DECLARE_METATYPE(MCsUpcomingTask)
