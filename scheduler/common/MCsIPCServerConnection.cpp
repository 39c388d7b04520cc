#include "scheduler/common/MCsIPCServerConnection.h"

#include "platform/system/MCsLocalStream.h"
#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsReplyBudget.h"
#include "scheduler/common/MCsTurnQueue.h"
#include "scheduler/common/RecordJson.h"
#include "scheduler/common/SchedulerProtocol.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>
#include <QUuid>

#include <cstring>
#include <utility>

namespace Scheduler {

namespace {

const QString kSource = QStringLiteral("IPCServerConnection");
constexpr qsizetype kLoggedRequestBytes = 6000;
constexpr qsizetype kLoggedReplyBytes = 200;

// What a client gets instead of a reply that does not fit beside the replies
// other clients leave unread; it carries the request's id, so the client can
// match it and ask again once it has read what it had waiting.
QByteArray busyReply(const QJsonObject &reply)
{
    QJsonObject refusal{
        {Protocol::Key::kOk, false},
        {Protocol::Key::kError,
         QJsonObject{{Protocol::Key::kCode, Protocol::ErrorCode::kServiceBusy},
                     {Protocol::Key::kMessage,
                      QStringLiteral("The service holds too many replies that clients have not read; "
                                     "read the replies you have waiting and try again shortly")}}},
    };
    if (reply.contains(Protocol::Key::kId))
        refusal.insert(Protocol::Key::kId, reply.value(Protocol::Key::kId));
    return RecordJson::compactJson(refusal) + '\n';
}

// Requests that ask the same (command and payload) get the same key: their
// replies are about as large as each other.
size_t requestKey(const QJsonObject &request)
{
    return qHashMulti(0, request.value(Protocol::Key::kCmd).toString(),
                      RecordJson::compactJson(request.value(Protocol::Key::kPayload).toObject()));
}

QJsonObject transportError(const QString &code, const QString &message)
{
    return QJsonObject{
        {QStringLiteral("ok"), false},
        {QStringLiteral("error"),
         QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}}},
    };
}

// What a request looks like in the debug log: a request object goes through
// the same redaction as any log context (secret keys at any depth, strings in
// lists), anything else through the message rules the logger applies.
QString requestLogText(const QByteArray &line, const QJsonDocument &doc)
{
    // Redacted as parsed, before JSON escapes its tabs and line breaks.
    if (doc.isObject()) {
        const QJsonObject redacted = Logger::redactContext(doc.object());
        return QString::fromUtf8(
            QJsonDocument(redacted).toJson(QJsonDocument::Compact).left(kLoggedRequestBytes));
    }
    if (doc.isArray()) {
        const QString key = QStringLiteral("request");
        const QJsonArray redacted = Logger::redactContext(QJsonObject{{key, doc.array()}}).value(key).toArray();
        return QString::fromUtf8(
            QJsonDocument(redacted).toJson(QJsonDocument::Compact).left(kLoggedRequestBytes));
    }
    return QString::fromUtf8(line.left(kLoggedRequestBytes));
}

// A long maintenance command that holds the store while it copies or reads
// it whole.
bool holdsTheStore(const QJsonObject &request)
{
    const QString cmd = request.value(Protocol::Key::kCmd).toString();
    return cmd == Protocol::Command::kDatabaseBackup || cmd == Protocol::Command::kDatabaseRestore
           || cmd == Protocol::Command::kTaskRunExportLogs;
}

// A request whose whole effect is its reply: once its client has left, no one
// can have that, so carrying it out would be work for nothing.
bool onlyAnswers(const QJsonObject &request)
{
    using namespace Protocol::Command;
    static const QSet<QString> queries{
        kDaemonPing, kTaskList, kTaskListByType, kTaskListByGroup, kTaskListByGroupAndType, kTaskGet,
        kTaskCount, kTaskCountByType, kTaskCountByGroup, kTaskCountByGroupAndType, kTaskTypeStats,
        kTaskRunList, kTaskRunLogs, kTaskRunLogsByTimeRange, kGroupList, kGroupListTopLevel,
        kGroupListChildren, kGroupListByTaskType, kGroupListTopLevelByTaskType, kGroupListChildrenByTaskType,
        kGroupGet, kGroupStats, kDeviceListAudio, kTaskTypeList, kAuditList, kDatabaseVerifyIntegrity};
    return queries.contains(request.value(Protocol::Key::kCmd).toString());
}

// Cuts what a client that has left sent, and was not served yet, into the
// lines still carried out and a count of those dropped: every request that
// changes something is kept, those that only ask are dropped, and so is every
// long maintenance command after the first. Fed in pieces as they are read, it
// holds no more than what it keeps and the line in hand (and not even that
// line once it is sure to be dropped).
class LeftoverLines
{
public:
    // A request taken before the client left and not served yet counts as
    // the first line kept.
    void keepTaken(const QJsonObject &request)
    {
        ++m_keptLines;
        m_storeOperationKept = m_storeOperationKept || holdsTheStore(request);
    }

    void add(const char *data, qsizetype size)
    {
        while (size > 0) {
            const void *found = std::memchr(data, '\n', size_t(size));
            const qsizetype part = found ? static_cast<const char *>(found) - data : size;
            if (part > 0) {
                m_lineHasBytes = true;
                if (!m_skippingLine
                    && m_kept.size() + m_line.size() + part > MCsIPCServerConnection::kMaxRequestLineBytes) {
                    m_skippingLine = true;
                    m_line.clear();
                }
                if (!m_skippingLine)
                    m_line.append(data, part);
            }
            if (!found)
                return;
            endLine();
            data += part + 1;
            size -= part + 1;
        }
    }

    // The bytes after the last line feed are no whole line: dropped.
    void finish()
    {
        if (m_lineHasBytes)
            ++m_droppedLines;
        m_line.clear();
        m_line.squeeze();
        m_lineHasBytes = false;
    }

    QByteArray takeKept() { return std::exchange(m_kept, QByteArray()); }
    int keptLines() const { return m_keptLines; }
    qint64 droppedLines() const { return m_droppedLines; }

private:
    void endLine()
    {
        if (m_skippingLine) {
            ++m_droppedLines;
        } else if (m_lineHasBytes) {
            // One maintenance command at most: each holds the whole store
            // for long, and no one waits for it any more.
            const QJsonObject request = QJsonDocument::fromJson(m_line).object();
            const bool storeOperation = holdsTheStore(request);
            if (onlyAnswers(request) || (storeOperation && m_storeOperationKept)) {
                ++m_droppedLines;
            } else {
                m_storeOperationKept = m_storeOperationKept || storeOperation;
                m_kept.append(m_line);
                m_kept.append('\n');
                ++m_keptLines;
            }
        }
        m_line.clear();
        m_skippingLine = false;
        m_lineHasBytes = false;
    }

    QByteArray m_kept;
    QByteArray m_line;
    bool m_lineHasBytes = false;
    bool m_skippingLine = false;
    int m_keptLines = 0;
    bool m_storeOperationKept = false;
    qint64 m_droppedLines = 0;
};

} // namespace

MCsIPCServerConnection::MCsIPCServerConnection(MCsLocalStream *socket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_connectionId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_readCheck.setSingleShot(true);
    connect(&m_readCheck, &QTimer::timeout, this, &MCsIPCServerConnection::resumeIfRequestsWait);
    if (!m_socket)
        return;
    m_socket->setParent(this);
    // Requests are read as they are served, so what a client sends ahead of
    // its replies waits in the socket (and then in the client) rather than in
    // the service's memory.
    m_socket->setReadBufferSize(kSocketReadAheadBytes);
    connect(m_socket, &MCsLocalStream::readyRead, this, &MCsIPCServerConnection::onReadyRead);
    connect(m_socket, &MCsLocalStream::readFinished, this, &MCsIPCServerConnection::onReadFinished);
    connect(m_socket, &MCsLocalStream::bytesWritten, this, &MCsIPCServerConnection::onBytesWritten);
    connect(m_socket, &MCsLocalStream::disconnected, this, &MCsIPCServerConnection::onDisconnected);
    connect(m_socket, &MCsLocalStream::errorOccurred, this, &MCsIPCServerConnection::onSocketError);
}

MCsIPCServerConnection::~MCsIPCServerConnection()
{
    // Whatever this client left unread goes with its socket. The room that
    // frees wakes the other connections, not this one: it must not queue a
    // turn while it goes.
    m_closing = true;
    if (m_replyBudget) {
        m_replyBudget->disconnect(this);
        m_replyBudget->change(-m_accountedReplyBytes);
    }
    m_accountedReplyBytes = 0;
    if (m_turnQueue)
        m_turnQueue->forget(this);
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->closeAfterWriting();
        m_socket->deleteLater();
    }
}

QString MCsIPCServerConnection::connectionId() const
{
    return m_connectionId;
}

void MCsIPCServerConnection::dispose()
{
    // Nothing more of this client is served, whatever it still sends.
    m_closing = true;
    if (m_serving) {
        m_disposeAfterTurn = true;
        return;
    }
    deleteLater();
}

void MCsIPCServerConnection::finishAfterPendingRequests()
{
    m_peerLeft = true;
    if (m_closing) {
        dispose();
        return;
    }
    takeLeftover();
    // A turn in progress goes on with what is kept; a held request waits
    // for its release; a queued turn keeps its place. The end of the last
    // turn disposes of the connection.
    if (m_serving || m_holding)
        return;
    if (m_turnQueued || hasPendingRequests())
        scheduleTurn();
    else
        dispose();
}

void MCsIPCServerConnection::takeLeftover()
{
    if (m_leftoverTaken || m_closing)
        return;
    m_leftoverTaken = true;
    LeftoverLines leftover;
    if (m_hasHeldRequest)
        leftover.keepTaken(m_heldRequest);
    leftover.add(m_readBuffer.constData() + m_lineStart, m_readBuffer.size() - m_lineStart);
    m_readBuffer.clear();
    m_lineStart = 0;
    m_scannedTo = 0;
    m_linesEnd = 0;
    if (m_socket) {
        const QByteArray buffered = m_socket->readAll();
        leftover.add(buffered.constData(), buffered.size());
        // What the system still holds goes with the socket once it closes,
        // so it is read now, all of it, whatever the size of the buffers:
        // what is carried out does not depend on how much they held.
        QByteArray chunk(int(kSocketReadAheadBytes), Qt::Uninitialized);
        for (;;) {
            const qint64 got = m_socket->readHeld(chunk.data(), chunk.size());
            if (got <= 0)
                break;
            leftover.add(chunk.constData(), got);
        }
    }
    leftover.finish();
    m_readBuffer = leftover.takeKept();
    m_linesEnd = m_readBuffer.size();
    if (leftover.droppedLines() > 0)
        Logger::instance().warn(kSource, QStringLiteral("Client left with requests not yet served: %1 line(s) dropped "
                                                        "(requests that only ask, maintenance commands after the "
                                                        "first), %2 kept to be carried out")
                                             .arg(leftover.droppedLines())
                                             .arg(leftover.keptLines()));
}

void MCsIPCServerConnection::holdRequestInHand()
{
    if (!m_hasRequestInHand)
        return;
    m_heldRequest = std::exchange(m_requestInHand, QJsonObject());
    m_hasRequestInHand = false;
    m_hasHeldRequest = true;
    m_holding = true;
    if (m_turnQueue)
        m_turnQueue->hold(this);
}

void MCsIPCServerConnection::resumeHeldRequest()
{
    if (!m_holding)
        return;
    m_holding = false;
    if (m_closing || m_serving)
        return;
    if (hasPendingRequests())
        scheduleTurn();
    else if (m_peerLeft)
        dispose();
}

bool MCsIPCServerConnection::sendResponse(const QJsonObject &reply)
{
    // A client that has gone both ways since the socket last looked is
    // noticed now, so that it falls under the rule for clients that leave
    // (before anything is written to it) rather than after a failed write.
    if (m_socket && m_socket->isConnected())
        m_socket->checkPeerGone();
    if (!m_socket || !m_socket->isConnected()) {
        Logger::instance().warn(kSource, QStringLiteral("Cannot send response: not connected"));
        m_hasRequestInHand = false;
        m_requestInHand = QJsonObject();
        // The reply was built for nobody (its size is not worked out for
        // that): what it took is handed back to the system as after a large
        // reply that was read.
        if (m_replyBudget)
            m_replyBudget->droppedUnsent();
        return false;
    }
    QByteArray bytes = RecordJson::compactJson(reply);
    bytes.append('\n');
    // Only a large reply, or one to a request that may have had a large
    // reply before, is worth remembering (working out the key costs).
    if (m_replyBudget && m_hasRequestInHand
        && (bytes.size() > MCsReplyBudget::kAlwaysQueuedReplyBytes || m_replyBudget->remembersLargeReplies()))
        m_replyBudget->noteReplyBytes(requestKey(m_requestInHand), bytes.size());
    m_hasRequestInHand = false;
    m_requestInHand = QJsonObject();
    if (m_replyBudget && !m_replyBudget->admits(bytes.size())) {
        Logger::instance().warn(kSource, QStringLiteral("Reply of %1 bytes refused: unread replies of all clients "
                                                        "hold %2 bytes, the limit is %3")
                                             .arg(bytes.size())
                                             .arg(m_replyBudget->queuedBytes())
                                             .arg(MCsReplyBudget::kMaxQueuedReplyBytes));
        m_replyBudget->discarded(bytes.size());
        const QByteArray refusal = busyReply(reply);
        bytes.clear();
        refuse(refusal);
        return true;
    }
    return writeReply(bytes);
}

bool MCsIPCServerConnection::refuseIfReplyCannotFit()
{
    if (!m_replyBudget || !m_hasRequestInHand || !m_socket || !m_socket->isConnected()
        || !m_replyBudget->remembersLargeReplies() || m_replyBudget->queuedBytes() == 0)
        return false; // whatever the reply, it would be sent
    const qint64 expected = m_replyBudget->expectedReplyBytes(requestKey(m_requestInHand));
    if (expected <= 0 || m_replyBudget->admits(expected))
        return false;
    m_hasRequestInHand = false;
    const QJsonObject request = std::exchange(m_requestInHand, QJsonObject());
    Logger::instance().warn(kSource, QStringLiteral("Request \"%1\" refused: unread replies of all clients hold %2 "
                                                    "bytes, the limit is %3, and its last reply took %4 bytes")
                                         .arg(request.value(Protocol::Key::kCmd).toString())
                                         .arg(m_replyBudget->queuedBytes())
                                         .arg(MCsReplyBudget::kMaxQueuedReplyBytes)
                                         .arg(expected));
    refuse(busyReply(request));
    return true;
}

void MCsIPCServerConnection::refuse(const QByteArray &refusal)
{
    // Nothing more is taken from this client until it has read the refusal:
    // one that never reads costs no further work.
    m_refusedUnread = true;
    writeReply(refusal);
}

bool MCsIPCServerConnection::writeReply(const QByteArray &bytes)
{
    Logger::instance().warn(kSource, QStringLiteral("Sending response: %1")
                                         .arg(QString::fromUtf8(bytes.left(kLoggedReplyBytes))));
    const qint64 written = m_socket->write(bytes);
    if (written != bytes.size()) {
        Logger::instance().warn(kSource, QStringLiteral("Failed to write complete response. Written: %1 Expected: %2")
                                             .arg(written)
                                             .arg(bytes.size()));
        accountQueuedBytes();
        return false;
    }
    m_answered = true;
    const bool flushed = m_socket->flush();
    accountQueuedBytes();
    Logger::instance().debug(kSource, QStringLiteral("Response sent. Bytes written: %1 Flushed: %2")
                                          .arg(written)
                                          .arg(flushed ? 1 : 0));
    return true;
}

void MCsIPCServerConnection::setReplyBudget(MCsReplyBudget *budget)
{
    if (m_replyBudget == budget)
        return;
    if (m_replyBudget) {
        m_replyBudget->change(-m_accountedReplyBytes);
        m_replyBudget->disconnect(this);
    }
    m_accountedReplyBytes = 0;
    m_replyBudget = budget;
    if (m_replyBudget) {
        connect(m_replyBudget, &MCsReplyBudget::roomAvailable, this, &MCsIPCServerConnection::onReplyRoomAvailable);
        accountQueuedBytes();
    }
}

void MCsIPCServerConnection::setTurnQueue(MCsTurnQueue *queue)
{
    m_turnQueue = queue;
}

void MCsIPCServerConnection::takeQueuedTurn()
{
    m_turnQueued = false;
    serveTurn();
}

bool MCsIPCServerConnection::isCaughtUp() const
{
    return m_answered && queuedReplyBytes() == 0 && !peerHoldsUnread();
}

void MCsIPCServerConnection::accountQueuedBytes()
{
    const qint64 queued = queuedReplyBytes();
    if (queued == m_accountedReplyBytes)
        return;
    const qint64 delta = queued - m_accountedReplyBytes;
    m_accountedReplyBytes = queued;
    if (m_replyBudget)
        m_replyBudget->change(delta);
}

qint64 MCsIPCServerConnection::queuedReplyBytes() const
{
    return m_socket ? m_socket->bytesToWrite() : 0;
}

qint64 MCsIPCServerConnection::pendingRequestBytes() const
{
    return (m_readBuffer.size() - m_lineStart) + (m_socket ? m_socket->bytesAvailable() : 0);
}

bool MCsIPCServerConnection::hasPendingRequests() const
{
    return m_hasHeldRequest || pendingRequestBytes() > 0;
}

bool MCsIPCServerConnection::isWaitingForClientToRead() const
{
    const qint64 queued = queuedReplyBytes();
    if (queued > kMaxQueuedReplyBytes)
        return true;
    // While all clients' unread replies fill much of the budget, one with
    // replies still unread waits for them to be read before it asks for
    // more; clients that read theirs keep the rest.
    if (queued > 0 && m_replyBudget && m_replyBudget->holdsReaders())
        return true;
    // A refusal is small enough to leave nothing queued here, so what the
    // system holds for the client counts too.
    return m_refusedUnread && (queued > 0 || peerHoldsUnread());
}

bool MCsIPCServerConnection::peerHoldsUnread() const
{
    return m_socket && m_socket->unreadByPeer() > 0;
}

bool MCsIPCServerConnection::mustWaitForClient()
{
    // A client that has left reads nothing more; what it sent is served.
    if (m_peerLeft)
        return false;
    if (m_refusedUnread && queuedReplyBytes() == 0 && !peerHoldsUnread()) {
        m_refusedUnread = false;
        m_readCheck.stop();
        m_readCheckMs = kReadCheckFirstMs;
    }
    if (!isWaitingForClientToRead())
        return false;
    // Bytes still queued here announce their going (bytesWritten); what the
    // system holds does not, so it is looked at again, less often the longer
    // the client leaves it.
    if (m_refusedUnread && queuedReplyBytes() == 0 && !m_readCheck.isActive()) {
        m_readCheck.start(m_readCheckMs);
        m_readCheckMs = qMin(2 * m_readCheckMs, kReadCheckMaxMs);
    }
    return true;
}

void MCsIPCServerConnection::onReadyRead()
{
    if (!m_socket)
        return;
    if (m_closing) {
        m_socket->readAll(); // the connection is going away; drop what still arrives
        return;
    }
    // The new bytes wait in the socket until the queue gives this client its
    // turn; a turn finds them waiting while its replies pile up and leaves
    // them for the drained replies to pick up.
    scheduleTurn();
}

void MCsIPCServerConnection::onBytesWritten()
{
    accountQueuedBytes();
    // A client that has taken its replies gets its waiting requests served.
    resumeIfRequestsWait();
}

void MCsIPCServerConnection::onReplyRoomAvailable()
{
    resumeIfRequestsWait();
}

void MCsIPCServerConnection::resumeIfRequestsWait()
{
    // A client that has ended its requests is still owed the end of the
    // connection: a turn that finds no line left closes it.
    const bool endOwed = m_peerDoneSending && !m_peerLeft;
    if (m_serving || m_turnQueued || m_closing || m_holding || (!hasPendingRequests() && !endOwed)
        || mustWaitForClient())
        return;
    scheduleTurn();
}

void MCsIPCServerConnection::scheduleTurn()
{
    if (!m_turnQueue || m_holding)
        return; // the server and its queue are going, or a held request waits
    m_turnQueued = true;
    m_turnQueue->request(this, isCaughtUp(), m_peerLeft);
}

// Handles lines in request order for up to kMaxLinesPerTurn lines or
// kMaxTurnMs, then lets the event loop serve the other clients before the rest. A command may turn the event
// loop itself (a backup does); the lines that arrive meanwhile wait for this
// turn to take them, so replies never overtake each other.
void MCsIPCServerConnection::serveTurn()
{
    if (!m_socket || m_closing || m_serving || m_holding || mustWaitForClient())
        return;
    const QPointer<MCsIPCServerConnection> alive(this);
    m_serving = true;
    QElapsedTimer turn;
    turn.start();
    int handled = 0;
    bool turnUsedUp = false;
    bool linesUsedUp = false;
    QByteArray line;
    while (!mustWaitForClient()) {
        if (handled == kMaxLinesPerTurn || turn.elapsed() >= kMaxTurnMs) {
            turnUsedUp = true;
            break;
        }
        if (m_hasHeldRequest) {
            m_hasHeldRequest = false;
            ++handled;
            deliverRequest(std::exchange(m_heldRequest, QJsonObject()));
        } else {
            if (!takeLine(&line)) {
                linesUsedUp = true;
                break;
            }
            ++handled;
            if (line.isEmpty())
                continue;
            processLine(line);
        }
        if (!alive)
            return;
        // A client that left during that request goes on with what it
        // left that is carried out, in this turn as in its next ones.
        if (m_closing || m_holding)
            break;
    }
    m_serving = false;
    // The lines served make room for what the client sends next.
    limitReadAhead();
    if (m_disposeAfterTurn)
        deleteLater();
    else if (m_holding && !m_closing)
        return; // resumeHeldRequest() queues the next turn
    // A turn whose time ran out on its last line (a long request) leaves
    // nothing to serve: asking for another turn then would spend one that
    // belongs to the clients waiting, and let a client that is caught up
    // take two turns around an empty one.
    else if (!m_closing && turnUsedUp && hasPendingRequests())
        scheduleTurn();
    else if (m_peerLeft)
        dispose(); // every line kept of what it left has been served
    else if (m_peerDoneSending && (linesUsedUp || turnUsedUp) && !m_closing)
        endAfterLastReply();
}

void MCsIPCServerConnection::endAfterLastReply()
{
    const qsizetype unfinished = m_readBuffer.size() - m_lineStart + m_socket->bytesAvailable();
    if (unfinished > 0)
        Logger::instance().warn(kSource, QStringLiteral("Client ended its requests within a line: %1 byte(s) without "
                                                        "a line feed dropped")
                                             .arg(unfinished));
    m_readBuffer.clear();
    m_lineStart = 0;
    m_scannedTo = 0;
    m_linesEnd = 0;
    m_socket->readAll();
    Logger::instance().debug(kSource, QStringLiteral("Every request of a client that ended its requests is answered; "
                                                     "closing the connection"));
    // Nothing of this client is left to serve: the connection ends as when
    // it is dropped, its unread replies still written out before the socket
    // closes, which then reports the end (onDisconnected).
    m_closing = true;
    m_socket->closeAfterWriting();
}

bool MCsIPCServerConnection::takeLine(QByteArray *line)
{
    for (;;) {
        const qsizetype newline = m_readBuffer.indexOf('\n', qMax(m_lineStart, m_scannedTo));
        if (newline >= 0) {
            if (newline - m_lineStart > kMaxRequestLineBytes) {
                refuseOversizedLine();
                return false;
            }
            *line = m_readBuffer.mid(m_lineStart, newline - m_lineStart);
            m_lineStart = newline + 1;
            m_scannedTo = m_lineStart;
            return true;
        }
        m_scannedTo = m_readBuffer.size();
        if (m_readBuffer.size() - m_lineStart > kMaxRequestLineBytes) {
            refuseOversizedLine();
            return false;
        }
        if (m_socket->bytesAvailable() <= 0)
            return false;
        // Only the unfinished line is kept before the next bytes come in.
        m_readBuffer.remove(0, m_lineStart);
        m_scannedTo -= m_lineStart;
        m_linesEnd = qMax<qsizetype>(0, m_linesEnd - m_lineStart);
        m_lineStart = 0;
        if (m_readBuffer.isEmpty() && m_readBuffer.capacity() > 4 * kSocketReadAheadBytes)
            m_readBuffer.squeeze(); // after a very long line
        const qsizetype before = m_readBuffer.size();
        m_readBuffer.append(m_socket->readAll());
        noteLinesTaken(before);
        limitReadAhead();
    }
}

void MCsIPCServerConnection::noteLinesTaken(qsizetype from)
{
    // Only the bytes just taken are looked at: a long unfinished line is not
    // scanned again at each read.
    if (from >= m_readBuffer.size())
        return;
    const void *last = ::memrchr(m_readBuffer.constData() + from, '\n', size_t(m_readBuffer.size() - from));
    if (last)
        m_linesEnd = static_cast<const char *>(last) - m_readBuffer.constData() + 1;
}

void MCsIPCServerConnection::limitReadAhead()
{
    if (!m_socket || m_leftoverTaken || m_closing)
        return;
    // What waits here counts against the bound, but a line longer than the
    // bound, with no whole line before it, is read on until it ends.
    qint64 room = kSocketReadAheadBytes - (m_readBuffer.size() - m_lineStart);
    if (room <= 0 && m_linesEnd <= m_lineStart)
        room = kSocketReadAheadBytes;
    m_socket->setReadPaused(room <= 0);
    if (room > 0)
        m_socket->setReadBufferSize(room);
}

void MCsIPCServerConnection::refuseOversizedLine()
{
    Logger::instance().warn(kSource, QStringLiteral("Request line exceeds %1 bytes; closing connection")
                                         .arg(kMaxRequestLineBytes));
    sendTransportError(QStringLiteral("INVALID_REQUEST"),
                       QStringLiteral("Request line exceeds the limit of %1 bytes").arg(kMaxRequestLineBytes));
    m_closing = true;
    m_readBuffer.clear();
    m_readBuffer.squeeze();
    m_lineStart = 0;
    m_scannedTo = 0;
    m_linesEnd = 0;
    // Pending reply bytes are written out before the socket closes.
    m_socket->closeAfterWriting();
}

void MCsIPCServerConnection::processLine(const QByteArray &line)
{
    Logger &log = Logger::instance();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &parseError);

    if (log.minLevel() <= LogLevel::DEBUG) {
        log.debug(kSource, QString(48, QLatin1Char('=')));
        log.debug(kSource, QStringLiteral("Processing message: %1").arg(requestLogText(line, doc)));
    }

    if (parseError.error != QJsonParseError::NoError) {
        log.warn(kSource, QStringLiteral("Failed to parse JSON message: %1").arg(parseError.errorString()));
        sendTransportError(QStringLiteral("INVALID_JSON"), parseError.errorString());
        return;
    }
    if (!doc.isObject()) {
        log.warn(kSource, QStringLiteral("Received non-object JSON message"));
        sendTransportError(QStringLiteral("INVALID_REQUEST"), QStringLiteral("Request must be a JSON object"));
        return;
    }
    if (!doc.object().contains(QStringLiteral("id")) || !doc.object().contains(QStringLiteral("cmd"))) {
        log.warn(kSource, QStringLiteral("Request missing required fields (id, cmd)"));
        sendTransportError(QStringLiteral("INVALID_REQUEST"),
                           QStringLiteral("Request must contain 'id' and 'cmd' fields"));
        return;
    }
    deliverRequest(doc.object());
}

void MCsIPCServerConnection::deliverRequest(const QJsonObject &request)
{
    Logger::instance().debug(kSource, QStringLiteral("Emitting messageReceived for cmd: %1")
                                          .arg(request.value(QStringLiteral("cmd")).toString()));
    m_requestInHand = request;
    m_hasRequestInHand = true;
    const QPointer<MCsIPCServerConnection> alive(this);
    emit messageReceived(request);
    if (!alive)
        return;
    m_hasRequestInHand = false;
    m_requestInHand = QJsonObject();
}

void MCsIPCServerConnection::sendTransportError(const QString &code, const QString &message)
{
    sendResponse(transportError(code, message));
}

void MCsIPCServerConnection::onDisconnected()
{
    // What the client sent before it left: what of it is carried out is
    // taken before the socket's buffer goes (see finishAfterPendingRequests).
    takeLeftover();
    accountQueuedBytes();
    Logger::instance().debug(kSource, QStringLiteral("Client disconnected"));
    emit disconnected();
}

void MCsIPCServerConnection::onReadFinished()
{
    // The end of the client's data means no more requests, not that it has
    // gone: it still reads, and what it sent is answered in its turn.
    m_peerDoneSending = true;
    Logger::instance().debug(kSource, QStringLiteral("Client ended its requests; answering them before closing"));
    if (m_closing)
        return;
    // A turn under way, a queued turn or a held request ends the connection
    // when it finds no line left; otherwise a turn is asked for now.
    resumeIfRequestsWait();
}

void MCsIPCServerConnection::onSocketError(const QString &description)
{
    if (!m_socket)
        return;
    // An error ends the connection: the socket reports the end right after
    // this, and what the client sent before must be taken while it can be.
    // (A client that closes its end is the normal end of a connection, not
    // an error: it comes as a disconnection alone.)
    takeLeftover();
    const QString text = QStringLiteral("Socket error: %1").arg(description);
    Logger::instance().warn(kSource, text);
    emit error(text);
}

QList<QJsonObject> MCsIPCServerConnection::unhandledRequests()
{
    QList<QJsonObject> requests;
    // A client that has gone both ways is noticed now rather than at the
    // socket's next event: what it left is then taken (and cut to the bound)
    // as for any client that leaves, instead of being looked for here.
    if (m_socket && !m_peerLeft && !m_closing && m_socket->isConnected())
        m_socket->checkPeerGone();
    if (m_closing)
        return requests;
    if (m_hasHeldRequest)
        requests.append(m_heldRequest);
    // What a client that has left sent is in the buffer already.
    takeReadAhead();
    for (qsizetype start = m_lineStart;;) {
        const qsizetype newline = m_readBuffer.indexOf('\n', start);
        if (newline < 0)
            break;
        const QJsonDocument doc = QJsonDocument::fromJson(
            QByteArray::fromRawData(m_readBuffer.constData() + start, newline - start));
        if (doc.isObject())
            requests.append(doc.object());
        start = newline + 1;
    }
    return requests;
}

void MCsIPCServerConnection::takeReadAhead()
{
    // From a client still there, what the socket reads ahead of its turns
    // anyway: what the system holds is taken up to that bound, never past
    // it, and not at all while the client leaves its replies unread (it is
    // not read from then).
    if (!m_socket || m_leftoverTaken || m_closing || isWaitingForClientToRead())
        return;
    const qsizetype before = m_readBuffer.size();
    m_readBuffer.append(m_socket->readAll());
    const qint64 room = kSocketReadAheadBytes - (m_readBuffer.size() - m_lineStart);
    if (room > 0) {
        QByteArray chunk(int(room), Qt::Uninitialized);
        const qint64 got = m_socket->readHeld(chunk.data(), room);
        if (got > 0)
            m_readBuffer.append(chunk.constData(), got);
    }
    noteLinesTaken(before);
    limitReadAhead();
    // Nothing announces bytes taken here: a turn is asked for them.
    if (m_readBuffer.size() != before)
        resumeIfRequestsWait();
}

bool MCsIPCServerConnection::hasRequestsToAnswer()
{
    // A client gone both ways since the socket last looked can be answered
    // no more: noticed now, it falls under the rule for clients that leave.
    if (m_socket && !m_peerLeft && !m_closing && m_socket->isConnected())
        m_socket->checkPeerGone();
    if (!m_socket || m_closing || m_peerLeft || !m_socket->isConnected())
        return false;
    if (m_serving || m_turnQueued)
        return true;
    if (isWaitingForClientToRead())
        return false;
    takeReadAhead();
    // Bytes after the last line feed are no request yet: not waited for.
    if (!m_hasHeldRequest && m_readBuffer.indexOf('\n', m_lineStart) < 0)
        return false;
    resumeIfRequestsWait();
    return m_turnQueued;
}

void MCsIPCServerConnection::setServedFirst(bool first)
{
    if (m_turnQueue)
        m_turnQueue->serveFirst(this, first);
}

} // namespace Scheduler
