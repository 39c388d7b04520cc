/*
 * Collects audio frames in order of arrival and returns the list by value, so callers can walk
 * through it without the lock.
 */
#include "recorder/capture/unwired/FrameReceiver.h"

#include <QMutexLocker>

FrameReceiver::FrameReceiver(QObject *parent)
    : QObject(parent)
{
}

void FrameReceiver::onFrame(MCsMediaFramePtr frame)
{
    if (!frame || frame->type() != MCsMediaFrame::AudioKind)
        return;
    QMutexLocker l(&m_mutex);
    m_frames.append(std::move(frame));
}

QList<MCsMediaFramePtr> FrameReceiver::frames() const
{
    QMutexLocker l(&m_mutex);
    return m_frames;
}
