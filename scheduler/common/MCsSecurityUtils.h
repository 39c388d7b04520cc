#pragma once

#include <QString>

namespace Scheduler {

// Security checks of the scheduler code: private access modes for the
// service's files, checks of outside paths and programs, and redaction of
// secrets in log text. Static members only; any thread.
class MCsSecurityUtils
{
public:
    // 0600: the database and config.ini.
    static bool setOwnerOnlyPermissions(const QString &filePath);
    // 0640: log files.
    static bool setOwnerAndAdminsReadPermissions(const QString &filePath);
    // 0700: the store folder.
    static bool setOwnerOnlyDirectoryPermissions(const QString &dirPath);

    static bool containsPathTraversal(const QString &path);
    // On failure error gets the reason; on success it is left untouched.
    static bool validatePath(const QString &path, QString &error);
    // Accepts an existing regular file (a link to one counts) with an execute bit.
    static bool validateProgramPath(const QString &path, QString &error);

    static QString redactMessage(const QString &text);
};

} // namespace Scheduler
