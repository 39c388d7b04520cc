#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM (and optionally SIGINT) into a Qt signal on the thread that
// created the watcher, so the service can stop in order instead of dying in
// the middle of a write. One watcher per process; create and use it on the
// event-loop thread.
class MCsStopSignals : public QObject
{
    Q_OBJECT
public:
    explicit MCsStopSignals(bool includeInterrupt, QObject *parent = nullptr);
    ~MCsStopSignals() override;

    // False when the handlers could not be installed (a second watcher, or
    // the self-pipe could not be made).
    bool isActive() const { return m_notifier != nullptr; }

signals:
    void stopRequested(int signalNumber);

private slots:
    void onReadable();

private:
    QSocketNotifier *m_notifier = nullptr;
    bool m_includeInterrupt = false;
};
