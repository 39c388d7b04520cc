#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class MCsPulseConnection;

// Notifies render-endpoint changes (sink added, removed, default changed) and
// the removal of capture sources (a microphone's source unloaded or unplugged).
// Lives on the thread that creates it; its signals are emitted on that thread
// (the server's events are handed over by queued calls).
class MCsAudioDeviceWatcher : public QObject
{
    Q_OBJECT
public:
    explicit MCsAudioDeviceWatcher(QObject *parent = nullptr);
    ~MCsAudioDeviceWatcher() override;

    // Connects and subscribes; false with lastError() when no server is reachable.
    bool start();
    void stop();
    bool isWatching() const;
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

private:
    friend struct AudioDeviceWatcherEvents;
    void onSinkSeen(quint32 index, const QString &name, bool isNew);
    void onSinkGone(quint32 index);
    void onDefaultSink(const QString &name);
    void onSourceSeen(quint32 index, const QString &name);
    void onSourceGone(quint32 index);

    std::unique_ptr<MCsPulseConnection> m_connection;
    QHash<quint32, QString> m_sinksByIndex;   // owner thread only
    QHash<quint32, QString> m_sourcesByIndex; // owner thread only
    QString m_defaultSink;                  // owner thread only
    QString m_lastError;
};
