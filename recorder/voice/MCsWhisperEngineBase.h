#pragma once
#include "recorder/pipeline/MCsSpeexResampler.h"
#include "recorder/voice/MCsVoiceSegment.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

struct whisper_context;
struct whisper_context_params;
struct ggml_backend_buffer_type;

// Turns chunks of PCM into timed text with whisper.cpp (through the run-time
// binding) and filters whisper's typical hallucinations. Lives on whichever
// thread owns the adapter; every member may be called from any thread (one
// lock, held for a whole decode); isBusy/requestAbort never wait.
class MCsWhisperEngineBase
{
public:
    MCsWhisperEngineBase();
    virtual ~MCsWhisperEngineBase();

    virtual bool initModel(const QString &modelPath, bool useGpu, int gpuDevice, bool flashAttn);
    virtual void release();
    virtual bool switchToGPU(const QString &modelPath, int gpuDevice);
    virtual bool switchToCPU(const QString &modelPath);
    virtual int gpu_getDeviceCount() = 0;
    virtual QString gpu_getDeviceDescription(int index) = 0;
    virtual bool gpu_getDeviceMemory(int index, size_t *freeBytes, size_t *totalBytes) = 0;
    virtual ggml_backend_buffer_type *gpu_getBufferType(int index) = 0;
    virtual QString logTag() const { return QStringLiteral("[WhisperEngine]"); }

    QList<MCsVoiceSegment> transcribe(const QAudioFormat &format, const QByteArray &pcm, const QString &prompt,
                                      const char *language, bool translate);
    int tokenCount(const QString &text);

    QString modelPath() const;
    QString lastError() const;
    bool isModelLoaded() const;
    bool isUsingGpu() const;
    bool isBusy() const { return m_busy.load(); }
    // Sets the abort flag polled by a running decode; returns its old value.
    bool requestAbort() { return m_abortRequested.exchange(true); }

    void setNoSpeechThreshold(float threshold);
    void setReplacementLabel(const QString &label);
    void setFilterEnabled(bool enabled);
    float noSpeechThreshold() const;

    // Pure helpers, public for tests.
    std::vector<float> toWhisperInput(const QAudioFormat &format, const QByteArray &pcm);
    bool isHallucination(const QString &text) const;
    // Encoder context for a chunk of this many 16 kHz samples: the chunk plus
    // a margin, or 0 (the model's full window) when that reaches the window.
    static int audioContextFor(size_t samples, int modelAudioCtx);

protected:
    void setLastError(const QString &text);
    // Lock held. On failure m_loadCause has the reason whisper's loader
    // logged (its last error line), or is empty.
    bool loadContext(const whisper_context_params &params, const QString &path);
    // `text`, and ": " with the loader's reason when it gave one.
    QString withLoadCause(const QString &text) const;
    void freeContextLocked();
    bool switchLocked(const QString &modelPath, bool gpu, int gpuDevice);
    virtual bool checkGpuForSwitchLocked(int gpuDevice);

    mutable QMutex m_mutex;
    whisper_context *m_ctx = nullptr;
    QString m_modelPath;
    QString m_lastError;
    QString m_loadCause;
    bool m_usingGpu = false;
    bool m_modelLoaded = false;
    std::unique_ptr<MCsSpeexResampler> m_resampler;
    int m_resamplerRate = 0;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_abortRequested{false};
    QString m_replacementLabel;
    QStringList m_hallucinationPhrases;
    float m_noSpeechThreshold = 0.5f;
    bool m_filterEnabled = true;
};
