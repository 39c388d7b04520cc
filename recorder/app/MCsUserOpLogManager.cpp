/*
 * Holds the operation log as a list in memory and mirrors it to a file with one JSON line per
 * entry. init loads the file into the list; append adds to both, and recent reads only the list.
 * In the normal case a new entry is just appended to the file, while trimming or a failed write
 * rewrites it whole from the list. One mutex guards all members, and the private helpers expect it
 * to be held already.
 */
#include "recorder/app/MCsUserOpLogManager.h"

#include "recorder/app/MCsAppPaths.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QSaveFile>

MCsUserOpLogManager &MCsUserOpLogManager::instance()
{
    // Never deleted, so the log stays usable while other static objects are destroyed at exit.
    static MCsUserOpLogManager *manager = new MCsUserOpLogManager();
    return *manager;
}

bool MCsUserOpLogManager::init(const QString &folder, int maxEntries, const QString &fileName)
{
    QMutexLocker lock(&m_mutex);
    // The mutex is not recursive: append holds it already and therefore calls initLocked directly.
    return initLocked(folder, maxEntries, fileName);
}

bool MCsUserOpLogManager::initLocked(const QString &folder, int maxEntries, const QString &fileName)
{
    m_fileName = fileName.isEmpty() ? QString::fromLatin1(kDefaultFileName) : fileName;
    m_maxEntries = maxEntries;
    m_dir = folder.isEmpty() ? appDataDir() : folder;
    if (m_dir.isEmpty())
        return false;
    if (!QDir(m_dir).exists() && !QDir().mkpath(m_dir))
        return false;
    // A repeated init would otherwise load the same entries a second time.
    m_entries.clear();
    loadFile();
    if (m_entries.size() > m_maxEntries) {
        trimToMax();
        rewriteFile();
    }
    m_initialised = true;
    return true;
}

QString MCsUserOpLogManager::filePath() const
{
    QMutexLocker lock(&m_mutex);
    return QDir(m_dir).filePath(m_fileName);
}

int MCsUserOpLogManager::maxEntries() const
{
    QMutexLocker lock(&m_mutex);
    return m_maxEntries;
}

void MCsUserOpLogManager::trimToMax()
{
    // A negative limit counts as 0. With 1003 entries and a limit of 1000 the excess is 3, and the
    // three oldest go.
    const int excess = m_entries.size() - std::max(0, m_maxEntries);
    if (excess > 0)
        m_entries.erase(m_entries.begin(), m_entries.begin() + excess);
}

bool MCsUserOpLogManager::loadFile()
{
    if (m_dir.isEmpty())
        return false;
    QFile file(QDir(m_dir).filePath(m_fileName));
    // A log not written yet is a normal empty start, not an error.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        MCsUserOpLogEntry entry;
        // An unreadable line is skipped without ending the load; the next rewrite drops it from
        // the file.
        if (entry.fromJsonLine(line))
            m_entries.append(entry);
    }
    return true;
}

bool MCsUserOpLogManager::rewriteFile()
{
    if (m_dir.isEmpty())
        return false; // never fall back to the working folder
    // QSaveFile writes to a temporary file and replaces the real one only in commit, so a failed
    // rewrite leaves the old log whole.
    QSaveFile file(QDir(m_dir).filePath(m_fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    for (const MCsUserOpLogEntry &entry : std::as_const(m_entries)) {
        const QByteArray line = entry.toJsonLine();
        if (file.write(line) != line.size()) {
            file.cancelWriting(); // keep the old file as it was
            return false;
        }
    }
    return file.commit();
}

QString MCsUserOpLogManager::moduleText(int kind)
{
    switch (kind) {
    case Basic: return tr("Basic");
    case Schedule: return tr("Schedule");
    case Manual: return tr("Manual");
    default: return tr("Unknown");
    }
}

void MCsUserOpLogManager::append(int kind, const QString &event, bool success)
{
    QMutexLocker lock(&m_mutex);
    if (!m_initialised)
        initLocked(QString(), kDefaultMaxEntries, m_fileName);

    MCsUserOpLogEntry entry;
    entry.tsUtc = QDateTime::currentDateTimeUtc();
    // The translated text is stored, so old entries keep the language they were written in.
    entry.module = moduleText(kind).trimmed();
    entry.event = event.trimmed();
    entry.event.replace(QLatin1Char('\n'), QLatin1Char(' '));
    entry.event.replace(QLatin1Char('\r'), QLatin1Char(' '));
    entry.success = success;
    m_entries.append(entry);

    bool written = false;
    QFile file(QDir(m_dir).filePath(m_fileName));
    if (!m_dir.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        const QByteArray line = entry.toJsonLine();
        // flush brings out errors that buffering would hide from the write count.
        written = file.write(line) == line.size() && file.flush();
        file.close();
    }
    // At the limit each append takes this path: entry 1001 pushes out the oldest, and all 1000
    // left are written again.
    if (m_entries.size() > m_maxEntries) {
        trimToMax();
        rewriteFile();
    } else if (!written) {
        // Repairs a half-written line from the list.
        rewriteFile();
    }
}

QList<MCsUserOpLogViewItem> MCsUserOpLogManager::recent(int n) const
{
    QMutexLocker lock(&m_mutex);
    QList<MCsUserOpLogViewItem> items;
    if (n <= 0 || m_entries.isEmpty())
        return items;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const int count = std::min<qsizetype>(n, m_entries.size());
    // With 1000 entries and n = 50 this runs from index 950 to 999.
    for (int i = m_entries.size() - count; i < m_entries.size(); ++i) {
        const MCsUserOpLogEntry &entry = m_entries.at(i);
        MCsUserOpLogViewItem item;
        item.localTime = entry.tsUtc.toLocalTime();
        // An entry from the future, as after the clock was set back, counts as 0 seconds old.
        item.relativeTime = relativeTimeText(std::max<qint64>(0, entry.tsUtc.secsTo(now)));
        item.module = entry.module;
        item.event = entry.event;
        item.success = entry.success;
        items.append(item);
    }
    return items;
}

void MCsUserOpLogManager::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
    // The next append creates the file again.
    if (!m_dir.isEmpty())
        QFile::remove(QDir(m_dir).filePath(m_fileName));
}

QString MCsUserOpLogManager::relativeTimeText(qint64 seconds)
{
    constexpr qint64 kDay = 86400;
    constexpr qint64 kHour = 3600;
    constexpr qint64 kMinute = 60;
    // Units are cut off, not rounded: 59 gives "Just now", 7199 one hour and 90000 one day.
    if (seconds / kDay >= 1)
        return tr("%n day(s) ago", nullptr, int(seconds / kDay));
    if (seconds / kHour >= 1)
        return tr("%n hour(s) ago", nullptr, int(seconds / kHour));
    if (seconds / kMinute < 1)
        return tr("Just now");
    return tr("%n minute(s) ago", nullptr, int(seconds / kMinute));
}
