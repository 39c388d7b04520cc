/*
 * Queries and starts the service's systemd user unit and builds the command that runs the service
 * program in a console. Each query or start uses a fresh MCsUserUnitManager with its own time
 * limit, so the object itself keeps just the unit name and the last start error.
 */
#include "scheduler/manager/MCsServiceControl.h"

#include "platform/system/MCsUserUnitManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace Scheduler {

const char *const MCsServiceControl::kUnitName = "vaskokestrine.service";
const char *const MCsServiceControl::kServiceProgram = "Kestrine";
const char *const MCsServiceControl::kConsoleOptions = "--console --note";

namespace {
MCsUserUnitManager units(const QString &name, int timeoutMs)
{
    MCsUserUnitManager manager(name);
    manager.setCommandTimeoutMs(timeoutMs);
    return manager;
}

// One shell word: as it is when it holds nothing a shell reads specially,
// otherwise in single quotes.
QString shellWord(const QString &word)
{
    // An empty word does not match and so becomes '', which a shell still sees as a word.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+,:=@%-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    // A single quote cannot be escaped inside single quotes, so it closes them, adds an escaped
    // quote and opens them again: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}
} // namespace

MCsServiceControl::MCsServiceControl()
    : MCsServiceControl(QLatin1String(kUnitName))
{
}

MCsServiceControl::MCsServiceControl(const QString &unitName)
    : m_unitName(unitName)
{
}

bool MCsServiceControl::isRunning() const
{
    return units(m_unitName, kQueryTimeoutMs).isActive();
}

bool MCsServiceControl::isInstalled() const
{
    return units(m_unitName, kQueryTimeoutMs).isInstalled();
}

bool MCsServiceControl::start()
{
    // Cleared first, so a successful start leaves no old error behind.
    m_lastError.clear();
    QString output;
    QString error;
    const int rc = units(m_unitName, kStartTimeoutMs).systemctl({QStringLiteral("start"), m_unitName}, &output, &error);
    if (rc == 0)
        return true;
    m_lastError = rc < 0 ? error : output.trimmed();
    return false;
}

bool MCsServiceControl::isManagerAvailable(QString *reason) const
{
    return units(m_unitName, kQueryTimeoutMs).isManagerAvailable(reason);
}

QString MCsServiceControl::consoleCommand()
{
    // The program beside the manager wins if it is an executable file; otherwise the bare name is
    // left for the shell to find. From "/opt/my app" the result is '/opt/my app/Kestrine'
    // --console --note.
    const QFileInfo beside(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kServiceProgram)));
    const QString program = beside.isFile() && beside.isExecutable() ? shellWord(beside.absoluteFilePath())
                                                                     : QLatin1String(kServiceProgram);
    return program + QLatin1Char(' ') + QLatin1String(kConsoleOptions);
}

} // namespace Scheduler
