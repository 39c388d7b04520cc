#pragma once

#include <QAudioFormat>
#include <QByteArray>

class QObject;

// What the main window and the player need of a live audio display: fed
// interleaved PCM blocks by its owner, animated by its own timer.
// Implementations live on the interface thread.
class IWaveformWidget
{
public:
    virtual ~IWaveformWidget() = default;
    virtual void startShowWave() = 0;
    virtual void stopShowWave() = 0;
    virtual void updateWaveform(const QByteArray &realTimeData) = 0;
    virtual void animateBlocks() = 0;
    virtual void setRecordingMark() = 0;
    virtual void clearRecordingMark() = 0;
    virtual void setFormat(const QAudioFormat &format) = 0;
    virtual void setFormatAndSource(const QAudioFormat &format, QObject *source) = 0;
    virtual void reset() = 0;
    virtual void setInterval(int ms) = 0;
    virtual int columnCount() const = 0;
};
