#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QVector>
#include <QMutex>
#include <QProcess>
#include <QString>

#include <memory>

// A room with an echo on the private sound server, and a run of the
// recorder's capture path ("PC sounds and Mic", echo cancellation on) in it.
// The server itself sends what the speaker played into the microphone feed
// 60 ms later, so the echo always follows the sound that caused it; near-end
// speech is played into the microphone feed on its own. Optionally the
// server's own canceller listens to the same signals for comparison.
// Test/bench thread only (runs the event loop while it waits).
namespace PulseEchoRoom {

inline constexpr int kRoomDelayMs = 60;
inline constexpr const char *kServerAecSink = "mcs_aec_speaker";
inline constexpr const char *kServerAecSource = "mcs_aec_mic";

// Loads the echo path (speaker monitor -> microphone feed); module index or -1.
int loadRoom(int delayMs = kRoomDelayMs);
// Loads the server's WebRTC canceller between the microphone and the speaker
// with gain control, noise suppression and high-pass filter off; its sink
// plays into the speaker, its source is the cleaned microphone. -1 on failure.
int loadServerCanceller();

// PCM that arrived in pieces, each stamped with its arrival time (ms since
// the run's start), so windows can be cut out of streams whose latencies
// differ.
class TimedPcm
{
public:
    explicit TimedPcm(int channels = 1) : m_channels(channels) {}
    void append(qint64 arrivalMs, const QByteArray &bytes);
    // RMS (0..1) of channel 0 over the pieces that arrived in [fromMs, toMs).
    double rms(qint64 fromMs, qint64 toMs) const;
    qint64 bytes() const;
    // Energy per binMs over [fromMs, toMs): each piece's samples are spread
    // back from its arrival, as they were recorded just before it.
    QVector<double> envelope(qint64 fromMs, qint64 toMs, int binMs, int rate) const;

private:
    struct Piece
    {
        qint64 ms;
        QByteArray bytes;
    };
    mutable QMutex m_mutex;
    QList<Piece> m_pieces;
    int m_channels;
};

// Records a source with pacat into a TimedPcm (48 kHz, 2 channels, s16le).
class SourceRecorder
{
public:
    SourceRecorder(const QString &source, const QElapsedTimer &clock);
    ~SourceRecorder();
    bool start();
    void stop();
    const TimedPcm &pcm() const { return m_pcm; }

private:
    QString m_source;
    const QElapsedTimer &m_clock;
    std::unique_ptr<QProcess> m_process;
    TimedPcm m_pcm{2};
};

struct RunSignals
{
    QByteArray farSpeech;  // 48 kHz stereo s16le: what the PC plays
    QByteArray nearSpeech; // 48 kHz stereo s16le: the user talking
};

struct RunOptions
{
    bool compareWithServer = false;
    int adaptMs = 4000;        // far-end speech left out of the measurement at its start
    int playbackLatencyMs = 100;
    // After the near end alone: the far-end speech again with the near-end
    // speech played into the microphone while it runs (double talk).
    bool doubleTalk = false;
    int doubleTalkLeadMs = 3000; // far end alone before the near end joins in
};

struct RunResult
{
    bool ok = false;
    QString error;
    double echoDb = 0;         // recorder's microphone path vs raw microphone, far end only
    double nearDb = 0;         // the same while only the near end talks
    double serverEchoDb = 0;   // the server's canceller, same windows (when compared)
    double serverNearDb = 0;
    // Double talk (when asked): the output while both talk against the near
    // end's own level when it talked alone (same speech, same length of
    // window), for the recorder and the server's canceller.
    double doubleTalkNearDb = 0;
    double serverDoubleTalkNearDb = 0;
    // At the raw microphone: the near end alone against the echo alone (far
    // end only). Near 0 dB the two overlap in most bands during double talk,
    // where a coherence-based suppressor cannot keep one and drop the other.
    double nearOverEchoDb = 0;
    // Echo over the far end alone after the double talk (0 when too short).
    double afterTalkEchoDb = 0;
    double serverAfterTalkEchoDb = 0;
    // How the two streams met in the recorder's canceller.
    int toldDelayMs = 0;       // stream delay reported to the canceller
    double farLeadStartMs = 0; // far-end audio analysed ahead of the microphone, first second
    double farLeadMinMs = 0;   // ... lowest and highest over the run (their gap is the drift)
    double farLeadMaxMs = 0;
    int estimatedDelayMs = -1; // the canceller's own estimate of the echo delay (median)
    int measuredDelayMs = -1;  // the processor's loudness match, -1 when none
    int farHoldMs = 0;         // far end held back to make the told delay true
    int silentFarFrames = 0;   // near frames paired with silence instead of the PC sound
    // When the echo reaches the microphone after its PC sound reached the
    // recorder's far end (both on one arrival clock), over the first and the
    // second half of the far-end speech; -1 when it cannot be found.
    int echoOffsetFirstMs = -1;
    int echoOffsetSecondMs = -1;
};

// One run of the capture path in the room; the room (and the server's
// canceller, when compared) must be loaded.
RunResult run(const RunSignals &sig, const RunOptions &options);

// Lag (ms, 0..maxLagMs) at which b best follows a (normalised correlation of
// energy envelopes in binMs bins); -1 when there is no clear match.
int envelopeLagMs(const QVector<double> &a, const QVector<double> &b, int binMs, int maxLagMs);

// Median of a list (0 for none).
double median(QList<double> values);

} // namespace PulseEchoRoom
