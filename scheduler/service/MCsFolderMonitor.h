#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace Scheduler {

// The watched folders of "monitorFolder" tasks: per task its folder, its file
// endings and the matching files it has already seen. Files present when a
// task is added never fire it. Plain data; used on the scheduler's thread.
class MCsFolderMonitor
{
public:
    void add(const QString &taskId, const QString &folder, const QStringList &endings);
    bool remove(const QString &taskId, QString *folder = nullptr);
    bool contains(const QString &taskId) const { return m_entries.contains(taskId); }
    bool isEmpty() const { return m_entries.isEmpty(); }

    // Files directly in folder (no hidden files, no subfolders) whose name ends
    // with one of endings, ignoring case; absolute paths not in known.
    static QStringList scanFolderForNewFiles(const QString &folder, const QStringList &endings,
                                             const QSet<QString> &known);

    struct Hit
    {
        QString taskId;
        QString folder;
        int newFiles = 0;
    };
    // One check of every task in ascending task-id order; tasks with new files.
    QList<Hit> check();

private:
    struct Entry
    {
        QString folder;
        QStringList endings;
        QSet<QString> known;
    };
    QMap<QString, Entry> m_entries;
};

} // namespace Scheduler
