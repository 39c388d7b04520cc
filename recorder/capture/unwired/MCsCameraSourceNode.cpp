/*
 * Tells the video source base class how to convert camera pictures: which layout to use and which
 * frame rate and duration to stamp.
 */
#include "recorder/capture/unwired/MCsCameraSourceNode.h"

#include <QDebug>

MCsCameraSourceNode::MCsCameraSourceNode(const QString &id, int fpsNum, int fpsDen)
    : MCsVideoSourceNode(id), m_fpsNum(fpsNum), m_fpsDen(fpsDen)
{
}

MCsVideoSourceNode::Conversion MCsCameraSourceNode::conversionFor(QVideoFrameFormat::PixelFormat format) const
{
    Conversion c;
    switch (format) {
    case QVideoFrameFormat::Format_ARGB8888:
    case QVideoFrameFormat::Format_BGRA8888:
        c.pixelFormat = MCsVideoFrame::Pixel32bpp;
        break;
    case QVideoFrameFormat::Format_YUV420P:
        c.pixelFormat = MCsVideoFrame::PixelYUV420P;
        break;
    case QVideoFrameFormat::Format_NV12:
        c.pixelFormat = MCsVideoFrame::PixelNV12;
        break;
    default:
        c.pixelFormat = MCsVideoFrame::PixelUnknown;
        break;
    }
    c.allPlanes = true;
    c.fpsNum = m_fpsNum;
    c.fpsDen = m_fpsDen;
    // Duration of one picture: 30/1 gives 33333333 ns, 30000/1001 gives 33366666. The product is
    // formed in 64 bits, and a rate that is not positive gives 0 instead of a division by zero.
    c.durationNs = m_fpsNum > 0 && m_fpsDen > 0 ? qint64(m_fpsDen) * 1000000000 / m_fpsNum : 0;
    return c;
}

void MCsCameraSourceNode::mapFailed()
{
    qWarning() << "MCsCameraSourceNode: failed to map video frame";
}
