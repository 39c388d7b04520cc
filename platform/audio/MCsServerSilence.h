#pragma once

#include <QObject>

// Whether the sound server answers this process: a request it leaves
// unanswered for MCsPulseConnection::kAnswerTimeoutMs makes it silent (a hung
// server, stopped but not gone), and new connections fail at once until a
// connection made to wait for its answer (the device watcher's) is answered.
// Any thread may call every member; silenceBegan is emitted on the thread
// that found the silence, so receivers connect with Qt::QueuedConnection.
class MCsServerSilence : public QObject
{
    Q_OBJECT
public:
    static MCsServerSilence *instance();
    static bool isSilent();
    // The server left a request unanswered: emits silenceBegan once.
    static void markSilent();
    // The server answered a connection made while it was silent.
    static void markAnswering();

signals:
    void silenceBegan();

private:
    MCsServerSilence() = default;
};
