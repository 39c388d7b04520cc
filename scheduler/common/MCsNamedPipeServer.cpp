#include "scheduler/common/MCsNamedPipeServer.h"

#include "platform/system/MCsLocalPeer.h"
#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsIPCServerConnection.h"
#include "scheduler/common/MCsSchedulerPaths.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace Scheduler {

namespace {

const QString kSource = QStringLiteral("NamedPipeServer");
// How long a socket file left behind gets to answer before it counts as
// stale. A live server on a local socket accepts at once.
constexpr int kLiveProbeTimeoutMs = 1000;

bool liveServerAnswers(const QString &socketPath)
{
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    const bool live = probe.waitForConnected(kLiveProbeTimeoutMs);
    probe.abort();
    return live;
}

} // namespace

MCsNamedPipeServer::MCsNamedPipeServer(const QString &endpoint, QObject *parent)
    : MCsIPCServer(parent)
    , m_endpoint(endpoint)
{
}

MCsNamedPipeServer::~MCsNamedPipeServer()
{
    stop();
}

QString MCsNamedPipeServer::endpoint() const
{
    return m_endpoint;
}

QString MCsNamedPipeServer::socketPath() const
{
    return pipeSocketPath(m_endpoint);
}

bool MCsNamedPipeServer::start()
{
    if (m_server && m_server->isListening()) {
        Logger::instance().warn(kSource, QStringLiteral("Server already listening"));
        return true;
    }
    m_server = new QLocalServer(this);
    Logger::instance().debug(kSource, QStringLiteral("Starting Named Pipe server: %1").arg(m_endpoint));
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &MCsNamedPipeServer::onNewConnection);

    const QString path = socketPath();
    auto fail = [this](const QString &reason, bool inUse) {
        Logger::instance().error(kSource, QStringLiteral("Failed to start Named Pipe server: %1").arg(reason));
        if (inUse)
            Logger::instance().error(kSource,
                                     QStringLiteral("Named Pipe already in use. Another instance may be running."));
        m_server->deleteLater();
        m_server = nullptr;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("no runtime folder for the socket"), false);

    // A socket file can be left behind by a service that died; only such a
    // stale one may be removed, never the socket of a running service.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        if (liveServerAnswers(path))
            return fail(QStringLiteral("a server is already listening on %1").arg(path), true);
        QLocalServer::removeServer(path);
    }
    if (!m_server->listen(path))
        return fail(m_server->errorString(), m_server->serverError() == QAbstractSocket::AddressInUseError);

    Logger::instance().debug(kSource, QStringLiteral("Named Pipe server listening on: %1").arg(m_endpoint));
    return true;
}

void MCsNamedPipeServer::stop()
{
    if (m_server) {
        m_server->disconnect(this);
        m_server->close(); // also removes the socket file
        m_server->deleteLater();
        m_server = nullptr;
    }
    dropAllConnections();
    Logger::instance().debug(kSource, QStringLiteral("Named Pipe server stopped"));
}

bool MCsNamedPipeServer::isListening() const
{
    return m_server && m_server->isListening();
}

bool MCsNamedPipeServer::peerIsOwnUser(qintptr descriptor)
{
    quint32 peerUid = 0;
    QString reason;
    const quint32 ownUid = MCsLocalPeer::currentUserId();
    if (!MCsLocalPeer::peerUserId(descriptor, &peerUid, &reason)) {
        Logger::instance().warn(kSource, QStringLiteral("Refused a client whose user cannot be determined: %1").arg(reason));
        return false;
    }
    if (peerUid != ownUid) {
        Logger::instance().warn(kSource, QStringLiteral("Refused a client of uid %1: only uid %2 may connect")
                                             .arg(peerUid)
                                             .arg(ownUid));
        return false;
    }
    return true;
}

void MCsNamedPipeServer::onNewConnection()
{
    if (!m_server)
        return;
    while (m_server->hasPendingConnections()) {
        QLocalSocket *socket = m_server->nextPendingConnection();
        if (!socket)
            continue;
        // The socket file is user-only already; the uid check keeps other
        // users out even where the file's mode is not enough (copied or
        // re-created sockets, a loosened folder).
        if (!peerIsOwnUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        addConnection(new MCsIPCServerConnection(socket, this));
    }
}

} // namespace Scheduler
