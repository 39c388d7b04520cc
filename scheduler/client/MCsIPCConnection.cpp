/*
 * Carries requests and replies over a local socket, one compact JSON object per line. Bytes that
 * arrive are gathered in a buffer and cut at line ends; each parsed reply is emitted as a signal,
 * from which the waiting sendRequest picks the one with its id. Because that wait runs a nested
 * event loop, and signal listeners run in the middle of the work, the code is written to survive
 * being re-entered or deleted there. Each connection attempt uses a new socket, and disconnecting
 * drops both the socket and any half-read line.
 */
#include "scheduler/client/MCsIPCConnection.h"

#include "scheduler/common/MCsSchedulerPaths.h"
#include "scheduler/common/SchedulerProtocol.h"

#include <QDateTime>
#include <QEventLoop>
#include <QJsonDocument>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace Scheduler {

const char *const MCsIPCConnection::kLogSource = "IPCConnector";

namespace {
using namespace Protocol;

const QLatin1String kConnectionErrorText("Not connected to server");
const QLatin1String kSendErrorText("Failed to send request");
const QLatin1String kTimeoutText("Request timed out after %1ms");
const QLatin1String kCancelledText("Request given up: its caller no longer waits for it");
} // namespace

MCsIPCConnection::MCsIPCConnection(const QString &serverName, QObject *parent)
    : QObject(parent), m_serverName(serverName)
{
}

MCsIPCConnection::~MCsIPCConnection()
{
    disconnectFromServer();
}

void MCsIPCConnection::log(LogLevel level, const QString &message) const
{
    if (m_logSink == MCsClientLogSink::Logger) {
        writeClientLog(m_logSink, level, QString::fromLatin1(kLogSource), QString(), message);
        return;
    }
    // The recorder shows this component's debug lines at info level.
    const LogLevel qtLevel = level == LogLevel::DEBUG ? LogLevel::INFO : level;
    writeClientLog(m_logSink, qtLevel, QString::fromLatin1(kLogSource), QString(), message);
}

// Uses the same keys callers read from a service reply, so a single check of the ok field covers
// transport failures too.
QJsonObject MCsIPCConnection::errorReply(const QString &code, const QString &message)
{
    return QJsonObject{{Key::kOk, false},
                       {Key::kError,
                        QJsonObject{{Key::kCode, code}, {Key::kMessage, message}}}};
}

// Blocks the calling thread. With 3 attempts and a delay of 100 ms it sleeps 100 ms before the
// second and 200 ms before the third, besides up to kConnectWaitMs for each attempt. An existing
// connection returns true at once and emits nothing.
bool MCsIPCConnection::connectToServer(int maxAttempts, int retryDelayMs)
{
    if (isConnected())
        return true;
    if (maxAttempts < 1)
        return false;

    const QString socketPath = pipeSocketPath(m_serverName);
    int delay = retryDelayMs;
    // Whoever wanted the connection no longer does: no further attempt, and
    // nothing more logged for it.
    const auto cancelled = [this] { return m_cancel && m_cancel->isCancelled(); };
    for (int i = 0; i < maxAttempts; ++i) {
        if (cancelled())
            return false;
        if (i > 0) {
            log(LogLevel::DEBUG, QStringLiteral("Retry attempt %1 of %2 after %3 ms")
                                     .arg(i + 1).arg(maxAttempts).arg(delay));
            // A plain sleep: the caller asked for a blocking connect.
            if (!m_cancel)
                QThread::msleep(static_cast<unsigned long>(qMax(0, delay)));
            else if (!m_cancel->sleepFor(delay))
                return false;
            delay *= 2;
        }

        // The socket of the failed attempt is deleted later, from the event loop. Until then
        // onSocketError ignores it, because it is no longer m_socket.
        if (m_socket)
            m_socket->deleteLater();
        m_socket = new QLocalSocket(this);
        connect(m_socket, &QLocalSocket::connected, this, &MCsIPCConnection::onConnected);
        connect(m_socket, &QLocalSocket::disconnected, this, &MCsIPCConnection::onDisconnected);
        connect(m_socket, &QLocalSocket::readyRead, this, &MCsIPCConnection::onReadyRead);
        connect(m_socket, &QLocalSocket::errorOccurred, this, &MCsIPCConnection::onSocketError);

        m_socket->connectToServer(socketPath, QIODevice::ReadWrite);
        // A local connect may already have finished inside the call above, so the state is looked
        // at before waiting.
        if (m_socket->state() == QLocalSocket::ConnectedState
            || m_socket->waitForConnected(kConnectWaitMs))
            return true;

        const QString reason = m_socket->errorString();
        const QString failed = QStringLiteral("Connection attempt %1 of %2 failed: %3")
                                   .arg(i + 1).arg(maxAttempts).arg(reason);
        log(LogLevel::ERROR, failed);
        if (m_logSink == MCsClientLogSink::QtMessageLog) // the recorder keeps these in the scheduler log too
            Logger::instance().error(QString::fromLatin1(kLogSource), failed);
        // onSocketError may already have emitted the error of a single attempt; this one sums up
        // and comes after the last attempt only.
        if (i == maxAttempts - 1)
            emit error(QStringLiteral("Failed to connect to %1 after %2 attempts: %3")
                           .arg(m_serverName).arg(maxAttempts).arg(reason));
    }
    return false;
}

void MCsIPCConnection::disconnectFromServer()
{
    if (m_socket) {
        // Closing can emit disconnected(), and a listener may change m_socket meanwhile. The local
        // pointer keeps to the socket being closed, and m_socket is cleared only if it still
        // points at that one.
        QLocalSocket *socket = m_socket;
        socket->disconnectFromServer();
        if (socket->state() != QLocalSocket::UnconnectedState)
            socket->waitForDisconnected(kDisconnectWaitMs);
        socket->deleteLater();
        if (m_socket == socket)
            m_socket = nullptr;
    }
    // Half a line from this connection must not be joined to the first reply of the next.
    m_readBuffer.clear();
}

bool MCsIPCConnection::isConnected() const
{
    return m_socket && m_socket->state() == QLocalSocket::ConnectedState;
}

QString MCsIPCConnection::generateRequestId()
{
    // The counter keeps two ids made within the same millisecond apart.
    ++m_requestCounter;
    return QStringLiteral("req_%1_%2").arg(QDateTime::currentMSecsSinceEpoch()).arg(m_requestCounter);
}

bool MCsIPCConnection::writeMessage(const QJsonObject &message)
{
    if (!isConnected())
        return false;
    // JSON escapes line breaks inside strings and the compact form adds none, so the newline
    // appended below is the only one in the message and marks its end.
    QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact);
    bytes.append('\n');
    const qint64 written = m_socket->write(bytes);
    if (written == bytes.size()) {
        // Starts sending now instead of waiting for the event loop. A true result means the bytes
        // were accepted for writing, not that the service has read them.
        m_socket->flush();
        return true;
    }
    log(LogLevel::WARN, QStringLiteral("Failed to write complete message"));
    return false;
}

QJsonObject MCsIPCConnection::sendRequest(const QString &command, const QJsonObject &payload, int timeoutMs)
{
    if (!isConnected())
        return errorReply(ErrorCode::kConnectionError, kConnectionErrorText);

    // Held here: this object may be gone when the wait below ends.
    const std::shared_ptr<const MCsCancelFlag> cancel = m_cancel;
    if (cancel && cancel->isCancelled())
        return errorReply(ErrorCode::kCancelled, kCancelledText);
    const QString id = generateRequestId();
    const QJsonObject request{{Key::kId, id},
                              {Key::kCmd, command},
                              {Key::kPayload, payload}};
    if (!writeMessage(request))
        return errorReply(ErrorCode::kSendError, kSendErrorText);

    // Other events of this thread keep running while we wait, including other
    // requests; each wait takes only the reply carrying its own id. This
    // object may even be deleted meanwhile, so after the loop only locals
    // are touched.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // A coarse timer may fire up to 5% early: the wait must last as asked.
    timer.setTimerType(Qt::PreciseTimer);
    QJsonObject reply;
    bool received = false;
    const QMetaObject::Connection handler =
        connect(this, &MCsIPCConnection::responseReceived, &loop,
                [&](const QString &requestId, const QJsonObject &response) {
                    // The signal reaches every request that is waiting. With req_A and an inner
                    // req_B both open, the reply to req_B passes through the handler of req_A too
                    // and is ignored there.
                    if (received || requestId != id)
                        return;
                    reply = response;
                    received = true;
                    loop.quit();
                });
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Whoever asked may give up on another thread (a window closing): the
    // wait ends then, not at its time-out. The posted quit goes with the
    // loop if it is not handled by then.
    int waker = 0;
    // If the flag was raised after the check above, addWaker calls the waker at once. Its quit is
    // posted, not called, so it is still pending when exec() starts and ends the loop.
    if (cancel)
        waker = cancel->addWaker(
            [&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); });
    timer.start(timeoutMs);
    loop.exec();
    // Must happen before loop goes out of scope, since the waker refers to it.
    if (cancel)
        cancel->removeWaker(waker);
    // Works through the connection handle alone, so it also holds when this object has been
    // deleted and took the connection with it.
    disconnect(handler);

    // A reply that did arrive wins over a time-out or a cancel that came at about the same moment.
    if (received)
        return reply;
    if (cancel && cancel->isCancelled())
        return errorReply(ErrorCode::kCancelled, kCancelledText);
    return errorReply(ErrorCode::kTimeout, QString(kTimeoutText).arg(timeoutMs));
}

// A read may bring part of a line or several lines. After {"id":"a"} with its newline and then
// {"id", the first is processed and the rest stays in the buffer for the next read.
void MCsIPCConnection::onReadyRead()
{
    if (!m_socket)
        return;
    const QByteArray bytes = m_socket->readAll();
    log(LogLevel::DEBUG, QStringLiteral("Received %1 bytes from server").arg(bytes.size()));
    m_readBuffer.append(bytes);

    // processResponse emits to listeners that may delete this object, so self is tested before the
    // buffer is touched again.
    QPointer<MCsIPCConnection> self(this);
    qsizetype end;
    while (self && (end = m_readBuffer.indexOf('\n')) >= 0) {
        const QByteArray line = m_readBuffer.left(end);
        // Taken out before it is processed: a listener may come back here or clear the buffer, and
        // must not meet the same line again. The next line end is searched afresh for the same
        // reason.
        m_readBuffer.remove(0, end + 1);
        if (line.isEmpty())
            continue;
        log(LogLevel::DEBUG, QStringLiteral("Processing response: %1")
                                 .arg(QString::fromUtf8(line.left(kLoggedLineBytes))));
        processResponse(line);
    }
}

// A line that is not a JSON object with an id is logged and dropped. No waiting request learns of
// it, so each goes on waiting.
void MCsIPCConnection::processResponse(const QByteArray &line)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        log(LogLevel::WARN, QStringLiteral("Failed to parse JSON message: %1").arg(parseError.errorString()));
        return;
    }
    if (!doc.isObject()) {
        log(LogLevel::WARN, QStringLiteral("Received non-object JSON message"));
        return;
    }
    const QJsonObject object = doc.object();
    if (!object.contains(Key::kId)) {
        log(LogLevel::WARN, QStringLiteral("Response missing 'id' field"));
        return;
    }
    // Going through a variant turns a numeric id into text as well: 7 becomes "7".
    emit responseReceived(object.value(Key::kId).toVariant().toString(), object);
}

void MCsIPCConnection::onConnected()
{
    log(LogLevel::DEBUG, QStringLiteral("Connected to IPC server: %1").arg(m_serverName));
    emit connected();
}

void MCsIPCConnection::onDisconnected()
{
    log(LogLevel::DEBUG, QStringLiteral("Disconnected from IPC server: %1").arg(m_serverName));
    emit disconnected();
}

void MCsIPCConnection::onSocketError(QLocalSocket::LocalSocketError socketError)
{
    Q_UNUSED(socketError);
    // The sender tells which socket failed; errors of one already replaced or dropped do not
    // concern the current connection.
    auto *socket = qobject_cast<QLocalSocket *>(sender());
    if (!m_socket || socket != m_socket)
        return;
    const QString message = QStringLiteral("Socket error: %1").arg(m_socket->errorString());
    log(LogLevel::ERROR, message);
    emit error(message);
}

} // namespace Scheduler
