// The window's small rules that every recording relies on: how much PCM a
// duration is, the text of a met stop condition, and the bounded wait for the
// speech recogniser.
#include "recorder/mainwindow/MCsPurlwavePro.h"

#include <QElapsedTimer>
#include <QtTest>

class TestWindowHelpers : public QObject
{
    Q_OBJECT
private slots:
    void bytesForDurationCountsMilliseconds_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("sampleFormat");
        QTest::addColumn<int>("ms");
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("48k stereo s16, 50 ms") << 48000 << 2 << int(QAudioFormat::Int16) << 50 << qint64(9600);
        QTest::newRow("48k stereo float, 50 ms") << 48000 << 2 << int(QAudioFormat::Float) << 50 << qint64(19200);
        QTest::newRow("16k mono s16, 50 ms") << 16000 << 1 << int(QAudioFormat::Int16) << 50 << qint64(1600);
        QTest::newRow("44.1k stereo s16, 50 ms") << 44100 << 2 << int(QAudioFormat::Int16) << 50 << qint64(8820);
        QTest::newRow("48k stereo s16, 200 ms") << 48000 << 2 << int(QAudioFormat::Int16) << 200 << qint64(38400);
        QTest::newRow("no rate") << 0 << 2 << int(QAudioFormat::Int16) << 50 << qint64(0);
    }
    void bytesForDurationCountsMilliseconds()
    {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, sampleFormat);
        QFETCH(int, ms);
        QFETCH(qint64, bytes);
        QAudioFormat f;
        f.setSampleRate(rate);
        f.setChannelCount(channels);
        f.setSampleFormat(QAudioFormat::SampleFormat(sampleFormat));
        QCOMPARE(MCsPurlwavePro::bytesForDuration(f, ms), bytes);
    }

    void limitDetail_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("detail");
        QTest::newRow("with bar") << "MeetLimitationAndStop|Slice limit reached." << "Slice limit reached.";
        QTest::newRow("without bar") << "MeetLimitationAndStop" << "MeetLimitationAndStop";
        QTest::newRow("twice") << "MeetLimitationAndStop|a MeetLimitationAndStop|b" << "a b";
    }
    void limitDetail()
    {
        QFETCH(QString, reason);
        QFETCH(QString, detail);
        QCOMPARE(MCsPurlwavePro::limitDetail(reason), detail);
    }

    // The recogniser must be waited for while it is busy OR has queued audio:
    // a busy engine with an empty queue is still writing the last segment.
    void recognitionWaitCoversBusyOrQueued_data()
    {
        QTest::addColumn<int>("busyUntilMs");
        QTest::addColumn<int>("queuedUntilMs");
        QTest::newRow("busy, queue empty") << 300 << 0;
        QTest::newRow("idle engine, queue left") << 0 << 300;
        QTest::newRow("both") << 200 << 350;
    }
    void recognitionWaitCoversBusyOrQueued()
    {
        QFETCH(int, busyUntilMs);
        QFETCH(int, queuedUntilMs);
        QElapsedTimer t;
        t.start();
        const bool drained = MCsPurlwavePro::waitForRecognition(
            [&] { return t.elapsed() < busyUntilMs; }, [&] { return t.elapsed() < queuedUntilMs ? 3 : 0; });
        QVERIFY(drained);
        QVERIFY(t.elapsed() >= std::max(busyUntilMs, queuedUntilMs));
    }

    void recognitionWaitIsBounded()
    {
        QElapsedTimer t;
        t.start();
        const bool drained = MCsPurlwavePro::waitForRecognition([] { return true; }, [] { return 1; }, 400, 100);
        QVERIFY(!drained);
        QVERIFY(t.elapsed() >= 400);
        QVERIFY(t.elapsed() < 5000);
    }
};

QTEST_MAIN(TestWindowHelpers)
#include "tst_window_helpers.moc"
