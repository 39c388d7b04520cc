#include "platform/system/MCsProcessList.h"

#include "platform/system/MCsProcessHandle.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/types.h>
#include <unistd.h>

namespace {

const char kProcRoot[] = "/proc";
// The kernel marks the link of an executable that was replaced or removed.
const char kDeletedSuffix[] = " (deleted)";
const int kPollStepMs = 20;

QString readImagePath(qint64 pid)
{
    const QString link = QStringLiteral("/proc/%1/exe").arg(pid);
    QByteArray buf(4096, '\0');
    const ssize_t n = ::readlink(QFile::encodeName(link).constData(), buf.data(), size_t(buf.size() - 1));
    if (n <= 0)
        return QString(); // other users' processes and kernel threads have none we can read
    QString path = QFile::decodeName(QByteArray(buf.constData(), int(n)));
    if (path.endsWith(QLatin1String(kDeletedSuffix)))
        path.chop(int(sizeof(kDeletedSuffix) - 1));
    return path;
}

bool isZombie(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state follows the parenthesised command name, which may itself hold ')'.
    const int close = line.lastIndexOf(')');
    return close > 0 && close + 2 < line.size() && line.at(close + 2) == 'Z';
}

} // namespace

QList<MCsProcessInfo> MCsProcessList::snapshot(bool *ok, QString *error)
{
    QList<MCsProcessInfo> result;
    QDir proc(QString::fromLatin1(kProcRoot));
    if (!proc.exists()) {
        if (ok) *ok = false;
        if (error) *error = QStringLiteral("%1 is not available").arg(QString::fromLatin1(kProcRoot));
        return result;
    }
    const qint64 self = ::getpid();
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid || pid == self)
            continue;
        const QString path = readImagePath(pid);
        if (path.isEmpty() || isZombie(pid))
            continue;
        MCsProcessInfo info;
        info.pid = pid;
        info.imagePath = path;
        info.fileName = QFileInfo(path).fileName();
        info.uidKnown = MCsProcessHandle::realUserId(pid, &info.realUid);
        result.append(info);
    }
    if (ok) *ok = true;
    return result;
}

QString MCsProcessList::imagePathOf(qint64 pid)
{
    return readImagePath(pid);
}

bool MCsProcessList::isOwnUsers(const MCsProcessInfo &process)
{
    return process.uidKnown && process.realUid == quint32(::getuid());
}

bool MCsProcessList::sameFileName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool MCsProcessList::samePath(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath())
               .compare(QDir::cleanPath(QFileInfo(b).absoluteFilePath()), Qt::CaseInsensitive) == 0;
}

QString MCsProcessList::imagePathFor(const QString &path)
{
    const QFileInfo info(path);
    const QString real = info.canonicalFilePath();
    return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
}

bool MCsProcessList::isAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
    // A child of ours that ended stays a zombie until its owner reaps it; it
    // counts as ended. It is never reaped here: its owner (a QProcess, say)
    // still needs its exit status.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    return !isZombie(pid);
}

QStringList MCsProcessList::commandLine(qint64 pid)
{
    QStringList args;
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (pid <= 0 || !file.open(QIODevice::ReadOnly))
        return args;
    // Arguments end with a NUL each; the file reads empty for a zombie.
    QByteArray bytes = file.readAll();
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    if (bytes.isEmpty())
        return args;
    for (const QByteArray &arg : bytes.split('\0'))
        args.append(QFile::decodeName(arg));
    return args;
}

qint64 MCsProcessList::parentPid(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return 0;
    // "<pid> (<comm>) <state> <ppid> ...": the name may itself hold ')' or blanks.
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

bool MCsProcessList::stampOf(qint64 pid, MCsProcessStamp *stamp, qint64 *parent)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    // "<pid> (<comm>) <state> <ppid> ... <starttime> ...": the name may hold
    // ')' or blanks; the start time is the 22nd field, the 20th after it.
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    constexpr int kParentField = 1;
    constexpr int kStartTimeField = 19;
    if (fields.size() <= kStartTimeField)
        return false;
    bool ok = false;
    const quint64 start = fields.at(kStartTimeField).toULongLong(&ok);
    if (!ok)
        return false;
    if (stamp)
        *stamp = MCsProcessStamp{pid, start};
    if (parent)
        *parent = fields.at(kParentField).toLongLong();
    return true;
}

MCsProcessList::Descent MCsProcessList::descentOf(qint64 pid, MCsProcessStamp *child)
{
    // Deep enough for any real chain of shells and helpers; a longer one
    // (or a loop seen while pids are reused) is nobody's this process knows.
    constexpr int kMaxGenerations = 64;
    const qint64 self = ::getpid();
    qint64 current = pid;
    for (int generation = 0; generation < kMaxGenerations; ++generation) {
        if (current <= 1 || current == self)
            return Descent::Unrelated;
        MCsProcessStamp stamp;
        qint64 parent = 0;
        if (!stampOf(current, &stamp, &parent))
            return Descent::Unknown;
        if (parent == self) {
            if (child)
                *child = stamp;
            return Descent::FromChild;
        }
        current = parent;
    }
    return Descent::Unrelated;
}

bool MCsProcessList::waitForEnd(qint64 pid, int waitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (isAlive(pid)) {
        if (clock.elapsed() >= waitMs)
            return false;
        QThread::msleep(kPollStepMs);
    }
    return true;
}

MCsProcessList::EndResult MCsProcessList::end(qint64 pid, int termWaitMs, int killWaitMs, QString *error)
{
    MCsProcessHandle process;
    QString openError;
    if (!process.open(pid, &openError)) {
        if (!isAlive(pid) && pid != ::getpid())
            return EndResult::EndedOnTerm; // already gone
        if (error) *error = openError;
        return EndResult::Failed;
    }
    if (!process.requestEnd(error))
        return EndResult::Failed;
    QElapsedTimer clock;
    clock.start();
    while (process.isAlive() && clock.elapsed() < termWaitMs)
        QThread::msleep(kPollStepMs);
    if (!process.isAlive())
        return EndResult::EndedOnTerm;
    if (!process.forceEnd(error))
        return EndResult::NotEnded;
    clock.restart();
    while (process.isAlive() && clock.elapsed() < killWaitMs)
        QThread::msleep(kPollStepMs);
    return process.isAlive() ? EndResult::NotEnded : EndResult::EndedOnKill;
}
