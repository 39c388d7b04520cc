#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QLocalSocket>
#include <QObject>
#include <QString>

namespace Scheduler {

// One client of the scheduler pipe: cuts the byte stream into lines, answers
// transport errors itself and hands each well-formed request to its owner.
// Lives on the service's event-loop thread; call it only from there.
class MCsIPCServerConnection : public QObject
{
    Q_OBJECT
public:
    // A request line longer than this is answered with an error and the
    // connection is closed, so one client cannot grow the service's memory.
    static constexpr qsizetype kMaxRequestLineBytes = 16 * 1024 * 1024;

    // Takes over socket (becomes its parent).
    MCsIPCServerConnection(QLocalSocket *socket, QObject *parent = nullptr);
    ~MCsIPCServerConnection() override;

    // A new UUID without braces, made at construction.
    QString connectionId() const;

    // Writes reply as one compact JSON line; false when not connected or
    // not every byte could be handed to the socket.
    bool sendResponse(const QJsonObject &reply);

signals:
    void disconnected();
    void messageReceived(const QJsonObject &request);
    void error(const QString &description);

private slots:
    void onReadyRead();
    void onDisconnected();
    void onSocketError(QLocalSocket::LocalSocketError socketError);

private:
    void processLine(const QByteArray &line);
    void refuseOversizedLine();
    void sendTransportError(const QString &code, const QString &message);

    QLocalSocket *m_socket = nullptr;
    QByteArray m_readBuffer;
    QString m_connectionId;
    bool m_closing = false;
};

} // namespace Scheduler
