/*
 * Builds a source node by handing its id to MCsNode.
 */
#include "recorder/capture/MCsSourceNode.h"

MCsSourceNode::MCsSourceNode(const QString &id)
    : MCsNode(id)
{
}
