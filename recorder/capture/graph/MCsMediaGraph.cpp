/*
 * Owns the nodes and connections of a media pipeline and drives them by periodic ticks. Nodes and
 * connections are added first; initialize() then sorts the nodes so that sources come before their
 * targets and splits them into an audio and a video list, and start() runs one thread per
 * non-empty list. Frames travel between nodes through callbacks installed by connect(), not
 * through the tick loop. The lists are read without a lock, which works because they change only
 * in initialize() and release(), while no tick thread is running. In manual mode tickOnce()
 * replaces the threads.
 */
#include "recorder/capture/graph/MCsMediaGraph.h"

#include "recorder/capture/graph/MCsProcessNode.h"

#include "platform/system/MCsThreadId.h"

#include <QDebug>
#include <QHash>
#include <QMutexLocker>

#include <chrono>
#include <deque>

namespace {
// Node ids that name a picture source go to the video tick thread.
const char *const kVideoIdWords[] = {"video", "camera", "screen", "window"};

// Matches anywhere in the id and ignores case, so "Camera1" and "main-screen" both count as video.
// The id alone decides the thread, so an audio node must not have one of these words in its id.
bool isVideoNodeId(const QString &id)
{
    const QString lower = id.toLower();
    for (const char *w : kVideoIdWords) {
        if (lower.contains(QLatin1String(w)))
            return true;
    }
    return false;
}
}

MCsMediaGraph::MCsMediaGraph()
    : QObject(nullptr)
{
}

MCsMediaGraph::~MCsMediaGraph()
{
    // Joins the tick threads through stop(); destroying a std::thread that is still joinable would
    // terminate the process.
    release();
}

// Rejects null and duplicate ids and keeps the node already registered. Nodes belong in before
// initialize(), which alone initializes them and places them in a tick list.
bool MCsMediaGraph::addNode(MCsNodePtr node)
{
    if (!node) {
        qWarning() << "MCsMediaGraph::addNode: node is null";
        return false;
    }
    const QString id = node->id();
    {
        QMutexLocker lock(&m_nodesMutex);
        if (m_nodes.contains(id)) {
            qWarning() << "MCsMediaGraph::addNode:  node already exists:" << id;
            return false;
        }
        m_nodes.insert(id, node);
    }
    emit nodeAdded(id);
    qDebug() << "MCsMediaGraph:  added node" << id;
    return true;
}

// Binds a source port to a target port and records the link for the sort. Both nodes must have
// been added already, and the link must exist before initialize() to influence the tick order.
bool MCsMediaGraph::connect(const QString &sourceId, const QString &sourcePort,
                            const QString &targetId, const QString &targetPort)
{
    MCsNodePtr source;
    std::shared_ptr<MCsProcessNode> target;
    {
        QMutexLocker lock(&m_nodesMutex);
        source = m_nodes.value(sourceId);
        if (!source) {
            qWarning() << "MCsMediaGraph:: connect: source node not found:" << sourceId;
            return false;
        }
        const MCsNodePtr t = m_nodes.value(targetId);
        if (!t) {
            qWarning() << "MCsMediaGraph:: connect: target node not found:" << targetId;
            return false;
        }
        // Only a process node offers the pushFrame() that the callback below needs.
        target = std::dynamic_pointer_cast<MCsProcessNode>(t);
        if (!target) {
            qWarning() << "MCsMediaGraph::connect: target is not a ProcessNode:" << targetId;
            return false;
        }
    }

    const Connection c{sourceId, sourcePort, targetId, targetPort};
    // The callback holds the target alive as long as the binding exists.
    source->setOutputCallback(sourcePort, [target, targetPort](MCsMediaFramePtr frame) {
        target->pushFrame(targetPort, std::move(frame));
    });
    {
        QMutexLocker lock(&m_connectionsMutex);
        m_connections.append(c);
    }
    qDebug() << "MCsMediaGraph:  connected" << sourceId << "[" << sourcePort << "]"
             << "->" << targetId << "[" << targetPort << "]";
    return true;
}

// The caller holds m_nodesMutex, and m_connectionsMutex is taken inside it; code that needs both
// must keep this order. For mic -> mix -> out the in-degrees start at 0, 1 and 1, and the result
// is mic, mix, out.
QList<MCsNodePtr> MCsMediaGraph::computeTickOrderLocked() const
{
    // Kahn's sort over the recorded connections. Nodes on a cycle (or fed only
    // through one) never reach in-degree 0 and are left out: they never tick.
    QMap<QString, int> inDegree;
    for (auto it = m_nodes.constBegin(); it != m_nodes.constEnd(); ++it)
        inDegree.insert(it.key(), 0);

    QList<Connection> connections;
    {
        QMutexLocker lock(&m_connectionsMutex);
        connections = m_connections;
    }
    // Parallel links count separately: two links from A to B give B in-degree 2, and the loop
    // below takes both off again when A is placed.
    for (const Connection &c : connections) {
        if (inDegree.contains(c.targetId))
            ++inDegree[c.targetId];
    }

    std::deque<QString> queue;
    // QMap iterates by key, so nodes without inputs are queued in id order and the result is the
    // same on each run.
    for (auto it = inDegree.constBegin(); it != inDegree.constEnd(); ++it) {
        if (it.value() == 0)
            queue.push_back(it.key());
    }

    QList<MCsNodePtr> order;
    while (!queue.empty()) {
        const QString id = queue.front();
        queue.pop_front();
        order.append(m_nodes.value(id));
        for (const Connection &c : connections) {
            if (c.sourceId != id || !inDegree.contains(c.targetId))
                continue;
            if (--inDegree[c.targetId] == 0)
                queue.push_back(c.targetId);
        }
    }
    return order;
}

bool MCsMediaGraph::initialize()
{
    // A repeated call succeeds without touching the nodes or the lists; release() has to come
    // first to build them anew.
    if (m_initialized) {
        qWarning() << "MCsMediaGraph::initialize: already initialized";
        return true;
    }
    int nodeCount = 0;
    {
        QMutexLocker lock(&m_nodesMutex);
        for (auto it = m_nodes.constBegin(); it != m_nodes.constEnd(); ++it) {
            // The first node that fails ends the call with m_initialized still false, so start()
            // refuses to run the graph.
            if (!it.value()->initialize(&m_clock)) {
                qWarning() << "MCsMediaGraph:: initialize: failed to initialize node:" << it.key();
                return false;
            }
        }
        m_audioTickList.clear();
        m_videoTickList.clear();
        // Each list keeps the sorted order, but that order holds only within a list: the two tick
        // threads do not wait for each other.
        for (const MCsNodePtr &n : computeTickOrderLocked()) {
            if (isVideoNodeId(n->id()))
                m_videoTickList.append(n);
            else
                m_audioTickList.append(n);
        }
        m_initialized = true;
        nodeCount = int(m_nodes.size());
    }
    emit initialized();
    qDebug() << "MCsMediaGraph:  initialized with" << nodeCount << "nodes"
             << "(audio:" << m_audioTickList.size() << ", video:" << m_videoTickList.size() << ")";
    return true;
}

bool MCsMediaGraph::start()
{
    if (!m_initialized) {
        qWarning() << "MCsMediaGraph::start: not initialized";
        return false;
    }
    if (isRunning()) {
        qWarning() << "MCsMediaGraph::start: already running";
        return false;
    }
    // Started ahead of the nodes and threads, so that the first tick already reads a running
    // clock; a stopped one reports 0.
    m_clock.start();
    {
        QMutexLocker lock(&m_nodesMutex);
        for (auto it = m_nodes.constBegin(); it != m_nodes.constEnd(); ++it)
            it.value()->start();
    }
    // Set after the nodes have started and before the threads exist: tickLoop() tests this flag
    // first and would end at once if it were still false.
    m_running.store(true, std::memory_order_release);

    if (!m_manualTicking) {
        try {
            // The thread receives a pointer to the member list, not a copy, so the list must stay
            // unchanged until stop() has joined the thread.
            if (!m_audioTickList.isEmpty())
                m_audioThread = std::make_unique<std::thread>(
                    &MCsMediaGraph::tickLoop, this, &m_audioTickList, m_audioIntervalMs, false);
            if (!m_videoTickList.isEmpty())
                m_videoThread = std::make_unique<std::thread>(
                    &MCsMediaGraph::tickLoop, this, &m_videoTickList, m_videoIntervalMs, true);
        } catch (const std::exception &e) {
            // The nodes run but nothing would tick them: report it instead of
            // leaving a graph that silently produces nothing.
            qWarning() << "MCsMediaGraph::start: cannot create tick thread:" << e.what();
            emit error(QStringLiteral("cannot create tick thread: %1").arg(QString::fromLocal8Bit(e.what())));
        }
    }
    emit started();
    qDebug() << "MCsMediaGraph:  started";
    return true;
}

void MCsMediaGraph::tickList(const QList<MCsNodePtr> &list, qint64 nowNs)
{
    for (const MCsNodePtr &n : list) {
        // A node that is not running is skipped, and the rest of the list still ticks.
        if (n->isRunning())
            n->tick(nowNs);
    }
}

void MCsMediaGraph::tickLoop(const QList<MCsNodePtr> *list, int intervalMs, bool video)
{
    if (video)
        qDebug() << "MCsMediaGraph: video tick thread started, interval:" << intervalMs << "ms";
    else
        qDebug() << "MCsMediaGraph:  audio tick thread started, interval:" << intervalMs << "ms";

    MCsThreadId::setCurrentName(video ? "mcs-video-tick" : "mcs-audio-tick");
    const auto interval = std::chrono::milliseconds(intervalMs);
    while (m_running.load(std::memory_order_acquire)) {
        // A pause suppresses the ticks but keeps the thread alive and sleeping, so ticking resumes
        // without a restart.
        if (!m_clock.isPaused()) {
            // Read once per pass, so every node in the list gets the same time.
            const qint64 nowNs = m_clock.now();
            tickList(*list, nowNs);
        }
        // The sleep follows the pass: one cycle is the interval plus the pass.
        const auto now = std::chrono::steady_clock::now();
        // A huge interval would overflow the addition. Subtracting it from the maximum makes the
        // test without overflowing, and the deadline is then capped.
        const auto deadline = (now.time_since_epoch() > std::chrono::steady_clock::duration::max() - interval)
            ? std::chrono::steady_clock::time_point::max()
            : now + interval;
        // Nothing interrupts this sleep, so a stop request is noticed only after it ends.
        std::this_thread::sleep_until(deadline);
    }

    if (video)
        qDebug() << "MCsMediaGraph: video tick thread stopped";
    else
        qDebug() << "MCsMediaGraph: audio tick thread stopped";
}

// Runs one pass on the caller's thread with the caller's time instead of the clock's. It does
// nothing unless the graph is running in manual mode, so it never competes with the tick threads.
void MCsMediaGraph::tickOnce(qint64 nowNs)
{
    if (!isRunning() || !m_manualTicking)
        return;
    tickList(m_audioTickList, nowNs);
    tickList(m_videoTickList, nowNs);
}

// Clears the flag, joins the threads, and only then stops the nodes and the clock, so no node is
// stopped in the middle of a tick. The wait can last a full interval plus a running pass. It must
// not be called from a tick thread, which cannot join itself.
void MCsMediaGraph::stop()
{
    if (!isRunning())
        return;
    m_running.store(false, std::memory_order_release);
    // Joining both threads guarantees no tick runs once stop() returns.
    if (m_audioThread) {
        m_audioThread->join();
        m_audioThread.reset();
    }
    if (m_videoThread) {
        m_videoThread->join();
        m_videoThread.reset();
    }
    {
        QMutexLocker lock(&m_nodesMutex);
        for (auto it = m_nodes.constBegin(); it != m_nodes.constEnd(); ++it)
            it.value()->stop();
    }
    m_clock.stop();
    emit stopped();
    qDebug() << "MCsMediaGraph: stopped";
}

// Takes the graph back to its empty state, after which nodes can be added and initialized again.
// Stopping comes first because the tick threads use the nodes and lists cleared below.
void MCsMediaGraph::release()
{
    stop();
    {
        QMutexLocker lock(&m_nodesMutex);
        // Nodes are released explicitly, since others may still hold references that outlive the
        // map entry.
        for (auto it = m_nodes.constBegin(); it != m_nodes.constEnd(); ++it)
            it.value()->release();
        m_nodes.clear();
    }
    {
        QMutexLocker lock(&m_connectionsMutex);
        m_connections.clear();
    }
    m_audioTickList.clear();
    m_videoTickList.clear();
    m_clock.reset();
    m_initialized = false;
    qDebug() << "MCsMediaGraph:  released";
}

// Returns null for an unknown id.
MCsNodePtr MCsMediaGraph::node(const QString &id) const
{
    QMutexLocker lock(&m_nodesMutex);
    return m_nodes.value(id);
}

QStringList MCsMediaGraph::nodeIds() const
{
    QMutexLocker lock(&m_nodesMutex);
    return m_nodes.keys();
}

// Returns a copy, so the caller can iterate without holding the lock.
QList<MCsMediaGraph::Connection> MCsMediaGraph::connections() const
{
    QMutexLocker lock(&m_connectionsMutex);
    return m_connections;
}

// Empty before initialize() and after release(). It reads the list without a lock, so it must not
// overlap with either call.
QStringList MCsMediaGraph::audioTickOrder() const
{
    QStringList ids;
    for (const MCsNodePtr &n : m_audioTickList)
        ids << n->id();
    return ids;
}

QStringList MCsMediaGraph::videoTickOrder() const
{
    QStringList ids;
    for (const MCsNodePtr &n : m_videoTickList)
        ids << n->id();
    return ids;
}
