/*
 * Runs speech recognition on background threads: a short-lived thread loads the model, and a
 * longer-lived one runs an InferWorker whose segments are passed on as signals. The usual order is
 * initAsync, then start, then stop, which ends both threads and releases the model. The threads
 * share one engine adapter, so it must not go away before they are dealt with. m_mutex guards the
 * inference thread and most adapter calls; the worker's own mutex guards its session fields and is
 * taken second. GPU queries and the list of local model files serve the choice of device and
 * model.
 */
#include "recorder/voice/MCsVoice2TextController.h"

#include "recorder/app/MCsAppPaths.h"
#include "recorder/voice/InferWorker.h"
#include "recorder/voice/MCsVoiceEngineAdapterVulkanImpl.h"
#include "recorder/voice/MCsWhisperDynLoader.h"
#include "recorder/voice/MCsWhisperEngineBase.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>
#include <QThread>

#include <algorithm>

namespace {
// The worker is not a member; its pointer travels as this property on the inference thread, set in
// start and read in workerLocked.
constexpr const char *kWorkerProperty = "worker";
constexpr const char *kLibraryName = "libwhisper.so";
} // namespace

// Signals that cross threads are queued, and Qt can only copy arguments of registered types into
// the queue. Both constructors call this before a connection is made.
void registerVoiceMetaTypes()
{
    qRegisterMetaType<MCsVoiceSegment>("MCsVoiceSegment");
    qRegisterMetaType<QList<MCsVoiceSegment>>("QList<MCsVoiceSegment>");
}

// A library that fails to load does not stop the construction: the error is kept for
// checkGpuBackend to report, and the adapter is created all the same.
MCsVoice2TextController::MCsVoice2TextController(const QString &appDir, QObject *parent) : QObject(parent)
{
    registerVoiceMetaTypes();
    auto &wl = MCsWhisperDynLoader::instance();
    if (!wl.load(appDir + QDir::separator() + QLatin1String(kLibraryName))) {
        m_lastError = QStringLiteral("Failed to load libwhisper.so: ") + wl.lastError();
        qWarning() << "[V2TController]" << m_lastError;
    }
    m_adapter = std::make_shared<MCsVoiceEngineAdapterVulkanImpl>(appDir);
}

// Takes a ready adapter and does not load the library itself.
MCsVoice2TextController::MCsVoice2TextController(std::shared_ptr<MCsVoiceEngineAdapter> adapter, QObject *parent)
    : QObject(parent), m_adapter(std::move(adapter))
{
    registerVoiceMetaTypes();
}

MCsVoice2TextController::~MCsVoice2TextController()
{
    // Must come before the adapter is given up, because stop uses it to abort a running decode and
    // to release the model.
    stop();
    m_adapter.reset();
}

MCsVoiceEngineAdapter *MCsVoice2TextController::adapter() const { return m_adapter.get(); }

bool MCsVoice2TextController::isWhisperAvailable() const { return MCsWhisperDynLoader::instance().isLoaded(); }

// The caller must hold m_mutex, as start and stop do. Returns null when no inference thread
// exists.
InferWorker *MCsVoice2TextController::workerLocked() const
{
    if (!m_inferThread)
        return nullptr;
    return m_inferThread->property(kWorkerProperty).value<InferWorker *>();
}

void MCsVoice2TextController::initAsync(const QString &modelPath, int gpuDevice)
{
    m_modelPath = modelPath;
    // Marks a new load, so that a release still pending from an earlier stop leaves the new model
    // alone.
    ++m_loadGeneration;
    if (m_initThread) {
        m_initThread->quit();
        // Blocks the caller until an earlier load has ended; the load cannot be interrupted by
        // quit(), which only takes effect once it returns.
        m_initThread->wait();
        delete m_initThread;
        m_initThread = nullptr;
    }
    auto *thread = new QThread;
    // An object living in the new thread, used as the connection's context so that the lambda runs
    // there and not on the caller's thread.
    auto *aux = new QObject;
    aux->moveToThread(thread);
    // The lambda holds a plain pointer. This works because stop, and through it the destructor,
    // waits for this thread before the adapter is given up.
    MCsVoiceEngineAdapter *adapter = m_adapter.get();
    connect(thread, &QThread::started, aux, [this, adapter, aux, thread, modelPath, gpuDevice] {
        bool ok = adapter->initModel(modelPath, true, gpuDevice, false);
        QString message = ok ? QStringLiteral("Init success") : adapter->lastError();
        // The CPU is tried only when the library is loaded and the model file exists. Otherwise
        // the second attempt would fail for the same cause, and the first error is the one to
        // report.
        if (!ok && MCsWhisperDynLoader::instance().isLoaded() && QFileInfo(modelPath).isFile()) {
            // No usable GPU device: recognition still works on the CPU.
            const QString reason = message;
            ok = adapter->initModel(modelPath, false, 0, false);
            if (ok) {
                message = QStringLiteral("Init success (Running on CPU: %1)").arg(reason);
                qDebug() << "[V2TController] Running on CPU:" << reason;
            } else {
                message = adapter->lastError();
            }
        }
        emit initFinished(ok, message);
        aux->deleteLater();
        // Ends the thread after the one load. The QThread object stays in m_initThread until the
        // next initAsync or stop deletes it.
        thread->quit();
    });
    m_initThread = thread;
    thread->start(QThread::InheritPriority);
}

// Tests step by step whether a GPU can be used and puts the first obstacle into error; on success
// error is emptied. It loads the backend if that has not happened yet. Unlike queryGpuDevices, it
// treats zero devices as a failure.
bool MCsVoice2TextController::checkGpuBackend(QString &error)
{
    QMutexLocker lock(&m_mutex);
    if (!MCsWhisperDynLoader::instance().isLoaded()) {
        error = !m_lastError.isEmpty() ? m_lastError
                                       : QStringLiteral("libwhisper.so is not loaded. Voice-to-Text cannot function.");
        return false;
    }
    if (!m_adapter) {
        error = QStringLiteral("Engine adapter is null");
        return false;
    }
    if (!m_adapter->isGpuBackendLoaded() && !m_adapter->loadGpuBackend()) {
        error = QStringLiteral("Failed to load GPU backend: ") + m_adapter->lastError();
        return false;
    }
    const int count = m_adapter->gpu_getDeviceCount();
    if (count < 0) {
        error = QStringLiteral("gpu_getDeviceCount returned error (") + QString::number(count) + QLatin1Char(')');
        return false;
    }
    if (count == 0) {
        error = QStringLiteral("No GPU devices available for the current backend");
        return false;
    }
    for (int i = 0; i < count; ++i)
        qDebug().noquote() << QStringLiteral("[V2TController] GPU device %1: %2").arg(i).arg(m_adapter->gpu_getDeviceDescription(i));
    error.clear();
    return true;
}

bool MCsVoice2TextController::isInitialized()
{
    QMutexLocker lock(&m_mutex);
    return m_adapter && m_adapter->isModelLoaded();
}

// Checks the language, creates the thread and worker on first use, then opens a new session. A
// second start without a stop in between reuses the same thread. On failure it returns false with
// the reason in m_lastError.
bool MCsVoice2TextController::start(const QString &language, const QAudioFormat &format)
{
    if (language.isEmpty()) {
        m_lastError = QStringLiteral("language is empty!");
        return false;
    }
    QMutexLocker lock(&m_mutex);
    if (!m_adapter) {
        m_lastError = QStringLiteral("Engine adapter is null");
        return false;
    }
    QSet<QString> accepted = m_adapter->languages();
    // "cn" is accepted in addition to the adapter's own codes and is handed to the worker
    // unchanged.
    accepted.insert(QStringLiteral("cn"));
    if (!accepted.contains(language)) {
        m_lastError = QStringLiteral("language is invalied! accepted are ") + QStringList(accepted.begin(), accepted.end()).join(QStringLiteral(", "));
        return false;
    }
    if (!m_inferThread) {
        auto *thread = new QThread;
        auto *worker = new InferWorker(m_adapter);
        worker->moveToThread(thread);
        connect(thread, &QThread::started, worker, &InferWorker::process);
        connect(worker, &InferWorker::segmentReady, this, &MCsVoice2TextController::segmentReady);
        connect(worker, &InferWorker::stopped, this, &MCsVoice2TextController::receivingStopped);
        thread->setProperty(kWorkerProperty, QVariant::fromValue(worker));
        m_inferThread = thread;
        thread->start(QThread::InheritPriority);
    }
    InferWorker *worker = workerLocked();
    if (!worker) {
        m_lastError = QStringLiteral("Infer worker creation failed");
        return false;
    }
    // The thread may already be running, so the session fields change together under the worker's
    // mutex. Waking it afterwards lets a waiting worker see the new state.
    QMutexLocker wlock(&worker->mutex);
    worker->format = format;
    worker->accepting = true;
    worker->running = true;
    worker->terminating = false;
    worker->receivedFrames = 0;
    worker->language = language;
    // Each successful start gets a number of its own, one higher than the last.
    worker->session = ++m_session;
    worker->wake.wakeAll();
    return true;
}

// Audio still in the queue is dropped, not decoded. m_mutex stays held during the wait, so other
// calls that need it can block for up to kStopWaitMs.
void MCsVoice2TextController::stop()
{
    m_modelPath.clear();
    bool inferEnded = true;
    {
        QMutexLocker lock(&m_mutex);
        if (m_inferThread) {
            InferWorker *worker = workerLocked();
            if (worker) {
                // This lock ends with its block, before the wait below; the worker needs the mutex
                // to notice the flags and leave.
                QMutexLocker wlock(&worker->mutex);
                worker->running = false;
                worker->terminating = true;
                worker->queue.clear();
                worker->wake.wakeAll();
            }
            // A decode in progress is aborted so the wait stays short; the
            // wait is bounded anyway so a stop never hangs the window.
            if (m_adapter)
                m_adapter->abort();
            m_inferThread->quit();
            QThread *thread = m_inferThread;
            // Cleared on both paths, so the next start builds a new thread and worker even if the
            // old one is still finishing.
            m_inferThread = nullptr;
            if (thread->wait(QDeadlineTimer(kStopWaitMs))) {
                // The thread has ended, so nothing runs in the worker any more and it can be
                // deleted directly.
                delete worker;
                thread->deleteLater();
            } else {
                // The worker holds the engine: it lives until the decode
                // returns and the worker goes with its thread.
                qWarning() << "[V2TController] inference thread did not end within" << kStopWaitMs
                           << "ms; it is left to finish on its own";
                inferEnded = false;
                if (worker)
                    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
                connect(thread, &QThread::finished, thread, &QObject::deleteLater);
                // Release the model once that decode is over, unless a new
                // model load has started since.
                const quint64 loadAtStop = m_loadGeneration;
                // With the controller as context this runs on the controller's thread. If stop saw
                // generation 3 and initAsync has made it 4 since, the numbers differ and the newly
                // loaded model is kept.
                connect(thread, &QThread::finished, this, [this, loadAtStop] {
                    if (m_adapter && m_loadGeneration == loadAtStop)
                        m_adapter->release();
                });
            }
        }
    }
    if (m_initThread) {
        if (!m_initThread->isFinished()) {
            m_initThread->quit();
            // This wait has no limit: the model must not be released below while a load is still
            // working on it.
            m_initThread->wait();
        }
        delete m_initThread;
        m_initThread = nullptr;
    }
    // Releasing the model needs the engine lock, which a decode still running
    // holds: skip it then rather than block.
    if (m_adapter && inferEnded)
        m_adapter->release();
}

void MCsVoice2TextController::setNoSpeechThreshold(float threshold, const QString &replacementLabel)
{
    QMutexLocker lock(&m_mutex);
    if (!m_adapter) {
        m_lastError = QStringLiteral("Engine adapter is null");
        return;
    }
    auto *engine = m_adapter->engine();
    engine->setNoSpeechThreshold(threshold);
    engine->setReplacementLabel(replacementLabel);
    // Switched on last, so the filter does not start with an old threshold or label.
    engine->setFilterEnabled(true);
}

// Codes -10, -11 and -12 end the query without devices. Code -20 means that the list is filled but
// some memory sizes are missing: with three devices and a failure on the second, all three are
// returned.
MCsGpuDeviceQuery MCsVoice2TextController::queryGpuDevices()
{
    MCsGpuDeviceQuery q;
    QMutexLocker lock(&m_mutex);
    if (!m_adapter) {
        q.code = -10;
        q.error = QStringLiteral("Engine adapter is null");
        return q;
    }
    if (!m_adapter->isGpuBackendLoaded() && !m_adapter->loadGpuBackend()) {
        q.code = -11;
        q.error = m_adapter->lastError();
        return q;
    }
    const int count = m_adapter->gpu_getDeviceCount();
    if (count < 0) {
        q.code = -12;
        q.error = QStringLiteral("gpu_getDeviceCount returned error");
        return q;
    }
    for (int i = 0; i < count; ++i) {
        MCsGpuDeviceInfo d;
        d.index = i;
        d.description = m_adapter->gpu_getDeviceDescription(i);
        size_t freeB = 0, totalB = 0;
        if (m_adapter->gpu_getDeviceMemory(i, &freeB, &totalB)) {
            d.freeBytes = qint64(freeB);
            d.totalBytes = qint64(totalB);
        } else {
            q.code = -20;
            if (q.error.isEmpty())
                q.error = QStringLiteral("Some device memory queries failed");
        }
        d.bufferType = m_adapter->gpuBufferTypeIndex(i);
        q.devices.append(d);
    }
    // -1 means that no step has set a code, so the query succeeded. An empty device list also ends
    // here with code 0.
    if (q.code == -1) {
        q.code = 0;
        q.error.clear();
    }
    return q;
}

// Lists the readable model files of the search folders, smallest first. A name found in two
// folders counts once, ignoring case, and the earlier folder wins: "Base.bin" in the first hides
// "base.bin" in the second.
QList<MCsLocalModelFile> MCsVoice2TextController::listLocalModels()
{
    QList<MCsLocalModelFile> out;
    QSet<QString> seen;
    for (const QString &dir : modelSearchDirs()) {
        QDir d(dir);
        if (!d.exists())
            continue;
        const QFileInfoList files = d.entryInfoList({QStringLiteral("*.bin")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QFileInfo &fi : files) {
            const QString key = fi.fileName().toLower();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            out.append({fi.fileName(), fi.absoluteFilePath(), fi.size()});
        }
    }
    // The stable sort keeps files of equal size in folder order and, within a folder, in name
    // order.
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.size < b.size; });
    return out;
}
