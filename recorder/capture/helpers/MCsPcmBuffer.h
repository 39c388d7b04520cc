#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Pooled queue item carrying one block of PCM (or a command) to a pipeline
// thread: the fields of a processor result record, in the same order, plus the
// chunk's all-silent flag. Owned by MCsPcmBufferPool; one thread uses it at a time.
struct MCsPcmBuffer
{
    qint32 controlCommand = 0;
    qint32 resultType = 0;
    QByteArray data;
    QString message;
    bool silent = false;
    qint64 frameIdx = 0;
    qint64 frameCount = 0;
    QAudioFormat format;     // default-constructed: no sample format, 0 channels, rate 0
    bool allSilent = true;
};
