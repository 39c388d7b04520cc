#pragma once

#include "scheduler/common/Logger.h"

#include <QString>

namespace Scheduler {

// Where the pipe client's own log lines go. The manager keeps them in its
// scheduler log (Logger); the recorder has no scheduler log file and writes
// them to Qt's message log with its other diagnostics.
enum class MCsClientLogSink { Logger, QtMessageLog };

// Writes one client log line to sink. For the Qt message log, qtPrefix is put
// before the text and the level picks the Qt function (see the .cpp). Any
// thread.
void writeClientLog(MCsClientLogSink sink, LogLevel level, const QString &source,
                    const QString &qtPrefix, const QString &message);

} // namespace Scheduler
