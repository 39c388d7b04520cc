// Format record, audio frames and the graph clock.
#include "recorder/capture/helpers/MCsAudioFormat.h"
#include "recorder/capture/graph/MCsAudioFrame.h"
#include "recorder/capture/graph/MCsGraphClock.h"
#include "recorder/capture/unwired/MCsVideoFrame.h"

#include <QtTest>

#include <atomic>
#include <thread>

// Checks the audio format record, the audio and video frames and the graph clock. Most tests are
// table driven: Qt Test runs a slot whose name ends in _data first, then calls the matching slot
// once per row, where QFETCH reads the columns by name, so column names and types must agree in
// both. The clock tests use no table; one walks through start, stop and reset on a single thread,
// the other lets two reader threads race one writer.
class TestMediaTypes : public QObject
{
    Q_OBJECT
private slots:
    void formatText_data();
    void formatText();
    void bytesPerSample_data();
    void bytesPerSample();
    void fromQAudioFormat_data();
    void fromQAudioFormat();
    void toQAudioFormat_data();
    void toQAudioFormat();
    void frameGeometry_data();
    void frameGeometry();
    void silenceFactory();
    void videoFrameDefaults();
    void clockLifecycle();
    void clockReadersSeeConsistentValues();
};

void TestMediaTypes::formatText_data()
{
    QTest::addColumn<MCsAudioFormat>("format");
    QTest::addColumn<QString>("text");
    // A default-built format is 48 kHz, stereo, 16-bit integer. Other rows and tests pass
    // MCsAudioFormat() and count on exactly these values.
    QTest::newRow("default") << MCsAudioFormat() << "48000Hz/2ch/16bit";
    // The suffix is what tells 32-bit float from 32-bit integer, as the rest of the text would be
    // the same.
    QTest::newRow("float") << MCsAudioFormat(48000, 2, 32, true) << "48000Hz/2ch/32bit/float";
    QTest::newRow("mono 44k1") << MCsAudioFormat(44100, 1, 16) << "44100Hz/1ch/16bit";
}

void TestMediaTypes::formatText()
{
    QFETCH(MCsAudioFormat, format);
    QFETCH(QString, text);
    QCOMPARE(format.toString(), text);
}

void TestMediaTypes::bytesPerSample_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("bytes");
    QTest::newRow("24 bit") << 24 << 3;
    // The width is divided by 8 and rounded down, so 12 bits count as 1 byte, not as a 2-byte
    // container.
    QTest::newRow("12 bit") << 12 << 1;
    QTest::newRow("16 bit") << 16 << 2;
}

void TestMediaTypes::bytesPerSample()
{
    QFETCH(int, bits);
    QFETCH(int, bytes);
    const MCsAudioFormat f(48000, 2, bits);
    QCOMPARE(f.bytesPerSample(), bytes);
    // A frame holds one sample per channel: 24 bits give 3 bytes per sample and 6 per stereo
    // frame.
    QCOMPARE(f.bytesPerFrame(), 2 * bytes);
    QVERIFY(f.isValid());
    QVERIFY(!MCsAudioFormat(0, 2, 16).isValid());
    QVERIFY(!MCsAudioFormat(48000, 0, 16).isValid());
    // Rate, channels and width agree here, so the comparison must look at the float flag as well.
    QVERIFY(MCsAudioFormat(48000, 2, 16) != MCsAudioFormat(48000, 2, 16, true));
}

void TestMediaTypes::fromQAudioFormat_data()
{
    QTest::addColumn<int>("sampleFormat");
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("isFloat");
    QTest::newRow("uint8") << int(QAudioFormat::UInt8) << 8 << false;
    QTest::newRow("int16") << int(QAudioFormat::Int16) << 16 << false;
    QTest::newRow("int32") << int(QAudioFormat::Int32) << 32 << false;
    QTest::newRow("float") << int(QAudioFormat::Float) << 32 << true;
    // An unknown sample format has no width of its own; the conversion falls back to 16-bit
    // integer instead of giving 0 bits.
    QTest::newRow("unknown becomes int16") << int(QAudioFormat::Unknown) << 16 << false;
}

void TestMediaTypes::fromQAudioFormat()
{
    QFETCH(int, sampleFormat);
    QFETCH(int, bits);
    QFETCH(bool, isFloat);
    QAudioFormat q;
    q.setSampleRate(44100);
    q.setChannelCount(1);
    q.setSampleFormat(QAudioFormat::SampleFormat(sampleFormat));
    const MCsAudioFormat f = MCsAudioFormat::fromQAudioFormat(q);
    QCOMPARE(f.sampleRate, 44100);
    QCOMPARE(f.channels, 1);
    QCOMPARE(f.bitsPerSample, bits);
    QCOMPARE(f.isFloat, isFloat);
}

void TestMediaTypes::toQAudioFormat_data()
{
    QTest::addColumn<MCsAudioFormat>("format");
    QTest::addColumn<int>("sampleFormat");
    // A width of 32 bits fits two Qt sample formats; the float flag decides between this row and
    // the next.
    QTest::newRow("float") << MCsAudioFormat(48000, 2, 32, true) << int(QAudioFormat::Float);
    QTest::newRow("int32") << MCsAudioFormat(48000, 2, 32) << int(QAudioFormat::Int32);
    QTest::newRow("uint8") << MCsAudioFormat(48000, 2, 8) << int(QAudioFormat::UInt8);
    // QAudioFormat has no 24-bit sample format, so the width is lost: going there and back turns
    // 24 bits into 16.
    QTest::newRow("24 bit falls to int16") << MCsAudioFormat(48000, 2, 24) << int(QAudioFormat::Int16);
}

void TestMediaTypes::toQAudioFormat()
{
    QFETCH(MCsAudioFormat, format);
    QFETCH(int, sampleFormat);
    const QAudioFormat q = format.toQAudioFormat();
    QCOMPARE(q.sampleRate(), format.sampleRate);
    QCOMPARE(q.channelCount(), format.channels);
    QCOMPARE(int(q.sampleFormat()), sampleFormat);
}

void TestMediaTypes::frameGeometry_data()
{
    QTest::addColumn<MCsAudioFormat>("format");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<qint64>("durationNs");
    // 480 frames * 2 channels * 2 bytes = 1920 bytes, and 480 / 48000 s = 10 ms.
    QTest::newRow("10 ms stereo 16 bit") << MCsAudioFormat() << qint64(480) << 1920 << qint64(10000000);
    // 882 frames * 1 channel * 4 bytes = 3528 bytes, and 882 / 44100 s = 20 ms.
    QTest::newRow("20 ms 44k1 float mono") << MCsAudioFormat(44100, 1, 32, true) << qint64(882) << 3528 << qint64(20000000);
    // Without channels the duration is 0 too, although count and rate alone would give 10 ms.
    QTest::newRow("no channels") << MCsAudioFormat(48000, 0, 16) << qint64(480) << 0 << qint64(0);
    QTest::newRow("no samples") << MCsAudioFormat() << qint64(0) << 0 << qint64(0);
}

void TestMediaTypes::frameGeometry()
{
    QFETCH(MCsAudioFormat, format);
    QFETCH(qint64, count);
    QFETCH(int, bytes);
    QFETCH(qint64, durationNs);
    // The count is in frames, that is samples per channel, not in samples over all channels.
    MCsAudioFrame frame(format, count);
    QCOMPARE(frame.samples.size(), bytes);
    QCOMPARE(frame.durationNs, durationNs);
    QCOMPARE(frame.type(), int(MCsMediaFrame::AudioKind));
    QCOMPARE(frame.ptsNs, qint64(0));
    QVERIFY(!frame.hasVoice);
    // A new frame is filled with zero bytes; for the empty rows this compares 0 with 0.
    QVERIFY(frame.samples.count('\0') == frame.samples.size());
}

void TestMediaTypes::silenceFactory()
{
    const auto frame = MCsAudioFrame::createSilence(MCsAudioFormat(), 960);
    QVERIFY(frame);
    QCOMPARE(frame->id, QStringLiteral("silence"));
    QCOMPARE(frame->ptsNs, qint64(0));
    QCOMPARE(frame->samples.size(), 3840);
    QCOMPARE(frame->samples.count('\0'), 3840);
    QCOMPARE(frame->durationNs, qint64(20000000));

    // The factory returns null for a format or count that holds no audio, while the constructor
    // builds an empty frame from the same values. Callers have to test the result.
    QVERIFY(!MCsAudioFrame::createSilence(MCsAudioFormat(48000, 0, 16), 960));
    QVERIFY(!MCsAudioFrame::createSilence(MCsAudioFormat(), 0));

    // Unsigned 8-bit PCM is silent at its mid value; zero bytes would be a full-scale offset.
    const auto u8 = MCsAudioFrame::createSilence(MCsAudioFormat(48000, 1, 8), 10);
    QVERIFY(u8);
    QCOMPARE(u8->samples, QByteArray(10, char(0x80)));
}

void TestMediaTypes::videoFrameDefaults()
{
    MCsVideoFrame f;
    QCOMPARE(f.fpsNum, 30);
    QCOMPARE(f.fpsDen, 1);
    QCOMPARE(f.pixelFormat, 0);
    QCOMPARE(f.type(), int(MCsMediaFrame::VideoKind));
}

void TestMediaTypes::clockLifecycle()
{
    MCsGraphClock clock;
    QCOMPARE(clock.now(), qint64(0));
    QVERIFY(!clock.isPaused());
    clock.start();
    // Lets real time pass, so that the reading below is above 0 even on a coarse timer.
    QTest::qSleep(5);
    const qint64 a = clock.now();
    QVERIFY(a > 0);
    QVERIFY(clock.now() >= a);
    clock.stop();
    // Stopping sets the reading back to 0; it does not freeze the last value.
    QCOMPARE(clock.now(), qint64(0));
    clock.start();
    // Counts from 0 again after a restart: well below the first run's reading plus slack.
    QVERIFY(clock.now() < a + 1000000000LL);
    QVERIFY(clock.now() >= 0);
    // The clock is running here, so this shows that a reset also ends the run and does not just
    // restart the count.
    clock.reset();
    QCOMPARE(clock.now(), qint64(0));
    QVERIFY(!clock.isPaused());
}

void TestMediaTypes::clockReadersSeeConsistentValues()
{
    // One writer restarting and stopping the clock while readers spin: a reader
    // must only ever see 0 (stopped) or a non-negative time, never a torn mix.
    MCsGraphClock clock;
    std::atomic<bool> done{false};
    // The readers only count bad values; the comparison is made on the test thread once both have
    // ended.
    std::atomic<int> bad{0};
    std::atomic<qint64> reads{0};
    auto reader = [&] {
        while (!done.load()) {
            const qint64 t = clock.now();
            // Each run lasts a single loop step, so a reading above 60 s cannot be a real elapsed
            // time and would mean a start value paired with the state of another run.
            if (t < 0 || t > 60LL * 1000000000LL)
                bad.fetch_add(1);
            // The result is dropped on purpose; the call just puts this accessor into the race
            // with the writer.
            clock.isPaused();
            reads.fetch_add(1);
        }
    };
    std::thread r1(reader), r2(reader);
    // Let the readers get going before the writes start.
    QTRY_VERIFY_WITH_TIMEOUT(reads.load() > 0, 10000);
    // Resets come at i = 0, 7, 14 and so on, each right after a stop, so they act on a clock that
    // is already stopped.
    for (int i = 0; i < 20000; ++i) {
        clock.start();
        clock.stop();
        if (i % 7 == 0)
            clock.reset();
    }
    // Must come before the joins: the readers loop until they see it, and a join would otherwise
    // wait for ever.
    done = true;
    r1.join();
    r2.join();
    QCOMPARE(bad.load(), 0);
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc include below has to
// stay, because a Q_OBJECT class defined in a .cpp file needs its generated code compiled in with
// it.
QTEST_GUILESS_MAIN(TestMediaTypes)
#include "tst_media_types.moc"
