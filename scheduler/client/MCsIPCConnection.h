#pragma once

#include "scheduler/client/MCsCancelFlag.h"
#include "scheduler/client/MCsClientLogSink.h"

#include <QByteArray>
#include <QJsonObject>
#include <QLocalSocket>
#include <QObject>
#include <QString>

#include <memory>

namespace Scheduler {

// The client end of the scheduler pipe: connects with bounded attempts,
// writes one JSON request per line and waits for the reply with the same id
// in a nested event loop. Lives on the thread that uses it (the manager's GUI
// thread or the recorder's query thread); call it only from there.
class MCsIPCConnection : public QObject
{
    Q_OBJECT
public:
    static constexpr int kConnectWaitMs = 50;
    static constexpr int kDisconnectWaitMs = 1000;
    static constexpr int kLoggedLineBytes = 200;
    static const char *const kLogSource; // "IPCConnector"

    // serverName is an endpoint such as "\\.\pipe\KestrinePipe"; the socket
    // file is found exactly as the service finds it (pipeSocketPath).
    explicit MCsIPCConnection(const QString &serverName, QObject *parent = nullptr);
    ~MCsIPCConnection() override;

    void setLogSink(MCsClientLogSink sink) { m_logSink = sink; }
    MCsClientLogSink logSink() const { return m_logSink; }
    QString serverName() const { return m_serverName; }

    // A raised flag ends connectToServer's attempts (and its sleep between
    // two) at once, unconnected; none set: every attempt is made.
    void setCancelFlag(std::shared_ptr<const MCsCancelFlag> flag) { m_cancel = std::move(flag); }

    // Up to maxAttempts tries of kConnectWaitMs each; between tries the
    // thread sleeps retryDelayMs, doubling every time.
    bool connectToServer(int maxAttempts, int retryDelayMs);
    void disconnectFromServer();
    bool isConnected() const;

    // "req_<ms since epoch>_<counter>", the counter starting at 1.
    QString generateRequestId();
    bool writeMessage(const QJsonObject &message);

    // Sends {"id","cmd","payload"} and waits at most timeoutMs for the reply
    // with that id, running the thread's events meanwhile. Transport failures
    // come back as {"ok":false,"error":{"code","message"}} without "id".
    QJsonObject sendRequest(const QString &command, const QJsonObject &payload, int timeoutMs);

signals:
    void connected();
    void disconnected();
    void responseReceived(const QString &requestId, const QJsonObject &response);
    void error(const QString &message);

private slots:
    void onConnected();
    void onDisconnected();
    void onReadyRead();
    void onSocketError(QLocalSocket::LocalSocketError socketError);

private:
    void processResponse(const QByteArray &line);
    void log(LogLevel level, const QString &message) const;
    static QJsonObject errorReply(const QString &code, const QString &message);

    QString m_serverName;
    QLocalSocket *m_socket = nullptr;
    QByteArray m_readBuffer;
    qint32 m_requestCounter = 0;
    MCsClientLogSink m_logSink = MCsClientLogSink::Logger;
    std::shared_ptr<const MCsCancelFlag> m_cancel;
};

} // namespace Scheduler
