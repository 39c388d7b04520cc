#pragma once

#include "recorder/app/MCsUserOpLogEntry.h"

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

// One entry as the views show it.
struct MCsUserOpLogViewItem
{
    QDateTime localTime;
    QString relativeTime;
    QString module;
    QString event;
    bool success = false;
};

// The short history of the recorder's operations, kept in memory and in
// user_op_log.jsonl. One process-wide instance; every member may be called from any thread.
class MCsUserOpLogManager : public QObject
{
    Q_OBJECT
public:
    enum OperationKind { Basic = 0, Schedule = 1, Manual = 2 };

    static constexpr int kDefaultMaxEntries = 1000;
    static constexpr const char *kDefaultFileName = "user_op_log.jsonl";

    static MCsUserOpLogManager &instance();

    // Opens the log in folder (appDataDir when empty), keeping at most
    // maxEntries. False when no folder can be used.
    bool init(const QString &folder, int maxEntries, const QString &fileName);
    // Adds one entry with the current time and the operation's real outcome.
    void append(int kind, const QString &event, bool success);
    // The last n entries, oldest first.
    QList<MCsUserOpLogViewItem> recent(int n) const;
    // Empties the log and deletes its file.
    void clear();

    static QString relativeTimeText(qint64 seconds);
    static QString moduleText(int kind);

    QString filePath() const;
    int maxEntries() const;

private:
    MCsUserOpLogManager() = default;
    bool initLocked(const QString &folder, int maxEntries, const QString &fileName);
    bool loadFile();
    bool rewriteFile();
    void trimToMax();

    mutable QMutex m_mutex;
    bool m_initialised = false;
    int m_maxEntries = kDefaultMaxEntries;
    QString m_dir;
    QString m_fileName = QString::fromLatin1(kDefaultFileName);
    QList<MCsUserOpLogEntry> m_entries; // oldest first
};
