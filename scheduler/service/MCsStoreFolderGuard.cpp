#include "scheduler/service/MCsStoreFolderGuard.h"

#include "platform/system/MCsFolderHandle.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <vector>

namespace Scheduler {

namespace {

// The file layer SQLite uses by default from the moment the guard is armed;
// it hands every call on to the system's own layer, and refuses the calls
// that name a file by path once the store folder is gone from its path.
const char kGuardedVfsName[] = "kestrine-store-guard";

struct GuardState
{
    QMutex mutex; // the texts below, against readers on other threads
    // Made once and kept for the process's life: the file layer may look at
    // it from any thread at any time.
    std::unique_ptr<MCsFolderHandle> folder;
    QString folderPath; // absolute and clean, as arm() was given it
    QString lostReason;
    std::atomic<bool> armed{false};
    std::atomic<bool> lost{false};
};

GuardState &guardState()
{
    static GuardState state;
    return state;
}

sqlite3_vfs *systemVfs = nullptr;
sqlite3_vfs guardedVfs;

// The file's name when path lies directly in the store folder (as SQLite's
// journal beside the database does), else empty.
QString nameInStoreFolder(const char *path)
{
    if (!path)
        return QString();
    const QFileInfo info(QString::fromUtf8(path));
    if (QDir::cleanPath(info.absolutePath()) != guardState().folderPath)
        return QString();
    return info.fileName();
}

int guardedOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    // A temporary file has no name and lies nowhere near the store.
    if (name && !MCsStoreFolderGuard::inPlace()) {
        // SQLite expects a file it could not open to have no methods.
        file->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    return systemVfs->xOpen(systemVfs, name, file, flags, outFlags);
}

int guardedDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    if (MCsStoreFolderGuard::inPlace())
        return systemVfs->xDelete(systemVfs, name, syncDir);
    // The journal of a transaction that was under way when the folder went
    // was made in the folder this process holds: deleting it there ends
    // that transaction whole. By its path it would be another store's.
    const QString inFolder = nameInStoreFolder(name);
    if (inFolder.isEmpty())
        return SQLITE_IOERR_DELETE;
    GuardState &state = guardState();
    const QByteArray held = state.folder->pathInside(inFolder).toUtf8();
    return systemVfs->xDelete(systemVfs, held.constData(), syncDir);
}

int guardedAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    // Above all the look for a hot journal: another store's journal at the
    // path would be played back into this store's file.
    if (!MCsStoreFolderGuard::inPlace()) {
        *result = 0;
        return SQLITE_IOERR_ACCESS;
    }
    return systemVfs->xAccess(systemVfs, name, flags, result);
}

bool registerGuardedVfs(QString *error)
{
    if (systemVfs)
        return true;
    sqlite3_vfs *system = sqlite3_vfs_find(nullptr);
    if (!system) {
        *error = QStringLiteral("SQLite has no file layer");
        return false;
    }
    guardedVfs = *system; // every other call goes to the system's layer
    guardedVfs.zName = kGuardedVfsName;
    guardedVfs.pNext = nullptr;
    guardedVfs.xOpen = guardedOpen;
    guardedVfs.xDelete = guardedDelete;
    guardedVfs.xAccess = guardedAccess;
    systemVfs = system;
    const int rc = sqlite3_vfs_register(&guardedVfs, 1);
    if (rc != SQLITE_OK) {
        systemVfs = nullptr;
        *error = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    return true;
}

} // namespace

bool MCsStoreFolderGuard::arm(const QString &folderPath, QString *error)
{
    QString ignored;
    QString &reason = error ? *error : ignored;
    GuardState &state = guardState();
    auto folder = std::make_unique<MCsFolderHandle>();
    if (!folder->open(folderPath, &reason))
        return false;
    if (!registerGuardedVfs(&reason))
        return false;
    QMutexLocker lock(&state.mutex);
    // An earlier handle stays alive: the file layer of another thread may
    // still be looking at it.
    static std::vector<std::unique_ptr<MCsFolderHandle>> retired;
    if (state.folder)
        retired.push_back(std::move(state.folder));
    state.folder = std::move(folder);
    state.folderPath = QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath());
    state.lostReason.clear();
    state.lost.store(false);
    state.armed.store(true);
    return true;
}

void MCsStoreFolderGuard::disarm()
{
    guardState().armed.store(false);
}

bool MCsStoreFolderGuard::isArmed()
{
    return guardState().armed.load();
}

bool MCsStoreFolderGuard::inPlace()
{
    GuardState &state = guardState();
    if (!state.armed.load())
        return true;
    if (state.lost.load())
        return false;
    QString why;
    if (state.folder->standsAtItsPath(&why))
        return true;
    QMutexLocker lock(&state.mutex);
    if (!state.lost.load()) {
        state.lostReason = why;
        state.lost.store(true);
    }
    return false;
}

QString MCsStoreFolderGuard::lostReason()
{
    GuardState &state = guardState();
    QMutexLocker lock(&state.mutex);
    return state.lostReason;
}

QString MCsStoreFolderGuard::folderPath()
{
    GuardState &state = guardState();
    QMutexLocker lock(&state.mutex);
    return state.folderPath;
}

QString MCsStoreFolderGuard::pathFollowingFolder(const QString &path)
{
    GuardState &state = guardState();
    if (!state.armed.load() || inPlace())
        return path;
    const QFileInfo info(path);
    QMutexLocker lock(&state.mutex);
    if (QDir::cleanPath(info.absolutePath()) != state.folderPath)
        return path;
    return state.folder->pathInside(info.fileName());
}

} // namespace Scheduler
