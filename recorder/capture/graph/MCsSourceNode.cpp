/*
 * Hands the id to the MCsNode constructor; validate() is left to derived classes.
 */
#include "recorder/capture/graph/MCsSourceNode.h"

MCsSourceNode::MCsSourceNode(const QString &id)
    : MCsNode(id)
{
}
