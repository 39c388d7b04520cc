#pragma once
#include "recorder/pipeline/MCsPLIAudioProcessorResultPack.h"
#include <QSharedPointer>

struct MCsPcmBuffer;

// A processing stage of a pipeline. Built and attached on the GUI thread;
// accepts/process run only on the owning worker's thread; reset/onStart/onStop
// on the GUI thread while that worker's thread is not processing.
class MCsPLIAudioProcessor
{
public:
    virtual ~MCsPLIAudioProcessor() = default;
    virtual bool accepts(const MCsPcmBuffer &item) const = 0;
    virtual MCsPLIAudioProcessorResultPack process(qint64 frameIdx, int frameCount, void *context, int command,
                                                   bool silent, const QByteArray &data,
                                                   const QAudioFormat &format) = 0;
    virtual void reset() = 0;
    virtual void onStart() = 0;
    virtual void onStop() = 0;
    virtual QString lastError() const = 0;
};

using MCsPLIAudioProcessorPtr = QSharedPointer<MCsPLIAudioProcessor>;

// Base of the system's processors: keeps the last error text.
// Same threading as MCsPLIAudioProcessor.
class MCsPLAudioProcessorBase : public MCsPLIAudioProcessor
{
public:
    QString lastError() const override { return m_lastError; }

protected:
    QString m_lastError;
};
