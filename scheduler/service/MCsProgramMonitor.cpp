#include "scheduler/service/MCsProgramMonitor.h"

#include "platform/MCsProcessList.h"

namespace Scheduler {

void MCsProgramMonitor::add(const QString &taskId, const QString &program)
{
    m_entries.insert(taskId, Entry{program, false});
}

bool MCsProgramMonitor::remove(const QString &taskId, QString *program)
{
    const auto it = m_entries.find(taskId);
    if (it == m_entries.end())
        return false;
    if (program)
        *program = it->program;
    m_entries.erase(it);
    return true;
}

bool MCsProgramMonitor::matches(const QString &program, const MCsProcessInfo &process)
{
    if (program.contains(QLatin1Char('/')))
        return MCsProcessList::samePath(program, process.imagePath);
    return MCsProcessList::sameFileName(program, process.fileName);
}

QList<MCsProgramMonitor::Change> MCsProgramMonitor::check(const QList<MCsProcessInfo> &processes)
{
    QList<Change> changes;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        bool running = false;
        for (const MCsProcessInfo &p : processes) {
            if (matches(it->program, p)) {
                running = true;
                break;
            }
        }
        if (running != it->running) {
            it->running = running;
            changes.append(Change{it.key(), it->program, running});
        }
    }
    return changes;
}

} // namespace Scheduler
