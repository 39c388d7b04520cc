// A service killed outright in the middle of writing tasks: the file it
// leaves must be sound and hold every task whose write had returned.
#include "support/StoreTestSupport.h"

#include "scheduler/service/MCsDatabaseManager.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Scheduler;
using namespace StoreTest;

// Each row starts the helper process in burst mode on a database path, collects the ids it reports
// on stdout, kills it once enough have come, then opens the same file in this process and looks up
// each reported id.
class TestStoreCrash : public QObject
{
    Q_OBJECT

private slots:
    void killedMidBurstLosesNoCommittedTask_data();
    void killedMidBurstLosesNoCommittedTask();
};

void TestStoreCrash::killedMidBurstLosesNoCommittedTask_data()
{
    // A count of reported commits, not a time: the kill waits until at least this many ids have
    // been read.
    QTest::addColumn<int>("killAfter");
    QTest::addColumn<bool>("existingStore");
    QTest::newRow("early, new file") << 5 << false;
    QTest::newRow("later, new file") << 300 << false;
    QTest::newRow("existing file") << 100 << true;
}

void TestStoreCrash::killedMidBurstLosesNoCommittedTask()
{
    QFETCH(int, killAfter);
    QFETCH(bool, existingStore);
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("scheduler.db"));
    QString earlier;
    if (existingStore) {
        // The block ends this store object before the child starts on the same path.
        MCsDatabaseManager store(path);
        QVERIFY(store.initialize());
        earlier = store.createTask(sampleTask(QStringLiteral("from before")));
    }

    QProcess child;
    child.start(QStringLiteral(STORE_HELPER), {QStringLiteral("burst"), path});
    QVERIFY(child.waitForStarted());
    QStringList committed;
    QByteArray pending;
    QElapsedTimer clock;
    clock.start();
    // The 60 second limit stops a stalled child from hanging the test; the size check after the
    // loop then fails. One read can bring several lines, so more than killAfter ids may be
    // collected.
    while (committed.size() < killAfter && clock.elapsed() < 60000) {
        QVERIFY2(child.state() == QProcess::Running, child.readAllStandardError().constData());
        child.waitForReadyRead(1000);
        pending += child.readAllStandardOutput();
        int end;
        // A read can end in the middle of a line, so only whole lines are taken: "committed
        // 7\ncommi" yields the id 7 and leaves "commi" for the next read to complete.
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (line.startsWith("committed "))
                committed << QString::fromUtf8(line.mid(10));
        }
    }
    QVERIFY(committed.size() >= killAfter);
    child.kill(); // SIGKILL: no handler, no clean-up, mid-write
    QVERIFY(child.waitForFinished(10000));
    // A child that had finished its burst by itself would report a normal exit, and the kill would
    // have tested nothing.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    // Lines that arrived after the last read are committed tasks as well.
    pending += child.readAllStandardOutput();
    for (const QByteArray &line : pending.split('\n'))
        if (line.startsWith("committed "))
            committed << QString::fromUtf8(line.mid(10));

    MCsDatabaseManager store(path);
    QVERIFY(store.initialize());
    QString error;
    QVERIFY2(store.verifyIntegrity(&error), qPrintable(error));
    for (const QString &id : committed)
        QVERIFY2(store.getTask(id).id == id, qPrintable(id));
    if (existingStore)
        QCOMPARE(store.getTask(earlier).name, QStringLiteral("from before"));
    // The child may have written one more task after its last report.
    const int total = store.getTaskCount();
    // With 103 reported ids and an earlier task this is 104, and a total of 105 passes too.
    const int expected = committed.size() + (existingStore ? 1 : 0);
    QVERIFY2(total == expected || total == expected + 1, qPrintable(QString::number(total)));
    // The store must also still take writes after the crash; a non-empty id shows that this one
    // did.
    QVERIFY(!store.createTask(sampleTask(QStringLiteral("after the crash"))).isEmpty());
}

QTEST_GUILESS_MAIN(TestStoreCrash)
#include "tst_store_crash.moc"
