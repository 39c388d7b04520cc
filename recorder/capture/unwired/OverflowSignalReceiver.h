#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

// Observer of an audio mixer's queue signals (inputQueueOverflow,
// backpressureRaised): keeps running totals and the last input of each kind.
// Its slots run on its own thread (queued from the sources' threads when
// connected across threads); the readers may be called from any thread.
class OverflowSignalReceiver : public QObject
{
    Q_OBJECT
public:
    explicit OverflowSignalReceiver(QObject *parent = nullptr);

    qint64 totalDropped() const;
    qint64 backpressureCount() const;
    QString lastOverflowInput() const;
    QString lastBackpressureInput() const;

public slots:
    void onOverflow(const QString &inputId, int droppedCount);
    void onBackpressure(const QString &inputId);

private:
    mutable QMutex m_mutex;
    qint64 m_totalDropped = 0;
    qint64 m_backpressureCount = 0;
    QString m_lastOverflowInput;
    QString m_lastBackpressureInput;
};
