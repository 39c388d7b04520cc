#pragma once
#include <QAudioFormat>
#include <QByteArray>
#include <QString>

// What a file holds, found by decoding it completely with libavformat/libavcodec.
struct DecodedAudio
{
    bool ok = false;
    QString error;
    qint64 samples = 0; // per channel
    int sampleRate = 0;
    int channels = 0;
    QString codec;
    double seconds() const { return sampleRate > 0 ? double(samples) / sampleRate : 0.0; }
};

DecodedAudio decodeAudioFile(const QString &path);

// Encoder frame size of the file's stream (0 when the codec has none).
int streamFrameSize(const QString &path);

QAudioFormat pcmFormat(int rate = 48000, int channels = 2);

// `frames` frames of a 440 Hz tone (amplitude 0.5) continuing from `firstFrame`.
QByteArray toneBlock(qint64 firstFrame, int frames, const QAudioFormat &format, double amplitude = 0.5);
QByteArray silenceBlock(int frames, const QAudioFormat &format);
