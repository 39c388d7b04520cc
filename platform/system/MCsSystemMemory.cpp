#include "platform/system/MCsSystemMemory.h"

#include <QByteArray>
#include <QFile>

#include <malloc.h>
#include <sys/sysinfo.h>

namespace {
constexpr const char *kMemInfoPath = "/proc/meminfo";
constexpr const char *kAvailableKey = "MemAvailable:";
}

quint64 MCsSystemMemory::availablePhysicalBytes()
{
    // MemAvailable counts reclaimable caches as well, which is what a large
    // allocation can really get; free RAM alone understates it badly.
    QFile f(QString::fromLatin1(kMemInfoPath));
    if (f.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = f.readAll().split('\n');
        for (const QByteArray &line : lines) {
            if (!line.startsWith(kAvailableKey))
                continue;
            const QList<QByteArray> parts = line.mid(int(qstrlen(kAvailableKey))).simplified().split(' ');
            bool ok = false;
            const quint64 kb = parts.value(0).toULongLong(&ok);
            if (ok)
                return kb * 1024;
        }
    }
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    return (quint64(info.freeram) + quint64(info.bufferram)) * info.mem_unit;
}

bool MCsSystemMemory::returnFreeMemory()
{
    // Keeps no padding at the top of the heap: every free page goes back.
    return ::malloc_trim(0) != 0;
}
