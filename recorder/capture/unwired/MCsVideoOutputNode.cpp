/*
 * Passes a graph's video frames on as a signal while the node runs; null frames, other kinds and
 * frames arriving when stopped are dropped.
 */
#include "recorder/capture/unwired/MCsVideoOutputNode.h"

MCsVideoOutputNode::MCsVideoOutputNode(const QString &id)
    : MCsOutputNode(id)
{
}

void MCsVideoOutputNode::pushFrame(MCsMediaFramePtr frame)
{
    pushFrame(QString(), std::move(frame));
}

void MCsVideoOutputNode::pushFrame(const QString &, MCsMediaFramePtr frame)
{
    if (!frame || frame->type() != MCsMediaFrame::VideoKind || !isRunning())
        return;
    emit frameReady(std::static_pointer_cast<MCsVideoFrame>(frame));
}
