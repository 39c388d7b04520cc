/*
 * Merges audio frames arriving on named input ports into one frame, hands it to the registered
 * microphone nodes and then sends it downstream. There is no timer or thread here: a caller of
 * pushFrame queues its frame under the port name and runs mixStep itself. Queues and targets have
 * separate mutexes that are not held at the same time.
 */
#include "recorder/capture/sources/MCsReverseMixerNode.h"

#include "recorder/capture/graph/MCsAudioFrame.h"
#include "recorder/capture/sources/MCsMicSourceNode.h"

#include <QDebug>

#include <vector>

MCsReverseMixerNode::MCsReverseMixerNode(const QString &id)
    : MCsProcessNode(id)
{
}

void MCsReverseMixerNode::addMicTarget(MCsMicSourceNode *mic)
{
    if (!mic)
        return;
    QMutexLocker l(&m_targetsMutex);
    // A second entry for the same node would give it each mixed frame twice.
    if (m_targets.contains(mic))
        return;
    m_targets.append(mic);
    qDebug() << "MCsReverseMixerNode:  registered mic target" << mic->id();
}

int MCsReverseMixerNode::micTargetCount() const
{
    QMutexLocker l(&m_targetsMutex);
    return m_targets.size();
}

bool MCsReverseMixerNode::initialize(MCsGraphClock *clock)
{
    setClock(clock);
    qDebug() << "MCsReverseMixerNode:: initialize:" << "outputFormat=" << m_format.sampleRate << "/"
             << m_format.channels << "frameDuration=" << m_frameDurationMs << "ms";
    return true;
}

void MCsReverseMixerNode::start()
{
    {
        QMutexLocker l(&m_inputsMutex);
        // pushFrame queues frames even while the node is stopped, so old sound is dropped here
        // before mixing begins.
        for (auto &q : m_inputs)
            q.clear();
    }
    m_received = m_mixed = m_broadcast = 0;
    setRunning(true);
    qDebug() << "MCsReverseMixerNode:: start:  started";
}

void MCsReverseMixerNode::stop()
{
    setRunning(false);
    qDebug() << "MCsReverseMixerNode::stop: stopped" << "received=" << m_received.load() << "mixed=" << m_mixed.load()
             << "broadcast=" << m_broadcast.load();
}

void MCsReverseMixerNode::release()
{
    MCsProcessNode::release();
    {
        QMutexLocker l(&m_inputsMutex);
        m_inputs.clear();
    }
    QMutexLocker l(&m_targetsMutex);
    // Only the pointers are dropped; the microphone nodes are not deleted here.
    m_targets.clear();
}

void MCsReverseMixerNode::pushFrame(MCsMediaFramePtr frame)
{
    // Without an explicit port the frame's own id picks the queue, so frames with different ids
    // count as different inputs.
    if (frame)
        pushFrame(frame->id, frame);
}

void MCsReverseMixerNode::pushFrame(const QString &inputPort, MCsMediaFramePtr frame)
{
    if (!frame || frame->type() != MCsMediaFrame::AudioKind)
        return;
    {
        QMutexLocker l(&m_inputsMutex);
        auto &q = m_inputs[inputPort];
        // With 10 frames waiting, the oldest goes before the new one is added, which keeps the
        // latest sound.
        if (int(q.size()) >= kInputQueueLimit)
            q.pop_front();
        q.push_back(std::move(frame));
        m_received.fetch_add(1);
    }
    // Must stay outside the block above: mixStep locks the same non-recursive mutex.
    mixStep();
}

void MCsReverseMixerNode::mixStep()
{
    if (!isRunning())
        return;
    QList<MCsMediaFramePtr> taken;
    {
        QMutexLocker l(&m_inputsMutex);
        // Takes at most one frame from each port and does not wait for ports that have none.
        for (auto &q : m_inputs) {
            if (!q.empty()) {
                taken.append(q.front());
                q.pop_front();
            }
        }
    }
    if (taken.isEmpty())
        return;
    // A lone frame is passed on as the same shared object, keeping its id and times; only a mix of
    // several gets the "_mixed" id.
    MCsMediaFramePtr out = taken.size() == 1 ? taken.first() : mixFrames(taken, id() + QStringLiteral("_mixed"));
    if (!out)
        return;
    m_mixed.fetch_add(1);
    {
        QMutexLocker l(&m_targetsMutex);
        for (MCsMicSourceNode *t : m_targets) {
            if (!t)
                continue;
            t->pushReverse(out);
            m_broadcast.fetch_add(1);
        }
    }
    emitFrame(MCsPort::Default, out);
}

MCsMediaFramePtr MCsReverseMixerNode::mixFrames(const QList<MCsMediaFramePtr> &frames, const QString &id)
{
    if (frames.isEmpty())
        return nullptr;
    // The first frame sets the format, length and times of the result. The casts are unchecked, so
    // callers must pass audio frames only, as pushFrame ensures by its type test.
    auto first = std::static_pointer_cast<MCsAudioFrame>(frames.first());
    const qint64 total = first->sampleCount * first->format.channels;
    std::vector<qint32> acc(size_t(qMax<qint64>(0, total)), 0);
    int contributors = 0;
    for (const MCsMediaFramePtr &m : frames) {
        auto f = std::static_pointer_cast<MCsAudioFrame>(m);
        if (f->samples.isEmpty())
            continue;
        ++contributors;
        const auto *s = reinterpret_cast<const qint16 *>(f->samples.constData());
        // Bytes / 2 gives 16-bit samples; whatever a frame has beyond the first one's length is
        // ignored.
        const qint64 n = qMin<qint64>(total, f->samples.size() / 2);
        for (qint64 i = 0; i < n; ++i)
            acc[size_t(i)] += s[i];
    }
    auto out = std::make_shared<MCsAudioFrame>(first->format, 0);
    out->id = id;
    out->sampleCount = first->sampleCount;
    out->ptsNs = first->ptsNs;
    out->durationNs = first->durationNs;
    out->samples.resize(int(total * 2));
    auto *d = reinterpret_cast<qint16 *>(out->samples.data());
    for (qint64 i = 0; i < total; ++i) {
        // Two frames with 1000 and 3000 at one position give 4000 / 2 = 2000. The 32-bit sum keeps
        // loud samples from wrapping before the division.
        const qint32 v = contributors > 1 ? acc[size_t(i)] / contributors : acc[size_t(i)];
        d[i] = qint16(qBound(-32768, v, 32767));
    }
    return out;
}
