/*
 * Copies the application settings into the parameter structs a recording is built from, and checks
 * beforehand that its file name is not too long. encoderParams and fileNameProblem both go through
 * encoderConfig and taskNameForRecording, so the name checked and the name written rest on the
 * same values. The only shared state is the scheduled task's name, kept behind a mutex; it has to
 * be set before the parameters of a scheduled run are built.
 */
#include "recorder/pipeline/MCsPLRecordingSetup.h"

#include "recorder/app/MCsAppSettings.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/codec/MCsEncoderValues.h"
#include "scheduler/common/MCsFileNaming.h"

#include <QCoreApplication>
#include <QMutex>

#include <algorithm>

namespace {
constexpr qint64 kBytesPerKB = 1024;

// The task of the scheduled run this process was started for; set once at
// start-up, read when a recording starts.
struct ScheduledTask
{
    QMutex mutex;
    std::optional<QString> name;
};

// The local static is built on first use, and C++ makes that safe when several threads arrive at
// once.
ScheduledTask &scheduledTask()
{
    static ScheduledTask task;
    return task;
}
} // namespace

namespace MCsPLRecordingSetup {

MCsPLEncoderConfig encoderConfig(const MCsAppSettings &s)
{
    // The same values the format checks open the encoder with before a start.
    const MCsEncoderValues values = MCsEncoderValues::fromSettings(s);
    const MCsAudioEncodeSettings e = values.encodeSettings();
    MCsPLEncoderConfig config;
    config.formatName = e.formatName;
    config.extension = values.format.toLower();
    config.bitrateKbps = e.bitrateKbps;
    config.sampleRate = e.sampleRate;
    config.channels = e.channels;
    config.variableBitrate = e.variableBitrate;
    return config;
}

// An empty name still counts as set: the optional then holds an empty string, not nullopt.
void setScheduledTaskName(const QString &name)
{
    ScheduledTask &task = scheduledTask();
    QMutexLocker lock(&task.mutex);
    task.name = name;
}

std::optional<QString> taskNameForRecording(bool scheduledRun)
{
    if (!scheduledRun)
        return std::nullopt;
    // The name is copied out while the lock is held; it is nullopt if none was ever set.
    ScheduledTask &task = scheduledTask();
    QMutexLocker lock(&task.mutex);
    return task.name;
}

MCsPLEncoderParams encoderParams(const MCsAppSettings &s, const QSharedPointer<MCsPL_Frame2FileSearchTool> &frameMap,
                                 bool scheduledRun)
{
    MCsPLEncoderParams p;
    p.config = encoderConfig(s);
    p.outputDir = s.outputDirectory();
    p.filePrefix = s.filePrefix();
    p.namingTemplate = s.namingConvention();
    p.sliceMode = s.limitType();
    // Widened before multiplying: 3,000,000 KB gives 3,072,000,000 bytes, more than a 32-bit int
    // can hold.
    p.sliceBytes = static_cast<qint64>(s.limitSizeKB()) * kBytesPerKB;
    p.sliceSeconds = static_cast<double>(s.limitTimeSeconds());
    // Any mode but StopAtFullSlice lets the encoder go on to another file after a full slice.
    p.newFileAfterSlice = s.fflMode() != Recorder::StopAtFullSlice;
    // A limit switched on is at least 1 MB: 0 would mean no limit at all.
    p.sessionLimitMB = s.limitOutputFolderTotalSize() ? std::max<qint64>(1, s.limitOutputFolderTotalSizeMB()) : 0;
    p.frameMap = frameMap;
    p.language = s.language();
    p.taskName = taskNameForRecording(scheduledRun);
    return p;
}

// Values are copied even when their switch is off, so a value means nothing without its On flag.
MCsPLPreprocessorParams preprocessorParams(const MCsAppSettings &s)
{
    MCsPLPreprocessorParams p;
    p.silenceThresholdDb = s.silenceThresholdDb();
    p.durationLimitOn = s.enableStopAfterNMinutes();
    p.durationLimitMinutes = s.stopAfterNMinutes();
    p.pauseAfterSilenceOn = s.pauseAfterSilenceEnabled();
    p.pauseAfterSilenceSec = s.pauseAfterSilenceSec();
    p.pauseRestartMode = s.pauseAfterNSecondsRestartMode();
    p.stopAfterSilenceOn = s.stopAfterSilenceEnabled();
    p.stopAfterSilenceSec = s.stopAfterSilenceSec();
    return p;
}

QString fileNameProblem(const MCsAppSettings &s, const QDateTime &start, bool scheduledRun)
{
    const MCsPLEncoderConfig config = encoderConfig(s);
    // The same helper the encoder names its files with, so the length is measured with the
    // extension really used.
    const QString extension = MCsPL_AudioFileAutoEncoder::fileExtension(config.extension, config.formatName);
    const QString name = MCsFileNaming::tooLongName(s.filePrefix(), s.namingConvention(), start,
                                                    taskNameForRecording(scheduledRun), extension);
    if (name.isEmpty())
        return name;
    // Looked up in the encoder's translation context; under another context the text would stay
    // untranslated unless it were listed there too.
    return MCsFileNaming::tooLongText(
        name, QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "The file name is too long"));
}

} // namespace MCsPLRecordingSetup
