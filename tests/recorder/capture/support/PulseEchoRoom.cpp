/*
 * Builds an echoing room out of sound-server modules, runs the recorder's capture path in it and
 * measures how much echo is left. Everything heard goes into TimedPcm timelines stamped from one
 * clock: the microphone path's output, the far end it receives, the raw microphone and, when
 * compared, the server's canceller. run() plays far speech, then near speech, then optionally
 * both, and pumps the event loop meanwhile, because the pacat recorders deliver through it. The
 * levels are worked out only after capture and recorders have stopped, by cutting the same time
 * windows out of each timeline. The room modules have to be loaded before run() is called.
 */
#include "PulseEchoRoom.h"

#include "PulseTestAudio.h"
#include "recorder/capture/sources/MCsAudioDeviceList.h"
#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"
#include "recorder/capture/graph/MCsAudioMixerNode.h"
#include "recorder/capture/sources/MCsLoopbackSourceNode.h"
#include "recorder/capture/sources/MCsMicSourceNode.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <functional>

namespace PulseEchoRoom {

namespace {
constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kSettleMs = 1000;       // capture running before the far end starts
constexpr int kTailMs = 1000;         // echo and capture latency after a playback ends
constexpr int kPlaybackTimeoutMs = 120000;
constexpr int kPumpMs = 20;
constexpr int kEnvelopeBinMs = 5;
// With 5 ms bins this makes lags 0 to 100, and envelopeLagMs() then needs more than 200 bins, so
// each half of the far speech has to last over a second to give an offset.
constexpr int kMaxOffsetMs = 500;
constexpr int kOffsetLeadInMs = 300;  // playback start-up left out of the offset search

// pactl prints the index of the new module, which is what unloadModule() takes later. Output that
// is not a number counts as a failure, like a failed command.
int loadModule(const QStringList &args)
{
    QString out;
    if (!PulseTestAudio::pactl(QStringList{QStringLiteral("load-module")} + args, &out))
        return -1;
    bool ok = false;
    const int index = out.toInt(&ok);
    return ok ? index : -1;
}

// Runs the event loop (the microphone is read on this thread) until done()
// or the deadline.
void pumpUntil(const std::function<bool()> &done, int timeoutMs)
{
    // done() is tested before each 20 ms slice, so a condition that already holds returns at once,
    // and one that turns true is noticed up to about a slice late. Work put inside done()
    // therefore runs once per slice.
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(kPumpMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

qint64 durationMs(const QByteArray &pcm)
{
    // One second is 48000 * 2 * 2 = 192000 bytes, so 96000 bytes give 500 ms. The size is widened
    // first because size * 1000 would overflow 32 bits after about 11 seconds of sound.
    return qint64(pcm.size()) * 1000 / (kRate * kChannels * 2);
}
} // namespace

int loadRoom(int delayMs)
{
    // A sink's ".monitor" source carries what is played into that sink, so the loopback module
    // hears the speaker and replays it into the microphone feed delayMs later.
    return loadModule({QStringLiteral("module-loopback"),
                       QStringLiteral("source=%1.monitor").arg(QLatin1String(PulseTestAudio::kSpeakerSink)),
                       QStringLiteral("sink=%1").arg(QLatin1String(PulseTestAudio::kMicFeedSink)),
                       QStringLiteral("latency_msec=%1").arg(delayMs)});
}

// The sink and source named here are the ones run() plays into and records from when
// compareWithServer is set, so this has to succeed before such a run.
int loadServerCanceller()
{
    // The inner quotes keep the canceller's own arguments together.
    return loadModule({QStringLiteral("module-echo-cancel"), QStringLiteral("aec_method=webrtc"),
                       QStringLiteral("source_master=%1").arg(QLatin1String(PulseTestAudio::kMicSource)),
                       QStringLiteral("sink_master=%1").arg(QLatin1String(PulseTestAudio::kSpeakerSink)),
                       QStringLiteral("source_name=%1").arg(QLatin1String(kServerAecSource)),
                       QStringLiteral("sink_name=%1").arg(QLatin1String(kServerAecSink)),
                       QStringLiteral("aec_args=\"analog_gain_control=0 digital_gain_control=0 "
                                      "noise_suppression=0 high_pass_filter=0\"")});
}

// Pieces come from capture callbacks as well as from pacat output, so m_pieces is touched only
// with the mutex held.
void TimedPcm::append(qint64 arrivalMs, const QByteArray &bytes)
{
    QMutexLocker l(&m_mutex);
    m_pieces.append({arrivalMs, bytes});
}

double TimedPcm::rms(qint64 fromMs, qint64 toMs) const
{
    QMutexLocker l(&m_mutex);
    double sum = 0;
    qint64 n = 0;
    for (const Piece &p : m_pieces) {
        // A piece counts whole or not at all, by its arrival stamp. For the window 1000 to 2000 a
        // piece stamped 1000 is in and one stamped 2000 is out, so adjoining windows never share a
        // piece.
        if (p.ms < fromMs || p.ms >= toMs)
            continue;
        const auto *s = reinterpret_cast<const qint16 *>(p.bytes.constData());
        // Integer division drops an incomplete frame at the end of a piece.
        const int frames = p.bytes.size() / (2 * m_channels);
        for (int i = 0; i < frames; ++i) {
            const double v = qFromLittleEndian(s[i * m_channels]) / 32768.0;
            sum += v * v;
        }
        n += frames;
    }
    // A window without samples reads as silence instead of dividing by zero.
    return n > 0 ? std::sqrt(sum / double(n)) : 0.0;
}

qint64 TimedPcm::bytes() const
{
    QMutexLocker l(&m_mutex);
    qint64 total = 0;
    for (const Piece &p : m_pieces)
        total += p.bytes.size();
    return total;
}

QVector<double> TimedPcm::envelope(qint64 fromMs, qint64 toMs, int binMs, int rate) const
{
    // A remainder shorter than a bin is left out: 1003 ms in 5 ms bins gives 200 bins. A reversed
    // window gives none.
    const int bins = int(qMax<qint64>(0, (toMs - fromMs) / binMs));
    QVector<double> sum(bins, 0.0);
    QVector<int> count(bins, 0);
    QMutexLocker l(&m_mutex);
    for (const Piece &p : m_pieces) {
        const auto *s = reinterpret_cast<const qint16 *>(p.bytes.constData());
        const int frames = p.bytes.size() / (2 * m_channels);
        for (int i = 0; i < frames; ++i) {
            // The stamp marks the end of the piece. With 960 frames at 48 kHz stamped 100, frame 0
            // lies at 80 ms and the last one just before 100 ms, so from 0 in 5 ms bins they fill
            // bins 16 to 19.
            const double ms = double(p.ms) - double(frames - i) * 1000.0 / rate;
            // floor() matters just before the window: a plain cast would round -0.4 up to bin 0
            // and count a sample that lies outside.
            const int bin = int(std::floor((ms - double(fromMs)) / binMs));
            if (bin < 0 || bin >= bins)
                continue;
            const double v = qFromLittleEndian(s[i * m_channels]) / 32768.0;
            sum[bin] += v * v;
            ++count[bin];
        }
    }
    // Turns sums into mean energy, so that bins with different sample counts compare. Bins nothing
    // fell into stay 0, the same as silence.
    for (int i = 0; i < bins; ++i)
        sum[i] = count[i] > 0 ? sum[i] / count[i] : 0.0;
    return sum;
}

int envelopeLagMs(const QVector<double> &a, const QVector<double> &b, int binMs, int maxLagMs)
{
    constexpr double kMinCorrelation = 0.5;
    const int n = int(qMin(a.size(), b.size()));
    const int maxLag = maxLagMs / binMs;
    // Even at the largest lag more than half of the bins still overlap, which keeps a short
    // overlap from matching by chance.
    if (n <= maxLag * 2)
        return -1;
    // The logarithm lets quiet passages shape the match as well as loud ones. The small offset
    // keeps silence finite, at -7.
    auto logEnv = [](double v) { return std::log10(v + 1e-7); };
    double best = -2;
    int bestLag = -1;
    for (int lag = 0; lag <= maxLag; ++lag) {
        // b is read lag bins later than a, so only n - lag pairs exist. The means are taken anew
        // for each lag because the overlap changes.
        const int m = n - lag;
        double ma = 0, mb = 0;
        for (int i = 0; i < m; ++i) {
            ma += logEnv(a[i]);
            mb += logEnv(b[i + lag]);
        }
        ma /= m;
        mb /= m;
        double sab = 0, saa = 0, sbb = 0;
        for (int i = 0; i < m; ++i) {
            const double x = logEnv(a[i]) - ma;
            const double y = logEnv(b[i + lag]) - mb;
            sab += x * y;
            saa += x * x;
            sbb += y * y;
        }
        // A flat envelope has no variance to correlate, so it scores 0 and not a division by zero.
        const double c = saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
        // The strict comparison keeps the smallest lag when several score the same.
        if (c > best) {
            best = c;
            bestLag = lag;
        }
    }
    // A result of 0 is a real match without delay; only -1 means that nothing reached the minimum
    // correlation. Lag 12 in 5 ms bins is returned as 60.
    return best >= kMinCorrelation ? bestLag * binMs : -1;
}

// The clock is held by reference, so it has to outlive the recorder.
SourceRecorder::SourceRecorder(const QString &source, const QElapsedTimer &clock)
    : m_source(source)
    , m_clock(clock)
{
}

// Stopping here is needed because m_pcm is destroyed before m_process, and the process's output
// handler writes into m_pcm.
SourceRecorder::~SourceRecorder()
{
    stop();
}

bool SourceRecorder::start()
{
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Each chunk is stamped when the event loop delivers it, so the stamps are only as fine as the
    // loop is pumped. The process is also the connection's context, which ends the connection with
    // it.
    QObject::connect(m_process.get(), &QProcess::readyReadStandardOutput, m_process.get(),
                     [this] { m_pcm.append(m_clock.elapsed(), m_process->readAllStandardOutput()); });
    m_process->start(QStringLiteral("pacat"),
                     {QStringLiteral("--record"), QStringLiteral("-d"), m_source, QStringLiteral("--format=s16le"),
                      QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=%1").arg(kChannels),
                      QStringLiteral("--latency-msec=20")});
    return m_process->waitForStarted(10000);
}

// May be called repeatedly, as the destructor calls it again. The recorded pcm() stays readable
// afterwards, which run() relies on.
void SourceRecorder::stop()
{
    if (!m_process)
        return;
    m_process->kill();
    m_process->waitForFinished(5000);
    m_process.reset();
}

// Takes a copy, so sorting leaves the caller's list alone. An even count averages the middle two:
// 1, 2, 3, 4 gives 2.5.
double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int n = int(values.size());
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

RunResult run(const RunSignals &sig, const RunOptions &options)
{
    RunResult r;
    QAudioDevice mic;
    for (const QAudioDevice &d : listMicrophoneInputs())
        if (d.id() == QByteArray(PulseTestAudio::kMicSource))
            mic = d;
    if (mic.isNull()) {
        r.error = QStringLiteral("the fixture's microphone is not listed");
        return r;
    }
    // The single time base for all stamps and window limits below.
    QElapsedTimer clock;
    clock.start();
    // Declared before the capture path so that they outlive its callbacks.
    TimedPcm ours(kChannels);
    // Treated as single-channel 16-bit samples, and as kRate when its envelope is taken, so the
    // reverse port's frames have to arrive in that layout.
    TimedPcm farPcm(1);

    // The recorder's capture path as "PC sounds and Mic" builds it, with only
    // the canceller switched on so that nothing else changes the level.
    MCsMicSourceConfig micConfig;
    micConfig.device = mic;
    micConfig.apmEnabled = true;
    micConfig.echoCancellation = true;
    micConfig.noiseSuppression = false;
    micConfig.gainControl = false;
    micConfig.gainLevel = 0;
    micConfig.highPassFilter = false;
    micConfig.voiceDetection = false;
    MCsAudioInputSourceDataCollector collector(0.5f);
    collector.setFormat(MCsAudioFormat(kRate, kChannels, 16, false));
    const QString micId = collector.addMicSource(micConfig);
    collector.addLoopbackSource(QLatin1String(PulseTestAudio::kSpeakerSink));
    collector.setMode(MCsAudioInputSourceDataCollector::MicAndPC);
    if (!collector.start()) {
        r.error = QStringLiteral("capture did not start: %1").arg(collector.lastError());
        return r;
    }
    const auto micNodes = collector.builder()->micNodes();
    const MCsMicSourceNodePtr micNode = micNodes.value(micId);
    const auto mixer = collector.builder()->audioMixer();
    if (!micNode) {
        collector.stop();
        r.error = QStringLiteral("no microphone node");
        return r;
    }
    // Listen to the microphone path's output on its way to the mixer.
    micNode->setOutputCallback(MCsPort::Default, [&ours, &clock, mixer, micId](MCsMediaFramePtr f) {
        ours.append(clock.elapsed(), std::static_pointer_cast<MCsAudioFrame>(f)->samples);
        if (mixer)
            mixer->pushFrame(micId, f);
    });
    // The PC sound as the recorder's far end receives it, on the same clock.
    const auto loopNodes = collector.builder()->loopbackNodes();
    if (!loopNodes.isEmpty()) {
        // A strong pointer in the callback would let the loopback node keep the microphone node
        // alive.
        std::weak_ptr<MCsMicSourceNode> weakMic = micNode;
        loopNodes.first()->setOutputCallback(MCsPort::Reverse, [&farPcm, &clock, weakMic](MCsMediaFramePtr f) {
            farPcm.append(clock.elapsed(), std::static_pointer_cast<MCsAudioFrame>(f)->samples);
            if (auto m = weakMic.lock())
                m->pushReverse(f);
        });
    }
    SourceRecorder raw(QLatin1String(PulseTestAudio::kMicSource), clock);
    SourceRecorder server(QLatin1String(kServerAecSource), clock);
    if (!raw.start() || (options.compareWithServer && !server.start())) {
        collector.stop();
        r.error = QStringLiteral("pacat could not record");
        return r;
    }
    // Returning false makes pumpUntil() run its full time while the collector is emptied on every
    // slice. The mixed audio itself is not measured.
    auto drain = [&collector] { collector.readAll(); return false; };
    pumpUntil(drain, kSettleMs);

    // In a comparison the far speech goes through the server canceller's own sink, which gives
    // that canceller its reference and still reaches the speaker. Both cancellers thus work on the
    // same playback.
    const QString farSink = QLatin1String(options.compareWithServer ? kServerAecSink : PulseTestAudio::kSpeakerSink);
    const qint64 farStart = clock.elapsed();
    auto far = PulseTestAudio::play(farSink, sig.farSpeech, kRate, kChannels, options.playbackLatencyMs);
    if (!far) {
        collector.stop();
        r.error = QStringLiteral("pacat could not play");
        return r;
    }
    pumpUntil([&] { drain(); return far->state() == QProcess::NotRunning; }, kPlaybackTimeoutMs);
    // The later of pacat's exit and the nominal length, so the window covers the whole speech even
    // if the process exits early.
    const qint64 farEnd = qMax(clock.elapsed(), farStart + durationMs(sig.farSpeech));
    pumpUntil(drain, kTailMs);
    // What the canceller saw, read while it still runs.
    const MCsAPMProcessor::Alignment a = micNode->echoAlignment();

    const qint64 nearStart = clock.elapsed();
    auto nearPlay = PulseTestAudio::play(QLatin1String(PulseTestAudio::kMicFeedSink), sig.nearSpeech, kRate,
                                         kChannels, options.playbackLatencyMs);
    if (!nearPlay) {
        collector.stop();
        r.error = QStringLiteral("pacat could not play");
        return r;
    }
    pumpUntil([&] { drain(); return nearPlay->state() == QProcess::NotRunning; }, kPlaybackTimeoutMs);
    const qint64 nearEnd = qMax(clock.elapsed(), nearStart + durationMs(sig.nearSpeech));
    pumpUntil(drain, kTailMs);

    // Both stay -1 without double talk and are then not used for any result.
    qint64 talkStart = -1;
    qint64 farAgainEnd = -1;
    if (options.doubleTalk) {
        const qint64 farAgainStart = clock.elapsed();
        auto farAgain = PulseTestAudio::play(farSink, sig.farSpeech, kRate, kChannels, options.playbackLatencyMs);
        if (!farAgain) {
            collector.stop();
            r.error = QStringLiteral("pacat could not play");
            return r;
        }
        pumpUntil(drain, options.doubleTalkLeadMs);
        talkStart = clock.elapsed();
        auto talk = PulseTestAudio::play(QLatin1String(PulseTestAudio::kMicFeedSink), sig.nearSpeech, kRate,
                                         kChannels, options.playbackLatencyMs);
        if (!talk) {
            collector.stop();
            r.error = QStringLiteral("pacat could not play");
            return r;
        }
        // Waits for both players, so that the far speech left over after the near speech is
        // recorded for the recovery measurement.
        pumpUntil([&] { drain(); return talk->state() == QProcess::NotRunning && farAgain->state() == QProcess::NotRunning; },
                  kPlaybackTimeoutMs);
        farAgainEnd = qMax(clock.elapsed(), farAgainStart + durationMs(sig.farSpeech));
        pumpUntil(drain, kTailMs);
    }
    r.silentFarFrames = int(micNode->silentFarFrames());
    collector.stop();
    raw.stop();
    server.stop();

    // With farStart 1200, farEnd 13200 and adaptMs 4000 the echo window is 5200 to 14200:
    // adaptation is skipped and late pieces are included.
    const qint64 echoFrom = farStart + options.adaptMs;
    const qint64 echoTo = farEnd + kTailMs;
    const qint64 nearFrom = nearStart;
    const qint64 nearTo = nearEnd + kTailMs;
    // The near speech ends well before the far speech does: its window is the
    // near-alone window's length from when it started.
    const qint64 talkFrom = talkStart;
    const qint64 talkTo = talkStart + (nearTo - nearFrom);
    const double rawEcho = raw.pcm().rms(echoFrom, echoTo);
    const double rawNear = raw.pcm().rms(nearFrom, nearTo);
    // 0.001 is -60 dB of full scale. Below it the ratios would say nothing about cancellation, and
    // passing it also ensures nonzero divisors for the raw levels.
    if (rawEcho < 0.001 || rawNear < 0.001) {
        r.error = QStringLiteral("the microphone heard too little (echo %1, speech %2)").arg(rawEcho).arg(rawNear);
        return r;
    }
    r.nearOverEchoDb = PulseTestAudio::dbRatio(rawNear, rawEcho);
    r.echoDb = PulseTestAudio::dbRatio(ours.rms(echoFrom, echoTo), rawEcho);
    r.nearDb = PulseTestAudio::dbRatio(ours.rms(nearFrom, nearTo), rawNear);
    if (options.compareWithServer) {
        r.serverEchoDb = PulseTestAudio::dbRatio(server.pcm().rms(echoFrom, echoTo), rawEcho);
        r.serverNearDb = PulseTestAudio::dbRatio(server.pcm().rms(nearFrom, nearTo), rawNear);
    }
    if (options.doubleTalk) {
        // Against the near end alone through the same path, so that a
        // canceller's own steady level change is not counted as double-talk loss.
        r.doubleTalkNearDb = PulseTestAudio::dbRatio(ours.rms(talkFrom, talkTo), ours.rms(nearFrom, nearTo));
        if (options.compareWithServer)
            r.serverDoubleTalkNearDb =
                PulseTestAudio::dbRatio(server.pcm().rms(talkFrom, talkTo), server.pcm().rms(nearFrom, nearTo));
        // The far end alone again once the near end has stopped: how soon the
        // canceller is back after double talk.
        const double rawAfter = raw.pcm().rms(talkTo, farAgainEnd);
        // When no far speech remains after the talk window, or it is too quiet, the recovery
        // values keep their default of 0.
        if (talkTo < farAgainEnd && rawAfter >= 0.001) {
            r.afterTalkEchoDb = PulseTestAudio::dbRatio(ours.rms(talkTo, farAgainEnd), rawAfter);
            if (options.compareWithServer)
                r.serverAfterTalkEchoDb = PulseTestAudio::dbRatio(server.pcm().rms(talkTo, farAgainEnd), rawAfter);
        }
    }
    // Each half is matched separately, so a difference between the two offsets shows drift. For a
    // far end from 1200 to 13200 the halves are 1500 to 7200 and 7200 to 13200.
    const qint64 half = farStart + (farEnd - farStart) / 2;
    const qint64 farFrom = farStart + kOffsetLeadInMs;
    r.echoOffsetFirstMs = envelopeLagMs(farPcm.envelope(farFrom, half, kEnvelopeBinMs, kRate),
                                        raw.pcm().envelope(farFrom, half, kEnvelopeBinMs, kRate), kEnvelopeBinMs,
                                        kMaxOffsetMs);
    r.echoOffsetSecondMs = envelopeLagMs(farPcm.envelope(half, farEnd, kEnvelopeBinMs, kRate),
                                         raw.pcm().envelope(half, farEnd, kEnvelopeBinMs, kRate), kEnvelopeBinMs,
                                         kMaxOffsetMs);
    r.toldDelayMs = a.toldDelayMs;
    r.farLeadStartMs = a.farLeadStartMs;
    r.farLeadMinMs = a.farLeadMinMs;
    r.farLeadMaxMs = a.farLeadMaxMs;
    r.estimatedDelayMs = a.estimatedDelayMs;
    r.measuredDelayMs = a.measuredDelayMs;
    r.farHoldMs = a.farHoldMs;
    // Set only here, so every earlier return leaves ok false with the reason in error.
    r.ok = true;
    return r;
}

} // namespace PulseEchoRoom
