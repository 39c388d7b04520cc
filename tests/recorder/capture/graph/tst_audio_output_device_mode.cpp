// The output node's device mode: bytes written in order to a real file and to
// a slow device through the writer on its own thread, in chunks of at most
// 64 KiB; the writer's give-up after 500 ms and each of its error texts; the
// fall-backs to buffering when the device or writer is missing or the
// writer's thread has ended (nothing lost).
#include "recorder/capture/graph/MCsAudioOutputNode.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {
using Writer = MCsAudioOutputNode::IODeviceWriter;

// Stereo 16-bit frame whose bytes count up from seed, so order is checkable.
MCsAudioFramePtr patterned(qint64 sampleFrames, int seed)
{
    auto frame = std::make_shared<MCsAudioFrame>(MCsAudioFormat(), sampleFrames);
    for (int i = 0; i < frame->samples.size(); ++i)
        frame->samples[i] = char((seed + i) & 0xff);
    return frame;
}

// A device that takes at most perCall bytes per write (0: none, forever),
// pausing a little each time, and records what reached it.
class SlowDevice : public QIODevice
{
public:
    SlowDevice(qint64 perCall, int pauseMs) : m_perCall(perCall), m_pauseMs(pauseMs) {}
    QByteArray received() const
    {
        QMutexLocker l(&m_mutex);
        return m_received;
    }
    qint64 largestCall() const
    {
        QMutexLocker l(&m_mutex);
        return m_largest;
    }
    qint64 failAfter = -1; // write error once this many bytes arrived

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override
    {
        QThread::msleep(m_pauseMs);
        QMutexLocker l(&m_mutex);
        m_largest = std::max(m_largest, size);
        if (failAfter >= 0 && m_received.size() >= failAfter)
            return -1;
        const qint64 n = std::min(size, m_perCall);
        m_received.append(data, int(n));
        return n;
    }

private:
    const qint64 m_perCall;
    const int m_pauseMs;
    mutable QMutex m_mutex;
    QByteArray m_received;
    qint64 m_largest = 0;
};

// A node in device mode with a writer on its own thread.
struct DeviceRig
{
    MCsGraphClock clock;
    MCsAudioOutputNode node{QStringLiteral("audio_output")};
    QThread writerThread;
    std::shared_ptr<Writer> writer;
    explicit DeviceRig(QIODevice *device)
    {
        writer = std::make_shared<Writer>(device);
        writer->moveToThread(&writerThread);
        writerThread.start();
        node.setOutputMode(MCsAudioOutputNode::DeviceMode);
        node.setDevice(device);
        node.setWriter(writer);
        node.initialize(&clock);
        node.start();
    }
    ~DeviceRig()
    {
        writerThread.quit();
        writerThread.wait();
    }
};
}

class TestAudioOutputDeviceMode : public QObject
{
    Q_OBJECT
private slots:
    // A closed QFile is opened write-only and gets every byte in order.
    void writesToFileInOrder()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("out.pcm")));
        DeviceRig rig(&file);
        QByteArray expected;
        for (int i = 0; i < 20; ++i) {
            auto f = patterned(960, i * 7);
            expected += f->samples;
            rig.node.pushFrame(f);
        }
        QTRY_COMPARE_WITH_TIMEOUT(rig.writer->bytesWritten(), qint64(expected.size()), 10000);
        QCOMPARE(rig.node.bufferedBytes(), qint64(0));
        QCOMPARE(rig.writer->errorCount(), qint64(0));
        QVERIFY(rig.writer->lastError().isEmpty());
        rig.writerThread.quit();
        rig.writerThread.wait();
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), expected);
    }

    // A large frame leaves in 64 KiB chunks, one per delivery; a slow device
    // taking 10000 bytes per call gets them in pieces, all in order.
    void slowDeviceGetsChunksInOrder()
    {
        SlowDevice device(10000, 1);
        QVERIFY(device.open(QIODevice::WriteOnly));
        DeviceRig rig(&device);
        QByteArray expected;
        auto big = patterned(50000, 3); // 200000 bytes
        expected += big->samples;
        rig.node.pushFrame(big);
        QCOMPARE(rig.node.bufferedBytes(), qint64(200000 - 65536));
        for (int i = 0; i < 4; ++i) {
            auto f = patterned(960, 11 * i);
            expected += f->samples;
            rig.node.pushFrame(f);
        }
        QCOMPARE(rig.node.bufferedBytes(), qint64(0));
        QTRY_COMPARE_WITH_TIMEOUT(device.received().size(), expected.size(), 20000);
        QCOMPARE(device.received(), expected);
        QVERIFY(device.largestCall() <= 65536);
        QVERIFY(rig.writer->partialWrites() >= 6);
        QCOMPARE(rig.writer->errorCount(), qint64(0));
    }

    // The writer's outcomes, called directly: each error text and result.
    void writerResults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("result");
        QTest::addColumn<QString>("error");
        QTest::addColumn<qint64>("errors");
        QTest::newRow("no device") << "null" << qint64(-1) << "IODevice is null" << qint64(1);
        QTest::newRow("cannot open") << "unopenable" << qint64(-1) << "IODevice not open and open() failed" << qint64(1);
        QTest::newRow("accepts nothing: gives up") << "zero" << qint64(-1) << "IODevice write timeout" << qint64(1);
        QTest::newRow("too slow: part written") << "slow" << qint64(200) << "IODevice write timeout" << qint64(1);
        QTest::newRow("write error") << "failing" << qint64(-1) << "IODevice write returned error" << qint64(1);
        QTest::newRow("file that cannot flush") << "full" << qint64(1000) << "QFile::flush() failed" << qint64(0);
        QTest::newRow("empty data") << "empty" << qint64(0) << "" << qint64(0);
    }
    void writerResults()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, result);
        QFETCH(QString, error);
        QFETCH(qint64, errors);
        QTemporaryDir dir;
        std::unique_ptr<QIODevice> device;
        if (kind == "unopenable")
            device = std::make_unique<QFile>(dir.filePath(QStringLiteral("missing/folder/out.pcm")));
        else if (kind == "zero")
            device = std::make_unique<SlowDevice>(0, 0);
        else if (kind == "slow")
            device = std::make_unique<SlowDevice>(100, 300); // 100 bytes per 300 ms: two writes fit in 500 ms
        else if (kind == "failing") {
            auto d = std::make_unique<SlowDevice>(10, 0);
            d->failAfter = 0;
            device = std::move(d);
        } else if (kind == "full" || kind == "empty")
            device = std::make_unique<QFile>(QStringLiteral("/dev/full"));
        if (kind == "unopenable")
            QTest::ignoreMessage(QtWarningMsg, "[IODeviceWriter] Failed to open device for writing");
        Writer writer(device.get());
        QElapsedTimer t;
        t.start();
        const QByteArray data = kind == "empty" ? QByteArray() : QByteArray(kind == "full" ? 1000 : 4000, 'x');
        QCOMPARE(writer.writeDataSlot(data), result);
        QCOMPARE(writer.lastError(), error);
        QCOMPARE(writer.errorCount(), errors);
        if (error == "IODevice write timeout")
            QVERIFY(t.elapsed() >= Writer::kWriteTimeoutMs);
        if (kind == "slow")
            QCOMPARE(writer.partialWrites(), qint64(2));
    }

    // Device mode without its parts buffers the bytes, with the node's texts.
    void fallsBackToBuffer_data()
    {
        QTest::addColumn<bool>("withDevice");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no device") << false << "[MCsAudioOutputNode] No IODevice set, falling back to buffer mode";
        QTest::newRow("no writer")
            << true << "[MCsAudioOutputNode] IODeviceWriter not initialized, falling back to buffer mode";
    }
    void fallsBackToBuffer()
    {
        QFETCH(bool, withDevice);
        QFETCH(QString, warning);
        SlowDevice device(1 << 20, 0);
        MCsGraphClock clock;
        MCsAudioOutputNode node(QStringLiteral("audio_output"));
        node.setOutputMode(MCsAudioOutputNode::DeviceMode);
        if (withDevice)
            node.setDevice(&device);
        node.initialize(&clock);
        node.start();
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        auto f = patterned(960, 5);
        node.pushFrame(f);
        QCOMPARE(node.takeBuffer(), f->samples);
        QVERIFY(device.received().isEmpty());
    }

    // A writer whose thread has ended cannot take the chunk: it goes back to
    // the front of the buffer and reaches the device once the writer runs.
    void endedWriterThreadKeepsTheChunk()
    {
        SlowDevice device(1 << 20, 0);
        QVERIFY(device.open(QIODevice::WriteOnly));
        DeviceRig rig(&device);
        rig.writerThread.quit();
        rig.writerThread.wait();
        auto first = patterned(960, 1);
        QTest::ignoreMessage(QtWarningMsg, "[MCsAudioOutputNode] Failed to invoke IODeviceWriter::writeDataSlot");
        rig.node.pushFrame(first);
        QCOMPARE(rig.node.deviceCallFailures(), qint64(1));
        QCOMPARE(rig.node.bufferedBytes(), qint64(first->samples.size()));
        rig.writerThread.start();
        auto second = patterned(960, 99);
        rig.node.pushFrame(second);
        QTRY_COMPARE_WITH_TIMEOUT(device.received(), first->samples + second->samples, 10000);
        QCOMPARE(rig.node.framesDropped(), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestAudioOutputDeviceMode)
#include "tst_audio_output_device_mode.moc"
