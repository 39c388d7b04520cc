#pragma once

#include <QString>
#include <QtGlobal>

// The process's limit on open file descriptors. A service that holds one
// descriptor per client starts with the soft limit raised to the hard one, so
// a crowd of clients does not leave its own files without descriptors.
// Stateless; any thread (the limit is process-wide).
class MCsDescriptorLimit
{
public:
    // Raises the soft limit to the hard limit. previous and current get the
    // soft limit before and after; false with the system's reason when the
    // limits cannot be read or changed.
    static bool raiseToHardLimit(quint64 *previous, quint64 *current, QString *error);

    // The soft limit now in force; 0 when it cannot be read.
    static quint64 softLimit();
};
