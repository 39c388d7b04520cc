#pragma once

#include <QString>

// POSIX access modes for the files and folders the scheduler keeps private
// (store folder, database, configuration, logs). Stateless; any thread.
class MCsFileAccess
{
public:
    // Sets the exact permission bits of path (for instance 0600), whatever the
    // process umask is. On failure returns false and, when error is given,
    // puts the system's reason there.
    static bool setMode(const QString &path, unsigned int mode, QString *error = nullptr);

    // The permission bits of path (the lower 12 bits of st_mode), or -1 when
    // the path cannot be examined.
    static int mode(const QString &path);
};
