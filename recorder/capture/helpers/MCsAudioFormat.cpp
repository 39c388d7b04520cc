/*
 * Describes a PCM format as text and translates it to and from QAudioFormat. Rate and channel
 * count pass through unchanged, while width and the float flag together select Qt's sample format.
 */
#include "recorder/capture/helpers/MCsAudioFormat.h"

QString MCsAudioFormat::toString() const
{
    return QStringLiteral("%1Hz/%2ch/%3bit%4")
        .arg(sampleRate)
        .arg(channels)
        .arg(bitsPerSample)
        .arg(isFloat ? QStringLiteral("/float") : QString());
}

bool MCsAudioFormat::isSupportedSampleFormat() const
{
    if (isFloat)
        return bitsPerSample == 32;
    return bitsPerSample == 8 || bitsPerSample == 16 || bitsPerSample == 32;
}

MCsAudioFormat MCsAudioFormat::fromQAudioFormat(const QAudioFormat &format)
{
    MCsAudioFormat f;
    f.sampleRate = format.sampleRate();
    f.channels = format.channelCount();
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8:
        f.bitsPerSample = 8;
        f.isFloat = false;
        break;
    case QAudioFormat::Int32:
        f.bitsPerSample = 32;
        f.isFloat = false;
        break;
    case QAudioFormat::Float:
        f.bitsPerSample = 32;
        f.isFloat = true;
        break;
    // An unknown sample format is treated as 16-bit integer, so the result has a positive width
    // even when the source format was never set.
    case QAudioFormat::Int16:
    default:
        f.bitsPerSample = 16;
        f.isFloat = false;
        break;
    }
    return f;
}

QAudioFormat MCsAudioFormat::toQAudioFormat() const
{
    QAudioFormat f;
    f.setSampleRate(sampleRate);
    f.setChannelCount(channels);
    // The float flag is tested before the width, because 32 bits alone could mean Int32 or Float.
    // Integer widths other than 8 and 32 become Int16.
    if (isFloat)
        f.setSampleFormat(QAudioFormat::Float);
    else if (bitsPerSample == 8)
        f.setSampleFormat(QAudioFormat::UInt8);
    else if (bitsPerSample == 32)
        f.setSampleFormat(QAudioFormat::Int32);
    else
        f.setSampleFormat(QAudioFormat::Int16);
    return f;
}
