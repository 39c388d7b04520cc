#include "recorder/capture/unwired/MCsScreenSourceNode.h"

#include <algorithm>

MCsScreenSourceNode::MCsScreenSourceNode(const QString &id, int framesPerSecond)
    : MCsVideoSourceNode(id), m_fps(std::max(1, framesPerSecond))
{
}

MCsVideoSourceNode::Conversion MCsScreenSourceNode::conversionFor(QVideoFrameFormat::PixelFormat) const
{
    // Screen grabs arrive as one 32-bit plane; only that plane is kept.
    Conversion c;
    c.pixelFormat = MCsVideoFrame::Pixel32bpp;
    c.allPlanes = false;
    c.fpsNum = m_fps;
    c.fpsDen = 1;
    c.durationNs = 1000000000LL / m_fps;
    return c;
}
