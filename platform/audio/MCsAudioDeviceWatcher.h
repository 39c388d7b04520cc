#pragma once

#include <QHash>
#include <QSet>
#include <QObject>
#include <QString>

#include <memory>

class MCsPulseConnection;
class QTimer;

// Notifies render-endpoint changes (sink added, removed, default changed), the
// removal of capture sources (a microphone's source unloaded or unplugged) and
// the sound server itself going away and, with reconnecting on, coming back;
// with reconnecting on, a server that leaves a request of this process
// unanswered (MCsServerSilence) counts as away until it answers again.
// Lives on the thread that creates it; its signals are emitted on that thread
// (the server's events are handed over by queued calls).
class MCsAudioDeviceWatcher : public QObject
{
    Q_OBJECT
public:
    explicit MCsAudioDeviceWatcher(QObject *parent = nullptr);
    ~MCsAudioDeviceWatcher() override;

    // A reconnect attempt at most this often while the server is away: the
    // first soon after the loss, then at doubling intervals up to the last,
    // which leaves the recorder well inside 5 s from the server's return to
    // its devices listed (an attempt costs one failed socket connect).
    static constexpr int kFirstRetryMs = 500;
    static constexpr int kLongestRetryMs = 2000;

    // With reconnecting on, a server that cannot be reached or goes away is
    // tried again (kFirstRetryMs doubling to kLongestRetryMs) until it
    // answers; serverAvailable() then tells. The attempts never wait on the
    // server: a server that does not answer keeps one attempt pending until
    // it does. Set before start().
    void setReconnect(bool on) { m_reconnect = on; }
    // Connects and subscribes; false with lastError() when no server is
    // reachable (with reconnecting on, the attempts go on).
    bool start();
    void stop();
    bool isWatching() const;
    // The server is away because it does not answer (it is there, hung),
    // not because it is gone; meaningful while not watching.
    bool serverNotAnswering() const { return m_notAnswering; }
    QString lastError() const;

signals:
    void renderEndpointAdded(const QString &id);
    void renderEndpointRemoved(const QString &id);
    void defaultRenderEndpointChanged(const QString &id);
    // Any of the above, once per change.
    void renderEndpointsChanged();
    // A capture source (by its server name, the id capture devices carry) is
    // gone. Sources known at start() and those added since are reported.
    void captureEndpointRemoved(const QString &id);
    // A microphone (a source that is not a sink's monitor) appeared.
    void captureEndpointAdded(const QString &id);
    // A microphone appeared or went, once per change (monitors come and go
    // with their sinks, which renderEndpointsChanged tells).
    void captureEndpointsChanged();
    // The connection to the sound server broke (server stopped, killed or
    // restarting): every stream on it has ended. With reconnecting on, also
    // when the server stopped answering (serverNotAnswering() tells).
    void serverLost();
    // Reconnecting: the server answers again after start() failed or after
    // serverLost(); its devices may be listed anew.
    void serverAvailable();

private:
    friend struct AudioDeviceWatcherEvents;
    void onSinkSeen(quint32 index, const QString &name, bool isNew);
    void onSinkGone(quint32 index);
    void onDefaultSink(const QString &name);
    void onSourceSeen(quint32 index, const QString &name, bool isMonitor);
    void onSourceGone(quint32 index);
    std::unique_ptr<MCsPulseConnection> newConnection();
    bool connectAndSubscribe();
    bool subscribe();
    void onServerGone();
    void onServerSilent();
    void retry();
    void onAttemptAnswered(quint64 attempt, bool ready);
    void scheduleRetry();

    std::unique_ptr<MCsPulseConnection> m_connection;
    QHash<quint32, QString> m_sinksByIndex;   // owner thread only
    QHash<quint32, QString> m_sourcesByIndex; // owner thread only
    QSet<quint32> m_monitorSources;           // owner thread only: the sources that are sinks' monitors
    QString m_defaultSink;                  // owner thread only
    QString m_lastError;
    bool m_reconnect = false;
    bool m_outageLogged = false; // the current outage has been logged (once per outage)
    bool m_notAnswering = false; // the current outage is a server that does not answer
    bool m_silenceFollowed = false;
    bool m_attempting = false;   // m_connection is a reconnect attempt not yet answered
    quint64 m_attempt = 0;       // numbers the attempts, so a late answer of an old one is known
    int m_retryMs = kFirstRetryMs;
    QTimer *m_retryTimer = nullptr;
};
