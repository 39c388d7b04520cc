#pragma once

#include "recorder/capture/unwired/MCsVideoSourceNode.h"

// Camera pictures, stamped with the camera's frame rate (numerator /
// denominator). Threads as MCsVideoSourceNode.
class MCsCameraSourceNode : public MCsVideoSourceNode
{
    Q_OBJECT
public:
    MCsCameraSourceNode(const QString &id, int fpsNum = 30, int fpsDen = 1);
    bool validate() override { return true; }

protected:
    Conversion conversionFor(QVideoFrameFormat::PixelFormat format) const override;
    void mapFailed() override;

private:
    const int m_fpsNum;
    const int m_fpsDen;
};
