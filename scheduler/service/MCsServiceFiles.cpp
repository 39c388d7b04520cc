/*
 * Answers which of the service's own files, if any, a path or an already open file refers to.
 * files() builds the current list, and both roleOf() forms walk it: the one for paths compares
 * resolved names first and then falls back to the one that compares file identities.
 */
#include "scheduler/service/MCsServiceFiles.h"

#include "scheduler/common/Logger.h"
#include "scheduler/service/MCsDatabaseFiles.h"

namespace Scheduler {

QList<MCsServiceFiles::File> MCsServiceFiles::files() const
{
    QList<File> files;
    if (!m_configFilePath.isEmpty())
        files.append({m_configFilePath, QLatin1String(kConfigurationFile)});
    if (!m_storeLockPath.isEmpty())
        files.append({m_storeLockPath, QLatin1String(kStoreLockFile)});
    const QString logFile = Logger::instance().logFilePath();
    if (!logFile.isEmpty()) {
        files.append({logFile, QLatin1String(kLogFile)});
        // The rotated copy has the same role as the log itself, so callers treat both alike.
        files.append({logFile + QLatin1String(Logger::kRotatedSuffix), QLatin1String(kLogFile)});
    }
    return files;
}

QString MCsServiceFiles::roleOf(const QString &path) const
{
    const QString target = MCsDatabaseFiles::landingPath(path);
    for (const File &file : files()) {
        if (target == MCsDatabaseFiles::landingPath(file.path))
            return file.role;
    }
    // A hard link is another name for the same file: only the device and
    // inode tell.
    return roleOf(MCsRegularFile::identity(path));
}

QString MCsServiceFiles::roleOf(const MCsRegularFile::Identity &file) const
{
    // Without a valid identity nothing can be compared, so the answer is the empty text for no
    // role.
    if (!file.valid)
        return QString();
    for (const File &candidate : files()) {
        if (file.sameFileAs(MCsRegularFile::identity(candidate.path)))
            return candidate.role;
    }
    return QString();
}

} // namespace Scheduler
