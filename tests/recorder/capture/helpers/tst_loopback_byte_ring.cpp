// The byte ring between a loopback stream and its sender thread: sizing,
// wrap-around, whole-block drops that never tear what the reader sees, and a
// real producer/consumer pair checked for an intact byte sequence.
#include "recorder/capture/helpers/MCsLoopbackByteRing.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

class TestLoopbackByteRing : public QObject
{
    Q_OBJECT

private slots:
    void capacityIsPowerOfTwoWithinBounds_data()
    {
        QTest::addColumn<quint64>("desired");
        QTest::addColumn<quint64>("capacity");
        QTest::newRow("48k stereo float, 100 ms") << quint64(38400) << quint64(65536);
        QTest::newRow("44.1k stereo s16, 100 ms") << quint64(17640) << quint64(32768);
        QTest::newRow("exact power") << quint64(4096) << quint64(4096);
        QTest::newRow("tiny") << quint64(1) << quint64(1);
        QTest::newRow("above cap") << quint64(100u * 1024u * 1024u) << MCsLoopbackByteRing::kMaxCapacity;
    }
    void capacityIsPowerOfTwoWithinBounds()
    {
        QFETCH(quint64, desired);
        QFETCH(quint64, capacity);
        QCOMPARE(MCsLoopbackByteRing::capacityFor(desired), capacity);
    }

    void wrapsAroundKeepingOrder()
    {
        MCsLoopbackByteRing ring(16, 1);
        QCOMPARE(ring.capacity(), quint64(16));
        char out[16];
        QVERIFY(ring.write("0123456789", 10));
        QCOMPARE(ring.read(out, 8), quint64(8));
        QCOMPARE(QByteArray(out, 8), QByteArray("01234567"));
        QVERIFY(ring.write("abcdefghij", 10)); // wraps past the end of storage
        QCOMPARE(ring.available(), quint64(12));
        QCOMPARE(ring.read(out, 16), quint64(12));
        QCOMPARE(QByteArray(out, 12), QByteArray("89abcdefghij"));
        QCOMPARE(ring.droppedBytes(), quint64(0));
    }

    // Overflow drops the arriving block whole; what is already stored stays
    // intact and the reader's position is never moved by the writer.
    void overflowDropsWholeBlocksAndCountsThem()
    {
        MCsLoopbackByteRing ring(16, 4);
        QVERIFY(ring.write("AAAABBBBCCCC", 12));
        QVERIFY(!ring.write("DDDDEEEE", 8)); // 4 free, 8 needed
        QCOMPARE(ring.droppedBytes(), quint64(8));
        QCOMPARE(ring.droppedBlocks(), quint64(1));
        QVERIFY(ring.write("FFFF", 4));   // exactly fills
        QVERIFY(!ring.writeZeros(4));
        QCOMPARE(ring.droppedBlocks(), quint64(2));
        char out[16];
        QCOMPARE(ring.read(out, 16), quint64(16));
        QCOMPARE(QByteArray(out, 16), QByteArray("AAAABBBBCCCCFFFF"));
        // written = read + dropped + remaining
        QCOMPARE(ring.bytesWritten() + ring.droppedBytes(), quint64(16 + 12));
    }

    void oversizedBlockKeepsItsNewestWholeFrames()
    {
        MCsLoopbackByteRing ring(8, 3); // capacity 8, frames of 3 bytes: keep 6
        QVERIFY(ring.write("aaabbbcccddd", 12));
        char out[8];
        QCOMPARE(ring.read(out, 8), quint64(6));
        QCOMPARE(QByteArray(out, 6), QByteArray("cccddd"));
        QCOMPARE(ring.droppedBytes(), quint64(6));
    }

    void readsWholeFramesAndZerosForSilence()
    {
        MCsLoopbackByteRing ring(64, 4);
        QVERIFY(ring.write("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
        QVERIFY(ring.writeZeros(8));
        char out[64];
        QCOMPARE(ring.read(out, 6), quint64(4)); // rounded down to a frame
        QCOMPARE(ring.read(out, 64), quint64(12));
        QCOMPARE(QByteArray(out, 12), QByteArray("\x05\x06\x07\x08", 4) + QByteArray(8, '\0'));
    }

    void waitIsAutoReset()
    {
        MCsLoopbackByteRing ring(64, 1);
        QVERIFY(!ring.waitForData(10));
        QVERIFY(ring.write("x", 1));
        QVERIFY(ring.waitForData(10));
        QVERIFY(!ring.waitForData(10));
    }

    // A fast producer and a slower consumer on two threads: every byte the
    // consumer gets belongs to a whole block, in order, and the bytes produced
    // equal the bytes read plus the bytes dropped.
    void concurrentProducerConsumerNeverTears()
    {
        constexpr int kBlock = 64;
        constexpr int kBlocks = 20000;
        MCsLoopbackByteRing ring(1024, kBlock);
        std::atomic<bool> done{false};
        std::vector<quint32> seen;
        std::atomic<bool> torn{false}; // checked on the test thread afterwards
        std::thread consumer([&] {
            std::vector<char> buf(512);
            quint32 last = 0;
            bool first = true;
            auto drain = [&] {
                quint64 n;
                while ((n = ring.read(buf.data(), buf.size())) > 0) {
                    if (n % kBlock != 0)
                        torn = true;
                    for (quint64 off = 0; off < n; off += kBlock) {
                        quint32 id;
                        memcpy(&id, buf.data() + off, 4);
                        for (int i = 4; i < kBlock; ++i)
                            if (quint8(buf[off + i]) != quint8(id & 0xff))
                                torn = true;
                        if (!first && id <= last)
                            torn = true;
                        first = false;
                        last = id;
                        seen.push_back(id);
                    }
                    std::this_thread::yield();
                }
            };
            while (!done.load()) {
                ring.waitForData(5);
                drain();
            }
            drain();
        });
        char block[kBlock];
        for (quint32 id = 1; id <= quint32(kBlocks); ++id) {
            memcpy(block, &id, 4);
            memset(block + 4, int(id & 0xff), kBlock - 4);
            ring.write(block, kBlock);
        }
        done = true;
        consumer.join();
        QVERIFY(!torn.load());
        QVERIFY(!seen.empty());
        QCOMPARE(quint64(seen.size()) * kBlock + ring.droppedBytes(), quint64(kBlocks) * kBlock);
        QCOMPARE(ring.droppedBlocks() * kBlock, ring.droppedBytes());
    }
};

QTEST_GUILESS_MAIN(TestLoopbackByteRing)
#include "tst_loopback_byte_ring.moc"
