#pragma once

#include "platform/system/MCsUserUnitManager.h"

#include <QString>

namespace Scheduler {

// Installs, starts, stops, restarts and removes the scheduler service (a
// systemd user unit) and keeps the installed version in a small file in the
// store folder, so a later --installScheduler can tell whether the installed
// service is older. Static members; blocking; main thread of the command-line
// modes only. Results are process exit codes (0 for success).
class MCsServiceInstaller
{
public:
    static constexpr const char *kServiceName = "VaskoKestrine";
    static constexpr const char *kUnitName = "vaskokestrine.service";
    static constexpr const char *kDisplayName = "Vasko Task Scheduler";
    static constexpr const char *kDescription =
        "Vasko Kestrine - Cross-platform task scheduler daemon that manages scheduled tasks and "
        "executes external programs. 1.0.2";
    static constexpr const char *kBuiltinVersion = "1.0.2";
    static constexpr const char *kVersionFileName = "version";
    static constexpr int kRestartDelaySec = 60;
    static constexpr int kRestartLimit = 3;
    static constexpr int kRestartResetSec = 86400;
    static constexpr int kReinstallPauseMs = 2000;
    static constexpr int kStartPollMs = 500;
    static constexpr int kStartPolls = 20;

    static bool isInstalled();
    static int installService(const QString &exePath);
    static int createService(const QString &exePath);
    static int startService();
    static int stopService();
    static int deleteService();
    static int uninstallService();
    static int restartService();

    static QString builtinVersion();
    static QString versionFilePath();
    static QString readInstalledVersion();
    // True when nothing is recorded or the built-in version is greater
    // (compared as version numbers, not as text).
    static bool isBuiltinVersionNewer();
    static bool isBuiltinVersionNewerThan(const QString &installed);
    static bool writeVersionFile(const QString &version);
    static bool removeVersionFile();

    // The description with the installation time "[yyyy-MM-dd hh:mm:ss]".
    static QString buildServiceDescription(const QString &text);
    static MCsUserUnitManager::UnitSettings unitSettings(const QString &exePath);
    static MCsUserUnitManager unitManager();
};

} // namespace Scheduler
