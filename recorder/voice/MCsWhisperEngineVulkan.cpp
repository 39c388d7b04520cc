/*
 * Loads the Vulkan backend library at run time and uses it to count, describe and measure GPU
 * devices and to vet a GPU request before a model is loaded. A library path has to be set and
 * loadGpuBackend() has to succeed first; until then the queries and GPU loads are refused with a
 * message in the last error. Calls into the backend go through vkGuarded, and those taking a
 * device index first compare it with a fresh device count. initModel() also loads models for the
 * CPU, which needs whisper's own library but not this backend. The public members take the base's
 * mutex, while the "Locked" helpers expect it to be held.
 */
#include "recorder/voice/MCsWhisperEngineVulkan.h"

#include "recorder/voice/MCsWhisperDynLoader.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>

#include <exception>

namespace {
// Callers pass one byte less than this and zero the buffer first, so up to 255 bytes can be
// written and the last one stays a terminator for fromUtf8().
constexpr size_t kDescriptionBytes = 256;
// The order is fixed: loadGpuBackend() casts fns[i] to a function type by position, so moving a
// name here without moving its cast would call a function through the wrong signature.
const char *const kGpuNames[8] = {
    "ggml_backend_vk_init", "ggml_backend_is_vk", "ggml_backend_vk_get_device_count",
    "ggml_backend_vk_get_device_description", "ggml_backend_vk_get_device_memory", "ggml_backend_vk_buffer_type",
    "ggml_backend_vk_host_buffer_type", "ggml_backend_vk_reg"};
// The backend's entry points are C++ inside: on a machine without a Vulkan
// driver, creating its instance throws through them. Such a machine simply
// has no device; the caller falls back to the CPU.
template <typename Call>
bool vkGuarded(const char *what, Call &&call)
{
    // Results travel through variables the lambda captures by reference. When the call throws
    // before writing them they keep their initial values, so callers initialise them to the answer
    // they want on failure.
    try {
        call();
        return true;
    } catch (const std::exception &e) {
        qWarning() << "[VulkanEngine]" << what << "failed:" << e.what();
    } catch (...) {
        qWarning() << "[VulkanEngine]" << what << "failed";
    }
    return false;
}

QString notLoaded(const char *what)
{
    return QStringLiteral("Vulkan GPU backend not loaded, cannot call %1").arg(QLatin1String(what));
}
} // namespace

MCsWhisperEngineVulkan::~MCsWhisperEngineVulkan()
{
    // Runs before the lock is taken, because m_mutex is not recursive, and before the unload, so
    // that the engine is released while the backend's code is still mapped. The pointers cleared
    // below would otherwise point into an unloaded library.
    release();
    QMutexLocker lock(&m_mutex);
    if (m_gpuLibrary.isLoaded())
        m_gpuLibrary.unload();
    m_vkInit = nullptr; m_vkIs = nullptr; m_vkCount = nullptr; m_vkDesc = nullptr;
    m_vkMem = nullptr; m_vkBuft = nullptr; m_vkHostBuft = nullptr; m_vkReg = nullptr;
    m_backendLoaded = false;
}

void MCsWhisperEngineVulkan::setGpuLibraryPath(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    // Read only by loadGpuBackend(), which returns early once the backend is loaded; a path set
    // after that has no effect on this object.
    m_gpuLibraryPath = path;
}

bool MCsWhisperEngineVulkan::isBackendLoaded() const
{
    QMutexLocker lock(&m_mutex);
    return m_backendLoaded;
}

// Succeeds at once when already loaded. Otherwise it is all or nothing: the eight addresses are
// collected in a local array, and the members are assigned only when each one was found, so a
// failed attempt leaves them null and can be repeated, for instance with another path.
bool MCsWhisperEngineVulkan::loadGpuBackend()
{
    QMutexLocker lock(&m_mutex);
    if (m_backendLoaded)
        return true;
    if (m_gpuLibraryPath.isEmpty()) {
        setLastError(QStringLiteral("Vulkan GPU backend library path is empty"));
        return false;
    }
    if (!QFileInfo::exists(m_gpuLibraryPath)) {
        setLastError(QStringLiteral("Vulkan GPU backend library not found: %1").arg(m_gpuLibraryPath));
        return false;
    }
    m_gpuLibrary.setFileName(m_gpuLibraryPath);
    if (!m_gpuLibrary.load()) {
        setLastError(QStringLiteral("Failed to load Vulkan GPU backend library: %1, Error: %2")
                         .arg(m_gpuLibraryPath, m_gpuLibrary.errorString()));
        return false;
    }
    QFunctionPointer fns[8];
    for (int i = 0; i < 8; ++i) {
        fns[i] = m_gpuLibrary.resolve(kGpuNames[i]);
        if (!fns[i]) {
            setLastError(QStringLiteral("Failed to resolve Vulkan GPU function: %1").arg(QLatin1String(kGpuNames[i])));
            // Gives back the load made above, so a library lacking one of the functions does not
            // stay loaded.
            m_gpuLibrary.unload();
            return false;
        }
    }
    m_vkInit = reinterpret_cast<VkInit>(fns[0]);
    m_vkIs = reinterpret_cast<VkIs>(fns[1]);
    m_vkCount = reinterpret_cast<VkCount>(fns[2]);
    m_vkDesc = reinterpret_cast<VkDesc>(fns[3]);
    m_vkMem = reinterpret_cast<VkMem>(fns[4]);
    m_vkBuft = reinterpret_cast<VkBuft>(fns[5]);
    m_vkHostBuft = reinterpret_cast<VkHostBuft>(fns[6]);
    m_vkReg = reinterpret_cast<VkReg>(fns[7]);
    // Set after the pointers, since the other members take this flag as proof that they are
    // usable.
    m_backendLoaded = true;
    qDebug() << "[VulkanEngine] GPU backend loaded successfully:" << m_gpuLibraryPath
             << "Available Vulkan devices:" << deviceCountLocked();
    return true;
}

// Lock held. Gives -1 when the function is not resolved and 0 when the backend throws, so callers
// test for a count below 1. With either value no index from 0 up passes the range checks.
int MCsWhisperEngineVulkan::deviceCountLocked() const
{
    if (!m_vkCount)
        return -1;
    int count = 0;
    if (!vkGuarded("ggml_backend_vk_get_device_count", [&] { count = m_vkCount(); }))
        return 0;
    return count;
}

int MCsWhisperEngineVulkan::gpu_getDeviceCount()
{
    QMutexLocker lock(&m_mutex);
    if (!m_backendLoaded) {
        setLastError(notLoaded("gpu_getDeviceCount"));
        return -1;
    }
    // Goes through the helper because the lock is already held here. A result of 0 leaves the last
    // error untouched, unlike the -1 above.
    return deviceCountLocked();
}

QString MCsWhisperEngineVulkan::gpu_getDeviceDescription(int index)
{
    QMutexLocker lock(&m_mutex);
    if (!m_backendLoaded) {
        setLastError(notLoaded("gpu_getDeviceDescription"));
        return {};
    }
    if (!m_vkDesc || index < 0 || index >= deviceCountLocked())
        return {};
    char buf[kDescriptionBytes] = {};
    if (!vkGuarded("ggml_backend_vk_get_device_description", [&] { m_vkDesc(index, buf, sizeof buf - 1); }))
        return {};
    return QString::fromUtf8(buf);
}

bool MCsWhisperEngineVulkan::gpu_getDeviceMemory(int index, size_t *freeBytes, size_t *totalBytes)
{
    QMutexLocker lock(&m_mutex);
    if (!m_backendLoaded) {
        setLastError(notLoaded("gpu_getDeviceMemory"));
        return false;
    }
    // With two devices, indexes 0 and 1 pass and 2 is refused. The last error is not set for a bad
    // index or a null pointer.
    if (!m_vkMem || index < 0 || index >= deviceCountLocked() || !freeBytes || !totalBytes)
        return false;
    return vkGuarded("ggml_backend_vk_get_device_memory", [&] { m_vkMem(index, freeBytes, totalBytes); });
}

ggml_backend_buffer_type *MCsWhisperEngineVulkan::gpu_getBufferType(int index)
{
    QMutexLocker lock(&m_mutex);
    if (!m_backendLoaded) {
        setLastError(notLoaded("gpu_getBufferType"));
        return nullptr;
    }
    if (!m_vkBuft || index < 0 || index >= deviceCountLocked())
        return nullptr;
    ggml_backend_buffer_type *type = nullptr;
    // The guard's result can be ignored: if the call throws, type is still nullptr, which is what
    // callers get for failure. The range check above has already ruled out a negative index, so
    // the cast to size_t cannot wrap.
    vkGuarded("ggml_backend_vk_buffer_type", [&] { type = m_vkBuft(size_t(index)); });
    return type;
}

// Lock held, so it must use deviceCountLocked(); gpu_getDeviceCount() would lock the same mutex
// again and hang.
bool MCsWhisperEngineVulkan::checkGpuForSwitchLocked(int gpuDevice)
{
    if (!m_backendLoaded) {
        setLastError(notLoaded("switchToGPU"));
        return false;
    }
    const int count = deviceCountLocked();
    if (count < 1) {
        setLastError(QStringLiteral("No Vulkan GPU devices available for switching"));
        return false;
    }
    if (gpuDevice >= count) {
        setLastError(QStringLiteral("Invalid GPU device index %1").arg(gpuDevice));
        return false;
    }
    return true;
}

// The checks run first and return without touching the current context, so a refused request keeps
// a model that was loaded earlier. The lock is held throughout, loading included.
bool MCsWhisperEngineVulkan::initModel(const QString &modelPath, bool useGpu, int gpuDevice, bool flashAttn)
{
    QMutexLocker lock(&m_mutex);
    if (modelPath.isEmpty()) {
        setLastError(QStringLiteral("Model path is empty"));
        return false;
    }
    if (!QFileInfo(modelPath).isFile()) {
        setLastError(QStringLiteral("Model file not found: %1").arg(modelPath));
        return false;
    }
    auto &wl = MCsWhisperDynLoader::instance();
    if (!wl.isLoaded()) {
        setLastError(QStringLiteral("libwhisper.so is not loaded"));
        return false;
    }
    if (useGpu) {
        if (!m_backendLoaded) {
            setLastError(notLoaded("initModel(useGpu=true)"));
            return false;
        }
        const int count = deviceCountLocked();
        if (count < 1) {
            setLastError(QStringLiteral("No Vulkan GPU devices available"));
            return false;
        }
        // Indexes start at 0: with two devices, 2 is already out of range.
        if (gpuDevice >= count) {
            setLastError(QStringLiteral("Invalid GPU device index %1, only %2 devices available").arg(gpuDevice).arg(count));
            return false;
        }
        if (m_vkDesc) {
            char buf[kDescriptionBytes] = {};
            // Wanted only for the log line, so a failure here does not stop the load; the name is
            // then just empty.
            vkGuarded("ggml_backend_vk_get_device_description", [&] { m_vkDesc(gpuDevice, buf, sizeof buf - 1); });
            qDebug() << "[VulkanEngine] Selected Vulkan device:" << gpuDevice << "-" << QString::fromUtf8(buf);
        }
    }
    // From here the old model is gone. It is freed before the new one is loaded, so the two never
    // take up memory together, but a failed load leaves the engine without a model.
    freeContextLocked();
    whisper_context_params params = wl.whisper_context_default_params();
    params.use_gpu = useGpu;
    params.gpu_device = gpuDevice;
    params.flash_attn = flashAttn;
    if (!loadContext(params, modelPath)) {
        // loadContext() leaves the loader's own reason behind, and withLoadCause() appends it when
        // there is one.
        setLastError(withLoadCause(QStringLiteral("Failed to initialize Whisper context with Vulkan backend")));
        return false;
    }
    qDebug().noquote() << "[VulkanEngine] System info:" << wl.whisper_print_system_info();
    return true;
}
