// Runs two 48 kHz stereo sources -> resampler -> mixer -> output as fast as
// the machine allows (the graph is ticked by hand, no real-time wait) and
// prints the CPU time the graph needs per second of audio.
// Usage: bench_graph [seconds of audio, default 120]

#include "recorder/capture/graph/MCsAudioMixerNode.h"
#include "recorder/capture/graph/MCsAudioOutputNode.h"
#include "recorder/capture/graph/MCsMediaGraph.h"
#include "recorder/capture/support/MCsTestToneSourceNode.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <atomic>
#include <cstdio>
#include <ctime>

namespace {
constexpr qint64 kTickNs = 10LL * 1000000LL; // the graph's audio tick interval
constexpr double kGoalPercentOfCore = 1.0;

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 120;

    // Sources capture 48 kHz stereo float, as a loopback device delivers it,
    // and convert through their resamplers to the graph's 48 kHz stereo 16-bit.
    const MCsAudioFormat captureFormat(48000, 2, 32, true);
    const MCsAudioFormat graphFormat; // 48000 Hz, 2 ch, 16-bit

    MCsMediaGraph graph;
    graph.setManualTicking(true);
    auto mic = std::make_shared<MCsTestToneSourceNode>("mic_1", graphFormat, 10);
    mic->setGenerateFormat(captureFormat);
    mic->setWaveform(MCsTestToneSourceNode::Sine, 0.3, 440.0);
    auto loopback = std::make_shared<MCsTestToneSourceNode>("loopback_1", graphFormat, 10);
    loopback->setGenerateFormat(captureFormat);
    loopback->setWaveform(MCsTestToneSourceNode::Sine, 0.3, 1000.0);
    loopback->setPort(MCsPort::Content);
    auto mixer = std::make_shared<MCsAudioMixerNode>("audio_mixer", 0.5f);
    mixer->setOutputFormat(graphFormat);
    mixer->addInput({"mic_1", 1.0f, true, true});
    mixer->addInput({"loopback_1_content", 1.0f, true, true});
    auto output = std::make_shared<MCsAudioOutputNode>("audio_output");
    output->setExpectedFormat(graphFormat);
    output->setOutputMode(MCsAudioOutputNode::CallbackMode);
    std::atomic<qint64> bytes{0};
    output->setFrameCallback([&bytes](MCsAudioFramePtr f) { bytes += f->samples.size(); });

    const bool built = graph.addNode(mic) && graph.addNode(loopback) && graph.addNode(mixer)
        && graph.addNode(output) && graph.connect("mic_1", MCsPort::Default, "audio_mixer", "mic_1")
        && graph.connect("loopback_1", MCsPort::Content, "audio_mixer", "loopback_1_content")
        && graph.connect("audio_mixer", MCsPort::Default, "audio_output", MCsPort::Default);
    if (!built || !graph.initialize() || !graph.start()) {
        std::fprintf(stderr, "bench_graph: cannot build the graph\n");
        return 1;
    }

    const qint64 endNs = qint64(seconds) * 1000000000LL;
    const double cpuStart = processCpuSeconds();
    for (qint64 t = 0; t <= endNs; t += kTickNs)
        graph.tickOnce(t);
    const double cpu = processCpuSeconds() - cpuStart;
    graph.release();

    const double audioSeconds = double(bytes.load()) / double(graphFormat.sampleRate * graphFormat.bytesPerFrame());
    if (audioSeconds <= 0.0) {
        std::fprintf(stderr, "bench_graph: the graph produced no audio\n");
        return 1;
    }
    const double msPerSecond = cpu * 1000.0 / audioSeconds;
    const double percent = msPerSecond / 10.0; // ms of CPU per 1000 ms of audio, in percent
    std::printf("bench_graph: %.1f s of audio (2 sources 48 kHz stereo -> resampler -> mixer -> output)\n",
                audioSeconds);
    std::printf("bench_graph: CPU time per second of audio: %.3f ms = %.3f %% of one core (goal < %.0f %%) %s\n",
                msPerSecond, percent, kGoalPercentOfCore, percent < kGoalPercentOfCore ? "OK" : "OVER GOAL");
    return 0;
}
