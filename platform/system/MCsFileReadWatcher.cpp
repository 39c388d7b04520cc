#include "platform/system/MCsFileReadWatcher.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
// Room for many events at once; each is a header and a name of up to NAME_MAX.
constexpr size_t kEventBufferBytes = 16 * (sizeof(struct inotify_event) + 256);
} // namespace

MCsFileReadWatcher::MCsFileReadWatcher(QObject *parent)
    : QObject(parent)
{
}

MCsFileReadWatcher::~MCsFileReadWatcher()
{
    stop();
}

bool MCsFileReadWatcher::watch(const QString &path, QString *error)
{
    stop();
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Only a close after reading counts: the writer's own close (after
    // writing) came before the watch, and looking at the file's
    // attributes opens nothing.
    if (::inotify_add_watch(fd, QFile::encodeName(path).constData(), IN_CLOSE_NOWRITE) < 0) {
        if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &MCsFileReadWatcher::onReadable);
    return true;
}

void MCsFileReadWatcher::stop()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void MCsFileReadWatcher::onReadable()
{
    alignas(struct inotify_event) char buffer[kEventBufferBytes];
    bool wasRead = false;
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const struct inotify_event *>(buffer + at);
            wasRead = wasRead || (event->mask & IN_CLOSE_NOWRITE);
            at += ssize_t(sizeof(struct inotify_event) + event->len);
        }
    }
    if (!wasRead)
        return;
    stop();
    emit read();
}
