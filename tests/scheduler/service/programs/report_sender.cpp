// A task program's report over the service's socket, for the tests: sends one
// request and, unless told to wait for its reply, exits at once, as a program
// that reports its outcome on its way out does.
//   report_sender --socket <path> --cmd <command> --payload <JSON object>
//                 [--wait] [--own-group [--ready <file>]] [--after <file>]
//                 [--run-id <id> ...]
// The run id the service passes (--run-id) goes into the payload as "runId".
// A helper that its program leaves behind to report later takes --own-group:
// it leaves the program's process group first of all (so the SIGKILL that
// the service sends that group once a stopped run's grace period is over
// does not reach it), then makes the --ready file; --after makes it wait
// (two minutes at most) until that file exists before it sends.
// Exit code: 0 once sent (with --wait: once answered with "ok" true), 1
// otherwise.
#include "../support/ReportArguments.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QThread>

#include <cstdio>

#include <unistd.h>

namespace {
constexpr int kConnectWaitMs = 10000;
constexpr int kReplyWaitMs = 60000;
constexpr int kAfterWaitMs = 120000;
constexpr int kAfterLookMs = 10;
}

int main(int argc, char **argv)
{
    const bool ownGroup = [argc, argv]() {
        for (int i = 1; i < argc; ++i)
            if (qstrcmp(argv[i], "--own-group") == 0)
                return true;
        return false;
    }();
    if (ownGroup && ::setpgid(0, 0) != 0) {
        std::perror("setpgid");
        return 1;
    }
    QCoreApplication app(argc, argv);
    const ReportArguments args = ReportArguments::parse(
        app.arguments().mid(1), {QStringLiteral("--wait"), QStringLiteral("--own-group")});
    const QString &socketPath = args.socketPath;
    const bool wait = args.flags.contains(QLatin1String("--wait"));
    const QString ready = args.values.value(QStringLiteral("--ready"));
    if (!ready.isEmpty()) {
        QFile f(ready);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
    }
    const QString after = args.values.value(QStringLiteral("--after"));
    if (!after.isEmpty()) {
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(after)) {
            if (clock.elapsed() > kAfterWaitMs)
                return 1;
            QThread::msleep(kAfterLookMs);
        }
    }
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
