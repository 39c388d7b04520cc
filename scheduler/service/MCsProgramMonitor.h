#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

struct MCsProcessInfo;

namespace Scheduler {

// The watched programs of "monitorApp" tasks and, per task, whether its program
// was running at the last check, so each task fires once per start of its
// program. Matching: a text with a directory part is compared with the full
// image path (links in it resolved first), a bare name with the executable's
// file name, both ignoring case.
// Plain data; used on the scheduler's thread.
class MCsProgramMonitor
{
public:
    void add(const QString &taskId, const QString &program); // replaces; starts as "not running"
    bool remove(const QString &taskId, QString *program = nullptr);
    bool contains(const QString &taskId) const { return m_entries.contains(taskId); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    QString program(const QString &taskId) const { return m_entries.value(taskId).program; }

    static bool matches(const QString &program, const MCsProcessInfo &process);

    struct Change
    {
        QString taskId;
        QString program;
        bool started = false; // false: stopped
    };
    // One check against a process list; the changes in ascending task-id order.
    QList<Change> check(const QList<MCsProcessInfo> &processes);

private:
    struct Entry
    {
        QString program;
        bool running = false;
    };
    QMap<QString, Entry> m_entries;
};

} // namespace Scheduler
