#include "recorder/schedlink/MCsScheduledStart.h"

#include "recorder/app/MCsAppEntry.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/schedlink/MCsScheduleStatus.h"
#include "scheduler/common/MCsFileNaming.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 kSecondsPerMinute = 60;
constexpr qint64 kBytesPerMiB = 1048576;

// Rounds up; results beyond the range of the int settings saturate instead of wrapping.
int ceilDivClamped(double value, qint64 divisor)
{
    const double whole = value > 0 ? std::ceil(value / static_cast<double>(divisor)) : 0.0;
    if (whole >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

// Every setting a run's parameters may set, and the encoder values its format
// brings with it when the window fits them to the format: the run records
// with them, but they stay out of the user's stored settings.
const char *const kRunValueKeys[] = {
    "EnableStopAfterNMinutes", "StopAfterNMinutes", "LimitOutputFolderTotalSize", "LimitOutputFolderTotalSizeMB",
    "OutputDirectory",         "NamingConvention",  "OutputFormat",               "AudioBitrate",
    "SampleRate",              "Channels",          "VbrEnabled",                 "RecordFromType",
};

const char *const kStereoText = "stereo";
const char *const kMonoText = "mono";

// "44100 Hz", "44100" or a JSON number; false for any other text ("48 kHz"),
// which leaves the configured rate as it is.
bool parseSampleRate(const MCsTaskParams &params, qint64 *rate)
{
    const QString text = params.dynamicParamString(QStringLiteral("audioSample"), QString());
    bool ok = false;
    *rate = text.toLower().remove(QLatin1String("hz")).trimmed().toLongLong(&ok, 10);
    return ok;
}

QString channelsText(const MCsTaskParams &params)
{
    return params.dynamicParamString(QStringLiteral("channels"), QString()).trimmed();
}

int channelCount(const QString &text)
{
    return text == QLatin1String(kStereoText) ? 2 : 1;
}

// The format the run records with, as the settings keep it: the task's
// (the name before a "-"), else the configured one.
QString runFormat(const MCsTaskParams &params, const MCsAppSettings &settings)
{
    const QString format =
        MCsFileNaming::formatName(params.dynamicParamString(QStringLiteral("outputFormat"), QString()));
    return format.isEmpty() ? settings.outputFormat() : format;
}

QString joinedNumbers(const QList<int> &values)
{
    QStringList texts;
    for (int v : values)
        texts << QString::number(v);
    return texts.join(QLatin1String(", "));
}

// A sample rate or channel count the format's encoder cannot take would not
// be caught by the encoder (it writes the rate into the file as given), so
// the run is refused like any other unusable parameter.
QString encoderValuesRefusal(const MCsTaskParams &params, const MCsAppSettings &settings)
{
    const QString format = runFormat(params, settings);
    // A name no encoder writes ("bogusfmt", "../../x"): said as such, named
    // as the window names it, and not as values it would not take. One line:
    // the log, the activity log and the service's record of the run hold one
    // line per message.
    if (!isWritableAudioFileFormat(format))
        return unsupportedAudioFileFormatText(format).simplified();
    qint64 rate = 0;
    const QList<int> rates = getSupportedSampleRates(format);
    if (parseSampleRate(params, &rate) && !rates.isEmpty()
        && (rate > std::numeric_limits<int>::max() || !rates.contains(static_cast<int>(rate))))
        return QStringLiteral("dynamicParams.audioSample: %1 cannot be written at %2 Hz (it takes %3 Hz)")
            .arg(format)
            .arg(rate)
            .arg(joinedNumbers(rates));
    const int channels = channelCount(channelsText(params));
    const QList<int> counts = getSupportedChannelCounts(format);
    if (!counts.isEmpty() && !counts.contains(channels))
        return QStringLiteral("dynamicParams.channels: %1 cannot be written in %2 (channel counts it takes: %3)")
            .arg(format, QLatin1String(channels == 2 ? kStereoText : kMonoText), joinedNumbers(counts));
    return QString();
}

// The pattern the run names its files with: the task's custom one, else the
// configured one (as applyScheduledStart leaves the settings).
QString runPattern(const MCsTaskParams &params, const MCsAppSettings &settings)
{
    return params.outputSettings.customFileNamePattern.value_or(settings.namingConvention());
}

// The file-name rule of the service's task checks, with what only the
// recorder knows: its prefix and, for a task without a format, its own.
QString fileNameRefusal(const MCsTaskParams &params, const MCsAppSettings &settings, const QString &taskName)
{
    const QString extension = MCsFileNaming::fileExtension(runFormat(params, settings).toLower(), QString());
    return MCsFileNaming::tooLongRefusal(settings.filePrefix(), runPattern(params, settings),
                                         QDateTime::currentDateTime(), taskName, extension);
}

// A run records into the folder its task names or not at all: a custom
// folder that is not there would otherwise leave the recording in the
// user's own folder and the run reported as done.
QString folderRefusal(const MCsTaskParams &params)
{
    const MCsTaskParams::Output &output = params.outputSettings;
    if (output.mode != QLatin1String("Custom") || !output.customFolder || output.customFolder->isEmpty())
        return QString();
    if (QFileInfo(*output.customFolder).isDir())
        return QString();
    return QStringLiteral("outputSettings.customFolder: %1 is not a folder that exists").arg(*output.customFolder);
}

} // namespace

MCsStartFlags applyScheduledStart(const MCsLaunchArgs &launch, MCsAppSettings &settings)
{
    MCsStartFlags flags;
    if (!launch.isScheduledRun())
        return flags;
    const MCsTaskParams &params = *launch.params;
    flags.scheduledRun = true;
    flags.runId = launch.runId;
    // Held before anything is applied: whatever saves the settings during the
    // run keeps the user's own values of these keys in the store.
    settings.holdStoredValues(scheduledRunValueKeys());

    qDebug().noquote() << "=== AUTO Start Detected! ===";
    qDebug().noquote() << "Run ID :" << launch.runId;
    qDebug().noquote() << "Task ID:" << launch.taskId;
    qDebug().noquote() << "\nDisplay mode:" << params.displayMode;

    if (params.displayMode == QLatin1String("Hide"))
        flags.visible = false;
    else if (params.displayMode == QLatin1String("Minimize"))
        flags.minimised = true;

    bool stopCondition = false;
    const MCsTaskParams::StopRule &stop = params.autoStopCondition;
    qDebug().noquote() << "\n=== Auto Stop Condition ===";
    qDebug().noquote() << "Mode:" << stop.mode;
    if (stop.mode == QLatin1String("ByDuration") && stop.durationSeconds) {
        const int seconds = *stop.durationSeconds;
        qDebug().noquote() << "  Duration:" << seconds << "s";
        settings.setEnableStopAfterNMinutes(true);
        settings.setStopAfterNMinutes(ceilDivClamped(seconds, kSecondsPerMinute));
        stopCondition = true;
    } else if (stop.mode == QLatin1String("ByFileSize") && stop.fileSizeBytes) {
        const double bytes = std::trunc(*stop.fileSizeBytes);
        qDebug().noquote() << "  File size limit:" << qint64(bytes) << "bytes";
        settings.setLimitOutputFolderTotalSize(true);
        settings.setLimitOutputFolderTotalSizeMB(ceilDivClamped(bytes, kBytesPerMiB));
        stopCondition = true;
    } else if (stop.mode == QLatin1String("AtTime") && stop.stopAtTime) {
        qDebug().noquote() << "  Stop at:" << stop.stopAtTime->toString(Qt::ISODate);
        flags.stopAt = *stop.stopAtTime;
        stopCondition = true;
    }

    const std::optional<QString> &after = params.actionAfterAutoStop.action;
    const bool closingAction = after
        && (*after == QLatin1String("CloseProgram") || *after == QLatin1String("ShutdownComputer"));

    const MCsTaskParams::Output &output = params.outputSettings;
    qDebug().noquote() << "\n=== Output Settings ===";
    qDebug().noquote() << "Mode:" << output.mode;
    qDebug().noquote() << "  Folder:" << output.customFolder.value_or(QString());
    qDebug().noquote() << "  Pattern:" << output.customFileNamePattern.value_or(QString());
    if (output.customFolder && output.mode == QLatin1String("Custom")) {
        const QString folder = *output.customFolder;
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            settings.setOutputDirectory(folder);
    }
    if (output.customFileNamePattern)
        settings.setNamingConvention(*output.customFileNamePattern);

    const QString format = params.dynamicParamString(QStringLiteral("outputFormat"), QString());
    qDebug().noquote() << "\n=== Dynamic Params (App-Specific) ===";
    qDebug().noquote() << "Output format :" << format;
    // A task without a format keeps the configured one: an empty format could
    // not record and, with persistSettings, would be saved over the user's choice.
    if (!format.trimmed().isEmpty())
        settings.setOutputFormat(format);

    const QString bitrate = params.dynamicParamString(QStringLiteral("Bitrate"), QString());
    qDebug().noquote() << "Bitrate       :" << bitrate;
    qint64 bitsPerSecond = 0;
    // The setting holds 32 bits: a larger rate is no rate this recorder can use.
    if (MCsAppEntry::parseBitrateText(bitrate, bitsPerSecond)
        && bitsPerSecond <= std::numeric_limits<int>::max())
        settings.setAudioBitrate(static_cast<int>(bitsPerSecond));

    qDebug().noquote() << "Sample rate   :"
                       << params.dynamicParamString(QStringLiteral("audioSample"), QString());
    qint64 sampleRate = 0;
    if (parseSampleRate(params, &sampleRate) && sampleRate <= std::numeric_limits<int>::max())
        settings.setSampleRate(static_cast<int>(sampleRate));

    const QString channels = channelsText(params);
    qDebug().noquote() << "Channels      :" << channels;
    settings.setChannels(channelCount(channels));

    const bool vbr = params.dynamicParamBool(QStringLiteral("enableVBR"), false);
    qDebug().noquote() << "VBR enabled   :" << vbr;
    settings.setVbrEnabled(vbr);

    const QString source = params.dynamicParamString(QStringLiteral("audioSourceMode"), QString()).trimmed();
    qDebug().noquote() << "Audio source  :" << source;
    Recorder::RecordFrom recordFrom = Recorder::RecordFrom::PCSoundsAndMicrophone;
    if (source == QLatin1String("Microphone") || source == QLatin1String("Mic"))
        recordFrom = Recorder::RecordFrom::MicrophoneOnly;
    else if (source == QLatin1String("PC"))
        recordFrom = Recorder::RecordFrom::PCSoundsOnly;
    settings.setRecordFromType(Recorder::storedValue(recordFrom));

    const bool runsToEnd = stopCondition || closingAction;
    flags.persistSettings = !runsToEnd;
    // A hidden window that is not recording has nobody to close it: when its
    // start fails, or its recording ends, it must end too rather than linger
    // unseen until the service's time-out.
    flags.exitWhenDone = runsToEnd || !flags.visible;
    return flags;
}

QStringList scheduledRunValueKeys()
{
    QStringList keys;
    for (const char *key : kRunValueKeys)
        keys << QLatin1String(key);
    return keys;
}

QString scheduledStartRefusal(const MCsLaunchArgs &launch, const MCsAppSettings &settings, const QString &taskName)
{
    if (!launch.isScheduledRun())
        return QString();
    if (!launch.paramsError.isEmpty())
        return launch.paramsError;
    QString refusal = encoderValuesRefusal(*launch.params, settings);
    if (refusal.isEmpty())
        refusal = folderRefusal(*launch.params);
    if (!refusal.isEmpty())
        return refusal;
    return fileNameRefusal(*launch.params, settings, taskName);
}

QString scheduledRunTaskName(const MCsLaunchArgs &launch, const MCsAppSettings &settings)
{
    if (!launch.isScheduledRun() || !launch.paramsError.isEmpty()
        || !runPattern(*launch.params, settings).contains(QLatin1String(MCsFileNaming::kTaskNameTag)))
        return QString();
    QString name;
    QString error;
    if (fetchTaskName(launch.taskId, &name, &error))
        return name;
    qWarning().noquote() << "[AutoStart] the name of task" << launch.taskId
                         << "could not be read; its files are named by its id:" << error;
    return launch.taskId;
}

QString scheduledRunSettingsText(const MCsAppSettings &settings)
{
    const QStringList pairs{
        QStringLiteral("OutputFormat=") + settings.outputFormat(),
        QStringLiteral("AudioBitrate=") + QString::number(settings.audioBitrate()),
        QStringLiteral("SampleRate=") + QString::number(settings.sampleRate()),
        QStringLiteral("Channels=") + QString::number(settings.channels()),
        QStringLiteral("VbrEnabled=") + QString::number(settings.vbrEnabled()),
        QStringLiteral("RecordFromType=") + QString::number(settings.recordFromType()),
        QStringLiteral("EnableStopAfterNMinutes=") + QString::number(settings.enableStopAfterNMinutes()),
        QStringLiteral("StopAfterNMinutes=") + QString::number(settings.stopAfterNMinutes()),
        QStringLiteral("LimitOutputFolderTotalSize=") + QString::number(settings.limitOutputFolderTotalSize()),
        QStringLiteral("LimitOutputFolderTotalSizeMB=") + QString::number(settings.limitOutputFolderTotalSizeMB()),
        QStringLiteral("OutputDirectory=") + settings.outputDirectory(),
        QStringLiteral("NamingConvention=") + settings.namingConvention(),
    };
    return pairs.join(QLatin1Char(' '));
}
