// Helpers the tests that run the recorder under Kestrine share: the task that
// starts it, reading a task's newest run and the recorder's report stored with
// it back from the service, and the files a run left in a folder. Header-only; everything runs on the test's thread.
#pragma once

#include "scheduler/client/MCsSchedulerClient.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>
#include <QStringList>

// An enabled recorder task that the service starts through targetProgram with
// these parameters. Its own start is a day away, so only a trigger runs it.
inline QJsonObject recorderTask(const QString &name, const QString &targetProgram, QJsonObject params)
{
    params.insert(QStringLiteral("startRecordingOn"),
                  QJsonObject{{"mode", "SpecifiedTime"},
                              {"specifiedDateTime", QDateTime::currentDateTime().addDays(1).toString(Qt::ISODate)}});
    return QJsonObject{{"name", name},
                       {"programName", "Vasko Purlwave X"},
                       {"targetProgram", targetProgram},
                       {"type", "task_type.audio_record"},
                       {"enabled", true},
                       {"paramsJson", params}};
}

// Reads the newest run of `taskId` into `run` (empty while there is none) and
// says whether it has ended, whatever its result; meant for QTRY_VERIFY.
inline bool newestRunEnded(Scheduler::MCsSchedulerClient &client, const QString &taskId, QJsonObject &run)
{
    const QJsonArray runs = client.sendRequest(QStringLiteral("taskrun.list"), {{"taskId", taskId}, {"limit", 1}})
                                .value("data")
                                .toObject()
                                .value("runs")
                                .toArray();
    run = runs.isEmpty() ? QJsonObject() : runs.first().toObject();
    const QString status = run.value("status").toString();
    return !status.isEmpty() && status != QLatin1String("pending") && status != QLatin1String("running");
}

// The recorder's own report stored with a run, kept by the service either as
// an object or as JSON text.
inline QJsonObject storedMeta(const QJsonObject &run)
{
    const QJsonValue stored = run.value("outputMetaJson");
    return stored.isObject() ? stored.toObject() : QJsonDocument::fromJson(stored.toString().toUtf8()).object();
}

// Every file below dir, hidden ones included.
inline QStringList filesIn(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}
