#pragma once

// PCM conversion, duration, level and silence measures over blocks of
// interleaved little-endian PCM described by a QAudioFormat, plus the
// duration and size texts. Stateless: callable from any thread at once.

#include <QAudioFormat>
#include <QByteArray>
#include <QString>

struct RmsDbfsResult
{
    double rms = 0.0;
    double dbfs = -120.0;
    bool belowThreshold = true;
};

// Converts in (inFormat) to outFormat and appends the result to out. Reads and
// writes signed 16-bit and float samples; mono<->stereo and other channel
// maps; linear-interpolated rate change per block (no state between calls).
// Returns false and appends nothing for an invalid or unsupported format,
// unless both formats are identical (then the bytes are appended as they are).
bool convertPcmFormat(const QByteArray &in, const QAudioFormat &inFormat,
                      QByteArray &out, const QAudioFormat &outFormat);

// Duration of bytes of PCM in ms (whole frames only); 0 for an invalid format.
double bytesToMilliseconds(qint64 bytes, const QAudioFormat &format);

// Loudness of the block on the 0..100 level scale written to levelOut
// (100 * clamp(1 + dBFS / 96, 0, 1)^2.5); returns level < threshold. Empty or
// shorter-than-a-frame blocks and invalid formats count as silent and leave
// levelOut unwritten.
bool IsSilent(const QByteArray &pcm, const QAudioFormat &format, double &levelOut, double threshold);

// RMS over all samples in dBFS (-120 for no signal); measures Int16 and Float
// only, other sample formats give the neutral result.
RmsDbfsResult measureRmsDbfs(const QByteArray &pcm, QAudioFormat::SampleFormat sampleFormat,
                             double thresholdDbfs);
RmsDbfsResult measureRmsDbfs(const QByteArray &pcm, const QAudioFormat &format, double thresholdDbfs);

// Meter level 0..maxLevel: per-frame mean square, RMS over frames, times
// maxLevel and gain, truncated.
int computePcmLevel(const QAudioFormat &format, const QByteArray &pcm, int maxLevel, float gain);

// The microphone meter's smoothing of successive dBFS readings: exponential,
// the newest reading weighted kMicSmoothing; a previous value at or below
// -100 dBFS (no reading yet) gives the new reading as it is.
inline constexpr double kMicSmoothing = 0.3;
double smoothMicDbfs(double previousDbfs, double dbfs);
// Position 0..1 of the microphone meter for a smoothed dBFS reading:
// sqrt((dBFS + 35) / 60), clamped, so that quiet speech already moves the bar.
double micMeterLevel(double smoothedDbfs);

// "mm:ss" below an hour, "hh:mm:ss" from an hour; fields at least two digits.
QString formatDuration(double seconds);

// "1.50 KB", "3.00 MB", "5.00 GB" (binary units, point as separator) or "1023 B".
QString formatFileSize(qint64 bytes);
// The same with another decimal separator (the interface language's).
QString formatFileSize(qint64 bytes, const QString &decimalPoint);
