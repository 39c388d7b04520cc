#pragma once

#include "recorder/capture/graph/MCsGraphClock.h"
#include "recorder/capture/graph/MCsNode.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>

// Holds the nodes of one capture pipeline, their port connections and the
// graph clock; initialises, starts, ticks, stops and releases the nodes.
// Every operation runs on the control thread; the tick threads (audio every
// 10 ms, video every 16 ms) only walk the tick lists. isRunning() is lock-free.
class MCsMediaGraph : public QObject
{
    Q_OBJECT
public:
    struct Connection
    {
        QString sourceId;
        QString sourcePort;
        QString targetId;
        QString targetPort;
    };

    static constexpr int kAudioTickIntervalMs = 10;
    static constexpr int kVideoTickIntervalMs = 16;

    MCsMediaGraph();
    ~MCsMediaGraph() override;

    bool addNode(MCsNodePtr node);
    // Binds sourceId's output port to targetId's input port (a process node).
    // A second connection from the same source port replaces the delivery of
    // the first.
    bool connect(const QString &sourceId, const QString &sourcePort,
                 const QString &targetId, const QString &targetPort);

    bool initialize();
    bool start();
    void stop();
    void release();

    bool isRunning() const { return m_running.load(std::memory_order_acquire); }
    bool isInitialized() const { return m_initialized; }

    // With manual ticking (set before start) no tick thread is started and the
    // owner drives time itself through tickOnce(); tests and benchmarks use it
    // to run the graph deterministically or faster than real time.
    void setManualTicking(bool manual) { m_manualTicking = manual; }
    bool manualTicking() const { return m_manualTicking; }
    // One pass over the audio and video tick lists at nowNs, as a tick thread
    // does; only while the graph runs. Control thread, manual ticking only.
    void tickOnce(qint64 nowNs);

    MCsGraphClock *clock() { return &m_clock; }
    MCsNodePtr node(const QString &id) const;
    QStringList nodeIds() const;
    QList<Connection> connections() const;
    QStringList audioTickOrder() const;
    QStringList videoTickOrder() const;

signals:
    void initialized();
    void started();
    void stopped();
    void paused();
    void resumed();
    void error(const QString &message);
    void nodeAdded(const QString &nodeId);
    void nodeRemoved(const QString &nodeId);

private:
    QList<MCsNodePtr> computeTickOrderLocked() const;
    void tickLoop(const QList<MCsNodePtr> *list, int intervalMs, bool video);
    static void tickList(const QList<MCsNodePtr> &list, qint64 nowNs);

    mutable QMutex m_nodesMutex;
    QMap<QString, MCsNodePtr> m_nodes;
    mutable QMutex m_connectionsMutex;
    QList<Connection> m_connections;
    MCsGraphClock m_clock;
    std::atomic<bool> m_running{false};
    std::unique_ptr<std::thread> m_audioThread;
    std::unique_ptr<std::thread> m_videoThread;
    int m_audioIntervalMs = kAudioTickIntervalMs;
    int m_videoIntervalMs = kVideoTickIntervalMs;
    QList<MCsNodePtr> m_audioTickList;
    QList<MCsNodePtr> m_videoTickList;
    bool m_initialized = false;
    bool m_manualTicking = false;
};

using MCsMediaGraphPtr = std::shared_ptr<MCsMediaGraph>;
