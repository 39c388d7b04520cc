#include "scheduler/common/MCsSchedulerPaths.h"

#include "scheduler/common/MCsCommonAppHelper.h"

#include <QDir>
#include <QStandardPaths>

namespace Scheduler {

namespace {

const QString kPipePrefix = QStringLiteral("\\\\.\\pipe\\");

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

} // namespace Scheduler
