// A task program that leaves a backlog of reports behind, for the tests: it
// starts a helper that, once a first "daemon.ping" (id "hello") is answered,
// sends count requests (and a last, other one) over the service's socket in
// one go, without reading, and ends once the helper is under way:
//   report_flood --socket <path> --cmd <command> --payload <JSON object>
//                --count <n> [--last-cmd <command> --last-payload <JSON object>]
//                [--leave] [--numbered] [--run-id <id>] [--stay-until <path>]
// Without --leave the helper stays connected: the program exits 0 as soon as
// the service stops taking the helper's bytes (it has read ahead all it
// takes) or everything is sent, and the helper then reads every reply and
// exits. With --leave the helper closes its connection right after the last
// byte went, replies unread, and the program exits 0 after that.
// Request ids are "r00001".. and "last"; the run id the service passes goes
// into every payload as "runId". With --numbered, "@N@" in the payload's text
// becomes the request's number (1..count), so that what a run's record holds
// tells how many of the requests were served. With --stay-until, the program
// ends only once that file exists (a minute at most), so that the helper is
// still its child when the service takes the helper's connection, however
// busy the service is. Exit code 1: the helper failed before the
// program could end as described.
#include "../support/LocalSocketFd.h"
#include "../support/ReportArguments.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How long the program waits for the file of --stay-until at most, and how
// often it looks.
constexpr int kStayMaxMs = 60000;
constexpr int kStayLookEveryMs = 10;

// How long the helper waits for the service at most at any one step.
constexpr int kStepWaitMs = 120000;

QByteArray line(const QString &id, const QString &cmd, const QJsonObject &payload)
{
    return QJsonDocument(QJsonObject{{"id", id}, {"cmd", cmd}, {"payload", payload}}).toJson(QJsonDocument::Compact)
           + '\n';
}

bool waitFor(int fd, short events)
{
    pollfd p{fd, events, 0};
    int n = 0;
    do {
        n = ::poll(&p, 1, kStepWaitMs);
    } while (n < 0 && errno == EINTR);
    return n > 0;
}

void tellProgram(int *pipeFd)
{
    if (*pipeFd < 0)
        return;
    const char done = 1;
    (void)!::write(*pipeFd, &done, 1);
    ::close(*pipeFd);
    *pipeFd = -1;
}

// The helper: sends everything, then reads every reply or leaves.
int help(const QByteArray &socketPath, const QByteArray &bytes, qint64 lines, bool leave, int pipeFd)
{
    const int fd = connectLocalSocket(QFile::decodeName(socketPath));
    if (fd < 0) {
        std::fprintf(stderr, "report_flood: cannot connect to %s\n", socketPath.constData());
        return 1;
    }
    // One request answered first: the service has then taken the
    // connection while the helper is still the program's child, which is
    // how it knows the reports for the program's. A loaded machine could
    // otherwise leave the connection waiting to be taken until after the
    // program has ended, its helper no longer its child.
    const QByteArray hello = line(QStringLiteral("hello"), QStringLiteral("daemon.ping"), QJsonObject());
    if (::send(fd, hello.constData(), size_t(hello.size()), MSG_NOSIGNAL) != hello.size()) {
        std::fprintf(stderr, "report_flood: cannot greet the service\n");
        return 1;
    }
    for (char c = 0; c != '\n';) {
        if (!waitFor(fd, POLLIN))
            return 1;
        const ssize_t n = ::recv(fd, &c, 1, 0);
        if (n == 0 || (n < 0 && errno != EINTR))
            return 1;
    }
    qint64 sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The service holds all it reads ahead: the program ends now.
            if (!leave)
                tellProgram(&pipeFd);
            if (!waitFor(fd, POLLOUT))
                return 1;
            continue;
        }
        return 1;
    }
    if (leave) {
        ::close(fd);
        tellProgram(&pipeFd);
        return 0;
    }
    tellProgram(&pipeFd);
    qint64 replies = 0;
    char buffer[64 * 1024];
    while (replies < lines) {
        if (!waitFor(fd, POLLIN))
            return 1;
        const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return n < 0 && errno == EINTR ? 0 : 1;
        for (ssize_t i = 0; i < n; ++i)
            replies += buffer[i] == '\n';
    }
    ::close(fd);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const ReportArguments args =
        ReportArguments::parse(arguments, {QStringLiteral("--leave"), QStringLiteral("--numbered")});
    const QString &socketPath = args.socketPath;
    const QString &cmd = args.cmd;
    const QJsonObject &payload = args.payload;
    const QString lastCmd = args.values.value(QStringLiteral("--last-cmd"));
    QJsonObject lastPayload = ReportArguments::object(args.values.value(QStringLiteral("--last-payload")));
    if (!args.runId.isEmpty())
        lastPayload.insert(QStringLiteral("runId"), args.runId);
    const qint64 count = args.values.value(QStringLiteral("--count")).toLongLong();
    const bool leave = args.flags.contains(QLatin1String("--leave"));
    const bool numbered = args.flags.contains(QLatin1String("--numbered"));
    const QByteArray payloadText = QJsonDocument(payload).toJson(QJsonDocument::Compact);
    QByteArray bytes;
    for (qint64 i = 1; i <= count; ++i) {
        const QJsonObject sent =
            numbered ? QJsonDocument::fromJson(QByteArray(payloadText).replace("@N@", QByteArray::number(i))).object()
                     : payload;
        bytes += line(QString::asprintf("r%05lld", i), cmd, sent);
    }
    qint64 lines = count;
    if (!lastCmd.isEmpty()) {
        bytes += line(QStringLiteral("last"), lastCmd, lastPayload);
        ++lines;
    }

    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return 1;
    const pid_t helper = ::fork();
    if (helper < 0)
        return 1;
    if (helper == 0) {
        ::close(ends[0]);
        ::_exit(help(socketPath.toLocal8Bit(), bytes, lines, leave, ends[1]));
    }
    ::close(ends[1]);
    char done = 0;
    ssize_t n = 0;
    do {
        n = ::read(ends[0], &done, 1);
    } while (n < 0 && errno == EINTR);
    if (n != 1)
        return 1;
    const QByteArray stayUntil = args.values.value(QStringLiteral("--stay-until")).toLocal8Bit();
    for (int waited = 0; !stayUntil.isEmpty() && ::access(stayUntil.constData(), F_OK) != 0 && waited < kStayMaxMs;
         waited += kStayLookEveryMs)
        ::usleep(kStayLookEveryMs * 1000);
    // The helper stays behind (unless it has left): not waited for.
    return 0;
}
