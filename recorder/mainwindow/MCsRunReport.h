#pragma once

#include "recorder/schedlink/MCsScheduleStatus.h"

#include <QString>

#include <functional>

// One scheduled run's outcome as the scheduler service stores it.
struct MCsRunResult
{
    QString runId;
    int code = 0;       // 0 success, kRunFailureCode failure
    QString status;     // "success" or "failure"
    QString message;
};

// Sends a scheduled run's outcome to the scheduler service through the
// recorder's scheduling link. Interface thread; each report blocks for at most
// the link's own time-outs. A refused connection is not retried; a manager
// holding the recorder's task type does not keep the report out.
namespace MCsRunReport {

inline constexpr int kRunSuccessCode = ::kRunSuccessCode;
inline constexpr int kRunFailureCode = ::kRunFailureCode;
inline constexpr const char *kSuccessText = ::kRunSuccessText;
inline constexpr const char *kFailureText = ::kRunFailureText;
// The exit code of a program whose run failed without the service taking the
// report: the service then judges the run by the exit code alone, and 0
// would make the failure a success.
inline constexpr int kUnreportedFailureExitCode = 2;

using Reporter = std::function<bool(const MCsRunResult &)>;

// Replaces the delivery (a program embedding the window elsewhere, or a test
// that records the reports); an empty function restores the service link.
void setReporter(Reporter reporter);
// The outcome of a run: success, or failure when isError, with message.
MCsRunResult outcome(const QString &runId, bool isError, const QString &message);
// True when the service took the report.
bool report(const MCsRunResult &result);
// The exit code the reports so far leave the program with: 0, or
// kUnreportedFailureExitCode once a failure's report was refused or could not
// be sent (a success the service did not take is still a success).
int exitCode();

} // namespace MCsRunReport
