// Observers of the capture graph's signals, fed across threads as they would
// be: the overflow observer totals a mixer's overflow and back-pressure
// signals raised by a producer thread, and the frame receiver keeps the audio
// frames an output node accepted on another thread.
#include "recorder/capture/unwired/FrameReceiver.h"
#include "recorder/capture/graph/MCsAudioMixerNode.h"
#include "recorder/capture/graph/MCsAudioOutputNode.h"
#include "recorder/capture/unwired/MCsVideoFrame.h"
#include "recorder/capture/unwired/OverflowSignalReceiver.h"

#include <QSignalSpy>
#include <QtTest>

#include <thread>

class TestCaptureObservers : public QObject
{
    Q_OBJECT
private slots:
    void overflowObserverTotalsMixerSignals()
    {
        const MCsAudioFormat format(48000, 2, 16, false);
        MCsGraphClock clock;
        MCsAudioMixerNode mixer(QStringLiteral("audio_mixer"), 0.5f);
        mixer.addInput({QStringLiteral("mic_1"), 1.0f, true, true});
        mixer.addInput({QStringLiteral("loopback_1_content"), 1.0f, true, true});
        mixer.setOutputFormat(format);
        QVERIFY(mixer.initialize(&clock));
        mixer.start();
        OverflowSignalReceiver observer;
        connect(&mixer, &MCsAudioMixerNode::inputQueueOverflow, &observer, &OverflowSignalReceiver::onOverflow);
        connect(&mixer, &MCsAudioMixerNode::backpressureRaised, &observer, &OverflowSignalReceiver::onBackpressure);
        QSignalSpy overflows(&mixer, &MCsAudioMixerNode::inputQueueOverflow);
        QSignalSpy pressure(&mixer, &MCsAudioMixerNode::backpressureRaised);

        // Nobody mixes: each source runs ahead until its queue overflows.
        const qint64 limit = MCsAudioMixerNode::kDefaultQueueLimit;
        std::thread producer([&] {
            for (qint64 i = 0; i < limit + 10; ++i)
                mixer.pushFrame(QStringLiteral("mic_1"), std::make_shared<MCsAudioFrame>(format, 960));
            for (qint64 i = 0; i < limit; ++i)
                mixer.pushFrame(QStringLiteral("loopback_1_content"), std::make_shared<MCsAudioFrame>(format, 960));
        });
        producer.join();
        QVERIFY(overflows.count() > 0);
        QVERIFY(pressure.count() > overflows.count());
        qint64 dropped = 0;
        for (const QList<QVariant> &args : overflows)
            dropped += args.at(1).toInt();
        QCOMPARE(dropped, mixer.droppedFrames());
        // The observer lives on this thread: the signals arrive queued.
        QTRY_COMPARE_WITH_TIMEOUT(observer.backpressureCount(), qint64(pressure.count()), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(observer.totalDropped(), dropped, 10000);
        QCOMPARE(observer.lastOverflowInput(), QStringLiteral("mic_1"));
        QCOMPARE(observer.lastBackpressureInput(), QStringLiteral("loopback_1_content"));
    }

    void frameReceiverKeepsAcceptedAudioFrames()
    {
        MCsGraphClock clock;
        MCsAudioOutputNode node(QStringLiteral("audio_output"));
        node.setExpectedFormat(MCsAudioFormat());
        node.initialize(&clock);
        node.start();
        FrameReceiver receiver;
        connect(&node, &MCsAudioOutputNode::frameReceived, &receiver, &FrameReceiver::onFrame);
        std::thread tick([&] {
            for (int i = 0; i < 5; ++i) {
                auto f = std::make_shared<MCsAudioFrame>(MCsAudioFormat(), 960);
                f->ptsNs = i;
                node.pushFrame(f);
            }
            // Another format is dropped by the node and never reaches the receiver.
            node.pushFrame(std::make_shared<MCsAudioFrame>(MCsAudioFormat(44100, 2, 16, false), 882));
        });
        tick.join();
        QTRY_COMPARE_WITH_TIMEOUT(receiver.frames().size(), 5, 10000);
        QCOMPARE(receiver.frames().last()->ptsNs, qint64(4));
        receiver.onFrame(nullptr);
        receiver.onFrame(std::make_shared<MCsVideoFrame>());
        QCOMPARE(receiver.frames().size(), 5);
    }
};

QTEST_GUILESS_MAIN(TestCaptureObservers)
#include "tst_capture_observers.moc"
