// Real-time factor of the recorder's recognition path (controller, inference
// worker and engine, fed 5 s chunks of 48 kHz stereo one at a time, as the
// "transcribe" pipeline hands them over while recording) against whisper.cpp's
// own whisper-cli on the same model, the same 60 s of espeak-ng speech, the
// same language, thread count and decoding settings (greedy, flash attention
// off, as the recorder loads and runs the model).
//
//   bench_voice [--model ggml-model.bin | --small-model] [--cli path/to/whisper-cli] [--repeat N]
//
// Without --model a random-weight model with the layer sizes of a real "tiny"
// model is written and used, so the time goes where a real model spends it
// (encoder and decoder); its hand-made decoder answers every window with one
// short segment, so neither side decodes runaway garbage. --small-model uses
// the much smaller test model instead, whose figures mostly measure fixed
// overheads. Without --cli, scripts/build-whisper.sh --cli builds (or finds
// cached) whisper-cli. whisper-cli's time is its own compute time (total minus
// model load, from its timings), the recorder's the time from the first chunk
// handed over to the last result, without the model load. Each side runs N
// times (3 unless --repeat says otherwise), in turns, and keeps its fastest.
//
// Both sides use as many threads as QThread::idealThreadCount() reports, which
// follows the CPU affinity: on a shared machine pin the run (for example
// `taskset -c 0 bench_voice`) to get figures that other work does not swamp.
// Prints both factors and their ratio (recorder / whisper-cli); goal <= 1.05.
#include "recorder/voice/support/MCsTinyWhisperModel.h"
#include "recorder/voice/InferWorker.h"
#include "recorder/voice/MCsVoice2TextController.h"
#include "recorder/voice/MCsVoiceEngineAdapter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {
constexpr int kSpeechSeconds = 60;
constexpr int kChunkMs = 5000; // the recorder's chunk for English
constexpr int kRate = 48000;
constexpr int kFrameBytes = 4; // 16-bit stereo
constexpr int kIdlePollMs = 1;
constexpr int kDefaultRepeats = 3;

bool run(const QString &program, const QStringList &args, QByteArray *out = nullptr, QByteArray *err = nullptr,
         int timeoutMs = 1800000)
{
    QProcess p;
    p.setProcessChannelMode(err ? QProcess::SeparateChannels : QProcess::ForwardedErrorChannel);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "bench_voice: %s failed\n", qPrintable(program));
        if (err)
            std::fprintf(stderr, "%s\n", p.readAllStandardError().constData());
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    if (err)
        *err = p.readAllStandardError();
    return true;
}

// A "name = 123.45 ms" figure of whisper's timing report, -1 when absent.
double timingMs(const QByteArray &report, const char *name)
{
    const QRegularExpression re(QStringLiteral("%1\\s*=\\s*([0-9.]+) ms").arg(QLatin1String(name)));
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(report));
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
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
    // While recording, a chunk arrives every 5 s and is decoded before the
    // next one comes (as long as recognition keeps up), so each chunk is
    // handed over once the previous one has its results.
    auto busy = [&c] {
        QMutexLocker lock(&c.mutex());
        InferWorker *w = c.workerLocked();
        return w && w->hasWork();
    };
    QElapsedTimer t;
    t.start();
    for (int at = 0; at < pcm.size(); at += chunkBytes) {
        {
            QMutexLocker lock(&c.mutex());
            InferWorker *w = c.workerLocked();
            if (!w || !w->enqueue(pcm.mid(at, chunkBytes)))
                return -1;
        }
        while (busy()) {
            QCoreApplication::processEvents();
            QThread::msleep(kIdlePollMs);
        }
    }
    const double s = t.elapsed() / 1000.0;
    QCoreApplication::processEvents();
    std::printf("recorder path: %d segments\n", segments);
    c.stop();
    return s;
}

// whisper-cli's compute time in seconds (its total time minus the model load), -1 on failure.
double cliSeconds(const QString &cli, const QString &model, const QString &wav, int threads)
{
    QElapsedTimer t;
    t.start();
    QByteArray out;
    QByteArray err;
    // Greedy decoding (-bs 1) and flash attention off (-nfa) as the recorder
    // runs; whisper-cli would otherwise use a 5-wide beam search and flash
    // attention by default.
    if (!run(cli, {QStringLiteral("-m"), model, QStringLiteral("-f"), wav, QStringLiteral("-l"), QStringLiteral("en"),
                   QStringLiteral("-t"), QString::number(threads), QStringLiteral("-bs"), QStringLiteral("1"),
                   QStringLiteral("-nfa")},
             &out, &err))
        return -1;
    const double wall = t.elapsed() / 1000.0;
    const double totalMs = timingMs(err, "total time");
    const double loadMs = timingMs(err, "load time");
    int segments = 0;
    for (const QByteArray &line : out.split('\n'))
        segments += line.startsWith('[') ? 1 : 0;
    std::printf("whisper-cli: %d segments, %.2f s wall time including start-up and model load\n", segments, wall);
    if (totalMs < 0 || loadMs < 0) {
        std::fprintf(stderr, "bench_voice: whisper-cli printed no timings\n");
        return -1;
    }
    return (totalMs - loadMs) / 1000.0;
}
} // namespace

int main(int argc, char **argv)
{
    // The recorder's loader makes OpenMP's idle threads sleep unless the user
    // chose otherwise; whisper-cli gets the same setting so both sides match.
    if (qEnvironmentVariableIsEmpty("OMP_WAIT_POLICY"))
        qputenv("OMP_WAIT_POLICY", "PASSIVE");
    QCoreApplication app(argc, argv);
    QString model;
    QString cli;
    bool smallModel = false;
    int repeats = kDefaultRepeats;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--small-model"))
            smallModel = true;
        else if (i + 1 < args.size() && args[i] == QLatin1String("--model"))
            model = args[++i];
        else if (i + 1 < args.size() && args[i] == QLatin1String("--cli"))
            cli = args[++i];
        else if (i + 1 < args.size() && args[i] == QLatin1String("--repeat"))
            repeats = std::max(1, args[++i].toInt());
    }
    QTemporaryDir dir;
    if (model.isEmpty()) {
        model = dir.filePath(QStringLiteral("ggml-tiny-test.bin"));
        const auto shape = smallModel ? MCsTinyWhisperModel::Shape{} : MCsTinyWhisperModel::tinyShape();
        if (!MCsTinyWhisperModel::write(model, shape))
            return 1;
        std::printf("model: random weights, %s\n", smallModel ? "small test sizes" : "layer sizes of \"tiny\"");
    } else {
        std::printf("model: %s\n", qPrintable(model));
    }
    const int threads = std::max(1, QThread::idealThreadCount());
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

    // Both sides run in turns and each keeps its fastest run: on a shared
    // machine other work only ever adds time, so the minimum is the figure
    // that other work disturbed least.
    double cliS = 0;
    double recS = 0;
    for (int r = 0; r < repeats; ++r) {
        const double c = cliSeconds(cli, model, wav, threads);
        const double p = recorderSeconds(model, pcm);
        if (c <= 0 || p <= 0)
            return 1;
        std::printf("run %d: whisper-cli %.2f s, recorder %.2f s\n", r + 1, c, p);
        cliS = r == 0 ? c : std::min(cliS, c);
        recS = r == 0 ? p : std::min(recS, p);
    }
    const double cliRtf = cliS / kSpeechSeconds;
    const double recRtf = recS / kSpeechSeconds;
    std::printf("threads: %d, speech: %d s, chunks: %d ms\n", threads, kSpeechSeconds, kChunkMs);
    std::printf("whisper-cli real-time factor: %.4f (%.2f s, fastest of %d)\n", cliRtf, cliS, repeats);
    std::printf("recorder    real-time factor: %.4f (%.2f s, fastest of %d)\n", recRtf, recS, repeats);
    std::printf("ratio recorder / whisper-cli: %.3f (goal <= 1.05)\n", recRtf / cliRtf);
    return 0;
}
