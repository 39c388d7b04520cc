// The loopback capture thread against the private sound server: the bytes of
// a played tone arrive in the negotiated format, every one of them, and an
// endpoint that disappears ends the capture with a report, after everything
// captured before has been delivered, and one that delivers nothing is named
// in the log.
#include "recorder/capture/sources/MCsWasapiLoopbackCapture.h"
#include "recorder/capture/support/PulseTestAudio.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSignalSpy>
#include <QtEndian>
#include <QTemporaryDir>
#include <QtTest>
#include "tests/support/SoundTestMain.h"

using namespace PulseTestAudio;

namespace {
QAudioFormat qfmt(int rate, int channels, QAudioFormat::SampleFormat s)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(s);
    return f;
}

// Samples of s16le PCM whose level is above a quiet floor: the same count on
// what was played and what was captured means nothing was lost or added.
qint64 loudSamples16(const QByteArray &pcm)
{
    constexpr qint16 kFloor = 1000; // about -30 dBFS, far above the server's dither-free silence
    const auto *p = reinterpret_cast<const qint16 *>(pcm.constData());
    qint64 n = 0;
    for (int i = 0; i < pcm.size() / 2; ++i)
        n += qAbs(int(qFromLittleEndian(p[i]))) > kFloor ? 1 : 0;
    return n;
}

struct Collected
{
    QMutex mutex;
    QByteArray bytes;
    void append(const char *d, qint64 n)
    {
        QMutexLocker l(&mutex);
        bytes.append(d, int(n));
    }
    QByteArray take()
    {
        QMutexLocker l(&mutex);
        QByteArray b = bytes;
        bytes.clear();
        return b;
    }
    qint64 size()
    {
        QMutexLocker l(&mutex);
        return bytes.size();
    }
};
} // namespace

class TestPulseLoopbackCapture : public QObject
{
    Q_OBJECT

    static inline QMutex s_warningsMutex;
    static inline QStringList s_warnings;
    static void keepWarnings(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type != QtWarningMsg)
            return;
        QMutexLocker l(&s_warningsMutex);
        s_warnings << text;
    }

private slots:
    void negotiatedFormatIsReported_data()
    {
        QTest::addColumn<QAudioFormat>("requested");
        QTest::addColumn<QAudioFormat>("expected");
        QTest::newRow("s16 stereo 48k") << qfmt(48000, 2, QAudioFormat::Int16) << qfmt(48000, 2, QAudioFormat::Int16);
        QTest::newRow("float mono 44.1k") << qfmt(44100, 1, QAudioFormat::Float) << qfmt(44100, 1, QAudioFormat::Float);
        // No stream form for 8-bit requests: the endpoint's own format is used,
        // whatever the server made it (s16 on PulseAudio, float32 on PipeWire).
        const QString endpoint = serverSampleFormat(QLatin1String(kSpeakerSink));
        const QAudioFormat::SampleFormat endpointSample =
            endpoint == QLatin1String("float32le") ? QAudioFormat::Float
            : endpoint == QLatin1String("s32le")  ? QAudioFormat::Int32
                                                   : QAudioFormat::Int16;
        QTest::newRow("u8 falls back to the endpoint format")
            << qfmt(22050, 1, QAudioFormat::UInt8) << qfmt(48000, 2, endpointSample);
    }
    void negotiatedFormatIsReported()
    {
        QFETCH(QAudioFormat, requested);
        QFETCH(QAudioFormat, expected);
        MCsWasapiLoopbackCapture capture(requested);
        QAudioFormat seenInCallback;
        QMutex m;
        capture.setFormatCallback([&](const QAudioFormat &f) {
            QMutexLocker l(&m);
            seenInCallback = f;
        });
        QCOMPARE(capture.actualFormat().sampleRate(), 0);
        capture.startCapture(QLatin1String(kSpeakerSink));
        QTRY_VERIFY_WITH_TIMEOUT(capture.actualFormat().sampleRate() > 0, 10000);
        capture.stopCapture();
        QCOMPARE(capture.actualFormat(), expected);
        QMutexLocker l(&m);
        QCOMPARE(seenInCallback, expected);
        QVERIFY(capture.lastError().isEmpty());
        QVERIFY(!capture.isCapturing());
    }

    // Every frame the server renders reaches the callback once, in the
    // negotiated layout. Counted rather than timed against the wall clock: a
    // loaded machine may delay the sound server or this process by a second,
    // which moves bytes between time windows but loses none. A reference
    // capture of the same monitor (parec) runs beside the recorder, so a gap
    // in what the server played (a server under load drops quanta before any
    // client sees them) is told apart from a gap in what the recorder captured.
    void deliversEveryPlayedFrame()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString referenceFile = dir.filePath(QStringLiteral("reference.raw"));
        auto reference = record(QStringLiteral("mcs_speaker.monitor"), 48000, 2, referenceFile);
        QVERIFY(reference);
        MCsWasapiLoopbackCapture capture(qfmt(48000, 2, QAudioFormat::Int16));
        Collected got;
        capture.setDataCallback([&](const char *d, qint64 n) { got.append(d, n); });
        QElapsedTimer running;
        running.start();
        capture.startCapture(QLatin1String(kSpeakerSink));
        QTRY_VERIFY_WITH_TIMEOUT(capture.actualFormat().sampleRate() > 0, 10000);
        QTest::qWait(500);
        const QByteArray played = tone(48000, 2, 1000.0, 4.0, 0.5);
        const qint64 playedLoud = loudSamples16(played);
        // A long player latency keeps the tone free of gaps; a gap would only
        // shift the tone, not change how much of it there is.
        auto player = play(QLatin1String(kSpeakerSink), played, 48000, 2, 200);
        QVERIFY(player);
        QVERIFY(player->waitForFinished(60000));
        // The monitor hands over what the sink rendered a fragment later.
        QTest::qWait(500);
        capture.stopCapture();
        const QByteArray referenced = stopRecording(*reference, referenceFile);
        const double seconds = running.nsecsElapsed() / 1e9;
        const QByteArray captured = got.take();
        const qint64 capturedLoud = loudSamples16(captured);
        const qint64 referenceLoud = loudSamples16(referenced);
        qInfo("played %lld loud samples, the server rendered %lld (reference capture), the recorder captured %lld; "
              "%lld bytes in %.2f s; ring dropped %llu bytes in %llu blocks",
              playedLoud, referenceLoud, capturedLoud, qint64(captured.size()), seconds, capture.droppedBytes(),
              capture.droppedBlocks());
        // Loss first: a starved sender overflows the ring and counts it.
        QCOMPARE(capture.droppedBytes(), quint64(0));
        QCOMPARE(quint64(captured.size()), capture.totalSentBytes());
        QCOMPARE(captured.size() % 4, 0);
        // The server may pass the first few ms of a new stream to the monitor
        // as the silence it had already rendered there (up to a 10 ms
        // fragment); one lost sender chunk (20 ms) is outside the allowance.
        constexpr qint64 kStartAllowance = 48000 * 2 * 15 / 1000;
        // What the server rendered, the recorder captured: all of it, and no
        // more (a wrong layout or rate would change the count by a half, a
        // double or the rate ratio).
        QVERIFY2(qAbs(capturedLoud - referenceLoud) <= kStartAllowance,
                 qPrintable(QStringLiteral("server rendered %1, recorder captured %2").arg(referenceLoud).arg(capturedLoud)));
        // What was played, the server rendered. When it did not (quanta
        // dropped under load), the fault is the server's, not the recorder's:
        // say so instead of failing the recorder.
        if (qAbs(referenceLoud - playedLoud) > kStartAllowance)
            QSKIP(qPrintable(QStringLiteral("the sound server dropped part of the tone before any client saw it "
                                            "(played %1 loud samples, rendered %2); the recorder's capture matched "
                                            "what was rendered").arg(playedLoud).arg(referenceLoud)));
        QVERIFY2(qAbs(capturedLoud - playedLoud) <= 2 * kStartAllowance,
                 qPrintable(QStringLiteral("played %1, captured %2").arg(playedLoud).arg(capturedLoud)));
        // Real time, loosely: the capture ran through the whole play and the
        // stream kept up; only a gross fault falls outside these bounds.
        QVERIFY2(captured.size() >= played.size(), qPrintable(QString::number(captured.size())));
        QVERIFY2(captured.size() / 4.0 <= seconds * 48000.0 * 1.25, qPrintable(QString::number(captured.size())));
    }

    // Unloading the recorded sink: the capture reports the failure, clears its
    // running state, and everything captured before reached the callback.
    void removedEndpointEndsWithReportAndLosesNothing()
    {
        const QString name = QStringLiteral("mcs_capture_tmp_%1").arg(QCoreApplication::applicationPid());
        const int module = loadNullSink(name);
        QVERIFY(module >= 0);
        MCsWasapiLoopbackCapture capture(qfmt(48000, 2, QAudioFormat::Int16));
        Collected got;
        capture.setDataCallback([&](const char *d, qint64 n) { got.append(d, n); });
        QSignalSpy failed(&capture, &MCsWasapiLoopbackCapture::captureFailed);
        capture.startCapture(name);
        QTRY_VERIFY_WITH_TIMEOUT(capture.actualFormat().sampleRate() > 0, 10000);
        auto player = play(name, tone(48000, 2, 500.0, 3.0, 0.5), 48000, 2);
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(got.size() > 48000 * 4, 10000);
        QVERIFY(unloadModule(module));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        QVERIFY(capture.wait(10000));
        QVERIFY(!capture.isCapturing());
        QVERIFY(!capture.lastError().isEmpty());
        QCOMPARE(failed.at(0).at(0).toString(), capture.lastError());
        // Every byte that entered the ring reached the consumer.
        QCOMPARE(quint64(got.size()), capture.totalSentBytes());
        QCOMPARE(capture.droppedBytes(), quint64(0));
        player->waitForFinished(5000);
        // A new start after the failure runs again (here: the default endpoint).
        capture.startCapture(QString());
        QTRY_VERIFY_WITH_TIMEOUT(capture.isRunning(), 5000);
        QVERIFY(capture.isCapturing());
        capture.stopCapture();
        QCOMPARE(failed.count(), 1);
    }

    // A sink that delivers nothing after the capture starts (here suspended,
    // so its monitor stays silent) is named in the log after the no-data
    // time, and again when its first block finally comes.
    void sourceDeliveringNothingIsReported()
    {
        if (soundServer() == QLatin1String("pipewire"))
            QSKIP("PipeWire wakes a suspended sink for each new stream: no source stays silent here");
        const QString name = QStringLiteral("mcs_capture_quiet_%1").arg(QCoreApplication::applicationPid());
        const int module = loadNullSink(name);
        QVERIFY(module >= 0);
        QVERIFY(pactl({QStringLiteral("suspend-sink"), name, QStringLiteral("1")}));
        s_warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
        MCsWasapiLoopbackCapture capture(qfmt(48000, 2, QAudioFormat::Int16));
        Collected got;
        capture.setDataCallback([&](const char *d, qint64 n) { got.append(d, n); });
        capture.startCapture(name);
        const auto logged = [](const char *text) {
            QMutexLocker l(&s_warningsMutex);
            for (const QString &w : s_warnings)
                if (w.contains(QLatin1String(text)))
                    return true;
            return false;
        };
        const int ceiling = MCsWasapiLoopbackCapture::kNoDataWarningMs * 10;
        const bool reported = QTest::qWaitFor([&] { return logged("has delivered no PC sound from"); }, ceiling);
        const qint64 silentBytes = got.size();
        pactl({QStringLiteral("suspend-sink"), name, QStringLiteral("0")});
        const bool cameLate = QTest::qWaitFor([&] { return logged("first PC sound block from"); }, ceiling);
        capture.stopCapture();
        qInstallMessageHandler(previous);
        unloadModule(module);
        QVERIFY2(reported, "no warning about the silent source");
        QCOMPARE(silentBytes, qint64(0));
        QVERIFY2(cameLate, "no note of the late first block");
    }

    void unreachableEndpointIsReportedNotSilent()
    {
        // No server at all: the open fails and the failure is reported.
        qputenv("PULSE_SERVER", "unix:/nonexistent/mcs-no-server");
        MCsWasapiLoopbackCapture capture(qfmt(48000, 2, QAudioFormat::Int16));
        QSignalSpy failed(&capture, &MCsWasapiLoopbackCapture::captureFailed);
        capture.startCapture(QString());
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        QVERIFY(capture.wait(5000));
        QVERIFY(!capture.isCapturing());
        QVERIFY(capture.lastError().startsWith(QStringLiteral("Cannot capture PC sound")));
        qputenv("PULSE_SERVER", qgetenv("MCS_TEST_PULSE_SERVER_SAVED"));
    }

    void initTestCase()
    {
        qputenv("MCS_TEST_PULSE_SERVER_SAVED", qgetenv("PULSE_SERVER"));
    }
};

MCS_SOUND_TEST_GUILESS_MAIN(TestPulseLoopbackCapture)
#include "tst_pulse_loopback_capture.moc"
