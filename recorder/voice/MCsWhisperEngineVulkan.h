/*
 * Extends the base engine with a separately loaded GPU library and the device queries that depend
 * on it. Callers set the path, call loadGpuBackend(), and only then query devices or ask
 * initModel() for the GPU.
 */
#pragma once
#include "recorder/voice/MCsWhisperEngineBase.h"

#include <QLibrary>

// The whisper engine with the ggml Vulkan backend loaded on demand from
// libggml-vulkan.so for device queries. Same threading as the base.
class MCsWhisperEngineVulkan : public MCsWhisperEngineBase
{
public:
    MCsWhisperEngineVulkan() = default;
    ~MCsWhisperEngineVulkan() override;

    bool initModel(const QString &modelPath, bool useGpu, int gpuDevice, bool flashAttn) override;
    int gpu_getDeviceCount() override;
    QString gpu_getDeviceDescription(int index) override;
    bool gpu_getDeviceMemory(int index, size_t *freeBytes, size_t *totalBytes) override;
    ggml_backend_buffer_type *gpu_getBufferType(int index) override;
    QString logTag() const override { return QStringLiteral("[VulkanEngine]"); }

    bool loadGpuBackend();
    void setGpuLibraryPath(const QString &path);
    bool isBackendLoaded() const;

protected:
    bool checkGpuForSwitchLocked(int gpuDevice) override;

private:
    // Lock held; for use inside members that have already taken the mutex.
    int deviceCountLocked() const;

    QString m_gpuLibraryPath;
    QLibrary m_gpuLibrary;
    // True only while all the pointers below are set; it never goes back to false before
    // destruction.
    bool m_backendLoaded = false;
    using VkInit = void *(*)(size_t);
    using VkIs = bool (*)(void *);
    using VkCount = int (*)();
    using VkDesc = void (*)(int, char *, size_t);
    using VkMem = void (*)(int, size_t *, size_t *);
    using VkBuft = ggml_backend_buffer_type *(*)(size_t);
    using VkHostBuft = ggml_backend_buffer_type *(*)();
    using VkReg = void *(*)();
    // These point into m_gpuLibrary and are valid only while it stays loaded. Their types are
    // written by hand, so they must match the library's C signatures exactly.
    VkInit m_vkInit = nullptr;
    VkIs m_vkIs = nullptr;
    VkCount m_vkCount = nullptr;
    VkDesc m_vkDesc = nullptr;
    VkMem m_vkMem = nullptr;
    VkBuft m_vkBuft = nullptr;
    VkHostBuft m_vkHostBuft = nullptr;
    VkReg m_vkReg = nullptr;
};
