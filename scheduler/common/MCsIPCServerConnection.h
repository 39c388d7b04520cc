#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "platform/system/MCsProcessList.h"

class MCsLocalStream;

namespace Scheduler {

class MCsReplyBudget;
class MCsTurnQueue;

// One client of the scheduler pipe: cuts the byte stream into lines, answers transport
// errors itself and hands each request to its owner, a few per turn between other clients,
// and keeps what its unread replies hold within its own bound and the budget all share.
// Lives on the service's event-loop thread; call it only from there.
// Lifetime: a request may handle events while it is served (a backup, a restore waiting for
// programs), and its client may leave or the server drop it meanwhile. Whoever ends a
// connection calls dispose() (or finishAfterPendingRequests() when the client has left),
// never delete: inside a turn the deletion waits until the turn is over, so every frame of
// the request (the server's relay, the daemon's handler) keeps a valid connection to the
// end. Of the whole lines a client that leaves sent and that were not served yet, every
// request that changes something is carried out in its turns, which keep their place among
// the other clients' as if it were still there (so its changes land in the order sent,
// before a change another client sent later), their replies dropped (requests that only
// ask, and long maintenance commands past the first, are dropped: no one waits for them);
// a connection the server drops has no further line handled. A client that only ends its
// sending half has not left: every whole line it sent is served and answered in its turn,
// then the connection closes; should it go altogether before that, the rule above applies
// to what was not served yet.
class MCsIPCServerConnection : public QObject
{
    Q_OBJECT
public:
    // A request line longer than this is answered with an error and the
    // connection is closed, so one client cannot grow the service's memory.
    static constexpr qsizetype kMaxRequestLineBytes = 16 * 1024 * 1024;

    // Lines handled in one go before the event loop (and so every other
    // client) gets a turn; the rest of a batch follows from the event loop.
    static constexpr int kMaxLinesPerTurn = 16;
    // Time one turn may take: the line that crosses it is finished, then the
    // others get their turn, so a client waits for at most one request of
    // another client's batch, however slow its requests are.
    static constexpr int kMaxTurnMs = 10;
    // Reply bytes waiting for a client that does not read them, beyond which
    // its requests are left unread until it has taken its replies.
    static constexpr qint64 kMaxQueuedReplyBytes = 1024 * 1024;
    // What is read ahead from the client at most while its lines wait (what
    // was taken and what the socket holds together; a line longer than this
    // is read on until it ends); past it the client's own writes block.
    // Of what a client that has left sent and was not served yet (what was
    // read ahead and what the system held for it), every whole line is still
    // carried out, in the order sent, together at most kMaxRequestLineBytes,
    // but for requests whose whole effect is their reply (lists, counts,
    // gets, pings: no one is left to read it) and every database backup,
    // restore or log export after the first (each holds the store for long);
    // what is dropped is counted in one log line.
    static constexpr qint64 kSocketReadAheadBytes = 256 * 1024;
    // How soon, and then how seldom at most, a client that was refused a
    // reply is looked at again to see whether it has read it (nothing tells
    // when it takes what the system already holds for it).
    static constexpr int kReadCheckFirstMs = 10;
    static constexpr int kReadCheckMaxMs = 1000;

    // Where the client is, as seen when its connection was accepted (the
    // process may end right after it connected, so this is taken at once).
    struct PeerOrigin
    {
        // The peer's place below the service's own child processes.
        MCsProcessList::Descent descent = MCsProcessList::Descent::Unrelated;
        // FromChild: the service's child process it is or descends from.
        MCsProcessStamp program;
        // The peer's process id when it connected (0: not known).
        qint64 peerPid = 0;
        // When the connection was accepted, on the monotonic clock in ms.
        qint64 acceptedAtMs = 0;
    };

    // Takes over socket (becomes its parent).
    MCsIPCServerConnection(MCsLocalStream *socket, QObject *parent = nullptr);
    ~MCsIPCServerConnection() override;

    void setPeerOrigin(const PeerOrigin &origin) { m_peerOrigin = origin; }
    const PeerOrigin &peerOrigin() const { return m_peerOrigin; }

    // A new UUID without braces, made at construction.
    QString connectionId() const;

    // Ends the connection: deleted later, or once the turn that serves a
    // request is over when one is (see the class comment).
    void dispose();
    // The client has left: what it sent before leaving is taken from the
    // socket at once, and what only asks and the maintenance commands past
    // the first are dropped (see kSocketReadAheadBytes); the rest is carried
    // out in its turns as if it were still there (a write it sent is not
    // lost because it did not wait for the answer, nor overtaken by a later
    // one of another client), their replies dropped; then dispose().
    void finishAfterPendingRequests();
    // The client has left or the connection is ending: nothing sent now
    // reaches anyone, and nothing should be kept for this client.
    bool hasEnded() const { return m_peerLeft || m_closing; }
    // The client has left (what it left may still be served).
    bool hasLeft() const { return m_peerLeft; }

    // Writes reply as one compact JSON line; false when not connected or
    // not every byte could be handed to the socket. A reply that does not fit
    // the shared budget is replaced by a SERVICE_BUSY refusal with its id.
    bool sendResponse(const QJsonObject &reply);

    // For the request in hand (the one messageReceived is delivering): when
    // the same request's last reply was larger than the shared budget has
    // room for now, answers it with the SERVICE_BUSY refusal at once and
    // returns true, so its work is not done for a reply that would be
    // refused. False: handle it and answer with sendResponse().
    bool refuseIfReplyCannotFit();

    // For the request in hand: it is not served now but kept, and the
    // connection takes no turn (its later requests wait behind it, in order)
    // until the turn queue resumes the held connections; then the request is
    // delivered again, first. Its owner answers it then, not now.
    void holdRequestInHand();
    // Called by the turn queue: the held request may be served again.
    void resumeHeldRequest();
    bool isHoldingRequest() const { return m_holding; }

    // The budget the unread replies of all connections share; none: only
    // this connection's own bound applies.
    void setReplyBudget(MCsReplyBudget *budget);

    // The queue that gives the connections of one server their turns; the
    // server sets it before the connection sees its first event, and no
    // request is served without it.
    void setTurnQueue(MCsTurnQueue *queue);
    // Called by the turn queue: handles one turn of the waiting requests.
    void takeQueuedTurn();
    // Answered before, and every reply read by the client.
    bool isCaughtUp() const;

    // Reply bytes handed to the socket and not yet taken by the client.
    qint64 queuedReplyBytes() const;
    // Request bytes read or waiting in the socket but not handled yet.
    qint64 pendingRequestBytes() const;
    // Requests not handled yet: bytes as above, or a held request.
    bool hasPendingRequests() const;
    // True while requests are left unread because the client's replies pile
    // up, or some are unread while all clients' unread replies fill the
    // shared budget, or it has not yet read a reply that was refused.
    bool isWaitingForClientToRead() const;

    // Lists the requests not handled yet, in order: a held one first, then
    // each whole line that holds a JSON object, within the bounds any client
    // is read to: a client that has gone is noticed now and what it left
    // taken as for any client that leaves; from one still there at most
    // kSocketReadAheadBytes are held unread, and nothing more is taken while
    // its replies pile up. They are served in their turns as before; none
    // for a connection that is ending.
    QList<QJsonObject> unhandledRequests();

    // For a server about to end: true while this connection has whole
    // requests of its client left to answer (held, taken, or sent and within
    // the read-ahead bound, taken now) and a turn for them is under way or
    // asked for; false once every whole line it sent has been answered, or
    // its client leaves its replies unread (isWaitingForClientToRead) or has
    // gone, or the connection is ending. Turns serve them as before.
    bool hasRequestsToAnswer();

    // While set, this connection's turns come before every other client's
    // (see MCsTurnQueue::serveFirst).
    void setServedFirst(bool first);

signals:
    void disconnected();
    void messageReceived(const QJsonObject &request);
    void error(const QString &description);

private slots:
    void onReadyRead();
    void onBytesWritten();
    void onReadFinished();
    void onDisconnected();
    void onSocketError(const QString &description);
    void onReplyRoomAvailable();

private:
    bool takeLine(QByteArray *line);
    void scheduleTurn();
    void serveTurn();
    void processLine(const QByteArray &line);
    void deliverRequest(const QJsonObject &request);
    // The client has gone: takes what it left in the socket (before the
    // socket closes and drops it) and keeps of it only what is carried out.
    void takeLeftover();
    void refuseOversizedLine();
    // Bytes were appended to the read buffer from index from on.
    void noteLinesTaken(qsizetype from);
    // Lets the socket read ahead only what the bound leaves beside the whole
    // lines already taken.
    void limitReadAhead();
    void sendTransportError(const QString &code, const QString &message);
    void resumeIfRequestsWait();
    // Takes what the socket and the system hold from a client still there,
    // up to the read-ahead bound and not while its replies pile up, and asks
    // for a turn when that brought anything.
    void takeReadAhead();
    // isWaitingForClientToRead(), after forgetting a refusal the client has
    // read, and with a later look arranged when only the system holds what
    // it has not read.
    bool mustWaitForClient();
    bool peerHoldsUnread() const;
    // The client has ended its sending half and every whole line it sent has
    // been served: the connection closes once the replies are written.
    void endAfterLastReply();
    // Queues reply bytes on the socket and accounts them; false when not
    // every byte could be handed over.
    bool writeReply(const QByteArray &bytes);
    void refuse(const QByteArray &refusal);
    // Tells the budget how this connection's queued reply bytes changed.
    void accountQueuedBytes();

    MCsLocalStream *m_socket = nullptr;
    QByteArray m_readBuffer;
    // Where the next unhandled line starts in m_readBuffer, and how far the
    // buffer is known to hold no line feed.
    qsizetype m_lineStart = 0;
    qsizetype m_scannedTo = 0;
    // Where the last whole line taken into m_readBuffer ends.
    qsizetype m_linesEnd = 0;
    bool m_turnQueued = false;
    bool m_serving = false;
    QString m_connectionId;
    bool m_closing = false;
    // dispose() was called while a turn was serving: delete when it ends.
    bool m_disposeAfterTurn = false;
    // The client has left; what it sent before is still being served.
    bool m_peerLeft = false;
    // The client has ended its sending half (it still reads): what it sent
    // is served and answered, then the connection closes.
    bool m_peerDoneSending = false;
    // What it left has been taken and cut to the bound.
    bool m_leftoverTaken = false;
    // A request held by its owner (holdRequestInHand), delivered again first.
    QJsonObject m_heldRequest;
    bool m_hasHeldRequest = false;
    // Held: no turn until resumeHeldRequest().
    bool m_holding = false;
    QPointer<MCsReplyBudget> m_replyBudget;
    QPointer<MCsTurnQueue> m_turnQueue;
    bool m_answered = false;
    // This connection's queued reply bytes as the budget last heard them.
    qint64 m_accountedReplyBytes = 0;
    // The request messageReceived is delivering, until it is answered.
    QJsonObject m_requestInHand;
    bool m_hasRequestInHand = false;
    // A reply was refused and the client has not read everything since.
    bool m_refusedUnread = false;
    QTimer m_readCheck;
    int m_readCheckMs = kReadCheckFirstMs;
    PeerOrigin m_peerOrigin;
};

} // namespace Scheduler
