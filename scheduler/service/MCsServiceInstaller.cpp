/*
 * Registers the program as a systemd user unit and starts, stops, restarts and removes it by way
 * of MCsUserUnitManager. Installing removes an existing unit first and then writes, enables and
 * starts the new one; uninstalling stops the unit and deletes it. A small version file in the
 * store folder is written and removed along with the unit, and installScheduler() reads it to
 * decide on an upgrade. The methods share no object in memory: each asks for a fresh unit manager,
 * and the state lies in systemd and on disk.
 */
#include "scheduler/service/MCsServiceInstaller.h"

#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsSchedulerPaths.h"
#include "scheduler/service/MCsServiceCommandLine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QVersionNumber>

namespace Scheduler {

namespace {

const QString kSource = QStringLiteral("Kestrine");
const QString kInstallerSource = QStringLiteral("ServiceInstaller");
const QString kRule = QString(40, QLatin1Char('='));

Logger &log()
{
    return Logger::instance();
}

// Every command that changes the service needs a running user manager; say
// so plainly instead of failing later with a bus error.
bool requireManager(const MCsUserUnitManager &units)
{
    QString reason;
    if (units.isManagerAvailable(&reason))
        return true;
    log().error(kSource, QStringLiteral("Cannot manage the scheduler service: %1").arg(reason));
    return false;
}

} // namespace

MCsUserUnitManager MCsServiceInstaller::unitManager()
{
    return MCsUserUnitManager(QLatin1String(kUnitName));
}

bool MCsServiceInstaller::isInstalled()
{
    return unitManager().isInstalled();
}

// Appends the local time of the installation in brackets, so the unit's description shows when it
// was written.
QString MCsServiceInstaller::buildServiceDescription(const QString &text)
{
    return text + QStringLiteral(" [") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
           + QStringLiteral("]");
}

MCsUserUnitManager::UnitSettings MCsServiceInstaller::unitSettings(const QString &exePath)
{
    MCsUserUnitManager::UnitSettings settings;
    settings.description = buildServiceDescription(QLatin1String(kDescription));
    settings.executable = exePath;
    settings.restartDelaySec = kRestartDelaySec;
    settings.restartLimit = kRestartLimit;
    settings.restartLimitIntervalSec = kRestartResetSec;
    // A service that found its store in use by another one would find it so
    // again on every restart; the other one is the service that stays.
    settings.noRestartExitCodes = {MCsServiceCommandLine::kExitStoreInUse};
    return settings;
}

// Replaces whatever is installed, whichever version it is; the decision whether to upgrade belongs
// to installScheduler(). An empty exePath is handed on and stands for the running program.
int MCsServiceInstaller::installService(const QString &exePath)
{
    log().info(kSource, QStringLiteral("Installing service..."));
    const MCsUserUnitManager units = unitManager();
    if (!requireManager(units))
        return 1;
    if (units.isInstalled()) {
        log().debug(kSource, QStringLiteral("Existing service detected \u2013 removing before re-install..."));
        // The result is not looked at, as a failed stop is already logged there. What decides
        // whether the installation goes on is whether the unit could be deleted.
        stopService();
        const int rc = deleteService();
        if (rc != 0) {
            log().error(kSource, QStringLiteral("Failed to remove existing service, error code: %1").arg(rc));
            return rc;
        }
        QThread::msleep(kReinstallPauseMs);
    }
    return createService(exePath);
}

// Returns 0 once the unit file is written. Failures to enable or start the service are logged but
// do not change the result, because the unit exists by then and can be started by hand.
int MCsServiceInstaller::createService(const QString &exePath)
{
    QString exe = exePath;
    if (exe.isEmpty())
        exe = QCoreApplication::applicationFilePath();
    // The unit is started later from another working directory, so a relative path such as
    // "./Kestrine" would not lead to this program.
    if (exe.isEmpty() || !QFileInfo(exe).isAbsolute()) {
        log().error(kSource, QStringLiteral("Cannot determine executable path"));
        return 1;
    }
    log().debug(kSource, QStringLiteral("Service executable path: %1").arg(exe));

    const MCsUserUnitManager units = unitManager();
    if (!requireManager(units))
        return 1;
    QString reason;
    if (!units.writeUnitFile(unitSettings(exe), &reason)) {
        log().error(kSource, QStringLiteral("CreateService failed: %1").arg(reason));
        return 1;
    }
    log().debug(kSource, QStringLiteral("Service created successfully"));
    // systemd works from the unit files it has loaded, so it must read the new one before the
    // enable and start below.
    units.systemctl({QStringLiteral("daemon-reload")});
    // Started with the user's session from now on (the unit's [Install]).
    int rc = units.systemctl({QStringLiteral("enable"), QLatin1String(kUnitName)});
    if (rc != 0)
        log().warn(kSource, QStringLiteral("Could not enable the service for the next log-in: %1").arg(rc));

    const QString store = storeDirectory();
    log().debug(kSource, QStringLiteral("Config directory: %1").arg(store));
    // Written before the start and whatever its outcome, so that the recorded version matches the
    // installed unit even when the service does not come up.
    writeVersionFile(QLatin1String(kBuiltinVersion));

    QString output;
    rc = units.systemctl({QStringLiteral("start"), QLatin1String(kUnitName)}, &output);
    if (rc == 0) {
        log().debug(kSource, QStringLiteral("Service started successfully"));
    } else {
        log().error(kSource, QStringLiteral("Service created but failed to start: %1 %2").arg(rc).arg(output.trimmed()));
        log().debug(kSource, QStringLiteral("You can start it manually:  systemctl --user start %1").arg(QLatin1String(kUnitName)));
    }
    log().debug(kSource, kRule);
    log().debug(kSource, QStringLiteral("Installation Complete"));
    log().debug(kSource, QStringLiteral("  Service Name : %1").arg(QLatin1String(kUnitName)));
    log().debug(kSource, QStringLiteral("  Display Name : %1").arg(QLatin1String(kDisplayName)));
    log().debug(kSource, QStringLiteral("  Executable   : %1").arg(exe));
    log().debug(kSource, QStringLiteral("  Startup Type : Automatic (with the user's session)"));
    log().debug(kSource, QStringLiteral("  Config Dir   : %1").arg(store));
    log().debug(kSource, QStringLiteral("  Version      : %1").arg(QLatin1String(kBuiltinVersion)));
    log().debug(kSource, kRule);
    return 0;
}

// Returns 1 when there is no user manager or no unit, otherwise the code of a failed systemctl
// start, or 0 when the start was accepted.
int MCsServiceInstaller::startService()
{
    const MCsUserUnitManager units = unitManager();
    if (!requireManager(units))
        return 1;
    if (!units.isInstalled()) {
        log().error(kInstallerSource, QStringLiteral("OpenService failed: %1 is not installed").arg(QLatin1String(kUnitName)));
        return 1;
    }
    QString output;
    const int rc = units.systemctl({QStringLiteral("start"), QLatin1String(kUnitName)}, &output);
    if (rc != 0) {
        log().error(kInstallerSource, QStringLiteral("StartService failed: %1 %2").arg(rc).arg(output.trimmed()));
        // A negative result cannot be passed on as a process exit code, so it becomes 1.
        return rc < 0 ? 1 : rc;
    }
    log().debug(kInstallerSource, QStringLiteral("Service start requested \u2013 waiting..."));
    // Looks at most kStartPolls times, with kStartPollMs between looks, and leaves early once the
    // unit is active. Running out of looks is no failure: the start itself was accepted, so the
    // result stays 0.
    for (int i = 0; i < kStartPolls; ++i) {
        if (units.isActive()) {
            log().debug(kInstallerSource, QStringLiteral("Service is running"));
            break;
        }
        QThread::msleep(kStartPollMs);
    }
    return 0;
}

// A stop that fails is a warning and still gives 0, so that a removal or restart can go on; 1
// means that the user manager cannot be reached.
int MCsServiceInstaller::stopService()
{
    const MCsUserUnitManager units = unitManager();
    if (!requireManager(units))
        return 1;
    // "systemctl stop" itself waits until the unit has stopped (or its stop
    // time-out has passed).
    log().debug(kInstallerSource, QStringLiteral("Stop signal sent \u2013 waiting for service to stop..."));
    QString output;
    const int rc = units.systemctl({QStringLiteral("stop"), QLatin1String(kUnitName)}, &output);
    if (rc != 0)
        log().warn(kInstallerSource, QStringLiteral("ControlService(STOP) failed: %1 %2").arg(rc).arg(output.trimmed()));
    else
        log().debug(kInstallerSource, QStringLiteral("Service stopped"));
    return 0;
}

// Removes the unit but does not stop it, so callers call stopService() first. A unit that does not
// exist counts as deleted and gives 0.
int MCsServiceInstaller::deleteService()
{
    const MCsUserUnitManager units = unitManager();
    if (!requireManager(units))
        return 1;
    if (!units.isInstalled()) {
        log().debug(kSource, QStringLiteral("Service does not exist \u2013 nothing to delete"));
        return 0;
    }
    // Disabled while the unit file is still there, so the link that starts it with the session
    // goes before the file it points to.
    units.systemctl({QStringLiteral("disable"), QLatin1String(kUnitName)});
    QString reason;
    if (!units.removeUnitFile(&reason)) {
        log().error(kSource, QStringLiteral("DeleteService failed: %1").arg(reason));
        return 1;
    }
    units.systemctl({QStringLiteral("daemon-reload")});
    log().debug(kSource, QStringLiteral("Service deleted successfully"));
    // Reached only when the unit file is gone. If its removal fails, the version file stays beside
    // the unit that is still installed.
    removeVersionFile();
    log().warn(kInstallerSource,
               QStringLiteral("NOTE: Configuration directory was NOT deleted: It may contain your configuration and "
                              "database files: %1")
                   .arg(storeDirectory()));
    log().debug(kInstallerSource, kRule);
    log().debug(kInstallerSource, QStringLiteral("Uninstallation Complete"));
    log().debug(kInstallerSource, kRule);
    return 0;
}

// Can be repeated: without an installed service it changes nothing and returns 0.
int MCsServiceInstaller::uninstallService()
{
    log().debug(kSource, QStringLiteral("Uninstalling service..."));
    if (!isInstalled()) {
        log().debug(kSource, QStringLiteral("Service is not installed \u2013 nothing to do"));
        return 0;
    }
    stopService();
    return deleteService();
}

// Unlike an uninstall, a restart without an installed service is an error (1). The result is that
// of startService(); a failed stop does not prevent the start.
int MCsServiceInstaller::restartService()
{
    log().debug(kSource, QStringLiteral("Restarting service..."));
    if (!isInstalled()) {
        log().warn(kSource, QStringLiteral("Service is not installed \u2013 cannot restart"));
        return 1;
    }
    stopService();
    QThread::msleep(kReinstallPauseMs);
    return startService();
}

QString MCsServiceInstaller::builtinVersion()
{
    return QLatin1String(kBuiltinVersion);
}

QString MCsServiceInstaller::versionFilePath()
{
    return QDir(storeDirectory()).filePath(QLatin1String(kVersionFileName));
}

// The empty text stands for a missing or unreadable file. Trimming takes off the line end that
// writeVersionFile() adds.
QString MCsServiceInstaller::readInstalledVersion()
{
    QFile file(versionFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // A version is a short line; anything longer is not ours.
    return QString::fromUtf8(file.read(64)).trimmed();
}

bool MCsServiceInstaller::isBuiltinVersionNewerThan(const QString &installed)
{
    if (installed.isEmpty())
        return true;
    // Compares number by number, not as text: 1.10.0 is newer than 1.9.0, although "1.10.0" sorts
    // before "1.9.0". Equal versions give false. Text that does not start with a number parses to
    // a null version, which is older than any real one.
    return QVersionNumber::fromString(builtinVersion()) > QVersionNumber::fromString(installed);
}

bool MCsServiceInstaller::isBuiltinVersionNewer()
{
    return isBuiltinVersionNewerThan(readInstalledVersion());
}

bool MCsServiceInstaller::writeVersionFile(const QString &version)
{
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed write
    // leaves the former version file as it was.
    QSaveFile file(versionFilePath());
    if (!file.open(QIODevice::WriteOnly) || file.write(version.toUtf8() + '\n') < 0 || !file.commit()) {
        log().error(kSource, QStringLiteral("Failed to write version to registry"));
        return false;
    }
    log().debug(kSource, QStringLiteral("Version written to registry: %1").arg(version));
    return true;
}

bool MCsServiceInstaller::removeVersionFile()
{
    QFile file(versionFilePath());
    // A file that is already missing counts as removed; false means that it exists and could not
    // be deleted.
    if (file.exists() && !file.remove()) {
        log().error(kSource, QStringLiteral("Failed to delete version from registry"));
        return false;
    }
    log().debug(kSource, QStringLiteral("Version removed from registry"));
    return true;
}

} // namespace Scheduler
