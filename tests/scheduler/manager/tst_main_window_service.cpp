// The manager's window when the service is not there: the service stops while
// the window is open and comes back, no service manager can start it, and a
// second manager of the same type is refused. The window must report each
// case and never hang. Also what the window tells at start with a real
// service: a run that reported a failure before it ended, and its notices
// one at a time; a view whose list the service cannot read keeps what it
// shows and says why, as long as it is stale and no longer; and, against a
// scripted service, that a list is judged by its own reply, not by a request
// that failed while it waited, and that a refused action says why (also
// against the real service whose tasks table went, leaving the store as it was).

#include "scheduler/service/support/KestrineProcess.h"
#include "scheduler/service/support/StoreStatement.h"
#include "scheduler/client/MCsSchedulerClient.h"
#include "scheduler/client/support/ScriptServer.h"
#include "scheduler/common/Logger.h"
#include "scheduler/manager/MCsMainWindow.h"
#include "scheduler/manager/MCsManagerEntry.h"
#include "scheduler/manager/MCsServiceControl.h"
#include "scheduler/manager/support/ModalWatcher.h"
#include "scheduler/service/MCsServiceInstaller.h"

#include <QJsonArray>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextBlock>
#include <QTextEdit>
#include <QThread>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

using Scheduler::MCsMainWindow;
using StoreTest::execOnStore;

namespace {

// A table of a running service's store renamed away from under it, as an
// outside program would; back() renames it back, and a test that ends
// before it does gets it back anyway, so the service's shutdown finds its
// store whole.
class TableAway
{
public:
    TableAway(const QString &databasePath, const QString &table)
        : m_databasePath(databasePath), m_table(table),
          m_failure(execOnStore(databasePath, QString("ALTER TABLE %1 RENAME TO %1_away").arg(table))),
          m_away(m_failure.isEmpty())
    {
    }
    ~TableAway()
    {
        if (m_away)
            back();
    }
    TableAway(const TableAway &) = delete;
    TableAway &operator=(const TableAway &) = delete;

    // Empty when the table went, else the driver's text.
    QString failure() const { return m_failure; }

    // Renames it back (once); empty on success, else the driver's text.
    QString back()
    {
        m_away = false;
        return execOnStore(m_databasePath, QString("ALTER TABLE %1_away RENAME TO %1").arg(m_table));
    }

private:
    QString m_databasePath;
    QString m_table;
    QString m_failure;
    bool m_away;
};

} // namespace

class TestMainWindowService : public QObject
{
    Q_OBJECT

private:
    static constexpr int kWaitMs = 60000;
    static constexpr int kTracePollMs = 10;
    static constexpr const char *kType = "task_type.test";

    QProgressDialog *visibleDialog(MCsMainWindow &window, const char *name)
    {
        auto *d = window.findChild<QProgressDialog *>(name);
        return d && d->isVisible() ? d : nullptr;
    }

    // A daily task far from now, so that nothing fires while a test runs; its id.
    static QString createDailyTask(KestrineClient &raw, const QString &name, const QString &program, bool enabled)
    {
        return raw.data("task.create",
                        {{"task", QJsonObject{{"name", name}, {"programName", "tests"}, {"targetProgram", program},
                                              {"type", kType}, {"enabled", enabled},
                                              {"paramsJson", QJsonObject{{"startRecordingOn",
                                                                          QJsonObject{{"mode", "EveryDay"},
                                                                                      {"dailyTime", "23:59:59"}}}}}}}})
            .value("taskId")
            .toString();
    }

    // A running service with the one daily task "kept", switched on, whose
    // program is program (written into the service's folder); empty when all
    // went well, else what did not.
    static QString startWithKeptTask(KestrineProcess &service, KestrineClient &raw, QString &program)
    {
        program = service.writeScript("ok.sh", "exit 0");
        if (!service.start(&raw))
            return "the service did not start: " + QString::fromUtf8(service.consoleLog());
        if (createDailyTask(raw, "kept", program, true).isEmpty())
            return "the task was not created";
        return QString();
    }

    // Every message the status line shows from now on, in order; an empty one
    // each time it clears.
    static void recordStatusMessages(MCsMainWindow &window, QStringList &messages)
    {
        connect(window.statusBar(), &QStatusBar::messageChanged, &window,
                [&messages](const QString &message) { messages << message; });
    }

    // A scripted service's answers to a window: the groups, a task count (it
    // keeps the window from asking to create a first task) and the answer
    // to command.
    static QJsonObject alphaScript(const QJsonObject &groups, const QString &command, const QJsonObject &answer)
    {
        return QJsonObject{{"task.countByType", QJsonArray{ScriptServer::ok({{"count", 1}})}},
                           {"group.listByTaskType", QJsonArray{groups}},
                           {command, QJsonArray{answer}}};
    }

    // The group list of one group, "alpha".
    static QJsonObject alphaGroups()
    {
        return ScriptServer::ok(
            {{"groups", QJsonArray{QJsonObject{{"id", "alpha"}, {"name", "alpha"}, {"taskType", kType}}}}});
    }

private slots:
    void managerUsesTheUnitTheServiceInstalls()
    {
        QCOMPARE(QString(Scheduler::MCsServiceControl::kUnitName), QString(Scheduler::MCsServiceInstaller::kUnitName));
        QCOMPARE(Scheduler::MCsServiceControl().unitName(), QString("vaskokestrine.service"));
    }

    void lostServiceIsReportedAndTheWindowReconnects()
    {
        KestrineProcess service;
        KestrineClient raw;
        const QString program = service.writeScript("ok.sh", "exit 0");
        QVERIFY(service.start(&raw));
        QVERIFY(!createDailyTask(raw, "kept", program, true).isEmpty());
        raw.close();

        ModalWatcher watcher;
        MCsMainWindow window("en", kType, "Tests", program, QString());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        auto *table = window.findChild<QTableWidget *>("taskTable");
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, kWaitMs);

        service.kill();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Reconnecting), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(visibleDialog(window, "reconnectDialog"), kWaitMs);
        QCOMPARE(visibleDialog(window, "reconnectDialog")->windowTitle(), QString("Connection Lost"));
        QVERIFY(!window.findChild<QPushButton *>("createButton")->isEnabled());
        QVERIFY(!window.findChild<QPushButton *>("refreshGroupButton")->isEnabled());
        // The first attempt's count shows for about a second; a loaded machine
        // may look only once the second has begun.
        static const QRegularExpression counting(QStringLiteral("^Reconnecting \\([1-8]/8\\)"));
        QTRY_VERIFY_WITH_TIMEOUT(counting.match(window.statusLabel()->text()).hasMatch(), kWaitMs);

        // The window keeps serving events while the client retries.
        bool ran = false;
        QTimer::singleShot(0, &window, [&ran] { ran = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ran, kWaitMs);

        KestrineClient again;
        QVERIFY(service.start(&again));
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!visibleDialog(window, "reconnectDialog"), kWaitMs);
        QCOMPARE(window.statusLabel()->text(), QString("Connected"));
        QVERIFY(window.findChild<QPushButton *>("createButton")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, kWaitMs);
        QVERIFY2(watcher.seen().isEmpty(), "a recovered connection showed a message box");
    }

    void withoutAServiceManagerTheWindowOffersRetry()
    {
        // No systemctl on the search path: nothing can start the service.
        const QByteArray oldPath = qgetenv("PATH");
        QTemporaryDir emptyBin;
        qputenv("PATH", emptyBin.path().toLocal8Bit());

        KestrineProcess service;
        KestrineClient raw;
        ModalWatcher watcher;
        bool started = false;
        watcher.setHandler([&](QMessageBox *box) {
            if (box->objectName() != "noServiceManagerBox")
                return QMessageBox::NoButton;
            // Start the service by hand, then let the window try again.
            started = service.start(&raw);
            return QMessageBox::Retry;
        });

        MCsMainWindow window("en", kType, "Tests", "/bin/true", QString());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        qputenv("PATH", oldPath);
        QVERIFY(started);
        QTRY_COMPARE_WITH_TIMEOUT(watcher.seen().size(), 2, kWaitMs); // the retry offer, then "no tasks: create one?"
        QCOMPARE(watcher.seen().at(0).title, QString("Service Error"));
        QVERIFY(watcher.seen().at(0).text.contains("Retry"));
        QCOMPARE(watcher.seen().at(1).title, QString("No Tasks Found"));
        QVERIFY(!visibleDialog(window, "connectProgressDialog"));
    }

    // Without a service manager the window says how to start the service by
    // hand, in every interface language, and the command as shown starts it.
    void noServiceManagerBoxGivesAWorkingCommand_data()
    {
        QTest::addColumn<QString>("language");
        // The codes the recorder hands over; "cn", "zh" and "pt" are the
        // zh_CN, zh_TW and pt_BR files.
        for (const char *code : {"en", "de", "es", "fr", "it", "ja", "pt", "cn", "zh", "ar"})
            QTest::newRow(code) << QString(code);
    }

    void noServiceManagerBoxGivesAWorkingCommand()
    {
        QFETCH(QString, language);
        const QByteArray oldPath = qgetenv("PATH");
        QTemporaryDir emptyBin;
        qputenv("PATH", emptyBin.path().toLocal8Bit());
        ModalWatcher watcher;
        watcher.setHandler([](QMessageBox *box) {
            return box->objectName() == "noServiceManagerBox" ? QMessageBox::Close : QMessageBox::NoButton;
        });
        {
            MCsMainWindow window(language, kType, "Tests", "/bin/true", QString());
            window.show();
            QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Closing), kWaitMs);
        }
        qputenv("PATH", oldPath);
        QCOMPARE(watcher.seen().size(), 1);
        const QString text = watcher.seen().at(0).text;
        const QString expected = QString(KESTRINE_PROGRAM) + " --console --note";
        QVERIFY2(text.contains("(" + expected + ")"), qPrintable(text));
        QCOMPARE(text.contains("Start the scheduler service"), language == "en");

        // The command exactly as shown, typed into a shell, on a store of
        // its own: the service comes up and answers.
        const int end = text.indexOf(" --console --note)") + int(qstrlen(" --console --note"));
        const QString shown = text.mid(text.lastIndexOf('(', end) + 1, end - text.lastIndexOf('(', end) - 1);
        QCOMPARE(shown, expected);
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
            env.insert(name, home.path());
        QProcess shell;
        shell.setProcessEnvironment(env);
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start("/bin/sh", {"-c", "exec " + shown});
        KestrineClient client;
        QVERIFY2(client.connectTo(Scheduler::pipeSocketPath(Scheduler::defaultIpcEndpoint()), kWaitMs), shell.readAll().constData());
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
        client.close();
        shell.terminate();
        QVERIFY(shell.waitForFinished(kWaitMs));
        QCOMPARE(shell.exitCode(), 0);
    }

    void aSecondManagerOfTheSameTypeIsRefused()
    {
        KestrineProcess service;
        KestrineClient raw;
        QVERIFY(service.start(&raw));
        ModalWatcher watcher;
        MCsMainWindow first("en", kType, "Tests", "/bin/true", QString());
        first.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(first.state()), int(MCsMainWindow::Connected), kWaitMs);

        MCsMainWindow second("en", kType, "Tests", "/bin/true", QString());
        second.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(second.state()), int(MCsMainWindow::Closing), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.sawText("multiple manager instances are running"), kWaitMs);
        QVERIFY(!visibleDialog(second, "connectProgressDialog"));
        QCOMPARE(int(first.state()), int(MCsMainWindow::Connected));
    }

    // A program that reports a failure and then exits 0 has a failed run:
    // the activity log says so, with the reported code, in the failure colour.
    void runThatReportedAFailureIsShownAsFailed()
    {
        KestrineProcess service;
        KestrineClient raw;
        // Runs until the file "go" appears beside it, then exits 0.
        const QString program = service.writeScript(
            "reports.sh", QString("cd '%1'\nwhile [ ! -e go ]; do sleep 0.05; done\nexit 0").arg(service.dir()).toUtf8());
        QVERIFY(service.start(&raw));
        const QString taskId = createDailyTask(raw, "reporter", program, true);
        QVERIFY(!taskId.isEmpty());
        const QString runId = raw.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        const QJsonObject report{{"code", 9394}, {"codeStr", "failure"}, {"resultMessage", "disk full"}};
        QVERIFY(raw.request("taskrun.updateOutputMeta",
                            {{"runId", runId},
                             {"outputMetaJson", QString(QJsonDocument(report).toJson(QJsonDocument::Compact))}})
                    .value("ok")
                    .toBool());
        QFile go(service.dir() + "/go");
        QVERIFY(go.open(QIODevice::WriteOnly));
        const auto runStatus = [&] {
            const QJsonArray runs = raw.data("taskrun.list", {{"taskId", taskId}}).value("runs").toArray();
            return runs.isEmpty() ? QString() : runs.at(0).toObject().value("status").toString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(runStatus(), QString("failed"), kWaitMs);
        raw.close();

        ModalWatcher watcher;
        MCsMainWindow window("en", kType, "Tests", program, QString());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        auto *log = window.findChild<QTextEdit *>("logView");
        const QString line("Task 'reporter' execution failed - code: 9394, message: disk full (exit: 9394)");
        QTRY_VERIFY2_WITH_TIMEOUT(log->toPlainText().contains(line), qPrintable(log->toPlainText()), kWaitMs);
        QVERIFY(!log->toPlainText().contains("completed successfully"));
        QColor colour;
        for (QTextBlock block = log->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().text() == line)
                    colour = it.fragment().charFormat().foreground().color();
        QCOMPARE(colour, QColor("#e74c3c"));
    }

    // A refresh whose list fails says nothing about the tasks or groups: the
    // table, the group tree and the activity log keep their rows, the status
    // line says why, and the next refresh that gets its list clears it.
    // Another client's restore holds the request until it ends (it waits for
    // a running program to stop, longer than the manager waits for one
    // answer, though not for the answers of two whole refreshes: the group
    // tree's and the activity log's failures are shown by the stopped
    // service), and a stopped service lets the request time out.
    void failedListKeepsTheRowsAndSaysWhy_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<QString>("reason");
        QTest::newRow("another client's restore") << true << "the service did not answer in time";
        QTest::newRow("no answer in time") << false << "the service did not answer in time";
    }

    void failedListKeepsTheRowsAndSaysWhy()
    {
        QFETCH(bool, restore);
        QFETCH(QString, reason);
        KestrineProcess service;
        KestrineClient raw;
        // Asked to end, it takes longer than the service waits before it
        // kills it, so the restore waits its whole stop budget, longer than
        // the manager waits for the answers of both refreshes.
        const QString trace = service.dir() + "/held.trace";
        const QString held = service.writeGracefulScript("held.sh", trace, 60);
        const auto traced = [&](const char *word) {
            QFile f(trace);
            return f.open(QIODevice::ReadOnly) && f.readAll().contains(word);
        };
        QVERIFY(service.start(&raw));
        QVERIFY(!createDailyTask(raw, "one", held, true).isEmpty());
        QVERIFY(!createDailyTask(raw, "two", held, true).isEmpty());
        const QString heldId = createDailyTask(raw, "held", held, false);
        QVERIFY(!heldId.isEmpty());

        ModalWatcher watcher;
        MCsMainWindow window("en", kType, "Tests", held, QString());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        auto *table = window.findChild<QTableWidget *>("taskTable");
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 3, kWaitMs);
        const auto names = [&] {
            QStringList list;
            for (int row = 0; row < table->rowCount(); ++row)
                list << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
            list.sort();
            return list;
        };
        QCOMPARE(names(), QStringList({"held", "one", "two"}));
        auto *tree = window.findChild<QTreeWidget *>("groupTree");
        const auto groupNames = [&] {
            QStringList list;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                list << tree->topLevelItem(i)->text(0);
            return list;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!groupNames().isEmpty(), kWaitMs);
        const QStringList shownGroups = groupNames();

        // Every refresh asks for the task list first, the window's own status
        // tick too (it may run within the refresh's waits): the status line
        // shows each reason as its list fails, from the stall on.
        QStringList messages;
        connect(window.statusBar(), &QStatusBar::messageChanged, &window, [&messages](const QString &message) {
            if (!message.isEmpty())
                messages << message;
        });
        const qint64 pid = service.process().processId();
        if (restore) {
            QVERIFY(!raw.data("task.trigger", {{"taskId", heldId}}).value("runId").toString().isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(traced("started"), kWaitMs);
            const QString backup = service.dir() + "/backup.db";
            QCOMPARE(raw.data("database.backup", {{"backupPath", backup}}).value("backupPath").toString(), backup);
            const QJsonObject request{{"id", "restore"}, {"cmd", "database.restore"},
                                      {"payload", QJsonObject{{"backupPath", backup}}}};
            // The stall begins with the restore.
            messages.clear();
            raw.sendRaw(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
            // The restore has asked the program to end and waits for it. The
            // wait leaves the window's events alone, so that the refresh below
            // is the first to meet the held service: a status tick within the
            // wait would spend a time-out of the time the restore holds it.
            QElapsedTimer clock;
            clock.start();
            while (!traced("term") && clock.elapsed() < kWaitMs)
                QThread::msleep(kTracePollMs);
            QVERIFY(traced("term"));
        } else {
            QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
        }

        auto *log = window.findChild<QTextEdit *>("logView");
        const QString shownLog = log->toPlainText();
        window.onRefreshTaskList();
        QCOMPARE(names(), QStringList({"held", "one", "two"}));
        QVERIFY2(messages.value(0) == "Task list not refreshed: " + reason, qPrintable(messages.join('\n')));
        if (!restore) {
            // Nothing answers: the activity log, asked last, says so last.
            QCOMPARE(log->toPlainText(), shownLog);
            QCOMPARE(window.statusBar()->currentMessage(), "Activity log not refreshed: " + reason);
            window.onRefreshGroups();
            QCOMPARE(groupNames(), shownGroups);
            QCOMPARE(window.statusBar()->currentMessage(), "Group list not refreshed: " + reason);
        }

        if (restore)
            QCOMPARE(raw.readReply(kWaitMs).value("id").toString(), QString("restore"));
        else
            QCOMPARE(::kill(pid_t(pid), SIGCONT), 0);
        window.onRefreshTaskList();
        window.onRefreshGroups();
        QTRY_COMPARE_WITH_TIMEOUT(window.statusBar()->currentMessage(), QString(), kWaitMs);
        QCOMPARE(names(), QStringList({"held", "one", "two"}));
        QCOMPARE(groupNames(), shownGroups);
        QVERIFY2(watcher.seen().isEmpty(), qPrintable(watcher.seen().isEmpty() ? QString() : watcher.seen().first().text));
    }

    // A request started while a list waits for its reply (by a timer or a
    // signal of the window) may fail; the list that then arrives is shown
    // all the same, and the status line no longer says it was not refreshed.
    void nestedFailureLeavesTheListRefreshed_data()
    {
        QTest::addColumn<bool>("groups"); // the group tree, else the task table
        QTest::newRow("task list") << false;
        QTest::newRow("group list") << true;
    }

    void nestedFailureLeavesTheListRefreshed()
    {
        QFETCH(bool, groups);
        const QString command = groups ? "group.listByTaskType" : "task.listByType";
        const QString key = groups ? "groups" : "tasks";
        const QString notRefreshed = groups ? "Group list not refreshed: " : "Task list not refreshed: ";
        const auto entries = [&](const QStringList &names) {
            QJsonArray list;
            for (const QString &name : names)
                list.append(QJsonObject{{"id", name}, {"name", name}, {"type", kType}, {"taskType", kType},
                                        {"color", "#112233"}, {"enabled", true}});
            return ScriptServer::ok({{key, list}});
        };
        // Every list answers at once, and a task count keeps the window from
        // asking to create a first task.
        const QJsonObject counted{{"task.countByType", QJsonArray{ScriptServer::ok({{"count", 2}})}}};
        const auto withCount = [&](const QString &cmd, const QJsonArray &steps) {
            QJsonObject script = counted;
            script.insert(cmd, steps);
            return script;
        };

        QTemporaryDir dir;
        ScriptServer server(dir.path(), dir.filePath("pipe.sock"));
        server.setScript(withCount(command, {entries({"before one", "before two"})}));
        QVERIFY(server.start());

        ModalWatcher watcher;
        MCsMainWindow window("en", kType, "Tests", "/bin/true", QString());
        window.client()->setServerName(server.endpoint());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        auto *table = window.findChild<QTableWidget *>("taskTable");
        auto *tree = window.findChild<QTreeWidget *>("groupTree");
        const auto shown = [&] {
            QStringList names;
            if (groups) {
                for (int i = 0; i < tree->topLevelItemCount(); ++i)
                    names << tree->topLevelItem(i)->text(0).section(" (", 0, 0);
            } else {
                for (int row = 0; row < table->rowCount(); ++row)
                    names << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
            }
            names.sort();
            return names;
        };
        const auto refresh = [&] {
            if (groups)
                window.onRefreshGroups();
            else
                window.onRefreshTaskList();
        };
        QTRY_COMPARE_WITH_TIMEOUT(shown(), QStringList({"before one", "before two"}), kWaitMs);

        // A list that fails keeps the rows and says so.
        server.setScript(withCount(command, {ScriptServer::fail("DATABASE_ERROR", "locked")}));
        refresh();
        QCOMPARE(shown(), QStringList({"before one", "before two"}));
        QCOMPARE(window.statusBar()->currentMessage(), notRefreshed + "DATABASE_ERROR: locked");

        // The next list is answered only once a request made while it waits
        // has been refused.
        QJsonObject held = entries({"after one", "after two"});
        held.insert("holdUntil", "task.get");
        QJsonObject script = withCount(command, {held});
        script.insert("task.get", QJsonArray{ScriptServer::fail("TASK_NOT_FOUND", "Task not found: gone")});
        server.setScript(script);
        QString nestedError;
        QTimer::singleShot(0, &window, [&] {
            window.client()->getTask("gone");
            nestedError = window.client()->lastErrorCode();
        });
        refresh();
        QCOMPARE(nestedError, QString("TASK_NOT_FOUND"));
        QCOMPARE(shown(), QStringList({"after one", "after two"}));
        QVERIFY2(!window.statusBar()->currentMessage().startsWith(notRefreshed),
                 qPrintable(window.statusBar()->currentMessage()));
        QVERIFY2(watcher.seen().isEmpty(), qPrintable(watcher.seen().isEmpty() ? QString() : watcher.seen().first().text));
    }

    // A table the real service cannot read (taken out of the store from a
    // connection of the test's own) says nothing about what happened: the
    // view that shows it keeps what it showed and the status line says why,
    // also when every view is refreshed and the other lists come; the first
    // read that succeeds again clears it. The group tree keeps even its
    // "Ungrouped" entry.
    void unreadableTableKeepsTheViewAndSaysWhy_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("reason");
        QTest::newRow("audit trail") << "audit_logs" << "Activity log not refreshed: ";
        QTest::newRow("groups") << "task_groups" << "Group list not refreshed: ";
    }

    void unreadableTableKeepsTheViewAndSaysWhy()
    {
        QFETCH(QString, table);
        QFETCH(QString, reason);
        KestrineProcess service;
        KestrineClient raw;
        QString program;
        const QString started = startWithKeptTask(service, raw, program);
        QVERIFY2(started.isEmpty(), qPrintable(started));

        ModalWatcher watcher;
        MCsMainWindow window("en", kType, "Tests", program, QString());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        auto *log = window.findChild<QTextEdit *>("logView");
        auto *tableView = window.findChild<QTableWidget *>("taskTable");
        auto *tree = window.findChild<QTreeWidget *>("groupTree");
        const auto groupNames = [&] {
            QStringList list;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                list << tree->topLevelItem(i)->text(0);
            return list;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(log->toPlainText().contains("Task 'kept' created"), qPrintable(log->toPlainText()),
                                  kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(tableView->rowCount(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!groupNames().isEmpty(), kWaitMs);
        const QString shownLog = log->toPlainText();
        const QStringList shownGroups = groupNames();

        TableAway away(service.databasePath(), table);
        QVERIFY2(away.failure().isEmpty(), qPrintable(away.failure()));
        const auto saysWhy = [&] {
            const QString message = window.statusBar()->currentMessage();
            return message.startsWith(reason + "DATABASE_ERROR: ") && message.contains("no such table: " + table);
        };
        const auto keptAll = [&] { return log->toPlainText() == shownLog && groupNames() == shownGroups; };
        if (table == "audit_logs")
            window.onRefreshAuditLog();
        else
            window.onRefreshGroups();
        QVERIFY(keptAll());
        QVERIFY2(saysWhy(), qPrintable(window.statusBar()->currentMessage()));
        // Every view refreshed: the task list comes, the other view still cannot.
        window.onRefreshTaskList();
        QCOMPARE(tableView->rowCount(), 1);
        QVERIFY(keptAll());
        QVERIFY2(saysWhy(), qPrintable(window.statusBar()->currentMessage()));

        const QString back = away.back();
        QVERIFY2(back.isEmpty(), qPrintable(back));
        QVERIFY(!createDailyTask(raw, "later", program, true).isEmpty());
        window.onRefreshAuditLog();
        window.onRefreshGroups();
        QCOMPARE(window.statusBar()->currentMessage(), QString());
        QVERIFY2(log->toPlainText().contains("Task 'kept' created") && log->toPlainText().contains("Task 'later' created"),
                 qPrintable(log->toPlainText()));
        // The tree reads again, with the task created meanwhile counted.
        QVERIFY2(groupNames().contains("Ungrouped (2)"), qPrintable(groupNames().join(", ")));
        QVERIFY2(watcher.seen().isEmpty(), qPrintable(watcher.seen().isEmpty() ? QString() : watcher.seen().first().text));
        QVERIFY(service.stop(raw));
    }

    // Two views stale at once, each keeping what it shows: a service whose
    // store went answers the group list with STORE_UNAVAILABLE, and its audit
    // trail fails to read. The status line holds the latest reason; when that
    // view comes back, the reason of the one still stale shows again, and
    // when both have, none.
    void eachStaleViewSaysWhy()
    {
        const QJsonObject groupsAnswer = alphaGroups();
        const auto logAnswer = [](const QStringList &names) {
            QJsonArray logs;
            for (const QString &name : names)
                logs.append(QJsonObject{{"id", int(logs.size()) + 1}, {"action", "task.created"}, {"taskType", kType},
                                        {"entityId", name}, {"entityName", name},
                                        {"createdAt", "2026-01-02T03:04:05"}, {"result", true}});
            return ScriptServer::ok({{"logs", logs}});
        };
        const QString goneText("The task store folder /gone no longer stands at its path (moved or deleted)");
        const QString unreadableText("Failed to read the task store: disk I/O error");
        const QJsonObject storeGone = ScriptServer::fail("STORE_UNAVAILABLE", goneText);
        const QJsonObject unreadable = ScriptServer::fail("DATABASE_ERROR", unreadableText);
        const auto script = [](const QJsonObject &groups, const QJsonObject &audit) {
            return alphaScript(groups, "audit.list", audit);
        };

        QTemporaryDir dir;
        ScriptServer server(dir.path(), dir.filePath("pipe.sock"));
        server.setScript(script(groupsAnswer, logAnswer({"first"})));
        QVERIFY(server.start());

        ModalWatcher watcher;
        MCsMainWindow window("en", kType, "Tests", "/bin/true", QString());
        window.client()->setServerName(server.endpoint());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        auto *tree = window.findChild<QTreeWidget *>("groupTree");
        auto *log = window.findChild<QTextEdit *>("logView");
        const auto groupNames = [&] {
            QStringList names;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                names << tree->topLevelItem(i)->text(0).section(" (", 0, 0);
            return names;
        };
        QTRY_COMPARE_WITH_TIMEOUT(groupNames(), QStringList{"alpha"}, kWaitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(log->toPlainText().contains("Task 'first' created"), qPrintable(log->toPlainText()),
                                  kWaitMs);
        const QString shownLog = log->toPlainText();
        const QString groupReason = "Group list not refreshed: STORE_UNAVAILABLE: " + goneText;
        const QString auditReason = "Activity log not refreshed: DATABASE_ERROR: " + unreadableText;

        server.setScript(script(storeGone, unreadable));
        window.onRefreshGroups();
        QCOMPARE(groupNames(), QStringList{"alpha"});
        QCOMPARE(window.statusBar()->currentMessage(), groupReason);
        window.onRefreshAuditLog();
        QCOMPARE(log->toPlainText(), shownLog);
        QCOMPARE(window.statusBar()->currentMessage(), auditReason);

        // The log comes back; the group tree is still stale and says so.
        server.setScript(script(storeGone, logAnswer({"first", "second"})));
        window.onRefreshAuditLog();
        QVERIFY2(log->toPlainText().contains("Task 'second' created"), qPrintable(log->toPlainText()));
        QCOMPARE(window.statusBar()->currentMessage(), groupReason);
        QCOMPARE(groupNames(), QStringList{"alpha"});

        server.setScript(script(groupsAnswer, logAnswer({"first", "second"})));
        window.onRefreshGroups();
        QCOMPARE(window.statusBar()->currentMessage(), QString());
        QCOMPARE(groupNames(), QStringList{"alpha"});
        QVERIFY2(watcher.seen().isEmpty(), qPrintable(watcher.seen().isEmpty() ? QString() : watcher.seen().first().text));
    }

    // The task table's notice tells the truth by itself: with the tasks
    // table gone the once-a-second update finds it stale, a passing message
    // stands in front of the notice and gives way to it again, and when the
    // table is back the update clears it with no refresh asked for.
    void staleTaskListNoticeComesAndGoesByItself()
    {
        KestrineProcess service;
        KestrineClient raw;
        QString program;
        const QString started = startWithKeptTask(service, raw, program);
        QVERIFY2(started.isEmpty(), qPrintable(started));

        ModalWatcher watcher;
        MCsMainWindow window("en", kType, "Tests", program, QString());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        auto *table = window.findChild<QTableWidget *>("taskTable");
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, kWaitMs);
        QStringList messages;
        recordStatusMessages(window, messages);

        TableAway away(service.databasePath(), "tasks");
        QVERIFY2(away.failure().isEmpty(), qPrintable(away.failure()));
        const auto saysStale = [&] {
            const QString message = window.statusBar()->currentMessage();
            return message.startsWith("Task list not refreshed: DATABASE_ERROR: ")
                   && message.contains("no such table: tasks");
        };
        QTRY_VERIFY2_WITH_TIMEOUT(saysStale(), qPrintable(window.statusBar()->currentMessage()), kWaitMs);
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 0)->text(), QString("kept"));

        // A passing message, as a started run shows, stays while the update
        // keeps failing (a few updates on an idle machine; on a loaded one
        // perhaps none, which proves nothing but cannot fail), and when it
        // ends the notice is back.
        messages.clear();
        window.statusBar()->showMessage("Task 'kept' started.");
        QTest::qWait(3 * MCsMainWindow::kStatusIntervalMs);
        QCOMPARE(window.statusBar()->currentMessage(), QString("Task 'kept' started."));
        window.statusBar()->clearMessage(); // as the message's own timer does
        QVERIFY2(saysStale(), qPrintable(window.statusBar()->currentMessage()));
        QCOMPARE(messages.first(), QString("Task 'kept' started."));

        const QString back = away.back();
        QVERIFY2(back.isEmpty(), qPrintable(back));
        QTRY_COMPARE_WITH_TIMEOUT(window.statusBar()->currentMessage(), QString(), kWaitMs);
        QCOMPARE(table->rowCount(), 1);
        QVERIFY2(watcher.seen().isEmpty(), qPrintable(watcher.seen().isEmpty() ? QString() : watcher.seen().first().text));
        QVERIFY(service.stop(raw));
    }

    // The group tree's notice stays while the tree is stale: the message of
    // a run started meanwhile passes, and the notice comes back after it,
    // until the tree reads again.
    void staleGroupNoticeComesBackAfterARunsMessage()
    {
        KestrineProcess service;
        KestrineClient raw;
        QString program;
        const QString started = startWithKeptTask(service, raw, program);
        QVERIFY2(started.isEmpty(), qPrintable(started));

        ModalWatcher watcher;
        MCsMainWindow window("en", kType, "Tests", program, QString());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        auto *table = window.findChild<QTableWidget *>("taskTable");
        auto *tree = window.findChild<QTreeWidget *>("groupTree");
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(tree->topLevelItemCount() > 0, kWaitMs);

        TableAway away(service.databasePath(), "task_groups");
        QVERIFY2(away.failure().isEmpty(), qPrintable(away.failure()));
        window.onRefreshGroups();
        const QString notice = window.statusBar()->currentMessage();
        QVERIFY2(notice.startsWith("Group list not refreshed: DATABASE_ERROR: "), qPrintable(notice));

        QStringList messages;
        recordStatusMessages(window, messages);
        table->selectRow(0);
        window.onTriggerTask();
        QCOMPARE(window.statusBar()->currentMessage(), QString("Task 'kept' started."));
        QTRY_COMPARE_WITH_TIMEOUT(window.statusBar()->currentMessage(), notice, kWaitMs);
        QCOMPARE(messages.first(), QString("Task 'kept' started."));
        for (const QString &message : messages.mid(1))
            QVERIFY2(message.isEmpty() || message == notice, qPrintable(messages.join('|')));

        const QString back = away.back();
        QVERIFY2(back.isEmpty(), qPrintable(back));
        window.onRefreshGroups();
        QCOMPARE(window.statusBar()->currentMessage(), QString());
        QVERIFY2(watcher.seen().isEmpty(), qPrintable(watcher.seen().isEmpty() ? QString() : watcher.seen().first().text));
        QVERIFY(service.stop(raw));
    }

    // A group-wide action the service refuses (it could not read the tasks)
    // is a failure: the window says so and why, and asks for nothing more.
    void refusedGroupActionSaysWhy_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("failure");
        QTest::newRow("enable all") << "group.enableAllTasks" << "enable" << "Failed to enable all tasks in group.";
        QTest::newRow("disable all") << "group.disableAllTasks" << "disable" << "Failed to disable all tasks in group.";
        QTest::newRow("run all") << "group.triggerAllTasks" << "trigger" << "Failed to trigger all tasks in group.";
        QTest::newRow("delete all") << "group.deleteAllTasks" << "delete" << "Failed to delete all tasks in group.";
    }

    void refusedGroupActionSaysWhy()
    {
        QFETCH(QString, command);
        QFETCH(QString, action);
        QFETCH(QString, failure);
        const QString reason("Failed to read the task store: no such table: tasks");
        QTemporaryDir dir;
        ScriptServer server(dir.path(), dir.filePath("pipe.sock"));
        server.setScript(alphaScript(alphaGroups(), command, ScriptServer::fail("DATABASE_ERROR", reason)));
        QVERIFY(server.start());

        ModalWatcher watcher;
        watcher.setHandler([](QMessageBox *box) {
            return box->text().startsWith("Are you sure") ? QMessageBox::Yes : QMessageBox::NoButton;
        });
        MCsMainWindow window("en", kType, "Tests", "/bin/true", QString());
        window.client()->setServerName(server.endpoint());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(window.findGroupItem("alpha"), kWaitMs);
        window.findChild<QTreeWidget *>("groupTree")->setCurrentItem(window.findGroupItem("alpha"));
        QCOMPARE(window.currentGroupId(), QString("alpha"));
        watcher.clear();
        server.clearRequests();

        if (action == "enable")
            window.onEnableAllTasksInGroup();
        else if (action == "disable")
            window.onDisableAllTasksInGroup();
        else if (action == "trigger")
            window.onTriggerAllTasksInGroup();
        else
            window.onDeleteAllTasksInGroup();
        QCOMPARE(server.requests(command).size(), 1);
        const QString expected = failure + "\n\nDATABASE_ERROR: " + reason;
        QVERIFY2(!watcher.seen().isEmpty() && watcher.seen().last().text == expected,
                 qPrintable(watcher.seen().isEmpty() ? QString() : watcher.seen().last().text));
        QCOMPARE(watcher.seen().last().title, QString("Error"));
        QCOMPARE(watcher.seen().last().icon, QMessageBox::Critical);
    }

    // The same actions against the real service with the tasks table taken
    // out of its store: the service refuses each, the window says so and
    // why, and the store is as it was once the table is back.
    void refusedGroupActionOnAnUnreadableStore_data() { refusedGroupActionSaysWhy_data(); }

    void refusedGroupActionOnAnUnreadableStore()
    {
        QFETCH(QString, command);
        QFETCH(QString, action);
        QFETCH(QString, failure);
        KestrineProcess service;
        KestrineClient raw;
        const QString program = service.writeScript("ok.sh", "exit 0");
        QVERIFY(service.start(&raw));
        const QString groupId =
            raw.data("group.create", {{"group", QJsonObject{{"name", "alpha"}, {"color", "#112233"}, {"taskType", kType}}}})
                .value("groupId")
                .toString();
        QVERIFY(!groupId.isEmpty());
        const QString onId = createDailyTask(raw, "on", program, true);
        const QString offId = createDailyTask(raw, "off", program, false);
        QVERIFY(!onId.isEmpty() && !offId.isEmpty());
        QVERIFY(raw.data("task.batchMoveToGroup", {{"taskIds", QJsonArray{onId, offId}}, {"groupId", groupId}})
                    .value("success")
                    .toBool());

        ModalWatcher watcher;
        watcher.setHandler([](QMessageBox *box) {
            return box->text().startsWith("Are you sure") ? QMessageBox::Yes : QMessageBox::NoButton;
        });
        MCsMainWindow window("en", kType, "Tests", program, QString());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(window.findGroupItem(groupId), kWaitMs);
        window.findChild<QTreeWidget *>("groupTree")->setCurrentItem(window.findGroupItem(groupId));
        QCOMPARE(window.currentGroupId(), groupId);
        QTRY_COMPARE_WITH_TIMEOUT(window.findChild<QTableWidget *>("taskTable")->rowCount(), 2, kWaitMs);
        const auto tasksNow = [&raw] {
            QStringList shown;
            for (const QJsonValue &t : raw.data("task.list").value("tasks").toArray()) {
                const QJsonObject task = t.toObject();
                shown << task.value("id").toString() + (task.value("enabled").toBool() ? " on" : " off") + " "
                             + task.value("groupId").toString();
            }
            shown.sort();
            return shown;
        };
        const QStringList tasksBefore = tasksNow();
        QCOMPARE(tasksBefore.size(), 2);
        const int auditBefore = raw.data("audit.list", {{"limit", 1000}}).value("logs").toArray().size();
        watcher.clear();

        const QString away = execOnStore(service.databasePath(), "ALTER TABLE tasks RENAME TO tasks_away");
        QVERIFY2(away.isEmpty(), qPrintable(away));
        bool restored = false;
        const auto restore = qScopeGuard([&] {
            if (!restored)
                execOnStore(service.databasePath(), "ALTER TABLE tasks_away RENAME TO tasks");
        });
        if (action == "enable")
            window.onEnableAllTasksInGroup();
        else if (action == "disable")
            window.onDisableAllTasksInGroup();
        else if (action == "trigger")
            window.onTriggerAllTasksInGroup();
        else
            window.onDeleteAllTasksInGroup();
        const auto said = [&watcher, &failure] {
            for (const auto &seen : watcher.seen())
                if (seen.text.startsWith(failure + "\n\nDATABASE_ERROR: ") && seen.text.contains("no such table: tasks")
                    && seen.title == "Error" && seen.icon == QMessageBox::Critical)
                    return true;
            return false;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(said(), qPrintable(watcher.seen().isEmpty() ? QString() : watcher.seen().last().text),
                                  kWaitMs);

        const QString back = execOnStore(service.databasePath(), "ALTER TABLE tasks_away RENAME TO tasks");
        restored = true;
        QVERIFY2(back.isEmpty(), qPrintable(back));
        QCOMPARE(tasksNow(), tasksBefore);
        QCOMPARE(raw.data("taskrun.list", {{"taskId", onId}}).value("runs").toArray().size(), 0);
        QCOMPARE(raw.data("audit.list", {{"limit", 1000}}).value("logs").toArray().size(), auditBefore);
        QVERIFY(service.stop(raw));
    }

    // Switching on a task whose program is gone is refused by the service;
    // the window says why and the task stays switched off.
    void refusedSwitchOnShowsTheReason()
    {
        KestrineProcess service;
        KestrineClient raw;
        const QString program = service.writeScript("gone.sh", "exit 0");
        QVERIFY(service.start(&raw));
        const QString taskId = createDailyTask(raw, "orphan", program, false);
        QVERIFY(!taskId.isEmpty());
        QVERIFY(QFile::remove(program));

        ModalWatcher watcher;
        MCsMainWindow window("en", kType, "Tests", "/bin/true", QString());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        auto *table = window.findChild<QTableWidget *>("taskTable");
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, kWaitMs);
        table->selectRow(0);
        window.onToggleTaskEnabled();
        QTRY_VERIFY_WITH_TIMEOUT(watcher.sawText("Failed to toggle task status."), kWaitMs);
        QVERIFY2(watcher.sawText("Invalid targetProgram: Program file does not exist: " + program),
                 qPrintable(watcher.seen().last().text));
        QCOMPARE(raw.data("task.get", {{"taskId", taskId}}).value("task").toObject().value("enabled").toBool(true),
                 false);
    }

    // The notice about the parameter file and the question about the empty
    // task list never stand over each other: the question waits until the
    // notice is closed, then comes once.
    void startNoticesComeOneAfterTheOther()
    {
        QTemporaryDir logDir;
        QVERIFY(logDir.isValid());
        Scheduler::Logger &logger = Scheduler::Logger::instance();
        const Scheduler::LogLevel oldLevel = logger.minLevel();
        logger.setLogFilePath(logDir.filePath("manager.log"));
        logger.setMinLevel(Scheduler::LogLevel::DEBUG);
        const auto logText = [&] {
            QFile f(logDir.filePath("manager.log"));
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };

        KestrineProcess service;
        KestrineClient raw;
        QVERIFY(service.start(&raw)); // an empty store
        raw.close();

        MCsMainWindow window("en", kType, "Tests", "/bin/true", QString());
        window.show();
        Scheduler::MCsManagerEntry::reportParameterTextProblem(&window, QStringLiteral("[1, 2]"));
        QPointer<QMessageBox> notice = window.findChild<QMessageBox *>("parameterFileProblem");
        QVERIFY(notice);

        // Watches every box as it shows and answers the question with No.
        int mostVisible = 0;
        QStringList shown; // titles in the order they first showed
        int questions = 0;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, &window, [&] {
            QList<QMessageBox *> visible;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                    visible << box;
            mostVisible = qMax(mostVisible, int(visible.size()));
            for (QMessageBox *box : visible) {
                if (!shown.contains(box->windowTitle()))
                    shown << box->windowTitle();
                if (box->windowTitle() == "No Tasks Found") {
                    ++questions;
                    box->button(QMessageBox::No)->click();
                }
            }
        });
        poll.start();

        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        // The window's check came while the notice was open, and held back.
        QTRY_VERIFY2_WITH_TIMEOUT(logText().contains("The empty task list check waits until 'Program parameters' is closed"),
                                  qPrintable(logText()), kWaitMs);
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(shown, QStringList{"Program parameters"});

        notice->button(QMessageBox::Ok)->click();
        QTRY_COMPARE_WITH_TIMEOUT(questions, 1, kWaitMs);
        QCOMPARE(shown, (QStringList{"Program parameters", "No Tasks Found"}));
        QCOMPARE(mostVisible, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!notice, kWaitMs); // closed and gone

        poll.stop();
        logger.setMinLevel(oldLevel);
        logger.setLogFilePath(QString());
    }
};

QTEST_MAIN(TestMainWindowService)
#include "tst_main_window_service.moc"
