/*
 * Drives the one MCsAppLogger instance against real files in temporary folders and reads the log
 * back to judge it. init() points the logger at a fresh log before each test and data row, and
 * cleanup() takes it out of Qt's message handling again. Some tests call formatLogLine(),
 * handleMessage() or appendToFile() directly, others log through qWarning() to cover the installed
 * handler as well. Level and log path live in the shared instance, so a test may change them only
 * because the next init() sets them anew.
 */
#include "recorder/app/MCsAppLogger.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Has to match the logger's own marker byte for byte, newline included, since the expected file in
// the cut-back test is built from it.
const QByteArray kMarker("----- log truncated -----\n");

// A file that cannot be opened reads as empty, so checks that a text is absent also hold when no
// log was ever created.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whole lines of 100 bytes each, numbered so a cut position can be recognised.
QByteArray numberedLines(qint64 size)
{
    // For a size of 250 the loop adds two lines of 99 characters plus a newline, and the remaining
    // 50 bytes are filled with x, so the result is exactly the size asked for.
    QByteArray out;
    out.reserve(size);
    int n = 0;
    while (out.size() + 100 <= size)
        out += QByteArray::number(n++).rightJustified(99, '.') + '\n';
    out += QByteArray(size - out.size(), 'x'); // an unfinished last line
    return out;
}
} // namespace

class TestAppLogger : public QObject
{
    Q_OBJECT
private:
    // Both folders live as long as the test object, not one test, so files left in them have to be
    // removed in init().
    QTemporaryDir m_appDir;
    QTemporaryDir m_logDir;
    QString m_logPath;

    // Replaces the log without going through the logger, to give it a file of a chosen size.
    // m_logPath must already be set by init().
    void writeFile(const QByteArray &content)
    {
        QFile file(m_logPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), qint64(content.size()));
    }

private slots:
    void init()
    {
        // A leftover debug.txt would make the next line pick level 4, so it goes first. The old
        // log can be removed only after init(), when its path is known.
        QFile::remove(m_appDir.filePath("debug.txt"));
        QVERIFY(MCsAppLogger::instance().init(m_appDir.path(), m_logDir.filePath("nested/logs")));
        m_logPath = MCsAppLogger::instance().logFilePath();
        QFile::remove(m_logPath);
    }

    void cleanup() { MCsAppLogger::instance().uninstall(); }

    void initCreatesTheFolderAndPicksTheLevel()
    {
        QCOMPARE(m_logPath, QDir(m_logDir.filePath("nested/logs")).filePath("log.dat"));
        QVERIFY(QDir(m_logDir.filePath("nested/logs")).exists());
        QCOMPARE(MCsAppLogger::instance().level(), 2);
        QVERIFY(!MCsAppLogger::instance().debugEnabled());

        // An empty debug.txt is enough: its presence counts, not its content. The logger is
        // initialised again below because the level is chosen at that moment.
        QFile debugSwitch(m_appDir.filePath("debug.txt"));
        QVERIFY(debugSwitch.open(QIODevice::WriteOnly));
        debugSwitch.close();
        MCsAppLogger::instance().init(m_appDir.path(), m_logDir.path());
        QCOMPARE(MCsAppLogger::instance().level(), 4);
        QVERIFY(MCsAppLogger::instance().debugEnabled());
    }

    void lineFormat()
    {
        // Without category, file or line the output shows [default] and carries no source position
        // at the end.
        const QMessageLogContext noContext;
        const QString line = MCsAppLogger::instance().formatLogLine(QtWarningMsg, noContext, "[Tag] hello");
        static const QRegularExpression pattern(QStringLiteral(
            "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} \\[WARN\\] \\[pid:(\\d+)\\] "
            "\\[tid:0x([0-9a-f]+)\\] \\[default\\] \\[Tag\\] hello$"));
        const QRegularExpressionMatch match = pattern.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        QCOMPARE(match.captured(1).toLongLong(), QCoreApplication::applicationPid());
        // The thread id is written in hex without padding zeros.
        QVERIFY(!match.captured(2).startsWith('0'));
        const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd");
        // The date is taken after the line was formatted, so midnight may fall in between. Dates
        // written year first sort as text, which lets the second half accept the earlier day.
        QVERIFY(line.startsWith(now) || line.left(10) < now);

        // With a full context the folder part of the path is dropped and the position follows the
        // message, whose own line break is kept.
        const QMessageLogContext withSource("/some/where/MCsThing.cpp", 42, "f()", "mcs.audio.mixer");
        const QString positioned =
            MCsAppLogger::instance().formatLogLine(QtCriticalMsg, withSource, "two\nlines");
        QVERIFY2(positioned.contains("[ERROR]"), qPrintable(positioned));
        QVERIFY2(positioned.contains("[mcs.audio.mixer] two\nlines (MCsThing.cpp:42)"), qPrintable(positioned));
    }

    void levelNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("debug") << int(QtDebugMsg) << "[DEBUG]";
        QTest::newRow("info") << int(QtInfoMsg) << "[INFO]";
        QTest::newRow("warning") << int(QtWarningMsg) << "[WARN]";
        QTest::newRow("critical") << int(QtCriticalMsg) << "[ERROR]";
        QTest::newRow("fatal") << int(QtFatalMsg) << "[FATAL]";
    }

    void levelNames()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        // Only formats, so even the fatal row does not end the process.
        const QString line = MCsAppLogger::instance().formatLogLine(QtMsgType(type), QMessageLogContext(), "x");
        QVERIFY2(line.contains(" " + name + " "), qPrintable(line));
    }

    void levelFilter_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("written");
        QTest::newRow("debug at 2") << 2 << int(QtDebugMsg) << false;
        QTest::newRow("info at 2") << 2 << int(QtInfoMsg) << false;
        QTest::newRow("warning at 2") << 2 << int(QtWarningMsg) << true;
        QTest::newRow("critical at 2") << 2 << int(QtCriticalMsg) << true;
        QTest::newRow("debug at 4") << 4 << int(QtDebugMsg) << true;
        // Level 0 silences critical messages, but a fatal one is written whatever the level.
        QTest::newRow("critical at 0") << 0 << int(QtCriticalMsg) << false;
        QTest::newRow("fatal at 0") << 0 << int(QtFatalMsg) << true;
    }

    void levelFilter()
    {
        QFETCH(int, level);
        QFETCH(int, type);
        QFETCH(bool, written);
        MCsAppLogger::instance().setLevel(level);
        // Called directly because a message sent through qFatal() would end the test program. The
        // last row leaves the level at 0; the next test sees its warning written only because
        // init() resets it.
        MCsAppLogger::instance().handleMessage(QtMsgType(type), QMessageLogContext(), "filtered?");
        QCOMPARE(readAll(m_logPath).contains("filtered?"), written);
    }

    void qtMessagesReachTheFileWhileInstalled()
    {
        qWarning("[Probe] installed %d", 1);
        qDebug("[Probe] debug is filtered");
        // Taking the handler out before the third message separates the two cases; the file is
        // read once, after both.
        MCsAppLogger::instance().uninstall();
        qWarning("[Probe] after uninstall");
        const QByteArray content = readAll(m_logPath);
        QVERIFY2(content.contains(" [WARN] [pid:") && content.contains("[default] [Probe] installed 1"), content);
        QVERIFY(!content.contains("debug is filtered"));
        QVERIFY(!content.contains("after uninstall"));
        QVERIFY(content.endsWith('\n') && !content.contains('\r'));
    }

    // Four threads log 200 lines each. Lines that ran into each other would either lose their "
    // end" or change the total, so both are checked.
    void linesFromManyThreadsStayWhole()
    {
        QList<QThread *> threads;
        for (int t = 0; t < 4; ++t) {
            threads << QThread::create([t] {
                for (int i = 0; i < 200; ++i)
                    qWarning("[Thread%d] line %d end", t, i);
            });
            threads.last()->start();
        }
        // Joining every thread before reading guarantees that the last lines are in the file.
        for (QThread *thread : threads) {
            thread->wait();
            delete thread;
        }
        const QList<QByteArray> lines = readAll(m_logPath).split('\n');
        int count = 0;
        for (const QByteArray &line : lines) {
            if (line.isEmpty())
                continue;
            QVERIFY2(line.endsWith(" end"), line);
            ++count;
        }
        // 4 x 200 lines. A warning from elsewhere during this test would fail it too.
        QCOMPARE(count, 800);
    }

    void cutBackPastTwoMiB()
    {
        // 152 bytes below the limit, so the 200-byte line appended next ends 48 bytes above it and
        // forces the cut.
        const QByteArray old = numberedLines(MCsAppLogger::kMaxFileSize - 152);
        writeFile(old);
        const QByteArray newLine = QByteArray(199, 'n') + '\n';
        MCsAppLogger::instance().appendToFile(newLine);

        // The expected rest is the last kKeepSize bytes of the old content, without the new line,
        // minus everything up to the first newline, as the cut may fall inside a line.
        QByteArray tail = old.mid(old.size() - MCsAppLogger::kKeepSize);
        tail.remove(0, tail.indexOf('\n') + 1);
        const QByteArray content = readAll(m_logPath);
        QVERIFY(content.startsWith(kMarker));
        QCOMPARE(content.size(), kMarker.size() + tail.size() + newLine.size());
        QVERIFY(content == kMarker + tail + newLine);
        QVERIFY(content.size() < MCsAppLogger::kKeepSize + 4096);
        // The kept part starts at a whole numbered line.
        QVERIFY(content.mid(kMarker.size(), 100).endsWith('\n'));
    }

    void exactlyTwoMiBIsNotCut()
    {
        // 200 bytes below the limit plus a 200-byte line lands exactly on kMaxFileSize, which is
        // still allowed; only a larger file is cut.
        const QByteArray old = numberedLines(MCsAppLogger::kMaxFileSize - 200);
        writeFile(old);
        const QByteArray newLine = QByteArray(199, 'n') + '\n';
        MCsAppLogger::instance().appendToFile(newLine);
        const QByteArray content = readAll(m_logPath);
        QCOMPARE(content.size(), MCsAppLogger::kMaxFileSize);
        QVERIFY(content.startsWith(old.left(100)));
    }

    void emptyLogFolderTurnsFileOutputOff()
    {
        MCsAppLogger::instance().init(m_appDir.path(), QString());
        QVERIFY(MCsAppLogger::instance().logFilePath().isEmpty());
        qWarning("[Probe] nowhere");
        // m_logPath still holds the path from init(), so this looks at the former log, to which
        // nothing may be added.
        QVERIFY(!readAll(m_logPath).contains("nowhere"));
    }
};

QTEST_MAIN(TestAppLogger)
#include "tst_app_logger.moc"
