/*
 * Exercises the user operation log through its public calls and through the file it keeps, one
 * JSON object per line. The manager is a single shared instance, so init() points it at a fresh
 * temporary folder before each test, and calling its init again on the same folder stands for a
 * restart. Entries travel from append to the list returned by recent and to the file, and the
 * tests compare both sides. The cap passed to init limits the list and the file alike, with the
 * oldest entries going first.
 */
#include "recorder/app/MCsUserOpLogManager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const char *const kFileName = "user_op_log.jsonl";

// Returns the raw lines without their newlines. A file that cannot be opened gives an empty list,
// the same as an empty file.
QList<QByteArray> fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    // Splitting "a\nb\n" yields "a", "b" and an empty tail. Just that tail is removed, so a stray
    // blank line elsewhere still shows up in the count.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Builds a line with the log's own serializer, so hand-made files match its format. Even n are
// successes, odd n failures. Callers write the results back to back, relying on the line to bring
// its own newline.
QByteArray storedLine(int n, const QDateTime &when)
{
    MCsUserOpLogEntry entry;
    entry.tsUtc = when;
    entry.module = QStringLiteral("Manual");
    entry.event = QStringLiteral("event %1").arg(n);
    entry.success = n % 2 == 0;
    return entry.toJsonLine();
}
} // namespace

class TestUserOpLog : public QObject
{
    Q_OBJECT
private:
    QScopedPointer<QTemporaryDir> m_dir;
    MCsUserOpLogManager &log() { return MCsUserOpLogManager::instance(); }
    QString path() const { return m_dir->filePath(kFileName); }

private slots:
    void init()
    {
        // Replacing the pointer deletes the previous QTemporaryDir, which removes that test's
        // files from disk.
        m_dir.reset(new QTemporaryDir);
        // Must also replace the entries held from the previous test, as the shared instance
        // outlives it; the exact counts below depend on that.
        QVERIFY(log().init(m_dir->path(), 1100, kFileName));
    }

    void appendRecordsTheRealOutcome()
    {
        log().append(MCsUserOpLogManager::Manual, QStringLiteral("Recording finished"), true);
        log().append(MCsUserOpLogManager::Schedule, QStringLiteral("  Processing failed:\r\nencoder gone  "), false);
        const QList<QByteArray> lines = fileLines(path());
        QCOMPARE(lines.size(), 2);
        // Compares raw bytes to pin the key order as well as the values; QJsonObject keeps its
        // keys sorted, hence event, module, success, ts_utc.
        QVERIFY2(lines[0].startsWith("{\"event\":\"Recording finished\",\"module\":\"Manual\",\"success\":true,"
                                     "\"ts_utc\":\""),
                 lines[0]);
        const QJsonObject failed = QJsonDocument::fromJson(lines[1]).object();
        // The default of true makes a missing or non-boolean value fail the check instead of
        // passing as false.
        QCOMPARE(failed.value("success").toBool(true), false);
        QCOMPARE(failed.value("module").toString(), QStringLiteral("Schedule"));
        // The outer blanks are trimmed, while the carriage return and the line feed each become a
        // space, which leaves two spaces after the colon. An entry therefore stays on one line of
        // the file.
        QCOMPARE(failed.value("event").toString(), QStringLiteral("Processing failed:  encoder gone"));
        static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z$"));
        QVERIFY(iso.match(failed.value("ts_utc").toString()).hasMatch());

        const QList<MCsUserOpLogViewItem> items = log().recent(10);
        QCOMPARE(items.size(), 2);
        // recent lists the oldest entry first, so index 1 is the later, failed one.
        QVERIFY(items[0].success);
        QVERIFY(!items[1].success);
        QCOMPARE(items[1].relativeTime, QStringLiteral("Just now"));

        // What was written reads back the same after a restart.
        QVERIFY(log().init(m_dir->path(), 1100, kFileName));
        QCOMPARE(log().recent(10).size(), 2);
        QVERIFY(!log().recent(10).at(1).success);
    }

    void moduleTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("basic") << 0 << "Basic";
        QTest::newRow("schedule") << 1 << "Schedule";
        QTest::newRow("manual") << 2 << "Manual";
        // A kind outside the known values is still logged, under a fallback text.
        QTest::newRow("other") << 7 << "Unknown";
    }

    void moduleTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        log().append(kind, QStringLiteral("e"), true);
        QCOMPARE(log().recent(1).at(0).module, text);
    }

    void loadKeepsTheNewestAndRewrites()
    {
        const QDateTime base = QDateTime(QDate(2024, 5, 1), QTime(9, 30, 12, 45), Qt::UTC);
        // Writes the file behind the manager's back; the entries come into play at the next init.
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 1200; ++i) {
            file.write(storedLine(i, base.addSecs(i)));
            if (i == 10) {
                // Unusable lines amid good ones: valid JSON with an unreadable time, plain text,
                // an empty line, blanks, and an array. A loader that stopped at the first of them
                // would hold just events 0 to 10.
                file.write("{\"event\":\"bad time\",\"module\":\"M\",\"success\":true,\"ts_utc\":\"yesterday\"}\n");
                file.write("not json at all\n\n   \n[1,2,3]\n");
            }
        }
        file.close();

        QVERIFY(log().init(m_dir->path(), 1100, kFileName));
        // Asks for more than the cap, so the size shows what is really held: of 1200 good entries
        // the last 1100 remain, events 100 to 1199.
        const QList<MCsUserOpLogViewItem> items = log().recent(5000);
        QCOMPARE(items.size(), 1100);
        QCOMPARE(items.first().event, QStringLiteral("event 100"));
        QCOMPARE(items.last().event, QStringLiteral("event 1199"));
        QCOMPARE(items.first().localTime, base.addSecs(100).toLocalTime());
        const QList<QByteArray> lines = fileLines(path());
        // Nothing was appended since init, so loading itself must have cut the file down to the
        // kept entries.
        QCOMPARE(lines.size(), 1100);
        QVERIFY(lines.first().contains("\"event 100\""));
    }

    void appendPastTheCapDropsTheOldest()
    {
        QVERIFY(log().init(m_dir->path(), 3, kFileName));
        // Five entries against a cap of 3 leave op 2, op 3 and op 4. Only op 3 is a failure, so it
        // must turn up at index 1.
        for (int i = 0; i < 5; ++i)
            log().append(MCsUserOpLogManager::Manual, QStringLiteral("op %1").arg(i), i != 3);
        const QList<MCsUserOpLogViewItem> items = log().recent(10);
        QCOMPARE(items.size(), 3);
        QCOMPARE(items[0].event, QStringLiteral("op 2"));
        QVERIFY(!items[1].success);
        const QList<QByteArray> lines = fileLines(path());
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].contains("\"op 2\""));
        QVERIFY(lines[2].contains("\"op 4\""));
    }

    void recentCounts_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("expected");
        QTest::newRow("zero") << 0 << 0;
        QTest::newRow("negative") << -1 << 0;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("more than held") << 50 << 4;
    }

    void recentCounts()
    {
        QFETCH(int, n);
        QFETCH(int, expected);
        for (int i = 0; i < 4; ++i)
            log().append(MCsUserOpLogManager::Basic, QString::number(i), true);
        const QList<MCsUserOpLogViewItem> items = log().recent(n);
        QCOMPARE(items.size(), expected);
        // The newest entry comes last whatever n is: asking for 2 of the 4 gives "2" and "3".
        if (expected > 0)
            QCOMPARE(items.last().event, QStringLiteral("3"));
    }

    void relativeTimes_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "Just now";
        QTest::newRow("59") << qint64(59) << "Just now";
        // Without a translation the texts keep their plural marks; the words
        // for each count come from the translations (the main window's tests).
        QTest::newRow("60") << qint64(60) << "1 minute(s) ago";
        // Units are cut off, not rounded: 3599 / 60 gives 59 minutes, and 200000 / 86400, about
        // 2.3, gives 2 days.
        QTest::newRow("3599") << qint64(3599) << "59 minute(s) ago";
        QTest::newRow("3600") << qint64(3600) << "1 hour(s) ago";
        QTest::newRow("90000") << qint64(90000) << "1 day(s) ago";
        QTest::newRow("200000") << qint64(200000) << "2 day(s) ago";
    }

    void relativeTimes()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(MCsUserOpLogManager::relativeTimeText(seconds), text);
    }

    void clearRemovesListAndFile()
    {
        log().append(MCsUserOpLogManager::Manual, QStringLiteral("x"), true);
        QVERIFY(QFile::exists(path()));
        log().clear();
        QVERIFY(log().recent(10).isEmpty());
        QVERIFY(!QFile::exists(path()));
        // Clearing deletes the file but leaves the log usable: the next append creates it again
        // with one line.
        log().append(MCsUserOpLogManager::Manual, QStringLiteral("y"), true);
        QCOMPARE(fileLines(path()).size(), 1);
    }

    void unusableFolderFailsInit()
    {
        // A plain file stands where a parent folder is needed, so the folder cannot be created
        // whatever rights the test runs with.
        QFile blocker(m_dir->filePath("plainfile"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!log().init(m_dir->filePath("plainfile/sub"), 10, kFileName));
    }
};

QTEST_MAIN(TestUserOpLog)
#include "tst_user_op_log.moc"
