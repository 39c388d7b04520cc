#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>

// Test side of helpers/script_server: runs the scripted pipe server in its
// own process on an endpoint, sets its script and reads back the requests it
// received. Test thread only.
class ScriptServer
{
public:
    // Files live in folder (a QTemporaryDir of the test).
    ScriptServer(const QString &folder, const QString &endpoint);
    ~ScriptServer();

    QString endpoint() const { return m_endpoint; }

    // Starts the process and waits until it listens.
    bool start();
    // Ends the process at once, as a crash would.
    void kill();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    // Replaces the script (see script_server.cpp); the server reads it before
    // each request.
    void setScript(const QJsonObject &script);
    // Every request received so far, in order; only those with cmd when given.
    QList<QJsonObject> requests(const QString &cmd = QString()) const;
    void clearRequests();

    // {"ok":true,"data":data} as a reply step.
    static QJsonObject ok(const QJsonObject &data = QJsonObject());
    // {"ok":false,"error":{"code","message"}} as a reply step.
    static QJsonObject fail(const QString &code, const QString &message);

private:
    QString m_folder;
    QString m_endpoint;
    QString m_scriptPath;
    QString m_requestsPath;
    QProcess m_process;
};
