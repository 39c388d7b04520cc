#include "scheduler/service/MCsDatabaseFiles.h"

#include "scheduler/common/Logger.h"
#include "scheduler/service/MCsStoreFolderGuard.h"

#include "platform/system/MCsFolderHandle.h"
#include "platform/system/MCsRegularFile.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstring>

namespace Scheduler {

namespace {

// Log lines keep the store's name: this is the store's own file work.
const QString kLogSource = QStringLiteral("DatabaseManager");
const QString kBackupVerifyConnection = QStringLiteral("backup_verify");
const QString kRestoreVerifyConnection = QStringLiteral("backup_restore_verify");
// SQLite keeps the undo record of an unfinished transaction in this file
// beside the database; a half-made new database takes it along when removed.
const QString kJournalSuffix = QStringLiteral("-journal");
// The restored file is staged beside the live one so the final swap is one
// rename within a folder.
const QString kRestoreStagingSuffix = QStringLiteral(".restoring");
// The safety copy is written under this name beside it and renamed over it
// once whole, so the one an earlier failed restore kept stays until then.
const QString kPartialSuffix = QStringLiteral(".partial");
const QString kArchiveFileTemplate = QStringLiteral("task_run_logs_archive_%1.txt");
const QString kArchiveTimeFormat = QStringLiteral("yyyyMMdd_HHmmss");
constexpr qint64 kCopyChunkSize = 1 << 20;
// Pages a backup copies between two yields: about 1 MiB with the usual
// 4 KiB pages, a few milliseconds of work.
constexpr int kPagesPerStep = 256;
// How long a backup waits while another program holds the store locked.
constexpr qint64 kLockedWaitMs = 10000;
// The pause between two yields while a worker checks a file or the store
// is locked: short against a ping, long enough not to spin.
constexpr std::chrono::milliseconds kYieldPause(5);

void logDebug(const QString &message) { Logger::instance().debug(kLogSource, message); }
void logWarn(const QString &message) { Logger::instance().warn(kLogSource, message); }
void logError(const QString &message) { Logger::instance().error(kLogSource, message); }

QString errorText(const QSqlQuery &query) { return query.lastError().text(); }

// False, with the reason, once the store's folder has gone from its path:
// a backup or restore names its files by path, and these would then be
// another store's. Asked before the work starts and again after every
// stretch in which events were handled (the folder may go meanwhile).
bool storeFolderInPlace(QString *error)
{
    if (MCsStoreFolderGuard::inPlace())
        return true;
    *error = QStringLiteral("The task store folder %1 no longer stands at its path (moved or deleted)")
                 .arg(MCsStoreFolderGuard::folderPath());
    return false;
}

// The folder the store's files lie in, for the file work of one call: the
// one the guard has held since the service started (a folder put at the
// path meanwhile is never touched), or, for a store not guarded (used on its
// own), the folder opened here.
class HeldStoreFolder
{
public:
    explicit HeldStoreFolder(const QString &databasePath)
        : m_databaseName(QFileInfo(databasePath).fileName())
    {
        const QString folder = QFileInfo(databasePath).absolutePath();
        m_folder = MCsStoreFolderGuard::heldFolder(folder);
        if (!m_folder && m_own.open(folder, &m_error))
            m_folder = &m_own;
    }
    HeldStoreFolder(const HeldStoreFolder &) = delete;
    HeldStoreFolder &operator=(const HeldStoreFolder &) = delete;

    bool isOpen() const { return m_folder != nullptr; }
    QString error() const { return m_error; }
    const MCsFolderHandle &operator*() const { return *m_folder; }
    const MCsFolderHandle *operator->() const { return m_folder; }
    QString databaseName() const { return m_databaseName; }

private:
    MCsFolderHandle m_own;
    const MCsFolderHandle *m_folder = nullptr;
    QString m_databaseName;
    QString m_error;
};

// Removes the names from the folder when they are plain files: a link or a
// folder there is not ours to remove.
void removeOwnFiles(const MCsFolderHandle &folder, const QStringList &names)
{
    for (const QString &name : names) {
        if (folder.kindOf(name) != MCsFolderHandle::EntryKind::Regular)
            continue;
        QString reason;
        if (folder.removeFile(name, &reason))
            logDebug(QStringLiteral("Removed a file left by an interrupted operation: %1").arg(name));
        else
            logWarn(QStringLiteral("Failed to remove a file left by an interrupted operation: %1 (%2)")
                        .arg(name, reason));
    }
}

// A database file made in the folder and the journal SQLite may have left
// beside it.
void removeDatabaseFilesIn(const MCsFolderHandle &folder, const QString &name)
{
    folder.removeFile(name);
    folder.removeFile(name + kJournalSuffix);
}

// Copies what the open descriptor source reads (it is closed here) into the
// new private file name in folder, on disk before this returns. A name
// already taken is refused, never written through; a failed copy leaves no
// file under the name.
bool copyIntoFolder(int source, const MCsFolderHandle &folder, const QString &name, QString *error,
                    const MCsDatabaseFiles::Yield &yield)
{
    QFile from;
    if (!from.open(source, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        MCsRegularFile::close(source);
        *error = from.errorString();
        return false;
    }
    const int target = folder.openFile(name, MCsFolderHandle::FileOpen::CreateNew, error);
    if (target < 0)
        return false;
    bool copied = true;
    {
        QFile to;
        if (!to.open(target, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            MCsRegularFile::close(target);
            *error = to.errorString();
            copied = false;
        }
        while (copied && !from.atEnd()) {
            const QByteArray chunk = from.read(kCopyChunkSize);
            if (chunk.isEmpty() && from.error() != QFileDevice::NoError) {
                *error = from.errorString();
                copied = false;
            } else if (to.write(chunk) != chunk.size()) {
                *error = to.errorString();
                copied = false;
            }
            if (copied && yield)
                yield();
        }
        if (copied && !to.flush()) {
            *error = to.errorString();
            copied = false;
        }
        if (copied)
            copied = MCsRegularFile::flushToDisk(target, error);
    }
    if (!copied)
        folder.removeFile(name);
    return copied;
}

// The copy of the live file a restore keeps until the restored one proved
// sound: written whole under a name of its own, then given the safety
// copy's name in one rename.
bool writeSafetyCopy(const MCsFolderHandle &folder, const QString &live, const QString &safety, QString *error)
{
    const QString partial = safety + kPartialSuffix;
    if (!folder.removeFile(partial, error))
        return false;
    const int source = folder.openFile(live, MCsFolderHandle::FileOpen::Read, error);
    if (source < 0 || !copyIntoFolder(source, folder, partial, error, MCsDatabaseFiles::Yield()))
        return false;
    if (!folder.renameFile(partial, safety, error)) {
        folder.removeFile(partial);
        return false;
    }
    return true;
}

} // namespace

bool MCsDatabaseFiles::replaceFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void MCsDatabaseFiles::removeDatabaseFiles(const QString &path)
{
    // A file of the store's folder goes from the folder the service holds,
    // wherever it is now.
    if (const MCsFolderHandle *folder = MCsStoreFolderGuard::heldFolder(QFileInfo(path).absolutePath())) {
        removeDatabaseFilesIn(*folder, QFileInfo(path).fileName());
        return;
    }
    QFile::remove(path);
    QFile::remove(path + kJournalSuffix);
}

bool MCsDatabaseFiles::createDatabaseFile(const QString &path, QString *error)
{
    const HeldStoreFolder folder(path);
    if (!folder.isOpen()) {
        *error = folder.error();
        return false;
    }
    const int fd = folder->openFile(folder.databaseName(), MCsFolderHandle::FileOpen::CreateNew, error);
    if (fd < 0)
        return false;
    MCsRegularFile::close(fd);
    return true;
}

namespace {

// The backup's staging name: the target's name behind a dot, then a marker
// no user's own file carries, and the six letters or digits QTemporaryFile
// puts in place of "XXXXXX". Only names of exactly that form are ever swept.
const QString kStagingTemplate = QStringLiteral(".%1.kestrine-staging-XXXXXX");
const QString kStagingPattern = QStringLiteral("^\\.%1\\.kestrine-staging-[A-Za-z0-9]{6}(%2)?$");

// Only a plain file under the name goes: a link or a folder there is not
// ours to remove.
bool removeOwnFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return false;
    if (!QFile::remove(path)) {
        logWarn(QStringLiteral("Failed to remove a file left by an interrupted operation: %1").arg(path));
        return false;
    }
    logDebug(QStringLiteral("Removed a file left by an interrupted operation: %1").arg(path));
    return true;
}

} // namespace

void MCsDatabaseFiles::removeRestoreLeftovers(const QString &databasePath)
{
    const HeldStoreFolder folder(databasePath);
    if (!folder.isOpen())
        return;
    const QString staging = folder.databaseName() + kRestoreStagingSuffix;
    removeOwnFiles(*folder, {staging, staging + kJournalSuffix,
                             folder.databaseName() + QLatin1String(kSafetyCopySuffix) + kPartialSuffix});
}

void MCsDatabaseFiles::removeBackupLeftovers(const QString &targetPath)
{
    const QFileInfo target(targetPath);
    const QDir folder = target.absoluteDir();
    const QRegularExpression staged(
        kStagingPattern.arg(QRegularExpression::escape(target.fileName()), QRegularExpression::escape(kJournalSuffix)));
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (staged.match(name).hasMatch())
            removeOwnFile(folder.filePath(name));
    }
}

QString MCsDatabaseFiles::landingPath(const QString &path)
{
    constexpr int kMaxLinkDepth = 16;
    QFileInfo info(path);
    for (int depth = 0; depth < kMaxLinkDepth && info.isSymLink() && !info.exists(); ++depth)
        info = QFileInfo(info.symLinkTarget());
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(info.fileName());
}

namespace {

const QStringList &companionSuffixes()
{
    static const QStringList suffixes{QString(), kJournalSuffix, QStringLiteral("-wal"), QStringLiteral("-shm"),
                                      QLatin1String(MCsDatabaseFiles::kSafetyCopySuffix),
                                      QLatin1String(MCsDatabaseFiles::kSafetyCopySuffix) + kPartialSuffix,
                                      kRestoreStagingSuffix};
    return suffixes;
}

} // namespace

bool MCsDatabaseFiles::isStoreFile(const QString &databasePath, const QString &path)
{
    const QString target = landingPath(path);
    const QString backups =
        QDir(QFileInfo(landingPath(databasePath)).absolutePath()).filePath(QLatin1String(kBackupsFolderName));
    if (target == backups || target.startsWith(backups + QLatin1Char('/')))
        return true;
    return isLiveStoreFile(databasePath, path);
}

bool MCsDatabaseFiles::isLiveStoreFile(const QString &databasePath, const QString &path)
{
    const QString database = landingPath(databasePath);
    const QString target = landingPath(path);
    for (const QString &suffix : companionSuffixes()) {
        if (target == database + suffix)
            return true;
    }
    // A hard link is another name for the same file: only the device and
    // inode tell.
    return isStoreFile(databasePath, MCsRegularFile::identity(path));
}

bool MCsDatabaseFiles::isStoreFile(const QString &databasePath, const MCsRegularFile::Identity &file)
{
    if (!file.valid)
        return false;
    for (const QString &suffix : companionSuffixes()) {
        if (file.sameFileAs(MCsRegularFile::identity(databasePath + suffix)))
            return true;
    }
    return false;
}

bool MCsDatabaseFiles::isDatabaseFile(const QString &databasePath, const QString &path)
{
    const QFileInfo target(path);
    if (target.exists() && target.canonicalFilePath() == QFileInfo(databasePath).canonicalFilePath())
        return true;
    return MCsRegularFile::identity(path).sameFileAs(MCsRegularFile::identity(databasePath));
}

bool MCsDatabaseFiles::checkIntegrity(const QSqlDatabase &db, QString *error)
{
    if (!db.isOpen()) {
        *error = QStringLiteral("Database is not open");
        return false;
    }
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
        *error = QStringLiteral("Failed to run integrity check: %1").arg(errorText(q));
        return false;
    }
    if (q.next() && q.value(0).toString() != QLatin1String("ok")) {
        *error = QStringLiteral("Database integrity check failed: %1").arg(q.value(0).toString());
        return false;
    }
    return true;
}

bool MCsDatabaseFiles::checkFileIntegrity(const QString &connectionName, const QString &path,
                                          const QString &openFailure, const QString &checkFailure,
                                          const QString &unsoundFailure, QString *error, const Yield &yield)
{
    if (yield) {
        // The file is nobody else's while it is checked, so a connection of
        // the worker's own may read it there.
        QString workerError;
        const bool sound = runAside(
            [&]() {
                return checkFileIntegrity(connectionName, path, openFailure, checkFailure, unsoundFailure,
                                          &workerError);
            },
            yield);
        if (!sound)
            *error = workerError;
        return sound;
    }
    bool sound = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        db.setDatabaseName(path);
        if (!db.open()) {
            *error = openFailure.arg(db.lastError().text());
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
                *error = checkFailure.arg(errorText(q));
            } else if (q.next() && q.value(0).toString() != QLatin1String("ok")) {
                *error = unsoundFailure.arg(q.value(0).toString());
            } else {
                sound = true;
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return sound;
}

bool MCsDatabaseFiles::runAside(const std::function<bool()> &work, const Yield &yield)
{
    if (!yield)
        return work();
    std::atomic<bool> done{false};
    bool result = false;
    std::thread worker([&]() {
        result = work();
        done.store(true);
    });
    while (!done.load()) {
        yield();
        std::this_thread::sleep_for(kYieldPause);
    }
    worker.join();
    return result;
}

bool MCsDatabaseFiles::copyPagesInSteps(const QSqlDatabase &db, const QString &targetPath, const Yield &yield,
                                        QString *error)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    sqlite3 *source = nullptr;
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        source = *static_cast<sqlite3 *const *>(handle.constData());
    if (!source) {
        *error = QStringLiteral("the database connection is not an SQLite one");
        return false;
    }
    sqlite3 *target = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(targetPath).constData(), &target, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK) {
        *error = QString::fromUtf8(target ? sqlite3_errmsg(target) : "out of memory");
        sqlite3_close(target);
        return false;
    }
    sqlite3_backup *copy = sqlite3_backup_init(target, "main", source, "main");
    if (!copy) {
        *error = QString::fromUtf8(sqlite3_errmsg(target));
        sqlite3_close(target);
        return false;
    }
    // Only another program holding the file locks it; the copy waits for
    // it a while, yielding, rather than for ever.
    QElapsedTimer locked;
    int rc = SQLITE_OK;
    for (;;) {
        rc = sqlite3_backup_step(copy, yield ? kPagesPerStep : -1);
        if (rc == SQLITE_DONE)
            break;
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (!locked.isValid())
                locked.start();
            if (locked.elapsed() > kLockedWaitMs)
                break;
            if (yield)
                yield();
            std::this_thread::sleep_for(kYieldPause);
            continue;
        }
        if (rc != SQLITE_OK)
            break;
        locked.invalidate();
        if (yield)
            yield();
    }
    sqlite3_backup_finish(copy);
    const bool copied = rc == SQLITE_DONE && sqlite3_errcode(target) == SQLITE_OK;
    if (!copied)
        *error = QString::fromUtf8(rc == SQLITE_DONE ? sqlite3_errmsg(target) : sqlite3_errstr(rc));
    sqlite3_close(target);
    return copied;
}

bool MCsDatabaseFiles::backup(const QSqlDatabase &db, const QString &databasePath, const QString &targetPath,
                              QString *error, const Yield &yield)
{
    if (!storeFolderInPlace(error))
        return false;
    if (!QFileInfo::exists(databasePath)) {
        *error = QStringLiteral("Source database file does not exist: %1").arg(databasePath);
        return false;
    }
    // Replacing the "existing backup" would replace the live database, under
    // its own name or any other (a link, a hard link).
    if (isDatabaseFile(databasePath, targetPath)) {
        *error = QStringLiteral("Backup target is the database file itself: %1").arg(targetPath);
        return false;
    }
    // Nor may it replace the journal or the other files the store lives on;
    // the backups folder beside them is where backups belong.
    if (isLiveStoreFile(databasePath, targetPath)) {
        *error = QStringLiteral("Backup target is one of the database's own files: %1").arg(targetPath);
        return false;
    }
    // Only a regular file is replaced; a device, FIFO, socket or folder under
    // that name is somebody else's and stays as it is.
    if (MCsRegularFile::kind(targetPath) == MCsRegularFile::Kind::Other) {
        *error = QStringLiteral("Backup path is not a regular file: %1").arg(targetPath);
        return false;
    }

    // Copies an earlier backup to this target left when it was killed.
    removeBackupLeftovers(targetPath);

    // The copy is made under a private name beside the target and renamed
    // over it once sound: an old backup stays whole until the new one is.
    // It is private like the database it copies; SQLite fills an empty file
    // without changing its mode.
    const QFileInfo target(targetPath);
    // The folder the copy is made in, held: should the store's folder go
    // meanwhile, nothing may be done by path any more, and the copy is
    // still removed from the folder it was made in, wherever that is now.
    MCsFolderHandle stagingFolder;
    QString folderError;
    if (!stagingFolder.open(target.absolutePath(), &folderError)) {
        *error = QStringLiteral("Failed to copy database file: %1").arg(folderError);
        return false;
    }
    QString staged;
    const auto dropStaged = [&stagingFolder, &staged]() {
        removeDatabaseFilesIn(stagingFolder, QFileInfo(staged).fileName());
    };
    {
        QTemporaryFile file(target.absoluteDir().filePath(kStagingTemplate.arg(target.fileName())));
        file.setAutoRemove(false);
        if (!file.open()) {
            *error = QStringLiteral("Failed to copy database file: %1").arg(file.errorString());
            return false;
        }
        staged = file.fileName();
    }
    // SQLite writes a consistent snapshot itself, whatever the connection is
    // in the middle of; a plain file copy could catch a half-written page.
    // The pages go over in steps, so the service answers pings meanwhile;
    // the copy holds what the live file holds, so its check is the live
    // file's check too.
    QString copyError;
    if (!copyPagesInSteps(db, staged, yield, &copyError)) {
        *error = QStringLiteral("Failed to copy database file: %1").arg(copyError);
        dropStaged();
        return false;
    }
    const auto checkCopy = [&staged, error](const Yield &checkYield) {
        return checkFileIntegrity(kBackupVerifyConnection, staged,
                                  QStringLiteral("Failed to open backup file for verification: %1"),
                                  QStringLiteral("Failed to run integrity check on backup: %1"),
                                  QStringLiteral("Backup file integrity check failed: %1"), error, checkYield);
    };
    if (!checkCopy(yield)) {
        // The folder went while the copy was checked: that is the reason,
        // and nothing more may be done with the store by path.
        if (!storeFolderInPlace(error)) {
            dropStaged();
            return false;
        }
        // The live file itself is damaged: a rebuilt copy (VACUUM INTO
        // reads the rows, not the pages) may still be sound.
        QString liveError;
        if (!checkIntegrity(db, &liveError))
            logWarn(QStringLiteral("Source database integrity check failed: %1").arg(liveError));
        dropStaged();
        QFile file(staged);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            *error = QStringLiteral("Failed to copy database file: %1").arg(file.errorString());
            return false;
        }
        file.close();
        QSqlQuery q(db);
        bool copied = q.prepare(QStringLiteral("VACUUM INTO ?"));
        if (copied) {
            q.addBindValue(staged);
            copied = q.exec();
        }
        if (!copied) {
            *error = QStringLiteral("Failed to copy database file: %1").arg(errorText(q));
            q.finish();
            dropStaged();
            return false;
        }
        if (!checkCopy(Yield())) {
            dropStaged();
            return false;
        }
    }

    // On disk before it takes the name, so a crash leaves the old backup or
    // the whole new one.
    QString syncError;
    const MCsRegularFile::Opened written = MCsRegularFile::open(staged, MCsRegularFile::Access::Read);
    const bool synced = written.descriptor >= 0 && MCsRegularFile::flushToDisk(written.descriptor, &syncError);
    MCsRegularFile::close(written.descriptor);
    if (!synced) {
        *error = QStringLiteral("Failed to copy database file: %1")
                     .arg(written.descriptor >= 0 ? syncError : written.error);
        dropStaged();
        return false;
    }
    // Gone: nothing is done by path any more; the copy goes from the folder
    // it was made in, so no full-size copy is left beside the target.
    if (!storeFolderInPlace(error)) {
        dropStaged();
        return false;
    }
    // Something else may have taken the name meanwhile.
    if (MCsRegularFile::kind(targetPath) == MCsRegularFile::Kind::Other) {
        *error = QStringLiteral("Backup path is not a regular file: %1").arg(targetPath);
        dropStaged();
        return false;
    }
    if (!replaceFile(staged, targetPath)) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        *error = QFileInfo::exists(targetPath)
                     ? QStringLiteral("Failed to remove existing backup file: %1").arg(targetPath)
                     : QStringLiteral("Failed to copy database file: %1").arg(reason);
        dropStaged();
        return false;
    }

    logDebug(QStringLiteral("Successfully backed up database to: %1").arg(targetPath));
    return true;
}

namespace {

// After a failed restore: the safety copy goes back under the live name (a
// copy of it, so the safety copy itself stays on disk) and the connection
// is opened again on it.
bool putSafetyCopyBack(const MCsFolderHandle &folder, const QString &live, const QString &safety,
                       const MCsDatabaseFiles::Connection &connection)
{
    const QString staging = live + kRestoreStagingSuffix;
    removeDatabaseFilesIn(folder, staging);
    QString copyError;
    const int source = folder.openFile(safety, MCsFolderHandle::FileOpen::Read, &copyError);
    if (source < 0 || !copyIntoFolder(source, folder, staging, &copyError, MCsDatabaseFiles::Yield())
        || !folder.renameFile(staging, live, &copyError)) {
        folder.removeFile(staging);
        logError(QStringLiteral("Failed to put the previous database back after a failed restore: %1 (%2)")
                     .arg(safety, copyError));
        return false;
    }
    // The store's own swap: the file under the name is the store again.
    MCsStoreFolderGuard::storeFileReplacedByStore();
    folder.flushEntries();
    return connection.reopen(nullptr);
}

} // namespace

bool MCsDatabaseFiles::restore(const QSqlDatabase &db, const QString &databasePath, const QString &backupPath,
                               const Connection &connection, QString *error, const Yield &yield,
                               const std::function<void()> &beforeSwap)
{
    if (!storeFolderInPlace(error))
        return false;
    // Every file this makes, copies, renames or removes beside the database
    // goes through the folder the service holds, never through its path:
    // should another folder be put at the path meanwhile, nothing lands in
    // it or vanishes from it.
    const HeldStoreFolder folder(databasePath);
    if (!folder.isOpen()) {
        *error = QStringLiteral("Failed to copy backup file to database location: %1").arg(folder.error());
        return false;
    }
    const QString live = folder.databaseName();
    const QString staging = live + kRestoreStagingSuffix;
    const QString safety = live + QLatin1String(kSafetyCopySuffix);
    // SQLite opens the staged copy by name, which the guard's file layer
    // turns into the same file of the held folder.
    const QString stagingPath = databasePath + kRestoreStagingSuffix;

    // What a killed restore left goes first, whatever this one comes to.
    // The safety copy is no leftover: it may be the backup named here.
    removeRestoreLeftovers(databasePath);
    switch (MCsRegularFile::kind(backupPath)) {
    case MCsRegularFile::Kind::Missing:
        *error = QStringLiteral("Backup file does not exist: %1").arg(backupPath);
        return false;
    case MCsRegularFile::Kind::Other:
        // A FIFO would hold the service until somebody wrote into it.
        *error = QStringLiteral("Backup path is not a regular file: %1").arg(backupPath);
        return false;
    case MCsRegularFile::Kind::Regular:
    case MCsRegularFile::Kind::Unknown:
        break;
    }
    // The live file under any name is no backup: it would be copied while
    // open and put back over itself.
    if (isDatabaseFile(databasePath, backupPath)) {
        *error = QStringLiteral("Backup file is the database file itself: %1").arg(backupPath);
        return false;
    }

    // Stage a private copy beside the live file and prove that copy sound:
    // what is checked is then exactly what gets swapped in, and nothing of
    // the live database has been touched yet. A stale name there is removed
    // first, never written through.
    removeDatabaseFilesIn(*folder, staging);
    QString copyError;
    const MCsRegularFile::Opened source = MCsRegularFile::open(backupPath, MCsRegularFile::Access::Read);
    if (source.descriptor < 0 || !copyIntoFolder(source.descriptor, *folder, staging, &copyError, yield)) {
        *error = QStringLiteral("Failed to copy backup file to database location: %1")
                     .arg(source.descriptor < 0 ? source.error : copyError);
        return false;
    }
    if (!checkFileIntegrity(kRestoreVerifyConnection, stagingPath,
                            QStringLiteral("Failed to open backup file: %1"),
                            QStringLiteral("Failed to run integrity check on backup: %1"),
                            QStringLiteral("Backup file integrity check failed: %1"), error, yield)) {
        removeDatabaseFilesIn(*folder, staging);
        return false;
    }
    // Opened as the restore will open it once swapped in (an older backup
    // is migrated here, in the staged copy): a file of another program, or
    // one this version cannot bring up to date, is refused while the live
    // store and everything running on it are still as they were. The text
    // is the one the same refusal gives when the swapped-in file is reopened.
    QString shapeFailure;
    if (connection.prove && !runAside([&]() { return connection.prove(stagingPath, &shapeFailure); }, yield)) {
        *error = QStringLiteral("Failed to reopen database after restore: %1").arg(shapeFailure);
        removeDatabaseFilesIn(*folder, staging);
        return false;
    }

    // The copies and checks handled events, and so does the stop of the
    // running programs: the folder may have gone meanwhile. The restore then
    // ends here; its staged copy goes from the folder that went.
    if (!storeFolderInPlace(error)) {
        removeDatabaseFilesIn(*folder, staging);
        return false;
    }
    if (beforeSwap)
        beforeSwap();
    if (!storeFolderInPlace(error)) {
        removeDatabaseFilesIn(*folder, staging);
        return false;
    }
    connection.close();

    // Without a safety copy a failure further on could lose both databases.
    // The one an earlier failed restore kept may be the only copy of an
    // older store: it is replaced in one rename once the new copy is whole
    // on disk, and stays as it was when that copy cannot be made. A link
    // under the name is not a copy of ours and is replaced, never written
    // through.
    const bool liveExists = folder->kindOf(live) != MCsFolderHandle::EntryKind::Missing;
    if (liveExists && !writeSafetyCopy(*folder, live, safety, &copyError)) {
        logWarn(QStringLiteral("Failed to create backup of current database before restore"));
        removeDatabaseFilesIn(*folder, staging);
        *error = QStringLiteral("Failed to create backup of current database before restore: %1").arg(copyError);
        if (storeFolderInPlace(&copyError))
            connection.reopen(nullptr);
        return false;
    }

    // Gone: the live file stays as it was in the folder that went, the
    // safety copy beside it.
    if (!storeFolderInPlace(error)) {
        removeDatabaseFilesIn(*folder, staging);
        return false;
    }
    QString renameError;
    if (!folder->renameFile(staging, live, &renameError)) {
        *error = QStringLiteral("Failed to copy backup file to database location: %1").arg(renameError);
        removeDatabaseFilesIn(*folder, staging);
        connection.reopen(nullptr);
        return false;
    }
    // The restored file is the store from here on, not a file put in its
    // place behind its back.
    MCsStoreFolderGuard::storeFileReplacedByStore();
    folder->flushEntries();

    // Open the restored file the way a start does, so an older backup is
    // migrated and foreign keys hold from the first statement.
    QString reopenFailure;
    if (!connection.reopen(&reopenFailure)) {
        *error = QStringLiteral("Failed to reopen database after restore: %1").arg(reopenFailure);
        if (!storeFolderInPlace(error))
            return false;
        if (liveExists)
            putSafetyCopyBack(*folder, live, safety, connection);
        else
            removeDatabaseFilesIn(*folder, live);
        return false;
    }
    QString checkError;
    if (!checkIntegrity(db, &checkError)) {
        *error = QStringLiteral("Restored database integrity check failed: %1").arg(checkError);
        connection.close();
        if (!storeFolderInPlace(error))
            return false;
        if (liveExists)
            putSafetyCopyBack(*folder, live, safety, connection);
        else
            removeDatabaseFilesIn(*folder, live);
        return false;
    }

    folder->removeFile(safety);
    folder->flushEntries();
    logDebug(QStringLiteral("Successfully restored database from: %1").arg(backupPath));
    return true;
}

QString MCsDatabaseFiles::writeLogArchive(const QString &archivePath, const QList<TaskRunLog> &lines,
                                          const QStringList &timestamps)
{
    // The archive path names a folder. When it is gone it is made again;
    // a file standing under that name is never written over.
    const QFileInfo folderInfo(archivePath);
    if (folderInfo.exists() && !folderInfo.isDir()) {
        logError(QStringLiteral("Failed to create archive directory: %1").arg(folderInfo.absoluteFilePath()));
        return QString();
    }
    if (!folderInfo.exists() && !QDir().mkpath(folderInfo.absoluteFilePath())) {
        logError(QStringLiteral("Failed to create archive directory: %1").arg(folderInfo.absoluteFilePath()));
        return QString();
    }
    const QDir folder(folderInfo.absoluteFilePath());
    const QString stamp = QDateTime::currentDateTime().toString(kArchiveTimeFormat);
    QString filePath = folder.filePath(kArchiveFileTemplate.arg(stamp));
    // Two archive runs within one second must not replace each other's file.
    for (int n = 2; QFileInfo::exists(filePath); ++n)
        filePath = folder.filePath(kArchiveFileTemplate.arg(stamp + QLatin1Char('_') + QString::number(n)));

    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        logError(QStringLiteral("Failed to open archive file: %1").arg(file.errorString()));
        return QString();
    }
    QByteArray text;
    for (int i = 0; i < lines.size(); ++i) {
        const TaskRunLog &line = lines.at(i);
        text += (timestamps.at(i) + QStringLiteral("\t[") + line.level + QStringLiteral("]\t[")
                 + line.source + QStringLiteral("]\trun:") + line.runId + QLatin1Char('\t')
                 + line.message + QLatin1Char('\n'))
                    .toUtf8();
    }
    // commit() flushes the data to disk and only then gives the file its name.
    if (file.write(text) != text.size() || !file.commit()) {
        logError(QStringLiteral("Failed to open archive file: %1").arg(file.errorString()));
        return QString();
    }
    return filePath;
}

} // namespace Scheduler
