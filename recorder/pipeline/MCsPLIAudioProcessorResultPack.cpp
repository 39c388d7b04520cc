/*
 * Builds and clears the records that pipeline stages exchange, and makes their types known to Qt's
 * meta-type system. The make functions fill a default record, so whatever they leave unset keeps
 * the struct's initial value.
 */
#include "recorder/pipeline/MCsPLIAudioProcessorResultPack.h"

void registerPipelineMetaTypes()
{
    qRegisterMetaType<QAudioFormat>("QAudioFormat");
    qRegisterMetaType<QByteArray>("QByteArray");
    qRegisterMetaType<MCsPLIAudioProcessorResultPack>("MCsPLIAudioProcessorResultPack");
    // Ties the alias to the record's own type. This call does not normalize the name, so it must
    // already be spelled in normalized form.
    QMetaType::registerNormalizedTypedef("MCsPLAudioProcessResult",
                                         QMetaType::fromType<MCsPLIAudioProcessorResultPack>());
}

MCsPLIAudioProcessorResultPack makeDataResult(const QByteArray &data, qint64 frameIdx, qint64 frameCount,
                                              bool silent, const QAudioFormat &format)
{
    MCsPLIAudioProcessorResultPack r;
    r.controlCommand = NoCommand;
    r.resultType = ResultOk;
    r.data = data;
    r.silent = silent;
    r.frameIdx = frameIdx;
    r.frameCount = frameCount;
    r.format = format;
    return r;
}

// The data stays empty: a verdict made here carries its reason, not the PCM.
MCsPLIAudioProcessorResultPack makeTypedResult(qint32 resultType, const QString &message, qint64 frameIdx,
                                               qint64 frameCount, const QAudioFormat &format)
{
    MCsPLIAudioProcessorResultPack r;
    r.resultType = resultType;
    r.message = message;
    r.frameIdx = frameIdx;
    r.frameCount = frameCount;
    r.format = format;
    return r;
}

MCsPLIAudioProcessorResultPack makeCommandResult(qint32 command, const QAudioFormat &format)
{
    MCsPLIAudioProcessorResultPack r;
    r.controlCommand = command;
    r.resultType = ResultOk;
    r.frameIdx = -1;
    r.frameCount = 0;
    r.format = format;
    return r;
}

int pipelineBytesPerFrame(const QAudioFormat &format)
{
    // bytesPerFrame() does not look at the rate: stereo Int16 at rate 0 would still give 4.
    // Callers must test for 0 before dividing by the result.
    if (format.sampleRate() <= 0 || format.channelCount() <= 0
        || format.sampleFormat() == QAudioFormat::Unknown)
        return 0;
    return format.bytesPerFrame();
}

#include "recorder/capture/helpers/MCsPcmBuffer.h"

void resetBuffer(MCsPcmBuffer *item)
{
    if (!item)
        return;
    item->controlCommand = NoCommand;
    item->resultType = ResultOk;
    item->data.clear();
    item->message.clear();
    item->silent = false;
    item->frameIdx = 0;
    item->frameCount = 0;
    item->format = QAudioFormat();
}
