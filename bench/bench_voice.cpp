// Real-time factor of the recorder's recognition path (controller, inference
// worker and engine, fed 5 s chunks of 48 kHz stereo as the "transcribe"
// pipeline hands them over) against whisper.cpp's own whisper-cli on the same
// model, the same 60 s of espeak-ng speech and the same thread count.
//
//   bench_voice [--model ggml-model.bin] [--cli path/to/whisper-cli]
//
// Without --model the tiny test model is written and used; without --cli,
// scripts/build-whisper.sh --cli builds (or finds cached) whisper-cli.
// Prints both factors and their ratio (recorder / whisper-cli); goal <= 1.05.
#include "../tests/recorder/voice/support/MCsTinyWhisperModel.h"
#include "recorder/voice/InferWorker.h"
#include "recorder/voice/MCsVoice2TextController.h"
#include "recorder/voice/MCsVoiceEngineAdapter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {
constexpr int kSpeechSeconds = 60;
constexpr int kChunkMs = 5000; // the recorder's chunk for English
constexpr int kRate = 48000;
constexpr int kFrameBytes = 4; // 16-bit stereo

bool run(const QString &program, const QStringList &args, QByteArray *out = nullptr, int timeoutMs = 1800000)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "bench_voice: %s failed\n", qPrintable(program));
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    return true;
}

// 60 s of speech as 16 kHz mono WAV (for whisper-cli) and 48 kHz stereo raw (for the recorder).
bool makeSpeech(const QTemporaryDir &dir, QString &wav16k, QString &raw48k)
{
    const QString voice = dir.filePath(QStringLiteral("voice.wav"));
    wav16k = dir.filePath(QStringLiteral("speech16k.wav"));
    raw48k = dir.filePath(QStringLiteral("speech48k.raw"));
    const QString text = QStringLiteral(
        "The quick brown fox jumps over the lazy dog. A recorder writes subtitles while a meeting runs, "
        "and every sentence is timed from the start of its own audio file. Hello world, this is a test.");
    const QString seconds = QString::number(kSpeechSeconds);
    return run(QStringLiteral("espeak-ng"), {QStringLiteral("-w"), voice, text})
        && run(QStringLiteral("sox"), {voice, QStringLiteral("-r"), QStringLiteral("16000"), QStringLiteral("-c"),
                                       QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"), wav16k,
                                       QStringLiteral("repeat"), QStringLiteral("20"), QStringLiteral("trim"),
                                       QStringLiteral("0"), seconds})
        && run(QStringLiteral("sox"), {wav16k, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-r"),
                                       QString::number(kRate), QStringLiteral("-c"), QStringLiteral("2"),
                                       QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-e"),
                                       QStringLiteral("signed"), raw48k});
}

// Seconds the recorder's path takes to recognise the whole recording, -1 on failure.
double recorderSeconds(const QString &model, const QByteArray &pcm)
{
    MCsVoice2TextController c(QCoreApplication::applicationDirPath());
    if (!c.isWhisperAvailable()) {
        std::fprintf(stderr, "bench_voice: %s\n", qPrintable(c.lastError()));
        return -1;
    }
    bool loaded = false;
    QEventLoop loop;
    QObject::connect(&c, &MCsVoice2TextController::initFinished, &loop, [&](bool ok, const QString &m) {
        loaded = ok;
        std::fprintf(stderr, "bench_voice: %s\n", qPrintable(m));
        loop.quit();
    });
    c.initAsync(model, 0);
    loop.exec();
    QAudioFormat f;
    f.setSampleRate(kRate);
    f.setChannelCount(2);
    f.setSampleFormat(QAudioFormat::Int16);
    if (!loaded || !c.start(QStringLiteral("en"), f))
        return -1;
    int segments = 0;
    QObject::connect(&c, &MCsVoice2TextController::segmentReady, &c, [&] { ++segments; });
    const int chunkBytes = kRate * kFrameBytes * kChunkMs / 1000;
    QElapsedTimer t;
    t.start();
    {
        QMutexLocker lock(&c.mutex());
        InferWorker *w = c.workerLocked();
        for (int at = 0; w && at < pcm.size(); at += chunkBytes)
            w->enqueue(pcm.mid(at, chunkBytes));
    }
    // Done when the queue stays empty and the engine idle across two looks.
    int idleLooks = 0;
    while (idleLooks < 2) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
        int queued = 0;
        {
            QMutexLocker lock(&c.mutex());
            if (InferWorker *w = c.workerLocked())
                queued = w->queueSize();
        }
        idleLooks = (queued == 0 && !c.adapter()->isBusy()) ? idleLooks + 1 : 0;
    }
    const double s = t.elapsed() / 1000.0;
    QCoreApplication::processEvents();
    std::printf("recorder path: %d segments\n", segments);
    c.stop();
    return s;
}

double cliSeconds(const QString &cli, const QString &model, const QString &wav)
{
    QElapsedTimer t;
    t.start();
    QByteArray out;
    if (!run(cli, {QStringLiteral("-m"), model, QStringLiteral("-f"), wav, QStringLiteral("-l"), QStringLiteral("en"),
                   QStringLiteral("-t"), QString::number(std::max(1, QThread::idealThreadCount())),
                   QStringLiteral("-np")},
             &out))
        return -1;
    const double s = t.elapsed() / 1000.0;
    std::printf("whisper-cli: %d lines of output\n", int(out.count('\n')));
    return s;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString model;
    QString cli;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--model"))
            model = args[++i];
        else if (args[i] == QLatin1String("--cli"))
            cli = args[++i];
    }
    QTemporaryDir dir;
    if (model.isEmpty()) {
        model = dir.filePath(QStringLiteral("ggml-tiny-test.bin"));
        if (!MCsTinyWhisperModel::write(model))
            return 1;
    }
    if (cli.isEmpty()) {
        QByteArray out;
        if (!run(QStringLiteral(MCS_SOURCE_DIR "/scripts/build-whisper.sh"), {QStringLiteral("--cli")}, &out))
            return 1;
        const QStringList lines = QString::fromUtf8(out).trimmed().split(QLatin1Char('\n'));
        cli = lines.last().trimmed() + QStringLiteral("/whisper-cli");
    }
    QString wav;
    QString raw;
    if (!makeSpeech(dir, wav, raw))
        return 1;
    QFile f(raw);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray pcm = f.readAll();

    const double cliS = cliSeconds(cli, model, wav);
    const double recS = recorderSeconds(model, pcm);
    if (cliS <= 0 || recS <= 0)
        return 1;
    const double cliRtf = cliS / kSpeechSeconds;
    const double recRtf = recS / kSpeechSeconds;
    std::printf("threads: %d, speech: %d s\n", std::max(1, QThread::idealThreadCount()), kSpeechSeconds);
    std::printf("whisper-cli real-time factor: %.4f (%.2f s)\n", cliRtf, cliS);
    std::printf("recorder    real-time factor: %.4f (%.2f s)\n", recRtf, recS);
    std::printf("ratio recorder / whisper-cli: %.3f (goal <= 1.05)\n", recRtf / cliRtf);
    return 0;
}
