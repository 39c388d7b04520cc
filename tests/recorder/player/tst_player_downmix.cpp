#include "support/PlayerTestMedia.h"

#include "recorder/codec/MCsAudioRingBufferDevice.h"
#include "recorder/codec/MCsFfmpegAudioDecoderWorker.h"

#include <QAudioFormat>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstring>

using namespace PlayerTestMedia;

namespace {
constexpr int kRate = 48000;
// A sample that reaches 16-bit full scale is taken as clipped.
constexpr double kClipLevel = 32767.0 / 32768.0;
// How far the player's peak may be from FFmpeg's own down-mix (16-bit
// rounding of the reference, float output of the player).
constexpr double kPeakSlack = 0.005;

struct Level
{
    qint64 frames = 0;
    double peak = 0;
    qint64 clipped = 0;
};

Level measure(const QVector<float> &samples, int channels)
{
    Level l;
    l.frames = channels > 0 ? samples.size() / channels : 0;
    for (const float v : samples) {
        l.peak = std::max(l.peak, double(std::abs(v)));
        if (std::abs(v) >= kClipLevel)
            ++l.clipped;
    }
    return l;
}

// The file as the player's decoder hands it to the output: 48 kHz stereo float.
QVector<float> decodeLikeThePlayer(const QString &path)
{
    QAudioFormat format;
    format.setSampleRate(kRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Float);
    MCsAudioRingBufferDevice ring;
    ring.setCapacity();
    ring.open(QIODevice::ReadWrite);
    MCsFfmpegAudioDecoderWorker worker(&ring);
    worker.setOutputFormat(format);
    QStringList errors;
    QObject::connect(&worker, &MCsFfmpegAudioDecoderWorker::errorOccurred,
                     [&](const QString &, const QString &reason) { errors << reason; });
    worker.startPlayFile(path, 0); // runs the whole decode here; the ring holds 16 s
    if (!errors.isEmpty())
        qWarning() << errors;
    QByteArray pcm(int(ring.bytesAvailable()), Qt::Uninitialized);
    qint64 got = 0;
    while (got < pcm.size()) {
        const qint64 n = ring.readAvailable(pcm.data() + got, pcm.size() - got);
        if (n <= 0)
            break;
        got += n;
    }
    QVector<float> out(int(got / 4));
    std::memcpy(out.data(), pcm.constData(), size_t(out.size()) * 4);
    return out;
}

// FFmpeg's own down-mix to 16-bit stereo (`ffmpeg -ac 2`), as floats.
QVector<float> ffmpegDownmix(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-ac", "2", "-ar", QString::number(kRate), "-f",
                                       "s16le", "-"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    const QByteArray raw = p.readAllStandardOutput();
    QVector<float> out(raw.size() / 2);
    for (int i = 0; i < out.size(); ++i)
        out[i] = qFromLittleEndian<qint16>(raw.constData() + 2 * i) / 32768.0f;
    return out;
}

bool ffmpegWrite(const QString &path, const QString &source, const QStringList &encode)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"),
            QStringList{"-v", "error", "-y", "-f", "lavfi", "-i", source} + encode + QStringList{path});
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// One second of full-scale sines, a different pitch on each channel.
QString tones(const QString &layout, const QList<int> &hz, double amplitude)
{
    QStringList exprs;
    for (const int f : hz)
        exprs << QStringLiteral("%1*sin(2*PI*%2*t)").arg(amplitude).arg(f);
    return QStringLiteral("aevalsrc=%1:c=%2:s=%3:d=1").arg(exprs.join('|'), layout).arg(kRate);
}
} // namespace

// The player mixes a file's channels down to its two output channels the way
// FFmpeg's own `-ac 2` does: scaled so that loud multi-channel files do not
// clip, with stereo and mono files left at their level.
class TestPlayerDownmix : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;

private slots:
    void matchesFfmpegDownmixWithoutClipping_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("encode");
        const QList<int> six{441, 523, 659, 60, 784, 932};
        QTest::newRow("5.1 WAV, full scale") << "six.wav" << tones("5.1", six, 1.0) << QStringList{"-c:a", "pcm_s16le"};
        QTest::newRow("5.1 FLAC, full scale") << "six.flac" << tones("5.1", six, 1.0) << QStringList{};
        // Lossy coding overshoots the source's peaks: kept well below full
        // scale so that FFmpeg's 16-bit reference does not clip itself.
        QTest::newRow("5.1 AAC")
            << "six.m4a" << tones("5.1", six, 0.7) << QStringList{"-c:a", "aac", "-b:a", "256k"};
        QTest::newRow("stereo, near full scale")
            << "two.wav" << tones("stereo", {440, 660}, 0.98) << QStringList{"-c:a", "pcm_s16le"};
        QTest::newRow("mono") << "one.wav" << tones("mono", {440}, 0.8) << QStringList{"-c:a", "pcm_s16le"};
    }
    void matchesFfmpegDownmixWithoutClipping()
    {
        QFETCH(QString, name);
        QFETCH(QString, source);
        QFETCH(QStringList, encode);
        const QString path = m_dir.filePath(name);
        QVERIFY(ffmpegWrite(path, source, encode));
        const Level played = measure(decodeLikeThePlayer(path), 2);
        const Level reference = measure(ffmpegDownmix(path), 2);
        const QString figures = QStringLiteral("player peak %1 (%2 clipped), ffmpeg -ac 2 peak %3")
                                    .arg(played.peak)
                                    .arg(played.clipped)
                                    .arg(reference.peak);
        qInfo().noquote() << figures;
        QVERIFY2(std::abs(played.frames - kRate) <= kRate / 50, qPrintable(QString::number(played.frames)));
        QVERIFY2(played.clipped == 0, qPrintable(figures));
        QVERIFY2(std::abs(played.peak - reference.peak) <= kPeakSlack, qPrintable(figures));
    }

    // The built-in WAV reader (for files FFmpeg reads no packet from) mixes
    // the same way: six channels of one full-scale sine come out at the
    // sine's own level, not at 2.4 times it.
    void wavFallbackDownmixesWithoutClipping()
    {
        WavSpec spec;
        spec.channels = 6;
        spec.trailingEmptyData = true;
        const double amplitude = 0.98;
        const QString path = m_dir.filePath("six_fallback.wav");
        QVERIFY(writeFile(path, wavBytes(spec, sine16(kRate, 6, 500, 1.0, amplitude))));
        const Level played = measure(decodeLikeThePlayer(path), 2);
        QVERIFY2(std::abs(played.frames - kRate) <= kRate / 50, qPrintable(QString::number(played.frames)));
        QCOMPARE(played.clipped, qint64(0));
        QVERIFY2(std::abs(played.peak - amplitude) <= kPeakSlack, qPrintable(QString::number(played.peak)));
    }
};

QTEST_GUILESS_MAIN(TestPlayerDownmix)
#include "tst_player_downmix.moc"
