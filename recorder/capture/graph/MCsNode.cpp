/*
 * Keeps the receivers bound to a node's output ports and delivers frames to them on the emitting
 * thread. Binding, clearing, lookup and emission share the port map under one mutex, while the
 * running flag is a separate atomic set by start() and stop(). A frame for an unbound port is
 * dropped.
 */
#include "recorder/capture/graph/MCsNode.h"

#include <QMutexLocker>

MCsNode::MCsNode(const QString &id)
    : QObject(nullptr), m_id(id)
{
}

MCsNode::~MCsNode()
{
    // The base part of release: virtual dispatch no longer reaches derived classes here.
    setRunning(false);
    clearOutputs();
}

bool MCsNode::initialize(MCsGraphClock *clock)
{
    m_clock = clock;
    return true;
}

void MCsNode::start()
{
    setRunning(true);
}

void MCsNode::stop()
{
    setRunning(false);
}

void MCsNode::release()
{
    // Virtual, so a derived node's own stop() runs while its outputs are still bound.
    stop();
    clearOutputs();
}

void MCsNode::tick(qint64)
{
}

void MCsNode::clearOutputs()
{
    QMutexLocker lock(&m_outputsMutex);
    m_outputs.clear();
}

void MCsNode::setOutputCallback(const QString &port, MCsFrameCallback callback)
{
    QMutexLocker lock(&m_outputsMutex);
    if (callback)
        m_outputs.insert(port, std::move(callback));
    else
        m_outputs.remove(port);
}

bool MCsNode::hasOutput(const QString &port) const
{
    QMutexLocker lock(&m_outputsMutex);
    return m_outputs.contains(port);
}

void MCsNode::emitFrame(const QString &port, MCsMediaFramePtr frame)
{
    if (!frame)
        return;
    // A copy stays callable if the port is rebound before the call; that frame still goes to the
    // earlier receiver.
    MCsFrameCallback callback;
    {
        QMutexLocker lock(&m_outputsMutex);
        const auto it = m_outputs.constFind(port);
        if (it != m_outputs.constEnd())
            callback = it.value();
    }
    // Called outside the lock, so a receiver may rebind or emit on this node.
    if (callback)
        callback(std::move(frame));
}

void MCsNode::emitFrame(MCsMediaFramePtr frame)
{
    emitFrame(MCsPort::Default, std::move(frame));
}
