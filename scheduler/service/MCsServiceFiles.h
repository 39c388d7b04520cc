#pragma once

#include "platform/system/MCsRegularFile.h"

#include <QList>
#include <QString>

namespace Scheduler {

// The files the service lives on besides its store: its configuration file,
// its log file (with the copy a rotation keeps) and the store's lock file,
// whose replacement would let a second service open the store. Paths that clients name
// are checked against them, so that no command writes over them or reads
// them as a backup. Lives on the daemon's thread; call it only from there.
class MCsServiceFiles
{
public:
    static constexpr const char *kConfigurationFile = "configuration file";
    static constexpr const char *kLogFile = "log file";
    static constexpr const char *kStoreLockFile = "store lock file";

    void setConfigFilePath(const QString &path) { m_configFilePath = path; }
    QString configFilePath() const { return m_configFilePath; }
    void setStoreLockPath(const QString &path) { m_storeLockPath = path; }

    // Which of the service's files path names: kConfigurationFile, kLogFile,
    // or the empty text for none. Links and ".." are resolved, and a hard
    // link is found by device and inode.
    QString roleOf(const QString &path) const;
    // The same for a file already open (its identity taken by descriptor).
    QString roleOf(const MCsRegularFile::Identity &file) const;

private:
    struct File
    {
        QString path;
        QString role;
    };
    // Taken afresh at each check: the log file is the logger's current one.
    QList<File> files() const;

    QString m_configFilePath;
    QString m_storeLockPath;
};

} // namespace Scheduler
