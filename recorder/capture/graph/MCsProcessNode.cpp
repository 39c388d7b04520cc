/*
 * Forwards a frame pushed without a port name to the named-port overload, whose base version
 * aborts through qFatal.
 */
#include "recorder/capture/graph/MCsProcessNode.h"

#include <QtGlobal>

MCsProcessNode::MCsProcessNode(const QString &id)
    : MCsNode(id)
{
}

void MCsProcessNode::pushFrame(const QString &, MCsMediaFramePtr)
{
    qFatal("Error: using MCsProcessNode::pushFrame");
}

void MCsProcessNode::pushFrame(MCsMediaFramePtr frame)
{
    pushFrame(MCsPort::Default, std::move(frame));
}
