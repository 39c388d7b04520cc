#include "recorder/schedlink/MCsScheduledStart.h"

#include "recorder/app/MCsAppEntry.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/RecorderVocabulary.h"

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

} // namespace

MCsStartFlags applyScheduledStart(const MCsLaunchArgs &launch, MCsAppSettings &settings)
{
    MCsStartFlags flags;
    if (!launch.isScheduledRun())
        return flags;
    const MCsTaskParams &params = *launch.params;
    flags.scheduledRun = true;
    flags.runId = launch.runId;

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

    const QString sampleText = params.dynamicParamString(QStringLiteral("audioSample"), QString());
    qDebug().noquote() << "Sample rate   :" << sampleText;
    bool sampleOk = false;
    const int sampleRate = sampleText.toLower().remove(QLatin1String("hz")).trimmed().toInt(&sampleOk, 10);
    if (sampleOk)
        settings.setSampleRate(sampleRate);

    const QString channels = params.dynamicParamString(QStringLiteral("channels"), QString()).trimmed();
    qDebug().noquote() << "Channels      :" << channels;
    settings.setChannels(channels == QLatin1String("stereo") ? 2 : 1);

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

QString scheduledStartRefusal(const MCsLaunchArgs &launch)
{
    return launch.isScheduledRun() ? launch.paramsError : QString();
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
