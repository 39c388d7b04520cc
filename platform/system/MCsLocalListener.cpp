#include "platform/system/MCsLocalListener.h"

#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kBacklog = SOMAXCONN;
// How long accepting rests when no descriptor can be found even for the
// refusal, so the event loop does not spin on a listener it cannot serve.
constexpr int kRestWhenStarvedMs = 200;
// Descriptors that must be free before running out is declared over. One
// freed descriptor (a log file closed, one client gone) would otherwise end
// the episode and the next client would start another, filling the log with
// the same pair of lines while the process stays at its limit.
constexpr int kHeadroomToRecover = 8;
// While out of descriptors, how often to look whether clients have left.
constexpr int kRecoveryCheckMs = 500;
const char kReservePath[] = "/dev/null";
// Descriptors that clients may never take: the highest numbers below the
// limit stay free for the process's own files (the database's journal, a
// backup, the pipes of a started program, the log file). A quarter of the
// limit at most, so a small limit still leaves room for clients.
constexpr rlim_t kKeptForOwnFiles = 64;
constexpr rlim_t kKeptShareDivisor = 4;
const mode_t kSocketMode = 0600;
const char kStagingTemplate[] = ".kXXXXXX";

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

int openReserve()
{
    return ::open(kReservePath, O_RDONLY | O_CLOEXEC);
}

// The lowest descriptor number a client may not have. Descriptors are handed
// out lowest first, so while every client stays below it the numbers above
// stay free for the process's own files.
int clientCeiling()
{
    struct rlimit limits;
    if (::getrlimit(RLIMIT_NOFILE, &limits) != 0 || limits.rlim_cur == RLIM_INFINITY)
        return INT_MAX;
    const rlim_t kept = std::min(kKeptForOwnFiles, limits.rlim_cur / kKeptShareDivisor);
    return int(std::min<rlim_t>(limits.rlim_cur - kept, rlim_t(INT_MAX)));
}

} // namespace

MCsLocalListener::MCsLocalListener(QObject *parent)
    : QObject(parent)
{
}

MCsLocalListener::~MCsLocalListener()
{
    close();
}

bool MCsLocalListener::listen(const QString &path, QString *error)
{
    close();
    const QByteArray encoded = QFile::encodeName(path);
    struct sockaddr_un address;
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || size_t(encoded.size()) >= sizeof(address.sun_path)) {
        if (error) *error = QStringLiteral("socket path too long or empty: %1").arg(path);
        return false;
    }

    // The socket is bound in a private folder beside its place, made
    // user-only there, and only then given its name: no moment exists in
    // which another user could connect through a looser mode. The name is
    // given as a new link, which fails when the name is taken: of several
    // listeners started at once exactly one gets it, and none replaces
    // another's socket.
    // The staging name is no longer than the socket's own, so a path that
    // fits the address fits while staged as well.
    const int slash = encoded.lastIndexOf('/');
    QByteArray staging = encoded.left(slash + 1) + kStagingTemplate;
    if (!::mkdtemp(staging.data())) {
        if (error) *error = systemError(errno);
        return false;
    }
    const QByteArray bound = staging + "/s";
    auto cleanup = [&]() {
        ::unlink(bound.constData());
        ::rmdir(staging.constData());
    };
    if (size_t(bound.size()) >= sizeof(address.sun_path)) {
        cleanup();
        if (error) *error = QStringLiteral("socket path too long: %1").arg(path);
        return false;
    }
    std::memcpy(address.sun_path, bound.constData(), size_t(bound.size()));

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        if (error) *error = systemError(errno);
        cleanup();
        return false;
    }
    if (::bind(fd, reinterpret_cast<struct sockaddr *>(&address), sizeof(address)) != 0
        || ::chmod(bound.constData(), kSocketMode) != 0 || ::listen(fd, kBacklog) != 0
        || ::link(bound.constData(), encoded.constData()) != 0) {
        const int code = errno;
        ::close(fd);
        cleanup();
        if (error) *error = systemError(code);
        return false;
    }
    cleanup();

    struct stat info;
    if (::stat(encoded.constData(), &info) != 0) {
        const int code = errno;
        ::close(fd);
        if (error) *error = systemError(code);
        return false;
    }
    m_fd = fd;
    m_path = path;
    m_device = quint64(info.st_dev);
    m_inode = quint64(info.st_ino);
    m_reserveFd = openReserve();
    m_exhausted = false;
    m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &MCsLocalListener::onReadable);
    return true;
}

void MCsLocalListener::close()
{
    if (m_notifier) {
        m_notifier->setEnabled(false);
        delete m_notifier;
        m_notifier = nullptr;
    }
    if (m_resumeTimer) {
        delete m_resumeTimer;
        m_resumeTimer = nullptr;
    }
    if (m_recoveryTimer) {
        delete m_recoveryTimer;
        m_recoveryTimer = nullptr;
    }
    if (m_fd >= 0) {
        const bool ours = socketFileIsOurs();
        ::close(m_fd);
        m_fd = -1;
        if (ours)
            ::unlink(QFile::encodeName(m_path).constData());
    }
    if (m_reserveFd >= 0) {
        ::close(m_reserveFd);
        m_reserveFd = -1;
    }
    m_path.clear();
}

bool MCsLocalListener::socketFileIsOurs() const
{
    if (m_fd < 0)
        return false;
    struct stat info;
    if (::lstat(QFile::encodeName(m_path).constData(), &info) != 0)
        return false;
    return S_ISSOCK(info.st_mode) && quint64(info.st_dev) == m_device && quint64(info.st_ino) == m_inode;
}

bool MCsLocalListener::serverAnswers(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct sockaddr_un address;
    std::memset(&address, 0, sizeof(address));
    if (encoded.isEmpty() || size_t(encoded.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    int rc = 0;
    do {
        rc = ::connect(fd, reinterpret_cast<const struct sockaddr *>(&address), sizeof(address));
    } while (rc != 0 && errno == EINTR);
    // A local connect is decided at once: refused (nobody listens, or no
    // such socket), or accepted into the queue; a full queue still means a
    // live server.
    const bool answers = rc == 0 || errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return answers;
}

void MCsLocalListener::closeDescriptor(qintptr descriptor)
{
    if (descriptor >= 0)
        ::close(int(descriptor));
}

void MCsLocalListener::onReadable()
{
    while (m_fd >= 0) {
        const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= clientCeiling()) {
            // The newest client would take a descriptor kept for the
            // process's own files: it is let go at once, as when none is left.
            ::close(client);
            beginExhaustion();
            continue;
        }
        if (client >= 0) {
            if (m_reserveFd < 0)
                m_reserveFd = openReserve();
            recoverIfHeadroom();
            emit newConnection(qintptr(client));
            continue;
        }
        switch (errno) {
        case EAGAIN:
#if EAGAIN != EWOULDBLOCK
        case EWOULDBLOCK:
#endif
            return;
        case EINTR:
        case ECONNABORTED:
        case EPROTO:
            continue;
        case EMFILE:
        case ENFILE:
            if (!dropNewest())
                return;
            continue;
        case ENOBUFS:
        case ENOMEM:
            pause();
            return;
        default: {
            const QString reason = systemError(errno);
            if (m_notifier)
                m_notifier->setEnabled(false);
            emit failed(reason);
            return;
        }
        }
    }
}

bool MCsLocalListener::dropNewest()
{
    if (m_reserveFd < 0)
        m_reserveFd = openReserve();
    if (m_reserveFd < 0) {
        // Not even the reserve: rest a moment; the connection waits in the
        // backlog and is served once descriptors are back.
        pause();
        return false;
    }
    ::close(m_reserveFd);
    m_reserveFd = -1;
    const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    const int acceptError = errno;
    if (client >= 0)
        ::close(client);
    beginExhaustion();
    m_reserveFd = openReserve();
    if (client < 0) {
        // Nothing left to drop, or the system itself is out of descriptors:
        // rest rather than spin.
        if (acceptError != EAGAIN && acceptError != EWOULDBLOCK)
            pause();
        return false;
    }
    if (m_reserveFd < 0) {
        pause();
        return false;
    }
    return true;
}

void MCsLocalListener::beginExhaustion()
{
    if (m_exhausted)
        return;
    m_exhausted = true;
    emit descriptorsExhausted();
    // Clients leave without anybody knocking: the end of the episode is
    // noticed by looking, not only on the next accepted connection.
    if (!m_recoveryTimer) {
        m_recoveryTimer = new QTimer(this);
        m_recoveryTimer->setInterval(kRecoveryCheckMs);
        connect(m_recoveryTimer, &QTimer::timeout, this, &MCsLocalListener::recoverIfHeadroom);
    }
    m_recoveryTimer->start();
}

void MCsLocalListener::recoverIfHeadroom()
{
    if (!m_exhausted || !hasHeadroom())
        return;
    m_exhausted = false;
    if (m_recoveryTimer)
        m_recoveryTimer->stop();
    if (m_reserveFd < 0)
        m_reserveFd = openReserve();
    emit descriptorsAvailable();
}

bool MCsLocalListener::hasHeadroom() const
{
    // The probes take the lowest free numbers, as the next clients would.
    const int ceiling = clientCeiling();
    int probes[kHeadroomToRecover];
    int opened = 0;
    bool belowCeiling = true;
    while (opened < kHeadroomToRecover) {
        const int fd = ::open(kReservePath, O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            break;
        probes[opened++] = fd;
        belowCeiling = belowCeiling && fd < ceiling;
    }
    for (int i = 0; i < opened; ++i)
        ::close(probes[i]);
    return opened == kHeadroomToRecover && belowCeiling;
}

void MCsLocalListener::pause()
{
    if (!m_notifier)
        return;
    m_notifier->setEnabled(false);
    if (!m_resumeTimer) {
        m_resumeTimer = new QTimer(this);
        m_resumeTimer->setSingleShot(true);
        connect(m_resumeTimer, &QTimer::timeout, this, [this]() {
            if (m_notifier)
                m_notifier->setEnabled(true);
        });
    }
    m_resumeTimer->start(kRestWhenStarvedMs);
}

void MCsLocalListener::acceptWaiting()
{
    // Not while paused for want of memory or descriptors: the pause is what
    // lets the system recover.
    if (m_fd >= 0 && m_notifier && m_notifier->isEnabled())
        onReadable();
}
