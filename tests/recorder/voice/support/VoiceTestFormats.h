#pragma once

#include <QAudioFormat>

// The audio formats the voice tests hand the recogniser.
namespace VoiceTestFormats {
inline QAudioFormat make(int rate, int channels, QAudioFormat::SampleFormat sample)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(sample);
    return f;
}
// What the recorder captures: 48 kHz stereo, 16-bit.
inline QAudioFormat stereo48k() { return make(48000, 2, QAudioFormat::Int16); }
// What whisper itself takes: 16 kHz mono float.
inline QAudioFormat mono16k() { return make(16000, 1, QAudioFormat::Float); }
} // namespace VoiceTestFormats
