#pragma once

#include "recorder/capture/graph/MCsSourceNode.h"
#include "recorder/capture/unwired/MCsVideoFrame.h"

#include <QMutex>
#include <QVideoFrame>

// Common part of the picture sources: converts each captured QVideoFrame into
// an MCsVideoFrame (the derived node decides pixel format, planes and timing)
// and keeps the latest one, which the graph's video tick hands on once through
// "default". onFrameCaptured runs on the thread of the capture object that
// delivers frames; latestFrame and frameCount may be read from any thread.
class MCsVideoSourceNode : public MCsSourceNode
{
    Q_OBJECT
public:
    MCsVideoFramePtr latestFrame() const;
    qint64 frameCount() const;

    // Video tick: the newest converted frame leaves once; an unchanged one is
    // not repeated.
    void tick(qint64 nowNs) override;

public slots:
    void onFrameCaptured(const QVideoFrame &frame);

protected:
    struct Conversion
    {
        int pixelFormat = MCsVideoFrame::PixelUnknown;
        bool allPlanes = true;
        int fpsNum = 0;
        int fpsDen = 1;
        qint64 durationNs = 0;
    };

    explicit MCsVideoSourceNode(const QString &id);
    virtual Conversion conversionFor(QVideoFrameFormat::PixelFormat format) const = 0;
    // Called when a frame cannot be mapped for reading.
    virtual void mapFailed() {}

private:
    mutable QMutex m_mutex; // the latest frame and the counters
    MCsVideoFramePtr m_latest;
    MCsVideoFramePtr m_handedOver;
    qint64 m_frameCount = 0;
};
