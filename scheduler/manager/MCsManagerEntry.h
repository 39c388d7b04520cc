#pragma once

#include <QString>
#include <QStringList>

class QApplication;
class QCommandLineParser;
class QWidget;

namespace Scheduler {

// The manager program's start-up: identity, log file, command line, the
// parameter file, then the main window and the event loop. Interface thread.
class MCsManagerEntry
{
public:
    static const char *const kApplicationName;    // "Vasko Task Scheduler"
    static const char *const kApplicationVersion; // "1.0.1"
    static const char *const kLogFileName;        // "gui_logs.log"
    // The starting program writes a few kilobytes; a file beyond this is
    // refused unread (a device such as /dev/zero would never end).
    static constexpr qint64 kMaxParameterFileBytes = 1024 * 1024;

    // The launch settings, each trimmed; parameterText is the whole content
    // of the parameter file (untrimmed), empty without one.
    struct LaunchSettings
    {
        QString taskType;
        QString language;
        QString programName;
        QString programPath;
        QString parametersFilePath;
        QString parameterText;
    };

    // Declares the help, version and the five launch options.
    static void addOptions(QCommandLineParser &parser);
    static LaunchSettings settingsFrom(const QCommandLineParser &parser);
    // Checks the settings and reads the parameter file into parameterText.
    // Empty when the program may go on, otherwise the refusal to show.
    static QString checkSettings(LaunchSettings *settings);

    // What the task dialogs take from the parameter text and what they cannot
    // take (not JSON, not an object, values the parameter form cannot take).
    // Texts translated, or in English for the log.
    struct ParameterTextUse
    {
        QStringList used;     // the keys, or parts of keys, the form takes
        QStringList problems; // one entry per part the form cannot take
    };
    static ParameterTextUse parameterTextUse(const QString &text, bool translated);
    // The problems joined by "; ", or empty when the whole text is usable
    // or there is none.
    static QString parameterTextProblem(const QString &text, bool translated);
    // Logs the problems and says over the window, without blocking it, what
    // is used and what is not.
    static void reportParameterTextProblem(QWidget *window, const QString &text);

    // A relative program path made absolute from the current folder: the
    // service resolves paths against its own folder, which is not ours.
    static QString absoluteProgramPath(const QString &path);

    // The per-user log file, its folder created when missing.
    static QString managerLogFilePath();

    // The whole program after the application object exists: the exit code.
    static int run(QApplication &app);
};

} // namespace Scheduler
