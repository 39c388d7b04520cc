/*
 * Owns one picture graph at a time and forwards the frames of its output node as its own signal.
 * Replacing or destroying the graph follows the order stop, release, delete.
 */
#include "recorder/capture/unwired/MCsVideoInputSourceDataCollector.h"

#include "recorder/capture/graph/MCsMediaGraph.h"

#include <QDebug>
#include <QMutexLocker>

MCsVideoInputSourceDataCollector::MCsVideoInputSourceDataCollector(QObject *parent)
    : QObject(parent)
{
}

MCsVideoInputSourceDataCollector::~MCsVideoInputSourceDataCollector()
{
    if (m_graph) {
        m_graph->stop();
        qDebug() << "[VideoManager] Pipeline stopped";
        emit stopped();
        m_graph->release();
        delete m_graph;
        m_graph = nullptr;
    }
    {
        QMutexLocker l(&m_mutex);
        m_output.reset();
    }
    qDebug() << "[VideoManager] Pipeline released";
}

void MCsVideoInputSourceDataCollector::attachGraph(MCsMediaGraph *graph, MCsVideoOutputNodePtr output)
{
    // Attaching the same graph again must not delete it; in that case only the output node is
    // exchanged.
    if (m_graph && m_graph != graph) {
        m_graph->stop();
        m_graph->release();
        delete m_graph;
    }
    m_graph = graph;
    QMutexLocker l(&m_mutex);
    // Without this, a replaced node that is still alive elsewhere would keep feeding frameReady.
    if (m_output)
        disconnect(m_output.get(), nullptr, this, nullptr);
    m_output = std::move(output);
    if (m_output)
        connect(m_output.get(), &MCsVideoOutputNode::frameReady, this, &MCsVideoInputSourceDataCollector::frameReady);
}
