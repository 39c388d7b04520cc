#pragma once

#include <QString>
#include <QTime>

namespace Scheduler {

// The service's settings in config.ini (groups System, Database, IPC).
// One process-wide instance (instance() is thread-safe); it is loaded, saved
// and read on the service's start-up and event-loop thread without a lock.
class SystemConfig
{
public:
    static SystemConfig &instance();

    SystemConfig();

    // Reads path (a missing file reads as empty, every key taking its
    // default); the values read stay even when they do not validate.
    bool load(const QString &path);
    // Writes a valid record to path and restricts the file to its owner.
    bool save(const QString &path) const;
    // The text of the first failed rule; empty when the record is valid.
    QString validate() const;
    bool isValid() const;

    int maxTasks;
    int logRetentionDays;
    bool autoArchiveLogs;
    QString logArchivePath;
    QTime logCleanupTime;
    QString databasePath;
    QString ipcEndpoint; // always defaultIpcEndpoint(); never in the file
    int ipcTimeout;
};

} // namespace Scheduler
