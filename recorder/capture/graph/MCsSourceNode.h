#pragma once

#include "recorder/capture/graph/MCsNode.h"

// A node that brings frames into the graph from outside (a device, a capture
// thread). validate() is asked on the control thread before the node is added.
class MCsSourceNode : public MCsNode
{
    Q_OBJECT
public:
    explicit MCsSourceNode(const QString &id);

    // Whether the configuration is complete enough to initialise.
    virtual bool validate() = 0;
};

using MCsSourceNodePtr = std::shared_ptr<MCsSourceNode>;
