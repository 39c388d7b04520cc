#pragma once
#include <QAudioFormat>
#include <QByteArray>
#include <QMetaType>
#include <QString>

// Command carried by a pipeline record; command records carry no PCM.
enum MCsPLControlCommand : qint32 {
    NoCommand = 0,
    StopAndCloseCurrentFile = 1,
    StartWithNewFile = 2,
};

// Verdict of a processing stage on one record.
enum MCsPLResultType : qint32 {
    ResultOk = 0,
    ResultFailed = 1,
    ResultDataFailed = 2,
    ResultPassThrough = 3,
    ResultIgnore = 4,
    ResultMeetLimitationAndStop = 5,
};

// One block of PCM (or a command) travelling through the pipelines, and the
// answer a stage gives back. A plain value: copied across threads by queued signals.
struct MCsPLIAudioProcessorResultPack
{
    qint32 controlCommand = NoCommand;
    qint32 resultType = ResultOk;
    QByteArray data;
    QString message;
    bool silent = false;
    qint64 frameIdx = 0;
    qint64 frameCount = 0;
    QAudioFormat format;
};
Q_DECLARE_METATYPE(MCsPLIAudioProcessorResultPack)

using MCsPLAudioProcessResult = MCsPLIAudioProcessorResultPack;

// Registers the record (and its alias) for queued connections; safe to call repeatedly.
void registerPipelineMetaTypes();

MCsPLIAudioProcessorResultPack makeDataResult(const QByteArray &data, qint64 frameIdx, qint64 frameCount,
                                              bool silent, const QAudioFormat &format);
MCsPLIAudioProcessorResultPack makeTypedResult(qint32 resultType, const QString &message, qint64 frameIdx,
                                               qint64 frameCount, const QAudioFormat &format);
MCsPLIAudioProcessorResultPack makeCommandResult(qint32 command, const QAudioFormat &format);

// Bytes per interleaved frame of a format, 0 when the format is unusable.
int pipelineBytesPerFrame(const QAudioFormat &format);

struct MCsPcmBuffer;
// Empties a borrowed queue item before it is filled (allSilent is left to the caller).
void resetBuffer(MCsPcmBuffer *item);
