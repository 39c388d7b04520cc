// A scheduler pipe server in its own process, built on the service's own pipe
// server, that answers each request as a script file says:
//
//   script_server ENDPOINT SCRIPT.json REQUESTS.jsonl
//
// It prints "READY" once it listens. Every request is appended to
// REQUESTS.jsonl as {"conn": <connection id>, "request": <request>}. The script
// is read again before each request (counters restart when it changed): an
// object from command name to a list of steps, used in order, the last one
// repeating. A command the script does not name gets {"ok":true,"data":{}}.
// Step keys (all optional):
//   "reply":  object sent as the reply, "id" added (default {"ok":true,"data":{}})
//   "noId":   true to leave "id" out
//   "silent": true to send nothing
//   "raw":    text written instead of the reply
//   "before", "after": text written in the same write around the reply line
//   "split":  true to write the reply line in two parts 150 ms apart
//   "delayMs": wait before answering
//   "holdUntil": a command name; the reply waits until a request with that
//             command has come in (and been answered), on any connection
//   "close":  true to close the connection after answering
//   "exit":   true to end the process after answering

#include "platform/system/MCsLocalStream.h"
#include "scheduler/common/MCsIPCServerConnection.h"
#include "scheduler/common/MCsNamedPipeServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <cstdio>
#include <utility>

using Scheduler::MCsIPCServerConnection;

namespace {

constexpr int kSplitPauseMs = 150;

QString g_scriptPath;
QString g_requestsPath;
QByteArray g_lastScript;
QHash<QString, int> g_used;
QSet<QString> g_seenCommands;

struct HeldReply
{
    QPointer<MCsIPCServerConnection> conn;
    QJsonObject request;
    QJsonObject step;
};
QList<HeldReply> g_held;

QJsonObject nextStep(const QString &command)
{
    QFile file(g_scriptPath);
    QByteArray text;
    if (file.open(QIODevice::ReadOnly))
        text = file.readAll();
    if (text != g_lastScript) {
        g_lastScript = text;
        g_used.clear();
    }
    const QJsonArray steps = QJsonDocument::fromJson(text).object().value(command).toArray();
    if (steps.isEmpty())
        return QJsonObject();
    const int index = qMin(g_used.value(command), int(steps.size()) - 1);
    g_used[command] = g_used.value(command) + 1;
    return steps.at(index).toObject();
}

void logRequest(MCsIPCServerConnection *conn, const QJsonObject &request)
{
    QFile file(g_requestsPath);
    if (!file.open(QIODevice::Append))
        return;
    const QJsonObject entry{{QStringLiteral("conn"), conn->connectionId()},
                            {QStringLiteral("request"), request}};
    file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}

void writeRaw(MCsIPCServerConnection *conn, const QByteArray &bytes)
{
    if (auto *socket = conn->findChild<MCsLocalStream *>()) {
        socket->write(bytes);
        socket->flush();
    }
}

void finish(QPointer<MCsIPCServerConnection> conn, const QJsonObject &step)
{
    if (conn && step.value(QLatin1String("close")).toBool()) {
        if (auto *socket = conn->findChild<MCsLocalStream *>())
            socket->closeAfterWriting();
    }
    if (step.value(QLatin1String("exit")).toBool()) {
        std::fflush(stdout);
        std::_Exit(0);
    }
}

void answer(QPointer<MCsIPCServerConnection> conn, const QJsonObject &request, const QJsonObject &step)
{
    if (!conn)
        return;
    if (step.value(QLatin1String("silent")).toBool())
        return finish(conn, step);
    if (step.contains(QLatin1String("raw"))) {
        writeRaw(conn, step.value(QLatin1String("raw")).toString().toUtf8());
        return finish(conn, step);
    }

    QJsonObject reply = step.contains(QLatin1String("reply"))
                            ? step.value(QLatin1String("reply")).toObject()
                            : QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("data"), QJsonObject()}};
    if (!step.value(QLatin1String("noId")).toBool())
        reply.insert(QStringLiteral("id"), request.value(QLatin1String("id")));
    const QByteArray line = QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n';
    const QByteArray before = step.value(QLatin1String("before")).toString().toUtf8();
    const QByteArray after = step.value(QLatin1String("after")).toString().toUtf8();

    if (step.value(QLatin1String("split")).toBool()) {
        const qsizetype half = line.size() / 2;
        writeRaw(conn, before + line.left(half));
        QTimer::singleShot(kSplitPauseMs, [conn, rest = line.mid(half) + after, step] {
            if (conn)
                writeRaw(conn, rest);
            finish(conn, step);
        });
        return;
    }
    if (before.isEmpty() && after.isEmpty())
        conn->sendResponse(reply);
    else
        writeRaw(conn, before + line + after);
    finish(conn, step);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: script_server ENDPOINT SCRIPT REQUESTS\n");
        return 2;
    }
    g_scriptPath = args.at(2);
    g_requestsPath = args.at(3);

    Scheduler::MCsNamedPipeServer server(args.at(1));
    QObject::connect(&server, &Scheduler::MCsIPCServer::commandReceived,
                     [](MCsIPCServerConnection *conn, const QJsonObject &request) {
                         logRequest(conn, request);
                         const QString command = request.value(QLatin1String("cmd")).toString();
                         const QJsonObject step = nextStep(command);
                         const int delay = step.value(QLatin1String("delayMs")).toInt();
                         const QString holdUntil = step.value(QLatin1String("holdUntil")).toString();
                         QPointer<MCsIPCServerConnection> guarded(conn);
                         if (!holdUntil.isEmpty() && !g_seenCommands.contains(holdUntil))
                             g_held.append(HeldReply{guarded, request, step});
                         else if (delay > 0)
                             QTimer::singleShot(delay, [guarded, request, step] { answer(guarded, request, step); });
                         else
                             answer(guarded, request, step);
                         g_seenCommands.insert(command);
                         const QList<HeldReply> held = std::exchange(g_held, {});
                         for (const HeldReply &h : held) {
                             if (h.step.value(QLatin1String("holdUntil")).toString() == command)
                                 answer(h.conn, h.request, h.step);
                             else
                                 g_held.append(h);
                         }
                     });
    if (!server.start()) {
        std::fprintf(stderr, "script_server: cannot listen on %s\n", qPrintable(server.socketPath()));
        return 1;
    }
    std::printf("READY\n");
    std::fflush(stdout);
    return app.exec();
}
