/*
 * Checks a byte ring that passes PCM from a writer to a pulling reader, and a small device that
 * turns each write into a signal. Bytes enter through writePcm, which blocks while the ring is
 * full, and leave through read; setEof marks the end of the stream, and the read that leaves
 * nothing behind reports drained. The tests feed in a position-dependent pattern and compare what
 * comes out, so a lost or reordered byte shows. No device is shared between tests, and the
 * threaded tests join their threads before deleting them.
 */
#include "recorder/codec/MCsAudioReaderIODevice.h"
#include "recorder/codec/MCsAudioRingBufferDevice.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {
// A byte pattern whose every position is recognisable, to catch lost,
// doubled or reordered bytes.
QByteArray pattern(qint64 offset, qint64 len)
{
    QByteArray b(int(len), '\0');
    // The first term alone repeats every 256 bytes, so a slip of 256 would go unseen; the second
    // adds one more every 251 bytes. Position 0 gives 0, while position 256 gives 33536 + 1, which
    // is 1 after the mask.
    for (qint64 i = 0; i < len; ++i)
        b[int(i)] = char(((offset + i) * 131 + (offset + i) / 251) & 0xFF);
    return b;
}

qint64 readSome(MCsAudioRingBufferDevice &ring, QByteArray &out, qint64 max)
{
    QByteArray buf(int(max), '\0');
    // max is only a request: the ring may return fewer bytes, so just the n bytes received are
    // appended. On 0 or a negative result, out stays as it was, and the caller gets the raw count
    // to check.
    const qint64 n = ring.read(buf.data(), max);
    if (n > 0)
        out.append(buf.constData(), int(n));
    return n;
}
} // namespace

class TestRingBuffer : public QObject
{
    Q_OBJECT
private slots:
    void fullRingBlocksWriterUntilStop()
    {
        MCsAudioRingBufferDevice ring;
        ring.setCapacity();
        QVERIFY(ring.open(QIODevice::ReadWrite));
        const QByteArray data = pattern(0, 10 * 1024 * 1024);
        std::atomic<bool> returned{false};
        // The lambda uses ring, data and returned by reference, so the thread has to end before
        // this function's locals go away. stop followed by wait ensures that on the passing path.
        QThread *writer = QThread::create([&] {
            ring.writePcm(data.constData(), data.size());
            returned = true;
        });
        writer->start();
        // The writer fills the ring and then waits for room.
        QTRY_COMPARE_WITH_TIMEOUT(ring.bytesAvailable(), MCsAudioRingBufferDevice::kPlayerCapacity, 10000);
        // A full ring alone doesn't prove that the writer is blocked, so it gets 100 ms in which a
        // wrong return would show. The fill level must also stay exactly at capacity, with no
        // unread byte overwritten.
        QTest::qWait(100);
        QVERIFY(!returned);
        QCOMPARE(ring.bytesAvailable(), MCsAudioRingBufferDevice::kPlayerCapacity);
        // stop has to release a writer that is waiting for room, even though nobody has read a
        // byte. It also discards the content: the ring goes from full to 0 bytes and counts as
        // ended.
        ring.stop();
        QVERIFY(writer->wait(5000));
        QVERIFY(returned);
        QCOMPARE(ring.bytesAvailable(), 0);
        QVERIFY(ring.atEnd());
        delete writer;
    }

    void readsAreCappedAndWrapInOrder()
    {
        MCsAudioRingBufferDevice ring;
        QVERIFY(ring.open(QIODevice::ReadWrite));
        const qint64 cap = ring.capacity();
        // Move the positions near the end, then write across it.
        const QByteArray head = pattern(0, cap - 1000);
        // Writer and reader share this thread, so a write that didn't fit would block for good.
        // cap - 1000 bytes fit into the empty ring, and the loop below empties it again before the
        // next write.
        ring.writePcm(head.constData(), head.size());
        QByteArray got;
        while (got.size() < head.size())
            QVERIFY(readSome(ring, got, 100000) <= MCsAudioRingBufferDevice::kMaxReadBytes);
        QCOMPARE(got, head);
        // Starting the pattern at head.size() continues the sequence. With 1000 bytes left before
        // the end of the storage, the block splits into 1000 bytes there and 4000 at the front,
        // yet one read must return all 5000 in order.
        const QByteArray across = pattern(head.size(), 5000);
        ring.writePcm(across.constData(), across.size());
        got.clear();
        QCOMPARE(readSome(ring, got, 100000), 5000);
        QCOMPARE(got, across);
    }

    void drainedOncePerStream()
    {
        MCsAudioRingBufferDevice ring;
        QVERIFY(ring.open(QIODevice::ReadWrite));
        // Reads happen on this thread and the spy records synchronously, so the count is up to
        // date as soon as readSome returns.
        QSignalSpy drained(&ring, &MCsAudioRingBufferDevice::drained);
        QByteArray got;

        // End of stream on an empty ring: the next read reports it, once.
        ring.setEof(true);
        QCOMPARE(readSome(ring, got, 100), 0);
        QCOMPARE(readSome(ring, got, 100), 0);
        QCOMPARE(drained.count(), 1);

        // clear re-arms it; the read that empties the ring reports it.
        ring.clear();
        const QByteArray data = pattern(0, 3000);
        ring.writePcm(data.constData(), data.size());
        ring.setEof(true);
        QCOMPARE(readSome(ring, got, 2000), 2000);
        QCOMPARE(drained.count(), 1);
        // Only 1000 of the 3000 bytes are left. This read returns them and reports the end at the
        // same time, so the empty read after it must not report again.
        QCOMPARE(readSome(ring, got, 2000), 1000);
        QCOMPARE(drained.count(), 2);
        QCOMPARE(readSome(ring, got, 2000), 0);
        QCOMPARE(drained.count(), 2);

        // setEof(false) re-arms it too.
        ring.setEof(false);
        ring.setEof(true);
        QCOMPARE(readSome(ring, got, 10), 0);
        QCOMPARE(drained.count(), 3);

        // A stopped ring reads nothing and reports nothing.
        ring.stop();
        QCOMPARE(readSome(ring, got, 10), 0);
        QCOMPARE(drained.count(), 3);
    }

    // A sound output stops pulling after an empty read until readyRead: more
    // data, or the end of the stream, must wake it, once per empty read.
    void emptyReadIsWokenByDataOrEnd_data()
    {
        QTest::addColumn<bool>("byEnd");
        QTest::newRow("more data") << false;
        QTest::newRow("end of stream") << true;
    }
    void emptyReadIsWokenByDataOrEnd()
    {
        QFETCH(bool, byEnd);
        MCsAudioRingBufferDevice ring;
        QVERIFY(ring.open(QIODevice::ReadWrite));
        QSignalSpy ready(&ring, &QIODevice::readyRead);
        QSignalSpy drained(&ring, &MCsAudioRingBufferDevice::drained);
        QByteArray got;
        const QByteArray data = pattern(0, 1000);
        ring.writePcm(data.constData(), data.size());
        QCOMPARE(ready.count(), 0); // nobody was waiting
        QCOMPARE(readSome(ring, got, 1000), 1000);
        // This empty read is what marks the reader as waiting. The read before it took exactly all
        // 1000 bytes and was not short, so it left no wake-up due.
        QCOMPARE(readSome(ring, got, 1000), 0); // underrun: the reader goes quiet
        if (byEnd) {
            ring.setEof(true);
            QCOMPARE(ready.count(), 1);
            // The wake-up at the end of the stream brings no data. It only makes the output pull
            // once more, and that pull is what reports drained.
            QCOMPARE(readSome(ring, got, 1000), 0);
            QCOMPARE(drained.count(), 1);
            ring.setEof(true); // nobody starved since: no second wake-up
            QCOMPARE(ready.count(), 1);
        } else {
            ring.writePcm(data.constData(), data.size());
            // The first write has already used up the wake-up, so the second adds data silently:
            // two writes, one readyRead.
            ring.writePcm(data.constData(), data.size());
            QCOMPARE(ready.count(), 1);
            QCOMPARE(readSome(ring, got, 4000), 2000);
            // The ring is empty again, but without setEof that is an underrun and not the end, so
            // drained stays silent.
            QCOMPARE(drained.count(), 0);
        }
    }

    void slowAndFastReaders_data()
    {
        QTest::addColumn<int>("readBytes");
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<int>("totalBytes");
        // A reader slower than the writer keeps the ring full (the writer blocks);
        // a fast one keeps it nearly empty (the reader waits for data).
        QTest::newRow("slow reader") << 65536 << 2 << 12 * 1024 * 1024;
        QTest::newRow("fast reader, small reads") << 4096 << 0 << 12 * 1024 * 1024;
        // The extra 13 bytes make the total odd, so the stream ends on a short block and a short
        // read instead of on a round boundary.
        QTest::newRow("fast reader, odd sizes") << 1777 << 0 << 3 * 1024 * 1024 + 13;
    }

    void slowAndFastReaders()
    {
        QFETCH(int, readBytes);
        QFETCH(int, pauseMs);
        QFETCH(int, totalBytes);
        MCsAudioRingBufferDevice ring;
        ring.setCapacity();
        QVERIFY(ring.open(QIODevice::ReadWrite));
        QSignalSpy drained(&ring, &MCsAudioRingBufferDevice::drained);
        const QByteArray data = pattern(0, totalBytes);
        QThread *writer = QThread::create([&] {
            // Uneven block sizes, like a decoder's frames.
            qint64 off = 0;
            int k = 0;
            while (off < data.size()) {
                // Sizes run from 3000 to 9666 bytes in steps of 1111 and then start over, cut at
                // the end to what is left.
                const qint64 n = std::min<qint64>(data.size() - off, 3000 + (k++ % 7) * 1111);
                ring.writePcm(data.constData() + off, n);
                off += n;
            }
            // Must follow the last write: set earlier, a reader that catches up could find the
            // ring empty and report drained with data still to come.
            ring.setEof(true);
        });
        QByteArray got;
        std::atomic<int> drainedOnReader{0};
        QThread *reader = QThread::create([&] {
            // Ties the connection to this thread's run: when guard goes out of scope the slot is
            // disconnected. The direct connection runs the slot inside the emitting call, since
            // this thread has no event loop to deliver a queued one.
            QObject guard;
            QObject::connect(&ring, &MCsAudioRingBufferDevice::drained, &guard, [&] { ++drainedOnReader; },
                             Qt::DirectConnection);
            QElapsedTimer t;
            t.start();
            // The time limit ends the loop if drained never comes, so the test fails on the counts
            // below instead of hanging.
            while (drainedOnReader == 0 && t.elapsed() < 120000) {
                readSome(ring, got, readBytes);
                if (pauseMs)
                    QThread::msleep(pauseMs);
            }
            // Further reads after the end report nothing more.
            for (int i = 0; i < 5; ++i)
                readSome(ring, got, readBytes);
        });
        writer->start();
        reader->start();
        // got and the counts are filled while the threads run; they are compared only after both
        // waits have succeeded.
        QVERIFY(writer->wait(120000));
        QVERIFY(reader->wait(120000));
        delete writer;
        delete reader;
        QCOMPARE(drainedOnReader.load(), 1);
        QCOMPARE(drained.count(), 1);
        QCOMPARE(got.size(), data.size());
        QVERIFY(got == data);
        QCOMPARE(ring.totalRead(), qint64(totalBytes));
    }

    void waveformTap_data()
    {
        QTest::addColumn<int>("chunkBytes");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<int>("readSize");
        QTest::addColumn<int>("reads");
        QTest::addColumn<int>("expectedTaps");
        QTest::addColumn<int>("expectedTapBytes");
        // The threshold is a quarter of the chunk, 5760 / 4 = 1440, but at least 1024: a 2000-byte
        // chunk would give 500 and gets 1024. A tap comes once the bytes read reach it. Reads of
        // 4096 pass it each time; reads of 512 need three (1536), so nine reads give three taps.
        QTest::newRow("15 ms float stereo, 4096-byte reads") << 5760 << 1440 << 4096 << 3 << 3 << 4096;
        QTest::newRow("15 ms float stereo, 512-byte reads") << 5760 << 1440 << 512 << 9 << 3 << 512;
        QTest::newRow("small chunk keeps the floor") << 2000 << 1024 << 512 << 4 << 2 << 512;
        QTest::newRow("8000-byte chunk") << 8000 << 2000 << 1000 << 6 << 3 << 1000;
    }

    void waveformTap()
    {
        QFETCH(int, chunkBytes);
        QFETCH(int, threshold);
        QFETCH(int, readSize);
        QFETCH(int, reads);
        QFETCH(int, expectedTaps);
        QFETCH(int, expectedTapBytes);
        MCsAudioRingBufferDevice ring;
        QVERIFY(ring.open(QIODevice::ReadWrite));
        ring.setWaveformTapEnabled(true);
        ring.setWaveformChunkBytes(chunkBytes);
        QCOMPARE(ring.waveformTapThreshold(), threshold);
        QSignalSpy taps(&ring, &MCsAudioRingBufferDevice::waveformDataReady);
        const QByteArray data = pattern(0, qint64(readSize) * reads);
        ring.writePcm(data.constData(), data.size());
        QByteArray got;
        for (int i = 0; i < reads; ++i)
            QCOMPARE(readSome(ring, got, readSize), readSize);
        QCOMPARE(taps.count(), expectedTaps);
        // A tap holds one read's block, not all bytes counted towards the threshold: 512 bytes,
        // not 1536.
        for (const QList<QVariant> &tap : taps)
            QCOMPARE(tap.at(0).toByteArray().size(), expectedTapBytes);
        // The tap carries the block just read.
        QCOMPARE(taps.last().at(0).toByteArray(), data.right(readSize));
    }

    void deviceSurface()
    {
        MCsAudioRingBufferDevice ring;
        QVERIFY(ring.isSequential());
        QVERIFY(ring.open(QIODevice::ReadWrite));
        // QIODevice's own write is refused even on a ring opened for writing; writePcm is the only
        // way in.
        QCOMPARE(ring.write("abc", 3), -1);
        ring.close();
        QVERIFY(!ring.isOpen());
        // Writes to a closed ring are dropped.
        ring.writePcm("abc", 3);
        QCOMPARE(ring.bytesAvailable(), 0);
    }

    void readerDeviceEmitsEachWrite()
    {
        MCsAudioReaderIODevice dev;
        QVERIFY(dev.open(QIODevice::WriteOnly));
        QSignalSpy spy(&dev, &MCsAudioReaderIODevice::audioDataReady);
        // An empty write succeeds with 0 but emits nothing, so listeners get no empty blocks.
        QCOMPARE(dev.write(QByteArray()), 0);
        QCOMPARE(spy.count(), 0);
        QCOMPARE(dev.write(QByteArray("12345")), 5);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray("12345"));
    }
};

// The devices need no window, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestRingBuffer)
#include "tst_ring_buffer.moc"
