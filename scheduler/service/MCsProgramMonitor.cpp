/*
 * Turns successive process lists into start and stop changes for the watched programs. Each entry
 * keeps the state found by the previous check, and a check reports only the entries whose state
 * differs. A program that starts and ends between two checks goes unnoticed.
 */
#include "scheduler/service/MCsProgramMonitor.h"

#include "platform/system/MCsProcessList.h"

namespace Scheduler {

void MCsProgramMonitor::add(const QString &taskId, const QString &program)
{
    // Adding a task again also resets its state, so a program still running is reported as started
    // once more.
    m_entries.insert(taskId, Entry{program, false});
}

bool MCsProgramMonitor::remove(const QString &taskId, QString *program)
{
    const auto it = m_entries.find(taskId);
    if (it == m_entries.end())
        return false;
    // Copied out before the erase, which destroys the entry.
    if (program)
        *program = it->program;
    m_entries.erase(it);
    return true;
}

namespace {

bool namesAPath(const QString &program)
{
    return program.contains(QLatin1Char('/'));
}

// program as namesAPath() left it: a path already resolved, or a bare name.
bool matchesPrepared(const QString &program, const MCsProcessInfo &process)
{
    return namesAPath(program) ? MCsProcessList::samePath(program, process.imagePath)
                               : MCsProcessList::sameFileName(program, process.fileName);
}

QString prepared(const QString &program)
{
    return namesAPath(program) ? MCsProcessList::imagePathFor(program) : program;
}

} // namespace

bool MCsProgramMonitor::matches(const QString &program, const MCsProcessInfo &process)
{
    return matchesPrepared(prepared(program), process);
}

QList<MCsProgramMonitor::Change> MCsProgramMonitor::check(const QList<MCsProcessInfo> &processes)
{
    QList<Change> changes;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        // Resolved once per check: the link may be made or changed later.
        const QString program = prepared(it->program);
        bool running = false;
        for (const MCsProcessInfo &p : processes) {
            if (matchesPrepared(program, p)) {
                running = true;
                break;
            }
        }
        // Found absent, running, running, absent, a program gives two changes: started at the
        // second check, stopped at the fourth.
        if (running != it->running) {
            it->running = running;
            changes.append(Change{it.key(), it->program, running});
        }
    }
    return changes;
}

} // namespace Scheduler
