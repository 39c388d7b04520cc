#include "scheduler/common/MCsNamedPipeServer.h"

#include "platform/system/MCsLocalListener.h"
#include "platform/system/MCsLocalPeer.h"
#include "platform/system/MCsLocalStream.h"
#include "platform/system/MCsProcessList.h"
#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsIPCServerConnection.h"
#include "scheduler/common/MCsSchedulerPaths.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>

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
    if (m_listener && m_listener->isListening()) {
        Logger::instance().warn(kSource, QStringLiteral("Server already listening"));
        return true;
    }
    Logger::instance().debug(kSource, QStringLiteral("Starting Named Pipe server: %1").arg(m_endpoint));
    bool inUse = false;
    QString reason;
    if (!listen(&inUse, &reason)) {
        Logger::instance().error(kSource, QStringLiteral("Failed to start Named Pipe server: %1").arg(reason));
        if (inUse)
            Logger::instance().error(kSource,
                                     QStringLiteral("Named Pipe already in use. Another instance may be running."));
        return false;
    }
    if (!m_checkTimer) {
        m_checkTimer = new QTimer(this);
        connect(m_checkTimer, &QTimer::timeout, this, &MCsNamedPipeServer::checkListener);
    }
    m_checkTimer->start(kListenerCheckMs);
    Logger::instance().debug(kSource, QStringLiteral("Named Pipe server listening on: %1").arg(m_endpoint));
    return true;
}

bool MCsNamedPipeServer::listen(bool *inUse, QString *reason)
{
    const QString path = socketPath();
    if (path.isEmpty()) {
        *reason = QStringLiteral("no runtime folder for the socket");
        return false;
    }
    // A socket file can be left behind by a service that died; only such a
    // stale one may be removed, never the socket of a running service.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        if (liveServerAnswers(path)) {
            *inUse = true;
            *reason = QStringLiteral("a server is already listening on %1").arg(path);
            return false;
        }
        QFile::remove(path);
    }
    if (!m_listener) {
        m_listener = new MCsLocalListener(this);
        connect(m_listener, &MCsLocalListener::newConnection, this, &MCsNamedPipeServer::onNewConnection);
        connect(m_listener, &MCsLocalListener::descriptorsExhausted, this, [this]() {
            Logger::instance().error(kSource, QStringLiteral("Out of file descriptors: refusing new connections "
                                                             "until clients close theirs (%1 open)")
                                                  .arg(connections().size()));
        });
        connect(m_listener, &MCsLocalListener::descriptorsAvailable, this, []() {
            Logger::instance().info(kSource, QStringLiteral("File descriptors available again: accepting connections"));
        });
        connect(m_listener, &MCsLocalListener::failed, this, [this](const QString &why) {
            listenAgain(QStringLiteral("the listening socket failed: %1").arg(why));
        });
    }
    if (m_listener->listen(path, reason))
        return true;
    // Another server took the name since the look above (started at the
    // same moment).
    if (liveServerAnswers(path)) {
        *inUse = true;
        *reason = QStringLiteral("a server is already listening on %1").arg(path);
    }
    return false;
}

void MCsNamedPipeServer::checkListener()
{
    if (m_listener && m_listener->isListening() && !m_listener->socketFileIsOurs())
        listenAgain(QStringLiteral("the socket file %1 was removed or replaced").arg(socketPath()));
}

void MCsNamedPipeServer::listenAgain(const QString &why)
{
    Logger::instance().warn(kSource, QStringLiteral("Listener lost (%1); listening again").arg(why));
    if (m_listener)
        m_listener->close();
    bool inUse = false;
    QString reason;
    if (listen(&inUse, &reason)) {
        Logger::instance().info(kSource, QStringLiteral("Named Pipe server listening again on: %1").arg(socketPath()));
        return;
    }
    // Without its socket the service is unreachable: say so, and let the
    // owner end it so that the service manager starts it afresh.
    if (m_checkTimer)
        m_checkTimer->stop();
    const QString message = QStringLiteral("Named Pipe server cannot listen again: %1").arg(reason);
    Logger::instance().error(kSource, message);
    emit listenerLost(message);
}

void MCsNamedPipeServer::stop()
{
    if (m_checkTimer)
        m_checkTimer->stop();
    if (m_listener) {
        m_listener->disconnect(this);
        m_listener->close(); // also removes the socket file
        m_listener->deleteLater();
        m_listener = nullptr;
    }
    dropAllConnections();
    Logger::instance().debug(kSource, QStringLiteral("Named Pipe server stopped"));
}

bool MCsNamedPipeServer::isListening() const
{
    return m_listener && m_listener->isListening();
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

void MCsNamedPipeServer::onNewConnection(qintptr descriptor)
{
    // The socket file is user-only already; the uid check keeps other users
    // out even where the file's mode is not enough (copied or re-created
    // sockets, a loosened folder).
    if (!peerIsOwnUser(descriptor)) {
        MCsLocalListener::closeDescriptor(descriptor);
        return;
    }
    // The stream, not QLocalSocket: the end of a client's data is not its
    // leaving, and only the stream tells the two apart.
    auto *socket = new MCsLocalStream(descriptor);
    if (!socket->isConnected()) {
        Logger::instance().warn(kSource, QStringLiteral("Could not take over a new connection: %1").arg(socket->errorString()));
        delete socket; // closes the descriptor
        return;
    }
    auto *connection = new MCsIPCServerConnection(socket, this);
    connection->setPeerOrigin(peerOrigin(descriptor));
    addConnection(connection);
}

MCsIPCServerConnection::PeerOrigin MCsNamedPipeServer::peerOrigin(qintptr descriptor)
{
    // Taken now: a program may connect, write its report and end at once,
    // and only while its process is there can its parents be followed to
    // the program the service started.
    MCsIPCServerConnection::PeerOrigin origin;
    origin.acceptedAtMs = QDeadlineTimer::current().deadline();
    origin.peerPid = MCsLocalPeer::peerProcessId(descriptor);
    origin.descent = origin.peerPid > 0 ? MCsProcessList::descentOf(origin.peerPid, &origin.program)
                                        : MCsProcessList::Descent::Unrelated;
    return origin;
}

void MCsNamedPipeServer::acceptWaitingClients()
{
    if (m_listener && m_listener->isListening())
        m_listener->acceptWaiting();
}

} // namespace Scheduler
