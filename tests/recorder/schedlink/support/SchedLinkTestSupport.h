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

// How long a test waits for the service to answer a request that changes
// something. The client's own operations give up after two seconds, and a
// service starved on a loaded machine may answer later still having done
// what was asked: a test that gave up on a trigger would then leave behind a
// run it does not know of, and every later run of the type would queue
// behind it.
constexpr int kPatientReplyMs = 60000;

// The new task's id, empty when the service refused it.
inline QString createTaskPatiently(Scheduler::MCsSchedulerClient &client, const QJsonObject &task)
{
    const QJsonObject reply = client.sendRequest(QStringLiteral("task.create"), {{"task", task}}, kPatientReplyMs);
    return reply.value("ok").toBool() ? reply.value("data").toObject().value("taskId").toString() : QString();
}

inline bool triggerTaskPatiently(Scheduler::MCsSchedulerClient &client, const QString &taskId)
{
    return client.sendRequest(QStringLiteral("task.trigger"), {{"taskId", taskId}}, kPatientReplyMs)
        .value("ok")
        .toBool();
}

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
