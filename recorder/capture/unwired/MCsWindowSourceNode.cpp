/*
 * Describes window pictures to the base class: BGRA and NV12 are labelled as such, other formats
 * as PixelOther, with all planes kept.
 */
#include "recorder/capture/unwired/MCsWindowSourceNode.h"

#include <algorithm>

MCsWindowSourceNode::MCsWindowSourceNode(const QString &id, int framesPerSecond)
    : MCsVideoSourceNode(id), m_fps(std::max(1, framesPerSecond))
{
}

MCsVideoSourceNode::Conversion MCsWindowSourceNode::conversionFor(QVideoFrameFormat::PixelFormat format) const
{
    Conversion c;
    if (format == QVideoFrameFormat::Format_BGRA8888)
        c.pixelFormat = MCsVideoFrame::Pixel32bpp;
    else if (format == QVideoFrameFormat::Format_NV12)
        c.pixelFormat = MCsVideoFrame::PixelNV12;
    else
        c.pixelFormat = MCsVideoFrame::PixelOther;
    c.allPlanes = true;
    c.fpsNum = m_fps;
    c.fpsDen = 1;
    // Whole nanoseconds, rounded down: 30 fps gives 33333333. The constructor's minimum of 1
    // prevents division by zero.
    c.durationNs = 1000000000LL / m_fps;
    return c;
}
