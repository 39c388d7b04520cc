#include "scheduler/service/MCsStoreFolderGuard.h"

#include "platform/system/MCsFolderHandle.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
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
    // The same folder with every link resolved: SQLite names its files that
    // way when the path goes through a link (a linked home folder, say).
    QString canonicalFolderPath;
    QString lostReason;
    // The store's own file (the database) and which file it must be.
    QString watchedName;
    MCsRegularFile::Identity watchedFile;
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
// journal beside the database does) and the folder is guarded, else empty.
QString nameInStoreFolder(const char *path)
{
    GuardState &state = guardState();
    if (!path || !state.armed.load())
        return QString();
    const QFileInfo info(QString::fromUtf8(path));
    const QString folder = QDir::cleanPath(info.absolutePath());
    QMutexLocker lock(&state.mutex);
    if (folder != state.folderPath && folder != state.canonicalFolderPath)
        return QString();
    return info.fileName();
}

// The name that reaches the file through the held folder, wherever it is
// now. SQLite keeps the name it opened a file by for the file's whole life
// (and looks for URI parameters behind its end), so each name is kept once
// for the process's life, with the empty parameter list after it; there are
// only a handful (the store's files and their journals).
const char *nameThroughHeldFolder(const QString &inFolder)
{
    GuardState &state = guardState();
    std::string name;
    {
        QMutexLocker lock(&state.mutex);
        name = state.folder->pathInside(inFolder).toStdString();
    }
    name.append(4, '\0');
    static QMutex namesMutex;
    static std::unordered_set<std::string> names;
    QMutexLocker lock(&namesMutex);
    return names.insert(name).first->c_str();
}

int guardedFullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    // The system's layer resolves every link along the path, by path: the
    // store's files keep the name they have in the folder, and are opened
    // through the held folder below.
    if (nameInStoreFolder(name).isEmpty())
        return systemVfs->xFullPathname(systemVfs, name, size, out);
    const QByteArray full =
        QDir::cleanPath(QFileInfo(QString::fromUtf8(name)).absoluteFilePath()).toUtf8();
    if (full.size() >= size)
        return SQLITE_CANTOPEN;
    std::memcpy(out, full.constData(), size_t(full.size()) + 1);
    return SQLITE_OK;
}

int guardedOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    // A temporary file has no name and lies nowhere near the store.
    if (name && !MCsStoreFolderGuard::inPlace()) {
        // SQLite expects a file it could not open to have no methods.
        file->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    // The database, its journal, WAL and shared memory, and a restore's
    // staged copy: opened and made through the held folder, so a folder put
    // at the path between the look above and the open gets nothing.
    const QString inFolder = nameInStoreFolder(name);
    if (!inFolder.isEmpty())
        return systemVfs->xOpen(systemVfs, nameThroughHeldFolder(inFolder), file, flags, outFlags);
    return systemVfs->xOpen(systemVfs, name, file, flags, outFlags);
}

int guardedDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    // The journal of a transaction that was under way when the folder went
    // was made in the folder this process holds: deleting it there ends
    // that transaction whole. By its path it would be another store's.
    const QString inFolder = nameInStoreFolder(name);
    if (!inFolder.isEmpty())
        return systemVfs->xDelete(systemVfs, nameThroughHeldFolder(inFolder), syncDir);
    if (MCsStoreFolderGuard::inPlace())
        return systemVfs->xDelete(systemVfs, name, syncDir);
    return SQLITE_IOERR_DELETE;
}

int guardedAccess(sqlite3_vfs *, const char *name, int flags, int *result)
{
    // Above all the look for a hot journal: another store's journal at the
    // path would be played back into this store's file.
    if (!MCsStoreFolderGuard::inPlace()) {
        *result = 0;
        return SQLITE_IOERR_ACCESS;
    }
    const QString inFolder = nameInStoreFolder(name);
    if (!inFolder.isEmpty())
        return systemVfs->xAccess(systemVfs, nameThroughHeldFolder(inFolder), flags, result);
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
    guardedVfs.xFullPathname = guardedFullPathname;
    systemVfs = system;
    const int rc = sqlite3_vfs_register(&guardedVfs, 1);
    if (rc != SQLITE_OK) {
        systemVfs = nullptr;
        *error = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    return true;
}

// True while the watched file (if any) is still the file under its name in
// the held folder; a file deleted or put aside under the store's feet leaves
// a store that can only be read from what is still open, and writes that
// fail.
bool watchedFileInPlace(GuardState &state, QString *why)
{
    QString name;
    MCsRegularFile::Identity expected;
    {
        QMutexLocker lock(&state.mutex);
        if (state.watchedName.isEmpty())
            return true;
        name = state.watchedName;
        expected = state.watchedFile;
    }
    const MCsRegularFile::Identity there = state.folder->identityOf(name);
    if (there.sameFileAs(expected))
        return true;
    *why = there.valid ? QStringLiteral("another file was put in place of the database file %1").arg(name)
                       : QStringLiteral("the database file %1 was deleted").arg(name);
    return false;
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
    state.canonicalFolderPath = QFileInfo(folderPath).canonicalFilePath();
    state.lostReason.clear();
    state.watchedName.clear();
    state.watchedFile = MCsRegularFile::Identity();
    state.lost.store(false);
    state.armed.store(true);
    return true;
}

bool MCsStoreFolderGuard::watchStoreFile(const QString &name, QString *error)
{
    GuardState &state = guardState();
    if (!state.armed.load()) {
        if (error)
            *error = QStringLiteral("no store folder is guarded");
        return false;
    }
    QMutexLocker lock(&state.mutex);
    if (state.folder->kindOf(name) != MCsFolderHandle::EntryKind::Regular) {
        if (error)
            *error = QStringLiteral("no regular file %1 in the store folder").arg(name);
        return false;
    }
    state.watchedName = name;
    state.watchedFile = state.folder->identityOf(name);
    return state.watchedFile.valid;
}

void MCsStoreFolderGuard::storeFileReplacedByStore()
{
    GuardState &state = guardState();
    if (!state.armed.load())
        return;
    QMutexLocker lock(&state.mutex);
    if (!state.watchedName.isEmpty())
        state.watchedFile = state.folder->identityOf(state.watchedName);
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
    if (state.folder->standsAtItsPath(&why) && watchedFileInPlace(state, &why))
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

const MCsFolderHandle *MCsStoreFolderGuard::heldFolder(const QString &folderPath)
{
    GuardState &state = guardState();
    if (!state.armed.load())
        return nullptr;
    const QString folder = QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath());
    QMutexLocker lock(&state.mutex);
    if (folder != state.folderPath && folder != state.canonicalFolderPath)
        return nullptr;
    return state.folder.get();
}

} // namespace Scheduler
