/*
 * Builds an output node by handing its id to MCsProcessNode.
 */
#include "recorder/capture/MCsOutputNode.h"

MCsOutputNode::MCsOutputNode(const QString &id)
    : MCsProcessNode(id)
{
}
