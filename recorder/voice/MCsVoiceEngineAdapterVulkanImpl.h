#pragma once
#include "recorder/voice/MCsVoiceEngineAdapter.h"

#include <memory>

class MCsWhisperEngineVulkan;
namespace opencc { class SimpleConverter; }

// The recorder's speech engine: whisper on CPU or a Vulkan device, with
// Chinese texts converted to the requested script ("cn" Simplified, "zh"
// Traditional) by OpenCC. Same threading as MCsVoiceEngineAdapter; the
// converters are only used inside transcribe (inference thread).
class MCsVoiceEngineAdapterVulkanImpl : public MCsVoiceEngineAdapter
{
public:
    explicit MCsVoiceEngineAdapterVulkanImpl(const QString &appDir);
    ~MCsVoiceEngineAdapterVulkanImpl() override;

    QSet<QString> languages() const override;
    bool initModel(const QString &modelPath, bool useGpu, int gpuDevice, bool flashAttn) override;
    void release() override;
    bool switchToGPU(const QString &modelPath, int gpuDevice) override;
    bool switchToCPU(const QString &modelPath) override;
    MCsWhisperEngineBase *engine() const override;
    bool isModelLoaded() const override;
    bool isUsingGpu() const override;
    bool isBusy() const override;
    QString lastError() const override;
    QString modelPath() const override;
    bool abort() override;
    QList<MCsVoiceSegment> transcribe(const QAudioFormat &format, const QByteArray &pcm, const QString &prompt,
                                      const char *language, bool translate) override;
    int tokenCount(const QString &text) override;
    bool loadGpuBackend() override;
    bool isGpuBackendLoaded() const override;
    int gpu_getDeviceCount() override;
    QString gpu_getDeviceDescription(int index) override;
    bool gpu_getDeviceMemory(int index, size_t *freeBytes, size_t *totalBytes) override;
    int gpuBufferTypeIndex(int index) override;

    bool hasConverters() const { return m_s2t && m_t2s; }
    // Script conversion alone, for callers and tests: "cn" to Simplified,
    // "zh" to Traditional, anything else unchanged.
    QString convertScript(const QString &text, const QString &requestedLanguage) const;

private:
    std::unique_ptr<MCsWhisperEngineVulkan> m_engine;
    std::unique_ptr<opencc::SimpleConverter> m_s2t;
    std::unique_ptr<opencc::SimpleConverter> m_t2s;
};
