#include "platform/system/MCsLocalZone.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <ctime>
#include <sys/stat.h>

namespace {

const char kTzVariable[] = "TZ";

// What tells one zone file from another: the link itself (a retargeted
// /etc/localtime) and the file it leads to (a file replaced or rewritten).
struct FileIdentity
{
    bool linkExists = false;
    bool fileExists = false;
    dev_t linkDevice = 0;
    ino_t linkInode = 0;
    timespec linkChanged{};
    dev_t fileDevice = 0;
    ino_t fileInode = 0;
    timespec fileModified{};
    off_t fileSize = 0;

    bool operator==(const FileIdentity &o) const
    {
        return linkExists == o.linkExists && fileExists == o.fileExists && linkDevice == o.linkDevice
            && linkInode == o.linkInode && linkChanged.tv_sec == o.linkChanged.tv_sec
            && linkChanged.tv_nsec == o.linkChanged.tv_nsec && fileDevice == o.fileDevice
            && fileInode == o.fileInode && fileModified.tv_sec == o.fileModified.tv_sec
            && fileModified.tv_nsec == o.fileModified.tv_nsec && fileSize == o.fileSize;
    }
};

struct PinState
{
    QByteArray path;      // the zone file, encoded for the file system
    QByteArray otherPath; // the same file under a second spelling
    QByteArray value;     // TZ as set now
    bool useOther = false;
    FileIdentity identity;
};

PinState g_pin;

FileIdentity identityOf(const QByteArray &path)
{
    FileIdentity id;
    struct stat st {};
    if (::lstat(path.constData(), &st) == 0) {
        id.linkExists = true;
        id.linkDevice = st.st_dev;
        id.linkInode = st.st_ino;
        id.linkChanged = st.st_ctim;
    }
    if (::stat(path.constData(), &st) == 0) {
        id.fileExists = true;
        id.fileDevice = st.st_dev;
        id.fileInode = st.st_ino;
        id.fileModified = st.st_mtim;
        id.fileSize = st.st_size;
    }
    return id;
}

// The C library reads the zone again only when TZ differs from the value it
// read last, so a changed file is named under the other spelling
// ("/etc/./localtime"); the zone in force never passes through another one.
void setZoneVariable(const QByteArray &file)
{
    g_pin.value = QByteArray(":") + file;
    qputenv(kTzVariable, g_pin.value);
    ::tzset();
}

} // namespace

QString MCsLocalZone::defaultZoneFile()
{
    return QStringLiteral("/etc/localtime");
}

bool MCsLocalZone::pin(const QString &zoneFile)
{
    if (isPinned() || qEnvironmentVariableIsSet(kTzVariable))
        return false;
    const QFileInfo info(zoneFile);
    g_pin.path = QFile::encodeName(zoneFile);
    g_pin.otherPath = QFile::encodeName(info.path() + QStringLiteral("/./") + info.fileName());
    g_pin.useOther = false;
    g_pin.identity = identityOf(g_pin.path);
    setZoneVariable(g_pin.path);
    return true;
}

bool MCsLocalZone::refresh()
{
    if (!isPinned())
        return false;
    const FileIdentity now = identityOf(g_pin.path);
    if (now == g_pin.identity)
        return false;
    g_pin.identity = now;
    g_pin.useOther = !g_pin.useOther;
    setZoneVariable(g_pin.useOther ? g_pin.otherPath : g_pin.path);
    return true;
}

bool MCsLocalZone::isPinned()
{
    return !g_pin.value.isEmpty();
}

QByteArray MCsLocalZone::pinnedValue()
{
    return g_pin.value;
}

void MCsLocalZone::removePinFrom(QProcessEnvironment *env)
{
    const QString name = QString::fromLatin1(kTzVariable);
    if (env && isPinned() && env->value(name).toLocal8Bit() == g_pin.value)
        env->remove(name);
}

void MCsLocalZone::unpin()
{
    if (!isPinned())
        return;
    g_pin = PinState();
    qunsetenv(kTzVariable);
    ::tzset();
}
