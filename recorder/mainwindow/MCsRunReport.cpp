/*
 * Turns a run's end into a result record, logs it and hands it to the installed reporter or, with
 * none installed, to the service link. A failure that was not taken is remembered, so exitCode()
 * counts only the reports made before it is read. Reporter and memory are function-local statics
 * shared by the whole process, without a lock.
 */
#include "recorder/mainwindow/MCsRunReport.h"

#include <QDebug>

namespace {
MCsRunReport::Reporter &reporterSlot()
{
    static MCsRunReport::Reporter reporter;
    return reporter;
}

bool &failureUnreported()
{
    // Only ever goes from false to true: a later report that is taken leaves the exit code at 2.
    static bool unreported = false;
    return unreported;
}

bool reportToService(const MCsRunResult &r)
{
    QString error;
    if (reportRunOutcome(r.runId, r.code, r.status, r.message, &error))
        return true;
    qWarning().noquote() << "[RunReport] run" << r.runId << "not reported:" << error;
    return false;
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
    const bool taken = reporterSlot() ? reporterSlot()(result) : reportToService(result);
    if (!taken && result.code != kRunSuccessCode)
        failureUnreported() = true;
    return taken;
}

int exitCode()
{
    return failureUnreported() ? kUnreportedFailureExitCode : 0;
}

} // namespace MCsRunReport
