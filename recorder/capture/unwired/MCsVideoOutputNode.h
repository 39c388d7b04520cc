#pragma once

#include "recorder/capture/graph/MCsOutputNode.h"
#include "recorder/capture/unwired/MCsVideoFrame.h"

// Sink of a graph's pictures: announces every video frame it receives through
// frameReady, on the pushing thread (the video tick); other frames are ignored.
class MCsVideoOutputNode : public MCsOutputNode
{
    Q_OBJECT
public:
    explicit MCsVideoOutputNode(const QString &id);

    using MCsOutputNode::pushFrame;
    void pushFrame(const QString &port, MCsMediaFramePtr frame) override;
    void pushFrame(MCsMediaFramePtr frame) override;

signals:
    void frameReady(MCsVideoFramePtr frame);
};

using MCsVideoOutputNodePtr = std::shared_ptr<MCsVideoOutputNode>;
