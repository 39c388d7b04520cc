#pragma once

#include <QString>

// The store paths of the service and the pipe endpoint shared by the
// scheduler service, the manager and the recorder. Stateless; any thread.
// (The built-in task-type ids are in BuiltinTaskTypes.h.)
namespace Scheduler {

// The store folder (MCsCommonAppHelper::GetStoreBaseFolder) and the default
// files in it; each call makes sure the folder exists.
QString storeDirectory();
// NotMade: only the path, for a service that must write nothing before it
// knows its socket and store are its own.
enum class StoreFolder
{
    Made,
    NotMade,
};
QString defaultConfigFilePath(StoreFolder folder = StoreFolder::Made);   // <store>/config.ini
QString defaultDatabasePath(StoreFolder folder = StoreFolder::Made);     // <store>/scheduler.db
QString defaultLogFilePath(StoreFolder folder = StoreFolder::Made);      // <store>/vasko_scheduler_logs.log

// The endpoint name every program uses: "\\.\pipe\KestrinePipe".
QString defaultIpcEndpoint();

// The socket file that an endpoint name stands for. Server and clients must
// both resolve endpoints through this function so they meet on one file:
//  - a leading "\\.\pipe\" is cut off;
//  - a name that is then an absolute path ("/...") is that socket file
//    (tests and special set-ups use this);
//  - any other name is a file of that name in the user's runtime folder:
//    $XDG_RUNTIME_DIR, or when that is unset a private (0700) folder of the
//    user that Qt creates (QStandardPaths::RuntimeLocation).
// So defaultIpcEndpoint() gives "$XDG_RUNTIME_DIR/KestrinePipe". The empty
// text when no runtime folder can be had.
QString pipeSocketPath(const QString &endpoint);

// Where the socket of endpoint is, said as a warning when that is not
// "$XDG_RUNTIME_DIR/<name>", the place users and clients that do not
// resolve it through pipeSocketPath look for it: Qt takes a folder of its
// own when XDG_RUNTIME_DIR is unset or names no private (0700) folder of
// this user, and says nothing in the program's log. The text names the
// socket's path and why; empty when the socket is where it is looked for,
// or the endpoint names its socket file by an absolute path.
QString socketPlacementWarning(const QString &endpoint);

} // namespace Scheduler
