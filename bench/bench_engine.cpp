// Schedules a task due in about 2 s on a fresh store and prints how late the
// scheduler announced it (the goal is under 100 ms).
#include "scheduler/service/MCsDatabaseManager.h"
#include "scheduler/service/MCsTaskScheduler.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace Scheduler;

// Stores one enabled task in a temporary database, hands its id to the scheduler and runs the
// event loop until taskTriggered arrives or a time limit ends the wait. The signal handler
// measures from the due moment to the current clock and quits the loop, so the result is read
// after exec returns. The exit code is 1 when setup fails or no signal came; a late task still
// gives 0.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    MCsDatabaseManager db(dir.filePath("bench.db"));
    if (!db.initialize()) {
        std::fprintf(stderr, "cannot open the store\n");
        return 1;
    }
    // Whole seconds, as task times are stored: due 2 to 3 s from now.
    const QDateTime due = QDateTime::currentDateTime().addSecs(3);
    // Drops the milliseconds because the ISO text below carries none, and lateness must count from
    // that same moment: 12:00:00.400 becomes 12:00:03.400, then 12:00:03.000.
    const QDateTime dueSecond = QDateTime::fromSecsSinceEpoch(due.toSecsSinceEpoch());
    Task t;
    t.id = QStringLiteral("b0000000-0000-4000-8000-000000000001");
    t.name = QStringLiteral("bench");
    t.programName = QStringLiteral("bench");
    t.targetProgram = QCoreApplication::applicationFilePath();
    t.type = QStringLiteral("task_type.test");
    t.enabled = true;
    t.scheduleMode = QStringLiteral("SpecifiedTime");
    t.params = QJsonObject{{"startRecordingOn", QJsonObject{{"mode", "SpecifiedTime"},
                                                           {"specifiedDateTime", dueSecond.toString(Qt::ISODate)}}},
                           {"displayMode", "Show"}};
    if (db.createTask(t).isEmpty())
        return 1;
    MCsTaskScheduler scheduler(&db);
    qint64 lateness = -1;
    QObject::connect(&scheduler, &MCsTaskScheduler::taskTriggered, &app, [&]() {
        lateness = dueSecond.msecsTo(QDateTime::currentDateTime());
        app.quit();
    });
    scheduler.scheduleTask(t.id);
    // Ends the wait well after the due time; lateness then still holds -1.
    QTimer::singleShot(10000, &app, &QCoreApplication::quit);
    app.exec();
    if (lateness < 0) {
        std::printf("engine timer: task did not fire\n");
        return 1;
    }
    std::printf("engine timer lateness: %lld ms (goal < 100 ms)\n", static_cast<long long>(lateness));
    return 0;
}
