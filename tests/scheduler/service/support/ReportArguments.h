#pragma once

// The command line of the tests' reporting task programs: the service's
// socket, the request they send (--cmd, --payload) and the run id the service
// passes (--run-id), which goes into the payload as "runId"; besides, the
// options only one program knows, each with its value, and its flags.

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

struct ReportArguments
{
    QString socketPath;
    QString cmd;
    QJsonObject payload; // with "runId" when one was passed
    QString runId;
    QHash<QString, QString> values; // the other options: "--name" -> value
    QStringList flags;              // the flags given

    // A JSON object given as text on the command line (empty when it is none).
    static QJsonObject object(const QString &text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

    // args without the program's name; knownFlags: the options that take no
    // value.
    static ReportArguments parse(const QStringList &args, const QStringList &knownFlags = QStringList())
    {
        ReportArguments parsed;
        for (int i = 0; i < args.size(); ++i) {
            const QString &a = args.at(i);
            if (knownFlags.contains(a)) {
                parsed.flags << a;
                continue;
            }
            if (!a.startsWith(QLatin1String("--")) || i + 1 >= args.size())
                continue;
            const QString value = args.at(++i);
            if (a == QLatin1String("--socket"))
                parsed.socketPath = value;
            else if (a == QLatin1String("--cmd"))
                parsed.cmd = value;
            else if (a == QLatin1String("--payload"))
                parsed.payload = object(value);
            else if (a == QLatin1String("--run-id"))
                parsed.runId = value;
            else
                parsed.values.insert(a, value);
        }
        if (!parsed.runId.isEmpty())
            parsed.payload.insert(QStringLiteral("runId"), parsed.runId);
        return parsed;
    }
};
