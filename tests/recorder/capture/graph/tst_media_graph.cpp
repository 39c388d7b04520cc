// Node ports and the media graph: binding, delivery, lifecycle order, tick
// order, cycles, tick threads and release.
#include "recorder/capture/graph/MCsAudioFrame.h"
#include "recorder/capture/graph/MCsMediaGraph.h"
#include "recorder/capture/graph/MCsProcessNode.h"
#include "recorder/capture/graph/MCsSourceNode.h"

#include <QMutex>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>

namespace {

// Shared, thread-safe log of what the nodes were asked to do.
struct EventLog
{
    // Tick threads append to events while the test thread reads it, so both sides take this lock.
    QMutex mutex;
    QStringList events;
    void add(const QString &e)
    {
        QMutexLocker lock(&mutex);
        events << e;
    }
    // Returns what follows the prefix in each matching entry, in logged order: "init:" turns
    // "init:mic_1" into "mic_1". Entries are left in the log, so the same prefix can be asked for
    // again and later entries add to the result.
    QStringList take(const QString &prefix)
    {
        QMutexLocker lock(&mutex);
        QStringList out;
        for (const QString &e : events) {
            if (e.startsWith(prefix))
                out << e.mid(prefix.size());
        }
        return out;
    }
    int count(const QString &prefix)
    {
        return int(take(prefix).size());
    }
};

// Wraps a source or process node so that each lifecycle call is logged before it goes on to Base.
// Logging first keeps the order right when Base calls another logged method, as release() does
// with stop().
template <class Base>
class LoggingNode : public Base
{
public:
    LoggingNode(const QString &id, EventLog *log) : Base(id), m_log(log) {}
    // The attempt is logged and Base initialised even when failInit is set, so a failing node
    // still shows up in the log. The result depends on failInit alone.
    bool initialize(MCsGraphClock *clock) override
    {
        // Base is a template parameter, so id() needs this-> for the compiler to look it up in the
        // base class.
        m_log->add(QStringLiteral("init:") + this->id());
        Base::initialize(clock);
        return !failInit;
    }
    void start() override { m_log->add(QStringLiteral("start:") + this->id()); Base::start(); }
    void stop() override { m_log->add(QStringLiteral("stop:") + this->id()); Base::stop(); }
    void release() override { m_log->add(QStringLiteral("release:") + this->id()); Base::release(); }
    // Records the call and does not pass it on to Base. The time is stored before the counter is
    // raised, so a test that sees a new count also sees a time from that tick or a later one.
    void tick(qint64 nowNs) override
    {
        m_log->add(QStringLiteral("tick:") + this->id());
        lastTickNs.store(nowNs);
        ticks.fetch_add(1);
    }
    // A plain bool, to be set before the graph initialises the node.
    bool failInit = false;
    // Atomic because a tick thread writes it while the test polls it; the same holds for
    // lastTickNs.
    std::atomic<int> ticks{0};
    // Stays at -1 until the first tick, which no real graph time can be mistaken for.
    std::atomic<qint64> lastTickNs{-1};

protected:
    // Not owned. The tests declare the log before the nodes and the graph, so it is destroyed
    // after them and late stop or release calls can still write to it.
    EventLog *m_log;
};

// Can feed other nodes but is no process node, so connect() refuses it as a target.
class SrcNode : public LoggingNode<MCsSourceNode>
{
public:
    using LoggingNode::LoggingNode;
    bool validate() override { return true; }
};

// End point that keeps what it is given and forwards nothing. Its running flag is not looked at,
// so a frame is recorded even before start().
class SinkNode : public LoggingNode<MCsProcessNode>
{
public:
    using LoggingNode::LoggingNode;
    using MCsProcessNode::pushFrame;
    // Declaring this overload would hide the inherited one that takes just a frame; the using line
    // above keeps that one callable on a SinkNode.
    void pushFrame(const QString &port, MCsMediaFramePtr frame) override
    {
        QMutexLocker lock(&mutex);
        ports << port;
        frames << frame;
    }
    // Ports and frames are appended under one lock, so this count is also the number of recorded
    // ports.
    int received()
    {
        QMutexLocker lock(&mutex);
        return int(frames.size());
    }
    QMutex mutex;
    QStringList ports;
    QList<MCsMediaFramePtr> frames;
};

// The graph tests look at whether and where a frame arrives, not at its samples, so any non-null
// frame will do.
MCsMediaFramePtr makeFrame()
{
    return std::make_shared<MCsAudioFrame>(MCsAudioFormat(), 480);
}

} // namespace

class TestMediaGraph : public QObject
{
    Q_OBJECT
private slots:
    void portBindingReplacesAndUnbinds();
    void unboundPortAndNullFrameAreDropped();
    void rebindingFromInsideACallback();
    void releaseUnbindsEverything();
    void pushWithoutPortUsesDefault();
    void lifecycleInIdOrder();
    void tickOrder_data();
    void tickOrder();
    void cycleNeverTicks();
    void videoIdsGoToVideoList();
    void connectRefusals();
    void addNodeRefusals();
    void startRefusals();
    void secondConnectionReplacesDelivery();
    void nothingDeliveredAfterRelease();
    void failingNodeKeepsGraphUninitialised();
    void emptyGraphStartsWithoutThreads();
    void tickThreadRunsAndStopsCleanly();
    void manualTickingUsesGivenTime();
};

void TestMediaGraph::portBindingReplacesAndUnbinds()
{
    EventLog log;
    SrcNode src(QStringLiteral("src"), &log);
    int first = 0, second = 0;
    src.setOutputCallback(MCsPort::Default, [&](MCsMediaFramePtr) { ++first; });
    // A port holds one callback, so this takes the place of the first instead of joining it.
    src.setOutputCallback(MCsPort::Default, [&](MCsMediaFramePtr) { ++second; });
    src.emitFrame(makeFrame());
    QCOMPARE(first, 0);
    QCOMPARE(second, 1);
    // An empty callback unbinds the port; emitting on it afterwards is harmless and reaches
    // nobody.
    src.setOutputCallback(MCsPort::Default, MCsFrameCallback());
    QVERIFY(!src.hasOutput(MCsPort::Default));
    src.emitFrame(makeFrame());
    QCOMPARE(second, 1);
}

void TestMediaGraph::unboundPortAndNullFrameAreDropped()
{
    EventLog log;
    SrcNode src(QStringLiteral("src"), &log);
    int calls = 0;
    src.setOutputCallback(MCsPort::Content, [&](MCsMediaFramePtr) { ++calls; });
    // Reverse has no receiver, while Content, used next, has one but gets a null frame. The two
    // reasons for dropping are tried apart.
    src.emitFrame(MCsPort::Reverse, makeFrame());
    src.emitFrame(MCsPort::Content, nullptr);
    QCOMPARE(calls, 0);
    // Shows that the binding works, so the zero above comes from the drops and not from a dead
    // port.
    src.emitFrame(MCsPort::Content, makeFrame());
    QCOMPARE(calls, 1);
}

void TestMediaGraph::rebindingFromInsideACallback()
{
    EventLog log;
    SrcNode src(QStringLiteral("src"), &log);
    QStringList calls;
    // The receiver replaces itself while it runs. That works only if emitFrame holds no lock that
    // setOutputCallback needs and keeps the running callback alive until it returns. The first
    // frame logs "old-finished", and the replacement sees just the second frame.
    src.setOutputCallback(MCsPort::Default, [&](MCsMediaFramePtr) {
        // Rebinding while this receiver runs must neither deadlock nor cut it short.
        src.setOutputCallback(MCsPort::Default, [&](MCsMediaFramePtr) { calls << QStringLiteral("new"); });
        calls << QStringLiteral("old-finished");
    });
    src.emitFrame(makeFrame());
    src.emitFrame(makeFrame());
    QCOMPARE(calls, (QStringList{QStringLiteral("old-finished"), QStringLiteral("new")}));
}

void TestMediaGraph::releaseUnbindsEverything()
{
    EventLog log;
    SrcNode src(QStringLiteral("src"), &log);
    int calls = 0;
    // All three ports share one counter, so a single port left bound by release() would show up in
    // it.
    for (const QString &port : {MCsPort::Default, MCsPort::Content, MCsPort::Reverse})
        src.setOutputCallback(port, [&](MCsMediaFramePtr) { ++calls; });
    src.start();
    src.release();
    // The test never calls stop() itself: release() clears the running flag too.
    QVERIFY(!src.isRunning());
    for (const QString &port : {MCsPort::Default, MCsPort::Content, MCsPort::Reverse})
        src.emitFrame(port, makeFrame());
    QCOMPARE(calls, 0);
}

void TestMediaGraph::pushWithoutPortUsesDefault()
{
    EventLog log;
    SinkNode sink(QStringLiteral("sink"), &log);
    sink.pushFrame(makeFrame());
    QCOMPARE(sink.ports, QStringList{MCsPort::Default});
}

void TestMediaGraph::lifecycleInIdOrder()
{
    EventLog log;
    MCsMediaGraph graph;
    graph.setManualTicking(true);
    // Nodes are added out of id order, so the order checked below can't come from insertion.
    QVERIFY(graph.addNode(std::make_shared<SrcNode>(QStringLiteral("mic_2"), &log)));
    QVERIFY(graph.addNode(std::make_shared<SrcNode>(QStringLiteral("loopback_1"), &log)));
    QVERIFY(graph.addNode(std::make_shared<SinkNode>(QStringLiteral("audio_mixer"), &log)));
    QVERIFY(graph.addNode(std::make_shared<SinkNode>(QStringLiteral("audio_output"), &log)));
    const QStringList idOrder{"audio_mixer", "audio_output", "loopback_1", "mic_2"};
    QVERIFY(graph.initialize());
    QVERIFY(graph.start());
    graph.stop();
    graph.release();
    QCOMPARE(log.take(QStringLiteral("init:")), idOrder);
    QCOMPARE(log.take(QStringLiteral("start:")), idOrder);
    // Each node's release calls its own stop again; the graph's stop pass comes first.
    QCOMPARE(log.take(QStringLiteral("stop:")).mid(0, 4), idOrder);
    QCOMPARE(log.take(QStringLiteral("release:")), idOrder);
    // Release also empties the graph, so using it again means adding nodes and initialising anew.
    QVERIFY(graph.nodeIds().isEmpty());
    QVERIFY(!graph.isInitialized());
}

// Each row gives nodes, edges and the expected order. In the mixer row loopback_1 and mic_2 have
// no incoming edge and go first by id, audio_mixer follows once both are placed, and audio_output
// follows the mixer. In the cycle row p and q wait for each other and r waits for q, so a_src is
// the one node left to tick.
void TestMediaGraph::tickOrder_data()
{
    QTest::addColumn<QStringList>("sources");
    // Kept apart from the sources because an edge may end only at a process node: every id to the
    // right of a ">" has to be listed here.
    QTest::addColumn<QStringList>("sinks");
    QTest::addColumn<QStringList>("edges"); // "from>to"
    QTest::addColumn<QStringList>("order");
    QTest::newRow("mixer graph")
        << QStringList{"mic_2", "loopback_1"} << QStringList{"audio_mixer", "audio_output"}
        << QStringList{"loopback_1>audio_mixer", "mic_2>audio_mixer", "audio_mixer>audio_output"}
        << QStringList{"loopback_1", "mic_2", "audio_mixer", "audio_output"};
    // Without connections every node is a root: plain id order.
    QTest::newRow("unconnected") << QStringList{"b", "a"} << QStringList{"c"} << QStringList{}
                                 << QStringList{"a", "b", "c"};
    // After the roots, ties follow the order the connections were made.
    QTest::newRow("connection order breaks ties")
        << QStringList{"s"} << QStringList{"x", "y"} << QStringList{"s>y", "s>x"}
        << QStringList{"s", "y", "x"};
    // A sink fed by a node on a cycle is left out as well.
    QTest::newRow("behind a cycle")
        << QStringList{"a_src"} << QStringList{"p", "q", "r"}
        << QStringList{"p>q", "q>p", "q>r"} << QStringList{"a_src"};
}

void TestMediaGraph::tickOrder()
{
    QFETCH(QStringList, sources);
    QFETCH(QStringList, sinks);
    QFETCH(QStringList, edges);
    QFETCH(QStringList, order);
    EventLog log;
    MCsMediaGraph graph;
    graph.setManualTicking(true);
    for (const QString &id : sources)
        QVERIFY(graph.addNode(std::make_shared<SrcNode>(id, &log)));
    for (const QString &id : sinks)
        QVERIFY(graph.addNode(std::make_shared<SinkNode>(id, &log)));
    // Connected in the order of the row, which matters where ties are broken by it: "s>y" before
    // "s>x" puts y ahead of x.
    for (const QString &e : edges) {
        // "s>y" gives p[0] = "s" and p[1] = "y", so an id in these rows can't contain ">".
        const QStringList p = e.split(QLatin1Char('>'));
        QVERIFY(graph.connect(p[0], MCsPort::Default, p[1], MCsPort::Default));
    }
    QVERIFY(graph.initialize());
    QCOMPARE(graph.audioTickOrder(), order);
    QVERIFY(graph.start());
    // One manual pass logs each ticked node once, so the log can be compared directly with the
    // list the graph worked out.
    graph.tickOnce(20000000);
    QCOMPARE(log.take(QStringLiteral("tick:")), order);
}

void TestMediaGraph::cycleNeverTicks()
{
    EventLog log;
    MCsMediaGraph graph; // real tick thread
    // Both are process nodes because each is the target of the other's connection.
    auto a = std::make_shared<SinkNode>(QStringLiteral("a"), &log);
    auto b = std::make_shared<SinkNode>(QStringLiteral("b"), &log);
    auto root = std::make_shared<SrcNode>(QStringLiteral("root"), &log);
    QVERIFY(graph.addNode(a));
    QVERIFY(graph.addNode(b));
    QVERIFY(graph.addNode(root));
    QVERIFY(graph.connect("a", MCsPort::Default, "b", MCsPort::Default));
    QVERIFY(graph.connect("b", MCsPort::Default, "a", MCsPort::Default));
    // A cycle is no error: the graph initialises and starts, and the nodes on the cycle are merely
    // left out of ticking.
    QVERIFY(graph.initialize());
    QVERIFY(graph.start());
    // Nodes on the cycle are still started; it is just their ticks that never come.
    QCOMPARE(log.take(QStringLiteral("start:")), (QStringList{"a", "b", "root"}));
    // Three ticks of root prove that the thread has made passes, so the zeros below mean that a
    // and b were skipped and not that nothing has run yet.
    QTRY_VERIFY_WITH_TIMEOUT(root->ticks.load() >= 3, 5000);
    graph.stop();
    QCOMPARE(a->ticks.load(), 0);
    QCOMPARE(b->ticks.load(), 0);
}

void TestMediaGraph::videoIdsGoToVideoList()
{
    EventLog log;
    MCsMediaGraph graph;
    // All of these are the same node type, so the id alone decides the list. Screen_1 and VIDEO
    // show that upper case does not keep an id off the video list.
    for (const char *id : {"Screen_1", "mic_1", "camera_front", "loopback_1", "app_window", "VIDEO"})
        QVERIFY(graph.addNode(std::make_shared<SrcNode>(QString::fromLatin1(id), &log)));
    QVERIFY(graph.initialize());
    // Ids are sorted with regard to case, so capitals come first: Screen_1 and VIDEO stand before
    // app_window.
    QCOMPARE(graph.videoTickOrder(), (QStringList{"Screen_1", "VIDEO", "app_window", "camera_front"}));
    QCOMPARE(graph.audioTickOrder(), (QStringList{"loopback_1", "mic_1"}));
}

void TestMediaGraph::connectRefusals()
{
    EventLog log;
    MCsMediaGraph graph;
    QVERIFY(graph.addNode(std::make_shared<SrcNode>(QStringLiteral("loopback_1"), &log)));
    QVERIFY(graph.addNode(std::make_shared<SrcNode>(QStringLiteral("mic_1"), &log)));
    QVERIFY(graph.addNode(std::make_shared<SinkNode>(QStringLiteral("audio_mixer"), &log)));

    // Must be set before the call that warns. It also makes the test fail if the warning never
    // comes, so each refusal is tied to its own reason.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^MCsMediaGraph::connect: target is not a ProcessNode:.*mic_1"));
    QVERIFY(!graph.connect("loopback_1", MCsPort::Default, "mic_1", MCsPort::Default));
    // The space after the colons is part of the text being matched.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^MCsMediaGraph:: connect: source node not found:.*nope"));
    QVERIFY(!graph.connect("nope", MCsPort::Default, "audio_mixer", MCsPort::Default));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^MCsMediaGraph:: connect: target node not found:.*gone"));
    QVERIFY(!graph.connect("loopback_1", MCsPort::Default, "gone", MCsPort::Default));
    // A refused connection leaves no record, so it can't influence the tick order later.
    QVERIFY(graph.connections().isEmpty());
}

void TestMediaGraph::addNodeRefusals()
{
    EventLog log;
    MCsMediaGraph graph;
    // Attached before the first addNode, since a spy misses signals sent earlier.
    QSignalSpy added(&graph, &MCsMediaGraph::nodeAdded);
    auto first = std::make_shared<SrcNode>(QStringLiteral("mic_1"), &log);
    QVERIFY(graph.addNode(first));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^MCsMediaGraph::addNode:  node already exists:.*mic_1"));
    QVERIFY(!graph.addNode(std::make_shared<SrcNode>(QStringLiteral("mic_1"), &log)));
    // The refused duplicate must not replace the node already held under that id.
    QCOMPARE(graph.node(QStringLiteral("mic_1")), MCsNodePtr(first));
    QTest::ignoreMessage(QtWarningMsg, "MCsMediaGraph::addNode: node is null");
    QVERIFY(!graph.addNode(nullptr));
    // One signal for three attempts: neither the duplicate nor the null node is announced.
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).toString(), QStringLiteral("mic_1"));
}

void TestMediaGraph::startRefusals()
{
    EventLog log;
    MCsMediaGraph graph;
    graph.setManualTicking(true);
    QVERIFY(graph.addNode(std::make_shared<SrcNode>(QStringLiteral("mic_1"), &log)));
    QTest::ignoreMessage(QtWarningMsg, "MCsMediaGraph::start: not initialized");
    QVERIFY(!graph.start());
    QVERIFY(graph.initialize());
    QTest::ignoreMessage(QtWarningMsg, "MCsMediaGraph::initialize: already initialized");
    // A second initialize() warns but still reports success, whereas a second start() below warns
    // and returns false.
    QVERIFY(graph.initialize());
    QVERIFY(graph.start());
    QTest::ignoreMessage(QtWarningMsg, "MCsMediaGraph::start: already running");
    QVERIFY(!graph.start());
    // stop() leaves it initialised: it may start again, the clock from 0.
    graph.stop();
    QVERIFY(graph.isInitialized());
    // The clock reads 0 while the graph is stopped, not the time at which it stopped.
    QCOMPARE(graph.clock()->now(), qint64(0));
    QVERIFY(graph.start());
    // Five seconds leaves room for a slow machine, while a raw time since the epoch in nanoseconds
    // would be far above it.
    QVERIFY(graph.clock()->now() < 5LL * 1000000000LL);
}

void TestMediaGraph::secondConnectionReplacesDelivery()
{
    EventLog log;
    MCsMediaGraph graph;
    graph.setManualTicking(true);
    auto src = std::make_shared<SrcNode>(QStringLiteral("src"), &log);
    auto a = std::make_shared<SinkNode>(QStringLiteral("a"), &log);
    auto b = std::make_shared<SinkNode>(QStringLiteral("b"), &log);
    QVERIFY(graph.addNode(src) && graph.addNode(a) && graph.addNode(b));
    QVERIFY(graph.connect("src", MCsPort::Default, "a", QStringLiteral("in_a")));
    // Binds the same source port again, which takes delivery away from node a.
    QVERIFY(graph.connect("src", MCsPort::Default, "b", QStringLiteral("in_b")));
    // The graph is neither initialised nor started here: connect() itself binds the port, so a
    // frame gets through at once.
    src->emitFrame(makeFrame());
    QCOMPARE(a->received(), 0);
    QCOMPARE(b->received(), 1);
    QCOMPARE(b->ports, QStringList{QStringLiteral("in_b")});
    // Both records stay and both count for the order: a still ticks after src.
    QCOMPARE(graph.connections().size(), 2);
    QVERIFY(graph.initialize());
    QCOMPARE(graph.audioTickOrder(), (QStringList{"src", "a", "b"}));
}

void TestMediaGraph::nothingDeliveredAfterRelease()
{
    EventLog log;
    // Held outside the graph's scope so that the nodes outlive it and can still be made to emit.
    auto src = std::make_shared<SrcNode>(QStringLiteral("src"), &log);
    auto sink = std::make_shared<SinkNode>(QStringLiteral("sink"), &log);
    {
        MCsMediaGraph graph;
        graph.setManualTicking(true);
        QVERIFY(graph.addNode(src) && graph.addNode(sink));
        QVERIFY(graph.connect("src", MCsPort::Default, "sink", MCsPort::Default));
        QVERIFY(graph.initialize() && graph.start());
        src->emitFrame(makeFrame());
        // Shows that the link was live, which gives the unchanged counts below their meaning.
        QCOMPARE(sink->received(), 1);
        graph.release();
        src->emitFrame(makeFrame());
        QCOMPARE(sink->received(), 1);
    }
    // The graph is gone; the nodes survive and still deliver nothing.
    src->emitFrame(makeFrame());
    QCOMPARE(sink->received(), 1);
}

void TestMediaGraph::failingNodeKeepsGraphUninitialised()
{
    EventLog log;
    MCsMediaGraph graph;
    auto bad = std::make_shared<SrcNode>(QStringLiteral("b_bad"), &log);
    // Set before initialize(), the one place where the flag is read.
    bad->failInit = true;
    QVERIFY(graph.addNode(std::make_shared<SrcNode>(QStringLiteral("a_ok"), &log)));
    QVERIFY(graph.addNode(bad));
    QVERIFY(graph.addNode(std::make_shared<SrcNode>(QStringLiteral("c_never"), &log)));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("failed to initialize node:.*b_bad"));
    QVERIFY(!graph.initialize());
    QVERIFY(!graph.isInitialized());
    // Initialisation goes by id and ends at the first failure: b_bad was asked and failed, c_never
    // was not asked.
    QCOMPARE(log.take(QStringLiteral("init:")), (QStringList{"a_ok", "b_bad"}));
    QTest::ignoreMessage(QtWarningMsg, "MCsMediaGraph::start: not initialized");
    QVERIFY(!graph.start());
}

void TestMediaGraph::emptyGraphStartsWithoutThreads()
{
    MCsMediaGraph graph;
    QSignalSpy started(&graph, &MCsMediaGraph::started);
    QSignalSpy stopped(&graph, &MCsMediaGraph::stopped);
    // Having no nodes is no failure: the graph initialises, runs and sends its started and stopped
    // signals like any other.
    QVERIFY(graph.initialize());
    QVERIFY(graph.start());
    QCOMPARE(started.count(), 1);
    QVERIFY(graph.isRunning());
    graph.stop();
    QCOMPARE(stopped.count(), 1);
}

void TestMediaGraph::tickThreadRunsAndStopsCleanly()
{
    EventLog log;
    MCsMediaGraph graph;
    auto mic = std::make_shared<SrcNode>(QStringLiteral("mic_1"), &log);
    auto screen = std::make_shared<SrcNode>(QStringLiteral("screen_1"), &log);
    // Ticked right after mic_1 on the same thread: once it has ticked, a pass
    // that was inside mic_1's tick has finished it.
    auto mic2 = std::make_shared<SrcNode>(QStringLiteral("mic_2"), &log);
    QVERIFY(graph.addNode(mic) && graph.addNode(screen) && graph.addNode(mic2));
    QVERIFY(graph.initialize() && graph.start());
    QCOMPARE(graph.audioTickOrder(), (QStringList{"mic_1", "mic_2"}));
    // Waits for a node from each list, as screen_1 is ticked from the video list and the two mics
    // from the audio list.
    QTRY_VERIFY_WITH_TIMEOUT(mic->ticks.load() >= 5 && screen->ticks.load() >= 3, 10000);
    QVERIFY(mic->lastTickNs.load() > 0);
    // No tick may follow once stop() has returned. The counts are read right after it, and the
    // sleep gives a thread that was left running time to change them.
    graph.stop();
    const int micTicks = mic->ticks.load();
    const int screenTicks = screen->ticks.load();
    QTest::qSleep(60);
    QCOMPARE(mic->ticks.load(), micTicks);
    QCOMPARE(screen->ticks.load(), screenTicks);

    // A node whose running flag is clear is skipped by the pass.
    QVERIFY(graph.start());
    // Stops just the node; the graph and its other nodes keep running.
    mic->stop();
    const int mic2Ticks = mic2->ticks.load();
    // One more tick of mic_2 could end a pass that had already entered mic_1 before the stop. The
    // second belongs to a pass that began later, so by then no tick of mic_1 is under way and its
    // count can be read as final.
    QTRY_VERIFY_WITH_TIMEOUT(mic2->ticks.load() >= mic2Ticks + 2, 10000);
    const int before = mic->ticks.load();
    // Lets more passes go by on both lists, so the unchanged count shows that mic_1 is being
    // skipped.
    QTRY_VERIFY_WITH_TIMEOUT(screen->ticks.load() >= screenTicks + 3 && mic2->ticks.load() >= mic2Ticks + 5, 10000);
    QCOMPARE(mic->ticks.load(), before);
    // Called on a running graph, with no graph.stop() before it.
    graph.release();
}

void TestMediaGraph::manualTickingUsesGivenTime()
{
    EventLog log;
    MCsMediaGraph graph;
    graph.setManualTicking(true);
    auto mic = std::make_shared<SrcNode>(QStringLiteral("mic_1"), &log);
    QVERIFY(graph.addNode(mic));
    QVERIFY(graph.initialize());
    // A manual tick is ignored until start(), even though the graph is initialised.
    graph.tickOnce(5); // not running: nothing
    QCOMPARE(mic->ticks.load(), 0);
    QVERIFY(graph.start());
    QTest::qSleep(30);
    QCOMPARE(mic->ticks.load(), 0); // no thread of its own
    graph.tickOnce(123456789);
    QCOMPARE(mic->ticks.load(), 1);
    // The time given to tickOnce() reaches the node as it is, neither rounded nor replaced by the
    // graph's clock.
    QCOMPARE(mic->lastTickNs.load(), qint64(123456789));
}

QTEST_GUILESS_MAIN(TestMediaGraph)
#include "tst_media_graph.moc"
