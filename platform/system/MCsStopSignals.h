#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM (and optionally SIGINT and SIGHUP) into a Qt signal on the
// thread that created the watcher, so a program can stop in order instead of
// dying in the middle of a write. One watcher per process; create and use it
// on the event-loop thread.
class MCsStopSignals : public QObject
{
    Q_OBJECT
public:
    // includeHangUp: the end of the terminal or session (SIGHUP) also stops.
    explicit MCsStopSignals(bool includeInterrupt, bool includeHangUp = false, QObject *parent = nullptr);
    ~MCsStopSignals() override;

    // False when the handlers could not be installed (a second watcher, or
    // the self-pipe could not be made).
    bool isActive() const { return m_notifier != nullptr; }

    // Holds SIGTERM, SIGINT and SIGHUP back in the calling thread (and the
    // threads it starts) until a watcher is made: called first in main(), a
    // signal during the start before the watcher (the application object
    // must exist first) waits for it instead of ending the program by the
    // default action. The watcher's constructor releases them in its thread.
    static void holdUntilWatched();

    // "SIGTERM", "SIGINT", "SIGHUP", else "signal N": for logs and reports.
    static QString signalName(int signalNumber);

signals:
    void stopRequested(int signalNumber);

private slots:
    void onReadable();

private:
    QSocketNotifier *m_notifier = nullptr;
    bool m_includeInterrupt = false;
    bool m_includeHangUp = false;
};
