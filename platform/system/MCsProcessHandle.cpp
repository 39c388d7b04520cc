#include "platform/system/MCsProcessHandle.h"

#include "platform/system/MCsProcessList.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const char kUidField[] = "Uid:";

// Debian 12's C library declares the pidfd calls without C linkage, so they
// are made as system calls directly.
int openPidfd(pid_t pid)
{
    return int(::syscall(SYS_pidfd_open, pid, 0));
}

int signalPidfd(int fd, int signalNumber)
{
    return int(::syscall(SYS_pidfd_send_signal, fd, signalNumber, nullptr, 0));
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

MCsProcessHandle::~MCsProcessHandle()
{
    close();
}

bool MCsProcessHandle::realUserId(qint64 pid, quint32 *uid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // "Uid:\t<real>\t<effective>\t<saved>\t<filesystem>"
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.startsWith(kUidField))
            continue;
        const QList<QByteArray> fields = line.mid(int(sizeof(kUidField) - 1)).simplified().split(' ');
        bool ok = false;
        const quint32 value = fields.isEmpty() ? 0 : fields.first().toUInt(&ok);
        if (ok && uid)
            *uid = value;
        return ok;
    }
    return false;
}

bool MCsProcessHandle::open(qint64 pid, QString *error)
{
    close();
    if (pid <= 0 || pid == ::getpid()) {
        if (error) *error = QStringLiteral("refusing to hold process %1").arg(pid);
        return false;
    }
    const int fd = openPidfd(pid_t(pid));
    if (fd < 0) {
        if (errno == ESRCH) {
            if (error) *error = QStringLiteral("process %1 is gone").arg(pid);
            return false;
        }
        // No pidfds (old kernel, filtered call): fall back to the plain id.
        if (errno != ENOSYS && errno != EPERM) {
            if (error) *error = systemError(errno);
            return false;
        }
    }
    // Read the owner only now: the pidfd pins the process, so the /proc entry
    // read below is the held process as long as it is still alive afterwards.
    quint32 uid = 0;
    const bool known = realUserId(pid, &uid);
    const quint32 own = quint32(::getuid());
    if (!known || uid != own) {
        if (fd >= 0)
            ::close(fd);
        if (error) {
            *error = known ? QStringLiteral("process %1 belongs to uid %2, not to uid %3").arg(pid).arg(uid).arg(own)
                           : QStringLiteral("the owner of process %1 cannot be read").arg(pid);
        }
        return false;
    }
    m_pid = pid;
    m_pidfd = fd;
    if (!isAlive()) {
        close();
        if (error) *error = QStringLiteral("process %1 is gone").arg(pid);
        return false;
    }
    return true;
}

void MCsProcessHandle::close()
{
    if (m_pidfd >= 0)
        ::close(m_pidfd);
    m_pidfd = -1;
    m_pid = 0;
}

QString MCsProcessHandle::imagePath() const
{
    if (m_pid <= 0)
        return QString();
    return MCsProcessList::imagePathOf(m_pid);
}

bool MCsProcessHandle::isAlive() const
{
    if (m_pid <= 0)
        return false;
    if (m_pidfd < 0)
        return MCsProcessList::isAlive(m_pid);
    // A pidfd becomes readable once its process has ended.
    struct pollfd p;
    p.fd = m_pidfd;
    p.events = POLLIN;
    p.revents = 0;
    const int n = ::poll(&p, 1, 0);
    return n == 0;
}

bool MCsProcessHandle::sendSignal(int signalNumber, QString *error)
{
    if (m_pid <= 0) {
        if (error) *error = QStringLiteral("no process held");
        return false;
    }
    if (m_pidfd < 0) {
        // Without a pidfd the id may have passed to a new process meanwhile:
        // at least never signal one of another user.
        quint32 uid = 0;
        if (!realUserId(m_pid, &uid))
            return true; // gone
        if (uid != quint32(::getuid())) {
            if (error) *error = QStringLiteral("process %1 now belongs to uid %2").arg(m_pid).arg(uid);
            return false;
        }
    }
    const int rc = m_pidfd >= 0 ? signalPidfd(m_pidfd, signalNumber)
                                : ::kill(pid_t(m_pid), signalNumber);
    if (rc == 0 || errno == ESRCH)
        return true;
    if (error) *error = systemError(errno);
    return false;
}

bool MCsProcessHandle::requestEnd(QString *error)
{
    return sendSignal(SIGTERM, error);
}

bool MCsProcessHandle::forceEnd(QString *error)
{
    return sendSignal(SIGKILL, error);
}
