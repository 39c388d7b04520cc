#pragma once

#include "recorder/schedlink/MCsLaunchArgs.h"

#include <QDateTime>
#include <QString>

#include <optional>

class MCsAppSettings;

// How the main window is created and shown for this start.
struct MCsStartFlags
{
    bool scheduledRun = false;
    bool persistSettings = true;
    bool exitWhenDone = false;
    QString runId;
    bool visible = true;
    bool minimised = false;
    // The task's stop time ("AtTime"), as the task holds it: the recording
    // ends then (MCsRunStopClock works out the day).
    std::optional<QDateTime> stopAt;
};

// Takes a scheduled run's parameters over into the settings (without saving
// them) and works out the main window's flags; a normal start when the run or
// task id is missing. Interface thread.
MCsStartFlags applyScheduledStart(const MCsLaunchArgs &launch, MCsAppSettings &settings);

// Why a scheduled run must not start, or empty when it may (and for a normal
// start): its --params cannot be used, or ask for a sample rate or channel
// count the run's output format (the task's, else the configured one) cannot
// write. Decided before anything is applied, so a refused run records nothing
// and changes no setting. Interface thread.
QString scheduledStartRefusal(const MCsLaunchArgs &launch, const MCsAppSettings &settings);

// The settings a scheduled run records with, as one line of "Key=value" pairs,
// so the run's log shows what its parameters changed.
QString scheduledRunSettingsText(const MCsAppSettings &settings);
