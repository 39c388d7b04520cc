/*
 * Turns the program's arguments into one run mode and carries it out, with the result as the
 * process exit code. run() parses first, then either hands over to runDaemon(), which tries the
 * service run and falls back to a terminal run, or builds an application object and does one
 * installation task. installScheduler() compares versions, copies the program into the store
 * folder and has MCsServiceInstaller register that copy. A process may have one QCoreApplication
 * at a time, so each path builds its own and the order of these calls matters.
 */
#include "scheduler/service/MCsServiceCommandLine.h"

#include "platform/system/MCsLocalZone.h"
#include "platform/system/MCsSafeFolder.h"
#include "platform/system/MCsStopSignals.h"
#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsSchedulerPaths.h"
#include "scheduler/service/MCsAppBootstrap.h"
#include "scheduler/service/MCsServiceHost.h"
#include "scheduler/service/MCsServiceInstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace Scheduler {

namespace {

const QString kSource = QStringLiteral("Kestrine");
const QString kRule49 = QString(49, QLatin1Char('='));
const QString kRule40 = QString(40, QLatin1Char('='));
const QString kServiceDisplayName = QStringLiteral("Vasko Task Scheduler");

Logger &log()
{
    return Logger::instance();
}

} // namespace

// Reads the arguments from left to right into a fresh options record, so a later mode option
// replaces an earlier one: "--console --restartService" ends as RestartService. Arguments it does
// not know are passed over without an error, and with none at all the mode stays Default.
CommandLineOptions MCsServiceCommandLine::parseArguments(const QStringList &arguments)
{
    CommandLineOptions options;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        const bool hasNext = i + 1 < arguments.size();
        if (arg == QLatin1String("--installService")) {
            options.mode = RunMode::InstallService;
        } else if (arg == QLatin1String("--uninstallService")) {
            options.mode = RunMode::UninstallService;
        } else if (arg == QLatin1String("--restartService")) {
            options.mode = RunMode::RestartService;
        } else if (arg == QLatin1String("--console") || arg == QLatin1String("-c")) {
            options.mode = RunMode::Console;
        } else if (arg == QLatin1String("--installScheduler")) {
            // The mode changes only when a value follows, so a trailing "--installScheduler"
            // leaves the mode as it was. The ++i consumes the value: in "--installScheduler setup
            // --note" the loop goes on at "--note", and "setup" is never looked at as an option.
            if (hasNext) {
                options.mode = RunMode::InstallScheduler;
                options.installSchedulerValue = arguments.at(++i);
            }
        } else if (arg == QLatin1String("--config")) {
            if (hasNext)
                options.configPath = arguments.at(++i);
        } else if (arg == QLatin1String("--note")) {
            options.note = true;
        }
    }
    return options;
}

// Works on argv directly because the mode must be known before any QCoreApplication exists. The
// loop starts at 1 to leave out the program's own name.
CommandLineOptions MCsServiceCommandLine::parseCommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return parseArguments(arguments);
}

// Exit codes come from the mode that ran: those of the installer, of installScheduler() or of the
// daemon.
int MCsServiceCommandLine::run(int argc, char **argv)
{
    const CommandLineOptions options = parseCommandLine(argc, argv);
    // Must come before the application object below: runAsService() and runDaemon() each create
    // one, and a second one beside it is not allowed.
    if (options.mode == RunMode::Default || options.mode == RunMode::Console)
        return runDaemon(options, argc, argv);

    // The installation modes run no event loop, but they ask QCoreApplication for the program's
    // folder and file path, which need this object.
    QCoreApplication app(argc, argv);
    setApplicationInfo();
    switch (options.mode) {
    case RunMode::InstallService:
        // The empty path makes createService() register the running program where it lies, while
        // installScheduler() registers the copy in the store folder.
        return MCsServiceInstaller::installService(QString());
    case RunMode::UninstallService:
        return MCsServiceInstaller::uninstallService();
    case RunMode::RestartService:
        return MCsServiceInstaller::restartService();
    case RunMode::InstallScheduler:
        return installScheduler(options.installSchedulerValue);
    default:
        return 1;
    }
}

// Default mode tries the service run first; Console mode skips it and goes straight to the
// terminal run. Both then need --note to get past the check below.
int MCsServiceCommandLine::runDaemon(const CommandLineOptions &options, int argc, char **argv)
{
    // Before any thread starts: task lists convert several times per task
    // between stored local times and instants, and each conversion would
    // otherwise check the zone file on disk. The daemon watches the file.
    MCsLocalZone::pin();
    if (options.mode != RunMode::Console) {
        // The value -1 means that no service run took place. It is returned before runAsService()
        // creates its application object, so this function can still create one. Any other value
        // is the finished service's exit code and is passed on unchanged.
        const int rc = MCsServiceHost::runAsService(argc, argv);
        if (rc != -1)
            return rc;
        log().debug(kSource, QStringLiteral("Running in console mode"));
    }
    QCoreApplication app(argc, argv);
    setApplicationInfo();
    log().debug(kSource, kRule49);
    log().debug(kSource, QStringLiteral("Starting %1 %2").arg(kServiceDisplayName, QLatin1String(kConsoleBannerVersion)));
    log().debug(kSource, QStringLiteral("Platform: %1").arg(QSysInfo::prettyProductName()));
    log().debug(kSource, kRule49);
    // Also reached in Default mode when systemd did not start the process, so a bare start of the
    // program ends here with kExitBadInput (3).
    if (!options.note) {
        log().debug(kSource, QStringLiteral("bad input"));
        // Whoever typed the command must learn why nothing started.
        log().error(kSource, QStringLiteral("Not started: the daemon runs in a terminal only with --note as well "
                                            "(Kestrine --console --note); as a service, install it with "
                                            "--installService"));
        return kExitBadInput;
    }
    // A path given with --config counts in a terminal run; the service run resolves an empty path
    // instead.
    const QString configPath = resolveConfigPath(options.configPath);

    int rc = 0;
    {
        // The inner block destroys the stop signals first and the bootstrap second, both while app
        // still exists, since their connections and handlers refer to it.
        MCsAppBootstrap bootstrap;
        // While exec() runs, exit(1) makes it return 1, which becomes rc; the quit() calls in the
        // two handlers below make it return 0.
        QObject::connect(&bootstrap, &MCsAppBootstrap::daemonError, &app, [](const QString &) {
            QCoreApplication::exit(1);
        });
        QObject::connect(&bootstrap, &MCsAppBootstrap::daemonStopped, &app, []() {
            Logger::instance().debug(kSource, QStringLiteral("Daemon stopped, exiting application"));
            QCoreApplication::quit();
        });
        // In a terminal Ctrl+C stops in order as well: runs are ended and
        // the socket removed before the process goes.
        MCsStopSignals stopSignals(true);
        QObject::connect(&stopSignals, &MCsStopSignals::stopRequested, &app, [](int signalNumber) {
            Logger::instance().info(kSource, QStringLiteral("Stop requested by signal %1").arg(signalNumber));
            QCoreApplication::quit();
        });
        // On failure the event loop is never entered. A store held by another service gets its own
        // code (4), so the caller can tell it from other failures, which give 1.
        if (!bootstrap.initialize(configPath)) {
            log().error(kSource, QStringLiteral("Failed to initialize daemon"));
            return bootstrap.failure() == MCsAppBootstrap::Failure::StoreInUse ? kExitStoreInUse : 1;
        }
        log().debug(kSource, kRule49);
        log().debug(kSource, QStringLiteral("%1 is now running").arg(QLatin1String(MCsAppBootstrap::kApplicationName)));
        log().debug(kSource, QStringLiteral("Press Ctrl+C to stop"));
        log().debug(kSource, kRule49);
        rc = app.exec();
        log().debug(kSource, kRule49);
        log().debug(kSource, QStringLiteral("%1 stopped with exit code: %2")
                                 .arg(QLatin1String(MCsAppBootstrap::kApplicationName))
                                 .arg(rc));
        log().debug(kSource, kRule49);
    }
    return rc;
}

// Installs or upgrades for an outside setup program. The caller text must not be empty (exit code
// 2) and is otherwise just logged; it has no influence on what is installed. Calling it again with
// the same version changes nothing and returns 0.
int MCsServiceCommandLine::installScheduler(const QString &caller)
{
    log().debug(kSource, QStringLiteral("Installing scheduler with value: %1").arg(caller));
    if (caller.isEmpty()) {
        log().error(kSource, QStringLiteral("installScheduler: value is empty"));
        return kExitEmptyCaller;
    }
    if (MCsServiceInstaller::isInstalled()) {
        const QString installed = MCsServiceInstaller::readInstalledVersion();
        log().debug(kSource, QStringLiteral("Service is already installed"));
        log().debug(kSource, QStringLiteral("  Installed version : %1").arg(installed.isEmpty() ? QStringLiteral("(unknown)") : installed));
        log().debug(kSource, QStringLiteral("  Built-in version  : %1").arg(MCsServiceInstaller::builtinVersion()));
        // An equal or newer installed version ends the call here with success: built-in 1.4.0
        // leaves both 1.4.0 and 1.5.0 alone. An unreadable version file gives an empty text, which
        // counts as older, so the service is then installed anew.
        if (!MCsServiceInstaller::isBuiltinVersionNewerThan(installed)) {
            log().debug(kSource, QStringLiteral("Installed version is up-to-date \u2013 nothing to do"));
            return 0;
        }
        log().debug(kSource, QStringLiteral("Built-in version is newer \u2013 uninstalling old service..."));
        // The old service is asked to stop and its unit is removed before the new program is
        // copied over the old one. A failure ends the call with the old program file still in
        // place.
        const int rc = MCsServiceInstaller::uninstallService();
        if (rc != 0) {
            log().error(kSource, QStringLiteral("Failed to uninstall old service, error code: %1").arg(rc));
            return rc;
        }
        log().debug(kSource, QStringLiteral("Old service uninstalled successfully"));
    } else {
        log().debug(kSource, QStringLiteral("Service is not installed \u2013 proceeding with fresh install"));
    }

    const QString source = QCoreApplication::applicationDirPath();
    const QString dest = storeDirectory();
    log().debug(kSource, QStringLiteral("Deploying service files..."));
    log().debug(kSource, QStringLiteral("  Source directory      : %1").arg(source));
    log().debug(kSource, QStringLiteral("  Destination directory : %1").arg(dest));
    // The folder has to exist before it can be checked, and the check has to pass before anything
    // is copied into it.
    QDir().mkpath(dest);
    // The unit starts whatever program lies there, as this user: a folder
    // another user could write to would let them run code as us.
    QString unsafe;
    if (!MCsSafeFolder::isPrivateToUser(dest, &unsafe)) {
        log().error(kSource, QStringLiteral("Refusing to install into an unsafe folder: %1").arg(unsafe));
        return 1;
    }
    if (!deployServiceFiles(source, dest))
        log().warn(kSource, QStringLiteral("Some files failed to copy \u2013 service may not work correctly"));
    log().debug(kSource, QStringLiteral("File deployment completed"));

    // The unit must name the copy in the store folder, not the running program, which may lie in a
    // setup program's temporary folder.
    const QString exe = QDir::toNativeSeparators(QDir(dest).filePath(QLatin1String(kProgramFileName)));
    log().debug(kSource, QStringLiteral("Installing service with executable: %1").arg(exe));
    const int rc = MCsServiceInstaller::installService(exe);
    if (rc != 0) {
        log().error(kSource, QStringLiteral("Failed to install service, error code: %1").arg(rc));
        return rc;
    }
    log().debug(kSource, kRule40);
    log().debug(kSource, QStringLiteral("Scheduler installation completed successfully"));
    log().debug(kSource, QStringLiteral("  Caller       : %1").arg(caller));
    log().debug(kSource, QStringLiteral("  Version      : %1").arg(MCsServiceInstaller::builtinVersion()));
    log().debug(kSource, QStringLiteral("  Service Path : %1").arg(exe));
    log().debug(kSource, kRule40);
    return 0;
}

QStringList MCsServiceCommandLine::serviceFileList()
{
    return {QLatin1String(kProgramFileName)};
}

// Copies each listed entry and goes on after a failure, so one call logs every entry that failed;
// the result is true when all of them were copied.
bool MCsServiceCommandLine::deployServiceFiles(const QString &sourceDir, const QString &destDir)
{
    bool ok = true;
    for (const QString &entry : serviceFileList()) {
        // The trailing "/" is just a marker and is cut off before paths are built: "plugins/"
        // becomes the folder name "plugins", while "Kestrine" is copied as a single file.
        const bool folder = entry.endsWith(QLatin1Char('/'));
        const QString name = folder ? entry.chopped(1) : entry;
        const QString src = QDir(sourceDir).filePath(name);
        const QString dst = QDir(destDir).filePath(name);
        if (folder) {
            log().debug(kSource, QStringLiteral("  Copying directory: %1").arg(name));
            if (!copyDirectory(src, dst)) {
                log().warn(kSource, QStringLiteral("  WARNING: Some files in directory %1 failed to copy").arg(name));
                ok = false;
            }
        } else {
            log().debug(kSource, QStringLiteral("  Copying file: %1").arg(name));
            if (QFileInfo::exists(src)) {
                if (!copyFile(src, dst))
                    ok = false;
            } else {
                log().warn(kSource, QStringLiteral("  WARNING: Source file not found: %1").arg(src));
                ok = false;
            }
        }
    }
    return ok;
}

// Copies a folder with its subfolders and goes on after a failed file. Files already in the
// destination that the source lacks are left there.
bool MCsServiceCommandLine::copyDirectory(const QString &source, const QString &dest)
{
    if (!QDir(source).exists()) {
        log().warn(kSource, QStringLiteral("  Source directory does not exist: %1").arg(source));
        return false;
    }
    QDir().mkpath(dest);
    bool ok = true;
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keeps the layout below the source: with source /a/lib and dest /b/lib, /a/lib/x/y.so
        // goes to /b/lib/x/y.so.
        const QString target = QDir(dest).filePath(QDir(source).relativeFilePath(path));
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else if (!copyFile(path, target))
            ok = false;
    }
    return ok;
}

bool MCsServiceCommandLine::copyFile(const QString &source, const QString &dest)
{
    // QFile::copy() refuses to overwrite, so an existing file has to go first. On Linux a process
    // still running from the removed file keeps its old contents.
    QFile::remove(dest);
    // Creates the parent folders here, so copyDirectory() does not depend on seeing a folder
    // before the files in it.
    QDir().mkpath(QFileInfo(dest).absolutePath());
    if (!QFile::copy(source, dest)) {
        log().error(kSource, QStringLiteral("  FAILED to copy file: %1 -> %2").arg(source, dest));
        return false;
    }
    // Only the owner may change the program the service runs.
    QFile::setPermissions(dest, QFile::permissions(dest) & ~(QFile::WriteGroup | QFile::WriteOther));
    return true;
}

} // namespace Scheduler
