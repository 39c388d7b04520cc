#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// The service's end of one connected local (Unix domain) stream socket. Unlike
// QLocalSocket, which takes the end of the peer's data for its leaving, it
// tells a peer that has only ended its sending half (it still reads what it is
// sent) from one that has gone both ways (hung up, or a write finds nobody).
// Lives on the thread that created it (an event loop is needed); call it only
// from there.
class MCsLocalStream : public QObject
{
    Q_OBJECT
public:
    // Takes over the connected descriptor; it is closed with this object.
    explicit MCsLocalStream(qintptr descriptor, QObject *parent = nullptr);
    ~MCsLocalStream() override;

    // -1 once closed.
    qintptr descriptor() const { return m_fd; }
    // What is written can still reach the peer: it has not gone, and
    // closeAfterWriting() has not been asked for.
    bool isConnected() const { return m_state == State::Open; }
    // The peer has ended its sending half: all it sent has been read into
    // the buffer, and nothing more is read.
    bool hasReadEnded() const { return m_readEnded; }

    // Reads ahead at most this many bytes from the peer into the buffer
    // (0: no bound); past it the peer's writes wait in the system.
    void setReadBufferSize(qint64 bytes);
    // While paused, nothing is read ahead whatever the bound; what the peer
    // sends waits in the system (readHeld() still takes it).
    void setReadPaused(bool paused);
    qint64 bytesAvailable() const { return m_readBuffer.size(); }
    QByteArray readAll();
    // Reads what the system still holds from the peer, past the read-ahead
    // bound, without waiting: at most size bytes into data; 0 when nothing
    // is left (or the stream is closed).
    qint64 readHeld(char *data, qint64 size);

    // Queues bytes for the peer and hands the system what it takes now;
    // -1 when not connected or when the peer turns out to be gone.
    qint64 write(const QByteArray &bytes);
    // Hands queued bytes to the system without waiting; true when none is
    // left queued.
    bool flush();
    qint64 bytesToWrite() const { return m_writeBuffer.size() - m_writeOffset; }
    // Bytes handed to the system that the peer has not read yet (with the
    // system's own overhead); -1 when that cannot be told.
    qint64 unreadByPeer() const;

    // Looks now whether the peer has gone both ways, which the stream would
    // otherwise notice only at its next read or write; if it has,
    // disconnected() is emitted before this returns true.
    bool checkPeerGone();

    // Reads nothing more, and closes once every queued byte was handed to
    // the system; then disconnected() (at once when nothing is queued).
    void closeAfterWriting();

    // The system's description of the last failure.
    QString errorString() const { return m_errorString; }

signals:
    void readyRead();
    // The peer has ended its sending half but still reads: what is written
    // still reaches it. Emitted once; nothing more is read.
    void readFinished();
    // Queued bytes went to the system after write() had to leave them.
    void bytesWritten(qint64 bytes);
    // The peer has gone, or closeAfterWriting() has closed the stream.
    // Emitted once. What was read and not taken stays readable.
    void disconnected();
    // A failure other than the peer leaving; disconnected() follows.
    void errorOccurred(const QString &description);

private slots:
    void onReadable();
    void onWritable();

private:
    enum class State { Open, Closing, Gone, Closed };

    // Hands queued bytes to the system; the bytes that went.
    qint64 sendQueued();
    // failure: errno of a failed call, 0 when the peer simply hung up.
    void peerGone(int failure);
    void closeNow();
    void updateReadNotifier();

    int m_fd = -1;
    State m_state = State::Open;
    bool m_readEnded = false;
    bool m_disconnectedEmitted = false;
    qint64 m_readLimit = 0;
    bool m_readPaused = false;
    QByteArray m_readBuffer;
    QByteArray m_writeBuffer;
    qsizetype m_writeOffset = 0;
    QSocketNotifier *m_readNotifier = nullptr;
    QSocketNotifier *m_writeNotifier = nullptr;
    QString m_errorString;
};
