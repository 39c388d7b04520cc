#pragma once

// A Kestrine program started in the console on a private store, and a JSON
// lines client on its socket. Shared by the service's black-box tests.

#include "scheduler/common/MCsSchedulerPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

class KestrineClient
{
public:
    static constexpr int kReplyWaitMs = 15000;

    // How long request() and data() wait for their reply (kReplyWaitMs
    // unless set): a test that waits on a service it keeps busy, or that
    // runs on a starved machine, gives its client a longer wait.
    void setReplyWaitMs(int waitMs) { m_replyWaitMs = waitMs; }
    int replyWaitMs() const { return m_replyWaitMs; }

    bool connectTo(const QString &socketPath, int waitMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < waitMs) {
            m_socket.connectToServer(socketPath);
            if (m_socket.waitForConnected(500))
                return true;
            m_socket.abort();
            QTest::qWait(50);
        }
        return false;
    }

    void close() { m_socket.disconnectFromServer(); }
    QLocalSocket &socket() { return m_socket; }

    void sendRaw(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }

    // One reply line, parsed; an empty object when none came in time.
    QJsonObject readReply(int waitMs = kReplyWaitMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_socket.canReadLine() && clock.elapsed() < waitMs) {
            if (m_socket.state() != QLocalSocket::ConnectedState && m_socket.bytesAvailable() == 0)
                break;
            m_socket.waitForReadyRead(100);
        }
        if (!m_socket.canReadLine())
            return QJsonObject();
        return QJsonDocument::fromJson(m_socket.readLine()).object();
    }

    // Sends one request line and returns at once; its reply is read later.
    void send(const QString &id, const QString &cmd, const QJsonObject &payload = QJsonObject())
    {
        const QJsonObject req{{"id", id}, {"cmd", cmd}, {"payload", payload}};
        sendRaw(QJsonDocument(req).toJson(QJsonDocument::Compact) + '\n');
    }

    // Sends the request and returns its reply; an empty object when none came
    // within the client's reply wait. Replies come in request order, so a
    // reply with another id belongs to an earlier request whose wait ran out:
    // it is skipped, not taken for this one's.
    QJsonObject request(const QString &cmd, const QJsonObject &payload = QJsonObject())
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        send(id, cmd, payload);
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const QJsonObject reply = readReply(int(qMax<qint64>(0, m_replyWaitMs - clock.elapsed())));
            if (reply.isEmpty() || reply.value("id").toString() == id)
                return reply;
        }
    }

    // The "data" of a reply that must be a success.
    QJsonObject data(const QString &cmd, const QJsonObject &payload = QJsonObject())
    {
        const QJsonObject reply = request(cmd, payload);
        if (!reply.value("ok").toBool())
            qWarning("%s failed: %s", qPrintable(cmd), QJsonDocument(reply).toJson(QJsonDocument::Compact).constData());
        return reply.value("data").toObject();
    }

private:
    QLocalSocket m_socket;
    int m_replyWaitMs = kReplyWaitMs;
};

// A task of the tests' own type that runs only when a test asks (switched
// off, its daily start far from any test's time), starting program.
inline QJsonObject manualTestTask(const QString &name, const QString &program)
{
    return QJsonObject{{"name", name},
                       {"programName", "tests"},
                       {"targetProgram", program},
                       {"type", "task_type.test"},
                       {"enabled", false},
                       {"paramsJson", QJsonObject{{"startRecordingOn",
                                                   QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "03:00:00"}}}}}};
}

// The run's record as taskrun.list gives it, empty when there is none.
inline QJsonObject runOf(KestrineClient &client, const QString &taskId, const QString &runId)
{
    for (const QJsonValue &v : client.data("taskrun.list", {{"taskId", taskId}}).value("runs").toArray())
        if (v.toObject().value("runId").toString() == runId)
            return v.toObject();
    return {};
}

// The object as one line of JSON, as it goes into a payload's text field or
// onto a task program's command line.
inline QString compact(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// Creates count tasks named "listed <n>" (nameTail after it, to make each
// listing longer) that start program, for requests whose replies list them;
// false when one was not made.
inline bool createListedTasks(KestrineClient &client, int count, const QString &program,
                              const QString &nameTail = QString())
{
    for (int i = 0; i < count; ++i) {
        if (client.data("task.create", {{"task", manualTestTask(QString("listed %1").arg(i) + nameTail, program)}})
                .value("taskId")
                .toString()
                .isEmpty())
            return false;
    }
    return true;
}

// Whether the run's end has been decided: its audit entry is written then.
inline bool endRecorded(KestrineClient &client, const QString &taskId, const QString &runId)
{
    static const QStringList kEndActions{"task_run", "task_run.failed", "task_run.timeout", "task_run.cancelled"};
    const QJsonObject logs = client.data("audit.list", {{"taskType", "task_type.test"}, {"limit", 1000}});
    for (const QJsonValue &v : logs.value("logs").toArray()) {
        const QJsonObject row = v.toObject();
        if (row.value("entityId").toString() == taskId && kEndActions.contains(row.value("action").toString())
            && row.value("detailsJson").toObject().value("runId").toString() == runId)
            return true;
    }
    return false;
}

class KestrineProcess
{
public:
    KestrineProcess()
        : m_storeDir(m_dir.filePath("store"))
    {
        QDir(m_dir.path()).mkpath("store");
    }

    // Ends the program and then every program it started that still runs
    // (a killed service leaves its task programs behind as orphans).
    ~KestrineProcess()
    {
        kill();
        endPrograms();
    }

    QString dir() const { return m_dir.path(); }
    QString storeDir() const { return m_storeDir; }
    QString configPath() const { return QDir(m_storeDir).filePath("config.ini"); }
    QString databasePath() const { return QDir(m_storeDir).filePath("scheduler.db"); }
    QString socketPath() const
    {
        const QString socket = Scheduler::pipeSocketPath(Scheduler::defaultIpcEndpoint());
        if (m_runtimeDir.isEmpty())
            return socket;
        return QDir(m_runtimeDir).filePath(QFileInfo(socket).fileName());
    }
    QProcess &process() { return *m_process; }

    // The program runs in another session: its own runtime folder (so its
    // own socket) given as XDG_RUNTIME_DIR. Set before start.
    void setRuntimeDir(const QString &path) { m_runtimeDir = path; }
    // The program's TMPDIR, where Qt makes a runtime folder of its own when
    // XDG_RUNTIME_DIR cannot be used. Set before start.
    void setTempDir(const QString &path) { m_tempDir = path; }
    // The program works on other's store folder: the same configuration,
    // store and log, as a second service started by mistake would.
    void useStoreOf(const KestrineProcess &other) { m_storeDir = other.storeDir(); }

    // The program is started as its unit starts it, without --config: it
    // takes the default configuration file in the store folder below the
    // data folder dataHome (XDG_DATA_HOME), and nothing is written for it.
    // Set before start.
    void useDefaultPathsBelow(const QString &dataHome) { m_dataHome = dataHome; }

    // The program is started with at most this many open descriptors
    // (0: inherited), set in the child before it runs.
    void setDescriptorLimit(int limit) { setDescriptorLimits(limit, limit); }
    // The same with a soft limit below the hard one, which the program may
    // raise itself.
    void setDescriptorLimits(int soft, int hard)
    {
        m_descriptorLimit = soft;
        m_descriptorHardLimit = hard;
    }

    // The program may write files up to this many bytes (0: inherited);
    // a write past it fails with EFBIG instead of killing the program.
    void setFileSizeLimit(qint64 bytes) { m_fileSizeLimit = bytes; }

    // Starts the program and waits until it answers on its socket. It takes
    // the socket before it opens its store, so a connection alone does not
    // yet mean the store is ready; the answer to a ping does. A client given
    // a longer reply wait also waits that long for the socket.
    bool start(KestrineClient *client)
    {
        return launch() && client->connectTo(socketPath(), qMax(kSocketWaitMs, client->replyWaitMs()))
            && client->request(QStringLiteral("daemon.ping")).value("ok").toBool();
    }

    // Starts the program and returns once it runs, without waiting for its
    // socket (a program that is to end at once is waited for by the caller).
    bool launch()
    {
        if (m_dataHome.isEmpty() && !QFile::exists(configPath())) {
            QFile config(configPath());
            if (!config.open(QIODevice::WriteOnly))
                return false;
            config.write(QStringLiteral("[Database]\nPath=%1\n[System]\nLogArchivePath=%2\n")
                             .arg(databasePath(), QDir(m_storeDir).filePath("kestrine.log"))
                             .toUtf8());
        }
        m_process = std::make_unique<QProcess>();
        if (!m_runtimeDir.isEmpty() || !m_dataHome.isEmpty() || !m_tempDir.isEmpty()) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            if (!m_runtimeDir.isEmpty())
                environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir);
            if (!m_tempDir.isEmpty())
                environment.insert(QStringLiteral("TMPDIR"), m_tempDir);
            if (!m_dataHome.isEmpty())
                environment.insert(QStringLiteral("XDG_DATA_HOME"), m_dataHome);
            m_process->setProcessEnvironment(environment);
        }
        m_process->setProcessChannelMode(QProcess::MergedChannels);
        m_process->setStandardOutputFile(m_dir.filePath("console.log"), QIODevice::Append);
        {
            const rlim_t soft = rlim_t(m_descriptorLimit);
            const rlim_t hard = rlim_t(m_descriptorHardLimit);
            const rlim_t fileSize = rlim_t(m_fileSizeLimit);
            m_process->setChildProcessModifier([soft, hard, fileSize]() {
                // A session of its own: every program it starts stays in it
                // (each in a process group of its own), even once orphaned,
                // so the test finds and ends them all.
                ::setsid();
                if (soft > 0) {
                    const struct rlimit r{soft, hard};
                    ::setrlimit(RLIMIT_NOFILE, &r);
                }
                if (fileSize > 0) {
                    const struct rlimit r{fileSize, fileSize};
                    ::setrlimit(RLIMIT_FSIZE, &r);
                    ::signal(SIGXFSZ, SIG_IGN); // kept across exec
                }
            });
        }
        QStringList arguments{"--console", "--note"};
        if (m_dataHome.isEmpty())
            arguments << "--config" << configPath();
        m_process->start(QStringLiteral(KESTRINE_PROGRAM), arguments);
        if (!m_process->waitForStarted(10000))
            return false;
        m_sessions.append(m_process->processId());
        startedSessions().append(m_process->processId());
        return true;
    }

    // Kills every process left in the sessions of this object's services
    // that are gone, and waits (10 s at most) until none is left.
    void endPrograms()
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const QList<qint64> left = leftIn(m_sessions);
            if (left.isEmpty() || clock.elapsed() > kEndWaitMs)
                return;
            for (const qint64 pid : left)
                ::kill(pid_t(pid), SIGKILL);
            ::usleep(20000);
        }
    }

    // Every process still alive in the session of a service started by any
    // KestrineProcess of this test, once that service itself is gone: a
    // program the test caused and nothing ended. "pid command" each.
    static QStringList leftPrograms()
    {
        QStringList left;
        for (const qint64 pid : leftIn(startedSessions())) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
            left.append(QString::number(pid) + ' '
                        + (comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll().trimmed()) : QString()));
        }
        return left;
    }

    bool isRunning() const { return m_process && m_process->state() == QProcess::Running; }

    // Closes client and ends the service as its unit would (SIGTERM): true
    // when it ended in order.
    bool stop(KestrineClient &client)
    {
        client.close();
        m_process->terminate();
        return m_process->waitForFinished(30000) && m_process->exitCode() == 0;
    }

    void kill()
    {
        if (!isRunning())
            return;
        m_process->kill();
        m_process->waitForFinished(10000);
    }

    QByteArray consoleLog() const
    {
        QFile f(m_dir.filePath("console.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // An executable shell script in the private folder.
    QString writeScript(const QString &name, const QByteArray &body) const
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write("#!/bin/sh\n" + body + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // A script in the private folder that notes "started" in traceFile and
    // runs until it is asked to end (SIGTERM); then it notes "term", takes
    // stopSec seconds, notes "done" and exits 0: a program that ends in
    // order, but not at once.
    QString writeGracefulScript(const QString &name, const QString &traceFile, int stopSec) const
    {
        return writeScript(name, QString("trap 'echo term >> \"%1\"; sleep %2; echo done >> \"%1\"; exit 0' TERM\n"
                                         "echo started >> \"%1\"\n"
                                         "while true; do sleep 0.05; done")
                                     .arg(traceFile, QString::number(stopSec))
                                     .toUtf8());
    }

    // A script in the private folder that notes "started" in traceFile and
    // waits (two minutes at most) until releaseFile exists; then it notes
    // "done" and exits 0. Asked to end (SIGTERM) it notes "term" and exits
    // at once: the trace tells whether the service stopped it.
    QString writeReleasedScript(const QString &name, const QString &traceFile, const QString &releaseFile) const
    {
        return writeScript(name, QString("trap 'echo term >> \"%1\"; exit 143' TERM\n"
                                         "echo started >> \"%1\"\n"
                                         "i=0; while [ ! -e \"%2\" ] && [ $i -lt 2400 ]; do sleep 0.05; i=$((i+1)); done\n"
                                         "echo done >> \"%1\"")
                                     .arg(traceFile, releaseFile)
                                     .toUtf8());
    }

private:
    static constexpr int kEndWaitMs = 10000;
    static constexpr int kSocketWaitMs = 15000;

    static QList<qint64> &startedSessions()
    {
        static QList<qint64> sessions;
        return sessions;
    }

    // Session id and state of a process from /proc/<pid>/stat; false when
    // it is gone.
    static bool sessionOf(qint64 pid, qint64 *session, char *state)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = stat.readAll();
        // "pid (comm) state ppid pgrp session ...": comm may hold anything,
        // so the fields are counted after its last ')'.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 4)
            return false;
        *state = fields.at(0).isEmpty() ? '?' : fields.at(0).at(0);
        *session = fields.at(3).toLongLong();
        return true;
    }

    // The live processes (zombies are dead) in the given sessions whose
    // leader, the service, is no longer alive.
    static QList<qint64> leftIn(const QList<qint64> &sessions)
    {
        QList<qint64> ended;
        for (const qint64 sid : sessions) {
            qint64 session = 0;
            char state = '?';
            if (!sessionOf(sid, &session, &state) || session != sid || state == 'Z')
                ended.append(sid);
        }
        QList<qint64> left;
        if (ended.isEmpty())
            return left;
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            bool ok = false;
            const qint64 pid = entry.toLongLong(&ok);
            qint64 session = 0;
            char state = '?';
            if (ok && sessionOf(pid, &session, &state) && state != 'Z' && ended.contains(session))
                left.append(pid);
        }
        return left;
    }

    QList<qint64> m_sessions;
    QTemporaryDir m_dir;
    QString m_storeDir;
    QString m_runtimeDir;
    QString m_dataHome;
    QString m_tempDir;
    std::unique_ptr<QProcess> m_process;
    int m_descriptorLimit = 0;
    int m_descriptorHardLimit = 0;
    qint64 m_fileSizeLimit = 0;
};
