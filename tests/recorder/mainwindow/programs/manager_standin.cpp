// Stands in for the scheduler manager in the main window's tests: reads the
// parameter file once, as the manager does, and closes it; writes its
// arguments, its process id and what it found to $MCS_STANDIN_REPORT; then
// lives for $MCS_STANDIN_LIFE_MS milliseconds.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QJsonObject report{{"arguments", QJsonArray::fromStringList(args)},
                       {"pid", QCoreApplication::applicationPid()}};
    const int at = args.indexOf(QStringLiteral("--program-parameters-file"));
    if (at >= 0 && at + 1 < args.size()) {
        QFile params(args.at(at + 1));
        if (params.open(QIODevice::ReadOnly)) {
            report.insert(QStringLiteral("mode"), int(QFileInfo(params).permissions()));
            report.insert(QStringLiteral("parameters"), QString::fromUtf8(params.readAll()));
        }
    }
    QFile out(qEnvironmentVariable("MCS_STANDIN_REPORT"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(QJsonDocument(report).toJson(QJsonDocument::Compact));
    out.close();
    QThread::msleep(qEnvironmentVariableIntValue("MCS_STANDIN_LIFE_MS"));
    return 0;
}
