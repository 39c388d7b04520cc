#pragma once

#include "recorder/schedlink/MCsTaskParams.h"

#include <QString>
#include <QStringList>

// The launch arguments of a scheduled run. A plain value; params is never null.
struct MCsLaunchArgs
{
    QString runId;
    QString taskId;
    MCsTaskParamsPtr params;
    // Why the given --params value cannot be used for a run (then params
    // holds the defaults); empty when it can, or when none was given.
    QString paramsError;

    // Both ids present: the scheduler service started this run.
    bool isScheduledRun() const { return !runId.isEmpty() && !taskId.isEmpty(); }
};

// Walks the program's whole argument list once: "--run-id", "--task-id" and
// "--params" each take the next argument unchanged; a later occurrence wins;
// "--run-id" or "--task-id" in the last position and every other argument
// are ignored. Parameters that do not decode give the defaults and a
// paramsError; so does "--params" with no value (in the last position, or
// followed by an argument starting with "--", which is then read as an
// option), with the error of an empty value.
MCsLaunchArgs parseLaunchArgs(const QStringList &args);
