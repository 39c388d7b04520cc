#include "scheduler/common/MCsSchedulerPaths.h"

#include "scheduler/common/MCsCommonAppHelper.h"

#include <QDir>
#include <QStandardPaths>

namespace Scheduler {

namespace {

const QString kPipePrefix = QStringLiteral("\\\\.\\pipe\\");

QString fileInStore(const QString &name)
{
    return QDir(storeDirectory()).filePath(name);
}

} // namespace

QString storeDirectory()
{
    const QString store = MCsCommonAppHelper::GetStoreBaseFolder();
    if (!QDir(store).exists())
        QDir(store).mkpath(QStringLiteral("."));
    return store;
}

QString defaultConfigFilePath()
{
    return fileInStore(QStringLiteral("config.ini"));
}

QString defaultDatabasePath()
{
    return fileInStore(QStringLiteral("scheduler.db"));
}

QString defaultLogFilePath()
{
    return fileInStore(QStringLiteral("vasko_scheduler_logs.log"));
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
