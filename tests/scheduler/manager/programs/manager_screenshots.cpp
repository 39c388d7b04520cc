// Renders the manager window with a few groups and tasks, the task dialog in
// two modes and the group dialog into PNG files, against the Kestrine running
// on $XDG_RUNTIME_DIR. Used by scripts/screenshot-manager.sh.
// Usage: manager_screenshots <output folder> <target program>
// With language codes (as the recorder hands them over) it renders the window
// in each language instead, to tallowick_<translation code>.png, and with
// --dialogs <folder> also the task dialog (scripts/screenshot-languages.sh):
//        manager_screenshots <output folder> <target program> [--dialogs <folder>] <code>...

#include "scheduler/client/MCsSchedulerClient.h"
#include "scheduler/manager/MCsGroupDialog.h"
#include "scheduler/manager/MCsMainWindow.h"
#include "scheduler/manager/MCsTaskDialog.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QCheckBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QThread>

using namespace Scheduler;

namespace {
constexpr const char *kType = "task_type.audio_record";

void settle(int ms)
{
    QDeadlineTimer until(ms);
    while (!until.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}

// Scrolls a task dialog so that its schedule and stop sections show.
void showSchedule(QWidget *dialog)
{
    settle(300);
    auto *area = dialog->findChild<QScrollArea *>("scrollArea");
    auto *start = dialog->findChild<QWidget *>("startRecordingGroup");
    if (area && start)
        area->verticalScrollBar()->setValue(start->mapTo(area->widget(), QPoint(0, 0)).y());
}

bool save(QWidget *w, const QString &file)
{
    settle(400);
    return w->grab().save(file);
}

bool showConnected(MCsMainWindow &window)
{
    window.resize(1200, 720);
    window.show();
    QDeadlineTimer connected(30000);
    while (window.state() != MCsMainWindow::Connected && !connected.hasExpired())
        settle(100);
    settle(1500);
    return window.state() == MCsMainWindow::Connected;
}

// One window per language, each built with its language as the program
// starts it; the previous one is gone before the next connects, since one
// client per task type may be connected.
bool renderLanguages(const QDir &out, const QString &program, QStringList codes)
{
    QString dialogs;
    if (codes.size() >= 2 && codes.first() == QLatin1String("--dialogs")) {
        codes.removeFirst();
        dialogs = codes.takeFirst();
        QDir().mkpath(dialogs);
    }
    bool ok = true;
    for (const QString &code : std::as_const(codes)) {
        const QString name = MCsMainWindow::mapLanguageCode(code);
        MCsMainWindow window(code, kType, "Vasko Purlwave X", program, QString());
        ok = showConnected(window) && ok;
        ok = save(&window, out.filePath(QStringLiteral("tallowick_%1.png").arg(name))) && ok;
        if (dialogs.isEmpty())
            continue;
        MCsTaskDialog task(window.client(), QString(), "Vasko Purlwave X", program, QString(), QString());
        task.findChild<QRadioButton *>("startModeEveryWeek")->setChecked(true);
        task.findChild<QRadioButton *>("stopModeByFileSize")->setChecked(true);
        task.show();
        ok = save(&task, QDir(dialogs).filePath(QStringLiteral("task-dialog_%1.png").arg(name))) && ok;
        showSchedule(&task);
        ok = save(&task, QDir(dialogs).filePath(QStringLiteral("task-dialog-schedule_%1.png").arg(name))) && ok;
    }
    return ok;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString program = QString::fromLocal8Bit(argv[2]);

    MCsSchedulerClient client;
    // Another type than the window's: one client per type may be connected.
    client.setClientType(QStringLiteral("task_type.test"));
    if (!client.connectToDaemon(10, 500))
        return 3;
    const QString studio = client.createGroup({{"name", "Studio"}, {"color", "#3498db"}, {"taskType", kType}});
    client.createGroup({{"name", "Podcasts"}, {"color", "#27ae60"}, {"taskType", kType}, {"parentId", studio}});
    client.createGroup({{"name", "Lectures"}, {"color", "#e67e22"}, {"taskType", kType}});
    const QStringList names = {"Morning news", "Weekly meeting", "Radio show"};
    for (int i = 0; i < names.size(); ++i) {
        QJsonObject start{{"mode", "EveryDay"}, {"dailyTime", QStringLiteral("0%1:30:00").arg(7 + i)}};
        client.createTask({{"name", names[i]}, {"programName", "Vasko Purlwave X"}, {"targetProgram", program},
                           {"type", kType}, {"enabled", i != 2}, {"groupId", i == 0 ? studio : QString()},
                           {"paramsJson", QJsonObject{{"startRecordingOn", start},
                                                      {"autoStopCondition", QJsonObject{{"mode", "ByDuration"},
                                                                                        {"durationSeconds", 1800}}}}}});
    }

    client.disconnectFromDaemon();
    if (argc > 3)
        return renderLanguages(out, program, app.arguments().mid(3)) ? 0 : 1;
    MCsMainWindow window("en", kType, "Vasko Purlwave X", program, QString());
    showConnected(window);
    bool ok = save(&window, out.filePath("manager-window.png"));

    // Opened over the window as the window opens them, so they wear its style sheet.
    MCsTaskDialog daily(window.client(), QString(), "Vasko Purlwave X", program, QString(), QString(), &window);
    daily.findChild<QLineEdit *>("nameEdit")->setText("Evening concert");
    daily.findChild<QRadioButton *>("startModeEveryDay")->setChecked(true);
    daily.findChild<QTimeEdit *>("dailyTimeEdit")->setTime(QTime(20, 0, 0));
    daily.findChild<QRadioButton *>("stopModeByDuration")->setChecked(true);
    daily.findChild<QSpinBox *>("durationMinutesSpin")->setValue(90);
    daily.show();
    showSchedule(&daily);
    ok = save(&daily, out.filePath("task-dialog-every-day.png")) && ok;

    MCsTaskDialog weekly(window.client(), QString(), "Vasko Purlwave X", program, QString(), QString(), &window);
    weekly.findChild<QLineEdit *>("nameEdit")->setText("Weekly meeting");
    weekly.findChild<QRadioButton *>("startModeEveryWeek")->setChecked(true);
    weekly.findChild<QCheckBox *>("weekdayCheckMon")->setChecked(true);
    weekly.findChild<QCheckBox *>("weekdayCheckThu")->setChecked(true);
    weekly.findChild<QRadioButton *>("stopModeByFileSize")->setChecked(true);
    weekly.findChild<QRadioButton *>("useCustomOutputRadio")->setChecked(true);
    weekly.show();
    showSchedule(&weekly);
    ok = save(&weekly, out.filePath("task-dialog-every-week.png")) && ok;

    MCsGroupDialog group(window.client(), QString(), kType, &window);
    group.findChild<QLineEdit *>("nameEdit")->setText("Interviews");
    group.show();
    ok = save(&group, out.filePath("group-dialog.png")) && ok;
    return ok ? 0 : 1;
}
