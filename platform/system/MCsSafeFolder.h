#pragma once

#include <QString>

// Whether a folder is safe to hold a program that runs as this user: no
// other user may replace the folder, anything in it, or any folder above it.
// Stateless; any thread.
class MCsSafeFolder
{
public:
    // False with a reason naming the first unsafe folder: not owned by this
    // user or root, or writable by group/others without the sticky bit (a
    // sticky folder such as /tmp still keeps its entries' owners in charge).
    // The folder itself must not be writable by others at all.
    static bool isPrivateToUser(const QString &folder, QString *reason);
};
