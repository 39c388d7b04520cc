#pragma once

#include "recorder/capture/graph/MCsGraphClock.h"
#include "recorder/capture/graph/MCsMediaFrame.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

// Port names shared by every node and connection of the capture graph.
namespace MCsPort {
inline const QString Default = QStringLiteral("default");
inline const QString Content = QStringLiteral("content"); // loopback PC sound to the mixer
inline const QString Reverse = QStringLiteral("reverse"); // loopback PC sound to the echo canceller
}

// Receiver bound to an output port; empty means no receiver.
using MCsFrameCallback = std::function<void(MCsMediaFramePtr)>;

// Base of every capture-graph element: fixed id, graph clock, running flag and
// named output ports holding one receiver each. Lifecycle calls come from the
// control thread; emitFrame() and the port binding may be called from any
// thread (a frame is delivered on the emitting thread, with no lock held).
class MCsNode : public QObject
{
    Q_OBJECT
public:
    ~MCsNode() override;

    QString id() const { return m_id; }
    MCsGraphClock *clock() const { return m_clock; }
    bool isRunning() const { return m_running.load(std::memory_order_acquire); }

    virtual bool initialize(MCsGraphClock *clock);
    virtual void start();
    virtual void stop();
    // Stops the node and unbinds every output port: nothing leaves it afterwards.
    virtual void release();
    // Called by the graph's tick thread with the pass's clock time while running.
    virtual void tick(qint64 nowNs);

    // Binds port to callback, replacing an earlier receiver; an empty callback unbinds.
    void setOutputCallback(const QString &port, MCsFrameCallback callback);
    bool hasOutput(const QString &port) const;

    // Hands frame to the port's receiver on the calling thread; dropped when unbound.
    void emitFrame(const QString &port, MCsMediaFramePtr frame);
    void emitFrame(MCsMediaFramePtr frame);

protected:
    explicit MCsNode(const QString &id);
    void setClock(MCsGraphClock *clock) { m_clock = clock; }
    void setRunning(bool running) { m_running.store(running, std::memory_order_release); }

private:
    void clearOutputs();

    const QString m_id;
    MCsGraphClock *m_clock = nullptr;
    std::atomic<bool> m_running{false};
    mutable QMutex m_outputsMutex;
    QMap<QString, MCsFrameCallback> m_outputs;
};

using MCsNodePtr = std::shared_ptr<MCsNode>;
