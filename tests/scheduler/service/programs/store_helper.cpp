// Child process of the task store tests.
//   store_helper init <db>   opens (creates or migrates) the store; exit 0 on success, 1 on failure
//   store_helper burst <db>  opens the store, then creates tasks without end, printing
//                            "committed <id>" once each insert has returned; runs until killed
#include "scheduler/service/MCsDatabaseManager.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using Scheduler::MCsDatabaseManager;
using Scheduler::Task;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    MCsDatabaseManager store(args.at(2));
    if (!store.initialize())
        return 1;
    if (args.at(1) == QLatin1String("init"))
        return 0;
    if (args.at(1) != QLatin1String("burst"))
        return 2;

    QTextStream out(stdout);
    out << "ready" << Qt::endl;
    for (int n = 0;; ++n) {
        Task task;
        task.name = QStringLiteral("burst task %1").arg(n);
        task.programName = QStringLiteral("burst");
        task.targetProgram = QStringLiteral("/usr/bin/true");
        task.type = QStringLiteral("task_type.test");
        task.enabled = true;
        task.scheduleMode = QStringLiteral("EveryDay");
        // Big enough that a write spans several pages.
        task.params.insert(QStringLiteral("padding"), QString(3000, QLatin1Char('x')));
        const QString id = store.createTask(task);
        if (id.isEmpty())
            return 3;
        out << "committed " << id << Qt::endl;
    }
}
