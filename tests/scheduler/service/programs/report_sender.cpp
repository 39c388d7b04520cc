// A task program's report over the service's socket, for the tests: sends one
// request and, unless told to wait for its reply, exits at once, as a program
// that reports its outcome on its way out does.
//   report_sender --socket <path> --cmd <command> --payload <JSON object>
//                 [--wait] [--run-id <id> ...]
// The run id the service passes (--run-id) goes into the payload as "runId".
// Exit code: 0 once sent (with --wait: once answered with "ok" true), 1
// otherwise.
#include "../support/ReportArguments.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>

#include <cstdio>

namespace {
constexpr int kConnectWaitMs = 10000;
constexpr int kReplyWaitMs = 60000;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const ReportArguments args = ReportArguments::parse(app.arguments().mid(1), {QStringLiteral("--wait")});
    const QString &socketPath = args.socketPath;
    const bool wait = args.flags.contains(QLatin1String("--wait"));
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(kConnectWaitMs)) {
        std::fprintf(stderr, "cannot connect to %s\n", qPrintable(socketPath));
        return 1;
    }
    const QJsonObject request{{"id", "report"}, {"cmd", args.cmd}, {"payload", args.payload}};
    socket.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(kConnectWaitMs)) {
    }
    if (socket.bytesToWrite() > 0)
        return 1;
    if (!wait)
        return 0;
    while (!socket.canReadLine() && socket.waitForReadyRead(kReplyWaitMs)) {
    }
    const QByteArray reply = socket.readLine();
    std::fwrite(reply.constData(), 1, size_t(reply.size()), stdout);
    return QJsonDocument::fromJson(reply).object().value("ok").toBool() ? 0 : 1;
}
