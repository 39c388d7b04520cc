#pragma once

#include <QString>

namespace Scheduler {

// Where the service keeps its own files. Stateless; any thread.
class MCsCommonAppHelper
{
public:
    // "<user data folder>/Vaskel Laboratory/VaskoKestrine", created (0700)
    // when missing; the path is returned even when it cannot be created.
    static QString GetStoreBaseFolder();
    // The same path, nothing created.
    static QString StoreBaseFolderPath();
};

} // namespace Scheduler
