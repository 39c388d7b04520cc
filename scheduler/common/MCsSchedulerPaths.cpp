#include "scheduler/common/MCsSchedulerPaths.h"

#include "scheduler/common/MCsCommonAppHelper.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace Scheduler {

namespace {

const QString kPipePrefix = QStringLiteral("\\\\.\\pipe\\");

// Why Qt would not use folder as the runtime folder (its own rules: a
// folder, not a link, of this user, mode 0700).
QString runtimeFolderFault(const QString &folder)
{
    struct stat info;
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return QStringLiteral("it cannot be examined");
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("it is not a folder");
    if (info.st_uid != ::geteuid())
        return QStringLiteral("it is not owned by this user");
    constexpr mode_t kPrivateFolderMode = 0700;
    const mode_t mode = info.st_mode & 07777;
    if (mode != kPrivateFolderMode)
        return QStringLiteral("its mode is %1, not 0700").arg(mode, 4, 8, QLatin1Char('0'));
    return QStringLiteral("it could not be used");
}

QString fileInStore(const QString &name, StoreFolder folder)
{
    const QString store =
        folder == StoreFolder::Made ? storeDirectory() : MCsCommonAppHelper::StoreBaseFolderPath();
    return QDir(store).filePath(name);
}

} // namespace

QString storeDirectory()
{
    const QString store = MCsCommonAppHelper::GetStoreBaseFolder();
    if (!QDir(store).exists())
        QDir(store).mkpath(QStringLiteral("."));
    return store;
}

QString defaultConfigFilePath(StoreFolder folder)
{
    return fileInStore(QStringLiteral("config.ini"), folder);
}

QString defaultDatabasePath(StoreFolder folder)
{
    return fileInStore(QStringLiteral("scheduler.db"), folder);
}

QString defaultLogFilePath(StoreFolder folder)
{
    return fileInStore(QStringLiteral("vasko_scheduler_logs.log"), folder);
}

QString defaultIpcEndpoint()
{
    return kPipePrefix + QStringLiteral("KestrinePipe");
}

QString pipeSocketPath(const QString &endpoint)
{
    QString name = endpoint;
    if (name.startsWith(kPipePrefix))
        name = name.mid(kPipePrefix.size());
    if (name.isEmpty())
        return QString();
    if (QDir::isAbsolutePath(name))
        return QDir::cleanPath(name);
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        return QString();
    return QDir(runtime).filePath(name);
}

QString socketPlacementWarning(const QString &endpoint)
{
    QString name = endpoint;
    if (name.startsWith(kPipePrefix))
        name = name.mid(kPipePrefix.size());
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return QString();
    const QString socket = pipeSocketPath(endpoint);
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (runtime.isEmpty()) {
        return QStringLiteral("XDG_RUNTIME_DIR is not set: the socket is %1, where only programs that fall back "
                              "as this one does look for it")
            .arg(socket);
    }
    const QString expected = QDir::cleanPath(QDir(runtime).filePath(name));
    if (QDir::cleanPath(socket) == expected)
        return QString();
    return QStringLiteral("The runtime folder %1 (XDG_RUNTIME_DIR) is not used, as %2 (it must be this user's own "
                          "folder with mode 0700): the socket is %3, not %4; clients that look for it in %1 do "
                          "not find it")
        .arg(runtime, runtimeFolderFault(runtime), socket, expected);
}

} // namespace Scheduler
