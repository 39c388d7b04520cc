#pragma once

// Crowds of clients on the Kestrine socket for the service's black-box tests,
// each crowd driven by a thread of its own so that it goes on while the test
// waits in blocking calls:
// - writers: send one request line after another and never read a reply
//   (their receive buffer kept small), for as long as the service takes them;
// - readers: send a batch of requests at once, read every reply, and again.
// Plus what the tests measure of the service: its resident memory.

#include "LocalSocketFd.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class FloodClients
{
public:
    enum class Kind { Writers, Readers };

    // Requests per batch of a reader.
    static constexpr int kReaderBatch = 20;

    ~FloodClients() { stop(); }

    // Connects count clients of the kind, each sending line (a whole request
    // line with its line feed) over and over; false when one cannot connect.
    bool start(const QString &socketPath, int count, Kind kind, const QByteArray &line)
    {
        m_kind = kind;
        m_block.clear();
        // A block of whole lines, so that any part of it the system takes
        // leaves the stream a sequence of whole requests.
        const int lines = kind == Kind::Writers ? qMax(1, int(kWriterBlockBytes / line.size())) : kReaderBatch;
        for (int i = 0; i < lines; ++i)
            m_block.append(line);
        for (int i = 0; i < count; ++i) {
            const int fd = connectLocalSocket(socketPath, true, kind == Kind::Writers ? kWriterReceiveBuffer : 0);
            if (fd < 0)
                return false;
            m_clients.push_back(Client{fd});
        }
        m_running = true;
        m_thread = std::thread([this]() { run(); });
        return true;
    }

    void stop()
    {
        if (m_thread.joinable()) {
            m_running = false;
            m_thread.join();
        }
        for (Client &c : m_clients)
            ::close(c.fd);
        m_clients.clear();
    }

    // Request bytes the service has taken from the clients so far.
    qint64 bytesSent() const { return m_sent.load(); }
    // Whole replies the readers have read so far.
    qint64 repliesRead() const { return m_replies.load(); }
    // Connection failures (a client the service closed).
    int failures() const { return m_failures.load(); }

    // The resident memory of process pid in KiB, 0 when it cannot be read.
    static qint64 residentKiB(qint64 pid)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &l : status.readAll().split('\n')) {
            if (l.startsWith("VmRSS:"))
                return l.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
        return 0;
    }

private:
    static constexpr qint64 kWriterBlockBytes = 64 * 1024;
    // A client that does not read takes as little as the system allows.
    static constexpr int kWriterReceiveBuffer = 4096;
    static constexpr int kPollMs = 20;

    struct Client
    {
        int fd = -1;
        qsizetype offset = 0; // where the next write starts in the block
        int awaited = 0;      // replies a reader still waits for
        bool dead = false;
    };

    void run()
    {
        std::vector<pollfd> fds(m_clients.size());
        char buffer[64 * 1024];
        while (m_running) {
            for (size_t i = 0; i < m_clients.size(); ++i) {
                Client &c = m_clients[i];
                short events = 0;
                if (!c.dead) {
                    if (m_kind == Kind::Writers)
                        events = POLLOUT;
                    else
                        events = c.awaited > 0 ? POLLIN : POLLOUT;
                }
                fds[i] = pollfd{c.dead ? -1 : c.fd, events, 0};
            }
            if (::poll(fds.data(), nfds_t(fds.size()), kPollMs) <= 0)
                continue;
            for (size_t i = 0; i < m_clients.size(); ++i) {
                Client &c = m_clients[i];
                if (c.dead || fds[i].revents == 0)
                    continue;
                if (fds[i].revents & (POLLERR | POLLHUP | POLLNVAL)) {
                    c.dead = true;
                    ++m_failures;
                    continue;
                }
                if (m_kind == Kind::Readers && c.awaited > 0) {
                    const ssize_t got = ::recv(c.fd, buffer, sizeof(buffer), MSG_DONTWAIT);
                    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
                        c.dead = true;
                        ++m_failures;
                        continue;
                    }
                    for (ssize_t k = 0; k < got; ++k) {
                        if (buffer[k] == '\n') {
                            --c.awaited;
                            ++m_replies;
                        }
                    }
                    continue;
                }
                // Writers write whatever the system takes, and again; a
                // reader writes its whole batch, then reads.
                for (;;) {
                    const ssize_t put = ::send(c.fd, m_block.constData() + c.offset, size_t(m_block.size() - c.offset),
                                               MSG_DONTWAIT | MSG_NOSIGNAL);
                    if (put <= 0) {
                        if (put < 0 && errno != EAGAIN && errno != EINTR) {
                            c.dead = true;
                            ++m_failures;
                        }
                        break;
                    }
                    m_sent += put;
                    c.offset += put;
                    if (c.offset == m_block.size()) {
                        c.offset = 0;
                        if (m_kind == Kind::Readers) {
                            c.awaited = kReaderBatch;
                            break;
                        }
                    }
                }
            }
        }
    }

    Kind m_kind = Kind::Writers;
    QByteArray m_block;
    std::vector<Client> m_clients;
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<qint64> m_sent{0};
    std::atomic<qint64> m_replies{0};
    std::atomic<int> m_failures{0};
};
