#include "scheduler/common/MCsCommonAppHelper.h"

#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsSecurityUtils.h"

#include <QDir>
#include <QStandardPaths>

namespace Scheduler {

namespace {
const QString kCompanyFolder = QStringLiteral("Vaskel Laboratory");
const QString kServiceFolder = QStringLiteral("VaskoKestrine");
} // namespace

QString MCsCommonAppHelper::StoreBaseFolderPath()
{
    // The service runs as the desktop user, so its store lives in that
    // user's data folder; the XDG default stands in if Qt gives none.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::home().filePath(QStringLiteral(".local/share"));
    return QDir(base).filePath(kCompanyFolder + QLatin1Char('/') + kServiceFolder);
}

QString MCsCommonAppHelper::GetStoreBaseFolder()
{
    const QString store = StoreBaseFolderPath();
    if (!QDir(store).exists()) {
        if (QDir().mkpath(store))
            // Database, configuration and logs are the user's own business.
            MCsSecurityUtils::setOwnerOnlyDirectoryPermissions(store);
        else
            Logger::instance().warn(QStringLiteral("MCsCommonAppHelper"),
                                    QStringLiteral("GetStoreBaseFolder: failed to create %1").arg(store));
    }
    return store;
}

} // namespace Scheduler
