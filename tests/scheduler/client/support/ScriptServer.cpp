/*
 * Runs the scripted server process and steers it through two files in the test's folder: a JSON
 * script written here and a request log the server appends to. The server rereads the script
 * before it handles a request, so setScript() works on a running process and no restart is needed.
 * start() has to succeed before a client can connect, and it can be called again after kill().
 */
#include "ScriptServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QtTest>

namespace {
constexpr int kStartTimeoutMs = 30000;
}

ScriptServer::ScriptServer(const QString &folder, const QString &endpoint)
    : m_folder(folder), m_endpoint(endpoint),
      m_scriptPath(QDir(folder).filePath(QStringLiteral("script.json"))),
      m_requestsPath(QDir(folder).filePath(QStringLiteral("requests.jsonl")))
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A script already in the folder is kept; otherwise an empty one makes the server answer with
    // its default ok reply.
    if (!QFile::exists(m_scriptPath))
        setScript(QJsonObject());
}

ScriptServer::~ScriptServer()
{
    kill();
}

bool ScriptServer::start()
{
    m_process.start(QStringLiteral(MCS_SCRIPT_SERVER), {m_endpoint, m_scriptPath, m_requestsPath});
    if (!m_process.waitForStarted(kStartTimeoutMs))
        return false;
    QElapsedTimer timer;
    timer.start();
    // Output is checked before the process state, so a line printed just before an exit is still
    // read.
    while (timer.elapsed() < kStartTimeoutMs) {
        if (m_process.canReadLine())
            return m_process.readLine().trimmed() == "READY";
        if (m_process.state() == QProcess::NotRunning)
            return false;
        QTest::qWait(5);
    }
    return false;
}

void ScriptServer::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    // Waits for the end, since QProcess cannot start again while it is still running.
    m_process.waitForFinished(kStartTimeoutMs);
}

void ScriptServer::setScript(const QJsonObject &script)
{
    QFile file(m_scriptPath);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(script).toJson(QJsonDocument::Compact));
}

QList<QJsonObject> ScriptServer::requests(const QString &cmd) const
{
    QList<QJsonObject> result;
    QFile file(m_requestsPath);
    // No log file yet means no requests, as after clearRequests().
    if (!file.open(QIODevice::ReadOnly))
        return result;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        const QJsonObject request = QJsonDocument::fromJson(line).object().value(QLatin1String("request")).toObject();
        if (cmd.isEmpty() || request.value(QLatin1String("cmd")).toString() == cmd)
            result << request;
    }
    return result;
}

void ScriptServer::clearRequests()
{
    QFile::remove(m_requestsPath);
}

QJsonObject ScriptServer::ok(const QJsonObject &data)
{
    return QJsonObject{{QStringLiteral("reply"),
                        QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("data"), data}}}};
}

QJsonObject ScriptServer::fail(const QString &code, const QString &message)
{
    return QJsonObject{
        {QStringLiteral("reply"),
         QJsonObject{{QStringLiteral("ok"), false},
                     {QStringLiteral("error"),
                      QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}}}}};
}
