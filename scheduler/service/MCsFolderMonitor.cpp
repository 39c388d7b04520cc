/*
 * Finds files that have newly appeared in watched folders by comparing each listing with the paths
 * already seen for that task. Adding a task records the current matches as its baseline; a check
 * reports the paths outside that set and then adds them, so a file counts once per task. Paths
 * stay in the set as long as the entry does, so a file deleted and created again under the same
 * name is not reported.
 */
#include "scheduler/service/MCsFolderMonitor.h"

#include <QDir>
#include <QFileInfo>

namespace Scheduler {

namespace {

bool hasEnding(const QString &fileName, const QStringList &endings)
{
    for (const QString &e : endings) {
        if (fileName.endsWith(e, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

QStringList MCsFolderMonitor::scanFolderForNewFiles(const QString &folder, const QStringList &endings,
                                                    const QSet<QString> &known)
{
    QStringList result;
    QDir dir(folder);
    // QDir takes an empty path as the current directory, so an empty folder must be turned away
    // here.
    if (folder.isEmpty() || !dir.exists())
        return result;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &f : files) {
        if (!hasEnding(f.fileName(), endings))
            continue;
        const QString path = f.absoluteFilePath();
        if (!known.contains(path))
            result.append(path);
    }
    return result;
}

void MCsFolderMonitor::add(const QString &taskId, const QString &folder, const QStringList &endings)
{
    Entry e;
    e.folder = folder;
    e.endings = endings;
    const QStringList present = scanFolderForNewFiles(folder, endings, {});
    e.known = QSet<QString>(present.begin(), present.end());
    // Adding a task id again replaces its entry and takes a new baseline.
    m_entries.insert(taskId, e);
}

bool MCsFolderMonitor::remove(const QString &taskId, QString *folder)
{
    const auto it = m_entries.find(taskId);
    if (it == m_entries.end())
        return false;
    if (folder)
        *folder = it->folder;
    m_entries.erase(it);
    return true;
}

QList<MCsFolderMonitor::Hit> MCsFolderMonitor::check()
{
    QList<Hit> hits;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        const QStringList fresh = scanFolderForNewFiles(it->folder, it->endings, it->known);
        if (fresh.isEmpty())
            continue;
        for (const QString &p : fresh)
            it->known.insert(p);
        hits.append(Hit{it.key(), it->folder, int(fresh.size())});
    }
    return hits;
}

} // namespace Scheduler
