#include "scheduler/manager/MCsServiceControl.h"

#include "platform/system/MCsUserUnitManager.h"

#include <QStringList>

namespace Scheduler {

const char *const MCsServiceControl::kUnitName = "vaskokestrine.service";

namespace {
MCsUserUnitManager units(const QString &name, int timeoutMs)
{
    MCsUserUnitManager manager(name);
    manager.setCommandTimeoutMs(timeoutMs);
    return manager;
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

} // namespace Scheduler
