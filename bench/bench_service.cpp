// Starts Kestrine on a private store and runtime folder, fills it with 100
// tasks and prints the task.list latency and daemon.ping round trips per
// second over the real socket.

#include "scheduler/common/MCsSchedulerPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTaskCount = 100;
constexpr int kListRounds = 50;
constexpr int kPingSeconds = 2;

QJsonObject request(QLocalSocket &socket, const QString &cmd, const QJsonObject &payload = {})
{
    static int next = 0;
    const QJsonObject req{{"id", QString::number(++next)}, {"cmd", cmd}, {"payload", payload}};
    socket.write(QJsonDocument(req).toJson(QJsonDocument::Compact) + '\n');
    socket.flush();
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(30000))
            return {};
    return QJsonDocument::fromJson(socket.readLine()).object();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("run");
    QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", dir.filePath("run").toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    QFile config(dir.filePath("config.ini"));
    config.open(QIODevice::WriteOnly);
    config.write(QStringLiteral("[Database]\nPath=%1\n[System]\nLogArchivePath=%2\n")
                     .arg(dir.filePath("scheduler.db"), dir.filePath("kestrine.log"))
                     .toUtf8());
    config.close();
    QFile script(dir.filePath("noop.sh"));
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\nexit 0\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QProcess service;
    service.setStandardOutputFile(QProcess::nullDevice());
    service.setStandardErrorFile(QProcess::nullDevice());
    service.start(QStringLiteral(KESTRINE_PROGRAM), {"--console", "--note", "--config", config.fileName()});
    if (!service.waitForStarted()) {
        std::fprintf(stderr, "cannot start Kestrine\n");
        return 1;
    }
    QLocalSocket socket;
    const QString path = Scheduler::pipeSocketPath(Scheduler::defaultIpcEndpoint());
    for (int i = 0; i < 200 && socket.state() != QLocalSocket::ConnectedState; ++i) {
        socket.connectToServer(path);
        if (!socket.waitForConnected(200))
            QThread::msleep(50);
    }
    if (socket.state() != QLocalSocket::ConnectedState) {
        std::fprintf(stderr, "cannot connect to %s\n", qPrintable(path));
        return 1;
    }

    for (int i = 0; i < kTaskCount; ++i) {
        const QJsonObject task{{"name", QString("bench %1").arg(i)}, {"programName", "bench"},
                               {"targetProgram", script.fileName()}, {"type", "task_type.test"}, {"enabled", true},
                               {"paramsJson", QJsonObject{{"startRecordingOn",
                                                           QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "04:00:00"}}}}}};
        if (!request(socket, "task.create", {{"task", task}}).value("ok").toBool()) {
            std::fprintf(stderr, "task.create failed\n");
            return 1;
        }
    }

    std::vector<double> listMs;
    for (int i = 0; i < kListRounds; ++i) {
        QElapsedTimer t;
        t.start();
        const QJsonObject reply = request(socket, "task.list");
        listMs.push_back(t.nsecsElapsed() / 1e6);
        if (reply.value("data").toObject().value("tasks").toArray().size() != kTaskCount) {
            std::fprintf(stderr, "task.list returned the wrong number of tasks\n");
            return 1;
        }
    }
    std::sort(listMs.begin(), listMs.end());

    QElapsedTimer clock;
    clock.start();
    long pings = 0;
    while (clock.elapsed() < kPingSeconds * 1000) {
        request(socket, "daemon.ping");
        ++pings;
    }
    const double perSecond = pings * 1000.0 / clock.elapsed();

    std::printf("task.list with %d tasks: median %.2f ms, p95 %.2f ms, max %.2f ms (%d rounds)\n", kTaskCount,
                listMs[listMs.size() / 2], listMs[listMs.size() * 95 / 100], listMs.back(), kListRounds);
    std::printf("daemon.ping round trips: %.0f per second\n", perSecond);

    socket.disconnectFromServer();
    service.terminate();
    service.waitForFinished(10000);
    return 0;
}
