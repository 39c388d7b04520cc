/*
 * Runs whole recording sessions inside the test process and gathers what came out of them.
 * runSession takes its encoder settings from encoderConfigFor, pulls PCM blocks from a callback
 * such as the one toneFor makes, and feeds them through a manager and one pipeline into the
 * encoder. The result holds the files, byte total and frame map along with the failures signalled
 * on the way. encoderSlackSamples takes the same kind of settings and gives the tolerance for
 * comparing sample counts.
 */
#include "PipelineSession.h"
#include "PipelineTestSupport.h"

#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/codec/MCsAudioFileWriter.h"
#include "recorder/pipeline/MCsPLAudioPipeline.h"
#include "recorder/pipeline/MCsPLAudioPipelineManager.h"

#include <QCoreApplication>

extern "C" {
#include <libavcodec/avcodec.h>
}

MCsPLEncoderConfig encoderConfigFor(const QString &ext)
{
    MCsPLEncoderConfig c;
    c.formatName = getFfmpegFormatName(ext);
    if (c.formatName.isEmpty())
        c.formatName = ext.toLower();
    c.extension = ext.toLower();
    c.bitrateKbps = 128;
    const QList<int> rates = getSupportedSampleRates(ext);
    // An empty list counts as no restriction and keeps 48000; a list of 8000 and 16000 would give
    // its last entry, 16000.
    c.sampleRate = rates.contains(kSessionRate) || rates.isEmpty() ? kSessionRate : rates.last();
    const QList<int> channels = getSupportedChannelCounts(ext);
    c.channels = channels.contains(2) || channels.isEmpty() ? 2 : channels.first();
    const QList<int> bitrates = getSupportedBitrates(ext);
    // The list is in bits per second but the setting in kilobits, so a list ending in 64000
    // without 128000 gives 64.
    if (!bitrates.isEmpty() && !bitrates.contains(128000))
        c.bitrateKbps = bitrates.last() / 1000;
    return c;
}

SessionResult runSession(const QString &dir, const SessionSpec &spec, const BlockFn &block)
{
    SessionResult out;
    auto map = QSharedPointer<MCsPL_Frame2FileSearchTool>::create();
    MCsPLEncoderParams params;
    params.config = encoderConfigFor(spec.ext);
    params.outputDir = dir;
    params.filePrefix = spec.prefix;
    params.namingTemplate = spec.namingTemplate;
    params.sliceMode = spec.sliceMode;
    params.sliceBytes = spec.sliceBytes;
    params.sliceSeconds = spec.sliceSeconds;
    params.newFileAfterSlice = spec.fflMode != 0;
    params.sessionLimitMB = spec.limitMB;
    params.frameMap = map;
    auto encoder = QSharedPointer<MCsPL_AudioFileAutoEncoder>::create(params);
    MCsPLAudioPipelineManager manager;
    QObject::connect(&manager, &MCsPLAudioPipelineManager::pipelineFailed,
                     [&](qint64, int, QString name, QString reason) { out.failures << name + ":" + reason; });
    QObject::connect(&manager, &MCsPLAudioPipelineManager::dataProcessedIgnore,
                     [&](qint64, int, QString, QString reason) { out.ignores << reason; });
    if (spec.pre)
        manager.setPreProcessor(spec.pre);
    auto pipeline = QSharedPointer<MCsPLAudioPipeline>::create("recording", 50, kRecordingChunkBytes, 200);
    pipeline->setPostProcessor(encoder);
    pipeline->start();
    manager.addPipeline("recording", pipeline);
    if (!manager.startAll()) {
        out.failures << "startAll failed";
        return out;
    }
    const QAudioFormat format = pcmFormat(kSessionRate, 2);
    // out.pushedFrames doubles as the position of the next block, so a tone continues without a
    // gap. The loop ends on an empty block or once the manager stops running, which lets a
    // callback go on forever when the session is expected to end itself.
    for (int i = 0;; ++i) {
        const QByteArray pcm = block(i, out.pushedFrames, format);
        if (pcm.isEmpty())
            break;
        manager.pushToAll(pcm, format);
        // Bytes become frames here: a 50 ms stereo Int16 block of 9600 bytes at 4 bytes per frame
        // adds 2400.
        out.pushedFrames += pcm.size() / format.bytesPerFrame();
        // Gives queued events a turn once per 20 blocks, one second of audio, since this loop
        // otherwise never returns to the event loop.
        if (i % 20 == 0)
            QCoreApplication::processEvents();
        if (!manager.isRunning())
            break;
    }
    // The results below are read only after the manager and then the pipeline have been stopped;
    // events still queued by stopAll are handled in between, while the handlers can still fill
    // out.
    manager.stopAll();
    QCoreApplication::processEvents();
    manager.takePipeline("recording");
    pipeline->stop();
    out.files = encoder->sessionFiles();
    out.totalBytes = encoder->sessionTotalBytes();
    out.map = map->entries();
    return out;
}

BlockFn toneFor(double seconds)
{
    // A fraction of a block is cut off: 1.99 seconds gives 39 blocks, or 1.95 seconds of tone.
    const int blocks = int(seconds * 20);
    return [blocks](int i, qint64 first, const QAudioFormat &f) {
        return i < blocks ? toneBlock(first, kBlockFrames, f) : QByteArray();
    };
}

qint64 encoderSlackSamples(const MCsPLEncoderConfig &config)
{
    const AVCodec *codec = findEncoderForFormat(config.formatName);
    if (!codec)
        return 0;
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    ctx->sample_rate = config.sampleRate;
    av_channel_layout_default(&ctx->ch_layout, config.channels);
    ctx->sample_fmt = AVSampleFormat(MCsAudioFileWriter::encoderSampleFormat(codec));
    ctx->bit_rate = qint64(config.bitrateKbps) * 1000;
    ctx->time_base = AVRational{1, config.sampleRate};
    qint64 slack = 0;
    // Opening the encoder is what fills in frame_size and initial_padding. A frame size of 0, as
    // PCM has, counts as 1; 1024 with 1024 samples of priming gives 2048.
    if (avcodec_open2(ctx, codec, nullptr) >= 0)
        slack = std::max(ctx->frame_size, 1) + ctx->initial_padding;
    // Vorbis takes any number of samples but codes them in blocks of up to
    // 2048; containers other than Ogg cannot trim the last one.
    if (codec->id == AV_CODEC_ID_VORBIS)
        slack = std::max<qint64>(slack, 2048);
    avcodec_free_context(&ctx);
    return slack;
}
