/*
 * Makes, plays, records and measures 16-bit little-endian sound for tests by running command-line
 * tools, mainly the PulseAudio clients. pactl() carries the module and query calls, and
 * loadNullSink() yields the index that unloadModule() takes. play() and record() return a running
 * process owned by the caller; a recording is ended with stopRecording(), given the same file. The
 * level functions turn the resulting bytes into an RMS from 0 to 1, and dbRatio() compares two of
 * them.
 */
#include "PulseTestAudio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QtEndian>
#include <QTemporaryDir>

#include <cmath>

namespace PulseTestAudio {

// Every channel gets the same sample. 0.1 s at 48 kHz in stereo is 4800 frames or 19200 bytes. The
// amplitude has to stay within 0 to 1, or the scaled value no longer fits 16 bits.
QByteArray tone(int rate, int channels, double frequencyHz, double seconds, double amplitude)
{
    const qint64 frames = static_cast<qint64>(rate * seconds);
    // May stay uninitialized because the loops below write each sample.
    QByteArray out(static_cast<int>(frames * channels * 2), Qt::Uninitialized);
    auto *p = reinterpret_cast<qint16 *>(out.data());
    for (qint64 i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2.0 * M_PI * frequencyHz * double(i) / rate);
        const qint16 s = static_cast<qint16>(std::lround(v * 32767.0));
        for (int c = 0; c < channels; ++c)
            *p++ = qToLittleEndian(s);
    }
    return out;
}

// espeak-ng writes a WAV file at its own rate and sox converts it to raw samples in the wanted
// rate and channel count. The result is empty if either tool fails or takes over 30 seconds. The
// temporary directory goes away on return.
QByteArray speech(const QString &text, int rate, int channels)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QString wav = dir.filePath(QStringLiteral("speech.wav"));
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-w"), wav, QStringLiteral("-s"), QStringLiteral("150"), text});
    if (!espeak.waitForFinished(30000) || espeak.exitCode() != 0)
        return {};
    QProcess sox;
    sox.start(QStringLiteral("sox"), {wav, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-r"),
                                      QString::number(rate), QStringLiteral("-c"), QString::number(channels),
                                      QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-e"),
                                      QStringLiteral("signed-integer"), QStringLiteral("-L"), QStringLiteral("-")});
    if (!sox.waitForFinished(30000) || sox.exitCode() != 0)
        return {};
    return sox.readAllStandardOutput();
}

// The caller has to keep the returned process until playback ends, since destroying a running
// QProcess kills it. The temporary file is its child and is removed along with it. A null result
// means that the file or pacat failed.
std::unique_ptr<QProcess> play(const QString &sink, const QByteArray &pcm, int rate, int channels, int latencyMs)
{
    auto p = std::make_unique<QProcess>();
    // pacat reads the sound from a file rather than from a pipe the test
    // process keeps filling: feeding a pipe would wake the test's own event
    // loop (where microphones are read) about a hundred times a second.
    auto *file = new QTemporaryFile(p.get());
    file->setFileTemplate(QDir::tempPath() + QStringLiteral("/mcs-play-XXXXXX.raw"));
    // pacat opens the file by name, so bytes still in Qt's write buffer would be missing from the
    // sound without the flush.
    if (!file->open() || file->write(pcm) != pcm.size() || !file->flush())
        return nullptr;
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral("pacat"),
             {QStringLiteral("--playback"), QStringLiteral("-d"), sink, QStringLiteral("--format=s16le"),
              QStringLiteral("--rate=%1").arg(rate), QStringLiteral("--channels=%1").arg(channels),
              QStringLiteral("--latency-msec=%1").arg(latencyMs), file->fileName()});
    if (!p->waitForStarted(10000))
        return nullptr;
    p->closeWriteChannel();
    return p;
}

bool pactl(const QStringList &args, QString *out)
{
    QProcess p;
    p.start(QStringLiteral("pactl"), args);
    // A crash, a timeout and a nonzero exit code all count as failure, and out is then left
    // untouched.
    if (!p.waitForFinished(15000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return true;
}

int loadNullSink(const QString &name)
{
    QString out;
    if (!pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                QStringLiteral("sink_name=%1").arg(name), QStringLiteral("rate=48000"), QStringLiteral("channels=2")},
               &out))
        return -1;
    // Zero can be a valid number here, so ok decides and not the value.
    bool ok = false;
    const int index = out.toInt(&ok);
    return ok ? index : -1;
}

bool unloadModule(int index)
{
    return pactl({QStringLiteral("unload-module"), QString::number(index)});
}

QString serverSampleFormat(const QString &device, bool source)
{
    QString out;
    if (!pactl({QStringLiteral("list"), QStringLiteral("short"), source ? QStringLiteral("sources") : QStringLiteral("sinks")},
               &out))
        return {};
    // Columns: index, name, driver, "<format> <n>ch <rate>Hz", state.
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        const QStringList cols = line.split(QLatin1Char('\t'));
        // The name has to match exactly. From a fourth column such as "s16le 2ch 48000Hz" the
        // first word, "s16le", is returned; an unknown device gives an empty string.
        if (cols.size() >= 4 && cols.at(1) == device)
            return cols.at(3).section(QLatin1Char(' '), 0, 0);
    }
    return {};
}

QString soundServer()
{
    const QString server = qEnvironmentVariable("MCS_SOUND_SERVER");
    return server.isEmpty() ? QStringLiteral("pulseaudio") : server;
}

std::unique_ptr<QProcess> record(const QString &source, int rate, int channels, const QString &file)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Output goes straight to the file, so recording goes on without the test's event loop
    // running.
    p->setStandardOutputFile(file);
    p->start(QStringLiteral("parec"),
             {QStringLiteral("-d"), source, QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(rate),
              QStringLiteral("--channels=%1").arg(channels), QStringLiteral("--latency-msec=20"),
              QStringLiteral("--raw")});
    if (!p->waitForStarted(10000))
        return nullptr;
    return p;
}

QByteArray stopRecording(QProcess &recorder, const QString &file)
{
    // parec is asked to end first so that it can finish its output, and is killed only after 10
    // seconds. The file is read after that wait.
    recorder.terminate();
    if (!recorder.waitForFinished(10000)) {
        recorder.kill();
        recorder.waitForFinished(5000);
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray got = f.readAll();
    // Drops half a sample at the end: 4801 bytes become 4800.
    got.truncate(got.size() - got.size() % 2);
    return got;
}

// Averages over the samples of all channels together, so one silent channel of two lowers the
// result; channelRms16() looks at one alone.
double rms16(const QByteArray &pcm)
{
    const int n = pcm.size() / 2;
    if (n == 0)
        return 0.0;
    const auto *p = reinterpret_cast<const qint16 *>(pcm.constData());
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double v = qFromLittleEndian(p[i]) / 32768.0;
        sum += v * v;
    }
    return std::sqrt(sum / n);
}

// channel counts from 0 and has to be below channels. An incomplete last frame is ignored.
double channelRms16(const QByteArray &pcm, int channels, int channel)
{
    const int frames = pcm.size() / (2 * channels);
    if (frames == 0)
        return 0.0;
    const auto *p = reinterpret_cast<const qint16 *>(pcm.constData());
    double sum = 0;
    for (int i = 0; i < frames; ++i) {
        const double v = qFromLittleEndian(p[i * channels + channel]) / 32768.0;
        sum += v * v;
    }
    return std::sqrt(sum / frames);
}

// 0.05 against 0.5 gives -20 dB. Silence has no logarithm, so it maps to fixed ends: -200 when A
// is silent, even if B is too, and 200 when only B is.
double dbRatio(double rmsA, double rmsB)
{
    if (rmsA <= 0 || rmsB <= 0)
        return rmsA <= 0 ? -200.0 : 200.0;
    return 20.0 * std::log10(rmsA / rmsB);
}

} // namespace PulseTestAudio
