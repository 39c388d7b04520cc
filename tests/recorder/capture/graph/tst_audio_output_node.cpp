// Audio output node: format checks, history, callback delivery, buffer limits.
#include "recorder/capture/graph/MCsAudioOutputNode.h"

#include <QSignalSpy>
#include <QtTest>

#include <stdexcept>
#include <thread>

namespace {
MCsAudioFramePtr frameOf(const MCsAudioFormat &f, qint64 count, qint64 pts = 0)
{
    auto frame = std::make_shared<MCsAudioFrame>(f, count);
    frame->ptsNs = pts;
    return frame;
}

// Long enough that only the test ends a writer's wait, on any machine.
constexpr int kLongBlockMs = 600000;
// How long the test waits for its writer thread to block.
constexpr int kWriterWaitMs = 30000;

struct Rig
{
    MCsGraphClock clock;
    MCsAudioOutputNode node{QStringLiteral("audio_output")};
    int delivered = 0;
    Rig()
    {
        node.setExpectedFormat(MCsAudioFormat());
        node.setFrameCallback([this](MCsAudioFramePtr) { ++delivered; });
        node.initialize(&clock);
        node.start();
    }
};
}

class TestAudioOutputNode : public QObject
{
    Q_OBJECT
private slots:
    void mismatchedFormatIsDropped_data();
    void mismatchedFormatIsDropped();
    void historyKeepsTheLatest();
    void throwingCallbackDoesNotStopDelivery();
    void inactiveNodeDropsAndReleaseClears();
    void bufferDropsOldestInSteps();
    void bufferRejectAndBlock();
};

void TestAudioOutputNode::mismatchedFormatIsDropped_data()
{
    QTest::addColumn<MCsAudioFormat>("format");
    QTest::addColumn<bool>("delivered");
    QTest::newRow("44.1 kHz") << MCsAudioFormat(44100, 2, 16) << false;
    QTest::newRow("mono") << MCsAudioFormat(48000, 1, 16) << false;
    // Only rate, channels and width are compared.
    QTest::newRow("float flag alone") << MCsAudioFormat(48000, 2, 16, true) << true;
}

void TestAudioOutputNode::mismatchedFormatIsDropped()
{
    QFETCH(MCsAudioFormat, format);
    QFETCH(bool, delivered);
    Rig rig;
    QSignalSpy changed(&rig.node, &MCsAudioOutputNode::formatChanged);
    rig.node.pushFrame(frameOf(format, 441));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(rig.node.currentFormat(), format);
    QCOMPARE(rig.delivered, delivered ? 1 : 0);
    QCOMPARE(rig.node.formatMismatches(), qint64(delivered ? 0 : 1));
    QCOMPARE(rig.node.framesDropped(), qint64(delivered ? 0 : 1));
    // The same format again is no change.
    rig.node.pushFrame(frameOf(format, 441));
    QCOMPARE(changed.count(), 1);
}

void TestAudioOutputNode::historyKeepsTheLatest()
{
    Rig rig;
    for (int i = 0; i < 101; ++i)
        rig.node.pushFrame(MCsPort::Default, frameOf(MCsAudioFormat(), 960, i));
    QCOMPARE(rig.delivered, 101);
    QCOMPARE(rig.node.historySize(), 100);
    QCOMPARE(rig.node.framesDropped(), qint64(1)); // the history's oldest entry
    QCOMPARE(rig.node.lastFrame()->ptsNs, qint64(100));
    QCOMPARE(rig.node.firstPtsNs(), qint64(0));
    QCOMPARE(rig.node.lastPtsNs(), qint64(100));
    QCOMPARE(rig.node.framesReceived(), qint64(101));
    QCOMPARE(rig.node.bytesReceived(), qint64(101) * 3840);
}

void TestAudioOutputNode::throwingCallbackDoesNotStopDelivery()
{
    Rig rig;
    int calls = 0;
    QList<qint64> dataPts;
    rig.node.setFrameCallback([&](MCsAudioFramePtr f) {
        ++calls;
        if (f->ptsNs == 1)
            throw std::runtime_error("collector full");
    });
    rig.node.setDataCallback([&](const QByteArray &, qint64 pts) { dataPts << pts; });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("frameCallback threw exception: collector full"));
    for (qint64 pts = 1; pts <= 3; ++pts)
        rig.node.pushFrame(frameOf(MCsAudioFormat(), 480, pts));
    QCOMPARE(calls, 3);
    QCOMPARE(rig.node.framesDropped(), qint64(1));
    QCOMPARE(dataPts, (QList<qint64>{1, 2, 3}));
}

void TestAudioOutputNode::inactiveNodeDropsAndReleaseClears()
{
    Rig rig;
    rig.node.pushFrame(frameOf(MCsAudioFormat(), 480));
    rig.node.pushFrame(nullptr);
    QCOMPARE(rig.delivered, 1);
    rig.node.stop();
    rig.node.pushFrame(frameOf(MCsAudioFormat(), 480));
    QCOMPARE(rig.delivered, 1);
    QCOMPARE(rig.node.framesDropped(), qint64(1));
    rig.node.release();
    QCOMPARE(rig.node.historySize(), 0);
    QVERIFY(!rig.node.lastFrame());
}

void TestAudioOutputNode::bufferDropsOldestInSteps()
{
    Rig rig;
    rig.node.setOutputMode(MCsAudioOutputNode::BufferMode);
    QSignalSpy high(&rig.node, &MCsAudioOutputNode::bufferHighWatermark);
    QSignalSpy ready(&rig.node, &MCsAudioOutputNode::dataReady);
    // Exactly 10 MiB of 3840-byte frames would not divide evenly; fill with
    // one large frame of 10 MiB (2621440 stereo 16-bit sample frames).
    rig.node.pushFrame(frameOf(MCsAudioFormat(), 2621440));
    QCOMPARE(rig.node.bufferedBytes(), qint64(10 * 1024 * 1024));
    QCOMPARE(high.count(), 1);
    QCOMPARE(rig.delivered, 0); // buffer mode does not call the frame callback
    rig.node.pushFrame(frameOf(MCsAudioFormat(), 1000)); // 4000 bytes: four 1 KiB steps go
    QCOMPARE(rig.node.bufferedBytes(), qint64(10 * 1024 * 1024 - 4096 + 4000));
    QCOMPARE(ready.count(), 2);
    QSignalSpy low(&rig.node, &MCsAudioOutputNode::bufferLowWatermark);
    QCOMPARE(rig.node.takeBuffer().size(), 10 * 1024 * 1024 - 96);
    QCOMPARE(low.count(), 1);
    QCOMPARE(rig.node.bufferedBytes(), qint64(0));
}

void TestAudioOutputNode::bufferRejectAndBlock()
{
    Rig rig;
    rig.node.setOutputMode(MCsAudioOutputNode::BufferMode);
    rig.node.setBufferLimits(8000, 6000, 1000);
    rig.node.setOverflowPolicy(MCsAudioOutputNode::Reject);
    rig.node.pushFrame(frameOf(MCsAudioFormat(), 1000)); // 4000 bytes
    rig.node.pushFrame(frameOf(MCsAudioFormat(), 1000));
    rig.node.pushFrame(frameOf(MCsAudioFormat(), 1000)); // would pass 8000: rejected
    QCOMPARE(rig.node.bufferedBytes(), qint64(8000));
    QCOMPARE(rig.node.framesDropped(), qint64(1));

    // Block: the writer waits for room; stopping the node ends the wait and
    // the frame is dropped. The wait is long here, so only the stop ends it.
    rig.node.setOverflowPolicy(MCsAudioOutputNode::BlockWriter);
    rig.node.setBlockTimeoutMs(kLongBlockMs);
    std::thread writer([&] { rig.node.pushFrame(frameOf(MCsAudioFormat(), 1000)); });
    QTRY_COMPARE_WITH_TIMEOUT(rig.node.blockedWriters(), 1, kWriterWaitMs);
    rig.node.stop();
    writer.join();
    QCOMPARE(rig.node.blockedWriters(), 0);
    QCOMPARE(rig.node.bufferedBytes(), qint64(8000));
    QCOMPARE(rig.node.framesDropped(), qint64(2));

    // With room made by a reader, a blocked writer gets in.
    rig.node.start();
    std::thread writer2([&] { rig.node.pushFrame(frameOf(MCsAudioFormat(), 1000)); });
    QTRY_COMPARE_WITH_TIMEOUT(rig.node.blockedWriters(), 1, kWriterWaitMs);
    QCOMPARE(rig.node.takeBuffer().size(), 8000);
    writer2.join();
    QCOMPARE(rig.node.bufferedBytes(), qint64(4000));
    QCOMPARE(rig.node.framesDropped(), qint64(2));

    // Nobody makes room: the writer gives up after its time-out (the
    // default 200 ms here) and the frame is dropped.
    rig.node.setBlockTimeoutMs(MCsAudioOutputNode::kBlockTimeoutMs);
    rig.node.pushFrame(frameOf(MCsAudioFormat(), 1000));
    rig.node.pushFrame(frameOf(MCsAudioFormat(), 1000)); // 12000 bytes would pass 8000
    QCOMPARE(rig.node.bufferedBytes(), qint64(8000));
    QCOMPARE(rig.node.framesDropped(), qint64(3));
    QCOMPARE(rig.node.blockedWriters(), 0);
}

QTEST_GUILESS_MAIN(TestAudioOutputNode)
#include "tst_audio_output_node.moc"
