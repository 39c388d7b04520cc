// Picture sources: QVideoFrames built in memory in each pixel format are
// converted by the camera, window and screen nodes (format code, planes
// copied, rate and duration); frames while stopped, invalid or unmappable
// frames change nothing; the latest frame is handed over once per tick; and
// the video collector tears its running graph down.
#include "recorder/capture/unwired/MCsCameraSourceNode.h"
#include "recorder/capture/graph/MCsMediaGraph.h"
#include "recorder/capture/unwired/MCsScreenSourceNode.h"
#include "recorder/capture/unwired/MCsVideoInputSourceDataCollector.h"
#include "recorder/capture/unwired/MCsVideoOutputNode.h"
#include "recorder/capture/unwired/MCsWindowSourceNode.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
using PF = QVideoFrameFormat::PixelFormat;

// A frame whose every plane holds its own byte pattern.
QVideoFrame makeFrame(PF format, int width = 8, int height = 4)
{
    // A tiny 8x4 default keeps the buffers small while still giving the planar formats separate
    // chroma planes to tell apart.
    QVideoFrame f(QVideoFrameFormat(QSize(width, height), format));
    // When the frame cannot be mapped it is returned unfilled, and the callers' own checks have to
    // catch it.
    if (!f.map(QVideoFrame::WriteOnly))
        return f;
    // Byte i of plane p holds p * 64 + i modulo 256, so plane 1 starts at 64 and plane 2 at 128. A
    // node that swaps planes or copies one from the wrong offset therefore fails the byte
    // comparison. The loop runs over mappedBytes, so any row padding is filled too.
    for (int p = 0; p < f.planeCount(); ++p)
        for (int i = 0; i < f.mappedBytes(p); ++i)
            f.bits(p)[i] = uchar(p * 64 + i);
    // The write mapping has to end here, because a frame still mapped for writing refuses the read
    // mapping that the nodes and planesOf need.
    f.unmap();
    return f;
}

// The expected copy of a frame: the planes' bytes joined in plane order, with each plane's size
// and stride at the same index in the two lists.
struct Planes
{
    QByteArray bytes;
    QList<int> sizes;
    QList<int> strides;
};

// Reads the first count planes, where count is what the node is expected to copy and may be less
// than the frame has: the screen row for YUV420P passes 1 and gets the first plane only. The frame
// is taken by value because map is not const and the caller holds a const frame.
Planes planesOf(QVideoFrame f, int count)
{
    Planes out;
    f.map(QVideoFrame::ReadOnly);
    for (int p = 0; p < count; ++p) {
        out.bytes.append(reinterpret_cast<const char *>(f.bits(p)), f.mappedBytes(p));
        out.sizes.append(f.mappedBytes(p));
        out.strides.append(f.bytesPerLine(p));
    }
    f.unmap();
    return out;
}

// Only the camera takes a rate as numerator and denominator; window and screen nodes get rateA
// alone, which is why their rows put 0 in rateB. Any kind other than camera or window yields a
// screen node.
std::shared_ptr<MCsVideoSourceNode> makeNode(const QString &kind, int rateA, int rateB)
{
    if (kind == "camera")
        return std::make_shared<MCsCameraSourceNode>(QStringLiteral("camera_1"), rateA, rateB);
    if (kind == "window")
        return std::make_shared<MCsWindowSourceNode>(QStringLiteral("window_1"), rateA);
    return std::make_shared<MCsScreenSourceNode>(QStringLiteral("screen_1"), rateA);
}
}

// Frames are pushed into the nodes through onFrameCaptured by the tests themselves, so the number
// of frames and their order are exact.
class TestVideoSources : public QObject
{
    Q_OBJECT
private slots:
    // pixelFormat is the node's own numeric code, not Qt's, and it depends on the node: YUV420P is
    // expected as 3 from the camera, 1 from the window and 4 from the screen. planes is the number
    // of planes the node should copy.
    void conversion_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("rateA");
        QTest::addColumn<int>("rateB");
        QTest::addColumn<PF>("qtFormat");
        QTest::addColumn<int>("pixelFormat");
        QTest::addColumn<int>("planes");
        QTest::addColumn<int>("fpsNum");
        QTest::addColumn<int>("fpsDen");
        QTest::addColumn<qint64>("durationNs");
        const qint64 cam = 40000000; // 25/1
        QTest::newRow("camera ARGB") << "camera" << 25 << 1 << PF::Format_ARGB8888 << 4 << 1 << 25 << 1 << cam;
        QTest::newRow("camera BGRA") << "camera" << 25 << 1 << PF::Format_BGRA8888 << 4 << 1 << 25 << 1 << cam;
        QTest::newRow("camera YUV420P") << "camera" << 25 << 1 << PF::Format_YUV420P << 3 << 3 << 25 << 1 << cam;
        QTest::newRow("camera NV12") << "camera" << 25 << 1 << PF::Format_NV12 << 2 << 2 << 25 << 1 << cam;
        QTest::newRow("camera other") << "camera" << 25 << 1 << PF::Format_RGBX8888 << 0 << 1 << 25 << 1 << cam;
        // The duration is 1000000000 * 1001 / 30000 = 33366666.67 ns, cut to whole nanoseconds and
        // not rounded up.
        QTest::newRow("camera 30000/1001") << "camera" << 30000 << 1001 << PF::Format_NV12 << 2 << 2 << 30000 << 1001
                                           << qint64(33366666);
        // A zero numerator would mean a division by zero; the camera keeps the rate as 0/1 and
        // reports a duration of 0.
        QTest::newRow("camera rate 0: no duration") << "camera" << 0 << 1 << PF::Format_NV12 << 2 << 2 << 0 << 1
                                                    << qint64(0);
        // One number is enough for the window's rate: the denominator is expected as 1, and
        // 1000000000 / 15 is cut to 66666666 ns.
        QTest::newRow("window BGRA") << "window" << 15 << 0 << PF::Format_BGRA8888 << 4 << 1 << 15 << 1
                                     << qint64(66666666);
        QTest::newRow("window NV12") << "window" << 15 << 0 << PF::Format_NV12 << 2 << 2 << 15 << 1
                                     << qint64(66666666);
        QTest::newRow("window YUV420P") << "window" << 15 << 0 << PF::Format_YUV420P << 1 << 3 << 15 << 1
                                        << qint64(66666666);
        QTest::newRow("window ARGB") << "window" << 15 << 0 << PF::Format_ARGB8888 << 1 << 1 << 15 << 1
                                     << qint64(66666666);
        QTest::newRow("screen BGRA") << "screen" << 60 << 0 << PF::Format_BGRA8888 << 4 << 1 << 60 << 1
                                     << qint64(16666666);
        QTest::newRow("screen YUV420P: first plane") << "screen" << 60 << 0 << PF::Format_YUV420P << 4 << 1 << 60 << 1
                                                     << qint64(16666666);
        // Unlike the camera, the screen node replaces a zero rate by 1/1, which makes each frame
        // last a full second.
        QTest::newRow("screen rate 0 taken as 1") << "screen" << 0 << 0 << PF::Format_BGRA8888 << 4 << 1 << 1 << 1
                                                  << qint64(1000000000);
    }
    void conversion()
    {
        QFETCH(QString, kind);
        QFETCH(int, rateA);
        QFETCH(int, rateB);
        QFETCH(PF, qtFormat);
        QFETCH(int, pixelFormat);
        QFETCH(int, planes);
        QFETCH(int, fpsNum);
        QFETCH(int, fpsDen);
        QFETCH(qint64, durationNs);
        auto node = makeNode(kind, rateA, rateB);
        // The clock runs before the node is initialized with it, and the node is started last:
        // frames pushed into a stopped node are dropped.
        MCsGraphClock clock;
        clock.start();
        QVERIFY(node->initialize(&clock));
        node->start();
        const QVideoFrame captured = makeFrame(qtFormat);
        QVERIFY(captured.isValid());
        // Taken just before the capture so that the frame's time stamp can be bracketed between
        // two readings of the same clock instead of compared with an exact value.
        const qint64 before = clock.now();
        node->onFrameCaptured(captured);
        const MCsVideoFramePtr f = node->latestFrame();
        QVERIFY(f);
        QCOMPARE(f->id, node->id());
        QVERIFY(f->ptsNs >= before && f->ptsNs <= clock.now());
        QCOMPARE(f->frameIndex, qint64(0));
        QCOMPARE(f->width, 8);
        QCOMPARE(f->height, 4);
        QCOMPARE(f->pixelFormat, pixelFormat);
        QCOMPARE(f->fpsNum, fpsNum);
        QCOMPARE(f->fpsDen, fpsDen);
        QCOMPARE(f->durationNs, durationNs);
        // Sizes and strides are read from the very frame that was captured, since row padding is
        // Qt's choice and fixed numbers could differ between Qt versions.
        const Planes expected = planesOf(captured, planes);
        QCOMPARE(f->data, expected.bytes);
        // The plane pointers must point into the frame's own data, one plane right after the
        // other. For three planes the third starts at sizes[0] + sizes[1]. Slots from planes up to
        // 2 must be null with stride 0.
        int offset = 0;
        for (int p = 0; p < 3; ++p) {
            if (p < planes) {
                QCOMPARE(f->planes[p].data, f->data.constData() + offset);
                QCOMPARE(f->planes[p].bytesPerLine, expected.strides.at(p));
                offset += expected.sizes.at(p);
            } else {
                QCOMPARE(f->planes[p].data, nullptr);
                QCOMPARE(f->planes[p].bytesPerLine, 0);
            }
        }
        QCOMPARE(node->frameCount(), qint64(1));
    }

    // Nothing changes for a stopped node, an invalid frame or one that cannot
    // be mapped; only the camera says so.
    void ignoredFrames_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("camera") << "camera";
        QTest::newRow("window") << "window";
        QTest::newRow("screen") << "screen";
    }
    void ignoredFrames()
    {
        QFETCH(QString, kind);
        auto node = makeNode(kind, 30, 1);
        const QVideoFrame good = makeFrame(PF::Format_BGRA8888);
        node->onFrameCaptured(good); // never started: no clock, not running
        QCOMPARE(node->frameCount(), qint64(0));
        // Started without initialize, so the node runs but has no clock to stamp frames with.
        node->start();
        node->onFrameCaptured(QVideoFrame());
        QCOMPARE(node->frameCount(), qint64(0));
        node->onFrameCaptured(good); // no clock: pts 0
        QCOMPARE(node->latestFrame()->ptsNs, qint64(0));
        // Held as a shared pointer so that the later comparison checks for the same object, not
        // merely for equal contents.
        const MCsVideoFramePtr kept = node->latestFrame();

        QVideoFrame busy = makeFrame(PF::Format_NV12);
        QVERIFY(busy.map(QVideoFrame::WriteOnly)); // a read mapping is refused meanwhile
        // ignoreMessage also fails the test when the announced warning does not appear, so the
        // camera must warn; for the other two kinds any warning at all is a failure.
        if (kind == "camera")
            QTest::ignoreMessage(QtWarningMsg, "MCsCameraSourceNode: failed to map video frame");
        else
            QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        node->onFrameCaptured(busy);
        busy.unmap();
        QCOMPARE(node->latestFrame(), kept);
        QCOMPARE(node->frameCount(), qint64(1));

        // After stop the same good frame that was accepted above must leave the count at 1.
        node->stop();
        node->onFrameCaptured(good);
        QCOMPARE(node->frameCount(), qint64(1));
    }

    // Each tick hands over the newest frame once; frames in between are
    // superseded, an unchanged one is not sent again.
    void latestFrameHandOver()
    {
        MCsScreenSourceNode node(QStringLiteral("screen_1"), 30);
        MCsGraphClock clock;
        clock.start();
        node.initialize(&clock);
        node.start();
        QList<MCsVideoFramePtr> out;
        // The callback receives the base frame type; the static cast is valid because a screen
        // node hands out video frames only.
        node.setOutputCallback(MCsPort::Default, [&](MCsMediaFramePtr f) {
            out << std::static_pointer_cast<MCsVideoFrame>(f);
        });
        // A tick before the first capture has nothing to hand over and must not call back with a
        // null frame.
        node.tick(0);
        QCOMPARE(out.size(), 0);
        // Two captures before one tick: index 0 is superseded and only index 1 comes out.
        node.onFrameCaptured(makeFrame(PF::Format_BGRA8888));
        node.onFrameCaptured(makeFrame(PF::Format_BGRA8888));
        node.tick(1);
        QCOMPARE(out.size(), 1);
        QCOMPARE(out.at(0)->frameIndex, qint64(1));
        node.tick(2);
        QCOMPARE(out.size(), 1);
        node.onFrameCaptured(makeFrame(PF::Format_BGRA8888));
        node.tick(3);
        QCOMPARE(out.size(), 2);
        QCOMPARE(out.at(1)->frameIndex, qint64(2));
        // The count covers captured frames, including superseded ones: three were captured, two
        // were handed over.
        QCOMPARE(node.frameCount(), qint64(3));
    }

    // A running picture graph on its video tick thread: frames reach the
    // collector; destroying the collector stops and releases the graph.
    void collectorRunsAndTearsDown()
    {
        // The test never deletes the graph: once attached, it is released when the collector is
        // destroyed.
        auto *graph = new MCsMediaGraph;
        auto screen = std::make_shared<MCsScreenSourceNode>(QStringLiteral("screen_1"), 30);
        auto output = std::make_shared<MCsVideoOutputNode>(QStringLiteral("video_output"));
        QVERIFY(graph->addNode(screen));
        QVERIFY(graph->addNode(output));
        QVERIFY(graph->connect(QStringLiteral("screen_1"), MCsPort::Default, QStringLiteral("video_output"),
                               MCsPort::Default));
        auto collector = std::make_unique<MCsVideoInputSourceDataCollector>();
        // These are the collector's defaults, read before a graph is attached.
        QCOMPARE(collector->width(), 1920);
        QCOMPARE(collector->height(), 1080);
        QCOMPARE(collector->framesPerSecond(), 30);
        QCOMPARE(collector->codecName(), QStringLiteral("h264"));
        collector->attachGraph(graph, output);
        // Both spies are connected before the graph starts, so the first frame cannot slip past
        // them.
        QSignalSpy frames(collector.get(), &MCsVideoInputSourceDataCollector::frameReady);
        QSignalSpy stopped(collector.get(), &MCsVideoInputSourceDataCollector::stopped);
        QVERIFY(graph->initialize());
        QVERIFY(graph->start());
        screen->onFrameCaptured(makeFrame(PF::Format_BGRA8888, 16, 8));
        // The frame arrives from the tick thread at some later moment, hence the polling with a
        // generous limit instead of a direct comparison.
        QTRY_COMPARE_WITH_TIMEOUT(frames.count(), 1, 10000);
        const auto first = frames.at(0).at(0).value<MCsVideoFramePtr>();
        QCOMPARE(first->width, 16);
        QCOMPARE(first->id, QStringLiteral("screen_1"));
        QTest::qWait(100); // several ticks: the same frame is not sent again
        QCOMPARE(frames.count(), 1);
        screen->onFrameCaptured(makeFrame(PF::Format_BGRA8888, 16, 8));
        QTRY_COMPARE_WITH_TIMEOUT(frames.count(), 2, 10000);

        // The test's own reference is dropped so that the weak pointer expires only if the graph
        // and the collector release theirs as well.
        std::weak_ptr<MCsVideoOutputNode> watch = output;
        output.reset();
        QTest::ignoreMessage(QtDebugMsg, "[VideoManager] Pipeline stopped");
        QTest::ignoreMessage(QtDebugMsg, "[VideoManager] Pipeline released");
        collector.reset();
        // The spy is a separate object that keeps what it recorded, so it can still be read after
        // its sender is gone.
        QCOMPARE(stopped.count(), 1);
        // The test still holds the screen node, which lets it check that the teardown stopped the
        // node and did not merely forget it.
        QVERIFY(!screen->isRunning());
        QVERIFY(watch.expired()); // graph and collector let go of the output node
    }

    // A collector that never had a graph only releases.
    void idleCollectorTearsDownQuietly()
    {
        auto collector = std::make_unique<MCsVideoInputSourceDataCollector>();
        QSignalSpy stopped(collector.get(), &MCsVideoInputSourceDataCollector::stopped);
        QTest::ignoreMessage(QtDebugMsg, "[VideoManager] Pipeline released");
        collector.reset();
        // Without a graph there is nothing to stop, so the stopped signal must stay silent even
        // though the release message appears.
        QCOMPARE(stopped.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestVideoSources)
#include "tst_video_sources.moc"
