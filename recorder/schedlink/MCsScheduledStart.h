#pragma once

#include "recorder/schedlink/MCsLaunchArgs.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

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

// Takes a scheduled run's parameters over into the settings for this run only
// (the stored values of scheduledRunValueKeys are held: no save during the
// run writes the run's values over the user's) and works out the main
// window's flags; a normal start when the run or task id is missing.
// Interface thread.
MCsStartFlags applyScheduledStart(const MCsLaunchArgs &launch, MCsAppSettings &settings);

// The settings keys a scheduled run's parameters may set, with the encoder
// values that follow its format (key names as in MCsAppSettings::toVariantMap).
QStringList scheduledRunValueKeys();

// Why a scheduled run must not start, or empty when it may (and for a normal
// start): its --params cannot be used, ask for a sample rate or channel
// count the run's output format (the task's, else the configured one) cannot
// write, or name files too long for the file system (the prefix, the run's
// pattern with taskName for [TaskName], and the run's format; the rule the
// service checks tasks with). Decided before anything is applied, so a
// refused run records nothing and changes no setting. Interface thread.
QString scheduledStartRefusal(const MCsLaunchArgs &launch, const MCsAppSettings &settings,
                              const QString &taskName = QString());

// The name a scheduled run's [TaskName] becomes: the task's stored name, asked
// of the service only when the run's pattern holds the tag (empty when it
// does not, or for a normal start); the task id when the service cannot tell,
// so the files are still named by their task. Blocks for up to a few seconds.
QString scheduledRunTaskName(const MCsLaunchArgs &launch, const MCsAppSettings &settings);

// The settings a scheduled run records with, as one line of "Key=value" pairs,
// so the run's log shows what its parameters changed.
QString scheduledRunSettingsText(const MCsAppSettings &settings);
