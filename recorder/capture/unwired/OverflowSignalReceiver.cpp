/*
 * Counts dropped items and backpressure events and remembers which input caused the latest of
 * each. Slots and readers share one mutex; each reader locks separately, so a total and a last
 * input read one after the other may belong to different events.
 */
#include "recorder/capture/unwired/OverflowSignalReceiver.h"

#include <QDebug>
#include <QMutexLocker>

OverflowSignalReceiver::OverflowSignalReceiver(QObject *parent)
    : QObject(parent)
{
}

void OverflowSignalReceiver::onOverflow(const QString &inputId, int droppedCount)
{
    {
        // Total and input id change under one lock, which ends before the log line is written.
        QMutexLocker l(&m_mutex);
        m_totalDropped += droppedCount;
        m_lastOverflowInput = inputId;
    }
    qDebug() << "OverflowSignalReceiver:  overflow on" << inputId << "dropped:" << droppedCount;
}

void OverflowSignalReceiver::onBackpressure(const QString &inputId)
{
    {
        QMutexLocker l(&m_mutex);
        ++m_backpressureCount;
        m_lastBackpressureInput = inputId;
    }
    qDebug() << "OverflowSignalReceiver: backpressure on" << inputId;
}

qint64 OverflowSignalReceiver::totalDropped() const
{
    QMutexLocker l(&m_mutex);
    return m_totalDropped;
}

qint64 OverflowSignalReceiver::backpressureCount() const
{
    QMutexLocker l(&m_mutex);
    return m_backpressureCount;
}

QString OverflowSignalReceiver::lastOverflowInput() const
{
    QMutexLocker l(&m_mutex);
    return m_lastOverflowInput;
}

QString OverflowSignalReceiver::lastBackpressureInput() const
{
    QMutexLocker l(&m_mutex);
    return m_lastBackpressureInput;
}
