#pragma once

#include <QString>

class MCsFolderHandle;

namespace Scheduler {

// Keeps the service off whatever stands at its store folder's path once the
// folder it opened there is gone from it (moved or deleted while the
// service runs). The store's lock goes with the folder, not with its path,
// so a second service may then make a new store at the path; every file the
// service names by path (SQLite's journal, the hot-journal look-up, a
// restore's copies, the log) would land in that other store. Once armed:
//  - every SQLite file of the store folder (the database, its journal, WAL
//    and shared memory, a restore's staged copy) is opened, looked up and
//    deleted through the held folder, never by its path, and opening or
//    looking one up is refused once the folder is gone (a journal of a
//    transaction that was under way when it went is deleted in the held
//    folder, so that transaction ends whole there);
//  - the store's own file work (a restore's copies and swap) goes through
//    the held folder (heldFolder);
//  - the log file, when it lies in the store folder, is written through
//    the held folder (the bootstrap hands it to the logger);
//  - inPlace() tells the daemon, which stops serving the store and ends;
//    once the database file is watched, it also turns false when that file
//    is deleted from the folder or another file is put under its name (a
//    store emptied file by file keeps its folder until the end).
// Process-wide (SQLite's file layer is); arm and disarm on the daemon's
// thread, inPlace and the file layer from any thread.
class MCsStoreFolderGuard
{
public:
    // Opens the store folder at folderPath and guards it from now on
    // (instead of any folder guarded before). False (with the reason) when
    // the folder cannot be opened; nothing is guarded then.
    static bool arm(const QString &folderPath, QString *error = nullptr);
    // Stops guarding (the process no longer works on the store).
    static void disarm();
    static bool isArmed();

    // True while the guarded folder stands at its path (always when nothing
    // is armed). The first false is final: the folder is lost for good, even
    // when it is put back later.
    static bool inPlace();
    // Why inPlace() turned false, and the folder's path.
    static QString lostReason();
    static QString folderPath();
    // The folder held since arm() when folderPath names the guarded folder,
    // else null (nothing armed, another folder). Lives as long as the
    // process; its const members may be used from any thread.
    static const MCsFolderHandle *heldFolder(const QString &folderPath);
    // From now on the file name in the held folder (the database) counts as
    // the store: inPlace() turns false once that very file is no longer
    // under its name. False (with the reason) when nothing is armed or no
    // regular file has the name.
    static bool watchStoreFile(const QString &name, QString *error = nullptr);
    // The store itself has just put another file under the watched name (a
    // restore swapped its file in, or put the earlier one back): that file
    // is the store from now on. Call it right after the rename, before
    // anything else looks at inPlace().
    static void storeFileReplacedByStore();
};

} // namespace Scheduler
