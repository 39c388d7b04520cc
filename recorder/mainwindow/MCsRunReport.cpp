#include "recorder/mainwindow/MCsRunReport.h"

#include "recorder/schedlink/MCsSchedulerQuery.h"

#include <QDebug>

#include <memory>

namespace {
constexpr int kReconnectAttempts = 8;

MCsRunReport::Reporter &reporterSlot()
{
    static MCsRunReport::Reporter reporter;
    return reporter;
}

bool reportToService(const MCsRunResult &r)
{
    std::unique_ptr<MCsSchedulerQuery> query(createSchedulerQuery(kRecorderTaskType, nullptr));
    if (!query)
        return false;
    query->setAutoReconnect(false, kReconnectAttempts);
    bool ok = false;
    if (query->connectForReport()) {
        ok = query->updateOutputMeta(r.runId, r.code, r.status, r.message);
        if (!ok)
            qWarning().noquote() << "[RunReport] report refused:" << query->lastErrorMessage();
    } else {
        qWarning().noquote() << "[RunReport] scheduler not reachable:" << query->lastErrorMessage();
    }
    if (query->isConnected())
        query->disconnectFromScheduler();
    return ok;
}
} // namespace

namespace MCsRunReport {

void setReporter(Reporter reporter)
{
    reporterSlot() = std::move(reporter);
}

MCsRunResult outcome(const QString &runId, bool isError, const QString &message)
{
    MCsRunResult r;
    r.runId = runId;
    r.code = isError ? kRunFailureCode : kRunSuccessCode;
    r.status = QLatin1String(isError ? kFailureText : kSuccessText);
    r.message = message;
    return r;
}

bool report(const MCsRunResult &result)
{
    qInfo().noquote() << "[RunReport] run" << result.runId << "code" << result.code << result.status
                      << result.message;
    if (reporterSlot())
        return reporterSlot()(result);
    return reportToService(result);
}

} // namespace MCsRunReport
