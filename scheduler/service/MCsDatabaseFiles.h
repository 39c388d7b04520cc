#pragma once

#include "scheduler/common/TaskRunLog.h"

#include "platform/system/MCsRegularFile.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace Scheduler {

// The task store's work on whole files: durable copies, atomic replacement,
// integrity checks, backup, restore and the log archive files. Stateless;
// called on the thread that owns the store's connection.
class MCsDatabaseFiles
{
public:
    // Suffix of the copy of the live file that a restore keeps until it
    // has proved the restored file sound. A restore that fails once the
    // swap has begun leaves it on disk; only a successful restore removes
    // it, and only the next restore whose backup passed its checks
    // replaces it.
    static constexpr const char *kSafetyCopySuffix = ".before_restore";
    // Suffix of the lock file beside the database that the running service
    // holds for its whole life, so a second service never opens the same
    // store. It is never removed, swept, backed up onto or restored over.
    static constexpr const char *kStoreLockSuffix = ".lock";
    static QString storeLockPath(const QString &databasePath)
    {
        return databasePath + QLatin1String(kStoreLockSuffix);
    }

    // How a restore closes the live connection and opens the file again the
    // way a start does (migrations included); reopen fills reason on failure.
    // prove opens the staged copy of the backup on a connection of its own
    // the same way, before anything live is touched, and fills reason when
    // it is no store this version can use; it runs on a worker thread.
    struct Connection
    {
        std::function<void()> close;
        std::function<bool(QString *reason)> reopen;
        std::function<bool(const QString &stagedPath, QString *reason)> prove;
    };

    // Called between the steps of a long copy or while a check runs aside,
    // so the thread's events (pings) are handled meanwhile; empty: the work
    // runs in one go.
    using Yield = std::function<void()>;

    // One rename that replaces the target: readers see the old file or the
    // new one, never a mixture and never no file at all.
    static bool replaceFile(const QString &from, const QString &to);
    // The database file and the journal SQLite may have left beside it
    // (through the folder the service holds, for a file of the store's).
    static void removeDatabaseFiles(const QString &path);
    // A new, empty, private (0600) database file at path, made through the
    // folder the service holds; fails when anything has the name.
    static bool createDatabaseFile(const QString &path, QString *error);

    // A backup or restore that was killed leaves its full-size working
    // copies behind. These remove them, matched only by the exact names the
    // store gives them (regular files, never links or folders):
    // the restore's staging file and its journal, beside the database (never
    // the safety copy: after a failed restore it is kept on purpose, and may
    // be the only copy of the store);
    static void removeRestoreLeftovers(const QString &databasePath);
    // the hidden staging copies of a backup
    // (".<name>.kestrine-staging-XXXXXX") and their journals, beside the
    // backup's target.
    static void removeBackupLeftovers(const QString &targetPath);

    // Folder beside the database that holds the store's own backup copies.
    static constexpr const char *kBackupsFolderName = "backups";
    // True when writing path would write one of the store's own files: the
    // database, its journal, WAL and shared-memory files, the copies a
    // restore makes, or anything in the backups folder. Paths are compared
    // in canonical form, so links and ".." lead to the same answer, and
    // files by device and inode, so a hard link does too.
    static bool isStoreFile(const QString &databasePath, const QString &path);
    // The same for a file already open (its identity taken by descriptor).
    static bool isStoreFile(const QString &databasePath, const MCsRegularFile::Identity &file);
    // The same without the backups folder: true only for the files the
    // store lives on (the database, its journal, WAL and shared-memory
    // files, the copies a restore makes). A backup may well go into the
    // backups folder; only these may it never replace.
    static bool isLiveStoreFile(const QString &databasePath, const QString &path);
    // True when path names the live database file itself, by any name.
    static bool isDatabaseFile(const QString &databasePath, const QString &path);
    // Where writing path would land: the real file behind links (a dangling
    // link is followed to the file it would create), or for a new file its
    // real folder and its name.
    static QString landingPath(const QString &path);

    // integrity_check on an open connection.
    static bool checkIntegrity(const QSqlDatabase &db, QString *error);
    // integrity_check on a file through a connection of its own, which is
    // always gone again when this returns.
    // With a yield, the check runs on a thread of its own while the caller
    // yields.
    static bool checkFileIntegrity(const QString &connectionName, const QString &path,
                                   const QString &openFailure, const QString &checkFailure,
                                   const QString &unsoundFailure, QString *error, const Yield &yield = Yield());

    // A private, verified snapshot of the open database at targetPath. A
    // regular file there is replaced (the new copy is written beside it and
    // renamed over it); anything else there is refused.
    // The pages are copied in steps through the live connection (writes it
    // makes meanwhile go into the copy too), yielding between steps.
    static bool backup(const QSqlDatabase &db, const QString &databasePath, const QString &targetPath,
                       QString *error, const Yield &yield = Yield());
    // Replaces the live file by a verified backup and reopens it through
    // connection (db is the store's connection, checked once reopened); on
    // any failure the live file stays or is put back as it was.
    // Everything that can be learnt about the backup (it is there, a regular
    // file, readable, sound, a task store) is learnt from a staged copy
    // first; beforeSwap is called only once all of it holds, right before
    // the live connection is closed (the caller stops what must not run
    // across the swap), and not at all when the restore fails before.
    // The copy of the backup and its checks yield; the swap itself, with the
    // live connection closed, runs in one go.
    static bool restore(const QSqlDatabase &db, const QString &databasePath, const QString &backupPath,
                        const Connection &connection, QString *error, const Yield &yield = Yield(),
                        const std::function<void()> &beforeSwap = std::function<void()>());

    // Writes the lines to a new file in the archive folder (made when
    // missing, never over a file of that name) and returns its path once the
    // file is safely on disk; the empty text on failure, which is logged.
    // timestamps hold each line's time exactly as stored.
    static QString writeLogArchive(const QString &archivePath, const QList<TaskRunLog> &lines,
                                   const QStringList &timestamps);

    // Runs work on a worker thread while the caller yields; without a
    // yield, runs it here. work must use no object of the calling thread
    // (a connection of its own, say).
    static bool runAside(const std::function<bool()> &work, const Yield &yield);

private:
    // The store's pages into the (empty) file at targetPath through the
    // SQLite backup interface, kPagesPerStep at a time with a yield between.
    static bool copyPagesInSteps(const QSqlDatabase &db, const QString &targetPath, const Yield &yield,
                                 QString *error);
};

} // namespace Scheduler
