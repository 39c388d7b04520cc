// Runs and run logs in the store, and the daily archive and clean-up of old
// log lines.
#include "support/StoreTestSupport.h"

#include "scheduler/service/MCsDatabaseManager.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Scheduler;
using namespace StoreTest;

// Checks how the store keeps runs and their log lines, and how old lines are archived or cleaned
// up. init() gives each test a new database with one task and one run, "running" from 08:00 on 1
// January 2025, and the tests build on these two. Log lines mostly enter through addLine(), which
// writes through the store and can then set back the storage time directly in the table. That
// matters because clean-up and archive judge a line's age by when it was stored, not by the
// timestamp it carries.
class TestStoreRuns : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void runReadsBackWithNulls();
    void runNeedsItsTask();
    void runsComeLatestFirst_data();
    void runsComeLatestFirst();
    void latestRunsMatchEachTasksNewest();
    void outputMetaIsStoredAsGiven();
    void logLinesInTimestampOrder();
    void timeRangeIsInclusive_data();
    void timeRangeIsInclusive();
    void cleanupLooksAtStorageTime();
    void archiveWritesThenDeletes();
    void archiveWithNothingOldLeavesNoFile();
    void archiveRecreatesMissingFolder();
    void archiveNeverOverwritesAFile();

private:
    QString addLine(const QString &timestamp, const QString &message, const QString &createdAt);
    QTemporaryDir *m_tmp = nullptr;
    MCsDatabaseManager *m_store = nullptr;
    QString m_path;
    // The task and the run that init() creates for each test; addLine() attaches its lines to this
    // run.
    QString m_taskId;
    QString m_runId;
};

void TestStoreRuns::init()
{
    m_tmp = new QTemporaryDir;
    m_path = m_tmp->filePath(QStringLiteral("scheduler.db"));
    m_store = new MCsDatabaseManager(m_path);
    QVERIFY(m_store->initialize());
    // The task has to exist first, since the store refuses a run whose task it does not know.
    m_taskId = m_store->createTask(sampleTask(QStringLiteral("t")));
    TaskRun run;
    run.taskId = m_taskId;
    run.status = QStringLiteral("running");
    // Tests that add runs of their own count on this one starting at 08:00, as it takes part in
    // their ordering.
    run.startAt = QDateTime(QDate(2025, 1, 1), QTime(8, 0));
    m_runId = m_store->createTaskRun(run);
    QVERIFY(!m_runId.isEmpty());
}

void TestStoreRuns::cleanup()
{
    // The store is deleted before the temporary folder that holds its file.
    delete m_store;
    delete m_tmp;
    m_store = nullptr;
    m_tmp = nullptr;
}

// The one-query newest run of every task is the run getTaskRuns(id, 1) gives,
// also when two runs started in the same second; tasks without runs are absent.
void TestStoreRuns::latestRunsMatchEachTasksNewest()
{
    const QString second = m_store->createTask(sampleTask(QStringLiteral("second")));
    const QString idle = m_store->createTask(sampleTask(QStringLiteral("idle")));
    // The order of insertion is set against the order of start times. For m_taskId the 09:00 run
    // must win, although the 07:00 one is stored after it and the one from init() lies between
    // them at 08:00. For the second task two runs tie at 10:00 and the one stored later wins,
    // while the 06:00 run is stored last of all and must not.
    const struct
    {
        QString task;
        const char *status;
        QTime start;
    } runs[] = {{m_taskId, "success", QTime(9, 0)},   {m_taskId, "failed", QTime(7, 0)},
                {second, "success", QTime(10, 0)},    {second, "failed", QTime(10, 0)},
                {second, "cancelled", QTime(6, 0)}};
    for (const auto &r : runs) {
        TaskRun run;
        run.taskId = r.task;
        run.status = QLatin1String(r.status);
        // The message differs per run, so a result that mixed the columns of two runs would show
        // up in the comparison below.
        run.errorMessage = QStringLiteral("note ") + QLatin1String(r.status);
        run.startAt = QDateTime(QDate(2025, 1, 1), r.start);
        QVERIFY(!m_store->createTaskRun(run).isEmpty());
    }
    const QHash<QString, TaskRun> latest = m_store->getLatestRuns();
    // Three tasks exist but one has no runs, so it gets no entry rather than an empty one.
    QCOMPARE(latest.size(), 2);
    QVERIFY(!latest.contains(idle));
    for (const QString &task : {m_taskId, second}) {
        const TaskRun newest = m_store->getTaskRuns(task, 1).first();
        QCOMPARE(latest.value(task).runId, newest.runId);
        QCOMPARE(latest.value(task).status, newest.status);
        QCOMPARE(latest.value(task).errorMessage, newest.errorMessage);
    }
    QCOMPARE(latest.value(m_taskId).status, QString("success"));
    QCOMPARE(latest.value(second).status, QString("failed")); // the later of two in one second
}

// Stores a line for m_runId and returns its id, or an empty string if the store refuses it. The
// timestamp is ISO text read as local time. A non-empty createdAt replaces the storage time; an
// empty one keeps the time the store set, which makes the line a recent one.
QString TestStoreRuns::addLine(const QString &timestamp, const QString &message, const QString &createdAt)
{
    TaskRunLog line;
    line.runId = m_runId;
    line.timestamp = QDateTime::fromString(timestamp, Qt::ISODate);
    line.level = QStringLiteral("info");
    line.source = QStringLiteral("executor");
    line.message = message;
    if (!m_store->insertTaskRunLog(line))
        return QString();
    Inspector db(m_path);
    // insertTaskRunLog() reports only success, so the id is read back. The highest id is the new
    // line's, because nothing else writes to the table during a test.
    const QString id = db.scalar(QStringLiteral("SELECT MAX(id) FROM task_run_logs")).toString();
    // The storage time is changed behind the store's back, the only way here to get a line that
    // counts as old.
    if (!createdAt.isEmpty())
        db.column(QStringLiteral("UPDATE task_run_logs SET created_at = ? WHERE id = ?"), {createdAt, id});
    return id;
}

void TestStoreRuns::runReadsBackWithNulls()
{
    QCOMPARE(m_runId.size(), 36);
    Inspector db(m_path);
    // In SQL, joining text with NULL gives NULL, so each column that may be NULL is replaced by a
    // marker first. The marker also tells NULL from an empty string, which the store's own getters
    // might not.
    QCOMPARE(db.texts(QStringLiteral("SELECT ifnull(end_at, '<null>') || ',' || ifnull(error_message, '<null>') "
                                     "|| ',' || ifnull(output_meta_json, '<null>') || ',' || exit_code FROM task_runs")),
             QStringList({"<null>,<null>,<null>,0"}));

    TaskRun run = m_store->getTaskRun(m_runId);
    QCOMPARE(run.taskId, m_taskId);
    QCOMPARE(run.status, QStringLiteral("running"));
    QCOMPARE(run.startAt, QDateTime(QDate(2025, 1, 1), QTime(8, 0)));
    QVERIFY(!run.endAt.isValid());
    QVERIFY(run.createdAt.isValid());

    run.status = QStringLiteral("failed");
    run.endAt = QDateTime(QDate(2025, 1, 1), QTime(8, 5));
    // A value above 255 shows that exit codes are not cut down to one byte.
    run.exitCode = 9394;
    run.errorMessage = QStringLiteral("device busy");
    QVERIFY(m_store->updateTaskRun(run));
    const TaskRun back = m_store->getTaskRun(m_runId);
    QCOMPARE(back.status, run.status);
    QCOMPARE(back.endAt, run.endAt);
    QCOMPARE(back.exitCode, 9394);
    QCOMPARE(back.errorMessage, run.errorMessage);
    // An unknown id gives a run with an empty runId, which is how a caller recognises "not found".
    QVERIFY(m_store->getTaskRun(QStringLiteral("nothing")).runId.isEmpty());
}

// The run is complete apart from its task, so the empty id returned can only come from the missing
// task.
void TestStoreRuns::runNeedsItsTask()
{
    TaskRun run;
    run.taskId = QStringLiteral("no-such-task");
    run.status = QStringLiteral("pending");
    run.startAt = QDateTime::currentDateTime();
    QCOMPARE(m_store->createTaskRun(run), QString());
}

void TestStoreRuns::runsComeLatestFirst_data()
{
    // A limit of -1 means all runs, while 0 means none; the two must not be treated alike.
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("statuses");
    QTest::newRow("one") << 1 << QStringList({"third"});
    QTest::newRow("no limit") << -1 << QStringList({"third", "second", "running"});
    QTest::newRow("zero") << 0 << QStringList();
}

void TestStoreRuns::runsComeLatestFirst()
{
    QFETCH(int, limit);
    QFETCH(QStringList, statuses);
    // Together with the 08:00 run from init() the rows are stored as running, third, second. The
    // expected order third, second, running is neither that nor its reverse, so only sorting by
    // start time yields it.
    for (const auto &[status, hour] : {std::pair{QStringLiteral("third"), 12}, {QStringLiteral("second"), 10}}) {
        TaskRun run;
        run.taskId = m_taskId;
        run.status = status;
        run.startAt = QDateTime(QDate(2025, 1, 1), QTime(hour, 0));
        QVERIFY(!m_store->createTaskRun(run).isEmpty());
    }
    QStringList got;
    for (const TaskRun &run : m_store->getTaskRuns(m_taskId, limit))
        got << run.status;
    QCOMPARE(got, statuses);
}

void TestStoreRuns::outputMetaIsStoredAsGiven()
{
    // The space after the colon is deliberate input: parsing the text and writing it out again in
    // compact form would lose it.
    QVERIFY(m_store->updateTaskRunOutputMeta(m_runId, QStringLiteral("{\"code\": 7}")));
    Inspector db(m_path);
    QCOMPARE(db.scalar(QStringLiteral("SELECT output_meta_json FROM task_runs")).toString(),
             QStringLiteral("{\"code\": 7}"));
    QCOMPARE(m_store->getTaskRun(m_runId).outputMeta.value(QStringLiteral("code")).toInt(), 7);
    // Text that is no JSON is accepted as well. It only fails to parse on reading, and the run
    // then comes back with an empty outputMeta instead of an error.
    QVERIFY(m_store->updateTaskRunOutputMeta(m_runId, QStringLiteral("not json")));
    QVERIFY(m_store->getTaskRun(m_runId).outputMeta.isEmpty());
}

// The lines are stored as c, a, b with seconds 3, 1 and 2, so reading them as a, b, c takes a sort
// by timestamp.
void TestStoreRuns::logLinesInTimestampOrder()
{
    addLine(QStringLiteral("2025-01-01T08:00:03"), QStringLiteral("c"), QString());
    addLine(QStringLiteral("2025-01-01T08:00:01"), QStringLiteral("a"), QString());
    // Built by hand because addLine() has no way to pass a payload.
    TaskRunLog withPayload;
    withPayload.runId = m_runId;
    withPayload.timestamp = QDateTime(QDate(2025, 1, 1), QTime(8, 0, 2));
    withPayload.level = QStringLiteral("warn");
    withPayload.source = QStringLiteral("program");
    withPayload.message = QStringLiteral("b");
    withPayload.payload.insert(QStringLiteral("pid"), 42);
    QVERIFY(m_store->insertTaskRunLog(withPayload));

    const QList<TaskRunLog> lines = m_store->getTaskRunLogs(m_runId);
    QStringList messages;
    for (const TaskRunLog &line : lines)
        messages << line.message;
    QCOMPARE(messages, QStringList({"a", "b", "c"}));
    QVERIFY(lines.at(0).id > 0);
    QCOMPARE(lines.at(1).level, QStringLiteral("warn"));
    QCOMPARE(lines.at(1).payload.value(QStringLiteral("pid")).toInt(), 42);
    QVERIFY(lines.at(0).payload.isEmpty());
    Inspector db(m_path);
    // Lines a and c carry no payload and must be stored as NULL, not as an empty JSON object; b is
    // the one that is filled.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM task_run_logs WHERE payload_json IS NULL")).toInt(), 2);
}

void TestStoreRuns::timeRangeIsInclusive_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<QStringList>("messages");
    const QDate d(2025, 1, 1);
    // The bounds fall exactly on a and b, and both belong to the result; c, one second later, does
    // not.
    QTest::newRow("both ends on lines") << QDateTime(d, QTime(8, 0, 1)) << QDateTime(d, QTime(8, 0, 2))
                                        << QStringList({"a", "b"});
    QTest::newRow("between") << QDateTime(d, QTime(8, 0, 2)) << QDateTime(d, QTime(9, 0))
                             << QStringList({"b", "c"});
    // An invalid end time does not mean "open end": the result is empty although all three lines
    // come after the start.
    QTest::newRow("no end") << QDateTime(d, QTime(8, 0)) << QDateTime() << QStringList();
}

void TestStoreRuns::timeRangeIsInclusive()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(QStringList, messages);
    addLine(QStringLiteral("2025-01-01T08:00:01"), QStringLiteral("a"), QString());
    addLine(QStringLiteral("2025-01-01T08:00:02"), QStringLiteral("b"), QString());
    addLine(QStringLiteral("2025-01-01T08:00:03"), QStringLiteral("c"), QString());
    QStringList got;
    for (const TaskRunLog &line : m_store->getTaskRunLogsByTimeRange(m_runId, from, to))
        got << line.message;
    QCOMPARE(got, messages);
}

void TestStoreRuns::cleanupLooksAtStorageTime()
{
    // An old timestamp stored today stays; a line stored long ago goes.
    addLine(QStringLiteral("2000-01-01T00:00:00"), QStringLiteral("recent"), QString());
    // The timestamps point the other way from the storage times: this line claims 2030 but was
    // stored in 2001, the one above claims 2000 but was stored just now. A clean-up that went by
    // timestamp would keep the wrong one.
    addLine(QStringLiteral("2030-01-01T00:00:00"), QStringLiteral("old"), QStringLiteral("2001-01-01T00:00:00"));
    QVERIFY(m_store->cleanupOldLogs(30));
    const QList<TaskRunLog> lines = m_store->getTaskRunLogs(m_runId);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().message, QStringLiteral("recent"));
    // Clean-up removes log lines only; the run they belong to stays.
    QVERIFY(!m_store->getTaskRun(m_runId).runId.isEmpty());
}

void TestStoreRuns::archiveWritesThenDeletes()
{
    // Stored as second, then first, so the order expected in the file has to come from the times.
    // The third line has an old timestamp but a present storage time, and so is not archived.
    addLine(QStringLiteral("2001-01-01T00:00:02"), QStringLiteral("second"), QStringLiteral("2001-01-01T00:00:02"));
    addLine(QStringLiteral("2001-01-01T00:00:01"), QStringLiteral("first"), QStringLiteral("2001-01-01T00:00:01"));
    addLine(QStringLiteral("2001-01-01T00:00:03"), QStringLiteral("kept"), QString());
    const QString folder = m_tmp->filePath(QStringLiteral("archive"));
    QVERIFY(QDir().mkpath(folder));

    QVERIFY(m_store->archiveOldLogs(30, folder));
    // The digits in the file name change from run to run, so the test looks the file up in the
    // folder and checks only the pattern.
    const QStringList files = QDir(folder).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY(QRegularExpression(QStringLiteral("^task_run_logs_archive_\\d{8}_\\d{6}\\.txt$")).match(files.first()).hasMatch());
    const QByteArray text = fileBytes(QDir(folder).filePath(files.first()));
    // This fixes the archive format: timestamp, level, source, run id and message, parted by tabs,
    // with a newline after every line including the last.
    QCOMPARE(text, QByteArray("2001-01-01T00:00:01\t[info]\t[executor]\trun:") + m_runId.toUtf8()
                       + "\tfirst\n2001-01-01T00:00:02\t[info]\t[executor]\trun:" + m_runId.toUtf8()
                       + "\tsecond\n");
    const QList<TaskRunLog> left = m_store->getTaskRunLogs(m_runId);
    // The two lines written to the file are gone from the table, and the recent one is still
    // there.
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().message, QStringLiteral("kept"));
}

void TestStoreRuns::archiveWithNothingOldLeavesNoFile()
{
    addLine(QStringLiteral("2001-01-01T00:00:03"), QStringLiteral("kept"), QString());
    const QString folder = m_tmp->filePath(QStringLiteral("archive"));
    QVERIFY(QDir().mkpath(folder));
    // Having nothing to archive counts as success, and no empty file is left behind.
    QVERIFY(m_store->archiveOldLogs(30, folder));
    QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    QCOMPARE(m_store->getTaskRunLogs(m_runId).size(), 1);
}

void TestStoreRuns::archiveRecreatesMissingFolder()
{
    addLine(QStringLiteral("2001-01-01T00:00:01"), QStringLiteral("old"), QStringLiteral("2001-01-01T00:00:01"));
    // Neither "gone" nor "archive" exists, so the store has to create both levels itself.
    const QString folder = m_tmp->filePath(QStringLiteral("gone/archive"));
    QVERIFY(m_store->archiveOldLogs(30, folder));
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    QVERIFY(m_store->getTaskRunLogs(m_runId).isEmpty());
}

void TestStoreRuns::archiveNeverOverwritesAFile()
{
    addLine(QStringLiteral("2001-01-01T00:00:01"), QStringLiteral("old"), QStringLiteral("2001-01-01T00:00:01"));
    // The configured folder is now a file holding an earlier archive.
    const QString path = m_tmp->filePath(QStringLiteral("archive"));
    {
        // The scope closes the file, which also flushes it, before the store looks at the path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("earlier archive\n");
    }
    // A file stands where the folder should be, so no archive can be written. The call must report
    // that, leave the file's bytes alone and keep the old line.
    QVERIFY(!m_store->archiveOldLogs(30, path));
    QCOMPARE(fileBytes(path), QByteArray("earlier archive\n"));
    // The rows stay until an archive holds them.
    QCOMPARE(m_store->getTaskRunLogs(m_runId).size(), 1);
}

// The tests need an event-free core application only, and the .moc include supplies the
// meta-object code for the class declared above.
QTEST_GUILESS_MAIN(TestStoreRuns)
#include "tst_store_runs.moc"
