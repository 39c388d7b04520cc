#include "platform/system/MCsLocalStream.h"

#include "platform/system/MCsLocalPeer.h"

#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// What one read notification takes from the system at most.
constexpr qint64 kReadChunkBytes = 64 * 1024;
// Bytes already sent are cut from the front of the queue once this many
// have gathered, not after every partial send.
constexpr qsizetype kCompactWriteBufferBytes = 1024 * 1024;

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The peer's leaving, as the system reports it on a read or a write.
bool meansPeerGone(int code)
{
    return code == EPIPE || code == ECONNRESET || code == ENOTCONN;
}

} // namespace

MCsLocalStream::MCsLocalStream(qintptr descriptor, QObject *parent)
    : QObject(parent)
    , m_fd(int(descriptor))
{
    if (m_fd < 0) {
        m_state = State::Closed;
        return;
    }
    const int flags = ::fcntl(m_fd, F_GETFL);
    if (flags < 0 || ::fcntl(m_fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        // A blocking descriptor would stall the event loop on the first
        // client that stops reading: such a stream is not used.
        m_errorString = systemError(errno);
        closeNow();
        return;
    }
    m_readNotifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &MCsLocalStream::onReadable);
    m_writeNotifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Write, this);
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &MCsLocalStream::onWritable);
}

MCsLocalStream::~MCsLocalStream()
{
    // What is still queued gets one last chance without waiting.
    if (m_state == State::Open || m_state == State::Closing)
        sendQueued();
    closeNow();
}

void MCsLocalStream::setReadBufferSize(qint64 bytes)
{
    m_readLimit = qMax<qint64>(0, bytes);
    updateReadNotifier();
}

void MCsLocalStream::setReadPaused(bool paused)
{
    m_readPaused = paused;
    updateReadNotifier();
}

QByteArray MCsLocalStream::readAll()
{
    QByteArray taken;
    taken.swap(m_readBuffer);
    updateReadNotifier();
    return taken;
}

qint64 MCsLocalStream::readHeld(char *data, qint64 size)
{
    if (m_fd < 0 || size <= 0)
        return 0;
    for (;;) {
        const ssize_t got = ::recv(m_fd, data, size_t(size), MSG_DONTWAIT);
        if (got >= 0)
            return qint64(got);
        if (errno != EINTR)
            return 0;
    }
}

qint64 MCsLocalStream::write(const QByteArray &bytes)
{
    if (m_state != State::Open)
        return -1;
    m_writeBuffer.append(bytes);
    sendQueued();
    return m_state == State::Open ? bytes.size() : -1;
}

bool MCsLocalStream::flush()
{
    if (m_state == State::Open || m_state == State::Closing)
        sendQueued();
    return bytesToWrite() == 0;
}

qint64 MCsLocalStream::unreadByPeer() const
{
    return MCsLocalPeer::unreadByPeer(m_fd);
}

bool MCsLocalStream::checkPeerGone()
{
    if (m_state == State::Gone || m_state == State::Closed)
        return true;
    pollfd fd{m_fd, 0, 0};
    // POLLHUP only when both directions are shut: a peer that has ended its
    // sending half alone gives POLLRDHUP, and still reads.
    if (::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR))) {
        peerGone(0);
        return true;
    }
    return false;
}

void MCsLocalStream::closeAfterWriting()
{
    if (m_state != State::Open)
        return;
    m_state = State::Closing;
    updateReadNotifier();
    sendQueued();
    if (m_state == State::Closing && bytesToWrite() == 0) {
        closeNow();
        if (!std::exchange(m_disconnectedEmitted, true))
            emit disconnected();
    }
}

void MCsLocalStream::onReadable()
{
    if (m_state != State::Open || m_readEnded)
        return;
    const qint64 room = m_readPaused ? 0 : m_readLimit > 0 ? m_readLimit - m_readBuffer.size() : kReadChunkBytes;
    if (room <= 0) {
        updateReadNotifier();
        return;
    }
    const qint64 chunk = std::min(room, kReadChunkBytes);
    const qsizetype before = m_readBuffer.size();
    m_readBuffer.resize(before + chunk);
    ssize_t got = -1;
    do {
        got = ::recv(m_fd, m_readBuffer.data() + before, size_t(chunk), MSG_DONTWAIT);
    } while (got < 0 && errno == EINTR);
    const int code = errno;
    m_readBuffer.resize(before + qMax<qsizetype>(0, got));
    if (got > 0) {
        updateReadNotifier();
        emit readyRead();
        return;
    }
    if (got < 0) {
        if (code == EAGAIN || code == EWOULDBLOCK)
            return;
        peerGone(code);
        return;
    }
    // The end of the peer's data. A peer that closed its socket has shut
    // both directions at once (the system marks both before it wakes this
    // reader): that is a hang-up. Otherwise only its sending half is shut,
    // and it still reads.
    if (checkPeerGone())
        return;
    m_readEnded = true;
    // The end of data stays readable for good: watching it would spin.
    updateReadNotifier();
    emit readFinished();
}

void MCsLocalStream::onWritable()
{
    const qint64 sent = sendQueued();
    if (m_state != State::Open && m_state != State::Closing)
        return;
    const QPointer<MCsLocalStream> alive(this);
    if (sent > 0)
        emit bytesWritten(sent);
    if (!alive)
        return;
    if (m_state == State::Closing && bytesToWrite() == 0) {
        closeNow();
        if (!std::exchange(m_disconnectedEmitted, true))
            emit disconnected();
    }
}

qint64 MCsLocalStream::sendQueued()
{
    qint64 sent = 0;
    while (m_fd >= 0 && bytesToWrite() > 0) {
        const ssize_t n = ::send(m_fd, m_writeBuffer.constData() + m_writeOffset, size_t(bytesToWrite()),
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            m_writeOffset += n;
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        peerGone(n < 0 ? errno : EPIPE);
        return sent;
    }
    if (bytesToWrite() == 0) {
        m_writeBuffer.clear();
        m_writeOffset = 0;
    } else if (m_writeOffset >= kCompactWriteBufferBytes) {
        m_writeBuffer.remove(0, m_writeOffset);
        m_writeOffset = 0;
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(m_fd >= 0 && bytesToWrite() > 0);
    return sent;
}

void MCsLocalStream::peerGone(int failure)
{
    if (m_state == State::Gone || m_state == State::Closed)
        return;
    const bool wasClosing = m_state == State::Closing;
    m_state = State::Gone;
    // Nothing more reaches the peer; what it sent and the system still holds
    // stays readable (readHeld) until the stream is closed.
    m_writeBuffer.clear();
    m_writeOffset = 0;
    if (m_readNotifier)
        m_readNotifier->setEnabled(false);
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(false);
    if (wasClosing)
        closeNow();
    const QPointer<MCsLocalStream> alive(this);
    if (failure != 0 && !meansPeerGone(failure)) {
        m_errorString = systemError(failure);
        emit errorOccurred(m_errorString);
    } else {
        m_errorString = QStringLiteral("the peer closed the connection");
    }
    if (alive && !std::exchange(m_disconnectedEmitted, true))
        emit disconnected();
}

void MCsLocalStream::closeNow()
{
    delete m_readNotifier;
    m_readNotifier = nullptr;
    delete m_writeNotifier;
    m_writeNotifier = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_writeBuffer.clear();
    m_writeOffset = 0;
    m_state = State::Closed;
}

void MCsLocalStream::updateReadNotifier()
{
    if (!m_readNotifier)
        return;
    const bool room = !m_readPaused && (m_readLimit <= 0 || m_readBuffer.size() < m_readLimit);
    m_readNotifier->setEnabled(m_state == State::Open && !m_readEnded && room);
}
