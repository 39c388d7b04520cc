/*
 * Turns unit settings into systemd unit text, keeps that text on disk, and asks the user manager
 * questions through one blocking command runner. isManagerAvailable() and isActive() both go
 * through systemctl(), so its timeout and its -1 result shape their answers. The file methods
 * touch only the unit file: systemd keeps using what it has loaded until it is told to reload,
 * which a caller can do through systemctl().
 */
#include "platform/system/MCsUserUnitManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

MCsUserUnitManager::MCsUserUnitManager(const QString &unitName)
    : m_unitName(unitName)
{
}

// Only works out the path; the folder itself is made in writeUnitFile().
QString MCsUserUnitManager::unitDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("systemd/user"));
}

QString MCsUserUnitManager::unitFilePath() const
{
    return QDir(unitDirectory()).filePath(m_unitName);
}

// Escapes character by character inside double quotes: backslash and quote get a backslash, while
// "%" and "$" are doubled. For example /opt/a b/50%$x becomes "/opt/a b/50%%$$x".
QString MCsUserUnitManager::quoteExecWord(const QString &word)
{
    QString out;
    out.reserve(word.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : word) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        if (c == QLatin1Char('$'))
            out += QLatin1Char('$');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

// With the default settings a restart limit of 3 is written as StartLimitBurst=4. Type=notify
// means the started program must report readiness to systemd itself, or the start counts as
// failed.
QString MCsUserUnitManager::unitFileText(const UnitSettings &settings)
{
    QString description = settings.description;
    description.replace(QLatin1Char('%'), QLatin1String("%%"));
    // A line break would end the Description entry and make the rest of the text a unit line of
    // its own.
    description.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QString noRestart;
    // Codes 3 and 5 give "RestartPreventExitStatus=3 5"; with an empty list the whole line is left
    // out.
    if (!settings.noRestartExitCodes.isEmpty()) {
        QStringList codes;
        for (const int code : settings.noRestartExitCodes)
            codes.append(QString::number(code));
        noRestart = QStringLiteral("RestartPreventExitStatus=%1\n").arg(codes.join(QLatin1Char(' ')));
    }
    // systemd counts starts, not restarts: the first start plus the allowed
    // restarts must fit in the interval before it gives up until the next day.
    return QStringLiteral("[Unit]\n"
                          "Description=%1\n"
                          "StartLimitIntervalSec=%2\n"
                          "StartLimitBurst=%3\n"
                          "\n"
                          "[Service]\n"
                          "Type=notify\n"
                          "ExecStart=%4\n"
                          "Restart=on-failure\n"
                          "RestartSec=%5\n"
                          "%6"
                          "TimeoutStopSec=30\n"
                          "\n"
                          "[Install]\n"
                          "WantedBy=default.target\n")
        .arg(description)
        .arg(settings.restartLimitIntervalSec)
        .arg(settings.restartLimit + 1)
        .arg(quoteExecWord(settings.executable))
        .arg(settings.restartDelaySec)
        .arg(noRestart);
}

bool MCsUserUnitManager::isManagerAvailable(QString *error) const
{
    QString output;
    QString runError;
    const int rc = systemctl({QStringLiteral("show"), QStringLiteral("--property=Version")}, &output, &runError);
    if (rc == 0)
        return true;
    if (error) {
        // A negative result means systemctl gave no usable answer, so runError holds the reason. A
        // positive one means it ran and refused, and its own printed message is the reason.
        if (rc < 0)
            *error = runError;
        else
            *error = QStringLiteral("No systemd user instance is running for this user "
                                    "(\"systemctl --user\" failed: %1)")
                         .arg(output.trimmed());
    }
    return false;
}

// Looks at the file alone; a unit that is installed by this test may still be disabled or not
// loaded.
bool MCsUserUnitManager::isInstalled() const
{
    return QFileInfo(unitFilePath()).isFile();
}

bool MCsUserUnitManager::writeUnitFile(const UnitSettings &settings, QString *error) const
{
    if (!QDir().mkpath(unitDirectory())) {
        if (error)
            *error = QStringLiteral("Cannot create folder %1").arg(unitDirectory());
        return false;
    }
    QSaveFile file(unitFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The result of write() is not needed here, because QSaveFile remembers a write error and
    // commit() then fails. Until commit() succeeds, an earlier unit file stays as it was.
    file.write(unitFileText(settings).toUtf8());
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool MCsUserUnitManager::removeUnitFile(QString *error) const
{
    QFile file(unitFilePath());
    // A file that is already gone counts as removed, so the call can be repeated.
    if (!file.exists() || file.remove())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

int MCsUserUnitManager::systemctl(const QStringList &arguments, QString *output, QString *error) const
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    if (program.isEmpty()) {
        if (error)
            *error = QStringLiteral("systemctl was not found; systemd is needed to run the scheduler as a service");
        return -1;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, QStringList{QStringLiteral("--user")} + arguments);
    // Starting and finishing each get the full timeout, so with the default of 30000 ms a hanging
    // call can block for about a minute before it returns.
    if (!process.waitForStarted(m_commandTimeoutMs)) {
        if (error)
            *error = QStringLiteral("Cannot run systemctl: %1").arg(process.errorString());
        return -1;
    }
    if (!process.waitForFinished(m_commandTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        if (error)
            *error = QStringLiteral("systemctl did not finish in time");
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    // After a crash the exit code means nothing, so the call reports -1. An ordinary nonzero exit
    // code is returned without setting error; the explanation is then in output.
    if (process.exitStatus() != QProcess::NormalExit) {
        if (error)
            *error = QStringLiteral("systemctl crashed");
        return -1;
    }
    return process.exitCode();
}

// False also covers the case where systemctl could not be run or timed out, since -1 is not 0
// either.
bool MCsUserUnitManager::isActive() const
{
    return systemctl({QStringLiteral("is-active"), QStringLiteral("--quiet"), m_unitName}) == 0;
}
