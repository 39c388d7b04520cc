// A stand-in for the recorder in a scheduled run: takes the launch arguments
// the service gives it and reports the run's outcome through the recorder's
// real scheduling link, then exits 0 like a recorder that finished.
//
//   run_reporter RESULT_FILE success|failure [launch arguments...]
//
// RESULT_FILE receives "reported <runId>" or "refused <runId>: <error>".

#include "recorder/schedlink/MCsLaunchArgs.h"
#include "recorder/schedlink/MCsScheduleStatus.h"

#include <QCoreApplication>
#include <QFile>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const MCsLaunchArgs launch = parseLaunchArgs(args);
    const bool isError = args.at(2) == QLatin1String("failure");

    QString error;
    const bool reported = reportScheduledRunResult(launch.runId, isError,
                                                   isError ? "Stopped: device lost" : "Recorded", &error);
    QFile result(args.at(1));
    if (result.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result.write(reported ? QStringLiteral("reported %1").arg(launch.runId).toUtf8()
                              : QStringLiteral("refused %1: %2").arg(launch.runId, error).toUtf8());
    }
    return 0;
}
