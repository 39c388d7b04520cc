#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

// Real sound for the audio tests: generated PCM played into the private sound
// server's sinks with pacat, speech from espeak-ng, and pactl for devices.
// Test thread only.
namespace PulseTestAudio {

inline constexpr const char *kSpeakerSink = "mcs_speaker";
inline constexpr const char *kMicFeedSink = "mcs_micfeed";
inline constexpr const char *kMicSource = "mcs_mic";

// Interleaved signed 16-bit little-endian sine.
QByteArray tone(int rate, int channels, double frequencyHz, double seconds, double amplitude);
// Speech resampled to the given rate and channels (s16le); empty on failure.
QByteArray speech(const QString &text, int rate, int channels);

// Plays s16le PCM into a sink; the process ends when the data is played. A
// short latency keeps the sound prompt; a long one keeps it free of gaps on a
// loaded machine (an underrun inserts silence and shifts what follows).
std::unique_ptr<QProcess> play(const QString &sink, const QByteArray &pcm, int rate, int channels,
                               int latencyMs = 20);

// pactl with arguments; false when it fails. stdout goes to *out.
bool pactl(const QStringList &args, QString *out = nullptr);
// Loads a null sink of this name; returns the module index or -1.
int loadNullSink(const QString &name);
bool unloadModule(int index);

// The sample format the server gives a sink or source (pactl's short list:
// "s16le", "float32le", ...); empty when the device is unknown. PulseAudio's
// null sinks take the format they are created with, PipeWire's are float32.
QString serverSampleFormat(const QString &device, bool source = false);
// Which server the test runs on ("pulseaudio" or "pipewire", from the fixture).
QString soundServer();

// Records a source (e.g. "mcs_speaker.monitor") as s16le with a short latency
// into a file until stopRecording(): an independent reference capture beside
// the recorder. A file, not a pipe, so a test thread busy elsewhere never
// makes the reference lose data.
std::unique_ptr<QProcess> record(const QString &source, int rate, int channels, const QString &file);
// Stops a recording started with record() and returns everything it captured.
QByteArray stopRecording(QProcess &recorder, const QString &file);

// RMS of s16le samples, 0..1.
double rms16(const QByteArray &pcm);
// RMS of one channel of interleaved s16le samples, 0..1.
double channelRms16(const QByteArray &pcm, int channels, int channel);
// Energy ratio in dB (10*log10(a/b) of mean squares), for RMS values.
double dbRatio(double rmsA, double rmsB);

} // namespace PulseTestAudio
