#pragma once

#include "recorder/capture/graph/MCsNode.h"

// A node that takes frames in through named input ports. pushFrame() runs on
// the producing thread (capture, sender or tick thread); derived nodes guard
// their own state.
class MCsProcessNode : public MCsNode
{
    Q_OBJECT
public:
    explicit MCsProcessNode(const QString &id);

    // Every node the graph feeds overrides this; reaching the base is a
    // programming error and ends the process.
    virtual void pushFrame(const QString &inputPort, MCsMediaFramePtr frame);
    // Same as pushFrame("default", frame).
    virtual void pushFrame(MCsMediaFramePtr frame);
};

using MCsProcessNodePtr = std::shared_ptr<MCsProcessNode>;
