// The task and group dialogs against a real Kestrine on a private store:
// what a user fills in is saved, stored and read back into the same dialog;
// bad input is refused with a clear message before anything is sent.

#include "scheduler/service/support/KestrineProcess.h"
#include "scheduler/client/MCsSchedulerClient.h"
#include "scheduler/manager/MCsDynamicFormWidget.h"
#include "scheduler/manager/MCsFileSizeSpinBox.h"
#include "scheduler/manager/MCsGroupDialog.h"
#include "scheduler/manager/MCsManagerEntry.h"
#include "scheduler/manager/MCsTaskDialog.h"
#include "scheduler/manager/support/ModalWatcher.h"
#include "tests/support/FocusWalk.h"

#include <QCheckBox>
#include <QCommandLineParser>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimeEdit>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Scheduler;

namespace {
// The one task type the client, the tasks and the groups here use. Its lists therefore also show
// what earlier tests stored, which is why the tests look things up by a name of their own.
constexpr const char *kType = "task_type.audio_record";
// Upper limit for the polling waits, not a delay: a QTRY check goes on as soon as its condition
// holds.
constexpr int kWaitMs = 30000;

// Finds a widget at any depth by its object name, so the object names in the dialogs are part of
// what these tests depend on. A wrong name or type gives null, and the warning tells which widget
// was asked for.
template <typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("no child %s", name);
    return c;
}

// Presses the real Save button, so the dialog's own checks and sending run as they do for a user.
// The outcome may come later: callers wait for a message or for result() with a QTRY check.
void clickSave(QDialog *d)
{
    child<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Save)->click();
}

// Parameters without their dynamic part, which the form owns.
QJsonObject withoutDynamic(QJsonObject o)
{
    o.remove("dynamicParams");
    return o;
}
} // namespace

// Drives the dialogs through their widgets and checks the outcome on three sides: the messages
// m_watcher noted, the dialog's result, and what m_client reads back from the service. Qt Test
// runs the private slots in the order they are declared, and a slot ending in _data supplies the
// rows for its namesake. Service, store and remembered settings are shared by the whole run, so
// stored names must differ from test to test and counts are compared with an earlier count, not
// with zero.
class TestTaskDialog : public QObject
{
    Q_OBJECT

private:
    // Declared first so that it is destroyed last: the settings folder outlives the service and
    // the client declared below it.
    QTemporaryDir m_config;
    KestrineProcess m_service;
    MCsSchedulerClient m_client;
    // Path of the script written in initTestCase; newDialog passes it to each dialog as the
    // program to run.
    QString m_program;
    // Collects the title and text of message boxes. Entries pile up until clear(), so a test
    // clears it just before the click whose message it wants to read.
    ModalWatcher m_watcher;

    // Asks the service afresh on each call and matches the name exactly, so a name stored with
    // stray blanks is not found. Returning the whole list lets callers tell "stored once" from
    // "stored twice" and "not stored".
    QList<TaskInfo> tasksNamed(const QString &name)
    {
        QList<TaskInfo> found;
        for (const TaskInfo &t : m_client.listTasksByType(kType))
            if (t.name == name)
                found << t;
        return found;
    }

    // Opens a shown dialog that the caller owns. An empty taskId makes a new task, an id edits the
    // stored one; params is the JSON text of values the starting program dictates. An empty
    // programName serves the test that expects it to be refused.
    std::unique_ptr<MCsTaskDialog> newDialog(const QString &taskId = QString(), const QString &params = QString(),
                                             const QString &programName = QStringLiteral("Purlwave"))
    {
        auto d = std::make_unique<MCsTaskDialog>(&m_client, taskId, programName, m_program, params, QString());
        d->show();
        return d;
    }

private slots:
    // Runs once before the other slots; if a check fails here, Qt Test runs none of them. The
    // settings folder is redirected first, before the service starts and before a dialog can read
    // or write remembered values.
    void initTestCase()
    {
        // Remembered values go to a private settings folder.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
        // Needed only to start the service; it is closed again before m_client, which the tests
        // use, connects.
        KestrineClient raw;
        QVERIFY(m_service.start(&raw));
        raw.close();
        m_program = m_service.writeScript("recorder.sh", "exit 0");
        m_client.setClientType(kType);
        QVERIFY(m_client.connectToDaemon(10, 500));
    }

    // Each row takes a different start mode and pairs it with a stop mode, an after action and a
    // display mode, so the values are covered without trying every combination. The strings are
    // the ones the dialog's setters take and the stored task carries.
    void savedTaskReadsBackIntoTheSameDialog_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("customOutput");
        QTest::newRow("specified time, no stop") << "SpecifiedTime" << "None" << "None" << "Show" << false;
        QTest::newRow("every day, by duration") << "EveryDay" << "ByDuration" << "CloseProgram" << "Minimize" << false;
        QTest::newRow("every week, by file size") << "EveryWeek" << "ByFileSize" << "None" << "Hide" << true;
        QTest::newRow("monitor app, at time") << "monitorApp" << "AtTime" << "ShutdownComputer" << "Show" << false;
        QTest::newRow("monitor folder, by duration") << "monitorFolder" << "ByDuration" << "None" << "Show" << true;
    }

    // Fills the dialog, keeps the JSON it builds, saves, and compares that JSON twice: with the
    // parameters the service stored, and with what a second dialog builds after loading the stored
    // task.
    void savedTaskReadsBackIntoTheSameDialog()
    {
        QFETCH(QString, start);
        QFETCH(QString, stop);
        QFETCH(QString, after);
        QFETCH(QString, display);
        QFETCH(bool, customOutput);
        // The row's tag is part of the name, so tasksNamed finds just this row's task although all
        // rows share one store.
        const QString name = QStringLiteral("round trip ") + QTest::currentDataTag();

        auto d = newDialog();
        // Two blanks before and one after. The lookup further down uses the bare name, so it
        // succeeds only if the blanks were trimmed before storing.
        child<QLineEdit>(d.get(), "nameEdit")->setText(QStringLiteral("  ") + name + QStringLiteral(" "));
        d->setStartMode(start);
        d->setStopMode(stop);
        d->setAfterAction(after);
        d->setDisplayMode(display);
        QCOMPARE(d->currentStartMode(), start);
        // From here on the fields of all modes are filled, whatever the row chose. A value in a
        // panel that is not in use must either stay out of the JSON or survive the round trip, or
        // the comparison with the edit dialog fails.
        child<QTimeEdit>(d.get(), "dailyTimeEdit")->setTime(QTime(7, 30, 15));
        child<QCheckBox>(d.get(), "weekdayCheckMon")->setChecked(true);
        child<QCheckBox>(d.get(), "weekdayCheckFri")->setChecked(true);
        child<QTimeEdit>(d.get(), "weeklyTimeEdit")->setTime(QTime(18, 0, 0));
        child<QLineEdit>(d.get(), "monitorProgramEdit")->setText(m_program);
        child<QLineEdit>(d.get(), "monitorFolderPathEdit")->setText(m_service.dir());
        // Blanks around each piece and the empty piece after the last comma must go: the stored
        // array is checked to be .mp4 and .mkv only.
        child<QLineEdit>(d.get(), "monitorFileExtensionsEdit")->setText(" .mp4, .mkv ,");
        // Entered in minutes but stored in seconds: 90 * 60 = 5400, the durationSeconds checked
        // below for the ByDuration rows.
        child<QSpinBox>(d.get(), "durationMinutesSpin")->setValue(90);
        // 5 * 1073741824 = 5368709120 bytes, more than 32 bits hold. The LL suffixes keep the
        // multiplication itself in 64 bits.
        d->fileSizeSpinBox()->setBytes(5LL * 1073741824LL);
        // Two days ahead, because a stop time in the past is refused.
        child<QDateTimeEdit>(d.get(), "stopAtTimeEdit")->setDateTime(QDateTime::currentDateTime().addDays(2));
        child<QLineEdit>(d.get(), "openUrlEdit")->setText("https://example.org/stream");
        child<QSpinBox>(d.get(), "sleepAfterSecondsSpin")->setValue(12);
        if (customOutput) {
            // The folder field counts only with this choice made, and it must name a folder that
            // exists; the service's own folder does.
            child<QRadioButton>(d.get(), "useCustomOutputRadio")->setChecked(true);
            child<QLineEdit>(d.get(), "customFolderEdit")->setText(m_service.dir());
        }
        // The form builds its inputs from the type's schema, so they are found by field key and
        // not by object name. The cast holds only while this field is shown as a combo box.
        qobject_cast<QComboBox *>(d->dynamicForm()->inputFor("Bitrate"))->setCurrentText("320 Kbps");

        // Taken before the click, while the dialog still holds exactly what was entered; it is the
        // reference for both comparisons below.
        const QJsonObject sent = d->buildTaskJson();
        m_watcher.clear();
        clickSave(d.get());
        // Waits for any message first and then checks which one came, so a refusal fails at once
        // with its own text instead of running into the timeout for Accepted.
        QTRY_VERIFY_WITH_TIMEOUT(!m_watcher.seen().isEmpty(), kWaitMs);
        QVERIFY2(m_watcher.sawText("Task created successfully."), qPrintable(m_watcher.seen().value(0).text));
        QTRY_COMPARE_WITH_TIMEOUT(d->result(), int(QDialog::Accepted), kWaitMs);

        const QList<TaskInfo> stored = tasksNamed(name);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored[0].scheduleMode, start);
        // Compares the complete parameter object, so a key the service drops, adds or changes
        // fails here even if no check below names it.
        QCOMPARE(stored[0].paramsJson, sent.value("paramsJson").toObject());
        const QJsonObject startOn = stored[0].paramsJson.value("startRecordingOn").toObject();
        if (start == "monitorFolder")
            QCOMPARE(startOn.value("monitorFileExtensions").toArray(), (QJsonArray{".mp4", ".mkv"}));
        if (start == "EveryWeek")
            QCOMPARE(startOn.value("weeklyDays").toArray(), (QJsonArray{"Mon", "Fri"}));
        if (stop == "ByDuration")
            QCOMPARE(stored[0].paramsJson.value("autoStopCondition").toObject().value("durationSeconds").toInt(), 5400);

        // Only the id is passed, no parameters, so the values this dialog shows for the task have
        // to come from the service.
        auto edit = newDialog(stored[0].id);
        QCOMPARE(edit->windowTitle(), QString("Edit Task"));
        // The whole JSON again, name and program included: a field the dialog saves but does not
        // load back shows up as a difference here.
        QCOMPARE(edit->buildTaskJson(), sent);
        QCOMPARE(edit->currentStartMode(), start);
        QCOMPARE(edit->currentStopMode(), stop);
    }

    // The field column is a keyword the test body branches on, not an object name. The message
    // column is the beginning of the expected text, since some messages go on after it.
    void invalidInputIsRefusedWithItsMessage_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << "name" << "Task name is required.";
        QTest::newRow("blank name") << "blankName" << "Task name is required.";
        QTest::newRow("past start") << "pastStart" << "Specified date/time must be in the future.";
        QTest::newRow("no weekday") << "noWeekday" << "At least one weekday must be selected for EveryWeek mode.";
        QTest::newRow("no monitored program") << "monitorApp" << "Monitor program is required for monitorApp mode.";
        QTest::newRow("no monitored folder") << "monitorFolder" << "Monitor folder path is required for monitorFolder mode.";
        QTest::newRow("no extensions") << "extensions" << "File extensions are required for monitorFolder mode.";
        QTest::newRow("past stop") << "pastStop" << "Stop time must be in the future.";
        QTest::newRow("no program name") << "programName" << "Program name is required.";
        // The service's own rules are applied before sending.
        QTest::newRow("missing output folder") << "customFolder" << "customFolder must be a valid directory";
        QTest::newRow("missing program to run first") << "runProgram" << "runProgram file does not exist";
        // File names no file system takes (over 255 bytes with the number and
        // the task's format's extension), with the service's words, switched
        // on or off: a task switched off can still be run by hand.
        const QString tooLong = QStringLiteral("The file name is too long: ");
        // 275 letters and the 6 characters of "_0000." already make 281 bytes. The expected text
        // stops at the dot because the extension depends on the task's format.
        QTest::newRow("pattern too long") << "longPattern" << tooLong + QString(275, 'a') + "_0000.";
        QTest::newRow("pattern too long, switched off") << "longPatternOff" << tooLong + QString(275, 'a') + "_0000.";
        // The character takes 3 bytes in UTF-8, so 84 of them are 252 bytes and "_0000." brings
        // the name to 258. Counted in characters it is only 90, so this row fails if the length is
        // measured in characters instead of bytes.
        QTest::newRow("task name too long for its pattern")
            << "longTaskName" << tooLong + QString::fromUtf8("\xE6\x97\xA5").repeated(84) + "_0000.";
    }

    // Spoils one thing in an otherwise acceptable dialog, clicks Save and expects the message, a
    // dialog that stays open and no new task in the store.
    void invalidInputIsRefusedWithItsMessage()
    {
        QFETCH(QString, field);
        QFETCH(QString, message);
        // Earlier tests have left tasks behind, so the check at the end compares with this count.
        const int before = m_client.countTasksByType(kType);
        // The program name is given to the constructor and has no field to clear, so this case has
        // to be set up here.
        auto d = newDialog(QString(), QString(), field == "programName" ? QString() : QStringLiteral("Purlwave"));
        // The two name cases need an empty or blank name; the others get a valid one so that the
        // name is not what is refused. The longTaskName case replaces it further down.
        child<QLineEdit>(d.get(), "nameEdit")->setText(field == "name" ? "" : field == "blankName" ? "   " : "bad");
        if (field == "pastStart")
            child<QDateTimeEdit>(d.get(), "specifiedDateTimeEdit")->setDateTime(QDateTime::currentDateTime().addSecs(-5));
        if (field == "noWeekday")
            d->setStartMode("EveryWeek");
        if (field == "monitorApp")
            d->setStartMode("monitorApp");
        // Two cases share the mode, and each leaves the other field valid: a blank folder goes
        // with ".mp4", and a real folder goes with " , ", which holds nothing but blanks and a
        // comma.
        if (field == "monitorFolder" || field == "extensions") {
            d->setStartMode("monitorFolder");
            child<QLineEdit>(d.get(), "monitorFolderPathEdit")->setText(field == "extensions" ? m_service.dir() : " ");
            child<QLineEdit>(d.get(), "monitorFileExtensionsEdit")->setText(field == "extensions" ? " , " : ".mp4");
        }
        if (field == "pastStop") {
            // The stop mode is switched to AtTime as well, so that the past time is the stop
            // condition in force.
            d->setStopMode("AtTime");
            child<QDateTimeEdit>(d.get(), "stopAtTimeEdit")->setDateTime(QDateTime::currentDateTime().addSecs(-60));
        }
        if (field == "customFolder") {
            child<QRadioButton>(d.get(), "useCustomOutputRadio")->setChecked(true);
            child<QLineEdit>(d.get(), "customFolderEdit")->setText(m_service.dir() + "/not-there");
        }
        if (field == "runProgram")
            child<QLineEdit>(d.get(), "runProgramEdit")->setText(m_service.dir() + "/not-there.sh");
        // Covers the three rows whose keyword starts with "long". The output folder exists, which
        // leaves the length of the file name as the only thing to refuse.
        if (field.startsWith("long")) {
            child<QRadioButton>(d.get(), "useCustomOutputRadio")->setChecked(true);
            child<QLineEdit>(d.get(), "customFolderEdit")->setText(m_service.dir());
            child<QLineEdit>(d.get(), "customFileNamePatternEdit")
                ->setText(field == "longTaskName" ? QStringLiteral("[TaskName]") : QString(275, 'a'));
            // The pattern here is just [TaskName], 10 characters; it gets too long only when the
            // task name is filled in.
            if (field == "longTaskName")
                child<QLineEdit>(d.get(), "nameEdit")->setText(QString::fromUtf8("\xE6\x97\xA5").repeated(84));
            if (field == "longPatternOff")
                child<QCheckBox>(d.get(), "enabledCheck")->setChecked(false);
        }

        m_watcher.clear();
        clickSave(d.get());
        QTRY_VERIFY_WITH_TIMEOUT(!m_watcher.seen().isEmpty(), kWaitMs);
        // This title marks a refusal by the dialog itself. A refusal that comes back from the
        // service is titled "Error", as serviceRefusalKeepsTheDialogOpen checks.
        QCOMPARE(m_watcher.seen()[0].title, QString("Validation Error"));
        QVERIFY2(m_watcher.seen()[0].text.startsWith(message), qPrintable(m_watcher.seen()[0].text));
        QVERIFY(d->isVisible());
        // Rejected is 0, which is also the result of a dialog nobody has closed, so this shows
        // only that it was not accepted. The visibility check before it shows that it is still
        // open.
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(m_client.countTasksByType(kType), before);
    }

    // The start lies ten minutes back, which a task switched on would be refused for, and is
    // accepted because the task is off. This goes for the start time, not for the file name
    // length: the longPatternOff row is refused all the same.
    void aSwitchedOffTaskIsSavedWithoutChecks()
    {
        auto d = newDialog();
        child<QLineEdit>(d.get(), "nameEdit")->setText("switched off");
        child<QDateTimeEdit>(d.get(), "specifiedDateTimeEdit")->setDateTime(QDateTime::currentDateTime().addSecs(-600));
        child<QCheckBox>(d.get(), "enabledCheck")->setChecked(false);
        m_watcher.clear();
        clickSave(d.get());
        QTRY_COMPARE_WITH_TIMEOUT(d->result(), int(QDialog::Accepted), kWaitMs);
        const QList<TaskInfo> stored = tasksNamed("switched off");
        QCOMPARE(stored.size(), 1);
        QVERIFY(!stored[0].enabled);
    }

    // Typing starts in the name field, wherever the dialog opens: a name with
    // blanks keeps the task switched on and is stored whole.
    void typingANameStartsInTheNameField()
    {
        auto d = newDialog();
        // The application has no focus widget until one of its windows is active, so the focus can
        // be checked only after this.
        QVERIFY(QTest::qWaitForWindowActive(d.get(), kWaitMs));
        auto *name = child<QLineEdit>(d.get(), "nameEdit");
        auto *enabled = child<QCheckBox>(d.get(), "enabledCheck");
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(name), kWaitMs);
        // The keys go to whatever has the focus, as with a real user. Were that the enabled check
        // box, the three blanks in the text would toggle it three times and leave it off, which
        // the check on it below would catch.
        QTest::keyClicks(QApplication::focusWidget(), "Morning news at seven");
        QCOMPARE(name->text(), QString("Morning news at seven"));
        QVERIFY(enabled->isChecked());
        clickSave(d.get());
        QTRY_COMPARE_WITH_TIMEOUT(d->result(), int(QDialog::Accepted), kWaitMs);
        const QList<TaskInfo> stored = tasksNamed("Morning news at seven");
        QCOMPARE(stored.size(), 1);
        QVERIFY(stored[0].enabled);
    }

    // The manager started in a folder of its own with a relative program path
    // (as the README's command does), the service in another: the task
    // names the program by its absolute path and the service accepts it.
    // Left relative, the service looks for it in its own folder and refuses.
    void relativeProgramPathIsAcceptedByTheServiceElsewhere()
    {
        QTemporaryDir launchDir;
        QVERIFY(launchDir.isValid());
        QVERIFY(QDir(launchDir.path()).mkpath("bin"));
        const QString relative = QStringLiteral("bin/recorder.sh");
        // QFile::copy carries the permissions over, so the copy stays executable; the next check
        // makes sure of it.
        QFile::copy(m_program, launchDir.filePath(relative));
        QVERIFY(QFileInfo(launchDir.filePath(relative)).isExecutable());
        // The service runs in this process's folder, where no such program is.
        QVERIFY(!QFileInfo::exists(relative));

        // The manager's folder is the launch folder from here on.
        const QString previous = QDir::currentPath();
        // The current folder belongs to the whole process. The check above that the relative path
        // does not exist has to come before this call, since from here on the path does exist.
        QVERIFY(QDir::setCurrent(launchDir.path()));
        // A scope guard: a failing QVERIFY returns from the function at once, and the deleter
        // still puts the old folder back. The pointer is only there because a unique_ptr skips its
        // deleter when it is null; the deleter ignores it, so the test object is not deleted.
        const std::unique_ptr<void, std::function<void(void *)>> restore(
            this, [previous](void *) { QDir::setCurrent(previous); });
        // The options must be added before parse, which rejects options it does not know. The
        // first entry of the list stands for the program's own name and is not read as an
        // argument.
        QCommandLineParser parser;
        MCsManagerEntry::addOptions(parser);
        QVERIFY(parser.parse({"Tallowick", "--task-type", kType, "--language", "en", "--program-name", "Purlwave",
                              "--program-path", relative}));
        MCsManagerEntry::LaunchSettings settings = MCsManagerEntry::settingsFrom(parser);
        // An empty string means the settings are accepted.
        QCOMPARE(MCsManagerEntry::checkSettings(&settings), QString());
        // canonicalPath resolves symbolic links, so the comparison also holds where the temporary
        // folder is reached through one.
        QCOMPARE(settings.programPath, QDir(QDir(launchDir.path()).canonicalPath()).filePath(relative));

        // Two passes from the same launch folder: the absolute path must be stored, the relative
        // one refused by the service. The second shows that the first passes because of the
        // absolute path.
        for (const QString &path : {settings.programPath, relative}) {
            const bool absolute = path == settings.programPath;
            const QString name = absolute ? QStringLiteral("launched elsewhere") : QStringLiteral("left relative");
            // Built directly because newDialog always passes m_program.
            MCsTaskDialog d(&m_client, QString(), "Purlwave", path, QString(), QString());
            d.show();
            child<QLineEdit>(&d, "nameEdit")->setText(name);
            m_watcher.clear();
            clickSave(&d);
            if (absolute) {
                QTRY_COMPARE_WITH_TIMEOUT(d.result(), int(QDialog::Accepted), kWaitMs);
                QCOMPARE(tasksNamed(name).size(), 1);
                QCOMPARE(d.buildTaskJson().value("targetProgram").toString(), settings.programPath);
            } else {
                // Found from here, so the dialog sends it; the service is elsewhere.
                QTRY_VERIFY_WITH_TIMEOUT(!m_watcher.seen().isEmpty(), kWaitMs);
                QVERIFY2(m_watcher.sawText("Program file does not exist"), qPrintable(m_watcher.seen()[0].text));
                QCOMPARE(tasksNamed(name).size(), 0);
            }
        }
    }

    // The dialog lets a missing monitored program through and the service turns it down on saving.
    // The user must see the reason, keep the entered values and be able to correct them, with
    // nothing stored.
    void serviceRefusalKeepsTheDialogOpen()
    {
        auto d = newDialog();
        child<QLineEdit>(d.get(), "nameEdit")->setText("refused");
        d->setStartMode("monitorApp");
        child<QLineEdit>(d.get(), "monitorProgramEdit")->setText(m_service.dir() + "/no-such-player");
        m_watcher.clear();
        clickSave(d.get());
        QTRY_VERIFY_WITH_TIMEOUT(!m_watcher.seen().isEmpty(), kWaitMs);
        QCOMPARE(m_watcher.seen()[0].title, QString("Error"));
        QVERIFY2(m_watcher.seen()[0].text.startsWith("Failed to save task. reason : "), qPrintable(m_watcher.seen()[0].text));
        QVERIFY(d->isVisible());
        QCOMPARE(child<QLineEdit>(d.get(), "nameEdit")->text(), QString("refused"));
        QCOMPARE(tasksNamed("refused").size(), 0);
    }

    // Changes one value outside the parameters, the name, and one inside, displayMode. All other
    // parameters, the group and the switch must come back as they were stored first.
    void editingChangesOnlyWhatWasEdited()
    {
        auto d = newDialog();
        child<QLineEdit>(d.get(), "nameEdit")->setText("to edit");
        d->setStartMode("EveryWeek");
        child<QCheckBox>(d.get(), "weekdayCheckWed")->setChecked(true);
        d->setStopMode("ByFileSize");
        // 3 * 1048576 = 3145728 bytes, far below the gigabytes of the round trip test. The edit
        // must keep this amount exactly although nobody touches the field.
        d->fileSizeSpinBox()->setBytes(3LL * 1048576);
        child<QLineEdit>(d.get(), "openUrlEdit")->setText("https://example.org");
        clickSave(d.get());
        QTRY_COMPARE_WITH_TIMEOUT(d->result(), int(QDialog::Accepted), kWaitMs);
        // value(0) gives an empty TaskInfo if nothing was stored, so the next line fails as a
        // check instead of the list being read out of range.
        const TaskInfo original = tasksNamed("to edit").value(0);
        QVERIFY(!original.id.isEmpty());

        auto edit = newDialog(original.id);
        child<QLineEdit>(edit.get(), "nameEdit")->setText("edited");
        child<QRadioButton>(edit.get(), "displayModeHide")->setChecked(true);
        m_watcher.clear();
        clickSave(edit.get());
        QTRY_COMPARE_WITH_TIMEOUT(edit->result(), int(QDialog::Accepted), kWaitMs);
        QVERIFY(m_watcher.sawText("Task updated successfully."));

        const TaskInfo after = m_client.getTask(original.id);
        QCOMPARE(after.name, QString("edited"));
        // The expected object is the original with a single key replaced, so a parameter the edit
        // loses, resets or adds makes the comparison fail.
        QJsonObject expected = original.paramsJson;
        expected.insert("displayMode", "Hide");
        QCOMPARE(after.paramsJson, expected);
        QCOMPARE(after.groupId, original.groupId);
        QCOMPARE(after.enabled, original.enabled);
        // The old name must be gone: the edit changed the stored task and did not add a second one
        // beside it.
        QCOMPARE(tasksNamed("to edit").size(), 0);
    }

    // Saving a new task remembers its dynamic values in the settings folder from initTestCase, and
    // the next new dialog starts with them. Both values are set here, so what earlier tests left
    // remembered does not matter.
    void rememberedParametersFillTheNextNewTaskExceptDictatedOnes()
    {
        auto d = newDialog();
        child<QLineEdit>(d.get(), "nameEdit")->setText("remembered");
        qobject_cast<QComboBox *>(d->dynamicForm()->inputFor("Bitrate"))->setCurrentText("64 Kbps");
        qobject_cast<QComboBox *>(d->dynamicForm()->inputFor("channels"))->setCurrentText("mono");
        clickSave(d.get());
        QTRY_COMPARE_WITH_TIMEOUT(d->result(), int(QDialog::Accepted), kWaitMs);

        auto next = newDialog();
        // Nothing has been entered in this dialog, so the values can only be the ones it started
        // with.
        QJsonObject values = next->dynamicForm()->collectValues();
        QCOMPARE(values.value("Bitrate").toString(), QString("64 Kbps"));
        QCOMPARE(values.value("channels").toString(), QString("mono"));

        // The starting program dictates the bit rate; the remembered channels still apply.
        auto dictated = newDialog(QString(), R"({"Bitrate": "256 Kbps"})");
        values = dictated->dynamicForm()->collectValues();
        QCOMPARE(values.value("Bitrate").toString(), QString("256 Kbps"));
        QCOMPARE(values.value("channels").toString(), QString("mono"));
    }

    // Checks the form on its own, against the schemas the running service reports. One form is
    // reused for all types, so fields left over from the type before would show up in the counts.
    void formShowsEveryFieldOfTheServiceTypes()
    {
        const QList<TaskTypeSchema> types = m_client.listTaskTypes();
        QVERIFY(!types.isEmpty());
        MCsDynamicFormWidget form;
        form.setTaskTypes(types);
        for (const TaskTypeSchema &t : types) {
            QVERIFY(form.buildForm(t.type, QString()));
            // A type without fields is legitimate: the form is still built, but reports that it
            // has none.
            QCOMPARE(form.hasFields(), !t.fields.isEmpty());
            // One value for each field even though nothing was entered, so an untouched field
            // still contributes its value.
            QCOMPARE(form.collectValues().size(), t.fields.size());
            for (const FieldSchema &f : t.fields)
                QVERIFY2(form.inputFor(f.key), qPrintable(t.type + "/" + f.key));
        }
        // An unknown type is reported by false, and it also clears the form: the fields of the
        // last known type must not stay on show.
        QVERIFY(!form.buildForm("task_type.unknown", QString()));
        QVERIFY(!form.hasFields());
    }

    // Every tag the help offers is one a scheduled run fills in (the
    // recorder's naming tests show how).
    void fileNameHelpOffersWhatTheRecorderFillsIn()
    {
        const QString help = MCsTaskDialog::fileNameHelpText();
        QVERIFY(help.contains("[YYYY-MM-DD]"));
        QVERIFY(help.contains("[hh-mm-ss]"));
        QVERIFY(help.contains("[TaskName]"));
        QVERIFY(help.contains("[Counter]"));
        QVERIFY(help.contains("Result: [2024-03-15][14-30-45]_MyTask_0000.mp3"));
        // The pattern field starts with the example, which names each run's
        // file after its task.
        auto d = newDialog();
        const QLineEdit *pattern = child<QLineEdit>(d.get(), "customFileNamePatternEdit");
        // The text is what a save uses if the user leaves the field alone; the placeholder shows
        // the same pattern again once the field is cleared.
        QCOMPARE(pattern->text(), QString("[YYYY-MM-DD][hh-mm-ss]_[TaskName]"));
        QCOMPARE(pattern->placeholderText(), QString("[YYYY-MM-DD][hh-mm-ss]_[TaskName]"));
    }

    // Tab walks the dialog in the order it reads: the switch, the fields from
    // top to bottom (the program parameters under the group), then Save and
    // Cancel, and round again; each stop shows that it has the focus.
    void tabFollowsTheScreenAndShowsEveryStop_data()
    {
        // The check column names radio buttons to switch on, each opening a different set of
        // panels and so a different set of stops to walk through.
        QTest::addColumn<QStringList>("check");
        QTest::addColumn<bool>("switchedOn");
        QTest::newRow("as it opens") << QStringList() << true;
        QTest::newRow("custom output, every week, by duration")
            << QStringList{"useCustomOutputRadio", "startModeEveryWeek", "stopModeByDuration"} << true;
        QTest::newRow("every day, by file size") << QStringList{"startModeEveryDay", "stopModeByFileSize"} << true;
        QTest::newRow("switched off") << QStringList() << false;
    }

    // Works out the expected order from where the widgets stand on the screen, then walks with Tab
    // from one start until it is back there, and compares the two lists stop by stop.
    void tabFollowsTheScreenAndShowsEveryStop()
    {
        QFETCH(QStringList, check);
        QFETCH(bool, switchedOn);
        auto d = newDialog();
        QVERIFY(QTest::qWaitForWindowActive(d.get(), kWaitMs));
        // Without program parameters in the form the walk would pass without testing their place
        // in the order.
        QVERIFY(child<MCsDynamicFormWidget>(d.get(), "dynamicForm")->hasFields());
        for (const QString &name : std::as_const(check))
            child<QRadioButton>(d.get(), qPrintable(name))->setChecked(true);
        // Set after the radio buttons, because switching the task off takes fields such as the
        // name out of the tab order.
        child<QCheckBox>(d.get(), "enabledCheck")->setChecked(switchedOn);
        QCoreApplication::processEvents(); // the panels just shown get their places

        QWidget *scrollWidget = child<QWidget>(d.get(), "scrollWidget");
        // The three sections are ordered separately and joined in a fixed sequence: the part with
        // the switch, the scrolled fields, the buttons. The scrolled fields are placed relative to
        // scrollWidget, the others relative to the dialog.
        QList<QWidget *> expected = focuswalk::readingOrder(focuswalk::tabStops(child<QWidget>(d.get(), "widget")), d.get());
        expected << focuswalk::readingOrder(focuswalk::tabStops(scrollWidget), scrollWidget);
        expected << focuswalk::readingOrder(focuswalk::tabStops(child<QWidget>(d.get(), "buttonBox")), d.get());
        // A stop in none of the three sections would be missing from the expected list; this names
        // it directly instead of leaving it to the comparison of the lists.
        for (QWidget *w : focuswalk::tabStops(d.get()))
            QVERIFY2(expected.contains(w), qPrintable(focuswalk::describe(w) + " is a stop outside the sections"));
        auto *name = child<QLineEdit>(d.get(), "nameEdit");
        // The name field is a stop only while the task is switched on, so when it is off the walk
        // has to begin at the first stop left.
        QCOMPARE(expected.contains(name), switchedOn);
        QWidget *start = switchedOn ? name : expected.first();
        // Tab runs in a ring, while the lists are compared position by position, so both must
        // begin at the same widget.
        expected = focuswalk::startingAt(expected, start);

        const focuswalk::Walk walk = focuswalk::walkTabStops(start);
        QVERIFY(walk.cameBack);
        QVERIFY2(walk.stops == expected, qPrintable(focuswalk::differenceText(walk.stops, expected)));
        const QList<QWidget *> unmarked = focuswalk::stopsWithoutVisibleFocus(walk);
        QVERIFY2(unmarked.isEmpty(), qPrintable(focuswalk::describeAll(unmarked).join(", ")));
    }

    // The arrow keys choose within a row of mode cards; Tab leaves the row
    // and comes back to the card now chosen, not to the row's first card.
    void arrowsChooseAModeAndTabReturnsToIt()
    {
        auto d = newDialog();
        QVERIFY(QTest::qWaitForWindowActive(d.get(), kWaitMs));
        auto *specified = child<QRadioButton>(d.get(), "startModeSpecifiedTime");
        auto *everyDay = child<QRadioButton>(d.get(), "startModeEveryDay");
        auto *dailyTime = child<QTimeEdit>(d.get(), "dailyTimeEdit");
        // Looks up the focus anew on each call and turns it into a tab stop, so it can be compared
        // with the widgets fetched above.
        auto focused = [] { return focuswalk::stopOf(QApplication::focusWidget()); };
        specified->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(focused(), static_cast<QWidget *>(specified));
        // The arrow key both moves the focus and chooses the card, so the start mode changes
        // without a click or the space bar.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(focused(), static_cast<QWidget *>(everyDay));
        QVERIFY(everyDay->isChecked());
        QCOMPARE(d->currentStartMode(), QString("EveryDay"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(dailyTime));
        // Going back must reach EveryDay, the card just chosen, and not SpecifiedTime, where the
        // focus was at first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(focused(), static_cast<QWidget *>(everyDay));

        // Chosen from code (as an edited task's mode is), the card is where Tab enters.
        d->setStartMode("EveryWeek");
        // Focus is put ahead of the row so that Tab enters it from outside. One other stop lies
        // between this field and the row, hence the two Tabs below.
        child<QLineEdit>(d.get(), "openUrlEdit")->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(focused(), child<QWidget>(d.get(), "openUrlEdit"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), child<QWidget>(d.get(), "startModeEveryWeek"));
    }

    // Tab in the description moves on to the colour and types nothing; the
    // group is saved with the description as typed.
    void groupDialogTabLeavesTheDescription()
    {
        // An empty group id creates a group; the type comes from the caller, as the dialog's own
        // fields are not used to set it here.
        MCsGroupDialog d(&m_client, QString(), kType);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d, kWaitMs));
        auto *name = child<QLineEdit>(&d, "nameEdit");
        auto *description = child<QTextEdit>(&d, "descriptionEdit");
        auto *color = child<QPushButton>(&d, "colorButton");

        QTest::keyClicks(name, "tabbed");
        QTest::keyClick(name, Qt::Key_Tab);
        QCOMPARE(focuswalk::stopOf(QApplication::focusWidget()), static_cast<QWidget *>(description));
        // Sent to the focus widget and not to the description directly, so the text also shows
        // that Tab really brought the focus there.
        QTest::keyClicks(QApplication::focusWidget(), "first line");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focuswalk::stopOf(QApplication::focusWidget()), static_cast<QWidget *>(color));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(focuswalk::stopOf(QApplication::focusWidget()), static_cast<QWidget *>(description));
        QCOMPARE(description->toPlainText(), QString("first line"));

        // The whole dialog, in reading order, each stop marked while it has the focus.
        const QList<QWidget *> expected =
            focuswalk::startingAt(focuswalk::readingOrder(focuswalk::tabStops(&d), &d), name);
        QCOMPARE(expected.value(1), static_cast<QWidget *>(description));
        const focuswalk::Walk walk = focuswalk::walkTabStops(name);
        QVERIFY(walk.cameBack);
        QVERIFY2(walk.stops == expected, qPrintable(focuswalk::differenceText(walk.stops, expected)));
        const QList<QWidget *> unmarked = focuswalk::stopsWithoutVisibleFocus(walk);
        QVERIFY2(unmarked.isEmpty(), qPrintable(focuswalk::describeAll(unmarked).join(", ")));
        // The walk has passed through the description once more, and its Tab presses must not have
        // added anything to the text either.
        QCOMPARE(description->toPlainText(), QString("first line"));

        clickSave(&d);
        QTRY_COMPARE_WITH_TIMEOUT(d.result(), int(QDialog::Accepted), kWaitMs);
        // The loop checks the description only where the name matches; without the flag, a group
        // that was never stored would pass unnoticed.
        bool found = false;
        for (const TaskGroupInfo &g : m_client.listGroupsByTaskType(kType))
            if (g.name == "tabbed") {
                found = true;
                QCOMPARE(g.description, QString("first line"));
            }
        QVERIFY(found);
    }

    // A tab that comes in by pasting is the user's own text and is kept.
    void groupDialogKeepsAPastedTab()
    {
        // Neither shown nor saved: the text goes in without key presses, past the handling of the
        // Tab key, and buildGroupJson shows what a save would send.
        MCsGroupDialog d(&m_client, QString(), kType);
        auto *description = child<QTextEdit>(&d, "descriptionEdit");
        description->insertPlainText("name\tvalue");
        QCOMPARE(d.buildGroupJson().value("description").toString(), QString("name\tvalue"));
    }

    // A name of 100 emoji is 100 characters (200 UTF-16 units): it can be
    // typed whole and the service stores it; a 101st character is not taken.
    void groupDialogCountsEmojiAsCharacters()
    {
        QString emoji;
        // Each of these characters lies outside the 16-bit range and takes two QChars, so a limit
        // counted in QString length would be reached after 50 of them.
        for (int i = 0; i < 100; ++i)
            emoji += QString::fromUcs4(U"\U0001F600", 1);
        MCsGroupDialog d(&m_client, QString(), kType);
        d.show();
        auto *name = child<QLineEdit>(&d, "nameEdit");
        // insert() is used because it validates the result as typing does, while setText() would
        // bypass a validator.
        name->insert(emoji);
        QCOMPARE(name->text(), emoji);
        name->insert(QString::fromUcs4(U"\U0001F600", 1));
        QCOMPARE(name->text(), emoji);
        clickSave(&d);
        QTRY_COMPARE_WITH_TIMEOUT(d.result(), int(QDialog::Accepted), kWaitMs);
        bool found = false;
        for (const TaskGroupInfo &g : m_client.listGroupsByTaskType(kType))
            found = found || g.name == emoji;
        QVERIFY(found);
    }

    // Follows two groups through their life: create one, put a second below it, edit the first,
    // and look at the choice of parents after each step that affects it.
    void groupDialogCreatesAndEditsGroups()
    {
        MCsGroupDialog create(&m_client, QString(), kType);
        QCOMPARE(create.windowTitle(), QString("Create Group"));
        create.show();
        // Typing stops at 100 characters, counted as the service counts them.
        auto *name = child<QLineEdit>(&create, "nameEdit");
        // All 101 characters come in one insertion, which is refused as a whole: the field stays
        // empty and is not filled with the first 100.
        name->insert(QString(101, QChar('g')));
        QCOMPARE(name->text(), QString());
        name->insert(QString(100, QChar('g')));
        name->insert("g");
        QCOMPARE(name->text(), QString(100, QChar('g')));
        clickSave(&create);
        QTRY_COMPARE_WITH_TIMEOUT(create.result(), int(QDialog::Accepted), kWaitMs);

        TaskGroupInfo top;
        for (const TaskGroupInfo &g : m_client.listGroupsByTaskType(kType))
            if (g.name == QString(100, QChar('g')))
                top = g;
        // top stays a default value if the loop finds no match, so an empty id means the group was
        // not stored.
        QVERIFY(!top.id.isEmpty());
        QCOMPARE(top.color, QString("#3498db"));

        MCsGroupDialog sub(&m_client, QString(), kType);
        sub.show();
        child<QLineEdit>(&sub, "nameEdit")->setText("sub");
        auto *parents = child<QComboBox>(&sub, "parentCombo");
        parents->setCurrentIndex(parents->findData(top.id));
        // findData gives -1 for an id the list does not have. Index 0 is turned down as well, so
        // the parent must stand below the first entry.
        QVERIFY(parents->currentIndex() > 0);
        child<QSpinBox>(&sub, "displayOrderSpin")->setValue(7);
        clickSave(&sub);
        QTRY_COMPARE_WITH_TIMEOUT(sub.result(), int(QDialog::Accepted), kWaitMs);

        TaskGroupInfo subGroup;
        for (const TaskGroupInfo &g : m_client.listGroupsByTaskType(kType))
            if (g.name == "sub")
                subGroup = g;
        QCOMPARE(subGroup.parentId, top.id);
        QCOMPARE(subGroup.displayOrder, 7);

        // Editing the top group offers neither itself nor its own sub-group as parent.
        MCsGroupDialog edit(&m_client, top.id, QString());
        QCOMPARE(edit.windowTitle(), QString("Edit Group"));
        auto *editParents = child<QComboBox>(&edit, "parentCombo");
        QCOMPARE(editParents->findData(top.id), -1);
        QCOMPARE(editParents->findData(subGroup.id), -1);
        QCOMPARE(child<QLineEdit>(&edit, "nameEdit")->text(), top.name);
        child<QLineEdit>(&edit, "nameEdit")->setText("renamed");
        edit.show();
        clickSave(&edit);
        QTRY_COMPARE_WITH_TIMEOUT(edit.result(), int(QDialog::Accepted), kWaitMs);
        QCOMPARE(m_client.getGroup(top.id).name, QString("renamed"));
        QCOMPARE(m_client.getGroup(top.id).taskType, QString(kType));

        // A sub-group is offered with its arrow.
        MCsGroupDialog another(&m_client, QString(), kType);
        // The dialog is built after the renaming and reads the groups as they are now, so the
        // sub-group must still be listed under its changed parent.
        const int at = child<QComboBox>(&another, "parentCombo")->findData(subGroup.id);
        QVERIFY(at > 0);
        QCOMPARE(child<QComboBox>(&another, "parentCombo")->itemText(at), QString("  → sub"));
    }

    // The blank name must get the same answer as the empty one. The last row has a valid name,
    // which leaves the missing type as the only reason to refuse.
    void groupDialogRefusesBadInput_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << kType << "Group name cannot be empty.";
        QTest::newRow("blanks") << "   " << kType << "Group name cannot be empty.";
        QTest::newRow("no type") << "fine" << "" << "Task type must be specified for the group.";
    }

    void groupDialogRefusesBadInput()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, message);
        // The type is a constructor argument, so an empty one stands for a caller that did not
        // give it; the user could not cause this by typing.
        MCsGroupDialog d(&m_client, QString(), type);
        d.show();
        child<QLineEdit>(&d, "nameEdit")->setText(name);
        m_watcher.clear();
        clickSave(&d);
        QTRY_VERIFY_WITH_TIMEOUT(!m_watcher.seen().isEmpty(), kWaitMs);
        QCOMPARE(m_watcher.seen()[0].title, QString("Validation Error"));
        // Compared whole, not by its beginning as in the task dialog's test, since these messages
        // have no variable part.
        QCOMPARE(m_watcher.seen()[0].text, message);
        QVERIFY(d.isVisible());
    }
};

QTEST_MAIN(TestTaskDialog)
#include "tst_task_dialog.moc"
