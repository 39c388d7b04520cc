/*
 * Hands the id to the MCsProcessNode constructor and does nothing else.
 */
#include "recorder/capture/graph/MCsOutputNode.h"

MCsOutputNode::MCsOutputNode(const QString &id)
    : MCsProcessNode(id)
{
}
