#pragma once

#include "recorder/capture/graph/MCsProcessNode.h"

// Kind of the graph's sinks; adds nothing to a process node.
class MCsOutputNode : public MCsProcessNode
{
    Q_OBJECT
public:
    explicit MCsOutputNode(const QString &id);
};
