/*
 * Copies each captured picture into a self-contained frame and keeps only the newest for the
 * graph's tick. Capture and tick meet in m_latest under the mutex, so frames arriving between two
 * ticks replace one another.
 */
#include "recorder/capture/unwired/MCsVideoSourceNode.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstring>

MCsVideoSourceNode::MCsVideoSourceNode(const QString &id)
    : MCsSourceNode(id)
{
}

MCsVideoFramePtr MCsVideoSourceNode::latestFrame() const
{
    QMutexLocker l(&m_mutex);
    return m_latest;
}

qint64 MCsVideoSourceNode::frameCount() const
{
    QMutexLocker l(&m_mutex);
    return m_frameCount;
}

void MCsVideoSourceNode::tick(qint64)
{
    MCsVideoFramePtr frame;
    {
        QMutexLocker l(&m_mutex);
        // m_handedOver holds a reference, so the old frame's address cannot be reused and the
        // pointer comparison stays reliable.
        if (!m_latest || m_latest == m_handedOver)
            return;
        frame = m_handedOver = m_latest;
    }
    // Emitted after the lock is released, so receivers may call latestFrame or frameCount.
    emitFrame(MCsPort::Default, frame);
}

void MCsVideoSourceNode::onFrameCaptured(const QVideoFrame &captured)
{
    if (!isRunning() || !captured.isValid())
        return;
    // Taken before mapping and copying, so their duration does not shift the timestamp.
    const qint64 pts = clock() ? clock()->now() : 0;
    QVideoFrame frame(captured);
    if (!frame.map(QVideoFrame::ReadOnly)) {
        mapFailed();
        return;
    }
    const Conversion c = conversionFor(frame.pixelFormat());
    auto out = std::make_shared<MCsVideoFrame>();
    out->id = id();
    out->ptsNs = pts;
    out->width = frame.width();
    out->height = frame.height();
    out->pixelFormat = c.pixelFormat;
    out->fpsNum = c.fpsNum;
    out->fpsDen = c.fpsDen;
    out->durationNs = c.durationNs;
    // Capped at 3, the size of the planes array; without allPlanes at most the first plane is
    // copied.
    const int planes = std::min(c.allPlanes ? frame.planeCount() : std::min(frame.planeCount(), 1), 3);
    qsizetype total = 0;
    for (int p = 0; p < planes; ++p)
        total += frame.mappedBytes(p);
    out->data.resize(total);
    qsizetype offset = 0;
    for (int p = 0; p < planes; ++p) {
        std::memcpy(out->data.data() + offset, frame.bits(p), size_t(frame.mappedBytes(p)));
        out->planes[p].bytesPerLine = frame.bytesPerLine(p);
        offset += frame.mappedBytes(p);
    }
    // Plane starts point into the frame's own bytes, set once they stay put.
    offset = 0;
    for (int p = 0; p < planes; ++p) {
        out->planes[p].data = out->data.constData() + offset;
        offset += frame.mappedBytes(p);
    }
    frame.unmap();

    QMutexLocker l(&m_mutex);
    out->frameIndex = m_frameCount;
    m_latest = std::move(out);
    ++m_frameCount;
}
