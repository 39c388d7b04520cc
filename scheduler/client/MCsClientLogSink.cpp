/*
 * Hands a line to the Logger with its source, or to Qt's log with its prefix; each branch ignores
 * the other's argument.
 */
#include "scheduler/client/MCsClientLogSink.h"

#include <QtDebug>

namespace Scheduler {

void writeClientLog(MCsClientLogSink sink, LogLevel level, const QString &source,
                    const QString &qtPrefix, const QString &message)
{
    if (sink == MCsClientLogSink::Logger) {
        Logger::instance().log(level, source, message);
        return;
    }
    const QString text = qtPrefix + message;
    switch (level) {
    case LogLevel::DEBUG:
        qDebug().noquote() << text;
        break;
    case LogLevel::INFO:
        qInfo().noquote() << text;
        break;
    // Errors share qWarning with warnings, so in Qt's log only the text can tell them apart.
    case LogLevel::WARN:
    case LogLevel::ERROR:
        qWarning().noquote() << text;
        break;
    }
}

} // namespace Scheduler
