// A task program's report over the service's socket, for the tests: sends one
// request and, unless told to wait for its reply, exits at once, as a program
// that reports its outcome on its way out does.
//   report_sender --socket <path> --cmd <command> --payload <JSON object>
//                 [--wait] [--run-id <id> ...]
// The run id the service passes (--run-id) goes into the payload as "runId".
// Exit code: 0 once sent (with --wait: once answered with "ok" true), 1
// otherwise.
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
    const QStringList args = app.arguments();
    QString socketPath;
    QString cmd;
    QJsonObject payload;
    bool wait = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--socket") && hasValue)
            socketPath = args.at(++i);
        else if (a == QLatin1String("--cmd") && hasValue)
            cmd = args.at(++i);
        else if (a == QLatin1String("--payload") && hasValue)
            payload = QJsonDocument::fromJson(args.at(++i).toUtf8()).object();
        else if (a == QLatin1String("--run-id") && hasValue)
            payload.insert(QStringLiteral("runId"), args.at(++i));
        else if (a == QLatin1String("--wait"))
            wait = true;
    }
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(kConnectWaitMs)) {
        std::fprintf(stderr, "cannot connect to %s\n", qPrintable(socketPath));
        return 1;
    }
    const QJsonObject request{{"id", "report"}, {"cmd", cmd}, {"payload", payload}};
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
