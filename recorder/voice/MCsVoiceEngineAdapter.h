#pragma once
#include "recorder/voice/MCsVoiceSegment.h"

#include <QAudioFormat>
#include <QSet>
#include <QString>

class MCsWhisperEngineBase;

// The one interface through which the recorder uses speech recognition.
// Implementations are called from the GUI, initialisation and inference
// threads; isBusy and abort never wait.
class MCsVoiceEngineAdapter
{
public:
    virtual ~MCsVoiceEngineAdapter() = default;
    virtual QSet<QString> languages() const = 0;
    virtual bool initModel(const QString &modelPath, bool useGpu, int gpuDevice, bool flashAttn) = 0;
    virtual void release() = 0;
    virtual bool switchToGPU(const QString &modelPath, int gpuDevice) = 0;
    virtual bool switchToCPU(const QString &modelPath) = 0;
    virtual MCsWhisperEngineBase *engine() const = 0;
    virtual bool isModelLoaded() const = 0;
    virtual bool isUsingGpu() const = 0;
    virtual bool isBusy() const = 0;
    virtual QString lastError() const = 0;
    virtual QString modelPath() const = 0;
    virtual bool abort() = 0;
    virtual QList<MCsVoiceSegment> transcribe(const QAudioFormat &format, const QByteArray &pcm,
                                              const QString &prompt, const char *language, bool translate) = 0;
    virtual int tokenCount(const QString &text) = 0;
    virtual bool loadGpuBackend() = 0;
    virtual bool isGpuBackendLoaded() const = 0;
    virtual int gpu_getDeviceCount() = 0;
    virtual QString gpu_getDeviceDescription(int index) = 0;
    virtual bool gpu_getDeviceMemory(int index, size_t *freeBytes, size_t *totalBytes) = 0;
    virtual int gpuBufferTypeIndex(int index) = 0;
};

// whisper's own language codes, in whisper's order.
QStringList whisperLanguageCodes();
