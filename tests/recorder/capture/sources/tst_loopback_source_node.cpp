// The loopback source node's two streams, fed blocks by hand: the echo
// canceller's 10 ms frames only when something takes them, the content always.
#include "recorder/capture/graph/MCsAudioFrame.h"
#include "recorder/capture/graph/MCsGraphClock.h"
#include "recorder/capture/sources/MCsLoopbackSourceNode.h"

#include <QtTest>

namespace {
// Stereo 16-bit: left = i, right = -i for frame i.
QByteArray stereoRamp(int frames)
{
    QByteArray b(frames * 4, Qt::Uninitialized);
    auto *p = reinterpret_cast<qint16 *>(b.data());
    for (int i = 0; i < frames; ++i) {
        p[2 * i] = qint16(i);
        p[2 * i + 1] = qint16(-i);
    }
    return b;
}

struct Streams
{
    QList<MCsAudioFramePtr> reverse;
    QList<MCsAudioFramePtr> content;
};

MCsAudioFramePtr audio(const MCsMediaFramePtr &f)
{
    return std::static_pointer_cast<MCsAudioFrame>(f);
}
} // namespace

class TestLoopbackSourceNode : public QObject
{
    Q_OBJECT
private slots:
    void reverseOnlyWhenTaken_data()
    {
        QTest::addColumn<bool>("dedicated");
        QTest::addColumn<bool>("portBound");
        QTest::newRow("nothing takes reverse") << false << false;
        QTest::newRow("dedicated receiver") << true << false;
        QTest::newRow("bound port") << false << true;
    }

    void reverseOnlyWhenTaken()
    {
        QFETCH(bool, dedicated);
        QFETCH(bool, portBound);
        MCsGraphClock clock;
        MCsLoopbackSourceNode node(QStringLiteral("loopback_0"));
        node.setDeviceId(QStringLiteral("default"));
        node.setDeviceFormat(MCsAudioFormat(48000, 2, 16, false));
        node.setOutputFormat(MCsAudioFormat(48000, 2, 16, false));
        QVERIFY(node.initialize(&clock));
        Streams got;
        node.setOutputCallback(MCsPort::Content, [&](MCsMediaFramePtr f) { got.content.append(audio(f)); });
        auto takeReverse = [&](MCsMediaFramePtr f) { got.reverse.append(audio(f)); };
        if (dedicated)
            node.setOutputCallback(MCsPort::Reverse, takeReverse);
        if (portBound)
            node.MCsNode::setOutputCallback(MCsPort::Reverse, takeReverse);

        const QByteArray block = stereoRamp(1500);
        node.onLoopbackData(block);
        node.onLoopbackData(block);

        // The content is the delivered block itself, one frame per block.
        QCOMPARE(got.content.size(), 2);
        QCOMPARE(got.content.at(0)->samples, block);
        QCOMPARE(got.content.at(0)->sampleCount, 1500);
        QCOMPARE(got.content.at(0)->format, MCsAudioFormat(48000, 2, 16, false));
        if (!dedicated && !portBound) {
            QVERIFY(got.reverse.isEmpty());
            return;
        }
        // 3000 mono samples in 960-byte frames: six frames, 120 samples left over.
        QCOMPARE(got.reverse.size(), 6);
        for (const auto &f : std::as_const(got.reverse)) {
            QCOMPARE(f->format, MCsLoopbackSourceNode::apmFormat());
            QCOMPARE(f->samples.size(), 960);
        }
        // Left i and right -i average to silence.
        const auto *s = reinterpret_cast<const qint16 *>(got.reverse.first()->samples.constData());
        QVERIFY(std::all_of(s, s + 480, [](qint16 v) { return std::abs(v) <= 1; }));
    }

    void sharedFormatConvertsOnceWithoutReverse()
    {
        // Content in the echo canceller's format: the one conversion makes it.
        MCsGraphClock clock;
        MCsLoopbackSourceNode node(QStringLiteral("loopback_0"));
        node.setDeviceId(QStringLiteral("default"));
        node.setDeviceFormat(MCsAudioFormat(48000, 2, 16, false));
        node.setOutputFormat(MCsLoopbackSourceNode::apmFormat());
        QVERIFY(node.initialize(&clock));
        QList<MCsAudioFramePtr> content;
        node.setOutputCallback(MCsPort::Content, [&](MCsMediaFramePtr f) { content.append(audio(f)); });
        node.onLoopbackData(stereoRamp(1500));
        QCOMPARE(content.size(), 1);
        QCOMPARE(content.first()->format, MCsLoopbackSourceNode::apmFormat());
        QCOMPARE(content.first()->samples.size(), 3000);
    }
};

QTEST_GUILESS_MAIN(TestLoopbackSourceNode)
#include "tst_loopback_source_node.moc"
