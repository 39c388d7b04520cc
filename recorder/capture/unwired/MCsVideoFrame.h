#pragma once

#include "recorder/capture/graph/MCsMediaFrame.h"

#include <QByteArray>

// One picture from a video source; the graph defines the kind, no node of the
// recorder produces it. Immutable once emitted, shared between threads.
class MCsVideoFrame : public MCsMediaFrame
{
public:
    enum PixelFormat {
        PixelUnknown = 0,
        PixelOther = 1,   // bytes as the source delivered them
        PixelNV12 = 2,
        PixelYUV420P = 3,
        Pixel32bpp = 4    // BGRA8888 / ARGB8888 in one plane
    };

    struct Plane
    {
        const char *data = nullptr;
        int bytesPerLine = 0;
    };

    int type() const override { return VideoKind; }

    int width = 0;
    int height = 0;
    int pixelFormat = PixelUnknown;
    int fpsNum = 30;
    int fpsDen = 1;
    QByteArray data;
    qint64 frameIndex = 0;
    Plane planes[3];
};

using MCsVideoFramePtr = std::shared_ptr<MCsVideoFrame>;

Q_DECLARE_METATYPE(MCsVideoFramePtr)
