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
//  - the log file, when it lies in the store folder, is written into the
//    held folder from then on;
//  - inPlace() tells the daemon, which stops serving the store and ends.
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
    // path itself while the folder stands at its path (or nothing is
    // armed); once it is gone, a file of the store folder is named through
    // the held folder instead, wherever that went (and any other path is
    // given back as it is). For the log file, which is opened by name for
    // every line.
    static QString pathFollowingFolder(const QString &path);
};

} // namespace Scheduler
