/*
 * Joins the whisper engine to OpenCC: model loading, device queries and recognition go to the
 * engine, and the recognised text is then converted to the Chinese script the caller asked for.
 * The constructor makes the engine and both converters and sets the path of the Vulkan backend,
 * which model loading brings in only when a GPU is wanted. In transcribe the caller's language is
 * used twice, first as a code for the engine and then to pick the converter. If OpenCC fails to
 * start, recognition still works and texts stay as the engine returned them.
 */
#include "recorder/voice/MCsVoiceEngineAdapterVulkanImpl.h"

#include "recorder/voice/MCsWhisperEngineVulkan.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <opencc/SimpleConverter.hpp>

#include <exception>

// The literals are joined before the split, so each line but the last must end in exactly one
// space: without it "la" and "mi" would merge into "lami", and a second space would add an empty
// code. "cn" is not in the list; transcribe maps it to "zh".
QStringList whisperLanguageCodes()
{
    static const QStringList codes = QStringLiteral(
        "en zh de es ru ko fr ja pt tr pl ca nl ar sv it id hi fi vi he uk el ms cs ro da hu ta no th ur hr bg lt la "
        "mi ml cy sk te fa lv bn sr az sl kn et mk br eu is hy ne mn bs kk sq sw gl mr pa si km sn yo so af oc ka be "
        "tg sd gu am yi lo uz fo ht ps tk nn mt sa lb my bo tl mg as tt haw ln ha ba jw su")
                                         .split(QLatin1Char(' '));
    return codes;
}

namespace {
// OpenCC's data beside the program wins; otherwise the system's own
// configuration (Debian: /usr/share/opencc), which OpenCC finds by bare name.
std::string openccConfig(const QString &appDir, const char *name)
{
    // Both arguments are filled in one pass, so a "%2" inside appDir is left alone. "/opt/app" and
    // "s2t.json" give "/opt/app/opencc_data/config/s2t.json".
    const QString local = QStringLiteral("%1/opencc_data/config/%2").arg(appDir, QLatin1String(name));
    if (QFileInfo::exists(local))
        return local.toStdString();
    return name;
}
} // namespace

MCsVoiceEngineAdapterVulkanImpl::MCsVoiceEngineAdapterVulkanImpl(const QString &appDir)
    : m_engine(std::make_unique<MCsWhisperEngineVulkan>())
{
    qDebug() << "[VulkanEngine] MCsWhisperEngineVulkan created (dynamic loading mode, backend not yet loaded).";
    // OpenCC throws when a configuration can't be opened. Both converters are dropped even if only
    // the second failed, so there are either two or none, and construction goes on without them.
    try {
        m_s2t = std::make_unique<opencc::SimpleConverter>(openccConfig(appDir, "s2t.json"));
        m_t2s = std::make_unique<opencc::SimpleConverter>(openccConfig(appDir, "t2s.json"));
    } catch (const std::exception &e) {
        qWarning() << "[VulkanAdapter] OpenCC Init Error:" << e.what();
        m_s2t.reset();
        m_t2s.reset();
    } catch (...) {
        qWarning() << "[VulkanAdapter] OpenCC Init Error: unknown";
        m_s2t.reset();
        m_t2s.reset();
    }
    m_engine->setGpuLibraryPath(appDir + QDir::separator() + QStringLiteral("libggml-vulkan.so"));
    qDebug() << "[VulkanAdapter] Initialized with Vulkan backend (dynamic loading mode, DLL not yet loaded)";
}

// Defined here because the header only forward-declares the engine and converter types, and
// unique_ptr needs the complete type to delete them.
MCsVoiceEngineAdapterVulkanImpl::~MCsVoiceEngineAdapterVulkanImpl()
{
    m_engine.reset();
    m_s2t.reset();
    m_t2s.reset();
}

QSet<QString> MCsVoiceEngineAdapterVulkanImpl::languages() const
{
    const QStringList codes = whisperLanguageCodes();
    return QSet<QString>(codes.begin(), codes.end());
}

bool MCsVoiceEngineAdapterVulkanImpl::initModel(const QString &modelPath, bool useGpu, int gpuDevice, bool flashAttn)
{
    // The backend is loaded on the first GPU request; a CPU load never touches it. On failure the
    // engine's initModel isn't reached, so this call replaces no model.
    if (useGpu && !m_engine->isBackendLoaded() && !m_engine->loadGpuBackend()) {
        qWarning() << "[VulkanAdapter] Failed to load Vulkan GPU backend for initModel";
        return false;
    }
    return m_engine->initModel(modelPath, useGpu, gpuDevice, flashAttn);
}

void MCsVoiceEngineAdapterVulkanImpl::release() { m_engine->release(); }

bool MCsVoiceEngineAdapterVulkanImpl::switchToGPU(const QString &modelPath, int gpuDevice)
{
    if (!m_engine->isBackendLoaded() && !m_engine->loadGpuBackend()) {
        qWarning() << "[VulkanAdapter] Failed to load Vulkan GPU backend for switchToGPU";
        return false;
    }
    return m_engine->switchToGPU(modelPath, gpuDevice);
}

bool MCsVoiceEngineAdapterVulkanImpl::switchToCPU(const QString &modelPath) { return m_engine->switchToCPU(modelPath); }
MCsWhisperEngineBase *MCsVoiceEngineAdapterVulkanImpl::engine() const { return m_engine.get(); }
bool MCsVoiceEngineAdapterVulkanImpl::isModelLoaded() const { return m_engine->isModelLoaded(); }
bool MCsVoiceEngineAdapterVulkanImpl::isUsingGpu() const { return m_engine->isUsingGpu(); }
bool MCsVoiceEngineAdapterVulkanImpl::isBusy() const { return m_engine->isBusy(); }
QString MCsVoiceEngineAdapterVulkanImpl::lastError() const { return m_engine->lastError(); }
QString MCsVoiceEngineAdapterVulkanImpl::modelPath() const { return m_engine->modelPath(); }
bool MCsVoiceEngineAdapterVulkanImpl::abort() { return m_engine->requestAbort(); }
int MCsVoiceEngineAdapterVulkanImpl::tokenCount(const QString &text) { return m_engine->tokenCount(text); }
bool MCsVoiceEngineAdapterVulkanImpl::loadGpuBackend() { return m_engine->loadGpuBackend(); }
bool MCsVoiceEngineAdapterVulkanImpl::isGpuBackendLoaded() const { return m_engine->isBackendLoaded(); }
int MCsVoiceEngineAdapterVulkanImpl::gpu_getDeviceCount() { return m_engine->gpu_getDeviceCount(); }
QString MCsVoiceEngineAdapterVulkanImpl::gpu_getDeviceDescription(int index) { return m_engine->gpu_getDeviceDescription(index); }
bool MCsVoiceEngineAdapterVulkanImpl::gpu_getDeviceMemory(int index, size_t *freeBytes, size_t *totalBytes)
{
    return m_engine->gpu_getDeviceMemory(index, freeBytes, totalBytes);
}
int MCsVoiceEngineAdapterVulkanImpl::gpuBufferTypeIndex(int index)
{
    // Reports the device's own index when it has a buffer type and -1 when it has none, the same
    // "none" value MCsGpuDeviceInfo starts with.
    return m_engine->gpu_getBufferType(index) ? index : -1;
}

QString MCsVoiceEngineAdapterVulkanImpl::convertScript(const QString &text, const QString &requested) const
{
    const opencc::SimpleConverter *conv = nullptr;
    if (requested == QLatin1String("cn"))
        conv = m_t2s.get();
    else if (requested == QLatin1String("zh"))
        conv = m_s2t.get();
    // Reached with null for a language other than "cn" or "zh", and for those two when OpenCC did
    // not start.
    if (!conv)
        return text;
    // A failed conversion costs only the script, not the words: the unconverted text is returned.
    try {
        return QString::fromStdString(conv->Convert(text.toStdString()));
    } catch (...) {
        return text;
    }
}

QList<MCsVoiceSegment> MCsVoiceEngineAdapterVulkanImpl::transcribe(const QAudioFormat &format, const QByteArray &pcm,
                                                                   const QString &prompt, const char *language,
                                                                   bool translate)
{
    const QString requested = QString::fromUtf8(language ? language : "");
    // "cn" is the recorder's own code for Simplified Chinese, so the engine is given "zh" for both
    // scripts.
    const QString engineLang = requested == QLatin1String("cn") ? QStringLiteral("zh") : requested;
    const QByteArray langUtf8 = engineLang.toUtf8();
    QList<MCsVoiceSegment> segs = m_engine->transcribe(format, pcm, prompt, langUtf8.constData(), translate);
    // Uses the requested code, not engineLang, in which "cn" and "zh" can no longer be told apart.
    for (auto &s : segs)
        s.text = convertScript(s.text, requested);
    return segs;
}
