// The loopback capture thread against the private sound server: the bytes of
// a played tone arrive in the negotiated format at the real-time rate, and an
// endpoint that disappears ends the capture with a report, after everything
// captured before has been delivered.
#include "recorder/capture/MCsWasapiLoopbackCapture.h"
#include "support/PulseTestAudio.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QSignalSpy>
#include <QtTest>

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

private slots:
    void negotiatedFormatIsReported_data()
    {
        QTest::addColumn<QAudioFormat>("requested");
        QTest::addColumn<QAudioFormat>("expected");
        QTest::newRow("s16 stereo 48k") << qfmt(48000, 2, QAudioFormat::Int16) << qfmt(48000, 2, QAudioFormat::Int16);
        QTest::newRow("float mono 44.1k") << qfmt(44100, 1, QAudioFormat::Float) << qfmt(44100, 1, QAudioFormat::Float);
        // No stream form for 8-bit requests: the endpoint's own format is used.
        QTest::newRow("u8 falls back to the endpoint format")
            << qfmt(22050, 1, QAudioFormat::UInt8) << qfmt(48000, 2, QAudioFormat::Int16);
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

    void deliversToneAtRealTimeRate()
    {
        MCsWasapiLoopbackCapture capture(qfmt(48000, 2, QAudioFormat::Int16));
        Collected got;
        capture.setDataCallback([&](const char *d, qint64 n) { got.append(d, n); });
        capture.startCapture(QLatin1String(kSpeakerSink));
        QTRY_VERIFY_WITH_TIMEOUT(capture.actualFormat().sampleRate() > 0, 10000);
        QTest::qWait(1000);
        auto player = play(QLatin1String(kSpeakerSink), tone(48000, 2, 1000.0, 7.0, 0.5), 48000, 2);
        QVERIFY(player);
        QTest::qWait(1000);
        got.take();
        QElapsedTimer t;
        t.start();
        QTest::qWait(4000);
        const QByteArray window = got.take();
        const double seconds = t.nsecsElapsed() / 1e9;
        capture.stopCapture();
        player->waitForFinished(20000);
        const double rate = window.size() / 4.0 / seconds;
        qInfo("rate %.0f Hz, dropped %llu bytes in %llu blocks", rate, capture.droppedBytes(), capture.droppedBlocks());
        // Loss first: a starved sender overflows the ring and counts it.
        QCOMPARE(capture.droppedBytes(), quint64(0));
        // Generous: the collector's test holds the real-time rate to 5 %.
        QVERIFY2(qAbs(rate - 48000.0) < 48000.0 * 0.15, qPrintable(QString::number(rate)));
        QVERIFY2(rms16(window) > 0.2, qPrintable(QString::number(rms16(window))));
        QCOMPARE(window.size() % 4, 0);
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

QTEST_GUILESS_MAIN(TestPulseLoopbackCapture)
#include "tst_pulse_loopback_capture.moc"
