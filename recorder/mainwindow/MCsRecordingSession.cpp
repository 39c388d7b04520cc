/*
 * Carries one recording at a time from the raw audio handed in to the finished files and a summary
 * of how it ended. start() sets up a pipeline that encodes files and, when voice-to-text is
 * enabled and initialised, a second one that feeds recognition; push() then gives each chunk to
 * both through the shared manager. The state goes from Idle to Recording to Stopping and back to
 * Idle, and the methods check it before they act. A stop is spread over several turns of the event
 * loop: recognition drains, the pipelines end, then finish() collects the files and emits
 * finished(). Each stop has its own number, so a late timer or signal cannot end a newer one.
 */
#include "recorder/mainwindow/MCsRecordingSession.h"

#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/pipeline/MCsAudioWebtrcProcessEngine4OneThread.h"
#include "recorder/pipeline/MCsPLAudioPipeline.h"
#include "recorder/pipeline/MCsPLAudioPipelineManager.h"
#include "recorder/pipeline/MCsPLRecordingSetup.h"
#include "recorder/pipeline/MCsPL_AudioFileAutoEncoder.h"
#include "recorder/pipeline/MCsPL_Frame2FileSearchTool.h"
#include "recorder/voice/InferWorker.h"
#include "recorder/voice/MCsPLVoiceToTextPusher.h"
#include "recorder/voice/MCsPL_BasicWebrtc4Voice2TextProcessor.h"
#include "recorder/voice/MCsVoice2TextController.h"
#include "recorder/voice/MCsVoiceEngineAdapter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int kRecordingPoolItems = 50;
constexpr int kTranscribePoolItems = 20;
// The voice gate ahead of recognition: voice detection alone, and a level
// below which a chunk is not worth recognising.
constexpr double kVoiceGateThresholdDb = -40.0;
} // namespace

// The voice controller may be null, which leaves a session that records without transcribing. The
// destructor does not delete it.
MCsRecordingSession::MCsRecordingSession(MCsVoice2TextController *voice, QObject *parent)
    : QObject(parent)
    , m_voice(voice)
{
    // Lets the outcome travel as a signal argument through queued connections.
    qRegisterMetaType<MCsRecordingOutcome>();
    m_manager = new MCsPLAudioPipelineManager(this);
    connect(m_manager, &MCsPLAudioPipelineManager::pipelineFailed, this, &MCsRecordingSession::onPipelineFailed);
    connect(m_manager, &MCsPLAudioPipelineManager::stopped, this, [this] {
        const int generation = m_awaitedStop;
        // Cleared before finish(), which calls stopAll() itself: another stopped signal then finds
        // 0 and does nothing.
        m_awaitedStop = 0;
        if (generation != 0)
            finish(generation);
    });
    connect(m_manager, &MCsPLAudioPipelineManager::dataProcessedFailed, this,
            [](qint64 id, int cnt, const QString &name, const QString &reason) {
                qDebug() << id << " cnt: " << cnt << " " << "Pipeline" << name << "dataProcessedFailed:" << reason;
            });
    connect(m_manager, &MCsPLAudioPipelineManager::dataProcessedIgnore, this,
            [](qint64 id, int cnt, const QString &name, const QString &reason) {
                qDebug() << id << " cnt: " << cnt << " " << "Pipeline" << name << "dataProcessedIgnore:" << reason;
            });
    // One map for the life of the session, shared by every encoder and pusher.
    m_fileMap = QSharedPointer<MCsPL_Frame2FileSearchTool>::create();
}

// The manager is deleted here by hand although it is a child. QObject would delete it only after
// this class's members were gone, while its signals are connected to handlers that use them.
MCsRecordingSession::~MCsRecordingSession()
{
    m_voicePusher.reset();
    m_encoder.reset();
    delete m_manager;
    m_manager = nullptr;
}

// The size in bytes of ms milliseconds of audio. For example, 500 ms at 48000 Hz, 2 channels and 2
// bytes per sample is 48000 * 0.5 * 2 * 2 = 96000. A fraction is cut off, and a format without a
// rate or channels gives 0.
qint64 MCsRecordingSession::bytesForDuration(const QAudioFormat &format, qint64 ms)
{
    if (format.sampleRate() <= 0 || format.channelCount() <= 0)
        return 0;
    return static_cast<qint64>(format.sampleRate() * (static_cast<double>(ms) / 1000.0) * format.channelCount()
                               * format.bytesPerSample());
}

// Refused unless Idle, so also while an earlier recording is still stopping. A false result leaves
// the state at Idle.
bool MCsRecordingSession::start(const QAudioFormat &format, bool autoStarted)
{
    if (m_state != Idle)
        return false;
    MCsAppSettings &s = MCsAppSettings::instance();
    // Emptied, not replaced, so entries of the previous recording cannot match frames of this one.
    m_fileMap->clear();
    m_failureReported = false;
    m_autoStarted = autoStarted;
    m_paused = false;

    auto pre = QSharedPointer<MCsPL_ManagerPreprocessor>::create(MCsPLRecordingSetup::preprocessorParams(s));
    if (!m_manager->isRunning())
        m_manager->setPreprocessor(pre);
    // Queued, so the session passes the change on from its own event loop and not from inside the
    // preprocessor's call.
    connect(pre.data(), &MCsPL_ManagerPreprocessor::pauseStateChanged, this,
            &MCsRecordingSession::pauseStateChanged, Qt::QueuedConnection);

    const double chunk = static_cast<double>(bytesForDuration(format, kRecordingChunkMs));
    qDebug() << "Bytes per ms for recording pipeline:" << chunk;
    auto recording = QSharedPointer<MCsPLAudioPipeline>::create(QString::fromLatin1(kRecordingPipeline),
                                                                kRecordingPoolItems, static_cast<int>(chunk),
                                                                kRecordingChunkMs, this);
    // The session keeps its own reference, because stopPipelines() reads the files and totals
    // after the pipeline has left the manager.
    m_encoder = QSharedPointer<MCsPL_AudioFileAutoEncoder>::create(
        MCsPLRecordingSetup::encoderParams(s, m_fileMap, autoStarted));
    recording->setPostProcessor(m_encoder);
    recording->start();
    m_manager->addPipeline(QString::fromLatin1(kRecordingPipeline), recording);

    // Decided once per recording: draining and ending recognition go by this flag, so a setting
    // changed midway does not affect them.
    m_transcribes = m_voice && s.voiceToTextEnabled() && m_voice->isInitialized();
    if (m_transcribes) {
        const int chunkMs = voiceToTextChunkMs(s.voiceToTextLanguage());
        const int voiceChunk = static_cast<int>(bytesForDuration(format, chunkMs));
        qDebug() << "Bytes per ms for voice2text pipeline:" << voiceChunk;
        auto transcribe = QSharedPointer<MCsPLAudioPipeline>::create(QString::fromLatin1(kTranscribePipeline),
                                                                     kTranscribePoolItems, voiceChunk, chunkMs, this);
        auto gate = QSharedPointer<MCsPL_BasicWebrtc4Voice2TextProcessor>::create(
            new MCsAudioWebtrcProcessEngine4OneThread(false, false, 0, false, 0, false, true, 0, false), true, true,
            kVoiceGateThresholdDb);
        gate->reset();
        transcribe->setPreprocessStage(gate);
        m_voicePusher = QSharedPointer<MCsPLVoiceToTextPusher>::create(m_fileMap, m_voice);
        transcribe->setPostProcessor(m_voicePusher);
        // A recogniser that does not start is logged and the recording goes on without being
        // refused.
        if (!m_voice->start(s.voiceToTextLanguage(), format))
            qWarning() << "[V2T] recognition did not start:" << m_voice->lastError();
        transcribe->start();
        m_manager->addPipeline(QString::fromLatin1(kTranscribePipeline), transcribe);
    }

    pre->setSilenceFlagUsed(m_transcribes);
    if (m_manager->pipelineCount() > 0 && !m_manager->startAll())
        qDebug() << "start pipeline Manager failed!";
    // Whether the manager runs decides the result; a false return from startAll() is just logged.
    if (!m_manager->isRunning()) {
        // Nothing would ever be written: undo the start.
        MCsRecordingOutcome unused;
        // Also takes the pipelines out of the manager, so the next start() can add new ones under
        // the same names.
        stopPipelines(&unused);
        m_voicePusher.reset();
        m_transcribes = false;
        return false;
    }
    // Set last: until here push(), pause() and requestStop() turn calls away.
    m_state = Recording;
    m_recordedBeforeMs = 0;
    m_segmentTimer.start();
    return true;
}

// Adds the running stretch to the total and invalidates the timer, so recordedMs() stands still.
// The state stays Recording; m_paused alone marks the pause.
void MCsRecordingSession::pause()
{
    if (m_state != Recording || m_paused)
        return;
    m_paused = true;
    m_recordedBeforeMs += m_segmentTimer.isValid() ? m_segmentTimer.elapsed() : 0;
    m_segmentTimer.invalidate();
}

void MCsRecordingSession::resume()
{
    if (m_state != Recording || !m_paused)
        return;
    m_paused = false;
    m_segmentTimer.start();
}

// Finished stretches plus the running one. Recording 3000 ms, pausing 2000 ms and recording 4000
// ms more gives 3000 + 4000 = 7000. The total survives the stop until the next start() resets it.
qint64 MCsRecordingSession::recordedMs() const
{
    return m_recordedBeforeMs + (m_segmentTimer.isValid() ? m_segmentTimer.elapsed() : 0);
}

// Audio that arrives while paused, stopping or idle is dropped, not kept for later.
void MCsRecordingSession::push(const QByteArray &pcm, const QAudioFormat &format)
{
    if (m_state != Recording || m_paused || m_manager->pipelineCount() == 0 || !m_manager->isRunning())
        return;
    m_manager->pushToAll(pcm, format);
}

// Reports the first failure of a recording and just logs later ones. One that arrives while Idle
// does not use up that report. The last signal argument tells the receiver that a stop is already
// under way.
void MCsRecordingSession::onPipelineFailed(qint64 frameId, int frameCount, const QString &pipelineName,
                                           const QString &reason)
{
    qDebug() << frameId << " cnt: " << frameCount << " " << "Pipeline" << pipelineName << "failed:" << reason;
    if (m_failureReported || m_state == Idle)
        return;
    m_failureReported = true;
    emit failed(pipelineName, reason, m_state == Stopping);
}

// Returns before anything has stopped; the result comes later with finished(). A second request
// during the stop returns false and leaves the first one's message alone.
bool MCsRecordingSession::requestStop(bool showMessage, bool isError, const QString &message)
{
    if (m_state != Recording)
        return false;
    m_state = Stopping;
    // If stop 1 is ended early by finishNow() and stop 2 begins, the timer left from stop 1 still
    // carries 1, does not match 2 and does nothing.
    m_generation = ++m_stopCount;
    m_pending = MCsRecordingOutcome();
    m_pending.showMessage = showMessage;
    m_pending.isError = isError;
    m_pending.message = message;
    m_pending.autoStarted = m_autoStarted;
    if (!m_paused)
        m_recordedBeforeMs += m_segmentTimer.isValid() ? m_segmentTimer.elapsed() : 0;
    m_segmentTimer.invalidate();
    const int generation = m_generation;
    QTimer::singleShot(0, this, [this, generation] { stopPipelinesThenFinish(generation); });
    return true;
}

// Turns a stop under way into an error. Its text is added after a blank line, so an earlier
// message is kept. It takes effect until finish() copies m_pending, which includes the time the
// pipelines are being stopped.
void MCsRecordingSession::failStop(const QString &message)
{
    if (m_state != Stopping)
        return;
    m_pending.isError = true;
    m_pending.showMessage = true;
    m_pending.message = m_pending.message.isEmpty() ? message : m_pending.message + QStringLiteral("\n\n") + message;
}

// Ends the recording before returning, without waiting for queued recognition. The timer set by
// requestStop() still fires, but finds the stop over.
void MCsRecordingSession::finishNow()
{
    if (m_state == Recording)
        requestStop(false, false, QString());
    if (m_state == Stopping)
        finish(m_generation);
}

void MCsRecordingSession::stopPipelinesThenFinish(int generation)
{
    if (m_state != Stopping || generation != m_generation)
        return;
    // The recogniser gets its bounded time to finish what is queued while the
    // transcribe pipeline still runs; the wait keeps the caller's loop
    // running, and anything it let happen may have ended the stop.
    drainRecognition();
    // The number is compared as well as the state, since a new recording could already be stopping
    // by now.
    if (m_state != Stopping || generation != m_generation)
        return;
    // The pipelines' threads end while the interface goes on painting; their
    // `stopped` signal finishes the stop.
    if (m_manager->pipelineCount() > 0 && m_manager->stopAllAsync()) {
        m_awaitedStop = generation;
        return;
    }
    // Reached when there are no pipelines or no asynchronous stop began, so no signal needs
    // awaiting.
    finish(generation);
}

void MCsRecordingSession::finish(int generation)
{
    // While a finish is in progress m_generation is 0, and finishNow() would pass that same 0; the
    // last test turns such a nested call away.
    if (m_state != Stopping || generation != m_generation || generation == 0)
        return;
    m_generation = 0;
    MCsRecordingOutcome files;
    stopPipelines(&files);
    if (m_transcribes)
        endRecognition();
    m_voicePusher.reset();
    m_transcribes = false;
    // Read after the pipelines ended: a failure of their stop changes the outcome.
    MCsRecordingOutcome outcome = m_pending;
    outcome.files = files.files;
    outcome.seconds = files.seconds;
    outcome.bytes = files.bytes;
    // Idle before the signal, so a slot called directly by finished() can start the next
    // recording.
    m_state = Idle;
    m_paused = false;
    emit finished(outcome);
}

void MCsRecordingSession::stopPipelines(MCsRecordingOutcome *outcome)
{
    qDebug() << "Stopping pipelines ...";
    m_lastFiles.clear();
    if (m_manager->pipelineCount() > 0) {
        qDebug() << "Stopping pipeline manager ...";
        m_manager->stopAll();
        qDebug() << "unregister pipelines ...";
        for (const char *name : {kTranscribePipeline, kRecordingPipeline})
            if (auto p = m_manager->takePipeline(QString::fromLatin1(name)))
                p->stop();
        if (m_encoder) {
            // Read once the recording pipeline has stopped, so that files and totals include what
            // the encoder did up to its end.
            outcome->files = m_encoder->sessionFiles();
            outcome->seconds = m_encoder->sessionTotalSeconds();
            outcome->bytes = m_encoder->sessionTotalBytes();
            m_lastFiles = outcome->files;
        }
    }
    m_encoder.reset();
}

// Returns true once nothing is busy or queued, false when maxMs runs out first. Either function
// may be empty and then counts as nothing to wait for.
bool MCsRecordingSession::waitForRecognition(const std::function<bool()> &busy, const std::function<int()> &queued,
                                             int maxMs, int sliceMs)
{
    QElapsedTimer waited;
    waited.start();
    while ((busy && busy()) || (queued && queued() > 0)) {
        if (waited.elapsed() >= maxMs) {
            qDebug() << "Waited maximum time for voice2text queue, exiting wait loop.";
            return false;
        }
        qDebug() << QStringLiteral("There are %1 units still in voice2text queue, will wait for a while")
                        .arg(queued ? queued() : 0);
        // Slots can run in here and change the session, so callers must check their state again
        // afterwards. The call returns at once when no events are pending, and the sleep below
        // keeps the loop from spinning. With sliceMs 100 and 30 ms left it sleeps 30 / 10 + 1 = 4
        // ms.
        QCoreApplication::processEvents(QEventLoop::AllEvents, sliceMs);
        QThread::msleep(static_cast<unsigned long>(
                            std::min<qint64>(sliceMs, std::max<qint64>(1, maxMs - waited.elapsed())))
                            / 10
                        + 1);
    }
    return true;
}

void MCsRecordingSession::drainRecognition()
{
    if (!m_transcribes || !m_voice)
        return;
    // The worker is looked up afresh on each pass, as events handled during the wait may change
    // it. The mutex is released before events are processed, and a null worker ends the wait.
    auto worker = [this]() -> InferWorker * {
        QMutexLocker lock(&m_voice->mutex());
        return m_voice->workerLocked();
    };
    // Recognition keeps accepting: the transcribe pipeline hands over its
    // last, partial chunk as it stops, and the pusher waits for its results
    // before closing the subtitles (endRecognition then stops the worker).
    waitForRecognition([this, worker] { return worker() && m_voice->adapter()->isBusy(); },
                       [this] {
                           QMutexLocker lock(&m_voice->mutex());
                           InferWorker *w = m_voice->workerLocked();
                           return w ? w->queueSize() : 0;
                       },
                       kRecognitionWaitMs, kRecognitionSliceMs);
}

// Discards what is still queued when the bounded wait ran out. finish() calls it after the
// pipelines have stopped, so their last chunk is not cleared too early.
void MCsRecordingSession::endRecognition()
{
    if (!m_voice)
        return;
    QMutexLocker lock(&m_voice->mutex());
    if (InferWorker *w = m_voice->workerLocked())
        w->clearQueue();
}
