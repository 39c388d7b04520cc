// Buffer pool: borrowing, growth by the threshold rule, give-back order.
#include "recorder/capture/helpers/MCsPcmBufferPool.h"

#include <QtTest>

#include <thread>
#include <vector>

// Checks how the buffer pool lends out records, grows and takes them back. Each test sets up its
// own pool with init(), borrows through acquire(), which may return null, and returns through
// release(). The pool counts free and total records, and growth depends on the free share found
// when acquire() is called. Tests hand back what they borrowed, and the last one does so from
// three threads at once.
class TestPcmBufferPool : public QObject
{
    Q_OBJECT
private slots:
    void newItemsAreEmpty();
    void growth_data();
    void growth();
    void uninitialisedPoolGivesNothing();
    void initOnlyOnce();
    void releaseNullAndOrder();
    void releaseDropsDataStorage();
    void concurrentBorrowAndGiveBack();
};

void TestPcmBufferPool::newItemsAreEmpty()
{
    MCsPcmBufferPool pool;
    // The arguments are the number of buffers, the bytes reserved in each, the free share below
    // which the pool grows, and the share of the total it grows by.
    pool.init(2, 4096, 0.2, 0.1);
    MCsPcmBuffer *b = pool.acquire();
    QVERIFY(b);
    QCOMPARE(b->controlCommand, 0);
    QCOMPARE(b->resultType, 0);
    QVERIFY(b->data.isEmpty());
    // The storage is reserved but empty, so up to 4096 bytes can be appended without a new
    // allocation.
    QVERIFY(b->data.capacity() >= 4096);
    QVERIFY(b->message.isEmpty());
    QVERIFY(!b->silent);
    QCOMPARE(b->frameIdx, qint64(0));
    QCOMPARE(b->frameCount, qint64(0));
    QCOMPARE(b->format.sampleRate(), 0);
    QCOMPARE(b->format.channelCount(), 0);
    QCOMPARE(b->format.sampleFormat(), QAudioFormat::Unknown);
    QVERIFY(b->allSilent);
    pool.release(b);
}

void TestPcmBufferPool::growth_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("borrowedFirst");
    QTest::addColumn<int>("totalAfter");
    // One item, already borrowed: 0 of 1 free is below a fifth, grows by one.
    QTest::newRow("single item") << 1 << 1 << 2;
    // 3 of 20 free (0.15): grows by ceil(20 * 0.1) = 2.
    QTest::newRow("20 with 3 free") << 20 << 17 << 22;
    // 4 of 20 free is exactly the threshold: no growth.
    QTest::newRow("20 with 4 free") << 20 << 16 << 20;
}

void TestPcmBufferPool::growth()
{
    QFETCH(int, count);
    QFETCH(int, borrowedFirst);
    QFETCH(int, totalAfter);
    MCsPcmBufferPool pool;
    pool.init(count, 16, 0.2, 0.1);
    std::vector<MCsPcmBuffer *> held;
    for (int i = 0; i < borrowedFirst; ++i) {
        held.push_back(pool.acquire());
        QVERIFY(held.back());
    }
    // The first borrows must not have caused growth. With 17 of 20 lent, the last of them still
    // found 4 free, which is not below the threshold.
    QCOMPARE(pool.totalCount(), count);
    MCsPcmBuffer *next = pool.acquire();
    QVERIFY(next);
    QCOMPARE(pool.totalCount(), totalAfter);
    // A record that is already lent out must not be handed out again after growth.
    for (MCsPcmBuffer *b : held)
        QVERIFY(b != next);
    held.push_back(next);
    for (MCsPcmBuffer *b : held)
        pool.release(b);
    // Records added by growth stay in the pool: with 20 and 3 free it ends with 22 free.
    QCOMPARE(pool.freeCount(), totalAfter);
}

void TestPcmBufferPool::uninitialisedPoolGivesNothing()
{
    MCsPcmBufferPool pool;
    QVERIFY(!pool.acquire());
    MCsPcmBufferPool empty;
    empty.init(0, 1, 0.2, 0.1);
    QVERIFY(empty.isInitialized());
    // A size of 0 counts as initialised, yet growth by a share of nothing adds nothing, so
    // acquire() returns null.
    QVERIFY(!empty.acquire());
    QCOMPARE(empty.totalCount(), 0);

    MCsPcmBufferPool noGrowth;
    noGrowth.init(1, 1, 0.2, 0.0);
    MCsPcmBuffer *only = noGrowth.acquire();
    QVERIFY(only);
    // Nothing is free and the growth share is 0, so the pool stays at one record and the caller
    // gets null.
    QVERIFY(!noGrowth.acquire());
    noGrowth.release(only);
}

void TestPcmBufferPool::initOnlyOnce()
{
    MCsPcmBufferPool pool;
    pool.init(3, 8, 0.2, 0.1);
    pool.init(10, 8, 0.2, 0.1);
    QCOMPARE(pool.totalCount(), 3);
}

void TestPcmBufferPool::releaseNullAndOrder()
{
    MCsPcmBufferPool pool;
    pool.init(4, 1, 0.0, 0.1); // threshold 0: never grows while anything is free
    pool.release(nullptr);
    QCOMPARE(pool.freeCount(), 4);
    MCsPcmBuffer *a = pool.acquire();
    MCsPcmBuffer *b = pool.acquire();
    MCsPcmBuffer *c = pool.acquire();
    MCsPcmBuffer *d = pool.acquire();
    // All four are out, so the two released next are the only free ones and the order of reuse can
    // be seen: first returned, first lent.
    QVERIFY(a && b && c && d);
    pool.release(a);
    pool.release(b);
    QCOMPARE(pool.acquire(), a);
    QCOMPARE(pool.acquire(), b);
    pool.release(a);
    pool.release(b);
    pool.release(c);
    pool.release(d);
}

void TestPcmBufferPool::releaseDropsDataStorage()
{
    MCsPcmBufferPool pool;
    pool.init(1, 64, 0.0, 0.1);
    MCsPcmBuffer *b = pool.acquire();
    b->data = QByteArray(100000, 'x');
    b->frameIdx = 42;
    pool.release(b);
    // The pool keeps the record, so the old pointer can still be read here. A capacity of 0 shows
    // that the 100000 bytes were let go and not merely cleared.
    QCOMPARE(b->data.capacity(), 0);
    QCOMPARE(b->frameIdx, qint64(42)); // the next borrower resets the record
}

void TestPcmBufferPool::concurrentBorrowAndGiveBack()
{
    MCsPcmBufferPool pool;
    pool.init(4, 32, 0.2, 0.1);
    // Each worker holds at most one buffer, so at least 2 of 4 are free before a borrow and the
    // growth rule is not reached.
    auto worker = [&pool] {
        for (int i = 0; i < 5000; ++i) {
            MCsPcmBuffer *b = pool.acquire();
            if (b) {
                b->data.append("abc");
                pool.release(b);
            }
        }
    };
    std::thread t1(worker), t2(worker), t3(worker);
    t1.join();
    t2.join();
    t3.join();
    // Read after the joins, when nothing is lent out; a record lost or returned twice would make
    // the counts differ.
    QCOMPARE(pool.freeCount(), pool.totalCount());
}

QTEST_GUILESS_MAIN(TestPcmBufferPool)
#include "tst_pcm_buffer_pool.moc"
