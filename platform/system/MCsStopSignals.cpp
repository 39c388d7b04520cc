#include "platform/system/MCsStopSignals.h"

#include <QScopeGuard>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>

namespace {

// The write end of the self-pipe; the handler may only do async-signal-safe
// work, so it writes the signal number and the event loop does the rest.
std::atomic<int> g_writeFd{-1};
int g_readFd = -1;

extern "C" void onStopSignal(int signalNumber)
{
    const int fd = g_writeFd.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        const ssize_t ignored = ::write(fd, &byte, 1);
        (void)ignored;
    }
}

void installHandler(int signalNumber, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signalNumber, &action, nullptr);
}

// The signals a watcher may take; held back from the start of main() until
// the watcher is there (see holdUntilWatched).
sigset_t stopSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

void releaseHeldSignals()
{
    const sigset_t set = stopSignalSet();
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

} // namespace

void MCsStopSignals::holdUntilWatched()
{
    const sigset_t set = stopSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

MCsStopSignals::MCsStopSignals(bool includeInterrupt, bool includeHangUp, QObject *parent)
    : QObject(parent)
    , m_includeInterrupt(includeInterrupt)
    , m_includeHangUp(includeHangUp)
{
    // Whatever came while held is delivered on release: to the handlers when
    // they are installed, else by the default action, as without a watcher.
    const auto release = qScopeGuard([] { releaseHeldSignals(); });
    if (g_writeFd.load() >= 0)
        return;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_readFd = fds[0];
    g_writeFd.store(fds[1]);
    m_notifier = new QSocketNotifier(g_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &MCsStopSignals::onReadable);
    installHandler(SIGTERM, onStopSignal);
    if (m_includeInterrupt)
        installHandler(SIGINT, onStopSignal);
    if (m_includeHangUp)
        installHandler(SIGHUP, onStopSignal);
}

MCsStopSignals::~MCsStopSignals()
{
    if (!m_notifier)
        return;
    installHandler(SIGTERM, SIG_DFL);
    if (m_includeInterrupt)
        installHandler(SIGINT, SIG_DFL);
    if (m_includeHangUp)
        installHandler(SIGHUP, SIG_DFL);
    const int writeFd = g_writeFd.exchange(-1);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(writeFd);
    ::close(g_readFd);
    g_readFd = -1;
}

QString MCsStopSignals::signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGTERM: return QStringLiteral("SIGTERM");
    case SIGINT: return QStringLiteral("SIGINT");
    case SIGHUP: return QStringLiteral("SIGHUP");
    default: return QStringLiteral("signal %1").arg(signalNumber);
    }
}

void MCsStopSignals::onReadable()
{
    unsigned char byte = 0;
    int last = 0;
    while (::read(g_readFd, &byte, 1) == 1)
        last = byte;
    if (last != 0)
        emit stopRequested(last);
}
