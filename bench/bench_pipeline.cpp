// Prints how long the recording pipeline takes to turn 10 minutes of 48 kHz
// stereo 16-bit PCM into MP3 (192 kbit/s) and FLAC, compared with the ffmpeg
// command line encoding the same PCM. Goal: ratio pipeline/ffmpeg <= 1.1.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/pipeline/MCsPLAudioPipeline.h"
#include "recorder/pipeline/MCsPLAudioPipelineManager.h"
#include "recorder/pipeline/MCsPL_AudioFileAutoEncoder.h"
#include "recorder/pipeline/MCsPL_ManagerPreprocessor.h"

namespace {
// Builds one block of synthetic PCM in memory and encodes it three times per format: with the
// ffmpeg program, through the recording pipeline, and through the pipeline with a pre-processor
// attached. The ffmpeg run reads the samples from a raw file, while the pipeline gets them in
// small blocks pushed without any real-time wait. Each run returns its wall-clock seconds, and
// main prints the pipeline times divided by the ffmpeg time.
constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr int kSeconds = 600;
constexpr int kBlockFrames = kRate / 20; // the main window's 50 ms pump
// 200 ms of whole frames: 2 channels * 2 bytes * 9600 frames = 38400 bytes, or four pushed blocks.
constexpr int kChunkBytes = kChannels * 2 * int(kRate * 0.2);

// The noise seed is fixed, so every run encodes the same samples. The peak stays near 12000 + 655,
// well inside the 16-bit range.
QByteArray makePcm()
{
    // A tone with a slow sweep and a little noise, so encoders do real work.
    QByteArray pcm(qsizetype(kRate) * kSeconds * kChannels * 2, Qt::Uninitialized);
    qint16 *s = reinterpret_cast<qint16 *>(pcm.data());
    quint32 noise = 12345;
    double phase = 0;
    for (qint64 i = 0; i < qint64(kRate) * kSeconds; ++i) {
        const double freq = 220 + 200 * std::sin(2 * M_PI * double(i) / (kRate * 7.0));
        // Adding up the phase step by step keeps the wave continuous while the frequency moves
        // between 20 and 420 Hz.
        phase += 2 * M_PI * freq / kRate;
        noise = noise * 1664525u + 1013904223u;
        // The top 16 bits scale to -1 up to just under 1, then to 2 % of full scale.
        const double n = (double(noise >> 16) / 32768.0 - 1.0) * 0.02;
        const qint16 v = qint16(12000 * std::sin(phase) + 32767 * n);
        s[2 * i] = v;
        s[2 * i + 1] = qint16(v / 2);
    }
    return pcm;
}

// Times everything from startAll until stopAll returns, so work done while stopping counts too. An
// unexpected result is only reported on stderr; the time is returned either way.
double runPipeline(const QByteArray &pcm, const QString &ext, int kbps, const QString &dir, bool withPreprocessor)
{
    MCsPLEncoderConfig config;
    config.formatName = getFfmpegFormatName(ext);
    config.extension = ext.toLower();
    config.bitrateKbps = kbps;
    config.sampleRate = kRate;
    config.channels = kChannels;
    auto encoder = QSharedPointer<MCsPL_AudioFileAutoEncoder>::create(config, dir, "bench_", "", 2, 0, 0, 1, 0);
    MCsPLAudioPipelineManager manager;
    if (withPreprocessor)
        manager.setPreProcessor(QSharedPointer<MCsPL_ManagerPreprocessor>::create(20, false, 0, false, 0, 0, false, 0));
    auto pipeline = QSharedPointer<MCsPLAudioPipeline>::create("recording", 50, kChunkBytes, 200);
    pipeline->setPostProcessor(encoder);
    pipeline->start();
    manager.addPipeline("recording", pipeline);
    QAudioFormat format;
    format.setSampleRate(kRate);
    format.setChannelCount(kChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    const int blockBytes = kBlockFrames * format.bytesPerFrame();
    QElapsedTimer timer;
    timer.start();
    manager.startAll();
    for (qint64 off = 0, i = 0; off < pcm.size(); off += blockBytes, ++i) {
        manager.pushToAll(pcm.mid(off, blockBytes), format);
        // This loop holds the thread, so queued events are delivered here, once per 20 blocks or 1
        // s of audio.
        if (i % 20 == 0)
            QCoreApplication::processEvents();
    }
    manager.stopAll();
    const double seconds = timer.elapsed() / 1000.0;
    const QStringList files = encoder->sessionFiles();
    // The whole input must end up in a single file whose length is within 0.1 s of 600 s,
    // otherwise the time is not comparable.
    if (files.size() != 1 || std::abs(encoder->sessionTotalSeconds() - kSeconds) > 0.1)
        std::fprintf(stderr, "unexpected pipeline output: %lld files, %.2f s\n", qlonglong(files.size()),
                     encoder->sessionTotalSeconds());
    return seconds;
}

// The measured time includes starting the process and reading the input file. Returns -1 if ffmpeg
// cannot be started or exits with an error.
double runFfmpeg(const QString &pcmPath, const QStringList &codecArgs, const QString &out)
{
    // Raw PCM has no header, so sample format, rate and channels must stand before -i; the codec
    // arguments follow it and apply to the output.
    QStringList args = {"-y", "-loglevel", "error", "-f", "s16le", "-ar", QString::number(kRate), "-ac",
                        QString::number(kChannels), "-i", pcmPath};
    args << codecArgs << out;
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start("ffmpeg", args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed\n");
        return -1;
    }
    return timer.elapsed() / 1000.0;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QTemporaryDir dir;
    const QByteArray pcm = makePcm();
    const QString pcmPath = dir.filePath("input.pcm");
    QFile f(pcmPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(pcm) != pcm.size())
        return 1;
    // Closing writes out what QFile still buffers, so ffmpeg sees the complete input.
    f.close();

    struct Case { QString ext; int kbps; QStringList ffArgs; };
    const QList<Case> cases = {{"MP3", 192, {"-b:a", "192k"}}, {"FLAC", 0, {"-c:a", "flac"}}};
    std::printf("bench_pipeline: %d s of %d Hz stereo 16-bit PCM\n", kSeconds, kRate);
    for (const Case &c : cases) {
        const double ff = runFfmpeg(pcmPath, c.ffArgs, dir.filePath("ffmpeg." + c.ext.toLower()));
        const double plain = runPipeline(pcm, c.ext, c.kbps, dir.filePath("plain-" + c.ext), false);
        const double full = runPipeline(pcm, c.ext, c.kbps, dir.filePath("pre-" + c.ext), true);
        // A ratio above 1 means the pipeline was slower: 5.4 s against 5.0 s prints 1.080.
        std::printf("%-4s ffmpeg %.2f s | pipeline %.2f s, ratio %.3f | with pre-processor %.2f s, ratio %.3f\n",
                    qPrintable(c.ext), ff, plain, plain / ff, full, full / ff);
    }
    return 0;
}
