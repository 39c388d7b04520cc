#include "scheduler/service/MCsDatabaseManager.h"
#include "scheduler/service/MCsTaskScheduler.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Scheduler;

namespace {
// A monitor fires within a few of its polls; the ceiling leaves room for a
// starved machine and costs nothing when the trigger comes in time.
constexpr int kFireWaitMs = 60000;
} // namespace

// The scheduler on a real store: what it arms for each rule, timers that fire
// and re-arm, and the monitors firing through taskTriggered.
class TestEngineScheduler : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir *m_dir = nullptr;
    MCsDatabaseManager *m_db = nullptr;
    MCsTaskScheduler *m_sched = nullptr;
    int m_counter = 0;

    QString addTask(const QString &mode, const QJsonObject &startOn, bool enabled = true)
    {
        Task t;
        t.id = QStringLiteral("10000000-0000-4000-8000-%1").arg(++m_counter, 12, 10, QChar('0'));
        t.name = "scheduled";
        t.programName = "tests";
        t.targetProgram = QStringLiteral(ENGINE_HELPER);
        t.type = "task_type.test";
        t.enabled = enabled;
        t.scheduleMode = mode;
        QJsonObject sro = startOn;
        sro.insert("mode", mode);
        t.params = QJsonObject{{"startRecordingOn", sro}, {"displayMode", "Show"}};
        const QString id = m_db->createTask(t);
        [&] { QCOMPARE(id, t.id); }();
        return id;
    }

    int timersOf(const QString &taskId) const
    {
        int n = 0;
        for (QTimer *t : m_sched->findChildren<QTimer *>()) {
            if (t->property("taskId").toString() == taskId && t->isActive())
                ++n;
        }
        return n;
    }

    static QString inSeconds(int s)
    {
        return QDateTime::currentDateTime().addSecs(s).toString(Qt::ISODate);
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        m_db = new MCsDatabaseManager(m_dir->filePath("scheduler.db"));
        QVERIFY(m_db->initialize());
        m_sched = new MCsTaskScheduler(m_db);
    }

    void cleanup()
    {
        delete m_sched;
        delete m_db;
        delete m_dir;
    }

    void armsOneTimerPerTask()
    {
        const QString id = addTask("EveryDay", {{"dailyTime", "03:00:00"}});
        m_sched->scheduleTask(id);
        m_sched->scheduleTask(id);
        QCOMPARE(timersOf(id), 1);
        QCOMPARE(m_sched->pendingRunTime(id), m_sched->nextRunTime(m_db->getTask(id)));
        m_sched->removeTask(id);
        QCOMPARE(timersOf(id), 0);
        QVERIFY(!m_sched->hasPendingTimer(id));
    }

    // The next run time follows the stored rule, also when the rule changed
    // behind an armed timer's back.
    void nextRunTimeFollowsTheStoredRule()
    {
        const QString id = addTask("EveryDay", {{"dailyTime", "03:00:00"}});
        m_sched->scheduleTask(id);
        Task task = m_db->getTask(id);
        const QDateTime armed = m_sched->pendingRunTime(id);
        QCOMPARE(m_sched->nextRunTime(task), armed);
        QCOMPARE(armed.time(), QTime(3, 0));
        task.params = QJsonObject{{"startRecordingOn", QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "05:30:00"}}}};
        QCOMPARE(m_sched->nextRunTime(task).time(), QTime(5, 30));
        task.scheduleMode = "SpecifiedTime";
        QVERIFY(!m_sched->nextRunTime(task).isValid());
    }

    void nothingArmed_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QJsonObject>("startOn");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("disabled") << "EveryDay" << QJsonObject{{"dailyTime", "03:00:00"}} << false;
        QTest::newRow("past time") << "SpecifiedTime" << QJsonObject{{"specifiedDateTime", "2001-01-01T00:00:00"}} << true;
        QTest::newRow("bad daily time") << "EveryDay" << QJsonObject{{"dailyTime", "24:00:00"}} << true;
    }

    void nothingArmed()
    {
        QFETCH(QString, mode);
        QFETCH(QJsonObject, startOn);
        QFETCH(bool, enabled);
        const QString id = addTask(mode, startOn, enabled);
        m_sched->scheduleTask(id);
        QVERIFY(!m_sched->hasPendingTimer(id));
        QVERIFY(!m_sched->isMonitored(id));
        m_sched->scheduleTask("no-such-task");
        QVERIFY(!m_sched->hasPendingTimer("no-such-task"));
    }

    // A stored enabled task that fails the task checks is never armed, has
    // no next run, and is announced once per reason however often it is
    // scheduled; an armed trigger from its earlier, sound form goes.
    void unfitTaskIsAnnouncedOnce()
    {
        const QString id = addTask("EveryDay", {{"dailyTime", "03:00:00"}});
        QSignalSpy spy(m_sched, &MCsTaskScheduler::taskNotSchedulable);
        m_sched->scheduleTask(id);
        QVERIFY(m_sched->hasPendingTimer(id));
        QCOMPARE(spy.size(), 0);

        Task task = m_db->getTask(id);
        task.params.insert("actionBeforeAutoStart", QJsonObject{{"sleepAfterSeconds", 7200}});
        QVERIFY(m_db->updateTask(task));
        m_sched->rescheduleTask(id);
        m_sched->scheduleTask(id);
        m_sched->loadAllEnabledTasks();
        QVERIFY(!m_sched->hasPendingTimer(id));
        QVERIFY(!m_sched->nextRunTime(m_db->getTask(id)).isValid());
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(0).toString(), id);
        QCOMPARE(spy.first().at(1).toString(), QString("sleepAfterSeconds must be <= 3600"));

        // Another reason is news; so is the same one after the task was armed.
        task.targetProgram = m_dir->filePath("gone");
        QVERIFY(m_db->updateTask(task));
        m_sched->scheduleTask(id);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.last().at(1).toString(), QString("Target program must be a valid executable file path"));
        task = m_db->getTask(id);
        task.targetProgram = QStringLiteral(ENGINE_HELPER);
        task.params.remove("actionBeforeAutoStart");
        QVERIFY(m_db->updateTask(task));
        m_sched->scheduleTask(id);
        QVERIFY(m_sched->hasPendingTimer(id));
        task.targetProgram = m_dir->filePath("gone");
        QVERIFY(m_db->updateTask(task));
        m_sched->scheduleTask(id);
        QCOMPARE(spy.size(), 3);
        QVERIFY(!m_sched->hasPendingTimer(id));
    }

    void farAwayTimeIsArmedInSteps()
    {
        const QDateTime when = QDateTime::currentDateTime().addDays(60);
        const QString id = addTask("SpecifiedTime", {{"specifiedDateTime", when.toString(Qt::ISODate)}});
        m_sched->scheduleTask(id);
        QVERIFY(m_sched->hasPendingTimer(id));
        QCOMPARE(m_sched->pendingRunTime(id).toSecsSinceEpoch(), when.toSecsSinceEpoch());
        for (QTimer *t : m_sched->findChildren<QTimer *>()) {
            if (t->property("taskId").toString() == id) {
                QVERIFY(t->interval() > 0);
                QVERIFY(t->interval() <= MCsTaskScheduler::kMaxTimerStepMs);
            }
        }
    }

    void dueTaskFiresOnce()
    {
        // Due in a moment; when a busy machine took longer than that to store
        // and arm the task, its time has passed and it is not armed: made
        // again further ahead.
        QSignalSpy spy(m_sched, &MCsTaskScheduler::taskTriggered);
        QString id;
        for (int aheadSec = 2; aheadSec <= 32; aheadSec *= 2) {
            id = addTask("SpecifiedTime", {{"specifiedDateTime", inSeconds(aheadSec)}});
            m_sched->scheduleTask(id);
            if (m_sched->hasPendingTimer(id))
                break;
            m_sched->removeTask(id);
        }
        QVERIFY(m_sched->hasPendingTimer(id));
        QVERIFY(spy.wait(60000));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toString(), id);
        QVERIFY(!m_sched->hasPendingTimer(id)); // a specified time is not armed again
        QVERIFY(!m_sched->nextRunTime(m_db->getTask(id)).isValid());
        QTest::qWait(300);
        QCOMPARE(spy.size(), 1);
    }

    void loadAllEnabledTasks()
    {
        const QString on = addTask("EveryDay", {{"dailyTime", "03:00:00"}});
        const QString off = addTask("EveryDay", {{"dailyTime", "03:00:00"}}, false);
        m_sched->loadAllEnabledTasks();
        QVERIFY(m_sched->hasPendingTimer(on));
        QVERIFY(!m_sched->hasPendingTimer(off));
    }

    void folderTaskFiresForNewFileOnly()
    {
        QTemporaryDir watched;
        QFile old(watched.filePath("old.mp3"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.close();
        const QString id = addTask("monitorFolder", {{"monitorFolderPath", watched.path()},
                                                     {"monitorFileExtensions", QJsonArray{".mp3"}}});
        QSignalSpy spy(m_sched, &MCsTaskScheduler::taskTriggered);
        m_sched->scheduleTask(id);
        QVERIFY(m_sched->isMonitored(id));
        QFile other(watched.filePath("note.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QTest::qWait(MCsTaskScheduler::kMonitorIntervalMs + 500);
        QCOMPARE(spy.size(), 0);
        QFile fresh(watched.filePath("new.MP3"));
        QVERIFY(fresh.open(QIODevice::WriteOnly));
        fresh.close();
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, kFireWaitMs);
        QTest::qWait(MCsTaskScheduler::kMonitorIntervalMs + 500);
        QCOMPARE(spy.size(), 1);
        m_sched->removeTask(id);
        QVERIFY(!m_sched->isMonitored(id));
    }

    void programTaskFiresWhenItsProgramStarts()
    {
        // The task names the program by its path, as the task check asks.
        // The name is this run's own: a suite running beside this one starts
        // the same test program, and the by-name task must not see it.
        QTemporaryDir bin;
        const QString program =
            bin.filePath(QStringLiteral("Watched_By_Kestrine_Test_%1").arg(QCoreApplication::applicationPid()));
        QVERIFY(QFile::copy(QStringLiteral(ENGINE_HELPER), program));
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        const QString first = addTask("monitorApp", {{"monitorProgram", program}});
        const QString second = addTask("monitorApp", {{"monitorProgram", QFileInfo(program).fileName()}});
        QSignalSpy spy(m_sched, &MCsTaskScheduler::taskTriggered);
        m_sched->scheduleTask(first);
        m_sched->scheduleTask(second);
        QTest::qWait(MCsTaskScheduler::kMonitorIntervalMs + 500);
        QCOMPARE(spy.size(), 0);

        QProcess helper;
        helper.start(program, {"--sleep-ms", "30000"});
        QVERIFY(helper.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 2, kFireWaitMs);
        QStringList fired{spy.at(0).first().toString(), spy.at(1).first().toString()};
        fired.sort();
        QCOMPARE(fired, (QStringList{first, second}));
        QTest::qWait(MCsTaskScheduler::kMonitorIntervalMs + 500);
        QCOMPARE(spy.size(), 2); // still running: no new trigger
        helper.kill();
        helper.waitForFinished();
    }
};

QTEST_MAIN(TestEngineScheduler)
#include "tst_engine_scheduler.moc"
