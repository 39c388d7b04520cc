// A pipe client in its own process for the pipe server tests. It runs a
// script of steps given on the command line and prints what it sees:
//
//   pipe_test_client [--as-user NAME] SOCKET STEP...
//   pipe_test_client --listen SOCKET        (a bare listener, until killed)
//
// Steps: send:TEXT (with \n \r \\ escapes), fill:N (N bytes 'a', no line
// end), bigline:N (a request line of exactly N bytes plus its line feed),
// pause:MS, silence:MS (prints "EARLY <bytes>" if anything arrives),
// read:N (prints "REPLY <line>" N times, or "CLOSED"/"TIMEOUT"),
// closed:MS (prints "CLOSED" or "OPEN"), say:TEXT (prints TEXT),
// flood:N (hands N requests {"id":"f<i>","cmd":"flood",...} to the socket without
// waiting for them to go out, and from then on takes in at most a little of
// what the server sends until a read step), await (prints "WAITING", then
// keeps sending what is queued, reading nothing, until a line comes on stdin),
// repeat:N:TEXT (sends N copies of TEXT, escapes as for send, with each "%i"
// replaced by the copy's number from 0, in one write, waiting until it went out),
// shut (ends the sending half of the connection, as `nc -N` does at the end of
// its input; the client still reads).

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kReadTimeoutMs = 20000;
// What the socket may take in of the server's replies while this client
// plays one that does not read them.
constexpr qint64 kFloodReadAheadBytes = 16 * 1024;
constexpr int kAwaitPollMs = 20;
constexpr qsizetype kFloodPadBytes = 200;

void out(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray unescape(const QByteArray &in)
{
    QByteArray result;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '\\' && i + 1 < in.size()) {
            const char c = in[++i];
            result.append(c == 'n' ? '\n' : c == 'r' ? '\r' : c);
        } else {
            result.append(in[i]);
        }
    }
    return result;
}

bool becomeUser(const char *name)
{
    const passwd *pw = ::getpwnam(name);
    if (!pw)
        return false;
    return ::setgroups(0, nullptr) == 0 && ::setgid(pw->pw_gid) == 0 && ::setuid(pw->pw_uid) == 0;
}

bool writeAll(QLocalSocket &socket, const QByteArray &bytes)
{
    if (socket.write(bytes) != bytes.size())
        return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(kReadTimeoutMs))
            return false;
    }
    return true;
}

// Reads one line; false when the peer closed or nothing came in time.
bool readLine(QLocalSocket &socket, QByteArray &buffer, QByteArray &line, int timeoutMs, bool &closed)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        buffer.append(socket.readAll());
        const qsizetype nl = buffer.indexOf('\n');
        if (nl >= 0) {
            line = buffer.left(nl);
            buffer.remove(0, nl + 1);
            return true;
        }
        if (socket.state() != QLocalSocket::ConnectedState && socket.bytesAvailable() == 0) {
            closed = true;
            return false;
        }
        const int left = timeoutMs - int(timer.elapsed());
        if (left <= 0)
            return false;
        if (!socket.waitForReadyRead(left) && socket.bytesAvailable() == 0
            && socket.state() == QLocalSocket::ConnectedState)
            return false;
    }
}

// Blocks until a line arrives on stdin, meanwhile sending what the socket
// still holds for the server; replies are left where they are.
void awaitStdinLine(QLocalSocket &socket)
{
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    for (;;) {
        if (::poll(&fd, 1, socket.bytesToWrite() > 0 ? 0 : kAwaitPollMs) > 0) {
            char c = 0;
            while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\n') {
            }
            return;
        }
        if (socket.bytesToWrite() > 0)
            socket.waitForBytesWritten(kAwaitPollMs);
    }
}

} // namespace

int main(int argc, char **argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QList<QByteArray> args;
    for (int i = 1; i < argc; ++i)
        args << QByteArray(argv[i]);

    if (args.size() == 2 && args[0] == "--listen") {
        QLocalServer server;
        if (!server.listen(QString::fromLocal8Bit(args[1]))) {
            out("LISTEN_FAILED " + server.errorString().toUtf8());
            return 2;
        }
        out("LISTENING");
        return app.exec();
    }
    if (args.size() >= 2 && args[0] == "--as-user") {
        if (!becomeUser(args[1].constData())) {
            out("SETUID_FAILED");
            return 3;
        }
        args = args.mid(2);
    }
    if (args.isEmpty()) {
        out("USAGE");
        return 4;
    }

    QLocalSocket socket;
    socket.connectToServer(QString::fromLocal8Bit(args.takeFirst()));
    if (!socket.waitForConnected(kReadTimeoutMs)) {
        out("CONNECT_FAILED " + socket.errorString().toUtf8());
        return 2;
    }
    out("CONNECTED");

    QByteArray buffer;
    for (const QByteArray &step : std::as_const(args)) {
        const qsizetype colon = step.indexOf(':');
        const QByteArray op = colon < 0 ? step : step.left(colon);
        const QByteArray arg = step.mid(colon + 1);
        if (op == "send") {
            if (!writeAll(socket, unescape(arg)))
                out("WRITE_FAILED");
        } else if (op == "repeat") {
            const qsizetype second = arg.indexOf(':');
            const int count = arg.left(second).toInt();
            const QByteArray text = unescape(arg.mid(second + 1));
            QByteArray bytes;
            for (int i = 0; i < count; ++i)
                bytes += QByteArray(text).replace("%i", QByteArray::number(i));
            if (!writeAll(socket, bytes))
                out("WRITE_FAILED");
        } else if (op == "fill" || op == "bigline") {
            const qsizetype n = arg.toLongLong();
            QByteArray bytes;
            if (op == "fill") {
                bytes = QByteArray(n, 'a');
            } else {
                const QByteArray head = R"({"id":"big","cmd":"big","pad":")";
                const QByteArray tail = "\"}";
                bytes = head + QByteArray(n - head.size() - tail.size(), 'a') + tail + '\n';
            }
            if (!writeAll(socket, bytes))
                out("WRITE_FAILED");
        } else if (op == "pause") {
            QThread::msleep(arg.toULong());
        } else if (op == "silence") {
            if (socket.waitForReadyRead(arg.toInt()) || socket.bytesAvailable() > 0)
                out("EARLY " + socket.readAll());
        } else if (op == "read") {
            for (int i = 0; i < arg.toInt(); ++i) {
                QByteArray line;
                bool closed = false;
                if (readLine(socket, buffer, line, kReadTimeoutMs, closed)) {
                    out("REPLY " + line);
                } else {
                    out(closed ? "CLOSED" : "TIMEOUT");
                    break;
                }
            }
        } else if (op == "shut") {
            if (::shutdown(int(socket.socketDescriptor()), SHUT_WR) != 0)
                out("SHUT_FAILED");
        } else if (op == "say") {
            out(arg);
        } else if (op == "flood") {
            socket.setReadBufferSize(kFloodReadAheadBytes);
            const QByteArray pad(kFloodPadBytes, 'p');
            for (int i = 0; i < arg.toInt(); ++i)
                socket.write(QByteArray(R"({"id":"f)") + QByteArray::number(i) + R"(","cmd":"flood","payload":{"pad":")"
                             + pad + "\"}}\n");
        } else if (op == "await") {
            out("WAITING");
            awaitStdinLine(socket);
        } else if (op == "closed") {
            if (socket.state() != QLocalSocket::ConnectedState || socket.waitForDisconnected(arg.toInt()))
                out("CLOSED");
            else
                out("OPEN");
        }
    }
    return 0;
}
