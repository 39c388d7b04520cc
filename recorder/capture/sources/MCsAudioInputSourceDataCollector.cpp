/*
 * Builds a media graph from the configured microphones and loopbacks, starts and stops it, and
 * queues its PCM for a reader. Sources, format and mode are recorded under m_stateMutex, build()
 * turns them into a graph through m_builder, and startInternal() initializes and starts that
 * graph. Frames then come back through onGraphOutput() into a bounded queue that readAll() empties
 * after dataReady(). start(), stop(), rebuild() and switchMode() exclude each other through
 * m_guard, and m_accepting shuts the queue while a graph is being replaced. The graph pointer is
 * swapped atomically so that other threads can use it without the state lock.
 */
#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"

#include "recorder/app/RecorderVocabulary.h"
#include "recorder/capture/graph/MCsAudioMixerNode.h"
#include "recorder/capture/graph/MCsAudioOutputNode.h"
#include "recorder/capture/graph/MCsMediaGraph.h"

#include <QDebug>
#include <QThread>

namespace {
const char *const kTag = "[MCsAudioInputSourceDataCollector] ";
// Sleep between two looks at a graph that is stopping; the waits below are spent in these steps,
// so 300 ms is at most 30 looks.
constexpr int kPollMs = 10;
constexpr int kRebuildWaitMs = 300;
constexpr int kStopWaitMs = 500;
}

MCsAudioInputSourceDataCollector::MCsAudioInputSourceDataCollector(float micRatio, QObject *parent)
    : QObject(parent)
    , m_micRatio(Recorder::clampMicShare(micRatio))
{
    // The builder is a member reused for each build, so this one connection covers the graphs of
    // all of them.
    connect(&m_builder, &MCsMediaGraphBuilder::sourceFailed, this, &MCsAudioInputSourceDataCollector::onSourceFailed);
}

void MCsAudioInputSourceDataCollector::setMicRatio(float ratio)
{
    // Stored first, then handed to the current graph: a build running on
    // another thread either reads the new value or hands it over itself
    // once its graph is in place (see build()).
    m_micRatio = Recorder::clampMicShare(ratio);
    // The atomic load gives this call its own reference, so the graph outlives the call even if
    // another thread swaps it out meanwhile.
    applyMicRatio(std::atomic_load(&m_graph));
}

// Reads the stored share instead of taking one as an argument, so a call that comes late still
// hands over the current value. Without a graph, or without a mixer node in it, nothing happens
// and the share waits in m_micRatio for the next build.
void MCsAudioInputSourceDataCollector::applyMicRatio(const std::shared_ptr<MCsMediaGraph> &graph) const
{
    if (!graph)
        return;
    if (auto mixer = std::dynamic_pointer_cast<MCsAudioMixerNode>(graph->node(MCsMediaGraphBuilder::audioMixerId())))
        mixer->setMicRatio(m_micRatio.load());
}

MCsAudioInputSourceDataCollector::~MCsAudioInputSourceDataCollector()
{
    // Refusing frames comes first, so that nothing new is queued while the graph goes down. The
    // graph's output callback holds a bare this, which is why the graph is taken down before the
    // members are destroyed.
    m_accepting = false;
    takeDown(std::atomic_exchange(&m_graph, std::shared_ptr<MCsMediaGraph>()), kStopWaitMs);
    QMutexLocker l(&m_bufferMutex);
    m_queue.clear();
    m_buffered = 0;
}

QString MCsAudioInputSourceDataCollector::modeToString(Mode mode)
{
    switch (mode) {
    case None: return QStringLiteral("None");
    case MicOnly: return QStringLiteral("MicOnly");
    case PCOnly: return QStringLiteral("PCOnly");
    case MicAndPC: return QStringLiteral("MicAndPC");
    }
    // Reached when the value is outside the enum, for example after a cast from an integer.
    return QStringLiteral("Unknown");
}

// An invalid format is refused and the old one stays. A valid one is read by the next build(); a
// graph that already exists keeps the format it was built with.
void MCsAudioInputSourceDataCollector::setFormat(const MCsAudioFormat &format)
{
    if (!format.isValid()) {
        if (m_warnings.fetch_add(1) < kMaxWarnings)
            qWarning().noquote() << kTag << "setFormat() invalid format:" << format.toString();
        return;
    }
    QMutexLocker l(&m_stateMutex);
    m_format = format;
}

MCsAudioFormat MCsAudioInputSourceDataCollector::format() const
{
    QMutexLocker l(&m_stateMutex);
    return m_format;
}

// Records the mode without a signal and without touching the graph; switchMode() does both. Adding
// or clearing sources later overwrites this value with the mode the sources imply.
void MCsAudioInputSourceDataCollector::setMode(Mode mode)
{
    QMutexLocker l(&m_stateMutex);
    m_mode = mode;
}

MCsAudioInputSourceDataCollector::Mode MCsAudioInputSourceDataCollector::mode() const
{
    QMutexLocker l(&m_stateMutex);
    return m_mode;
}

// The caller holds m_stateMutex. Two microphones and no loopback give MicOnly, one of each kind
// gives MicAndPC, and empty lists give None.
MCsAudioInputSourceDataCollector::Mode MCsAudioInputSourceDataCollector::impliedModeLocked() const
{
    const bool mics = !m_micSources.isEmpty();
    const bool loops = !m_loopbackSources.isEmpty();
    return mics && loops ? MicAndPC : mics ? MicOnly : loops ? PCOnly : None;
}

// Tells what the source lists imply, which differs from mode() after setMode() or switchMode()
// chose something else.
MCsAudioInputSourceDataCollector::Mode MCsAudioInputSourceDataCollector::detectedMode() const
{
    QMutexLocker l(&m_stateMutex);
    return impliedModeLocked();
}

// Leaves the mode at None, since both lists are empty. A graph that is already running is not
// touched and keeps its sources until it is replaced.
void MCsAudioInputSourceDataCollector::clearSources()
{
    Mode before, after;
    {
        QMutexLocker l(&m_stateMutex);
        before = m_mode;
        m_micSources.clear();
        m_loopbackSources.clear();
        m_mode = after = impliedModeLocked();
    }
    // Emitted after the lock's block has ended, so a directly connected slot may call mode() or
    // format() without meeting a held m_stateMutex.
    if (before != after)
        emit modeChanged(after);
}

QList<QPair<QString, MCsMicDevice>> MCsAudioInputSourceDataCollector::micDevices() const
{
    QMutexLocker l(&m_stateMutex);
    QList<QPair<QString, MCsMicDevice>> out;
    for (const MCsMicSourceConfig &c : m_micSources)
        if (!c.device.isNull())
            out.append({c.id, c.device});
    return out;
}

// Takes effect with the next build. An id given by the caller is kept as it is and not checked for
// duplicates; an empty one is made from the counter.
QString MCsAudioInputSourceDataCollector::addMicSource(const MCsMicSourceConfig &config)
{
    Mode before, after;
    MCsMicSourceConfig c = config;
    {
        QMutexLocker l(&m_stateMutex);
        // Limits the volume to 0.0 to 1.0, so 1.5 becomes 1.0; a config without a device keeps its
        // volume unchanged.
        if (!c.device.isNull())
            c.volume = qBound(0.0, c.volume, 1.0);
        // Counts up even when the caller brought an id, and is shared with the loopbacks. With the
        // counter at 3, a microphone without an id becomes mic_4 and a loopback added next becomes
        // loopback_5.
        ++m_idCounter;
        if (c.id.isEmpty())
            c.id = QStringLiteral("%1_%2").arg(QStringLiteral("mic")).arg(m_idCounter);
        m_micSources.append(c);
        before = m_mode;
        m_mode = after = impliedModeLocked();
    }
    if (before != after)
        emit modeChanged(after);
    return c.id;
}

// An empty deviceId is accepted and shows up as the default loopback in error texts.
QString MCsAudioInputSourceDataCollector::addLoopbackSource(const QString &deviceId)
{
    Mode before, after;
    QString id;
    {
        QMutexLocker l(&m_stateMutex);
        id = QStringLiteral("%1_%2").arg(QStringLiteral("loopback")).arg(++m_idCounter);
        m_loopbackSources.append({id, deviceId});
        before = m_mode;
        m_mode = after = impliedModeLocked();
    }
    if (before != after)
        emit modeChanged(after);
    return id;
}

// Swaps 0 for 1 and fails at once instead of waiting when an operation is under way. Each success
// must be matched by releaseGuard() on every way out, or all later operations are refused.
bool MCsAudioInputSourceDataCollector::tryTakeGuard()
{
    int expected = 0;
    return m_guard.compare_exchange_strong(expected, 1);
}

void MCsAudioInputSourceDataCollector::setLastError(const QString &text)
{
    QMutexLocker l(&m_errorMutex);
    m_lastError = text.trimmed();
}

// Lets a general message fill in without hiding the precise cause that build() has already stored.
void MCsAudioInputSourceDataCollector::setLastErrorIfEmpty(const QString &text)
{
    QMutexLocker l(&m_errorMutex);
    if (m_lastError.isEmpty())
        m_lastError = text.trimmed();
}

QString MCsAudioInputSourceDataCollector::lastError() const
{
    QMutexLocker l(&m_errorMutex);
    return m_lastError;
}

// Stops the graph, polls until it no longer runs or waitMs is used up, then releases it in either
// case. The pointer is taken by value, so the graph stays alive throughout. With waitMs 0 the loop
// body is skipped and release() follows stop() directly.
void MCsAudioInputSourceDataCollector::takeDown(std::shared_ptr<MCsMediaGraph> graph, int waitMs)
{
    if (!graph)
        return;
    graph->stop();
    for (int waited = 0; graph->isRunning() && waited < waitMs; waited += kPollMs)
        QThread::msleep(kPollMs);
    graph->release();
}

// Needs m_stateMutex held by the caller. The text is a list such as mode=MicOnly; micCount=1;
// loopbackCount=0, with device names added for the lists that are not empty.
QString MCsAudioInputSourceDataCollector::sourceDescriptionLocked() const
{
    QStringList parts;
    parts << QStringLiteral("mode=%1").arg(modeToString(m_mode)) << QStringLiteral("format=%1").arg(m_format.toString())
          << QStringLiteral("frameDurationMs=%1").arg(m_frameMs) << QStringLiteral("micCount=%1").arg(m_micSources.size());
    if (!m_micSources.isEmpty()) {
        QStringList mics;
        for (const auto &m : m_micSources)
            mics << (m.device.isNull() ? QStringLiteral("<null-mic>") : m.device.description());
        parts << QStringLiteral("mics=[%1]").arg(mics.join(QStringLiteral(", ")));
    }
    parts << QStringLiteral("loopbackCount=%1").arg(m_loopbackSources.size());
    if (!m_loopbackSources.isEmpty()) {
        QStringList loops;
        for (const auto &l : m_loopbackSources)
            loops << (l.deviceId.isEmpty() ? QStringLiteral("<default-loopback>") : l.deviceId);
        parts << QStringLiteral("loopbacks=[%1]").arg(loops.join(QStringLiteral(", ")));
    }
    return parts.join(QStringLiteral("; "));
}

bool MCsAudioInputSourceDataCollector::build()
{
    setLastError(QString());
    if (!m_stateMutex.tryLock()) {
        qCritical().noquote() << kTag << "build() DEADLOCK DETECTED: m_stateMutex already locked!";
        return false;
    }
    m_stateMutex.unlock();
    {
        QMutexLocker l(&m_stateMutex);
        // A running graph has to be taken out first. rebuild() and switchMode() therefore move the
        // state away from Running before they call build().
        if (m_state == Running) {
            qWarning().noquote() << kTag << "build() called while Running.  Stop first.";
            return false;
        }
    }
    // The same builder serves every build, so it is cleared before the current sources are added.
    m_builder.clear();
    Mode mode;
    {
        QMutexLocker l(&m_stateMutex);
        m_builder.setOutputFormat(m_format);
        m_builder.setFrameMs(m_frameMs);
        mode = m_mode;
        // The mode filters the configured sources: under PCOnly the microphones stay in the list
        // but are left out of the graph, and under None nothing is added.
        if (mode == MicOnly || mode == MicAndPC) {
            // The loop variable is a copy, so setting the frame length does not alter the stored
            // config.
            for (MCsMicSourceConfig c : m_micSources) {
                c.frameMs = m_frameMs;
                m_builder.addMicSource(c);
            }
        }
        if (mode == PCOnly || mode == MicAndPC) {
            for (const auto &lb : m_loopbackSources)
                m_builder.addLoopbackSource(MCsLoopbackSourceConfig{lb.id, lb.deviceId, m_format});
        }
    }
    // Runs without m_stateMutex, so setters and getters are not blocked while the graph is built.
    std::shared_ptr<MCsMediaGraph> graph(m_builder.build(m_micRatio.load()));
    if (graph) {
        // Set before the graph is published and started, so that no output frame can come before
        // its receiver.
        m_builder.outputNode()->setFrameCallback([this](MCsAudioFramePtr f) { onGraphOutput(std::move(f)); });
        std::atomic_store(&m_graph, graph);
        applyMicRatio(graph); // a share set while the graph was being built
        m_accepting = true;
        return true;
    }
    // The builder's own reason is preferred; the configuration is appended so that the message
    // shows what was being built.
    QString text = m_builder.lastError().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("Builder failed to create media graph.");
    QString context;
    {
        QMutexLocker l(&m_stateMutex);
        context = sourceDescriptionLocked();
    }
    if (!context.isEmpty())
        text += QStringLiteral(" Context: %1").arg(context);
    setLastError(text);
    return false;
}

// Replaces the graph but does not start it: success leaves the state at Ready, and a following
// start() uses the graph made here. This holds even if the collector was running before.
bool MCsAudioInputSourceDataCollector::rebuild()
{
    setLastError(QString());
    if (!tryTakeGuard()) {
        setLastError(QStringLiteral("Another audio pipeline operation is in progress."));
        qWarning().noquote() << kTag << "rebuild() ignored: another operation in progress.";
        return false;
    }
    std::shared_ptr<MCsMediaGraph> old;
    {
        QMutexLocker l(&m_stateMutex);
        m_state = Building;
        m_accepting = false;
        old = std::atomic_exchange(&m_graph, std::shared_ptr<MCsMediaGraph>());
    }
    takeDown(old, kRebuildWaitMs);
    const bool ok = build();
    QString context;
    {
        QMutexLocker l(&m_stateMutex);
        m_state = ok ? Ready : Idle;
        if (!ok)
            m_accepting = false;
        context = sourceDescriptionLocked();
    }
    if (!ok) {
        // Keeps the reason build() stored, if there is one.
        setLastErrorIfEmpty(QStringLiteral("Audio pipeline rebuild failed. %1").arg(context));
        qWarning().noquote() << kTag << "rebuild() failed in build()";
    }
    releaseGuard();
    return ok;
}

// The caller must hold the guard; switchMode() comes here directly because start() would find the
// guard taken. Returns true at once when already running.
bool MCsAudioInputSourceDataCollector::startInternal()
{
    bool needBuild = false;
    {
        QMutexLocker l(&m_stateMutex);
        if (m_state == Running)
            return true;
        // A graph left by rebuild() or switchMode() is used as it is; a build is needed when there
        // is none, as after stop().
        if (!std::atomic_load(&m_graph)) {
            m_state = Building;
            needBuild = true;
        }
    }
    if (needBuild && !build()) {
        QMutexLocker l(&m_stateMutex);
        m_state = Idle;
        // m_errorMutex is taken here while m_stateMutex is held. Code that holds m_errorMutex must
        // therefore not ask for m_stateMutex, or the two orders could deadlock.
        setLastErrorIfEmpty(QStringLiteral("Audio pipeline build failed during start. %1").arg(sourceDescriptionLocked()));
        return false;
    }
    std::shared_ptr<MCsMediaGraph> graph;
    QString context;
    {
        QMutexLocker l(&m_stateMutex);
        graph = std::atomic_load(&m_graph);
        context = sourceDescriptionLocked();
        if (!graph) {
            setLastError(QStringLiteral("Media graph is null after build. %1").arg(context));
            qWarning().noquote() << kTag << "startInternal() failed: graph is null.";
            m_state = Idle;
            emit error(lastError());
            return false;
        }
    }
    // Initializing and starting run without m_stateMutex, on the reference taken above.
    if (!graph->initialize()) {
        setLastError(QStringLiteral("Failed to initialize media graph. %1").arg(context));
        qWarning().noquote() << kTag << "startInternal() failed: graph.initialize() failed.";
        QMutexLocker l(&m_stateMutex);
        m_state = Idle;
        emit error(lastError());
        return false;
    }
    if (!graph->start()) {
        setLastError(QStringLiteral("Failed to start media graph. %1").arg(context));
        qWarning().noquote() << kTag << "startInternal() failed: graph.start() failed.";
        QMutexLocker l(&m_stateMutex);
        m_state = Idle;
        emit error(lastError());
        return false;
    }
    {
        QMutexLocker l(&m_stateMutex);
        m_state = Running;
        m_accepting = true;
    }
    setLastError(QString());
    // Sent while the guard is still held, so a directly connected slot that calls stop() has that
    // call ignored.
    emit started();
    return true;
}

bool MCsAudioInputSourceDataCollector::start()
{
    setLastError(QString());
    if (!tryTakeGuard()) {
        setLastError(QStringLiteral("Another audio pipeline operation is in progress."));
        qWarning().noquote() << kTag << "start() ignored: another operation in progress.";
        return false;
    }
    const bool ok = startInternal();
    releaseGuard();
    return ok;
}

// Acts in the Running state; a graph that is built but not started stays in place. PCM already
// queued is kept and can still be read.
void MCsAudioInputSourceDataCollector::stop()
{
    if (!tryTakeGuard()) {
        qWarning().noquote() << kTag << "stop() ignored: another operation in progress.";
        return;
    }
    std::shared_ptr<MCsMediaGraph> graph;
    bool wasRunning = false;
    {
        QMutexLocker l(&m_stateMutex);
        if (m_state == Running) {
            wasRunning = true;
            m_state = Stopping;
            m_accepting = false;
            // Taking the graph out makes the next start() build a new one from the settings of
            // that time.
            graph = std::atomic_exchange(&m_graph, std::shared_ptr<MCsMediaGraph>());
        }
    }
    if (wasRunning) {
        takeDown(graph, kStopWaitMs);
        {
            QMutexLocker l(&m_stateMutex);
            m_state = Idle;
        }
        emit stopped();
    }
    releaseGuard();
}

// Success with a mode other than None leaves the collector running, even if it was idle before.
// Asking for the current mode returns true and changes nothing, so it does not start an idle
// collector.
bool MCsAudioInputSourceDataCollector::switchMode(Mode newMode)
{
    setLastError(QString());
    if (!tryTakeGuard()) {
        setLastError(QStringLiteral("Another audio pipeline operation is in progress."));
        qWarning().noquote() << kTag << "switchMode() ignored: another operation in progress.";
        return false;
    }
    Mode oldMode;
    std::shared_ptr<MCsMediaGraph> old;
    {
        QMutexLocker l(&m_stateMutex);
        if (newMode == m_mode) {
            releaseGuard();
            return true;
        }
        oldMode = m_mode;
        m_mode = newMode;
        m_accepting = false;
        old = std::atomic_exchange(&m_graph, std::shared_ptr<MCsMediaGraph>());
        m_state = newMode == None ? Idle : Building;
    }
    if (newMode == None) {
        // Without a new graph to make room for, the old one is released with no wait.
        takeDown(old, 0);
        emit modeChanged(None);
        releaseGuard();
        return true;
    }
    takeDown(old, kRebuildWaitMs);
    // Restores the former mode but not the former graph, which has already been released. After a
    // failed switch the collector is idle and needs a new start().
    auto rollBack = [&] {
        QMutexLocker l(&m_stateMutex);
        m_state = Idle;
        m_mode = oldMode;
        m_accepting = false;
    };
    if (!build()) {
        {
            QMutexLocker l(&m_stateMutex);
            setLastErrorIfEmpty(QStringLiteral("Failed to rebuild audio pipeline while switching mode to %1. %2")
                                    .arg(modeToString(newMode), sourceDescriptionLocked()));
        }
        qWarning().noquote() << kTag << "switchMode() failed in build(). Rolling back.";
        rollBack();
        releaseGuard();
        return false;
    }
    {
        QMutexLocker l(&m_stateMutex);
        m_state = Ready;
    }
    if (startInternal()) {
        setLastError(QString());
        emit modeChanged(newMode);
        releaseGuard();
        return true;
    }
    {
        QMutexLocker l(&m_stateMutex);
        setLastErrorIfEmpty(QStringLiteral("Failed to start audio pipeline after switching mode to %1. %2")
                                .arg(modeToString(newMode), sourceDescriptionLocked()));
    }
    qWarning().noquote() << kTag << "switchMode() failed in startInternal(). Rolling back.";
    // The graph that failed to start was built for the new mode. Removing it makes the next
    // start() build one for the restored mode.
    takeDown(std::atomic_exchange(&m_graph, std::shared_ptr<MCsMediaGraph>()), 0);
    rollBack();
    releaseGuard();
    return false;
}

// Asks the graph itself instead of m_state, so it takes no state lock and reports what the graph
// says at this moment.
bool MCsAudioInputSourceDataCollector::isRunning() const
{
    const auto graph = std::atomic_load(&m_graph);
    return graph && graph->isRunning();
}

qint64 MCsAudioInputSourceDataCollector::bytesAvailable() const
{
    QMutexLocker l(&m_bufferMutex);
    return m_buffered;
}

// Returns the queued PCM oldest first, or an empty array when nothing has come in since the last
// call.
QByteArray MCsAudioInputSourceDataCollector::readAll()
{
    // The queue is taken whole and copied out after the lock is given back, so
    // the audio tick thread never waits on a copy.
    std::deque<MCsAudioFramePtr> taken;
    qint64 bytes = 0;
    {
        QMutexLocker l(&m_bufferMutex);
        taken.swap(m_queue);
        bytes = m_buffered;
        m_buffered = 0;
    }
    QByteArray out;
    out.reserve(int(qMin(bytes, kBufferCap)));
    for (const auto &f : taken)
        out.append(f->samples);
    return out;
}

void MCsAudioInputSourceDataCollector::onGraphOutput(MCsAudioFramePtr frame)
{
    // A cheap first check without the lock; frames that are empty or have no valid format are
    // ignored without counting as dropped.
    if (!m_accepting.load() || !frame || !frame->format.isValid() || frame->sampleCount <= 0 || frame->samples.isEmpty())
        return;
    // The buffer lock is only ever held for a queue swap or a push, so waiting
    // for it is short; giving up after a while would lose the frame's audio.
    m_bufferMutex.lock();
    // Looked at again because m_accepting may have been cleared while this thread waited for the
    // lock. The destructor clears the queue under the same lock, so a frame arriving later is
    // turned away here.
    if (!m_accepting.load()) {
        m_bufferMutex.unlock();
        return;
    }
    const qint64 size = frame->samples.size();
    // An oversized frame is refused before anything queued is given up for it.
    if (size > kBufferCap) {
        m_bufferMutex.unlock();
        m_droppedFrames.fetch_add(1);
        if (m_warnings.fetch_add(1) < kMaxWarnings)
            qWarning().noquote() << kTag << "onGraphOutput() single frame too large, dropped. size =" << size;
        return;
    }
    bool overflowed = false;
    // Gives up the oldest frames until the new one fits. With a cap of 1000 bytes, 900 queued and
    // 200 arriving, dropping a 300 byte frame leaves 600 and the total becomes 800. The check
    // above ensures that the frame fits once the queue is empty.
    while (size + m_buffered > kBufferCap && !m_queue.empty()) {
        m_buffered -= m_queue.front()->samples.size();
        m_queue.pop_front();
        m_droppedFrames.fetch_add(1);
        overflowed = true;
    }
    m_queue.push_back(std::move(frame));
    m_buffered += size;
    m_bufferMutex.unlock();
    if (overflowed && m_warnings.fetch_add(1) < kMaxWarnings)
        qWarning().noquote() << kTag << "onGraphOutput() buffer full (nobody reads it), oldest PCM dropped";
    // Sent once per queued frame, after the lock is released. One readAll() may take the audio of
    // several signals, so a reader must expect an empty result for the later ones.
    emit dataReady();
}

// Reports the failure and leaves state, graph and mode alone; whether to stop or rebuild is up to
// the receiver. The error text is stored first, so slots of both signals can read it through
// lastError().
void MCsAudioInputSourceDataCollector::onSourceFailed(const QString &nodeId, const QString &reason)
{
    setLastError(reason);
    qWarning().noquote() << kTag << "source" << nodeId << "failed:" << reason;
    emit sourceFailed(nodeId, reason);
    emit error(reason);
}
