#pragma once
#include "recorder/pipeline/MCsPL_AudioFileAutoEncoder.h"
#include "recorder/pipeline/MCsPL_ManagerPreprocessor.h"

#include <QDateTime>
#include <QString>

#include <optional>

class MCsAppSettings;

// How the recorder's settings become a recording's encoder and pre-processor:
// the output format, bit rate and slicing rules, the session size limit and
// the silence and duration rules. Stateless; any thread (the settings object
// guards its own values).
namespace MCsPLRecordingSetup {

// The output format: FFmpeg name of the chosen format (its lower-case name
// when FFmpeg knows none), extension, kbit/s, rate, channels and VBR.
MCsPLEncoderConfig encoderConfig(const MCsAppSettings &settings);
// The encoder of one recording into the settings' output folder; frameMap
// collects which file each frame went to. A scheduled run's files are named
// with its task's name (setScheduledTaskName); one started by hand keeps the
// pattern's task tags as text.
MCsPLEncoderParams encoderParams(const MCsAppSettings &settings,
                                 const QSharedPointer<MCsPL_Frame2FileSearchTool> &frameMap,
                                 bool scheduledRun = false);
MCsPLPreprocessorParams preprocessorParams(const MCsAppSettings &settings);
// Why the settings' file prefix and naming pattern give a file name no file
// system takes (MCsFileNaming::tooLongRefusal: more than 255 bytes with the
// longer of the audio and the subtitle extension) for a recording started at
// `start`, in the interface language; empty when they fit.
QString fileNameProblem(const MCsAppSettings &settings, const QDateTime &start, bool scheduledRun = false);

// The name of the task whose scheduled run this process records, set once at
// start-up before any recording (any thread). Recordings started by hand
// never use it.
void setScheduledTaskName(const QString &name);
// The task name a recording's files are named with: the scheduled task's for
// a scheduled run (when set), none for a recording by hand.
std::optional<QString> taskNameForRecording(bool scheduledRun);

} // namespace MCsPLRecordingSetup
