#pragma once

#include "recorder/capture/unwired/MCsVideoSourceNode.h"

// Pictures of one window at a fixed frame rate (at least 1 per second).
// Threads as MCsVideoSourceNode.
class MCsWindowSourceNode : public MCsVideoSourceNode
{
    Q_OBJECT
public:
    explicit MCsWindowSourceNode(const QString &id, int framesPerSecond = 30);
    bool validate() override { return true; }

protected:
    Conversion conversionFor(QVideoFrameFormat::PixelFormat format) const override;

private:
    const int m_fps;
};
