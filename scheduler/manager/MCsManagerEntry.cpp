/*
 * Takes the manager program from its command line to a running window. run sets the application's
 * identity and the log, parses the options, lets checkSettings verify them and load the parameter
 * file, then shows the window and enters the event loop. A non-empty text from checkSettings ends
 * the start with a message box and exit code 1. Parameter text that was read but cannot be used
 * does not stop the start; it is reported over the open window. The application name must be set
 * before managerLogFilePath, because the AppDataLocation folder depends on it, and the log before
 * checkSettings writes to it.
 */
#include "scheduler/manager/MCsManagerEntry.h"

#include "platform/system/MCsRegularFile.h"
#include "scheduler/common/BuiltinTaskTypes.h"
#include "scheduler/common/Logger.h"
#include "scheduler/manager/MCsMainWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QStandardPaths>

namespace Scheduler {

// Part of the AppDataLocation path as well, so another name moves the log file to another folder.
const char *const MCsManagerEntry::kApplicationName = "Vasko Task Scheduler";
const char *const MCsManagerEntry::kApplicationVersion = "1.0.1";
const char *const MCsManagerEntry::kLogFileName = "gui_logs.log";

namespace {
const char *const kLogSource = "Main";
const char *const kWindowIcon = ":/images/Vasko_scheduler_logo.png";
const char *const kOptTaskType = "task-type";
const char *const kOptLanguage = "language";
const char *const kOptProgramName = "program-name";
const char *const kOptProgramPath = "program-path";
const char *const kOptParametersFile = "program-parameters-file";
// problemText looks texts up under this context, so the QT_TRANSLATE_NOOP marks must name the same
// one. With a different context the lookup finds nothing and the English source comes back.
const char *const kTextContext = "Main";
// The object name of the window's notice about an unused parameter file.
const char *const kParameterProblemBoxName = "parameterFileProblem";

// The texts of the parameter-file problems, translated when asked for.
QString problemText(const char *source, bool translated)
{
    // Either way a "%1" stays in the text, so callers apply arg() to the result in the same
    // manner.
    return translated ? QCoreApplication::translate(kTextContext, source) : QString::fromUtf8(source);
}

// A value the parameter form turns into a field's default value.
bool isScalar(const QJsonValue &v)
{
    // Null, arrays and objects fail here. A JSON number counts as a double, so 5 passes like 5.5.
    return v.isString() || v.isDouble() || v.isBool();
}

// One item of another type spoils the whole list: ["a", 1] fails. An empty array passes, and the
// caller has to tell it apart.
bool isTextList(const QJsonValue &v)
{
    if (!v.isArray())
        return false;
    const QJsonArray items = v.toArray();
    for (const QJsonValue &item : items)
        if (!item.isString())
            return false;
    return true;
}
} // namespace

void MCsManagerEntry::addOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QCoreApplication::translate("Main", "Manages the scheduled tasks of one task type."));
    parser.addHelpOption();
    parser.addVersionOption();
    // The third entry names the option's value, and its presence is what makes the option take
    // one; without it the option would be a bare switch.
    parser.addOption({QLatin1String(kOptTaskType), QCoreApplication::translate("Main", "task type"), QStringLiteral("type")});
    parser.addOption({QLatin1String(kOptLanguage), QCoreApplication::translate("Main", "language"), QStringLiteral("language")});
    parser.addOption({QLatin1String(kOptProgramName), QCoreApplication::translate("Main", "Program display name"),
                      QStringLiteral("name")});
    parser.addOption({QLatin1String(kOptProgramPath), QCoreApplication::translate("Main", "Program executable path"),
                      QStringLiteral("path")});
    parser.addOption({QLatin1String(kOptParametersFile),
                      QCoreApplication::translate("Main", "Program parameter json path"), QStringLiteral("ppath")});
}

// An option that was not given yields an empty string, so after trimming it looks the same to
// checkSettings as one given with blanks. parameterText stays empty until checkSettings reads the
// file.
MCsManagerEntry::LaunchSettings MCsManagerEntry::settingsFrom(const QCommandLineParser &parser)
{
    LaunchSettings s;
    s.taskType = parser.value(QLatin1String(kOptTaskType)).trimmed();
    s.language = parser.value(QLatin1String(kOptLanguage)).trimmed();
    s.programName = parser.value(QLatin1String(kOptProgramName)).trimmed();
    s.programPath = parser.value(QLatin1String(kOptProgramPath)).trimmed();
    s.parametersFilePath = parser.value(QLatin1String(kOptParametersFile)).trimmed();
    return s;
}

// settings must not be null and is changed in place: programPath becomes absolute and
// parameterText is filled. The parameter file is the one optional setting. Missing arguments are
// refused before anything is logged.
QString MCsManagerEntry::checkSettings(LaunchSettings *settings)
{
    // Gathers the names first, so that one message lists them all: without a language and a
    // program path it reads "Missing required arguments: language, program path".
    QStringList missing;
    if (settings->taskType.isEmpty())
        missing << QCoreApplication::translate("Main", "task type");
    if (settings->language.isEmpty())
        missing << QCoreApplication::translate("Main", "language");
    if (settings->programName.isEmpty())
        missing << QCoreApplication::translate("Main", "program name");
    if (settings->programPath.isEmpty())
        missing << QCoreApplication::translate("Main", "program path");
    if (!missing.isEmpty())
        return QCoreApplication::translate("Main", "Missing required arguments: %1").arg(missing.join(QStringLiteral(", ")));
    // Done before the logging, so the log shows the path that the window will be given.
    settings->programPath = absoluteProgramPath(settings->programPath);

    Logger &log = Logger::instance();
    const QString source = QLatin1String(kLogSource);
    log.info(source, QStringLiteral("Starting Tallowick..."));
    log.info(source, QStringLiteral("Task Type: %1").arg(settings->taskType));
    log.info(source, QStringLiteral("Program Name: %1").arg(settings->programName));
    log.info(source, QStringLiteral("Program Path: %1").arg(settings->programPath));
    log.info(source, QStringLiteral("Program Parameter JSON Path: %1").arg(settings->parametersFilePath));

    // Checked after the logging, so the log still names the type that was refused.
    if (!builtinTaskTypeIds().contains(settings->taskType))
        return QCoreApplication::translate("Main", "task type error!");

    // Cleared first, so a refusal further down leaves no text from an earlier call. Having no path
    // is a success without text.
    settings->parameterText.clear();
    if (settings->parametersFilePath.isEmpty())
        return QString();
    // Only a regular file is read: opening a FIFO would wait for a writer
    // before any window shows, and a device may never end. Anything else is
    // refused as a folder is.
    const MCsRegularFile::Opened opened = MCsRegularFile::open(settings->parametersFilePath, MCsRegularFile::Access::Read);
    if (opened.failure == MCsRegularFile::Failure::Missing)
        return QCoreApplication::translate("Main", "Program parameter JSON file not found!");
    // The message box names no cause, so the cause goes to the log.
    if (opened.failure != MCsRegularFile::Failure::None) {
        log.warn(source, QStringLiteral("Program parameter JSON file cannot be read: %1 (%2)")
                             .arg(settings->parametersFilePath, opened.error));
        return QCoreApplication::translate("Main", "Failed to open program parameter JSON file!");
    }
    QFile file;
    // With AutoCloseHandle the QFile owns the descriptor once open succeeds and closes it when it
    // goes out of scope. If open fails the descriptor is still ours, hence the explicit close.
    // Text mode turns "\r\n" into "\n" while reading.
    if (!file.open(opened.descriptor, QIODevice::ReadOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        MCsRegularFile::close(opened.descriptor);
        return QCoreApplication::translate("Main", "Failed to open program parameter JSON file!");
    }
    // Read with a bound: the file may grow while it is read.
    QByteArray bytes;
    // Asks for one byte beyond the limit, which tells a file that just fits from one that is too
    // large. At 1048576 bytes the loop runs once more and asks for 1 byte: an empty chunk means
    // the file fits, another byte makes 1048577 and the check below refuses it.
    while (bytes.size() <= kMaxParameterFileBytes) {
        const QByteArray chunk = file.read(kMaxParameterFileBytes + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (bytes.size() > kMaxParameterFileBytes) {
        log.warn(source, QStringLiteral("Program parameter JSON file is larger than %1 bytes; refused")
                             .arg(kMaxParameterFileBytes));
        return QCoreApplication::translate("Main", "Program parameter JSON file is too large!");
    }
    const QString text = QString::fromUtf8(bytes);
    // Blank content stops the start. Content that is not JSON passes here and is reported once the
    // window is open.
    if (text.trimmed().isEmpty())
        return QCoreApplication::translate("Main", "Program parameter JSON file is empty!");
    settings->parameterText = text;
    return QString();
}

// Sorts the text into what the form takes and what it cannot take, key by key. For
// {"a":5,"b":[1],"c":{"defaultValue":"x","options":[1]}} used holds "a" in quotes and the default
// value of "c"; problems holds the value of "b" and the options of "c".
MCsManagerEntry::ParameterTextUse MCsManagerEntry::parameterTextUse(const QString &text, bool translated)
{
    ParameterTextUse use;
    // No text means no parameter file: both lists stay empty and nothing is reported.
    if (text.isEmpty())
        return use;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Here and for a non-object the whole text is one problem and used stays empty, which makes
    // reportParameterTextProblem say that the file is not used at all.
    if (error.error != QJsonParseError::NoError) {
        use.problems << problemText(QT_TRANSLATE_NOOP("Main", "it is not valid JSON (%1)"), translated)
                            .arg(error.errorString());
        return use;
    }
    if (!doc.isObject()) {
        use.problems << problemText(QT_TRANSLATE_NOOP("Main", "it is not a JSON object"), translated);
        return use;
    }
    // The parameter form's reading (a plain value, or an object with a
    // default value and options); whatever else it meets it drops unseen.
    const QString quotedKey = QStringLiteral("\"%1\"");
    // QJsonObject keeps its keys sorted, so both lists follow key order, not the order in the
    // file.
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QJsonValue value = it.value();
        if (!value.isObject()) {
            if (isScalar(value))
                use.used << quotedKey.arg(it.key());
            else
                use.problems << problemText(QT_TRANSLATE_NOOP("Main", "the value of \"%1\" is neither a text, a number "
                                                                      "nor true or false"),
                                            translated)
                                    .arg(it.key());
            continue;
        }
        const QJsonObject entry = value.toObject();
        QStringList usedParts;
        // Counts the problems of this key alone; use.problems runs over all keys.
        int problems = 0;
        if (entry.contains(QLatin1String("defaultValue"))) {
            if (isScalar(entry.value(QLatin1String("defaultValue")))) {
                usedParts << problemText(QT_TRANSLATE_NOOP("Main", "the default value of \"%1\""), translated)
                                 .arg(it.key());
            } else {
                use.problems << problemText(QT_TRANSLATE_NOOP("Main", "the default value of \"%1\" is neither a text, "
                                                                      "a number nor true or false"),
                                            translated)
                                    .arg(it.key());
                ++problems;
            }
        }
        if (entry.contains(QLatin1String("options"))) {
            const QJsonValue options = entry.value(QLatin1String("options"));
            if (!isTextList(options)) {
                use.problems << problemText(QT_TRANSLATE_NOOP("Main", "the options of \"%1\" are not a list of texts"),
                                            translated)
                                    .arg(it.key());
                ++problems;
            } else if (!options.toArray().isEmpty()) { // an empty list keeps the schema's options
                usedParts << problemText(QT_TRANSLATE_NOOP("Main", "the options of \"%1\""), translated).arg(it.key());
            }
        }
        // Nothing to name when the recognised parts are faulty, when options is an empty list and
        // there is no default value, or when neither member is present.
        if (usedParts.isEmpty())
            continue;
        // The key stands for the entire entry just when no part of it failed; otherwise the usable
        // parts are named one by one.
        if (problems == 0)
            use.used << quotedKey.arg(it.key());
        else
            use.used << usedParts;
    }
    return use;
}

QString MCsManagerEntry::parameterTextProblem(const QString &text, bool translated)
{
    return parameterTextUse(text, translated).problems.join(QStringLiteral("; "));
}

// Runs the analysis twice, in English for the log and translated for the box. The language changes
// the wording and not the sorting, so the choice of message can rest on the English result.
void MCsManagerEntry::reportParameterTextProblem(QWidget *window, const QString &text)
{
    const ParameterTextUse logged = parameterTextUse(text, false);
    if (logged.problems.isEmpty())
        return;
    const ParameterTextUse shown = parameterTextUse(text, true);
    const QString separator = QStringLiteral("; ");
    QString message;
    if (logged.used.isEmpty()) {
        Logger::instance().warn(QLatin1String(kLogSource), QStringLiteral("Program parameter JSON file not used: %1")
                                                               .arg(logged.problems.join(separator)));
        message = QCoreApplication::translate("Main",
                                              "The program parameter file is not used, so the task dialogs offer the "
                                              "task type's own defaults: %1")
                      .arg(shown.problems.join(separator));
    } else {
        // Both values go into one arg() call, which fills the places in a single pass. With
        // chained calls, a "%2" inside a key from the file would be taken for a place to fill.
        Logger::instance().warn(QLatin1String(kLogSource),
                                QStringLiteral("Program parameter JSON file used in part: used %1; not used: %2")
                                    .arg(logged.used.join(QStringLiteral(", ")), logged.problems.join(separator)));
        message = QCoreApplication::translate("Main",
                                              "The task dialogs use only part of the program parameter file.\n\n"
                                              "Used: %1\n\nNot used: %2")
                      .arg(shown.used.join(QStringLiteral(", ")), shown.problems.join(separator));
    }
    // Window-modal and opened, not executed: the window goes on connecting
    // behind it.
    auto *box = new QMessageBox(QMessageBox::Warning, QCoreApplication::translate("Main", "Program parameters"),
                                message, QMessageBox::Ok, window);
    box->setObjectName(QLatin1String(kParameterProblemBoxName));
    // The box deletes itself when closed, or goes with its parent window if that is destroyed
    // first, so the pointer must not be kept.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// An empty path stays empty instead of turning into the current folder, and an absolute one comes
// back untouched. From /home/u, "bin/../tool" becomes /home/u/tool. A bare "tool" is also taken as
// a file in the current folder and not searched for in PATH.
QString MCsManagerEntry::absoluteProgramPath(const QString &path)
{
    if (path.isEmpty() || !QDir::isRelativePath(path))
        return path;
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

QString MCsManagerEntry::managerLogFilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Creates missing parent folders too and accepts a folder that already exists, so it can run
    // at each start.
    QDir().mkpath(folder);
    return QDir(folder).filePath(QLatin1String(kLogFileName));
}

int MCsManagerEntry::run(QApplication &app)
{
    QApplication::setApplicationName(QLatin1String(kApplicationName));
    QApplication::setApplicationVersion(QLatin1String(kApplicationVersion));
    QApplication::setWindowIcon(QIcon(QLatin1String(kWindowIcon)));

    Logger &log = Logger::instance();
    log.setLogFilePath(managerLogFilePath());
    log.setMinLevel(Logger::levelFromDebugSwitch(QCoreApplication::applicationDirPath()));

    QCommandLineParser parser;
    addOptions(parser);
    // Does not return for --help, --version or an unknown option: it prints its text and exits the
    // process. The version text uses the name and version set above.
    parser.process(app);

    LaunchSettings settings = settingsFrom(parser);
    const QString refusal = checkSettings(&settings);
    if (!refusal.isEmpty()) {
        // There is no window yet to act as parent. The static call runs its own event loop and
        // blocks until the box is closed, so it works before app.exec().
        QMessageBox::warning(nullptr, QCoreApplication::translate("Main", "Error"), refusal);
        return 1;
    }

    // Declared outside the block, which destroys the window right after the event loop ends, while
    // the caller's application object still exists.
    int rc = 0;
    {
        MCsMainWindow window(settings.language, settings.taskType, settings.programName, settings.programPath,
                             settings.parameterText);
        window.show();
        // Called after show(), so the box opens over a visible window. It returns at once, and the
        // box is served by the event loop below.
        reportParameterTextProblem(&window, settings.parameterText);
        rc = app.exec();
    }
    return rc;
}

} // namespace Scheduler
