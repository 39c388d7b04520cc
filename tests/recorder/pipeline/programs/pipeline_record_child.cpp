// Records a tone through the manager and the encoder until it is killed:
// pipeline_record_child <output folder> <format> <slice seconds> [seconds to push]
// With the fourth argument the child pushes that much audio, prints "pushed"
// and then waits with its file open, so the test knows what reached it.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "recorder/pipeline/MCsPLAudioPipeline.h"
#include "recorder/pipeline/MCsPLAudioPipelineManager.h"
#include "recorder/pipeline/MCsPL_AudioFileAutoEncoder.h"
#include "../support/PipelineSession.h"
#include "../support/PipelineTestSupport.h"

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    auto encoder = QSharedPointer<MCsPL_AudioFileAutoEncoder>::create(
        encoderConfigFor(args[2]), args[1], QString(), QStringLiteral("slice"), 0, 0, args[3].toDouble(), 1, 0);
    MCsPLAudioPipelineManager manager;
    auto pipeline = QSharedPointer<MCsPLAudioPipeline>::create("recording", 50, kRecordingChunkBytes, 200);
    pipeline->setPostProcessor(encoder);
    pipeline->start();
    manager.addPipeline("recording", pipeline);
    if (!manager.startAll())
        return 3;
    const QAudioFormat format = pcmFormat(kSessionRate, 2);
    const qint64 framesToPush = args.size() > 4 ? qint64(args[4].toDouble() * kSessionRate) : -1;
    qint64 frames = 0;
    QTimer pump;
    // Twice as fast as real time, so the kill finds several finished slices.
    pump.setInterval(25);
    QObject::connect(&pump, &QTimer::timeout, [&] {
        if (framesToPush >= 0 && frames >= framesToPush) {
            pump.stop();
            std::printf("pushed\n");
            std::fflush(stdout);
            return;
        }
        manager.pushToAll(toneBlock(frames, kBlockFrames, format), format);
        frames += kBlockFrames;
    });
    pump.start();
    std::printf("recording\n");
    std::fflush(stdout);
    return app.exec();
}
