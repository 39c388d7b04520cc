// Starts Kestrine on a private store and runtime folder, fills it with 100
// tasks and prints the task.list latency and daemon.ping round trips per
// second over the real socket, then where a task.list spends its time. It
// then stores 1,000 tasks (more than clients may create) straight into the
// file and prints the service's start-up, task.list with 1,000 tasks and how
// late a task fires while 1,000 are armed. Last, on a store of 1,000 groups,
// the daemon.ping round trips while another client sends group.list after
// group.list, and the service's resident memory while 100 and 300 clients
// each ask for a 6 MB task list and read nothing, and after they have gone.
// Last, on a store of 2,000 tasks, how long a client that reads waits for
// daemon.ping and for its own task.list while 200 clients each send 20
// task.list at once and never read a reply, and what the service spends;
// then the same reading client while 100 and 200 clients each send 20
// task.list and close 3 s later, leaving them to the service. Then, on a
// store of 10,000 groups with 20,000 tasks spread over them, the group
// listings with their task counts ("bench_service groups" runs this part
// alone). Last, runs that end beside clients that send task.list without
// reading and go on writing (100 such clients and 3 runs, one and 60 quick
// runs): what the service takes in from them, its resident memory and a
// reading client's ping, settled before the runs and over them; then a
// reading client's ping while a run's end waits for a backlog of 5,000
// reports its program left, and the waits of 5, 24 and 64 reading clients
// that ping over and over beside such a backlog ("bench_service run-ends"
// runs this part alone).

#include "platform/system/MCsLocalZone.h"
#include "scheduler/common/Logger.h"
#include "scheduler/common/RecordJson.h"
#include "scheduler/common/MCsSchedulerPaths.h"
#include "scheduler/common/Task.h"
#include "scheduler/common/TaskRun.h"
#include "scheduler/service/MCsDatabaseManager.h"
#include "scheduler/service/MCsNextRunCalculator.h"
#include "tests/scheduler/service/support/FloodClients.h"
#include "tests/support/ProcessFigures.h"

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
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kTaskCount = 100;
constexpr int kLargeTaskCount = 1000;
constexpr int kListRounds = 50;
constexpr int kLargeListRounds = 20;
constexpr int kPingSeconds = 2;
constexpr int kFireDelaySeconds = 20; // after the store is written: start-up must come first
constexpr int kFloodGroups = 1000;
constexpr int kFloodLists = 100;
constexpr int kFloodPingGapMs = 20;
constexpr int kLargeParamTasks = 99;
constexpr int kLargeParamPadBytes = 60000;
const int kSilentReaderCounts[] = {100, 300};
constexpr int kFloodStoreTasks = 2000;
constexpr int kNonReaders = 200;
constexpr int kNonReaderLists = 20;
constexpr int kNonReaderSeconds = 40;
constexpr int kReaderGapMs = 50;
// Every this many pings the reading client asks for its own task.list.
constexpr int kReaderListEvery = 10;
// The last seconds of the flood, when the service should have settled.
constexpr int kSettledSeconds = 10;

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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Writes the configuration of a service whose store and log are in folder
// (made when missing); its path, empty when it cannot be written.
QString writeServiceConfig(const QString &folder)
{
    QDir().mkpath(folder);
    QFile config(folder + "/config.ini");
    if (!config.open(QIODevice::WriteOnly))
        return QString();
    config.write(QStringLiteral("[Database]\nPath=%1\n[System]\nLogArchivePath=%2\n")
                     .arg(folder + "/scheduler.db", folder + "/kestrine.log")
                     .toUtf8());
    return config.fileName();
}

bool startService(QProcess &service, const QString &configFile, QLocalSocket &socket)
{
    service.setStandardOutputFile(QProcess::nullDevice());
    service.setStandardErrorFile(QProcess::nullDevice());
    service.start(QStringLiteral(KESTRINE_PROGRAM), {"--console", "--note", "--config", configFile});
    if (!service.waitForStarted()) {
        std::fprintf(stderr, "cannot start Kestrine\n");
        return false;
    }
    const QString path = Scheduler::pipeSocketPath(Scheduler::defaultIpcEndpoint());
    for (int i = 0; i < 600 && socket.state() != QLocalSocket::ConnectedState; ++i) {
        socket.connectToServer(path);
        if (!socket.waitForConnected(200))
            QThread::msleep(50);
    }
    if (socket.state() != QLocalSocket::ConnectedState) {
        std::fprintf(stderr, "cannot connect to %s\n", qPrintable(path));
        return false;
    }
    return true;
}

void stopService(QProcess &service, QLocalSocket &socket)
{
    socket.disconnectFromServer();
    service.terminate();
    service.waitForFinished(10000);
}

std::vector<double> listTimes(QLocalSocket &socket, int rounds, int expected, bool *ok)
{
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        const QJsonObject reply = request(socket, "task.list");
        ms.push_back(t.nsecsElapsed() / 1e6);
        if (reply.value("data").toObject().value("tasks").toArray().size() != expected)
            *ok = false;
    }
    return ms;
}

// The parts of one task.list as the service runs them, each timed alone in
// this process on the same store file (with the service's zone setting):
// reading the tasks, the newest run of every task in one query, the next run
// times (computed here; the service takes most from its armed timers), the
// reply's objects, the reply's text and the one log line of the reply.
void printBreakdown(const QString &databasePath, const QString &logPath, int rounds)
{
    using namespace Scheduler;
    MCsDatabaseManager db(databasePath);
    if (!db.initialize())
        return;
    Logger::instance().setLogFilePath(logPath);
    std::vector<double> read, runs, next, objects, text, logLine;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer t;
        t.start();
        const QList<Task> tasks = db.getAllTasks(QString());
        read.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        const QHash<QString, TaskRun> latest = db.getLatestRuns();
        runs.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        const QDateTime now = QDateTime::currentDateTime();
        QStringList times;
        for (const Task &task : tasks) {
            times << MCsNextRunCalculator::nextRun(task.scheduleMode,
                                                   task.params.value("startRecordingOn").toObject(), now)
                         .toString(Qt::ISODate);
        }
        next.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        QJsonArray list;
        for (int i = 0; i < tasks.size(); ++i) {
            QJsonObject o = tasks[i].toJson();
            o.insert("nextRunAt", times[i]);
            const auto run = latest.constFind(tasks[i].id);
            o.insert("lastRunStatus", run == latest.constEnd() ? QString()
                                                                : run->status + QStringLiteral(" - ") + run->errorMessage);
            list.append(o);
        }
        const QJsonObject reply{{"id", "1"}, {"ok", true}, {"data", QJsonObject{{"tasks", list}}}};
        objects.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        const QByteArray bytes = RecordJson::compactJson(reply);
        text.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        Logger::instance().warn("bench", QStringLiteral("Sending response: %1").arg(QString::fromUtf8(bytes.left(200))));
        logLine.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("  read tasks %.2f ms | newest run per task, one query for all %.2f ms | "
                "next run times, all computed %.2f ms | reply objects %.2f ms | reply text %.2f ms | "
                "reply log line %.2f ms\n",
                median(read), median(runs), median(next), median(objects), median(text), median(logLine));
}

qint64 residentMiB(qint64 pid)
{
    const qint64 kib = ProcessFigures::residentKiB(pid);
    return kib < 0 ? -1 : kib / 1024;
}

using ProcessFigures::cpuSeconds;

QByteArray requestLine(const QString &id, const QString &cmd, const QJsonObject &payload = {})
{
    return QJsonDocument(QJsonObject{{"id", id}, {"cmd", cmd}, {"payload", payload}}).toJson(QJsonDocument::Compact)
           + '\n';
}

// One client sends kFloodLists group.list requests at once and reads them as
// they come; another pings meanwhile, one ping at a time.
void benchSlowBatch(QLocalSocket &socket, const QString &socketPath)
{
    QByteArray groups;
    for (int i = 0; i < kFloodGroups; ++i)
        groups += requestLine(QString::number(i), "group.create",
                              {{"group", QJsonObject{{"name", QString("group %1").arg(i)}, {"color", "#112233"},
                                                     {"taskType", "task_type.test"}}}});
    socket.write(groups);
    socket.flush();
    for (int i = 0; i < kFloodGroups; ++i) {
        while (!socket.canReadLine())
            if (!socket.waitForReadyRead(30000))
                return;
        socket.readLine();
    }
    QLocalSocket flooder;
    flooder.connectToServer(socketPath);
    if (!flooder.waitForConnected(5000))
        return;
    QByteArray lists;
    for (int i = 0; i < kFloodLists; ++i)
        lists += requestLine(QString::number(i), "group.list");
    QElapsedTimer flood;
    flood.start();
    flooder.write(lists);
    flooder.flush();
    int listed = 0;
    QByteArray pending;
    const auto drain = [&]() {
        pending += flooder.readAll();
        listed += int(pending.count('\n'));
        pending = pending.mid(pending.lastIndexOf('\n') + 1);
    };
    std::vector<double> pingMs;
    while (listed < kFloodLists) {
        QElapsedTimer ping;
        ping.start();
        socket.write(requestLine("p", "daemon.ping"));
        socket.flush();
        while (!socket.canReadLine()) {
            socket.waitForReadyRead(2);
            flooder.waitForReadyRead(0);
            drain();
        }
        socket.readLine();
        pingMs.push_back(ping.nsecsElapsed() / 1e6);
        const qint64 until = flood.elapsed() + kFloodPingGapMs;
        while (flood.elapsed() < until && listed < kFloodLists) {
            flooder.waitForReadyRead(2);
            drain();
        }
    }
    const double listMs = double(flood.elapsed()) / kFloodLists;
    std::sort(pingMs.begin(), pingMs.end());
    std::printf("daemon.ping while another client sends %d group.list at once (%d groups, %.0f ms each): "
                "median %.1f ms, max %.1f ms (%zu pings)\n",
                kFloodLists, kFloodGroups, listMs, median(pingMs), pingMs.back(), pingMs.size());
}

// Clients that each ask for a large task list and never read it.
void benchSilentReaders(QLocalSocket &socket, const QString &socketPath, qint64 pid, const QString &program)
{
    const QString pad(kLargeParamPadBytes, QLatin1Char('p'));
    for (int i = 0; i < kLargeParamTasks; ++i) {
        const QJsonObject task{{"name", QString("large %1").arg(i)}, {"programName", "bench"},
                               {"targetProgram", program}, {"type", "task_type.test"}, {"enabled", false},
                               {"paramsJson", QJsonObject{{"note", pad},
                                                          {"startRecordingOn", QJsonObject{{"mode", "EveryDay"},
                                                                                           {"dailyTime", "04:00:00"}}}}}};
        if (!request(socket, "task.create", {{"task", task}}).value("ok").toBool())
            return;
    }
    const qsizetype listBytes = QJsonDocument(request(socket, "task.list")).toJson(QJsonDocument::Compact).size();
    std::printf("clients asking for a %.1f MB task list each and reading nothing (resident memory before: %lld MiB):\n",
                listBytes / 1e6, residentMiB(pid));
    for (const int count : kSilentReaderCounts) {
        std::vector<std::unique_ptr<QLocalSocket>> readers;
        for (int i = 0; i < count; ++i) {
            auto reader = std::make_unique<QLocalSocket>();
            reader->setReadBufferSize(4096);
            reader->connectToServer(socketPath);
            if (!reader->waitForConnected(5000))
                break;
            reader->write(requestLine(QString::number(i), "task.list"));
            reader->flush();
            readers.push_back(std::move(reader));
        }
        for (const auto &reader : readers)
            while (reader->bytesAvailable() == 0 && reader->waitForReadyRead(30000)) {
            }
        QElapsedTimer ping;
        ping.start();
        request(socket, "daemon.ping");
        const double pingMs = ping.nsecsElapsed() / 1e6;
        const qint64 holding = residentMiB(pid);
        int whole = 0;
        for (const auto &reader : readers) {
            reader->setReadBufferSize(0);
            while (!reader->canReadLine() && reader->waitForReadyRead(30000)) {
            }
            whole += QJsonDocument::fromJson(reader->readLine()).object().value("ok").toBool() ? 1 : 0;
        }
        readers.clear();
        QThread::msleep(2000); // the service hands freed memory back a moment after
        request(socket, "daemon.ping");
        std::printf("  %d clients: %lld MiB resident while unread, ping %.1f ms; %d whole lists, %zu refused "
                    "(SERVICE_BUSY); %lld MiB resident after they left\n",
                    count, holding, pingMs, whole, size_t(count - whole), residentMiB(pid));
    }
}

double percentile(std::vector<double> v, int p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * size_t(p) / 100)];
}

// A store of many ordinary tasks, written straight into its file.
bool writeFloodStore(const QString &databasePath, const QString &program)
{
    Scheduler::MCsDatabaseManager db(databasePath);
    if (!db.initialize())
        return false;
    Scheduler::Task task;
    task.programName = "bench";
    task.targetProgram = program;
    task.type = "task_type.test";
    task.enabled = false;
    task.scheduleMode = "EveryDay";
    task.params = QJsonObject{{"startRecordingOn", QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "04:00:00"}}}};
    for (int i = 0; i < kFloodStoreTasks; ++i) {
        task.id.clear();
        task.name = QString("flood %1").arg(i);
        if (db.createTask(task).isEmpty())
            return false;
    }
    return true;
}

// count clients that each send lines at once and read nothing (their read
// buffer kept small, as a client that does not read): as many as connect.
std::vector<std::unique_ptr<QLocalSocket>> connectSenders(const QString &socketPath, int count, const QByteArray &lines)
{
    std::vector<std::unique_ptr<QLocalSocket>> clients;
    for (int i = 0; i < count; ++i) {
        auto client = std::make_unique<QLocalSocket>();
        client->setReadBufferSize(4096);
        client->connectToServer(socketPath);
        if (!client->waitForConnected(5000))
            break;
        client->write(lines);
        client->flush();
        clients.push_back(std::move(client));
    }
    return clients;
}

// kNonReaders clients each send kNonReaderLists task.list at once and never
// read; one client pings and now and then asks for its own task.list.
void benchNonReaders(QLocalSocket &socket, const QString &socketPath, qint64 pid)
{
    QElapsedTimer one;
    one.start();
    const QJsonObject whole = request(socket, "task.list");
    const double listAloneMs = one.nsecsElapsed() / 1e6;
    const qsizetype listBytes = QJsonDocument(whole).toJson(QJsonDocument::Compact).size();

    QByteArray lists;
    for (int i = 0; i < kNonReaderLists; ++i)
        lists += requestLine(QString("n%1").arg(i), "task.list");
    const double cpuBefore = cpuSeconds(pid);
    QElapsedTimer flood;
    flood.start();
    const std::vector<std::unique_ptr<QLocalSocket>> silent = connectSenders(socketPath, kNonReaders, lists);
    std::vector<double> pingMs;
    std::vector<double> listMs;
    int answered = 0;
    int refused = 0;
    double cpuSettling = -1;
    for (int n = 0; flood.elapsed() < kNonReaderSeconds * 1000; ++n) {
        if (cpuSettling < 0 && flood.elapsed() >= (kNonReaderSeconds - kSettledSeconds) * 1000)
            cpuSettling = cpuSeconds(pid);
        const bool list = n % kReaderListEvery == kReaderListEvery - 1;
        QElapsedTimer t;
        t.start();
        const QJsonObject reply = request(socket, list ? "task.list" : "daemon.ping");
        const double ms = t.nsecsElapsed() / 1e6;
        if (!list) {
            pingMs.push_back(ms);
        } else {
            listMs.push_back(ms);
            if (reply.value("ok").toBool())
                ++answered;
            else if (reply.value("error").toObject().value("code").toString() == "SERVICE_BUSY")
                ++refused;
        }
        QThread::msleep(kReaderGapMs);
    }
    const double cpuAfter = cpuSeconds(pid);
    const double seconds = flood.elapsed() / 1000.0;
    std::printf("a client that reads, beside %zu clients that each send %d task.list at once (%d tasks, %.1f MB, "
                "%.0f ms alone) and read nothing, over %.0f s:\n",
                silent.size(), kNonReaderLists, kFloodStoreTasks, listBytes / 1e6, listAloneMs, seconds);
    std::printf("  daemon.ping: median %.1f ms, p95 %.1f ms, max %.1f ms (%zu pings)\n", median(pingMs),
                percentile(pingMs, 95), percentile(pingMs, 100), pingMs.size());
    std::printf("  its own task.list: median %.1f ms, max %.1f ms; %d answered, %d refused (SERVICE_BUSY)\n",
                median(listMs), percentile(listMs, 100), answered, refused);
    std::printf("  service CPU: %.0f %% over the whole flood, %.0f %% over its last %d s; %lld MiB resident\n",
                100.0 * (cpuAfter - cpuBefore) / seconds, 100.0 * (cpuAfter - cpuSettling) / kSettledSeconds,
                kSettledSeconds, residentMiB(pid));
}

// Clients that each send kNonReaderLists task.list at once, read nothing and
// close kLeaverStaySeconds later; one client pings and now and then asks for
// task.count, while they are connected and after they have left.
constexpr int kLeaverStaySeconds = 3;
constexpr int kAfterLeavingSeconds = 20;
constexpr int kIdleWaitSeconds = 600;
const int kLeaverCounts[] = {100, 200};

struct ReaderFigures
{
    std::vector<double> pingMs;
    std::vector<double> countMs;
};

void readFor(QLocalSocket &socket, qint64 ms, ReaderFigures &figures)
{
    QElapsedTimer clock;
    clock.start();
    for (int n = 0; clock.elapsed() < ms; ++n) {
        const bool count = n % kReaderListEvery == kReaderListEvery - 1;
        QElapsedTimer t;
        t.start();
        request(socket, count ? "task.count" : "daemon.ping");
        (count ? figures.countMs : figures.pingMs).push_back(t.nsecsElapsed() / 1e6);
        QThread::msleep(kReaderGapMs);
    }
}

void printReader(const char *when, const ReaderFigures &f)
{
    std::printf("  %s: daemon.ping median %.1f ms, max %.1f ms (%zu); task.count median %.1f ms, max %.1f ms (%zu)\n",
                when, median(f.pingMs), percentile(f.pingMs, 100), f.pingMs.size(), median(f.countMs),
                percentile(f.countMs, 100), f.countMs.size());
}

void benchLeavers(QLocalSocket &socket, const QString &socketPath, qint64 pid)
{
    QByteArray lists;
    for (int i = 0; i < kNonReaderLists; ++i)
        lists += requestLine(QString("l%1").arg(i), "task.list");
    for (const int leavers : kLeaverCounts) {
        const double cpuBefore = cpuSeconds(pid);
        std::vector<std::unique_ptr<QLocalSocket>> clients = connectSenders(socketPath, leavers, lists);
        ReaderFigures during;
        readFor(socket, kLeaverStaySeconds * 1000, during);
        for (auto &client : clients)
            client->abort();
        QElapsedTimer afterLeaving;
        afterLeaving.start();
        ReaderFigures after;
        readFor(socket, kAfterLeavingSeconds * 1000, after);
        // A new client's first answer while what the others left is carried out.
        QLocalSocket fresh;
        fresh.connectToServer(socketPath);
        QElapsedTimer first;
        first.start();
        const bool freshOk = fresh.waitForConnected(5000) && request(fresh, "daemon.ping").value("ok").toBool();
        const double freshMs = first.nsecsElapsed() / 1e6;
        fresh.abort();
        // Until the service is idle again.
        double cpu = cpuSeconds(pid);
        while (afterLeaving.elapsed() < kIdleWaitSeconds * 1000) {
            QThread::sleep(1);
            const double now = cpuSeconds(pid);
            if (now - cpu < 0.05)
                break;
            cpu = now;
        }
        std::printf("a client that reads, beside %zu clients that each send %d task.list (%d tasks) at once, read "
                    "nothing and close %d s later:\n",
                    clients.size(), kNonReaderLists, kFloodStoreTasks, kLeaverStaySeconds);
        printReader("while they are connected", during);
        printReader(qPrintable(QString("the %1 s after they left").arg(kAfterLeavingSeconds)), after);
        std::printf("  a new client's first daemon.ping after that: %.1f ms%s\n", freshMs, freshOk ? "" : " (failed)");
        std::printf("  service busy for about %.0f s after they left, %.0f CPU seconds in all; %lld MiB resident\n",
                    afterLeaving.elapsed() / 1000.0, cpuSeconds(pid) - cpuBefore, residentMiB(pid));
    }
}

// A store of many groups, written straight into its file: kListGroups /
// kChildrenPerTop top-level groups of two types, each with kChildrenPerTop - 1
// children, and kListTasks tasks spread over them (every kUngroupedEvery-th
// without a group, every kEnabledEvery-th switched on, with a start time
// passed long ago so none is armed).
constexpr int kListGroups = 10000;
constexpr int kChildrenPerTop = 5;
constexpr int kListTasks = 20000;
constexpr int kUngroupedEvery = 7;
constexpr int kEnabledEvery = 3;
constexpr int kGroupListRounds = 10;
constexpr int kGroupListWaitMs = 600000;

bool writeGroupStore(const QString &databasePath, const QString &program)
{
    using namespace Scheduler;
    MCsDatabaseManager db(databasePath);
    if (!db.initialize() || !db.beginTransaction())
        return false;
    QStringList ids;
    QString top;
    for (int i = 0; i < kListGroups; ++i) {
        TaskGroup group;
        group.name = QString("group %1").arg(i);
        group.color = "#112233";
        group.taskType = i % 2 ? "task_type.test" : "task_type.audio_record";
        group.displayOrder = i % 100;
        group.parentId = i % kChildrenPerTop ? top : QString();
        const QString id = db.createGroup(group);
        if (id.isEmpty())
            return false;
        if (i % kChildrenPerTop == 0)
            top = id;
        ids << id;
    }
    Task task;
    task.programName = "bench";
    task.targetProgram = program;
    task.scheduleMode = "SpecifiedTime";
    task.params = QJsonObject{{"startRecordingOn", QJsonObject{{"mode", "SpecifiedTime"},
                                                               {"specifiedDateTime", "2020-01-01T04:00:00"}}}};
    for (int i = 0; i < kListTasks; ++i) {
        task.id.clear();
        task.name = QString("listed %1").arg(i);
        task.type = i % 3 ? "task_type.test" : "task_type.audio_record";
        task.enabled = i % kEnabledEvery == 0;
        task.groupId = i % kUngroupedEvery == 0 ? QString() : ids.at(i % kListGroups);
        if (db.createTask(task).isEmpty())
            return false;
    }
    return db.commitTransaction();
}

// One request and its own reply, however long it takes: a reply that came
// too late for a shorter wait would be taken for the next request's. ms gets
// the time until the whole reply line was in, before it is parsed here.
QJsonObject requestAndWait(QLocalSocket &socket, const QString &cmd, const QJsonObject &payload,
                           double *ms = nullptr)
{
    static int next = 0;
    const QString id = QString("g%1").arg(++next);
    QElapsedTimer t;
    t.start();
    socket.write(requestLine(id, cmd, payload));
    socket.flush();
    for (;;) {
        while (!socket.canReadLine())
            if (!socket.waitForReadyRead(kGroupListWaitMs))
                return {};
        const QByteArray line = socket.readLine();
        if (ms)
            *ms = t.nsecsElapsed() / 1e6;
        const QJsonObject reply = QJsonDocument::fromJson(line).object();
        if (reply.value("id").toString() == id)
            return reply;
    }
}

// Each listing kGroupListRounds times over the socket, one at a time; then
// a daemon.ping sent by another client right behind a group.list.
void benchGroupListings(QLocalSocket &socket, const QString &socketPath)
{
    const struct
    {
        const char *cmd;
        QJsonObject payload;
    } listings[] = {
        {"group.list", {}},
        {"group.listByTaskType", {{"taskType", "task_type.test"}}},
        {"group.listTopLevel", {}},
    };
    std::printf("group listings with %d groups and %d tasks spread over them (until the whole reply is in):\n",
                kListGroups, kListTasks);
    for (const auto &listing : listings) {
        std::vector<double> ms;
        qsizetype groups = 0;
        qsizetype bytes = 0;
        for (int i = 0; i < kGroupListRounds; ++i) {
            double replyMs = 0;
            const QJsonObject reply = requestAndWait(socket, listing.cmd, listing.payload, &replyMs);
            ms.push_back(replyMs);
            groups = reply.value("data").toObject().value("groups").toArray().size();
            bytes = QJsonDocument(reply).toJson(QJsonDocument::Compact).size();
        }
        std::printf("  %s%s: median %.1f ms, p95 %.1f ms, max %.1f ms (%lld groups, %.1f MB, %d rounds)\n",
                    listing.cmd, listing.payload.isEmpty() ? "" : " (one type)", median(ms), percentile(ms, 95),
                    percentile(ms, 100), static_cast<long long>(groups), bytes / 1e6, kGroupListRounds);
    }
    QLocalSocket pinger;
    pinger.connectToServer(socketPath);
    if (!pinger.waitForConnected(5000))
        return;
    std::vector<double> pingMs;
    for (int i = 0; i < kGroupListRounds; ++i) {
        socket.write(requestLine(QString("behind%1").arg(i), "group.list"));
        socket.flush();
        QThread::msleep(1); // the list's line is the first the service reads
        double replyMs = 0;
        requestAndWait(pinger, "daemon.ping", {}, &replyMs);
        pingMs.push_back(replyMs);
        while (!socket.canReadLine())
            if (!socket.waitForReadyRead(kGroupListWaitMs))
                return;
        socket.readLine();
    }
    std::printf("  daemon.ping of another client sent right behind a group.list: median %.1f ms, max %.1f ms\n",
                median(pingMs), percentile(pingMs, 100));
}

// Where a group.list of the store goes, each part timed alone in this
// process: reading the groups, the task counts of all groups, the reply's
// objects and its text.
void printGroupBreakdown(const QString &databasePath)
{
    using namespace Scheduler;
    MCsDatabaseManager db(databasePath);
    if (!db.initialize())
        return;
    std::vector<double> read, counts, objects, text;
    for (int round = 0; round < kGroupListRounds; ++round) {
        QElapsedTimer t;
        t.start();
        const QList<TaskGroup> groups = db.getAllGroups(QString());
        read.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        const MCsDatabaseManager::TaskCountsByGroup all = db.getTaskCountsByGroup(QString());
        counts.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        QJsonArray list;
        for (const TaskGroup &g : groups) {
            QJsonObject o = g.toJson();
            o.insert("taskCount", all.of(g.id).tasks);
            o.insert("enabledTaskCount", all.of(g.id).enabled);
            list.append(o);
        }
        const QJsonObject reply{{"id", "1"}, {"ok", true}, {"data", QJsonObject{{"groups", list}}}};
        objects.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        const QByteArray bytes = RecordJson::compactJson(reply);
        text.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("  where a group.list goes (medians, in this process): read groups %.1f ms | task counts of all "
                "groups %.1f ms | reply objects %.1f ms | reply text %.1f ms\n",
                median(read), median(counts), median(objects), median(text));
}

bool benchGroups(const QTemporaryDir &dir, const QString &program)
{
    QDir(dir.path()).mkpath("groups");
    if (!writeGroupStore(dir.filePath("groups/scheduler.db"), program)) {
        std::fprintf(stderr, "cannot write the store of %d groups\n", kListGroups);
        return false;
    }
    const QString config = writeServiceConfig(dir.filePath("groups"));
    QElapsedTimer startUp;
    startUp.start();
    QProcess service;
    QLocalSocket socket;
    if (!startService(service, config, socket))
        return false;
    // The store is open once a request is answered: the listings are timed
    // from then on.
    requestAndWait(socket, "daemon.ping", {});
    std::printf("start-up with %d groups and %d tasks (start to first ping answered): %.0f ms\n", kListGroups,
                kListTasks, startUp.nsecsElapsed() / 1e6);
    benchGroupListings(socket, Scheduler::pipeSocketPath(Scheduler::defaultIpcEndpoint()));
    stopService(service, socket);
    printGroupBreakdown(dir.filePath("groups/scheduler.db"));
    return true;
}

} // namespace

// Every part but the last, in order.
bool benchAllButNonReaders(const QTemporaryDir &dir, const QString &config, const QFile &script)
{
    QProcess service;
    QLocalSocket socket;
    if (!startService(service, config, socket))
        return false;

    for (int i = 0; i < kTaskCount; ++i) {
        const QJsonObject task{{"name", QString("bench %1").arg(i)}, {"programName", "bench"},
                               {"targetProgram", script.fileName()}, {"type", "task_type.test"}, {"enabled", true},
                               {"paramsJson", QJsonObject{{"startRecordingOn",
                                                           QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "04:00:00"}}}}}};
        if (!request(socket, "task.create", {{"task", task}}).value("ok").toBool()) {
            std::fprintf(stderr, "task.create failed\n");
            return false;
        }
    }

    bool listOk = true;
    std::vector<double> listMs = listTimes(socket, kListRounds, kTaskCount, &listOk);
    if (!listOk) {
        std::fprintf(stderr, "task.list returned the wrong number of tasks\n");
        return false;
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
    std::printf("where a task.list of %d tasks goes (medians, in this process):\n", kTaskCount);
    printBreakdown(dir.filePath("scheduler.db"), dir.filePath("bench-breakdown.log"), kListRounds);
    stopService(service, socket);

    // 1,000 tasks with one run each, written straight into the file, plus one
    // task due shortly after the restart whose program notes when it ran.
    QFile marker(dir.filePath("fired.txt"));
    QFile stamp(dir.filePath("stamp.sh"));
    stamp.open(QIODevice::WriteOnly);
    stamp.write(QStringLiteral("#!/bin/sh\ndate +%s.%N > '%1'\n").arg(marker.fileName()).toUtf8());
    stamp.close();
    stamp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDateTime due;
    {
        Scheduler::MCsDatabaseManager db(dir.filePath("scheduler.db"));
        if (!db.initialize()) {
            std::fprintf(stderr, "cannot open the store\n");
            return false;
        }
        const QList<Scheduler::Task> existing = db.getAllTasks(QString());
        Scheduler::Task task = existing.first();
        for (int i = existing.size(); i < kLargeTaskCount - 1; ++i) {
            task.id.clear();
            task.name = QString("bench %1").arg(i);
            db.createTask(task);
        }
        for (const Scheduler::Task &t : db.getAllTasks(QString())) {
            Scheduler::TaskRun run;
            run.runId = QUuid::createUuid().toString(QUuid::WithoutBraces);
            run.taskId = t.id;
            run.status = "success";
            run.startAt = QDateTime::currentDateTime();
            run.createdAt = run.startAt;
            db.createTaskRun(run);
        }
        due = QDateTime::currentDateTime().addSecs(kFireDelaySeconds);
        due = due.addMSecs(-due.time().msec()); // the task's time is to the second
        task.id.clear();
        task.name = "fire lateness";
        task.targetProgram = stamp.fileName();
        task.scheduleMode = "SpecifiedTime";
        task.params = QJsonObject{{"startRecordingOn", QJsonObject{{"mode", "SpecifiedTime"},
                                                                   {"specifiedDateTime", due.toString(Qt::ISODate)}}}};
        db.createTask(task);
    }

    QElapsedTimer startUp;
    startUp.start();
    QProcess large;
    QLocalSocket largeSocket;
    if (!startService(large, config, largeSocket))
        return false;
    request(largeSocket, "daemon.ping");
    const double startUpMs = startUp.nsecsElapsed() / 1e6;
    std::vector<double> largeMs = listTimes(largeSocket, kLargeListRounds, kLargeTaskCount, &listOk);
    if (!listOk) {
        std::fprintf(stderr, "task.list returned the wrong number of tasks\n");
        return false;
    }
    std::sort(largeMs.begin(), largeMs.end());
    std::printf("start-up with %d tasks (start to first ping answered): %.0f ms\n", kLargeTaskCount, startUpMs);
    std::printf("task.list with %d tasks: median %.2f ms, p95 %.2f ms, max %.2f ms (%d rounds)\n", kLargeTaskCount,
                largeMs[largeMs.size() / 2], largeMs[largeMs.size() * 95 / 100], largeMs.back(), kLargeListRounds);

    QElapsedTimer wait;
    wait.start();
    QByteArray stampText; // the shell creates the file before it writes the line
    while (!stampText.endsWith('\n') && wait.elapsed() < (kFireDelaySeconds + 30) * 1000) {
        QThread::msleep(20);
        if (marker.open(QIODevice::ReadOnly)) {
            stampText = marker.readAll();
            marker.close();
        }
    }
    if (stampText.endsWith('\n')) {
        const double ranAt = stampText.trimmed().toDouble();
        std::printf("fire lateness with %d tasks armed: %.1f ms after the due time (program start included)\n",
                    kLargeTaskCount, ranAt * 1000.0 - due.toMSecsSinceEpoch());
    } else {
        std::printf("fire lateness with %d tasks armed: the task did not run\n", kLargeTaskCount);
    }
    // After the fire: the breakdown's reads would compete with the run's writes.
    std::printf("where a task.list of %d tasks goes (medians, in this process):\n", kLargeTaskCount);
    printBreakdown(dir.filePath("scheduler.db"), dir.filePath("bench-breakdown.log"), kLargeListRounds);
    stopService(large, largeSocket);

    // Serving many clients, on a store of its own.
    const QString servingConfig = writeServiceConfig(dir.filePath("serving"));
    QProcess serving;
    QLocalSocket servingSocket;
    if (!startService(serving, servingConfig, servingSocket))
        return false;
    const QString socketPath = Scheduler::pipeSocketPath(Scheduler::defaultIpcEndpoint());
    benchSlowBatch(servingSocket, socketPath);
    benchSilentReaders(servingSocket, socketPath, serving.processId(), script.fileName());
    stopService(serving, servingSocket);

    return true;
}

// Runs ending beside clients that write task.list after task.list and read
// nothing: a store of kRunEndListedTasks tasks (each reply some tens of KiB)
// and a task whose program exits at once.
constexpr int kRunEndListedTasks = 40;
constexpr qint64 kRunEndSettledBytes = 256 * 1024;
constexpr int kRunEndSettleLookMs = 1000;
constexpr int kRunEndSettleMaxLooks = 60;
constexpr int kRunEndPings = 20;

QJsonObject benchTaskJson(const QString &name, const QString &program)
{
    return QJsonObject{{"name", name},
                       {"programName", "bench"},
                       {"targetProgram", program},
                       {"type", "task_type.test"},
                       {"enabled", false},
                       {"paramsJson", QJsonObject{{"startRecordingOn",
                                                   QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "03:00:00"}}}}}};
}

std::vector<double> pingTimes(QLocalSocket &socket, int count)
{
    std::vector<double> ms;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer t;
        t.start();
        request(socket, "daemon.ping");
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    return ms;
}

// One service per case: writers clients that write without reading, settled,
// then runs runs one after the other.
bool benchRunEndsCase(const QTemporaryDir &dir, const QString &program, int writers, int runs)
{
    const QString folder = dir.filePath(QString("runends-%1-%2").arg(writers).arg(runs));
    const QString config = writeServiceConfig(folder);
    QProcess service;
    QLocalSocket socket;
    if (!startService(service, config, socket))
        return false;
    const qint64 pid = service.processId();
    for (int i = 0; i < kRunEndListedTasks; ++i)
        request(socket, "task.create", {{"task", benchTaskJson(QString("listed %1 ").arg(i) + QString(200, 'x'), program)}});
    const QString taskId =
        request(socket, "task.create", {{"task", benchTaskJson("ending", program)}}).value("data").toObject().value("taskId").toString();
    const QString socketPath = Scheduler::pipeSocketPath(Scheduler::defaultIpcEndpoint());

    FloodClients crowd;
    if (!crowd.start(socketPath, writers, FloodClients::Kind::Writers,
                     R"({"id":"w","cmd":"task.list","payload":{}})" "\n")) {
        std::fprintf(stderr, "cannot connect the writing clients\n");
        stopService(service, socket);
        return false;
    }
    qint64 last = -1;
    for (int look = 0; look < kRunEndSettleMaxLooks; ++look) {
        QThread::msleep(kRunEndSettleLookMs);
        const qint64 now = crowd.bytesSent();
        if (last >= 0 && now - last < kRunEndSettledBytes)
            break;
        last = now;
    }
    const qint64 takenBefore = crowd.bytesSent();
    const qint64 residentBefore = residentMiB(pid);
    const std::vector<double> pingsBefore = pingTimes(socket, kRunEndPings);

    std::vector<double> pingsDuring;
    QElapsedTimer clock;
    clock.start();
    int ended = 0;
    for (int i = 0; i < runs; ++i) {
        const QString runId =
            request(socket, "task.trigger", {{"taskId", taskId}}).value("data").toObject().value("runId").toString();
        for (;;) {
            QElapsedTimer t;
            t.start();
            request(socket, "daemon.ping");
            pingsDuring.push_back(t.nsecsElapsed() / 1e6);
            bool done = false;
            for (const QJsonValue &v :
                 request(socket, "taskrun.list", {{"taskId", taskId}}).value("data").toObject().value("runs").toArray()) {
                const QJsonObject run = v.toObject();
                done = done || (run.value("runId").toString() == runId && run.value("status").toString() == "success");
            }
            if (done || runId.isEmpty() || clock.elapsed() > 600000)
                break;
        }
        ++ended;
    }
    const double runSeconds = clock.elapsed() / 1000.0;
    const qint64 takenIn = crowd.bytesSent() - takenBefore;
    const qint64 residentAfter = residentMiB(pid);
    std::printf("%d run(s) ending beside %d client(s) that send task.list without reading and go on writing "
                "(%d tasks listed):\n",
                ended, writers, kRunEndListedTasks + 1);
    std::printf("  settled: %.1f MiB taken in from them, %lld MiB resident, daemon.ping median %.1f ms, max %.1f ms\n",
                takenBefore / 1048576.0, residentBefore, median(pingsBefore), percentile(pingsBefore, 100));
    std::printf("  over the run ends (%.1f s): %.1f MiB more taken in, %lld MiB resident after, daemon.ping median "
                "%.1f ms, max %.1f ms\n",
                runSeconds, takenIn / 1048576.0, residentAfter, median(pingsDuring), percentile(pingsDuring, 100));
    crowd.stop();
    stopService(service, socket);
    return true;
}

// A task program (flood.sh in folder) that leaves count failed-run reports
// of a few hundred bytes each unread by the service as it exits, through
// report_flood; then runs the shell lines of afterwards.
QString writeFloodScript(const QString &folder, const QString &socketPath, int count,
                         const QString &afterwards = QString())
{
    const QJsonObject report{{"status", "failed"}, {"exitCode", 42}, {"errorMessage", QString(180, 'x')}};
    QFile script(folder + "/flood.sh");
    script.open(QIODevice::WriteOnly);
    // Nothing afterwards: the shell becomes the flooding program.
    const QString start = afterwards.isEmpty() ? QStringLiteral("exec ") : QString();
    script.write(QStringLiteral("#!/bin/sh\n%5'%1' --socket '%2' --cmd taskrun.report --payload '%3' --count %4 \"$@\"\n")
                     .arg(QStringLiteral(REPORT_FLOOD), socketPath,
                          QString::fromUtf8(QJsonDocument(report).toJson(QJsonDocument::Compact)))
                     .arg(count)
                     .arg(start)
                     .toUtf8()
                 + afterwards.toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script.fileName();
}

// A run whose program leaves a backlog of reports behind: its helper sends
// kBacklogReports taskrun.report lines in one go without reading and stays
// connected, and the program exits 0 while most of them wait. Another
// client's daemon.ping every kFloodPingGapMs until the run's end is decided.
bool benchReportBacklog(const QTemporaryDir &dir)
{
    constexpr int kBacklogReports = 5000;
    const QString folder = dir.filePath("backlog");
    const QString config = writeServiceConfig(folder);
    const QString socketPath = Scheduler::pipeSocketPath(Scheduler::defaultIpcEndpoint());
    const QString script = writeFloodScript(folder, socketPath, kBacklogReports);
    QProcess service;
    QLocalSocket socket;
    if (!startService(service, config, socket))
        return false;
    const QString taskId = request(socket, "task.create", {{"task", benchTaskJson("backlog", script)}})
                               .value("data").toObject().value("taskId").toString();
    QLocalSocket pinger;
    pinger.connectToServer(socketPath);
    if (taskId.isEmpty() || !pinger.waitForConnected(10000)) {
        std::fprintf(stderr, "cannot set up the report backlog\n");
        stopService(service, socket);
        return false;
    }
    const QString runId =
        request(socket, "task.trigger", {{"taskId", taskId}}).value("data").toObject().value("runId").toString();
    std::vector<double> pings;
    QElapsedTimer clock;
    clock.start();
    bool ended = false;
    while (!ended && !runId.isEmpty() && clock.elapsed() < 600000) {
        QElapsedTimer t;
        t.start();
        request(pinger, "daemon.ping");
        pings.push_back(t.nsecsElapsed() / 1e6);
        // Decided once its end entry is written (a report stores its status
        // in the record before that).
        const QJsonObject audit = request(socket, "audit.list", {{"taskType", "task_type.test"}, {"limit", 100}});
        for (const QJsonValue &v : audit.value("data").toObject().value("logs").toArray()) {
            const QJsonObject row = v.toObject();
            static const QStringList kEndActions{"task_run", "task_run.failed", "task_run.timeout",
                                                 "task_run.cancelled"};
            ended = ended || (kEndActions.contains(row.value("action").toString())
                              && row.value("detailsJson").toObject().value("runId").toString() == runId);
        }
        QThread::msleep(kFloodPingGapMs);
    }
    std::printf("a run whose program leaves %d taskrun.report lines unread by the service as it exits, the helper "
                "staying connected:\n",
                kBacklogReports);
    std::printf("  end decided after %.1f s; another client's daemon.ping every %d ms: median %.1f ms, max %.1f ms\n",
                clock.elapsed() / 1000.0, kFloodPingGapMs, median(pings), percentile(pings, 100));
    stopService(service, socket);
    return ended;
}

// Reading clients that ping over and over on raw sockets, each sending its
// next ping as soon as its reply is in; pump() records each round trip.
class PingingClients
{
public:
    ~PingingClients()
    {
        for (const Client &c : m_clients)
            ::close(c.fd);
    }

    bool connect(const QString &socketPath, int count)
    {
        for (int i = 0; i < count; ++i) {
            const int fd = connectLocalSocket(socketPath);
            if (fd < 0)
                return false;
            m_clients.push_back(Client{fd});
        }
        return true;
    }

    // Sends the pings due and reads the replies that come within waitMs.
    void pump(int waitMs)
    {
        static const QByteArray kPing = requestLine("p", "daemon.ping");
        std::vector<pollfd> fds;
        for (Client &c : m_clients) {
            if (!c.waiting && ::send(c.fd, kPing.constData(), size_t(kPing.size()), MSG_NOSIGNAL) == kPing.size()) {
                c.waiting = true;
                c.sent.start();
            }
            fds.push_back(pollfd{c.fd, POLLIN, 0});
        }
        if (::poll(fds.data(), nfds_t(fds.size()), waitMs) <= 0)
            return;
        char buffer[4096];
        for (size_t i = 0; i < m_clients.size(); ++i) {
            Client &c = m_clients[i];
            if (!(fds[i].revents & POLLIN))
                continue;
            const ssize_t got = ::recv(c.fd, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (got > 0 && std::memchr(buffer, '\n', size_t(got)) && c.waiting) {
                m_waits.push_back(c.sent.nsecsElapsed() / 1e6);
                c.waiting = false;
            }
        }
    }

    const std::vector<double> &waits() const { return m_waits; }

private:
    struct Client
    {
        int fd = -1;
        bool waiting = false;
        QElapsedTimer sent;
    };
    std::vector<Client> m_clients;
    std::vector<double> m_waits;
};

// A run whose program leaves a backlog of kBacklogReports taskrun.report
// lines while readers reading clients ping over and over: each reader's wait
// for its ping while the run's end waits for the backlog (the backlog takes
// one turn per round of the readers' turns), and the same readers' waits
// without a backlog.
bool benchBacklogBesideReaders(const QTemporaryDir &dir, int readers)
{
    constexpr int kBacklogReports = 5000;
    constexpr int kQuietPumps = 200;
    constexpr int kEndLookEveryMs = 200;
    const QString folder = dir.filePath(QString("backlog-readers-%1").arg(readers));
    const QString config = writeServiceConfig(folder);
    const QString socketPath = Scheduler::pipeSocketPath(Scheduler::defaultIpcEndpoint());
    // The program ends once told to, so that the readers are under way when
    // its backlog is left.
    const QString script = writeFloodScript(
        folder, socketPath, kBacklogReports,
        QString("i=0; while [ ! -e '%1/go' ] && [ $i -lt 6000 ]; do sleep 0.01; i=$((i+1)); done\n").arg(folder));
    QProcess service;
    QLocalSocket socket;
    if (!startService(service, config, socket))
        return false;
    const QString taskId = request(socket, "task.create", {{"task", benchTaskJson("backlog", script)}})
                               .value("data").toObject().value("taskId").toString();
    PingingClients pingers;
    if (taskId.isEmpty() || !pingers.connect(socketPath, readers)) {
        std::fprintf(stderr, "cannot set up the readers beside a backlog\n");
        stopService(service, socket);
        return false;
    }
    for (int i = 0; i < kQuietPumps; ++i)
        pingers.pump(kFloodPingGapMs);
    const std::vector<double> quiet = pingers.waits();

    const QString runId =
        request(socket, "task.trigger", {{"taskId", taskId}}).value("data").toObject().value("runId").toString();
    const auto runStatus = [&]() {
        const QJsonArray runs =
            request(socket, "taskrun.list", {{"taskId", taskId}}).value("data").toObject().value("runs").toArray();
        return runs.isEmpty() ? QString() : runs.first().toObject().value("status").toString();
    };
    // Its first report is served: the helper's connection was taken while
    // the program ran, so its run's end waits for the backlog.
    QElapsedTimer clock;
    clock.start();
    while (!runId.isEmpty() && runStatus() != QLatin1String("failed") && clock.elapsed() < 60000)
        QThread::msleep(10);
    const size_t before = pingers.waits().size();
    QFile(folder + "/go").open(QIODevice::WriteOnly);
    bool ended = false;
    QElapsedTimer sinceLook;
    sinceLook.start();
    clock.restart();
    while (!ended && !runId.isEmpty() && clock.elapsed() < 600000) {
        pingers.pump(kFloodPingGapMs);
        if (sinceLook.elapsed() < kEndLookEveryMs)
            continue;
        sinceLook.restart();
        const QJsonObject audit = request(socket, "audit.list", {{"taskType", "task_type.test"}, {"limit", 100}});
        for (const QJsonValue &v : audit.value("data").toObject().value("logs").toArray()) {
            const QJsonObject row = v.toObject();
            ended = ended || (row.value("action").toString().startsWith("task_run")
                              && row.value("detailsJson").toObject().value("runId").toString() == runId);
        }
    }
    const std::vector<double> beside(pingers.waits().begin() + qsizetype(before), pingers.waits().end());
    std::printf("  %d reading clients pinging over and over: without a backlog median %.2f ms, max %.1f ms; "
                "while the end waits for %d reports (%.1f s): median %.1f ms, 90th percentile %.1f ms, max %.1f ms\n",
                readers, median(quiet), percentile(quiet, 100), kBacklogReports, clock.elapsed() / 1000.0,
                median(beside), percentile(beside, 90), percentile(beside, 100));
    stopService(service, socket);
    return ended;
}

void benchRunEnds(const QTemporaryDir &dir, const QString &program)
{
    benchRunEndsCase(dir, program, 100, 3);
    benchRunEndsCase(dir, program, 1, 60);
    benchReportBacklog(dir);
    std::printf("reading clients beside a run's backlog of reports (the backlog takes one turn per round of "
                "theirs; goal: a reader's median wait under 50 ms with 24 readers):\n");
    for (const int readers : {5, 24, 64})
        benchBacklogBesideReaders(dir, readers);
}

// The service writes its log echo to a null device; so does the breakdown.
void dropMessages(QtMsgType, const QMessageLogContext &, const QString &) {}

int main(int argc, char **argv)
{
    MCsLocalZone::pin(); // as the service does, so the breakdown converts times as it does
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(dropMessages);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("run");
    QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", dir.filePath("run").toUtf8());
    qputenv("XDG_DATA_HOME", dir.filePath("data").toUtf8());
    const QString config = writeServiceConfig(dir.path());
    QFile script(dir.filePath("noop.sh"));
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\nexit 0\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    if (app.arguments().value(1) == QLatin1String("run-ends")) {
        benchRunEnds(dir, script.fileName());
        return 0;
    }
    // "bench_service groups" runs the group listings alone, "bench_service
    // non-readers" the clients that never read and those that leave, and
    // "bench_service leavers" the latter.
    if (app.arguments().value(1) == QLatin1String("groups"))
        return benchGroups(dir, script.fileName()) ? 0 : 1;
    const bool leaversOnly = app.arguments().value(1) == QLatin1String("leavers");
    const bool nonReadersOnly = leaversOnly || app.arguments().value(1) == QLatin1String("non-readers");
    if (!nonReadersOnly && !benchAllButNonReaders(dir, config, script))
        return 1;

    // Clients that never read, on a store of many tasks of its own.
    QDir(dir.path()).mkpath("flood");
    if (!writeFloodStore(dir.filePath("flood/scheduler.db"), script.fileName())) {
        std::fprintf(stderr, "cannot write the store of %d tasks\n", kFloodStoreTasks);
        return 1;
    }
    const QString floodConfig = writeServiceConfig(dir.filePath("flood"));
    QProcess floodService;
    QLocalSocket floodSocket;
    if (!startService(floodService, floodConfig, floodSocket))
        return 1;
    const QString floodPath = Scheduler::pipeSocketPath(Scheduler::defaultIpcEndpoint());
    if (!leaversOnly)
        benchNonReaders(floodSocket, floodPath, floodService.processId());
    stopService(floodService, floodSocket);

    // Clients that leave work behind, on a fresh service of the same store.
    QLocalSocket leaversSocket;
    if (!startService(floodService, floodConfig, leaversSocket))
        return 1;
    benchLeavers(leaversSocket, floodPath, floodService.processId());
    stopService(floodService, leaversSocket);

    if (nonReadersOnly)
        return 0;
    if (!benchGroups(dir, script.fileName()))
        return 1;
    benchRunEnds(dir, script.fileName());
    return 0;
}
