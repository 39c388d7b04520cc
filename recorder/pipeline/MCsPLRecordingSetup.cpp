#include "recorder/pipeline/MCsPLRecordingSetup.h"

#include "recorder/app/MCsAppSettings.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/codec/MCsEncoderValues.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
constexpr qint64 kBytesPerKB = 1024;
// The longest file name, in bytes, of the file systems a recording goes to
// (ext4, XFS, Btrfs, tmpfs; NTFS and FAT allow 255 characters).
constexpr int kMaxFileNameBytes = 255;
const char *const kSubtitleExtension = "srt";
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

MCsPLEncoderParams encoderParams(const MCsAppSettings &s, const QSharedPointer<MCsPL_Frame2FileSearchTool> &frameMap)
{
    MCsPLEncoderParams p;
    p.config = encoderConfig(s);
    p.outputDir = s.outputDirectory();
    p.filePrefix = s.filePrefix();
    p.namingTemplate = s.namingConvention();
    p.sliceMode = s.limitType();
    p.sliceBytes = static_cast<qint64>(s.limitSizeKB()) * kBytesPerKB;
    p.sliceSeconds = static_cast<double>(s.limitTimeSeconds());
    p.newFileAfterSlice = s.fflMode() != Recorder::StopAtFullSlice;
    // A limit switched on is at least 1 MB: 0 would mean no limit at all.
    p.sessionLimitMB = s.limitOutputFolderTotalSize() ? std::max<qint64>(1, s.limitOutputFolderTotalSizeMB()) : 0;
    p.frameMap = frameMap;
    p.language = s.language();
    return p;
}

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

QString fileNameProblem(const MCsAppSettings &s, const QDateTime &start)
{
    const MCsPLEncoderConfig config = encoderConfig(s);
    QString extension = MCsPL_AudioFileAutoEncoder::fileExtension(config.extension, config.formatName);
    if (extension.size() < int(qstrlen(kSubtitleExtension)))
        extension = QLatin1String(kSubtitleExtension);
    const QString name =
        MCsPL_AudioFileAutoEncoder::baseFileName(s.filePrefix(), s.namingConvention(), start, 0) + QLatin1Char('.')
        + extension;
    if (name.toUtf8().size() <= kMaxFileNameBytes)
        return QString();
    return QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", "The file name is too long")
        + QStringLiteral(": ") + name;
}

} // namespace MCsPLRecordingSetup
