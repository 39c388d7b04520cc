// Long recordings on the private sound server checked sample by sample. A
// pseudo-random signal plays into the speaker sink while a plain capture of its
// monitor (parec, the reference) and the recorder's own capture run side by
// side: PC sound alone and PC sound mixed with the silent microphone, each
// through the collector, the "recording" pipeline and WAV slices, with every
// core kept busy for the middle part. The joined slices must hold the
// reference's samples with nothing lost, repeated or replaced by silence. On
// PipeWire, whose capture streams themselves lose and repeat quanta under
// load, each capture is followed through the played signal instead, and the
// recordings may break no more often than plain captures made beside them.

#include "tests/support/SoundTestMain.h"
#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"
#include "recorder/capture/graph/MCsAudioMixerNode.h"
#include "recorder/capture/sources/MCsLoopbackSourceNode.h"
#include "recorder/capture/sources/MCsWasapiLoopbackCapture.h"
#include "recorder/pipeline/MCsPLAudioPipeline.h"
#include "recorder/pipeline/MCsPLAudioPipelineManager.h"
#include "recorder/pipeline/MCsPL_AudioFileAutoEncoder.h"
#include "recorder/pipeline/MCsPL_ManagerPreprocessor.h"
#include "support/PipelineSession.h"
#include "support/PipelineTestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

using Collector = MCsAudioInputSourceDataCollector;

namespace {

constexpr const char *kSpeakerSink = "mcs_speaker";
constexpr const char *kMicSource = "mcs_mic";
constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kRecordSeconds = 60;
constexpr double kSliceSeconds = 7.0;
constexpr int kWarmUpMs = 1500;          // capture runs before recording, as in the main window
constexpr int kPumpMs = 50;              // the main window's pump interval
constexpr int kChunkMs = 200;            // the main window's recording chunk
constexpr int kLeadInFrames = kRate / 10; // the first 100 ms of sound are not judged
constexpr int kMaxLateStartFrames = 3 * kRate; // leading silence allowed before the first sound
constexpr int kBlockFrames = kRate / 100; // judged in 10 ms blocks
constexpr int kKeyFrames = 64;            // sign pattern that names a position in the signal
constexpr int kMinMagnitude = 4500;       // every sample is at least this loud ...
constexpr int kMagnitudeSpan = 4500;      // ... and at most this much louder
constexpr double kTolerance = 300.0;      // far below a wrong sample's typical error (~9000)
constexpr double kLevelAgreement = 0.05;   // a block's level against the stretch's before it
constexpr double kBadShare = 0.02;        // a block is wrong when more of its samples miss
// On PipeWire, breaks a recording may have beyond the worse of its two
// reference captures: streams of the same server break independently (on a
// loaded machine a recording broke up to 2 times in 60 s where a reference
// beside it broke once).
constexpr int kBreakAllowance = 2;

int recordSeconds()
{
    const int s = qEnvironmentVariableIntValue("MCS_GAPLESS_SECONDS");
    return s > 0 ? s : kRecordSeconds;
}

// Interleaved s16 stereo whose samples are random in sign and loud enough that
// the sign pattern survives scaling by the mixer: any 64 of them name their place.
QByteArray identifiableSignal(int seconds)
{
    const qint64 values = qint64(seconds) * kRate * kChannels;
    QByteArray pcm(int(values * 2), Qt::Uninitialized);
    quint64 x = 0x9E3779B97F4A7C15ull;
    for (qint64 i = 0; i < values; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const int magnitude = kMinMagnitude + int((x >> 20) % kMagnitudeSpan);
        qToLittleEndian<qint16>(qint16((x >> 63) ? -magnitude : magnitude), pcm.data() + 2 * i);
    }
    return pcm;
}

std::vector<qint16> toSamples(const QByteArray &pcm)
{
    std::vector<qint16> out(size_t(pcm.size() / 2));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = qFromLittleEndian<qint16>(pcm.constData() + 2 * i);
    return out;
}

// Decodes a file with FFmpeg to interleaved s16 stereo at 48 kHz.
QByteArray decodeToPcm(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                                       QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-ac"),
                                       QStringLiteral("2"), QStringLiteral("-ar"), QString::number(kRate),
                                       QStringLiteral("-")});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput();
}

// Left-channel sign pattern of kKeyFrames frames from frame `at`.
quint64 keyAt(const std::vector<qint16> &s, qint64 at)
{
    quint64 key = 0;
    for (int i = 0; i < kKeyFrames; ++i)
        key = (key << 1) | (s[size_t((at + i) * kChannels)] > 0 ? 1u : 0u);
    return key;
}

// First frame of the reference where the pattern starts, or -1.
qint64 findKey(const std::vector<qint16> &ref, quint64 key)
{
    const qint64 frames = qint64(ref.size()) / kChannels;
    quint64 rolling = 0;
    for (qint64 t = 0; t < frames; ++t) {
        rolling = (rolling << 1) | (ref[size_t(t * kChannels)] > 0 ? 1u : 0u);
        if (t >= kKeyFrames - 1 && rolling == key)
            return t - (kKeyFrames - 1);
    }
    return -1;
}

// Compares a recording with the reference: empty when every 10 ms block past
// the lead-in matches the reference at one fixed offset (a constant gain
// allowed), else what went wrong where.
QString compareWithReference(const std::vector<qint16> &rec, const std::vector<qint16> &ref,
                             const QList<qint64> &sliceStarts)
{
    const qint64 recFrames = qint64(rec.size()) / kChannels;
    // Before the server's first block arrives the recording holds digital
    // silence (on a loaded machine that can reach into the recording's first
    // second); the played signal is never zero, so that silence is easy to
    // tell and judging starts 100 ms after it.
    qint64 firstSound = 0;
    while (firstSound < recFrames && rec[size_t(firstSound * kChannels)] == 0 && rec[size_t(firstSound * kChannels + 1)] == 0)
        ++firstSound;
    if (firstSound > kMaxLateStartFrames)
        return QStringLiteral("the first sound arrived %1 ms into the recording").arg(firstSound * 1000 / kRate);
    const qint64 leadIn = firstSound + kLeadInFrames;
    if (recFrames < leadIn + kRate)
        return QStringLiteral("recording too short: %1 frames").arg(recFrames);
    const qint64 anchor = findKey(ref, keyAt(rec, leadIn));
    if (anchor < 0)
        return QStringLiteral("the recording's start (at %1 ms) is nowhere in the reference").arg(leadIn * 1000 / kRate);
    const qint64 offset = anchor - leadIn; // reference frame = recording frame + offset
    double num = 0.0, den = 0.0;
    for (qint64 t = leadIn; t < leadIn + kRate / 2; ++t) {
        for (int c = 0; c < kChannels; ++c) {
            const double a = rec[size_t(t * kChannels + c)], b = ref[size_t((t + offset) * kChannels + c)];
            num += a * b;
            den += b * b;
        }
    }
    const double gain = den > 0.0 ? num / den : 0.0;
    if (gain < 0.3 || gain > 1.1)
        return QStringLiteral("unexpected level: gain %1 against the reference").arg(gain);

    auto sliceNote = [&](qint64 frame) {
        for (int i = 1; i < sliceStarts.size(); ++i)
            if (std::llabs(frame - sliceStarts[i]) <= kBlockFrames)
                return QStringLiteral(" (at the join of slices %1 and %2)").arg(i).arg(i + 1);
        return QString();
    };
    int badBlocks = 0;
    QString first;
    for (qint64 b = leadIn; b + kBlockFrames <= recFrames; b += kBlockFrames) {
        if ((b + offset + kBlockFrames) * kChannels > qint64(ref.size()))
            return QStringLiteral("the recording runs %1 ms past the reference")
                .arg((recFrames + offset) * 1000 / kRate - qint64(ref.size()) / kChannels * 1000 / kRate);
        int wrong = 0, silent = 0;
        for (qint64 t = b; t < b + kBlockFrames; ++t) {
            for (int c = 0; c < kChannels; ++c) {
                const qint16 r = rec[size_t(t * kChannels + c)];
                const double expected = gain * ref[size_t((t + offset) * kChannels + c)];
                if (std::fabs(r - expected) > kTolerance)
                    ++wrong;
                if (r == 0)
                    ++silent;
            }
        }
        if (wrong <= kBadShare * kBlockFrames * kChannels)
            continue;
        ++badBlocks;
        if (!first.isEmpty())
            continue;
        const double at = double(b) / kRate;
        if (silent > kBlockFrames)
            first = QStringLiteral("silence inserted at %1 s%2").arg(at, 0, 'f', 3).arg(sliceNote(b));
        else if (const qint64 found = findKey(ref, keyAt(rec, b)); found >= 0)
            first = QStringLiteral("%1 samples %2 at %3 s%4")
                        .arg(std::llabs(found - (b + offset)))
                        .arg(found > b + offset ? QStringLiteral("missing") : QStringLiteral("repeated"))
                        .arg(at, 0, 'f', 3)
                        .arg(sliceNote(b));
        else
            first = QStringLiteral("samples not in the reference at %1 s%2").arg(at, 0, 'f', 3).arg(sliceNote(b));
    }
    if (badBlocks > 0)
        return QStringLiteral("%1 wrong 10 ms block(s); first: %2").arg(badBlocks).arg(first);
    return {};
}

// Every frame position of the played signal by the sign pattern that starts
// there, sorted for lookup.
class SignalIndex
{
public:
    explicit SignalIndex(const std::vector<qint16> &played)
    {
        const qint64 frames = qint64(played.size()) / kChannels;
        m_entries.reserve(size_t(std::max<qint64>(0, frames)));
        quint64 rolling = 0;
        for (qint64 t = 0; t < frames; ++t) {
            rolling = (rolling << 1) | (played[size_t(t * kChannels)] > 0 ? 1u : 0u);
            if (t >= kKeyFrames - 1)
                m_entries.push_back({rolling, t - (kKeyFrames - 1)});
        }
        std::sort(m_entries.begin(), m_entries.end());
    }
    // The frame where key starts, or -1 (also when it is not unique).
    qint64 find(quint64 key) const
    {
        const auto range = std::equal_range(m_entries.begin(), m_entries.end(), std::make_pair(key, qint64(0)),
                                            [](const auto &a, const auto &b) { return a.first < b.first; });
        return range.second - range.first == 1 ? range.first->second : -1;
    }

private:
    std::vector<std::pair<quint64, qint64>> m_entries;
};

// Where a capture's run of the played signal broke: a lost, repeated or
// silence-filled stretch, counted once however many blocks it spoils.
struct Breaks
{
    QString error;           // the capture could not be placed in the signal at all
    qint64 firstPlayed = -1; // the stretch of the signal judged, in played frames
    qint64 lastPlayed = -1;
    QList<qint64> at;        // each break, in played frames
    QList<double> atSeconds; // each break, in the capture's own seconds
};

// Follows a capture through the played signal in 10 ms blocks: a block that
// does not match the signal at the current position starts a break (unless
// one is open), and the capture's place is found again from the next block.
Breaks findBreaks(const std::vector<qint16> &cap, const std::vector<qint16> &played, const SignalIndex &index)
{
    Breaks out;
    const qint64 capFrames = qint64(cap.size()) / kChannels;
    const qint64 playedFrames = qint64(played.size()) / kChannels;
    qint64 firstSound = 0;
    while (firstSound < capFrames && cap[size_t(firstSound * kChannels)] == 0 && cap[size_t(firstSound * kChannels + 1)] == 0)
        ++firstSound;
    const qint64 leadIn = firstSound + kLeadInFrames;
    if (capFrames < leadIn + kRate) {
        out.error = QStringLiteral("capture too short: %1 frames").arg(capFrames);
        return out;
    }
    const qint64 anchor = index.find(keyAt(cap, leadIn));
    if (anchor < 0) {
        out.error = QStringLiteral("the capture's start (at %1 ms) is nowhere in the signal").arg(leadIn * 1000 / kRate);
        return out;
    }
    qint64 offset = anchor - leadIn; // played frame = capture frame + offset
    // The level is measured on the stretch that follows the key unbroken: a
    // break in the capture's first half second (the server's own, on a
    // loaded machine) would otherwise mix unrelated samples into it. Blocks
    // are taken while each agrees with the level of those before it.
    double num = 0.0, den = 0.0;
    for (qint64 b = leadIn; b < leadIn + kRate / 2 && b + offset + kBlockFrames <= playedFrames
                            && b + kBlockFrames <= capFrames;
         b += kBlockFrames) {
        double blockNum = 0.0, blockDen = 0.0;
        for (qint64 t = b; t < b + kBlockFrames; ++t) {
            for (int c = 0; c < kChannels; ++c) {
                const double x = cap[size_t(t * kChannels + c)], y = played[size_t((t + offset) * kChannels + c)];
                blockNum += x * y;
                blockDen += y * y;
            }
        }
        if (den > 0.0 && blockDen > 0.0) {
            const double sofar = num / den, block = blockNum / blockDen;
            if (std::fabs(block - sofar) > kLevelAgreement * std::fabs(sofar))
                break;
        }
        num += blockNum;
        den += blockDen;
    }
    const double gain = den > 0.0 ? num / den : 0.0;
    if (gain < 0.3 || gain > 1.1) {
        out.error = QStringLiteral("unexpected level: gain %1 against the signal").arg(gain);
        return out;
    }
    out.firstPlayed = leadIn + offset;
    bool inBreak = false;
    for (qint64 b = leadIn; b + kBlockFrames <= capFrames; b += kBlockFrames) {
        if (b + offset < 0 || b + offset + kBlockFrames > playedFrames)
            break;
        int wrong = 0;
        for (qint64 t = b; t < b + kBlockFrames; ++t)
            for (int c = 0; c < kChannels; ++c)
                if (std::fabs(cap[size_t(t * kChannels + c)] - gain * played[size_t((t + offset) * kChannels + c)]) > kTolerance)
                    ++wrong;
        if (wrong <= kBadShare * kBlockFrames * kChannels) {
            inBreak = false;
            out.lastPlayed = b + offset + kBlockFrames;
            continue;
        }
        if (!inBreak) {
            inBreak = true;
            out.at << b + offset;
            out.atSeconds << double(b) / kRate;
        }
        const qint64 next = b + kBlockFrames;
        if (next + kKeyFrames <= capFrames) {
            const qint64 found = index.find(keyAt(cap, next));
            if (found >= 0)
                offset = found - next;
        }
    }
    return out;
}

QString describe(const Breaks &b)
{
    QStringList where;
    for (double s : b.atSeconds)
        where << QString::number(s, 'f', 3);
    return QStringLiteral("%1 break(s)%2").arg(b.at.size()).arg(where.isEmpty() ? QString() : " at " + where.join(' ') + " s");
}

// Keeps every core busy while it runs.
class BusyThreads
{
public:
    ~BusyThreads() { stop(); }
    void start()
    {
        m_run = true;
        const int n = std::max(2, QThread::idealThreadCount());
        for (int i = 0; i < n; ++i) {
            m_threads.emplace_back([this] {
                volatile double x = 1.0;
                while (m_run.load(std::memory_order_relaxed))
                    x = x * 1.0000001 + 1e-9;
            });
        }
    }
    void stop()
    {
        m_run = false;
        for (auto &t : m_threads)
            t.join();
        m_threads.clear();
    }

private:
    std::atomic<bool> m_run{false};
    std::vector<std::thread> m_threads;
};

// One recording as the main window makes it: collector, pump, pre-processor,
// "recording" pipeline and the WAV encoder slicing by time.
struct Recording
{
    QString name;
    Collector collector{0.5f};
    MCsPLAudioPipelineManager manager;
    QSharedPointer<MCsPLAudioPipeline> pipeline;
    QSharedPointer<MCsPL_AudioFileAutoEncoder> encoder;
    QSharedPointer<MCsPL_Frame2FileSearchTool> map = QSharedPointer<MCsPL_Frame2FileSearchTool>::create();
    QStringList failures;
    QTimer pump;
    bool recording = false;
    QString lossSummary; // the capture path's loss counters at the end

    bool begin(const QString &dir, bool withMic, QString *error)
    {
        collector.setFormat(MCsAudioFormat(kRate, kChannels, 16, false));
        collector.addLoopbackSource(QLatin1String(kSpeakerSink));
        if (withMic) {
            MCsMicSourceConfig mic;
            for (const QAudioDevice &d : QMediaDevices::audioInputs())
                if (d.id() == QByteArray(kMicSource))
                    mic.device = d;
            if (mic.device.isNull()) {
                *error = QStringLiteral("no microphone device");
                return false;
            }
            collector.addMicSource(mic);
        }
        collector.setMode(withMic ? Collector::MicAndPC : Collector::PCOnly);
        if (!collector.start()) {
            *error = collector.lastError();
            return false;
        }
        MCsPLEncoderConfig config = encoderConfigFor(QStringLiteral("WAV"));
        encoder = QSharedPointer<MCsPL_AudioFileAutoEncoder>::create(
            config, dir, name, QStringLiteral("[YYYY-MM-DD][hh-mm-ss]"), 0, 0, kSliceSeconds, 1, 0, map);
        QObject::connect(&manager, &MCsPLAudioPipelineManager::pipelineFailed,
                         [this](qint64, int, QString p, QString reason) { failures << p + ":" + reason; });
        QObject::connect(&manager, &MCsPLAudioPipelineManager::dataProcessedFailed,
                         [this](qint64, int, QString p, QString reason) { failures << p + ":" + reason; });
        manager.setPreProcessor(
            QSharedPointer<MCsPL_ManagerPreprocessor>::create(20, false, 0, false, 0, 0, false, 0));
        const int chunkBytes = kRate * kChannels * 2 * kChunkMs / 1000;
        pipeline = QSharedPointer<MCsPLAudioPipeline>::create(QStringLiteral("recording"), 50, chunkBytes, kChunkMs);
        pipeline->setPostProcessor(encoder);
        pipeline->start();
        manager.addPipeline(QStringLiteral("recording"), pipeline);
        pump.setInterval(kPumpMs);
        QObject::connect(&pump, &QTimer::timeout, [this] {
            const QByteArray block = collector.readAll();
            if (recording && !block.isEmpty() && manager.isRunning())
                manager.pushToAll(block, pcmFormat(kRate, kChannels));
        });
        pump.start();
        return true;
    }

    bool record()
    {
        collector.readAll(); // what came before the start is not recorded
        recording = manager.startAll();
        return recording;
    }

    void end()
    {
        pump.stop();
        if (recording && manager.isRunning())
            manager.pushToAll(collector.readAll(), pcmFormat(kRate, kChannels));
        recording = false;
        manager.stopAll();
        QCoreApplication::processEvents();
        manager.takePipeline(QStringLiteral("recording"));
        pipeline->stop();
        lossSummary = counters();
        collector.stop();
    }

    QString counters()
    {
        QStringList parts;
        if (auto mixer = collector.builder()->audioMixer())
            parts << QStringLiteral("mixer filled %1 dropped %2").arg(mixer->filledFrames()).arg(mixer->droppedFrames());
        for (const auto &node : collector.builder()->loopbackNodes())
            if (node->capture())
                parts << QStringLiteral("loopback dropped %1 blocks").arg(node->capture()->droppedBlocks());
        parts << QStringLiteral("collector dropped %1").arg(collector.droppedFrames());
        return parts.join(QStringLiteral(", "));
    }
};

} // namespace

class TestPulseGaplessRecording : public QObject
{
    Q_OBJECT
private slots:
    void everyPlayedSampleReachesTheSlices();
};

void TestPulseGaplessRecording::everyPlayedSampleReachesTheSlices()
{
    // PipeWire (0.3.65) itself drops and repeats 256-frame quanta in each
    // capture stream when the machine is loaded, the plain reference capture
    // included (measured in the raw bytes libpulse hands over, before any of
    // our code). There each capture is followed through the played signal
    // and the recorder may break no more often than the reference capture
    // made at the same time over the same stretch of sound.
    const bool judgeByBreaks = qEnvironmentVariable("MCS_SOUND_SERVER") == QLatin1String("pipewire");
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const int seconds = recordSeconds();
    // Long enough for the warm-up, the recording and the stop.
    const QString signalPath = tmp.filePath(QStringLiteral("signal.raw"));
    const QByteArray playedBytes = identifiableSignal(seconds + 15);
    {
        QFile f(signalPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(playedBytes);
    }
    // A long playback latency keeps the player itself from running dry when
    // the machine is loaded; if it did, reference and recording would both
    // show the server's silence and still agree.
    QProcess player;
    player.setStandardInputFile(signalPath);
    player.start(QStringLiteral("pacat"), {QStringLiteral("--playback"), QStringLiteral("-d"),
                                           QLatin1String(kSpeakerSink), QStringLiteral("--format=s16le"),
                                           QStringLiteral("--rate=48000"), QStringLiteral("--channels=2"),
                                           QStringLiteral("--latency-msec=300")});
    QVERIFY(player.waitForStarted(10000));
    // The reference: a plain capture of the monitor. On PipeWire a second
    // one runs beside it, and a recording is held to the worse of the two
    // (two plain streams of the same server break independently).
    const int referenceCount = judgeByBreaks ? 2 : 1;
    std::vector<std::unique_ptr<QProcess>> references;
    QStringList refPaths;
    for (int i = 0; i < referenceCount; ++i) {
        refPaths << tmp.filePath(QStringLiteral("reference%1.raw").arg(i));
        references.push_back(std::make_unique<QProcess>());
        QProcess &reference = *references.back();
        reference.setStandardOutputFile(refPaths.last());
        reference.start(QStringLiteral("parec"),
                        {QStringLiteral("-d"), QLatin1String(kSpeakerSink) + QStringLiteral(".monitor"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
                         QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=20"), QStringLiteral("--raw")});
        QVERIFY(reference.waitForStarted(10000));
    }
    auto cleanup = qScopeGuard([&] {
        player.kill();
        player.waitForFinished(5000);
        for (auto &reference : references) {
            reference->kill();
            reference->waitForFinished(5000);
        }
    });

    // Both recordings run at the same time, over the same stretch of sound.
    Recording pcOnly, mixed;
    pcOnly.name = QStringLiteral("pc");
    mixed.name = QStringLiteral("mixed");
    QString error;
    QVERIFY2(pcOnly.begin(tmp.path(), false, &error), qPrintable(error));
    QVERIFY2(mixed.begin(tmp.path(), true, &error), qPrintable(error));
    QTest::qWait(kWarmUpMs);
    QVERIFY(pcOnly.record());
    QVERIFY(mixed.record());

    // The middle third runs with every core busy.
    BusyThreads load;
    QElapsedTimer clock;
    clock.start();
    QTest::qWait(seconds * 1000 / 3);
    load.start();
    QTest::qWait(seconds * 1000 / 3);
    load.stop();
    while (clock.elapsed() < seconds * 1000)
        QTest::qWait(50);
    pcOnly.end();
    mixed.end();
    QTest::qWait(500); // the reference runs past the recordings' end
    for (auto &reference : references) {
        reference->terminate();
        QVERIFY(reference->waitForFinished(10000));
    }

    std::vector<std::vector<qint16>> refs;
    for (const QString &refPath : std::as_const(refPaths)) {
        QFile refFile(refPath);
        QVERIFY(refFile.open(QIODevice::ReadOnly));
        refs.push_back(toSamples(refFile.readAll()));
        QVERIFY2(refs.back().size() > size_t(seconds) * kRate * kChannels, "the reference capture is too short");
    }
    const std::vector<qint16> &ref = refs.front();
    const std::vector<qint16> played = toSamples(playedBytes);
    std::unique_ptr<SignalIndex> index;
    QList<Breaks> refBreaks;
    if (judgeByBreaks) {
        index = std::make_unique<SignalIndex>(played);
        for (const auto &r : refs) {
            refBreaks << findBreaks(r, played, *index);
            QVERIFY2(refBreaks.last().error.isEmpty(), qPrintable(QStringLiteral("reference: ") + refBreaks.last().error));
        }
    }

    for (Recording *r : {&pcOnly, &mixed}) {
        QVERIFY2(r->failures.isEmpty(), qPrintable(r->failures.join('\n')));
        const QStringList files = r->encoder->sessionFiles();
        // The slice limit cut the recording several times.
        QVERIFY2(files.size() >= int(seconds / kSliceSeconds), qPrintable(files.join(' ')));
        QByteArray joined;
        QList<qint64> sliceStarts;
        for (const QString &f : files) {
            sliceStarts << joined.size() / (kChannels * 2);
            const QByteArray pcm = decodeToPcm(f);
            QVERIFY2(!pcm.isEmpty(), qPrintable(f));
            joined.append(pcm);
        }
        const std::vector<qint16> rec = toSamples(joined);
        const double recordedS = double(rec.size()) / kChannels / kRate;
        QVERIFY2(recordedS > seconds - 2.0 && recordedS < seconds + 2.0, qPrintable(QString::number(recordedS)));
        qInfo().noquote() << r->name << ":" << recordedS << "s in" << files.size() << "slices;" << r->lossSummary;
        if (judgeByBreaks) {
            const Breaks recBreaks = findBreaks(rec, played, *index);
            QVERIFY2(recBreaks.error.isEmpty(), qPrintable(r->name + QStringLiteral(": ") + recBreaks.error));
            // The worse reference's breaks over the stretch this recording covers.
            int refCount = 0;
            QStringList refText;
            for (const Breaks &b : std::as_const(refBreaks)) {
                int n = 0;
                for (qint64 at : b.at)
                    if (at >= recBreaks.firstPlayed && at <= recBreaks.lastPlayed)
                        ++n;
                refCount = std::max(refCount, n);
                refText << describe(b);
            }
            qInfo().noquote() << r->name << ": recording" << describe(recBreaks) << "; references" << refCount
                              << "at most over the same stretch (" << refText.join(QStringLiteral(", ")) << "in all)";
            QVERIFY2(recBreaks.at.size() <= refCount + kBreakAllowance,
                     qPrintable(QStringLiteral("%1: recording %2, reference %3 over the same stretch; %4")
                                    .arg(r->name, describe(recBreaks)).arg(refCount).arg(r->lossSummary)));
            continue;
        }
        const QString verdict = compareWithReference(rec, ref, sliceStarts);
        QVERIFY2(verdict.isEmpty(), qPrintable(r->name + QStringLiteral(": ") + verdict + QStringLiteral("; ")
                                               + r->lossSummary));
    }
}

MCS_SOUND_TEST_MAIN(TestPulseGaplessRecording)
#include "tst_pulse_gapless_recording.moc"
