// Captures the PC sound and the microphone in mixed mode with echo
// cancellation on, in real time, from a private PulseAudio server started for
// the run, and prints the recorder's CPU time per second of captured audio,
// how many blocks were dropped or filled with silence per minute (goal 0),
// and the floor: the same audio through the same echo canceller and noise
// suppression alone (no capture, graph or queues), with their ratio. It runs
// twice: with the test server's virtual microphone and with a microphone that
// delivers 10 ms blocks as a sound card does (a pipe source fed by
// bench_pipe_feeder), and prints the CPU of each thread for both.
// Usage: bench_sources [seconds of audio, default 20]
//        bench_sources --floor <seconds>   (the floor alone, as floor_ms_per_s=...)

#include "recorder/capture/sources/MCsAudioDeviceList.h"
#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"
#include "recorder/capture/graph/MCsAudioMixerNode.h"
#include "recorder/capture/sources/MCsLoopbackSourceNode.h"
#include "recorder/capture/sources/MCsWasapiLoopbackCapture.h"
#include "recorder/capture/sources/MCsAPMProcessor.h"
#include "recorder/capture/sources/MCsMicSourceNode.h"
#include "recorder/capture/support/PulseTestAudio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
constexpr int kWarmUpMs = 1000;
constexpr int kLiveWaitMs = 10000;
constexpr const char *kDeviceLikeMic = "mcs_bench_mic";
const MCsAudioFormat kFormat(48000, 2, 16, false);

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Blocks lost or padded with silence anywhere on the capture path so far.
struct LossCounts
{
    qint64 ringDrops = 0;   // loopback ring overflow
    qint64 mixerDrops = 0;  // mixer input queue overflow
    qint64 mixerFills = 0;  // mixer slots padded because an input was late
    qint64 collectorDrops = 0;
    qint64 total() const { return ringDrops + mixerDrops + mixerFills + collectorDrops; }
};

LossCounts lossCounts(MCsAudioInputSourceDataCollector &collector)
{
    LossCounts c;
    for (const auto &node : collector.builder()->loopbackNodes())
        if (node->capture())
            c.ringDrops += qint64(node->capture()->droppedBlocks());
    if (const auto mixer = collector.builder()->audioMixer()) {
        c.mixerDrops = mixer->droppedFrames();
        c.mixerFills = mixer->filledFrames();
    }
    c.collectorDrops = collector.droppedFrames();
    return c;
}

QStringList mixerInputs(MCsAudioInputSourceDataCollector &collector)
{
    QStringList inputs = collector.builder()->micNodes().keys();
    for (const QString &id : collector.builder()->loopbackNodes().keys())
        inputs << id + QStringLiteral("_content");
    return inputs;
}

bool fixture(const QString &command, const QString &dir)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(MCS_SOURCE_DIR "/scripts/pulse-fixture.sh"), {command, dir});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Runs the event loop (the microphone is read on this thread) without spinning.
void pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
// Pumps events until every mixer input has received a block.
bool waitUntilLive(MCsAudioInputSourceDataCollector &collector, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    const auto mixer = collector.builder()->audioMixer();
    while (mixer && t.elapsed() < timeoutMs) {
        bool all = true;
        for (const QString &id : mixerInputs(collector))
            all = all && mixer->inputStats(id).received > 0;
        if (all)
            return true;
        pump(20);
    }
    return false;
}

// CPU time and wake-ups of each thread of this process, by kernel thread id.
struct ThreadUse
{
    QString name;
    qint64 cpuNs = 0;
    qint64 switches = 0;
};

QMap<int, ThreadUse> threadUse()
{
    QMap<int, ThreadUse> out;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        auto text = [&](const char *file) {
            QFile f(tasks.filePath(tid + QLatin1Char('/') + QLatin1String(file)));
            return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
        };
        ThreadUse u;
        u.name = text("comm").trimmed();
        u.cpuNs = text("schedstat").section(QLatin1Char(' '), 0, 0).toLongLong(); // time on a CPU
        for (const QString &line : text("status").split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("ctxt_switches:")))
                u.switches += line.section(QLatin1Char(':'), 1).trimmed().toLongLong();
        out.insert(tid.toInt(), u);
    }
    return out;
}

// Where the capture path's time went, thread by thread, busiest first.
void printThreadUse(const QMap<int, ThreadUse> &before, const QMap<int, ThreadUse> &after, double audioSeconds)
{
    struct Row
    {
        QString name;
        double msPerSecond;
        double wakeUpsPerSecond;
    };
    QList<Row> rows;
    for (auto it = after.begin(); it != after.end(); ++it) {
        const ThreadUse b = before.value(it.key());
        const double ms = double(it->cpuNs - b.cpuNs) / 1e6 / audioSeconds;
        if (ms >= 0.05)
            rows.append({it->name, ms, double(it->switches - b.switches) / audioSeconds});
    }
    std::sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.msPerSecond > b.msPerSecond; });
    for (const Row &r : rows)
        std::printf("bench_sources:   thread %-16s %5.1f ms per second of audio, %5.0f wake-ups per second\n",
                    qPrintable(r.name), r.msPerSecond, r.wakeUpsPerSecond);
    std::printf("bench_sources:   (\"mcs-\" threads are the recorder's own, \"threaded-ml\" the sound-server thread of "
                "Qt Multimedia, which reads the microphone; the main thread runs the microphone's echo canceller)\n");
}

// CPU time of the calling thread.
double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// The floor of the capture path: the microphone's echo canceller and noise
// suppression, set up as the graph builder sets them for this run's
// microphone, given the same two tones in its own 10 ms frames (far end
// first, the microphone 50 ms behind it), as fast as it goes on this thread.
// CPU ms per second of audio; negative when the processor cannot start.
double floorMsPerSecond(int seconds)
{
    const MCsAudioFormat f = MCsMicSourceNode::apmFormat();
    MCsAPMProcessor apm;
    apm.setFormat(f);
    MCsAPMConfig c;
    c.echoCancellation = true;
    c.echoSuppressionLevel = 2;
    c.noiseSuppression = true;
    c.noiseSuppressionLevel = 0;
    c.gainControl = false;
    c.preGainDb = 3;
    c.limiter = true;
    c.highPassFilter = true;
    c.voiceDetection = false;
    c.streamDelayMs = 50;
    c.frameDurationMs = 10;
    apm.setConfig(c);
    if (!apm.initialize())
        return -1.0;
    const QByteArray nearAudio = PulseTestAudio::tone(f.sampleRate, 1, 300.0, seconds, 0.4);
    const QByteArray farAudio = PulseTestAudio::tone(f.sampleRate, 1, 440.0, seconds, 0.4);
    const qint64 frameSamples = f.sampleRate / 100;
    const int frameBytes = int(frameSamples * f.bytesPerFrame());
    constexpr qint64 kFrameNs = 10000000;
    constexpr qint64 kNearLagNs = 50000000;
    const double cpu0 = threadCpuSeconds();
    qint64 pts = 1000000000;
    qint64 frames = 0;
    for (int off = 0; off + frameBytes <= nearAudio.size(); off += frameBytes, pts += kFrameNs, ++frames) {
        auto far = std::make_shared<MCsAudioFrame>(f, frameSamples);
        far->samples = farAudio.mid(off, frameBytes);
        far->ptsNs = pts;
        far->durationNs = kFrameNs;
        apm.pushReverse(far);
        auto near = std::make_shared<MCsAudioFrame>(f, frameSamples);
        near->samples = nearAudio.mid(off, frameBytes);
        near->ptsNs = pts + kNearLagNs;
        near->durationNs = kFrameNs;
        apm.process(near);
    }
    const double cpu = threadCpuSeconds() - cpu0;
    // A bypassed or idle canceller would make a floor of nothing.
    if (apm.isBypassed() || apm.framesProcessed() < frames)
        return -1.0;
    const double audioSeconds = double(frames) * kFrameNs / 1e9;
    return audioSeconds > 0 ? cpu * 1000.0 / audioSeconds : -1.0;
}
} // namespace

// Captures PC sound and the microphone `micId` mixed, with echo cancellation,
// for `seconds` and prints what it cost; the microphone hears a tone played
// into `voiceSink` (none: the microphone's own feeder plays it). Returns the
// CPU milliseconds per second of audio, negative when capture failed.
double measureCapture(const QByteArray &micId, const QString &voiceSink, int seconds)
{
    double captureMs = -1.0;
    QAudioDevice mic;
    for (const QAudioDevice &d : listMicrophoneInputs())
        if (d.id() == micId)
            mic = d;
    MCsMicSourceConfig micConfig;
    micConfig.device = mic;
    micConfig.apmEnabled = true;
    micConfig.echoCancellation = true;
    micConfig.noiseSuppression = true;
    micConfig.highPassFilter = true;
    micConfig.voiceDetection = false;
    MCsAudioInputSourceDataCollector collector(0.5f);
    collector.setFormat(kFormat);
    collector.addMicSource(micConfig);
    collector.addLoopbackSource(QLatin1String(PulseTestAudio::kSpeakerSink));
    collector.setMode(MCsAudioInputSourceDataCollector::MicAndPC);
    if (mic.isNull() || !collector.start()) {
        std::fprintf(stderr, "bench_sources: capture did not start: %s\n", qPrintable(collector.lastError()));
        return -1.0;
    }
    const int playSeconds = seconds + (kWarmUpMs + kLiveWaitMs) / 1000 + 2;
    auto pc = PulseTestAudio::play(QLatin1String(PulseTestAudio::kSpeakerSink),
                                   PulseTestAudio::tone(48000, 2, 440.0, playSeconds, 0.4), 48000, 2, 200);
    std::unique_ptr<QProcess> voice;
    if (!voiceSink.isEmpty())
        voice = PulseTestAudio::play(voiceSink, PulseTestAudio::tone(48000, 2, 300.0, playSeconds, 0.4), 48000, 2, 200);
    // A sound server's idle sink can take a second or two to hand over its
    // first block; losses are counted once every input is live.
    if (!waitUntilLive(collector, kLiveWaitMs))
        std::fprintf(stderr, "bench_sources: an input delivered nothing within %d ms\n", kLiveWaitMs);
    pump(kWarmUpMs);
    collector.readAll();
    const LossCounts loss0 = lossCounts(collector);
    const QMap<int, ThreadUse> threads0 = threadUse();
    const double cpu0 = processCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    qint64 bytes = 0;
    while (wall.elapsed() < seconds * 1000LL) {
        pump(50);
        bytes += collector.readAll().size();
    }
    const double cpu = processCpuSeconds() - cpu0;
    const QMap<int, ThreadUse> threads1 = threadUse();
    const LossCounts loss1 = lossCounts(collector);
    if (const auto mixer = collector.builder()->audioMixer()) {
        for (const QString &id : mixerInputs(collector)) {
            const auto st = mixer->inputStats(id);
            std::printf("bench_sources: mixer input %s: received %lld, filled %lld, dropped %lld, queued %d\n",
                        qPrintable(id), static_cast<long long>(st.received), static_cast<long long>(st.filled),
                        static_cast<long long>(st.dropped), st.queued);
        }
    }
    collector.stop();
    const double audioSeconds = double(bytes) / (kFormat.sampleRate * kFormat.bytesPerFrame());
    if (audioSeconds > 0) {
        std::printf("bench_sources: mixed mode, echo cancellation on, %.1f s of audio in %.1f s\n", audioSeconds,
                    wall.elapsed() / 1000.0);
        std::printf("bench_sources: capture path CPU per second of audio: %.1f ms (%.2f %% of one core)\n",
                    cpu * 1000.0 / audioSeconds, cpu * 100.0 / audioSeconds);
        const double perMinute = 60.0 / audioSeconds;
        std::printf("bench_sources: dropped or silence-filled blocks per minute of capture: %.1f (goal 0; "
                    "loopback ring %lld, mixer queue %lld, mixer late-input fills %lld, collector %lld)\n",
                    double(loss1.total() - loss0.total()) * perMinute,
                    static_cast<long long>(loss1.ringDrops - loss0.ringDrops),
                    static_cast<long long>(loss1.mixerDrops - loss0.mixerDrops),
                    static_cast<long long>(loss1.mixerFills - loss0.mixerFills),
                    static_cast<long long>(loss1.collectorDrops - loss0.collectorDrops));
        printThreadUse(threads0, threads1, audioSeconds);
        captureMs = cpu * 1000.0 / audioSeconds;
    } else {
        std::fprintf(stderr, "bench_sources: no audio captured\n");
    }
    for (QProcess *p : {pc.get(), voice.get()})
        if (p)
            p->kill();
    for (QProcess *p : {pc.get(), voice.get()})
        if (p)
            p->waitForFinished(5000);
    return captureMs;
}

// A microphone that hands over 10 ms blocks as a sound card does: a pipe
// source fed by bench_pipe_feeder. The test server's virtual microphone
// passes on every small block its feeding sink renders (a few hundred a
// second, whatever latency the recorder asks for), which costs the
// microphone's reader far more than a real device would.
struct DeviceLikeMic
{
    int module = -1;
    std::unique_ptr<QProcess> feeder;
    ~DeviceLikeMic()
    {
        if (feeder) {
            feeder->kill();
            feeder->waitForFinished(5000);
        }
        if (module >= 0)
            PulseTestAudio::unloadModule(module);
    }
    bool start(const QString &dir, int seconds)
    {
        const QString fifo = QDir(dir).filePath(QStringLiteral("bench-mic.fifo"));
        QString out;
        if (!PulseTestAudio::pactl({QStringLiteral("load-module"), QStringLiteral("module-pipe-source"),
                                    QStringLiteral("source_name=%1").arg(QLatin1String(kDeviceLikeMic)),
                                    QStringLiteral("file=%1").arg(fifo), QStringLiteral("format=s16le"),
                                    QStringLiteral("rate=48000"), QStringLiteral("channels=2"),
                                    QStringLiteral("source_properties=device.description=MCs_Bench_Microphone")},
                                   &out))
            return false;
        module = out.toInt();
        feeder = std::make_unique<QProcess>();
        feeder->setProcessChannelMode(QProcess::ForwardedChannels);
        feeder->start(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_pipe_feeder"),
                      {fifo, QStringLiteral("300"), QString::number(seconds), QStringLiteral("10")});
        if (!feeder->waitForStarted(10000))
            return false;
        // The multimedia backend learns of the new source from the server.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            for (const QAudioDevice &d : listMicrophoneInputs())
                if (d.id() == QByteArray(kDeviceLikeMic))
                    return true;
            pump(100);
        }
        return false;
    }
};

int main(int argc, char **argv)
{
    // --floor S prints only the floor for S seconds of audio, for scripts
    // that compare whole programs (bench_recorder.sh).
    if (argc > 2 && qstrcmp(argv[1], "--floor") == 0) {
        QCoreApplication app(argc, argv);
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
        const double floorMs = floorMsPerSecond(std::max(2, atoi(argv[2])));
        if (floorMs <= 0)
            return 1;
        std::printf("floor_ms_per_s=%.2f\n", floorMs);
        return 0;
    }
    const int seconds = argc > 1 ? std::max(2, atoi(argv[1])) : 20;
    // The server must be known before the multimedia backend starts.
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString server = QStringLiteral("unix:%1/native").arg(dir.path());
    qputenv("PULSE_SERVER", server.toUtf8());
    QCoreApplication app(argc, argv);
    // MCS_BENCH_LOG=warning keeps the recorder's warnings, to see why a block
    // was lost; MCS_BENCH_LOG=debug keeps everything.
    const QByteArray log = qgetenv("MCS_BENCH_LOG");
    if (log == "warning")
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    else if (log != "debug")
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    if (!fixture(QStringLiteral("start"), dir.path())) {
        std::fprintf(stderr, "bench_sources: the private sound server did not start\n");
        return 1;
    }
    int rc = 1;
    std::printf("bench_sources: with the test server's virtual microphone\n");
    const double virtualMs = measureCapture(QByteArray(PulseTestAudio::kMicSource),
                                            QLatin1String(PulseTestAudio::kMicFeedSink), seconds);
    double deviceMs = -1.0;
    {
        DeviceLikeMic deviceMic;
        if (deviceMic.start(dir.path(), seconds + (kWarmUpMs + kLiveWaitMs) / 1000 + 5)) {
            std::printf("bench_sources: with a microphone that delivers 10 ms blocks, as a sound card does\n");
            deviceMs = measureCapture(QByteArray(kDeviceLikeMic), QString(), seconds);
        } else {
            std::fprintf(stderr, "bench_sources: the device-like microphone did not start\n");
        }
    }
    if (virtualMs > 0 && deviceMs > 0) {
        // Measured after the captures, with the players gone, on the same audio length.
        const double floorMs = floorMsPerSecond(seconds);
        if (floorMs > 0) {
            std::printf("bench_sources: floor, echo canceller and noise suppression alone: %.1f ms per second of "
                        "audio (%.2f %% of one core)\n",
                        floorMs, floorMs / 10.0);
            std::printf("bench_sources: capture path / floor, virtual microphone: %.2fx (goal at most 1.3x)\n",
                        virtualMs / floorMs);
            std::printf("bench_sources: capture path / floor, device-like microphone: %.2fx (goal at most 1.3x)\n",
                        deviceMs / floorMs);
            rc = 0;
        } else {
            std::fprintf(stderr, "bench_sources: the echo canceller did not start for the floor\n");
        }
    }
    fixture(QStringLiteral("stop"), dir.path());
    return rc;
}
