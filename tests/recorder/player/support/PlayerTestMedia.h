#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <memory>

// Real media for the player's tests: files written by the ffmpeg program or by
// hand (for WAV layouts FFmpeg would not write), the sound that reaches the
// test server's speaker, and a closer for the boxes the player shows. Test thread only.
namespace PlayerTestMedia {

// A sine tone written by ffmpeg in the format the path's extension names.
bool ffmpegTone(const QString &path, double frequencyHz, double seconds, const QStringList &extraArgs = {});

// Interleaved samples of a sine on every channel.
QByteArray sine16(int rate, int channels, double frequencyHz, double seconds, double amplitude = 0.5);
QByteArray sineFloat(int rate, int channels, double frequencyHz, double seconds, double amplitude = 0.5);

struct WavSpec
{
    quint16 tag = 1;        // 1 PCM, 3 float, 0xFFFE extensible
    quint16 subFormat = 1;  // the extensible layout's real format
    int channels = 2;
    int rate = 48000;
    int bits = 16;
    bool trailingEmptyData = false; // a second, empty "data" chunk after the samples
    QByteArray beforeFmt;           // raw chunks placed before "fmt "
};
QByteArray wavBytes(const WavSpec &spec, const QByteArray &samples);
bool writeFile(const QString &path, const QByteArray &bytes);

struct ToneStats
{
    int soundMs = 0;        // 10 ms blocks carrying sound
    double frequencyHz = 0; // from zero crossings inside them
};
// Mono s16le at rate; a block counts as sound when its RMS exceeds threshold.
ToneStats analyse(const QByteArray &pcm, int rate, double threshold = 0.02);
// The stretches of one pitch lasting at least minMs, in order, each analysed.
QList<ToneStats> segments(const QByteArray &pcm, int rate, int minMs = 100, double threshold = 0.02);

// Records the speaker sink's monitor (mono s16le, 48 kHz) with parec.
class SinkCapture
{
public:
    static constexpr int kRate = 48000;
    bool start();
    QByteArray stop();
    // Bytes captured so far (the time since start in the capture's own clock).
    qint64 capturedBytes();
    QByteArray snapshot();
    // Bytes of ms milliseconds in the capture's format.
    static qint64 bytesFor(int ms) { return qint64(kRate) * ms / 1000 * 2; }
    // Waits (event loop turning) until the capture ends with quietMs of
    // quiet in its own clock: whatever was played before has come through,
    // however slowly the machine runs. False when timeoutMs pass first.
    bool waitForQuietTail(int quietMs, int timeoutMs);
    // Waits until the capture holds at least bytes.
    bool waitForBytes(qint64 bytes, int timeoutMs);

private:
    void drain();
    std::unique_ptr<QProcess> m_process;
    QByteArray m_data;
};

// Records the speaker sink's monitor (stereo s16le, 48 kHz) with parec into a
// file, so the recording goes on whole while the test's own thread is blocked
// (a pipe would fill up and stall parec).
class MonitorRecording
{
public:
    static constexpr int kRate = 48000;
    static constexpr int kFrameBytes = 4;
    explicit MonitorRecording(const QString &path, const QString &source = QStringLiteral("mcs_speaker.monitor"));
    ~MonitorRecording();
    // Starts parec and waits until data arrives.
    bool start();
    // Bytes recorded so far (the time since start in the recording's own clock).
    qint64 bytes() const;
    // Returns as soon as the file has grown (parec has just written what it
    // had): its size then lags the sound by a fragment at most. -1 on time-out.
    qint64 bytesJustWritten(int timeoutMs) const;
    // Ends parec and returns the left channel's samples.
    QVector<qint16> stop();
    // One channel's samples as recorded so far (all of them once stopped).
    QVector<qint16> channel(int index) const;
    // When the recording's first frame was heard, on testClockMs(), known
    // within a fragment or so once start() succeeded.
    qint64 originMs() const { return m_originMs; }

private:
    QString m_path;
    QString m_source;
    qint64 m_originMs = 0;
    std::unique_ptr<QProcess> m_process;
};

// What a recording of the counter signal (tests/support/CounterSignal.h)
// shows: the places where the counter does not go on by one, with the silence
// found there and the values missing after it. The player lets in silence
// (and a sound server may drop what comes too late after it); a recording
// that breaks loses values on its own. Two recordings made at the same time
// tell them apart: what the player did is in both, at the same place.
struct CounterTrace
{
    struct Break
    {
        qint64 streamFrame = 0; // counter frames played before it
        qint64 recordingFrame = 0; // where it starts in the recording
        int silentFrames = 0;   // zeros found there
        int lostFrames = 0;     // counter values missing after them
    };
    qint64 firstFrame = -1;  // recording frame where the counter starts
    qint64 lastFrame = -1;   // recording frame of the last counter value
    qint64 streamFrames = 0; // counter frames played up to lastFrame, missing ones included
    QList<Break> breaks;
};
// Silences shorter than minSilentFrames without missing values are not breaks.
CounterTrace traceCounter(const QVector<qint16> &left, int minSilentFrames);
// The breaks of a that b shows at the same place too (within slackFrames).
QList<CounterTrace::Break> commonBreaks(const CounterTrace &a, const CounterTrace &b, int slackFrames);
QString describe(const CounterTrace &t, int rate);
// A signal that names its own place: frame i holds the counter of
// tests/support/CounterSignal.h on the left and the number of whole counter
// spans before it on the right, both in the counter's range, so any frame
// heard at the speaker says where in the file it is (up to 93 minutes).
// ffmpeg writes it, from raw PCM, in the format the path's extension names
// (extraArgs go before the path); lossless formats keep it exact.
bool writePositionSignal(const QString &path, int seconds, const QStringList &extraArgs = {});
// A stretch of the file heard without a jump, in file frames (48 kHz), and
// where it starts in the recording.
struct HeardStretch
{
    qint64 fromFrame = 0;
    qint64 toFrame = 0;
    qint64 recordingFrame = 0;
    qint64 fromMs() const { return fromFrame * 1000 / 48000; }
    qint64 toMs() const { return toFrame * 1000 / 48000; }
    qint64 lengthMs() const { return (toFrame - fromFrame) * 1000 / 48000; }
};
// The stretches of the position signal a recording of the speaker holds, in
// the order heard. Silence and values the signal never holds are skipped; a
// step back, or forward by more than slackFrames (a block the recording
// itself lost), starts a new stretch.
QList<HeardStretch> heardStretches(const QVector<qint16> &left, const QVector<qint16> &right, int slackFrames);
QString describe(const QList<HeardStretch> &stretches);

// Milliseconds on one clock shared by the process's recordings.
qint64 testClockMs();

// Closes every message box the code under test opens (they run their own
// loop) and keeps their texts.
class BoxCloser : public QObject
{
public:
    BoxCloser();
    QStringList texts;

private:
    QTimer m_timer;
};

} // namespace PlayerTestMedia
