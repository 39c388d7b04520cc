// The manager's window against a real Kestrine on a private store: the group
// tree of one task type and its task table (every type's tasks without a
// group), the task and group actions, also on another type's tasks, moving
// tasks by dropping them on a group, and the coloured activity log.

#include "scheduler/service/support/KestrineProcess.h"
#include "scheduler/manager/MCsGroupTreeWidget.h"
#include "scheduler/manager/MCsMainWindow.h"
#include "scheduler/manager/MCsTaskDialog.h"
#include "scheduler/manager/MCsTaskTableWidget.h"
#include "scheduler/manager/support/ModalWatcher.h"

#include <QAction>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

using Scheduler::MCsGroupTreeWidget;
using Scheduler::MCsMainWindow;
using Scheduler::MCsTaskTableWidget;

// One service process and one manager window serve all the slots, which run in declared order and
// build on each other: the group counts, the deleted task and the log entries checked late come
// from earlier slots. Data is created, and the stored truth read back, through `m_raw`, a
// connection of its own beside the window's. The window is driven through its buttons, menu
// actions and public slots and read through its widgets, while `m_watcher` answers message boxes
// and remembers them. A slot that expects a box clears that memory afterwards, because others
// require it to be empty. Adding, moving or reordering slots therefore means checking the counts
// further down.
class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    // An upper bound only: the QTRY macros go on as soon as their condition holds.
    static constexpr int kWaitMs = 30000;
    // The type the shared window manages. Tasks and groups made with another type are there to
    // show where the window includes or leaves out foreign entries.
    static constexpr const char *kType = "task_type.test";

    KestrineProcess m_service;
    KestrineClient m_raw;
    // Paths of the scripts the tasks run: one exits 0, one exits 3, and one sleeps three seconds
    // before it exits 0.
    QString m_ok;
    QString m_fail;
    QString m_slow;
    // Group ids as the service returned them, not the display names.
    QString m_morning;
    QString m_evening;
    QHash<QString, QString> m_ids; // task name -> id
    std::unique_ptr<MCsMainWindow> m_window;
    ModalWatcher m_watcher;

    // Only builds the JSON; createTask() sends it. The time of day wraps at midnight: built at
    // 23:50:00, the task is due daily at 00:10:00. The "queue" policy is what lets a run wait
    // behind another one in the busy type test.
    QJsonObject task(const QString &name, const QString &program, const QString &groupId, bool enabled = true,
                     const QString &type = kType) const
    {
        // Due in twenty minutes, so the countdown moves every second.
        const QString at = QTime::currentTime().addSecs(20 * 60).toString("HH:mm:ss");
        return QJsonObject{{"name", name},
                           {"programName", "tests"},
                           {"targetProgram", program},
                           {"type", type},
                           {"enabled", enabled},
                           {"groupId", groupId},
                           {"policyConcurrency", "queue"},
                           {"paramsJson", QJsonObject{{"startRecordingOn",
                                                       QJsonObject{{"mode", "EveryDay"}, {"dailyTime", at}}}}}};
    }
    // Remembers the id under the task's name, so later slots can refer to tasks by name; a second
    // task of the same name would replace the first one's id. A reply without an id gives an empty
    // string, which callers check.
    QString createTask(const QJsonObject &t)
    {
        const QString id = m_raw.data("task.create", {{"task", t}}).value("taskId").toString();
        m_ids.insert(t.value("name").toString(), id);
        return id;
    }
    // Gives an empty string when the reply holds no group id. The type decides which manager
    // window lists the group.
    QString createGroup(const QString &name, const QString &color, const QString &type = kType)
    {
        return m_raw.data("group.create", {{"group", QJsonObject{{"name", name}, {"color", color}, {"taskType", type}}}})
            .value("groupId")
            .toString();
    }
    // Asks the service rather than the table, to prove that a change was stored and not merely
    // displayed.
    QJsonObject serviceTask(const QString &name) { return m_raw.data("task.get", {{"taskId", m_ids.value(name)}}).value("task").toObject(); }

    // The widgets are looked up by object name on each call, so these helpers work only while
    // `m_window` exists.
    MCsGroupTreeWidget *tree() const { return m_window->findChild<MCsGroupTreeWidget *>("groupTree"); }
    MCsTaskTableWidget *table() const { return m_window->findChild<MCsTaskTableWidget *>("taskTable"); }
    QPushButton *button(const char *name) const { return m_window->findChild<QPushButton *>(name); }

    // A group that is not in the tree gives an empty string, so a QTRY comparison can poll this
    // while the tree is being rebuilt.
    QString groupText(const QString &groupId) const
    {
        QTreeWidgetItem *item = m_window->findGroupItem(groupId);
        return item ? item->text(0) : QString();
    }
    // Callers read the table straight after this, so the window has to refill it before
    // setCurrentItem() returns.
    void selectGroup(const QString &groupId)
    {
        QTreeWidgetItem *item = m_window->findGroupItem(groupId);
        QVERIFY(item);
        tree()->setCurrentItem(item);
        QCOMPARE(m_window->currentGroupId(), groupId);
    }
    // Finds the row by the name in column 0, or gives -1. Rows are looked up afresh each time
    // because a refresh may rebuild or reorder them.
    int rowOf(const QString &name) const
    {
        for (int row = 0; row < table()->rowCount(); ++row)
            if (table()->item(row, 0) && table()->item(row, 0)->text() == name)
                return row;
        return -1;
    }
    // The columns used here are 0 name, 1 type, 2 enabled state, 3 countdown and 4 last result. A
    // missing row, a missing cell and an empty cell all give an empty string.
    QString cell(const QString &name, int column) const
    {
        const int row = rowOf(name);
        return row < 0 || !table()->item(row, column) ? QString() : table()->item(row, column)->text();
    }
    // Sorted, so comparisons do not depend on the table's row order. Each row must have an item in
    // column 0.
    QStringList names() const
    {
        QStringList list;
        for (int row = 0; row < table()->rowCount(); ++row)
            list << table()->item(row, 0)->text();
        list.sort();
        return list;
    }
    void selectTasks(const QStringList &taskNames)
    {
        // The rows are added one by one below, so whatever was selected before has to go first.
        table()->clearSelection();
        for (const QString &n : taskNames) {
            const int row = rowOf(n);
            QVERIFY2(row >= 0, qPrintable(n));
            table()->selectionModel()->select(table()->model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    // Matches the visible text exactly, hence the English labels of a window opened with "en". The
    // callers trigger the action without opening the menu; an unknown text gives null.
    QAction *menuAction(const QString &text) const
    {
        for (QAction *a : m_window->groupMenu()->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

private slots:
    // The service and its data come first and the window last, so that the window finds tasks when
    // it connects and has no reason to offer creating one.
    void initTestCase()
    {
        m_ok = m_service.writeScript("ok.sh", "exit 0");
        m_fail = m_service.writeScript("fail.sh", "exit 3");
        m_slow = m_service.writeScript("slow.sh", "sleep 3; exit 0");
        QVERIFY(m_service.start(&m_raw));
        m_morning = createGroup("Morning", "#3366cc");
        m_evening = createGroup("Evening", "#cc6633");
        QVERIFY(!m_morning.isEmpty() && !m_evening.isEmpty());
        QVERIFY(!createGroup("Screens", "#777777", "task_type.screen_record").isEmpty());
        // The starting state the later counts build on: two tasks in Morning, a switched-off one
        // in Evening, one of this type without a group, and one of another type without a group.
        QVERIFY(!createTask(task("alpha", m_ok, m_morning)).isEmpty());
        QVERIFY(!createTask(task("beta", m_fail, m_morning)).isEmpty());
        QVERIFY(!createTask(task("gamma", m_ok, QString())).isEmpty());
        QVERIFY(!createTask(task("delta", m_ok, m_evening, false)).isEmpty());
        QVERIFY(!createTask(task("screen", m_ok, QString(), true, "task_type.screen_record")).isEmpty());

        // Confirms the "Are you sure" questions. Any other box gets NoButton and is judged by the
        // tests through seen().
        m_watcher.setHandler([](QMessageBox *box) {
            return box->text().startsWith("Are you sure") ? QMessageBox::Yes : QMessageBox::NoButton;
        });
        m_window = std::make_unique<MCsMainWindow>("en", kType, "Tests", m_ok, QString());
        m_window->show();
        QTRY_COMPARE_WITH_TIMEOUT(int(m_window->state()), int(MCsMainWindow::Connected), kWaitMs);
        QCOMPARE(m_window->statusLabel()->text(), QString("Connected"));
        // The tree may still be empty when the state turns to Connected, so its first fill is
        // waited for separately.
        QTRY_VERIFY_WITH_TIMEOUT(tree()->topLevelItemCount() > 0, kWaitMs);
    }

    void cleanupTestCase()
    {
        // Closes the window while the service and the watcher still exist, rather than leaving it
        // to the order in which the members are destroyed.
        m_window.reset();
    }

    void groupTreeShowsTheTypesGroupsWithCounts()
    {
        // alpha and beta. Once this count is there the same fill has brought the other groups, so
        // they are compared without waiting.
        QTRY_COMPARE_WITH_TIMEOUT(groupText(m_morning), QString("Morning (2)"), kWaitMs);
        QCOMPARE(groupText(m_evening), QString("Evening (1)"));
        QCOMPARE(m_window->findGroupItem(m_morning)->foreground(0).color(), QColor("#3366cc"));
        // The built-in group is found by the fixed id "ungrouped". Its count is read as a number
        // from the role after the id's, which does not depend on the label's wording.
        QTreeWidgetItem *ungrouped = m_window->findGroupItem("ungrouped");
        QVERIFY(ungrouped);
        // Only gamma: the screen-recording task has no place in this window.
        QCOMPARE(ungrouped->data(0, Qt::UserRole + 1).toInt(), 1);
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            QVERIFY2(!tree()->topLevelItem(i)->text(0).startsWith("Screens"), "a group of another type is shown");
        QVERIFY(button("createGroupButton")->isEnabled());
        QVERIFY(!button("editButton")->isEnabled());
        QVERIFY(m_watcher.seen().isEmpty()); // tasks exist: no "create one now?" prompt
    }

    void taskTableShowsTheSelectedGroupsTasks()
    {
        // Without a group: the tasks of every type, each naming its type.
        tree()->clearSelection();
        m_window->refreshTaskTable();
        QCOMPARE(names(), QStringList({"alpha", "beta", "delta", "gamma", "screen"}));
        // The label is fetched once and read again after each selection, as its text follows the
        // table.
        auto *count = m_window->findChild<QLabel *>("taskCountLabel");
        QCOMPARE(count->text(), QString("Tasks: 5"));
        QCOMPARE(cell("screen", 1), QString("Ostrel"));
        QCOMPARE(cell("gamma", 1), QString("Test Task"));

        selectGroup(m_morning);
        QCOMPARE(names(), QStringList({"alpha", "beta"}));
        QCOMPARE(count->text(), QString("Tasks: 2 (in Morning)"));
        QCOMPARE(cell("alpha", 1), QString("Test Task")); // the task dialog's name for the type
        QCOMPARE(cell("alpha", 2), QString("Enabled"));
        QCOMPARE(table()->item(rowOf("alpha"), 2)->foreground().color(), QColor(Qt::darkGreen));
        // No run has happened yet, so the last result is blank. This holds only while this slot
        // comes before those that start alpha.
        QCOMPARE(cell("alpha", 4), QString());
        // A type name is read whole: a column too narrow for it widens on the
        // next refresh instead of eliding it.
        table()->horizontalHeader()->resizeSection(1, 10);
        m_window->refreshTaskTable();
        // Starting from 10 pixels, the column must have grown to at least the width of the type
        // name in the table's own font.
        QVERIFY2(table()->columnWidth(1) >= table()->fontMetrics().horizontalAdvance(cell("alpha", 1)),
                 qPrintable(QString::number(table()->columnWidth(1))));

        selectGroup(m_evening);
        QCOMPARE(names(), QStringList({"delta"}));
        QCOMPARE(cell("delta", 2), QString("Disabled"));
        QCOMPARE(table()->item(0, 2)->foreground().color(), QColor(Qt::gray));
        QVERIFY(button("editGroupButton")->isEnabled());

        selectGroup("ungrouped");
        QCOMPARE(names(), QStringList({"gamma"}));
        QCOMPARE(count->text(), QString("Tasks: 1 (in Ungrouped)"));
        // The built-in group can be neither edited nor deleted, unlike Evening just above.
        QVERIFY(!button("editGroupButton")->isEnabled());
        QVERIFY(!button("deleteGroupButton")->isEnabled());
    }

    // The once-a-second update reads the manager's own type only: a change
    // to another type's task shows at the next full refresh, while one to
    // its own type's task shows by itself.
    void statusUpdateKeepsToItsOwnType()
    {
        tree()->clearSelection();
        m_window->refreshTaskTable();
        // The starting point: both tasks are switched on, so a later "Disabled" can only come from
        // the requests below.
        QCOMPARE(cell("screen", 2), QString("Enabled"));
        QCOMPARE(cell("gamma", 2), QString("Enabled"));
        QVERIFY(m_raw.request("task.disable", {{"taskId", m_ids.value("screen")}}).value("ok").toBool());
        QVERIFY(m_raw.request("task.disable", {{"taskId", m_ids.value("gamma")}}).value("ok").toBool());
        // Both changed before the update that shows gamma's read the list.
        QTRY_COMPARE_WITH_TIMEOUT(cell("gamma", 2), QString("Disabled"), kWaitMs);
        // Still the old value, although the service already has the task switched off: the
        // periodic update passed it by.
        QCOMPARE(cell("screen", 2), QString("Enabled"));
        m_window->onRefreshTaskList();
        QCOMPARE(cell("screen", 2), QString("Disabled"));
        QCOMPARE(table()->item(rowOf("screen"), 2)->foreground().color(), QColor(Qt::gray));

        // Both are switched on again, so the following slots find the state that initTestCase()
        // set up.
        QVERIFY(m_raw.request("task.enable", {{"taskId", m_ids.value("screen")}}).value("ok").toBool());
        QVERIFY(m_raw.request("task.enable", {{"taskId", m_ids.value("gamma")}}).value("ok").toBool());
        m_window->onRefreshTaskList();
        QCOMPARE(cell("screen", 2), QString("Enabled"));
        QCOMPARE(cell("gamma", 2), QString("Enabled"));
        QVERIFY(m_watcher.seen().isEmpty());
    }

    // Another type's task listed without a group is run and deleted like any
    // other; editing it warns of the type mismatch first.
    void anotherTypesTaskIsRunEditedAndDeleted()
    {
        const QString id = createTask(task("snap", m_ok, QString(), true, "task_type.screen_record"));
        QVERIFY(!id.isEmpty());
        tree()->clearSelection();
        m_window->refreshTaskTable();
        QCOMPARE(cell("snap", 1), QString("Ostrel"));

        selectTasks({"snap"});
        button("triggerButton")->click();
        QVERIFY2(m_watcher.seen().isEmpty(), "running another type's task reported a failure");
        QCOMPARE(m_window->statusBar()->currentMessage(), QString("Task 'snap' started."));
        // Asks the service for the run's status, since the periodic update does not follow a task
        // of another type. It is empty as long as no run is listed, which keeps the wait below
        // going.
        const auto lastRun = [&] {
            const QJsonArray runs = m_raw.data("taskrun.list", {{"taskId", id}}).value("runs").toArray();
            return runs.isEmpty() ? QString() : runs.at(0).toObject().value("status").toString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(lastRun(), QString("success"), kWaitMs);
        // Only a full refresh brings the result of another type's task into the table.
        m_window->onRefreshTaskList();
        QCOMPARE(cell("snap", 4), QString("Success"));

        // The dialog opens after the warning; closed unsaved, it changes nothing.
        QTimer closeDialog;
        // onEditTask() blocks in its modal windows, so the test can act only from a timer that
        // fires inside their event loops.
        closeDialog.setInterval(50);
        connect(&closeDialog, &QTimer::timeout, m_window.get(), [] {
            // While a message box is open the timer leaves it alone: the watcher has to answer the
            // warning before the edit dialog can appear.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<QMessageBox *>(w) && w->isVisible())
                    return;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<Scheduler::MCsTaskDialog *>(w); dialog && dialog->isVisible())
                    dialog->reject();
        });
        closeDialog.start();
        selectTasks({"snap"});
        m_window->onEditTask();
        closeDialog.stop();
        // Exactly one box, the mismatch warning; a failed save or load would have added another.
        QCOMPARE(m_watcher.seen().size(), 1);
        QCOMPARE(m_watcher.seen().first().text, QString("Task type mismatch!"));
        QCOMPARE(serviceTask("snap").value("type").toString(), QString("task_type.screen_record"));
        m_watcher.clear();

        selectTasks({"snap"});
        button("deleteButton")->click();
        QCOMPARE(m_watcher.seen().size(), 1);
        QCOMPARE(m_watcher.seen().first().text, QString("Are you sure you want to delete task 'snap'?"));
        // The row is gone as soon as the click returns, since the confirmation and the deletion
        // both run within it.
        QCOMPARE(rowOf("snap"), -1);
        QCOMPARE(m_raw.request("task.get", {{"taskId", id}}).value("ok").toBool(), false);
        // Later slots require that no box was seen, so the expected one is forgotten here.
        m_watcher.clear();
    }

    void countdownMoves()
    {
        selectGroup(m_morning);
        const QString first = cell("alpha", 3);
        // A text such as "18m 30s left" meets both checks. The task is due twenty minutes after it
        // was created, which leaves minutes to show unless the earlier slots took very long.
        QVERIFY2(first.endsWith("s left") && first.contains("m "), qPrintable(first));
        QTRY_VERIFY_WITH_TIMEOUT(cell("alpha", 3) != first, kWaitMs);
        QVERIFY(cell("alpha", 3).endsWith("s left"));
    }

    // alpha's script exits 0 and beta's exits 3. A run that fails is an outcome shown in the
    // table, not a failed request, so no message box may appear in either case.
    void runNowShowsTheOutcome()
    {
        selectGroup(m_morning);
        selectTasks({"alpha"});
        QVERIFY(button("triggerButton")->isEnabled());
        button("triggerButton")->click();
        QVERIFY2(m_watcher.seen().isEmpty(), "trigger reported a failure");
        QTRY_COMPARE_WITH_TIMEOUT(cell("alpha", 4), QString("Success"), kWaitMs);
        QCOMPARE(table()->item(rowOf("alpha"), 4)->foreground().color(), QColor(Qt::darkGreen));

        selectTasks({"beta"});
        button("triggerButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(cell("beta", 4), QString("Failed"), kWaitMs);
        QCOMPARE(table()->item(rowOf("beta"), 4)->foreground().color(), QColor(Qt::red));
        QVERIFY(m_watcher.seen().isEmpty());
    }

    void aBusyTypeQueuesTheRunAndSaysSo()
    {
        // Both tasks stay in Evening for the rest of the run and are part of the five counted
        // after the drop test.
        createTask(task("slow", m_slow, m_evening));
        createTask(task("waiting", m_ok, m_evening));
        selectGroup(m_evening);
        selectTasks({"slow"});
        button("triggerButton")->click();
        // The second trigger has to come within the three seconds the slow script runs, or there
        // would be nothing to queue behind.
        selectTasks({"waiting"});
        button("triggerButton")->click();
        QVERIFY2(m_watcher.seen().isEmpty(), "a queued run was reported as a failure");
        QVERIFY2(m_window->statusBar()->currentMessage().contains("queued"),
                 qPrintable(m_window->statusBar()->currentMessage()));
        // Success arrives only after the slow run has ended and the queued one has had its turn.
        QTRY_COMPARE_WITH_TIMEOUT(cell("waiting", 4), QString("Success"), kWaitMs);
    }

    void groupMenuDisablesAndEnablesItsTasks()
    {
        selectGroup(m_evening);
        QTreeWidgetItem *evening = m_window->findGroupItem(m_evening);
        QVERIFY(evening);
        QVERIFY(menuAction("Enable All Tasks"));
        menuAction("Enable All Tasks")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(cell("delta", 2), QString("Enabled"), kWaitMs);
        // Converting through QVariant accepts the flag as a JSON boolean or as a number: true and
        // 1 both give 1.
        QCOMPARE(serviceTask("delta").value("enabled").toVariant().toInt(), 1);

        menuAction("Disable All Tasks")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(cell("delta", 2), QString("Disabled"), kWaitMs);
        QCOMPARE(serviceTask("delta").value("enabled").toVariant().toInt(), 0);

        // One task on its own.
        selectTasks({"delta"});
        m_window->onToggleTaskEnabled();
        QTRY_COMPARE_WITH_TIMEOUT(cell("delta", 2), QString("Enabled"), kWaitMs);
        QCOMPARE(serviceTask("delta").value("enabled").toVariant().toInt(), 1);
        QVERIFY(m_watcher.seen().isEmpty());
    }

    void deleteAsksThenDeletesOnlyTheFirstSelected()
    {
        tree()->clearSelection();
        m_window->refreshTaskTable();
        selectTasks({"gamma"});
        // Cleared first, so that the single box counted below is the one this click opens.
        m_watcher.clear();
        button("deleteButton")->click();
        QCOMPARE(m_watcher.seen().size(), 1);
        QCOMPARE(m_watcher.seen().first().text, QString("Are you sure you want to delete task 'gamma'?"));
        QCOMPARE(rowOf("gamma"), -1);
        QVERIFY(m_raw.request("task.get", {{"taskId", m_ids.value("gamma")}}).value("ok").toBool() == false);
        // gamma was the only task of this type without a group, so the count falls from 1 to 0. It
        // is polled because the tree may catch up later than the table.
        QTRY_COMPARE_WITH_TIMEOUT(m_window->findGroupItem("ungrouped")->data(0, Qt::UserRole + 1).toInt(), 0, kWaitMs);
        m_watcher.clear();
    }

    void droppingTasksOnAGroupMovesThem()
    {
        selectGroup(m_morning);
        selectTasks({"alpha", "beta"});
        // Taken while the rows are still selected; the drop below empties this view.
        const QStringList ids = table()->selectedTaskIds();
        QCOMPARE(ids.size(), 2);

        // The drag the table starts, delivered to the tree's own handlers.
        std::unique_ptr<QMimeData> mime(MCsTaskTableWidget::mimeDataForTaskIds(ids));
        // The centre of Evening's row in viewport coordinates, as the events are sent to the
        // viewport.
        const QPoint at = tree()->visualItemRect(m_window->findGroupItem(m_evening)).center();
        // Enter, move and drop are sent in the order of a real drag, each with the same position
        // and mime data, and the tree has to accept every one.
        QDragEnterEvent enter(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree()->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree()->viewport(), &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(at, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree()->viewport(), &drop);
        QVERIFY(drop.isAccepted());

        QVERIFY(m_watcher.seen().isEmpty());
        // Checked without waiting: by the time the drop event returns, the window has asked the
        // service to move the tasks.
        QCOMPARE(serviceTask("alpha").value("groupId").toString(), m_evening);
        QCOMPARE(serviceTask("beta").value("groupId").toString(), m_evening);
        QTRY_COMPARE_WITH_TIMEOUT(groupText(m_morning), QString("Morning (0)"), kWaitMs);
        // delta, slow and waiting were already there; alpha and beta make five.
        QCOMPARE(groupText(m_evening), QString("Evening (5)"));
        QCOMPARE(names(), QStringList()); // the Morning view is now empty

        // One task back onto "ungrouped".
        selectGroup(m_evening);
        selectTasks({"alpha"});
        // Calls the slot that receives the tree's drops directly, as the event path has been shown
        // above.
        m_window->onTasksDroppedOnGroup(table()->selectedTaskIds(), "ungrouped");
        // Either form counts as being without a group in the service's record: no group id at all,
        // or the built-in id.
        QVERIFY(serviceTask("alpha").value("groupId").toString().isEmpty()
                || serviceTask("alpha").value("groupId").toString() == "ungrouped");
        // gamma was deleted earlier and left 0, so alpha alone makes 1.
        QTRY_COMPARE_WITH_TIMEOUT(m_window->findGroupItem("ungrouped")->data(0, Qt::UserRole + 1).toInt(), 1, kWaitMs);
    }

    // The entries looked for were written by earlier slots: the creations at the start, gamma's
    // deletion and delta being switched on. Run alone, this slot would not find them all.
    void activityLogShowsTheAuditTrailInColour()
    {
        button("refreshLogButton")->click();
        auto *log = m_window->findChild<QTextEdit *>("logView");
        const QString text = log->toPlainText();
        QVERIFY2(text.contains("Task 'alpha' created (schedule: Every Day)"), qPrintable(text));
        QVERIFY(text.contains("Task 'gamma' deleted"));
        QVERIFY(text.contains("Task 'delta' enabled"));
        QVERIFY(text.contains("Group 'Morning' created"));
        QVERIFY(!text.contains("'screen'")); // another type's trail is not shown

        // Maps each run of equally formatted text to its colour. A text that occurs twice keeps
        // the later colour, and one that is not found gives an invalid colour, which fails the
        // comparison.
        QHash<QString, QColor> colours;
        for (QTextBlock block = log->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                colours.insert(it.fragment().text(), it.fragment().charFormat().foreground().color());
        QCOMPARE(colours.value("Task 'gamma' deleted"), QColor("#e67e22"));
        QCOMPARE(colours.value("Task 'delta' enabled"), QColor("#2c3e50"));
        QCOMPARE(colours.value("Group 'Morning' created"), QColor("#27ae60"));
        // The newest entry is at the bottom.
        QVERIFY(text.lastIndexOf("Task 'gamma' deleted") > text.indexOf("Task 'alpha' created"));
    }

    // A window in another language names the service's built-in group in it
    // (another type's window, as one manager per type may connect).
    void builtInGroupInTheWindowsLanguage()
    {
        // Runs beside the shared window, which stays connected; a window of the same type could
        // not be used here.
        MCsMainWindow german("de", "task_type.screen_record", "Tests", m_ok, QString());
        german.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(german.state()), int(MCsMainWindow::Connected), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(german.findGroupItem("ungrouped"), kWaitMs);
        // The one task counted is "screen": "snap" has been deleted, and alpha, also without a
        // group, is of the other type.
        QCOMPARE(german.findGroupItem("ungrouped")->text(0), QString("Ohne Gruppe (1)"));
    }
};

// Provides main() with a QApplication and runs the slots in declared order, between initTestCase()
// and cleanupTestCase().
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
