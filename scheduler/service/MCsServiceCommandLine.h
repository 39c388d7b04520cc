#pragma once

#include <QString>
#include <QStringList>

namespace Scheduler {

// The run modes of the Kestrine program and what its command line asks for.
enum class RunMode { Default, Console, InstallService, UninstallService, RestartService, InstallScheduler };

struct CommandLineOptions
{
    RunMode mode = RunMode::Default;
    QString configPath;
    bool note = false;
    QString installSchedulerValue;
};

// The Kestrine program's entry logic: the command line, the console run of
// the daemon, and the installation of the program into the store folder for
// an outside setup program. Free functions; main thread only.
class MCsServiceCommandLine
{
public:
    static constexpr int kExitBadInput = 3;
    static constexpr int kExitEmptyCaller = 2;
    // The daemon did not start because another service holds its store.
    static constexpr int kExitStoreInUse = 4;
    static constexpr const char *kConsoleBannerVersion = "1.0.1";
    static constexpr const char *kProgramFileName = "Kestrine";

    static CommandLineOptions parseCommandLine(int argc, char **argv);
    static CommandLineOptions parseArguments(const QStringList &arguments);

    // The whole program: parses, runs the chosen mode, returns the exit code.
    static int run(int argc, char **argv);
    static int runDaemon(const CommandLineOptions &options, int argc, char **argv);
    static int installScheduler(const QString &caller);

    // The files of an installed service, relative to the program's folder; a
    // trailing "/" names a folder copied with everything below it. On Linux
    // the Qt libraries come from the system, so the program is all there is.
    static QStringList serviceFileList();
    static bool deployServiceFiles(const QString &sourceDir, const QString &destDir);
    static bool copyDirectory(const QString &source, const QString &dest);
    static bool copyFile(const QString &source, const QString &dest);
};

} // namespace Scheduler
