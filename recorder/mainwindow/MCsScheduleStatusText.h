#pragma once

#include "recorder/schedlink/MCsScheduleStatus.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

// The main window's schedule line: its text and tool tip for one answer of
// the schedule-status query (how many tasks, which start within 30 minutes
// and in how long). A value; built on the interface thread.
class MCsScheduleStatusText
{
    Q_DECLARE_TR_FUNCTIONS(MCsPurlwavePro)
public:
    // now: the time the tasks' starts are counted from.
    static MCsScheduleStatusText describe(const TaskStatusResult &result, const QDateTime &now);

    QString text;
    QString toolTip;
};
