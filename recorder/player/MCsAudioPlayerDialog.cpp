/*
 * An audio player window with a playlist, subtitles, a seek bar and a live waveform. A decoder
 * worker on its own thread fills a ring buffer, the output plays from that ring, and the output's
 * clock gives the position shown. Starting, resuming, seeking while playing and changing speed
 * while playing all go through playCurrent, which stops the old run and builds a new ring and
 * output. The flags m_playing, m_paused, m_stopRequested, m_endHandled and m_seekPending, with the
 * counter m_playGeneration, decide whether a late timer or queued signal still concerns the
 * current run. While playing or paused the place is m_positionMs; when stopped, the next start is
 * taken from seekOffsetMs.
 */
#include "recorder/player/MCsAudioPlayerDialog.h"

#include "recorder/app/MCsAppPaths.h"
#include "recorder/codec/MCsAudioFileProbe.h"
#include "recorder/player/MCsAudioPlayerDialogForm.h"
#include "recorder/codec/MCsAudioRingBufferDevice.h"
#include "recorder/player/MCsBatchRenameDialog.h"
#include "recorder/player/MCsBatchRenamer.h"
#include "recorder/player/MCsFilePropertyDialog.h"
#include "recorder/player/MCsPlayerOutput.h"
#include "recorder/player/MCsWaveformRealTimeWidget.h"
#include "recorder/widgets/MCsBidiText.h"
#include "recorder/widgets/MCsChildDialogActivation.h"
#include "recorder/widgets/MCsDockPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QTextStream>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// The file name as the now-playing line shows it: one left-to-right run,
// aligned with the interface (on the right in a right-to-left one).
QString nowPlayingText(const QString &path)
{
    // The inner call fixes the name as a left-to-right run and the outer one places that run in
    // the interface's direction, so the order of the two calls matters.
    return MCsBidiText::inInterfaceDirection(MCsBidiText::leftToRightRun(QFileInfo(path).fileName()));
}

// Playlists are plain text files; Load List offers only these.
constexpr const char *kPlaylistSuffix = "txt";
constexpr float kWaveformGain = 2.89f;
constexpr int kWaveformMinHeight = 50;
constexpr qint64 kFirstTapUSecs = 50000;
constexpr qint64 kTapUSecs = 15000;
constexpr int kSilenceMs = 50;
constexpr int kStartWaitMs = 1500;
constexpr int kSyncStopWaitMs = 3500;
constexpr int kDestroyWaitMs = 2000;
constexpr int kTerminateWaitMs = 500;
constexpr int kRestartDelayMs = 100;
constexpr int kSettleMs = 20;
constexpr int kWaitSliceMs = 10;
// Time allowed beyond the sound server's reported backlog before a track counts as played out.
constexpr int kPlayOutMarginMs = 80;
constexpr int kSinkStartPollMs = 10;
// Sound to collect before the output starts. At 48000 Hz stereo float, 300 ms is 14400 frames of 8
// bytes, or 115200 bytes.
constexpr qint64 kSinkPrefillUSecs = 300000;
const char *const kDefaultHomePage = "https://www.vaskolab.com/";
const char *const kAudioEditorPage = "audio-editor";

// What the decoder hands the output: the sound server converts it to the
// device's own format, so one format serves every device.
constexpr int kOutputRate = 48000;
constexpr int kOutputChannels = 2;
constexpr QAudioFormat::SampleFormat kOutputSample = QAudioFormat::Float;
} // namespace

MCsAudioPlayerDialog::MCsAudioPlayerDialog(QWidget *parent, const QStringList &files)
    : QDialog(parent)
    , m_form(new MCsAudioPlayerDialogForm)
{
    m_form->setupUi(this);
    setWindowTitle(tr("Vasko Audio Player"));
    setModal(false);
    if (parent) {
        setWindowFlag(Qt::Tool, true);
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
    }
    m_waveformWidget = new MCsWaveformRealTimeWidget(m_form->waveContainer);
    m_waveformWidget->setObjectName(QStringLiteral("waveformWidget"));
    m_waveformWidget->setMinimumHeight(kWaveformMinHeight);
    m_waveformWidget->setGain(kWaveformGain);
    m_form->waveLayout->addWidget(m_waveformWidget);
    m_waveform = m_waveformWidget;

    m_ring = new MCsAudioRingBufferDevice(this);
    m_ring->setCapacity();
    m_ring->open(QIODevice::ReadWrite);
    // Queued: the sink reads the ring on this thread, and stopping or restarting
    // the sink from inside its own read crashes the sound-server client.
    connect(m_ring, &MCsAudioRingBufferDevice::drained, this, &MCsAudioPlayerDialog::onRingDrained,
            Qt::QueuedConnection);
    // Runs before the worker exists, so the format does not reach a worker here;
    // setupDecoderWorker passes it on itself. The waveform and ring already exist and are set up
    // by this call.
    setupAudioOutput();
    if (m_waveform) {
        m_ring->setWaveformTapEnabled(true);
        m_ring->setWaveformChunkBytes(m_outputFormat.bytesForDuration(kFirstTapUSecs));
        connect(m_ring, &MCsAudioRingBufferDevice::waveformDataReady, this,
                &MCsAudioPlayerDialog::onWaveformDataReady, Qt::QueuedConnection);
    }
    setupDecoderWorker();
    setFileList(files);
    if (parent) {
        parent->installEventFilter(this);
        // Its file dialogs, boxes and properties hand the keys back to it.
        new MCsChildDialogActivation(this);
    }
    updateDockPosition();

    m_form->cmbPlayMode->setCurrentIndex(RepeatAll);
    updateSpeedTexts();
    // The combo boxes are not connected yet, so this does not run onSpeedChanged. m_speed is set
    // by hand to the value speedForIndex gives for index 2.
    m_form->cmbSpeed->setCurrentIndex(2);
    m_speed = 1.0;
    QSlider *slider = m_form->sliderProgress;
    // This wipes the range that setFileList gave the slider for the first track; the
    // showCurrentTrackInfo call at the end of the constructor puts it back.
    slider->setRange(0, 0);
    slider->setSingleStep(1);
    slider->setPageStep(10);
    slider->setTracking(true);
    slider->setEnabled(false);
    slider->setFocusPolicy(Qt::StrongFocus);
    // A click on the bar jumps to the clicked point (handled before the
    // slider's own page step).
    slider->installEventFilter(this);
    keepMediaControlsLeftToRight();
    m_progressTimer.setInterval(kProgressIntervalMs);
    connect(&m_progressTimer, &QTimer::timeout, this, &MCsAudioPlayerDialog::onProgressTimerTick);
    m_sinkStartTimer.setInterval(kSinkStartPollMs);
    connect(&m_sinkStartTimer, &QTimer::timeout, this, &MCsAudioPlayerDialog::startSinkWhenFilled);
    m_seekTimer.setSingleShot(true);
    // An interval of 0 fires once the events already waiting have been handled, so a burst of
    // moves ends in one restart at the last target.
    m_seekTimer.setInterval(0);
    connect(&m_seekTimer, &QTimer::timeout, this, &MCsAudioPlayerDialog::applyPendingSeek);

    MCsAudioPlayerDialogForm *f = m_form;
    connect(f->listFiles, &QListWidget::customContextMenuRequested, this,
            &MCsAudioPlayerDialog::onListFilesContextMenuRequested);
    connect(f->btnBatchRename, &QPushButton::clicked, this, &MCsAudioPlayerDialog::onBtnBatchRenameClicked);
    connect(f->btnPlay, &QPushButton::clicked, this, &MCsAudioPlayerDialog::onBtnPlayClicked);
    connect(f->btnPause, &QPushButton::clicked, this, &MCsAudioPlayerDialog::onBtnPauseClicked);
    connect(f->btnStop, &QPushButton::clicked, this, &MCsAudioPlayerDialog::onBtnStopClicked);
    connect(f->btnPrev, &QPushButton::clicked, this, &MCsAudioPlayerDialog::onBtnPrevClicked);
    connect(f->btnNext, &QPushButton::clicked, this, &MCsAudioPlayerDialog::onBtnNextClicked);
    connect(f->btnAdd, &QPushButton::clicked, this, &MCsAudioPlayerDialog::onBtnAddClicked);
    connect(f->btnRemove, &QPushButton::clicked, this, &MCsAudioPlayerDialog::onBtnRemoveClicked);
    connect(f->btnClear, &QPushButton::clicked, this, &MCsAudioPlayerDialog::onBtnClearClicked);
    connect(f->listFiles, &QListWidget::itemDoubleClicked, this, &MCsAudioPlayerDialog::onListDoubleClicked);
    connect(f->listFiles, &QListWidget::currentRowChanged, this, &MCsAudioPlayerDialog::onListCurrentRowChanged);
    connect(f->cmbPlayMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MCsAudioPlayerDialog::onPlayModeChanged);
    connect(f->cmbSpeed, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MCsAudioPlayerDialog::onSpeedChanged);
    connect(slider, &QSlider::sliderPressed, this, &MCsAudioPlayerDialog::onSliderPressed);
    connect(slider, &QSlider::sliderReleased, this, &MCsAudioPlayerDialog::onSliderReleased);
    connect(slider, &QSlider::sliderMoved, this, &MCsAudioPlayerDialog::onSliderMoved);
    connect(slider, &QSlider::valueChanged, this, &MCsAudioPlayerDialog::onSliderValueChanged);
    connect(f->btnNudgeLeft, &QPushButton::clicked, this, &MCsAudioPlayerDialog::onNudgeLeft);
    connect(f->btnNudgeRight, &QPushButton::clicked, this, &MCsAudioPlayerDialog::onNudgeRight);
    connect(f->btnSaveList, &QPushButton::clicked, this, &MCsAudioPlayerDialog::onBtnSaveListClicked);
    connect(f->btnLoadList, &QPushButton::clicked, this, &MCsAudioPlayerDialog::onBtnLoadListClicked);
    connect(f->m_getAudioEditor, &QPushButton::clicked, this, &MCsAudioPlayerDialog::onGetAudioEditor);

    m_deviceDebounceTimer = new QTimer(this);
    m_deviceDebounceTimer->setSingleShot(true);
    // Each change of the device list restarts this single-shot timer, so several changes in quick
    // succession are handled once, after they settle.
    m_deviceDebounceTimer->setInterval(kDeviceDebounceMs);
    connect(m_deviceDebounceTimer, &QTimer::timeout, this, &MCsAudioPlayerDialog::handleDebouncedDeviceChange);
    connect(&m_mediaDevices, &QMediaDevices::audioOutputsChanged, this,
            &MCsAudioPlayerDialog::onDefaultAudioOutputChangedDebounced);
    f->listFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    // The player's keys come before what its controls do with them (a button
    // presses on Space, the list and the seek bar move on Left and Right).
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    updateButtons();
    // Needed although setFileList has already shown the track: the slider's range was reset after
    // that call.
    if (f->listFiles->count() > 0)
        showCurrentTrackInfo();
}

// The order matters. The worker stops writing and the output stops reading before the ring is
// closed, and the thread ends before the members it uses go away. A paused player skips
// stopPlayback, so the worker is asked to stop separately.
MCsAudioPlayerDialog::~MCsAudioPlayerDialog()
{
    m_deviceDebounceTimer->stop();
    if (m_playing && !m_paused)
        stopPlayback(true);
    if (m_workerThread && m_workerThread->isRunning())
        requestWorkerStopAndWait(kDestroyWaitMs);
    // The output reads the ring on its own thread until it is stopped.
    if (m_sink)
        m_sink->stop();
    if (m_ring)
        m_ring->close();
    if (m_workerThread) {
        // The quit ends the thread's event loop, and the finished signal then deletes the worker.
        // Termination is the last resort when the thread does not return within the wait.
        m_workerThread->quit();
        if (!m_workerThread->wait(kDestroyWaitMs)) {
            qWarning() << "[PlayerDialog] Worker thread did not exit in time, forcing termination";
            m_workerThread->terminate();
            m_workerThread->wait(kTerminateWaitMs);
        }
    }
    // The outputs end their server connections while this dialog is still
    // whole, not among the children QWidget deletes after this destructor.
    delete m_sink;
    m_sink = nullptr;
    // Catches outputs that playCurrent or setupAudioOutput retired with deleteLater and the event
    // loop has not deleted yet. m_sink is already deleted and so no longer among the children,
    // which avoids a second delete.
    qDeleteAll(findChildren<MCsPlayerOutput *>(Qt::FindDirectChildrenOnly));
    delete m_form;
}

// ---------------------------------------------------------------- output and worker

MCsPlayerOutput *MCsAudioPlayerDialog::createSink()
{
    auto *sink = new MCsPlayerOutput(m_outputFormat, this);
    if (!sink->open()) {
        // The server is down or has no output: say so now rather than show a
        // clock that never moves. A later Play tries again.
        const QString reason = sink->errorText();
        delete sink;
        qWarning() << "[PlayerDialog] no audio output:" << reason;
        // Queued because playCurrent calls this before it sets m_playing. By the time the call
        // runs, the start has finished and stopWhereSoundStopped finds a running player to stop.
        QMetaObject::invokeMethod(this, [this] {
            if (m_playing)
                stopWhereSoundStopped(tr("The audio output could not be opened."));
        }, Qt::QueuedConnection);
        return nullptr;
    }
    // Our own stops report nothing; a failure while playing means the output
    // is gone (device removed, sound server gone): playback stops and says so.
    connect(sink, &MCsPlayerOutput::failed, this, [this, sink](const QString &reason) {
        qDebug() << "[Sink] failed:" << reason;
        // An output that has been replaced may still report a failure; comparing it with m_sink
        // keeps that report from stopping the new run.
        if (sink != m_sink || !m_playing || m_paused)
            return;
        stopWhereSoundStopped(tr("The audio output stopped working."));
    });
    return sink;
}

// Sets the one output format everywhere it is needed and drops the present output. It does not
// create a new one, so sound comes back only with the next playCurrent.
void MCsAudioPlayerDialog::setupAudioOutput()
{
    QAudioFormat chosen;
    chosen.setSampleRate(kOutputRate);
    chosen.setChannelCount(kOutputChannels);
    chosen.setSampleFormat(kOutputSample);
    m_outputFormat = chosen;
    if (m_waveform)
        m_waveform->setFormat(chosen);
    // The output itself is made by each start (see playCurrent).
    if (m_sink) {
        m_sink->stop();
        m_sink->deleteLater();
        m_sink = nullptr;
    }
    if (m_ring) {
        m_ring->clear();
        m_ring->setEof(true);
    }
    if (m_worker)
        m_worker->setOutputFormat(m_outputFormat);
}

void MCsAudioPlayerDialog::setupDecoderWorker()
{
    m_workerThread = new QThread(this);
    // Made without a parent, because Qt does not move an object that has one to another thread.
    // The finished connection deletes it instead.
    m_worker = new MCsFfmpegAudioDecoderWorker(m_ring);
    m_worker->moveToThread(m_workerThread);
    m_worker->setOutputFormat(m_outputFormat);
    connect(m_workerThread, &QThread::finished, m_worker, &QObject::deleteLater);
    // The worker lives on another thread, so the signals it emits there are queued and these
    // handlers run on the interface thread, where they may touch widgets.
    connect(m_worker, &MCsFfmpegAudioDecoderWorker::opened, this, &MCsAudioPlayerDialog::onWorkerOpened);
    connect(m_worker, &MCsFfmpegAudioDecoderWorker::positionChanged, this,
            &MCsAudioPlayerDialog::onWorkerPosChanged);
    connect(m_worker, &MCsFfmpegAudioDecoderWorker::decodingFinished, this,
            &MCsAudioPlayerDialog::onWorkerDecodingFinished);
    connect(m_worker, &MCsFfmpegAudioDecoderWorker::errorOccurred, this, &MCsAudioPlayerDialog::onWorkerError);
    m_workerThread->start(QThread::InheritPriority);
}

// Replaces the ring, so data and signals of the previous run cannot mix with the next one.
// playCurrent calls it once the worker is idle, since the worker's device is changed here.
void MCsAudioPlayerDialog::recreateRingBuffer()
{
    if (m_ringRecreating.exchange(true)) {
        qDebug() << "[PlayerDialog] recreateRingBuffer skipped - already in progress";
        return;
    }
    qDebug() << "[PlayerDialog] recreateRingBuffer called";
    MCsAudioRingBufferDevice *old = m_ring;
    if (old) {
        // Cuts later signals of the old ring. Calls already queued can still arrive, which is why
        // onRingDrained also compares the sender.
        disconnect(old, nullptr, this, nullptr);
        old->close();
    }
    m_ring = new MCsAudioRingBufferDevice(this);
    m_ring->setCapacity();
    m_ring->open(QIODevice::ReadWrite);
    if (m_waveform) {
        m_ring->setWaveformTapEnabled(true);
        // Size of the pieces handed to the waveform: 15 ms at 48000 Hz stereo float is 720 frames,
        // or 5760 bytes.
        m_ring->setWaveformChunkBytes(m_outputFormat.bytesForDuration(kTapUSecs));
        connect(m_ring, &MCsAudioRingBufferDevice::waveformDataReady, this,
                &MCsAudioPlayerDialog::onWaveformDataReady, Qt::QueuedConnection);
    }
    connect(m_ring, &MCsAudioRingBufferDevice::drained, this, &MCsAudioPlayerDialog::onRingDrained,
            Qt::QueuedConnection);
    // The worker gets the new ring before the old one is given up for deletion, so it is not left
    // with a pointer to a deleted device.
    if (m_worker)
        m_worker->setDevice(m_ring);
    if (old)
        old->deleteLater();
    m_ringRecreating = false;
    qDebug() << "[PlayerDialog] recreateRingBuffer finished";
}

// Asks the worker to stop and waits until it is idle; false means it was still busy at the
// timeout. With no worker, no running thread or an idle worker it returns true at once.
bool MCsAudioPlayerDialog::requestWorkerStopAndWait(int timeoutMs)
{
    if (!m_worker || !m_workerThread || !m_workerThread->isRunning() || m_worker->isIdle())
        return true;
    m_worker->stop();
    int waited = 0;
    while (!m_worker->isIdle() && waited < timeoutMs) {
        // Events are handled during the wait, so clicks, keys and timers can run other methods of
        // this dialog before the call returns. Callers must not assume that members are unchanged
        // afterwards; playCurrent guards itself with m_playStarting.
        QCoreApplication::processEvents(QEventLoop::AllEvents, kWaitSliceMs);
        QThread::msleep(kWaitSliceMs);
        // Counts only the sleeps, so the time spent in event handlers comes on top of the timeout.
        waited += kWaitSliceMs;
    }
    if (m_worker->isIdle())
        return true;
    qWarning() << "[PlayerDialog] requestWorkerStopAndWait: worker still busy after" << waited << "ms";
    return false;
}

// ---------------------------------------------------------------- playback

void MCsAudioPlayerDialog::playCurrent(qint64 startMs)
{
    if (m_waveform) {
        const QAudioFormat &f = m_outputFormat;
        int bytesPerSample = 2;
        if (f.sampleFormat() == QAudioFormat::UInt8)
            bytesPerSample = 1;
        else if (f.sampleFormat() == QAudioFormat::Int32 || f.sampleFormat() == QAudioFormat::Float)
            bytesPerSample = 4;
        const bool valid = f.sampleFormat() != QAudioFormat::Unknown && f.sampleRate() > 0 && f.channelCount() > 0;
        // Feeds the display 50 ms of zero samples so that it does not keep the last shape: 48000 *
        // 2 * 4 * 50 / 1000 = 19200 bytes.
        m_waveform->updateWaveform(
            valid ? QByteArray(f.sampleRate() * f.channelCount() * bytesPerSample * kSilenceMs / 1000, '\0')
                  : QByteArray());
    }
    // The waits below handle events, so a second start could arrive in the middle of this one. The
    // exchange tests and sets the flag in one step and turns that second start away.
    if (m_playStarting.exchange(true)) {
        qDebug() << "[PlayerDialog] playCurrent skipped - already running";
        return;
    }
    // Clears the flag on every way out, including the early returns; without that, one failed
    // start would block all later ones.
    struct Clear
    {
        MCsAudioPlayerDialog &dialog;
        ~Clear()
        {
            dialog.m_playStarting = false;
            // A move made while this start waited (the events it lets through)
            // goes on from where this start was going.
            if (dialog.m_seekPending)
                dialog.m_seekTimer.start();
        }
    } clearOnExit{*this};

    qDebug() << "[PlayerDialog] ===== playCurrent START ===== startMs=" << startMs << "speed=" << m_speed;
    // A new number makes the play-out timer of the previous track do nothing when it fires.
    ++m_playGeneration;
    // This start supersedes any move not yet applied, and is where the next
    // move goes from.
    m_seekPending = false;
    m_seekTimer.stop();
    m_positionMs = startMs;
    showPosition(startMs);
    m_stopRequested = false;
    m_endHandled = false;
    if (m_currentRow < 0 || m_currentRow >= m_form->listFiles->count()) {
        qWarning() << "[PlayerDialog] playCurrent: m_currentRow invalid";
        return;
    }
    const QString path = currentFilePath();
    if (path.isEmpty()) {
        qWarning() << "[PlayerDialog] playCurrent: no file selected";
        return;
    }
    m_progressTimer.stop();
    m_sinkStartTimer.stop();
    // Output and ring are stopped before waiting for the worker, so the old sound ends at once and
    // not after the wait.
    if (m_sink)
        m_sink->stop();
    if (m_ring)
        m_ring->stop();
    if (m_workerThread && m_workerThread->isRunning() && !requestWorkerStopAndWait(kStartWaitMs)) {
        qWarning() << "[PlayerDialog] playCurrent: worker did not stop in time, aborting";
        return;
    }
    QThread::msleep(kSettleMs);
    // Lets signals queued by the old run arrive while the old ring is still in place, before the
    // new one is connected.
    QCoreApplication::processEvents();
    recreateRingBuffer();
    if (!m_ring || !m_ring->isOpen()) {
        qWarning() << "[PlayerDialog] playCurrent: ring buffer not ready";
        return;
    }
    // Each start gets a fresh output with a server connection of its own, so
    // playing works again once a sound server that went away is back.
    if (m_sink) {
        m_sink->stop();
        m_sink->deleteLater();
    }
    // May be null when no output could be opened. The start still completes, and the call queued
    // by createSink then stops it and shows the message.
    m_sink = createSink();
    // The output is fed once the decoder has filled the ring a little (see
    // startSinkWhenFilled), so the first moments do not play in starts and stops.
    m_sinkStartTimer.start();
    // The origin of this run: onProgressTimerTick adds the time played since the start to this
    // value.
    seekOffsetMs = startMs;
    m_sinkBaseUSecs = 0;
    if (m_waveform) {
        m_waveform->setRecordingMark();
        m_waveform->startShowWave();
    }
    m_playing = true;
    m_paused = false;
    updateButtons();
    m_progressTimer.start();
    qDebug() << "[PlayerDialog] Starting worker for file:" << path;
    if (m_worker) {
        m_worker->setPlaybackSpeed(m_speed);
        m_worker->noteQueuedStart();
        // Queued so that the decoding runs on the worker's thread; a direct call would block the
        // window for as long as the decoder works.
        QMetaObject::invokeMethod(m_worker, "startPlayFile", Qt::QueuedConnection, Q_ARG(QString, path),
                                  Q_ARG(qint64, startMs));
    } else {
        qWarning() << "[PlayerDialog] playCurrent: worker is null!";
    }
    qDebug() << "[PlayerDialog] ===== playCurrent END =====";
}

// Ends playback and returns the display to the start of the current track. With synchronous set it
// waits for the worker, which callers need before they release or rename the file. The result is
// false only when that wait ran out.
bool MCsAudioPlayerDialog::stopPlayback(bool synchronous)
{
    qDebug() << "[PlayerDialog] stopPlayback called, synchronous=" << synchronous;
    ++m_playGeneration;
    m_stopRequested = true;
    m_endHandled = false;
    m_playing = false;
    m_paused = false;
    m_progressTimer.stop();
    m_sinkStartTimer.stop();
    m_seekPending = false;
    m_seekTimer.stop();
    if (m_sink)
        m_sink->stop();
    if (m_ring)
        m_ring->stop();
    bool stopped = true;
    if (m_workerThread && m_workerThread->isRunning()) {
        if (synchronous)
            stopped = requestWorkerStopAndWait(kSyncStopWaitMs);
        else if (m_worker)
            m_worker->stop();
    }
    if (m_waveform) {
        m_waveform->clearRecordingMark();
        m_waveform->stopShowWave();
        m_waveform->reset();
    }
    // The remembered places go back to 0. A caller that wants to continue elsewhere must read the
    // position before this call and set seekOffsetMs after it, as stopWhereSoundStopped does.
    showPosition(0);
    pausedAtMs = 0;
    seekOffsetMs = 0;
    showCurrentTrackInfo();
    showSubtitleText(tr("No subtitle"));
    updateButtons();
    qDebug() << "[PlayerDialog] stopPlayback finished";
    return stopped;
}

void MCsAudioPlayerDialog::setPlaybackSpeed(double speed)
{
    m_speed = speed;
    if (m_worker)
        m_worker->setPlaybackSpeed(speed);
    qDebug() << "[PlayerDialog] playback speed set to:" << speed;
}

void MCsAudioPlayerDialog::setDurationMs(qint64 ms)
{
    m_durationMs = std::max<qint64>(0, ms);
    QSlider *slider = m_form->sliderProgress;
    // Changing the maximum can also change the value; blocking the signals keeps that from looking
    // like a move by the user.
    const QSignalBlocker block(slider);
    // The slider counts in steps of kSliderUnitMs, not in milliseconds. An unknown duration gives
    // a range of 0 and a disabled slider.
    slider->setMaximum(m_durationMs > 0 ? int(m_durationMs / double(kSliderUnitMs)) : 0);
    slider->setEnabled(m_durationMs > 0);
    m_form->lblDur->setText(formatTime(m_durationMs));
}

void MCsAudioPlayerDialog::showPosition(qint64 ms)
{
    ms = std::max<qint64>(0, ms);
    m_form->lblPos->setText(formatTime(ms));
    // During a drag the handle belongs to the user, so only the label is written. Callers that
    // must leave the label alone too test m_sliderDragging themselves.
    if (m_durationMs > 0 && !m_sliderDragging) {
        const QSignalBlocker block(m_form->sliderProgress);
        m_form->sliderProgress->setValue(int(ms / kSliderUnitMs));
    }
}

void MCsAudioPlayerDialog::onBtnPlayClicked()
{
    qDebug() << "[PlayerDialog] onBtnPlayClicked, m_playing=" << m_playing << ", m_paused=" << m_paused;
    if (m_form->listFiles->count() == 0)
        return;
    if (m_currentRow < 0 || m_currentRow >= m_form->listFiles->count())
        selectRow(0, true);
    if (!m_playing) {
        qDebug() << "[PlayerDialog] starting playback from seekOffsetMs=" << seekOffsetMs;
        // seekOffsetMs is 0 after a stop, or the place chosen while stopped, so Play also honours
        // a seek made beforehand.
        playCurrent(seekOffsetMs);
    } else if (m_paused) {
        qDebug() << "[PlayerDialog] resuming from pause, pausedAtMs=" << pausedAtMs;
        // Resuming is a complete new start at the paused place, because the pause stopped the
        // output and emptied the way to it.
        playCurrent(pausedAtMs);
    }
}

// m_playing stays true while paused, so "sounding" is tested as m_playing and not m_paused in many
// places. The new generation number also cancels a track end that was waiting for its last sound.
void MCsAudioPlayerDialog::onBtnPauseClicked()
{
    qDebug() << "[PlayerDialog] onBtnPauseClicked, m_playing=" << m_playing << ", m_paused=" << m_paused;
    if (!m_playing || m_paused)
        return;
    m_paused = true;
    ++m_playGeneration;
    // A move not yet applied is where the pause stays (m_positionMs holds it).
    m_seekPending = false;
    m_seekTimer.stop();
    // Taken from the position last shown, before the output is stopped, since onProgressTimerTick
    // does nothing once m_paused is set.
    pausedAtMs = m_positionMs;
    qDebug() << "[PlayerDialog] pausing at position=" << pausedAtMs;
    if (m_worker)
        m_worker->pause(true);
    if (m_ring)
        m_ring->stop();
    if (m_sink)
        m_sink->stop();
    if (m_waveform) {
        m_waveform->stopShowWave();
        m_waveform->reset();
    }
    m_progressTimer.stop();
    m_sinkStartTimer.stop();
    updateButtons();
}

// Polled by m_sinkStartTimer after each start. The timer being active also tells
// onProgressTimerTick that no sound has begun.
void MCsAudioPlayerDialog::startSinkWhenFilled()
{
    if (!m_playing || m_paused || !m_ring || !m_sink) {
        m_sinkStartTimer.stop();
        return;
    }
    const qint64 prefill = m_outputFormat.bytesForDuration(kSinkPrefillUSecs);
    // A short file may end before the ring holds the prefill, so the end of the data or an idle
    // worker also starts the output; otherwise such a file would wait forever.
    if (m_ring->bytesAvailable() < prefill && !m_ring->atEnd() && !m_worker->isIdle())
        return;
    m_sinkStartTimer.stop();
    m_sink->start(m_ring);
    // The clock's reading at the start becomes the zero point, so time counted before it does not
    // move the position.
    m_sinkBaseUSecs = m_sink->processedUSecs();
}

void MCsAudioPlayerDialog::onBtnStopClicked()
{
    qDebug() << "[PlayerDialog] onBtnStopClicked";
    m_stopRequested = true;
    stopPlayback(false);
}

void MCsAudioPlayerDialog::onBtnPrevClicked()
{
    const int count = m_form->listFiles->count();
    if (count == 0)
        return;
    // Adding count before subtracting keeps the remainder from going negative: in a list of three,
    // row 0 goes to (3 + 0 - 1) % 3 = 2.
    const int row = (count + std::max(m_currentRow, 0) - 1) % count;
    selectRow(row, true);
    seekOffsetMs = 0;
    playCurrent(0);
}

void MCsAudioPlayerDialog::onBtnNextClicked()
{
    const int count = m_form->listFiles->count();
    if (count == 0)
        return;
    const int row = (std::max(m_currentRow, 0) + 1) % count;
    selectRow(row, true);
    seekOffsetMs = 0;
    playCurrent(0);
}

void MCsAudioPlayerDialog::onPlayModeChanged(int idx) { m_playMode = idx; }

// The table's order must match the entries of the speed box in the form. An index outside it, such
// as the -1 of an empty box, gives normal speed.
double MCsAudioPlayerDialog::speedForIndex(int index)
{
    static const double kSpeeds[] = {0.5, 0.75, 1.0, 1.5, 2.0};
    return index >= 0 && index < 5 ? kSpeeds[index] : 1.0;
}

void MCsAudioPlayerDialog::updateSpeedTexts()
{
    // Written with the interface language's decimal separator, and again
    // at each switch of the language: "0.75x", "1.0x", "1,5x".
    QComboBox *box = m_form->cmbSpeed;
    for (int i = 0; i < box->count(); ++i) {
        const double speed = speedForIndex(i);
        // One decimal when it is exact, otherwise two: 1.5 * 10 is the whole number 15, while 0.75
        // * 10 is 7.5.
        const int decimals = speed * 10 == std::floor(speed * 10) ? 1 : 2;
        box->setItemText(i, interfaceDecimal(speed, decimals) + QLatin1Char('x'));
    }
}

void MCsAudioPlayerDialog::onSpeedChanged(int idx)
{
    const double speed = speedForIndex(idx);
    qDebug() << "[PlayerDialog] onSpeedChanged:" << speed;
    if (!m_playing || m_paused) {
        setPlaybackSpeed(speed);
        return;
    }
    const qint64 at = m_positionMs;
    setPlaybackSpeed(speed);
    // A restart is needed because the progress formula multiplies the whole time played in a run
    // by m_speed. Changing the speed within a run would shift the part already heard.
    playCurrent(at);
}

void MCsAudioPlayerDialog::onSliderPressed() { m_sliderDragging = true; }

void MCsAudioPlayerDialog::onSliderMoved(int value)
{
    if (m_sliderDragging)
        m_form->lblPos->setText(formatTime(qint64(value) * kSliderUnitMs));
}

void MCsAudioPlayerDialog::onSliderValueChanged(int v)
{
    // Writes the label only during a drag; a value changed by a click or the keyboard does not
    // come from a drag and leaves the label alone.
    if (m_sliderDragging)
        m_form->lblPos->setText(formatTime(qint64(v) * kSliderUnitMs));
}

// The single way to move the position. What it does depends on the state: during playback the move
// is put off to m_seekTimer, otherwise it is only remembered and no decoder is started.
void MCsAudioPlayerDialog::seekTo(qint64 t)
{
    // Playing (or starting): the decoder restarts at t, but only once the
    // events that came with this one are taken. Restarting at each of them
    // would spin the event loop inside the restart, and a held key's
    // repeats or quick presses would each find a restart under way.
    if (m_playStarting || (m_playing && !m_paused)) {
        // The target counts as the position at once, so a second nudge before the restart adds to
        // the first instead of starting from the old place.
        m_positionMs = t;
        showPosition(t);
        m_seekPending = true;
        // A start under way arms it as it ends.
        if (!m_playStarting)
            m_seekTimer.start();
        return;
    }
    // Stopped or paused: remember t for the next start or resume.
    if (m_paused) {
        pausedAtMs = t;
        m_positionMs = t;
    }
    seekOffsetMs = t;
    showPosition(t);
}

void MCsAudioPlayerDialog::applyPendingSeek()
{
    if (!m_seekPending || m_playStarting)
        return;
    m_seekPending = false;
    // Playback can have ended between the request and this call, for example when a start returned
    // early. The target is then stored for the next Play.
    if (m_playing && !m_paused)
        playCurrent(m_positionMs);
    else
        seekTo(m_positionMs);
}

// While playing, paused or starting, the place is m_positionMs; when stopped it is seekOffsetMs,
// which the next Play uses.
qint64 MCsAudioPlayerDialog::nudgeBaseMs() const
{
    return m_playing || m_playStarting ? m_positionMs : seekOffsetMs;
}

// The drag changes only the label; the actual move happens once, on release. The flag is cleared
// first so that showPosition may set the slider again.
void MCsAudioPlayerDialog::onSliderReleased()
{
    m_sliderDragging = false;
    if (m_durationMs <= 0)
        return;
    const qint64 t = qint64(m_form->sliderProgress->value()) * kSliderUnitMs;
    seekTo(t);
}

void MCsAudioPlayerDialog::onNudgeLeft()
{
    if (m_durationMs <= 0)
        return;
    seekTo(std::max<qint64>(0, nudgeBaseMs() - kNudgeMs));
}

void MCsAudioPlayerDialog::onNudgeRight()
{
    if (m_durationMs <= 0)
        return;
    // Never past the end, and never back from a place already beyond it.
    const qint64 base = nudgeBaseMs();
    // Stops one slider step short of the end, so the restarted decoder still has something to
    // play.
    const qint64 t = std::min<qint64>(m_durationMs - kSliderUnitMs, base + kNudgeMs);
    if (t > base)
        seekTo(t);
}

void MCsAudioPlayerDialog::onProgressTimerTick()
{
    // Until a move is applied and its sound comes, the position is its target.
    if (!m_playing || m_paused || !m_sink || m_sinkStartTimer.isActive() || m_seekPending)
        return;
    // Output time is real time, so it is scaled by the speed to get time in the track: 2,000,000
    // us since the start at speed 1.5 from offset 10000 ms gives 2000 * 1.5 + 10000 = 13000 ms.
    qint64 p = qint64(double((m_sink->processedUSecs() - m_sinkBaseUSecs) / 1000) * m_speed) + seekOffsetMs;
    if (m_durationMs > 0)
        p = std::min(p, m_durationMs);
    p = std::max<qint64>(0, p);
    // A small step back is taken as jitter of the output's clock and the old position stays; only
    // a step larger than kBackJitterMs is followed.
    if (p >= m_positionMs || m_positionMs - p > kBackJitterMs) {
        m_positionMs = p;
        if (!m_sliderDragging)
            showPosition(p);
        updateSubtitleForPosition(p);
    } else if (!m_sliderDragging) {
        showPosition(m_positionMs);
    }
}

// The ring has run empty after the end of the data. This only plans the end of the track;
// finishTrack acts once the output has played what it still holds.
void MCsAudioPlayerDialog::onRingDrained()
{
    qDebug() << "[PlayerDialog] >>> onRingDrained <<<";
    // A drained signal still queued from the ring of an earlier start (a
    // replay of the same track replaces the ring) is not this track's end.
    if (sender() && sender() != m_ring)
        return;
    // A move waiting to be applied replaces this run, its end with it.
    if (m_endHandled || m_stopRequested || m_paused || m_seekPending)
        return;
    // Set before the wait, so a second drained signal does not plan a second end; the next start
    // or stop clears it.
    m_endHandled = true;
    // The ring is empty once the sink has taken everything, but the sound
    // server still holds up to a buffer of it: acting now (stop, next track)
    // would drop the track's last part. Wait until that has been played.
    const qint64 pendingUs = m_sink ? m_sink->pendingUSecs() : 0;
    const int generation = m_playGeneration;
    // With 200,000 us still pending the wait is 200 + 80 = 280 ms. All conditions are tested again
    // when it fires, because the user can stop, pause, seek or start another track in the
    // meantime.
    QTimer::singleShot(int(pendingUs / 1000) + kPlayOutMarginMs, this, [this, generation] {
        if (generation == m_playGeneration && m_endHandled && !m_stopRequested && !m_paused && !m_seekPending)
            finishTrack();
    });
}

// Picks what follows a track that has played out. RepeatOne starts the same row again, PlayAllOnce
// stops after the last row, and the other modes go round from the last row to the first.
void MCsAudioPlayerDialog::finishTrack()
{
    ++m_trackEndsHandled;
    m_progressTimer.stop();
    const int count = m_form->listFiles->count();
    // With no current row there is nothing to follow, for instance after the playing entry was
    // removed from the list.
    if (m_stopRequested || count == 0 || m_currentRow < 0)
        return;
    const bool last = m_currentRow >= count - 1;
    switch (m_playMode) {
    case RepeatOne:
        playRow(m_currentRow, 0);
        break;
    case PlayAllOnce:
        if (last)
            stopPlayback(false);
        else
            playRow(m_currentRow + 1, 0);
        break;
    default:
        if (last) {
            selectRow(0, true);
            seekOffsetMs = 0;
            playCurrent(0);
        } else {
            playRow(m_currentRow + 1, 0);
        }
        break;
    }
}

// Runs when the decoder has opened the file, and gives the display what the decoder found,
// completed by the probe's cached values.
void MCsAudioPlayerDialog::onWorkerOpened(const MCsFfmpegAudioDecoderWorker::TrackInfo &info)
{
    qDebug() << "[PlayerDialog] opened:" << info.filePath << "durMs:" << info.durationMs;
    qint64 duration = info.durationMs;
    const auto it = m_trackCache.constFind(info.filePath);
    if (it != m_trackCache.constEnd()) {
        m_trackBitrateKbps = it->bitrateKbps;
        m_trackSampleRate = it->sampleRate;
        m_trackChannels = it->channels;
        // The probe's length wins when the decoder gives none or differs by more than
        // kDurationMismatchMs; a smaller difference leaves the decoder's value in place.
        if (it->probed && it->durationMs > 0
            && (duration <= 0 || std::llabs(it->durationMs - duration) > kDurationMismatchMs)) {
            qWarning() << "[PlayerDialog] Duration corrected by cache:"
                       << "worker=" << duration << "cache=" << it->durationMs << "file=" << info.filePath;
            duration = it->durationMs;
        }
    }
    setDurationMs(duration);
    // The duration has just changed the slider's range, so the position must be set again for the
    // handle to stand at the start of this run.
    showPosition(seekOffsetMs);
    m_form->lblNowPlaying->setText(nowPlayingText(info.filePath));
    updateTrackInfoLabel();
    m_cues.clear();
    m_cueIndex = -1;
    m_hasSubtitle = false;
    const int count = info.subtitlePath.isEmpty() ? 0 : loadSubtitleFile(info.subtitlePath);
    m_hasSubtitle = count > 0;
    // An empty text while cues exist, because the first cue may start later;
    // updateSubtitleForPosition fills it in.
    showSubtitleText(m_hasSubtitle ? QString() : tr("No subtitle"));
    updateButtons();
}

void MCsAudioPlayerDialog::onWorkerPosChanged(qint64 ms)
{
    // The decoder runs ahead of the sound, so during playback the subtitles follow the output's
    // clock and not this position.
    if (m_sink && m_playing && !m_paused)
        return;
    updateSubtitleForPosition(ms);
}

void MCsAudioPlayerDialog::onWorkerDecodingFinished(const QString &filePath)
{
    qDebug() << "[PlayerDialog] worker decoding finished:" << filePath;
}

void MCsAudioPlayerDialog::onWorkerError(const QString &filePath, const QString &reason)
{
    qWarning() << "[PlayerError]" << filePath << reason;
    // Playback is stopped first: the message box runs its own event loop, and the timers and the
    // output would otherwise go on behind it.
    stopPlayback(false);
    QString shown = reason;
    shown.remove(QStringLiteral("avformat_open_input failed: "));
    showPlayError(filePath, shown);
}

void MCsAudioPlayerDialog::stopWhereSoundStopped(const QString &reason)
{
    // The path and the heard position are both read before stopPlayback, which resets the display
    // and the remembered places.
    const QString path = currentFilePath();
    qWarning() << "[PlayerError]" << path << reason;
    // The output's clock keeps the time heard until it failed: one last
    // reading gives the place the sound stopped (or the target of a move not
    // yet applied, or the start that could not open an output).
    onProgressTimerTick();
    const qint64 heardMs = nudgeBaseMs();
    stopPlayback(false);
    // Set after the stop, so the next Play continues where the sound broke off.
    seekOffsetMs = heardMs;
    showPosition(heardMs);
    showPlayError(path, reason);
}

void MCsAudioPlayerDialog::showPlayError(const QString &filePath, const QString &reason)
{
    QMessageBox::warning(this, tr("Error"), tr("Failed to play:\n%1\n\nReason:\n%2").arg(filePath, reason));
}

void MCsAudioPlayerDialog::onWaveformDataReady(const QByteArray &pcmData)
{
    // The pieces arrive through a queued connection, so some can come after a pause or stop;
    // drawing them would bring back a waveform that was just reset.
    if (m_playing && !m_paused && m_waveform)
        m_waveform->updateWaveform(pcmData);
}

// ---------------------------------------------------------------- output device changes

void MCsAudioPlayerDialog::onDefaultAudioOutputChangedDebounced()
{
    qDebug() << "[PlayerDialog] audio outputs changed; reconfiguring after" << kDeviceDebounceMs << "ms";
    m_deviceDebounceTimer->start();
}

void MCsAudioPlayerDialog::handleDebouncedDeviceChange()
{
    // Without sound nothing has to be restarted: the old output is dropped and the next Play or
    // resume creates a new one.
    if (!m_playing || m_paused) {
        setupAudioOutput();
        return;
    }
    const qint64 at = m_positionMs;
    // Waits for the worker, so that the ring and the output are no longer in use when they are set
    // up again.
    stopPlayback(true);
    QTimer::singleShot(kRestartDelayMs, this, [this, at] {
        setupAudioOutput();
        if (!currentFilePath().isEmpty())
            playCurrent(at);
    });
}

void MCsAudioPlayerDialog::onDefaultAudioOutputChanged()
{
    if (!m_playing) {
        setupAudioOutput();
        return;
    }
    // Kept because playCurrent clears m_paused; the pause is put back by pausing the fresh run.
    const bool wasPaused = m_paused;
    const qint64 at = m_positionMs;
    stopPlayback(true);
    setupAudioOutput();
    playCurrent(at);
    if (wasPaused)
        onBtnPauseClicked();
}

// ---------------------------------------------------------------- playlist

QString MCsAudioPlayerDialog::rowPath(int row) const
{
    QListWidgetItem *item = m_form->listFiles->item(row);
    if (!item)
        return QString();
    const QString path = item->data(Qt::UserRole).toString();
    return path.isEmpty() ? item->text() : path;
}

QString MCsAudioPlayerDialog::currentFilePath() const { return rowPath(m_currentRow); }

QStringList MCsAudioPlayerDialog::playlistPaths() const
{
    QStringList paths;
    for (int i = 0; i < m_form->listFiles->count(); ++i)
        paths.append(rowPath(i));
    return paths;
}

// The pointer leads into the cache itself, so use it before anything inserts into or removes from
// m_trackCache.
const MCsAudioPlayerDialog::CachedTrackInfo *MCsAudioPlayerDialog::cachedTrack(const QString &path) const
{
    const auto it = m_trackCache.constFind(path);
    return it == m_trackCache.constEnd() ? nullptr : &it.value();
}

void MCsAudioPlayerDialog::probeTrackInfo(const QString &path)
{
    const auto it = m_trackCache.constFind(path);
    if (it != m_trackCache.constEnd() && it->probed)
        return;
    const MCsAudioFileProbe::Info probed = MCsAudioFileProbe::probe(path);
    CachedTrackInfo info;
    info.filePath = path;
    info.durationMs = probed.durationMs;
    info.bitrateKbps = probed.bitrateKbps;
    info.sampleRate = probed.sampleRate;
    info.channels = probed.channels;
    // Marked as probed even when the file could not be read, so the same file is not opened again
    // for each lookup. showCurrentTrackInfo removes an entry without a length and tries once more.
    info.probed = true;
    m_trackCache.insert(path, info);
}

// Appends the files that exist, each with its absolute path and probed length. It returns false
// when the user cancels, and the rows added up to then stay. The new rows have no text yet, so
// refreshListTexts must follow.
bool MCsAudioPlayerDialog::appendFiles(const QStringList &files, bool skipListed)
{
    const int n = int(files.size());
    QProgressDialog progress(tr("Loading audio files..."), tr("Cancel"), 0, n, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(50);
    progress.setWindowTitle(tr("Please wait..."));
    // Taken once before the loop, so it filters out files that were listed before this call.
    const QStringList listed = skipListed ? playlistPaths() : QStringList();
    for (int i = 0; i < n; ++i) {
        if (progress.wasCanceled()) {
            qDebug() << "[PlayerDialog] setFileList canceled by user";
            return false;
        }
        const QString raw = files.at(i);
        progress.setValue(i);
        progress.setLabelText(tr("Loading: %1\n(%2 / %3)").arg(QFileInfo(raw).fileName()).arg(i + 1).arg(n));
        // Keeps the progress window drawn and its Cancel button working while the files are probed
        // one after the other.
        QCoreApplication::processEvents();
        const QFileInfo fi(raw.trimmed());
        if (raw.trimmed().isEmpty() || !fi.exists() || !fi.isFile())
            continue;
        const QString abs = fi.absoluteFilePath();
        if (skipListed && listed.contains(abs))
            continue;
        probeTrackInfo(abs);
        auto *item = new QListWidgetItem();
        item->setData(Qt::UserRole, abs);
        m_form->listFiles->addItem(item);
    }
    progress.setValue(n);
    return true;
}

// Replaces the whole list and cache, then sorts. A current row number that is still valid is kept,
// otherwise the first row is chosen.
void MCsAudioPlayerDialog::setFileList(const QStringList &files)
{
    m_form->listFiles->clear();
    m_trackCache.clear();
    if (files.isEmpty()) {
        m_currentRow = -1;
        setNoTrackInfo();
        refreshListTexts();
        updateTotalDuration();
        updateButtons();
        return;
    }
    appendFiles(files, false);
    qDebug() << "[PlayerDialog] setFileList completed: loaded" << m_form->listFiles->count() << "files";
    sortPlaylist(-1);
    refreshListTexts();
    updateTotalDuration();
    const int count = m_form->listFiles->count();
    if (count == 0) {
        m_currentRow = -1;
        setDurationMs(0);
        showPosition(0);
    } else if (m_currentRow < 0 || m_currentRow >= count) {
        selectRow(0, true);
    } else {
        const QSignalBlocker block(m_form->listFiles);
        m_form->listFiles->setCurrentRow(m_currentRow);
        showCurrentTrackInfo();
    }
    updateButtons();
}

void MCsAudioPlayerDialog::addFiles(const QStringList &files)
{
    const int before = m_form->listFiles->count();
    appendFiles(files, true);
    // The track that is current (and maybe playing) stays current wherever sorting puts it.
    sortPlaylist(m_currentRow);
    refreshListTexts();
    updateTotalDuration();
    updateButtons();
    // The first files added to an empty list make row 0 current. The signals are not blocked here:
    // onListCurrentRowChanged shows the track and brings the buttons up to date.
    if (before == 0 && m_form->listFiles->count() > 0) {
        m_currentRow = 0;
        m_form->listFiles->setCurrentRow(0);
    }
}

void MCsAudioPlayerDialog::onBtnAddClicked()
{
    const QStringList files = QFileDialog::getOpenFileNames(this, tr("Add audio files"), m_lastDir,
                                                            tr("All Files (*.*)"));
    if (files.isEmpty())
        return;
    m_lastDir = QFileInfo(files.first()).absolutePath();
    addFiles(files);
}

// Sorts by lower-case file name without the folder, so "a.mp3" comes before "B.mp3". Equal names
// keep their order, since the sort is stable. keepRow marks the row whose new place becomes
// m_currentRow; with -1 no row is followed.
void MCsAudioPlayerDialog::sortPlaylist(int keepRow)
{
    QListWidget *list = m_form->listFiles;
    struct Row
    {
        QString path;
        QString key;
        bool current;
    };
    QList<Row> rows;
    for (int i = 0; i < list->count(); ++i) {
        const QString path = rowPath(i);
        rows.append({path, QFileInfo(path).fileName().toLower(), i == keepRow});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) { return a.key < b.key; });
    // The list is emptied and built anew, which deletes the old items: item pointers taken before
    // this call are no longer valid. Blocked signals keep the temporary state from selecting other
    // tracks.
    const QSignalBlocker block(list);
    list->clear();
    for (int i = 0; i < rows.size(); ++i) {
        auto *item = new QListWidgetItem();
        item->setData(Qt::UserRole, rows.at(i).path);
        list->addItem(item);
        if (rows.at(i).current) {
            m_currentRow = i;
            list->setCurrentRow(i);
        }
    }
}

void MCsAudioPlayerDialog::refreshListTexts()
{
    QListWidget *list = m_form->listFiles;
    for (int i = 0; i < list->count(); ++i) {
        const QString path = rowPath(i);
        // The file name and the length are left-to-right runs: in a
        // right-to-left interface their brackets, digits and suffix would
        // otherwise be reordered with the row's number. Each piece starts in
        // the interface's direction, or the two runs and the spaces between
        // them would join into one left-to-right run.
        QString text = MCsBidiText::inInterfaceDirection(QStringLiteral("%1. %2").arg(i + 1).arg(
            MCsBidiText::leftToRightRun(QFileInfo(path).fileName())));
        if (const CachedTrackInfo *info = cachedTrack(path)) {
            const QString tail = info->durationMs >= 1 ? MCsBidiText::leftToRightRun(formatTime(info->durationMs))
                                                       : tr("[File Error]");
            text += MCsBidiText::inInterfaceDirection(QStringLiteral("  ") + tail);
        }
        list->item(i)->setText(text);
    }
}

// Sums the cached lengths, so the total needs no file access. It is kept in m_totalMs for
// changeEvent, which writes the label again in a new language.
void MCsAudioPlayerDialog::updateTotalDuration()
{
    m_totalMs = 0;
    for (int i = 0; i < m_form->listFiles->count(); ++i)
        if (const CachedTrackInfo *info = cachedTrack(rowPath(i)))
            m_totalMs += info->durationMs;
    m_form->lblTotalDuration->setText(tr("Total: %1").arg(formatTime(m_totalMs)));
}

void MCsAudioPlayerDialog::updateTrackInfoLabel()
{
    QStringList values;
    values << (m_trackBitrateKbps > 0 ? tr("%1 kbps").arg(m_trackBitrateKbps) : QStringLiteral("-- kbps"));
    // The rate is shown in kHz with one decimal, so 44100 becomes 44.1. Values that are not known
    // are shown as dashes.
    values << (m_trackSampleRate > 0 ? tr("%1 kHz").arg(interfaceDecimal(m_trackSampleRate / 1000.0, 1))
                                     : QStringLiteral("-- kHz"));
    if (m_trackChannels == 1)
        values << tr("mono");
    else if (m_trackChannels == 2)
        values << tr("stereo");
    else if (m_trackChannels > 2)
        values << tr("%1ch").arg(m_trackChannels);
    else
        values << QStringLiteral("--");
    m_form->lblTrackInfo->setText(MCsBidiText::valuesLine(values, QStringLiteral(" | ")));
}

// Hours appear only from one hour on: 65000 ms gives "1:05" and 3725000 ms gives "1:02:05". Parts
// of a second are cut off, and negative times count as 0.
QString MCsAudioPlayerDialog::formatTime(qint64 ms)
{
    ms = std::max<qint64>(0, ms);
    const qint64 h = ms / 3600000;
    const qint64 s = ms / 1000;
    const qint64 m = (s / 60) % 60;
    if (h == 0)
        return QStringLiteral("%1:%2").arg(m).arg(s % 60, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

void MCsAudioPlayerDialog::selectRow(int row, bool updateWidget)
{
    const int count = m_form->listFiles->count();
    // Too large a row becomes the last one, and in an empty list both limits are -1, which means
    // no track.
    m_currentRow = std::clamp(row, -1, count - 1);
    if (updateWidget) {
        // Without the block, setting the row would call onListCurrentRowChanged and show the track
        // a second time.
        const QSignalBlocker block(m_form->listFiles);
        m_form->listFiles->setCurrentRow(m_currentRow);
    }
    if (m_currentRow < 0) {
        setDurationMs(0);
        showPosition(0);
        m_form->lblNowPlaying->setText(tr("No track"));
    } else {
        showCurrentTrackInfo();
    }
    updateButtons();
}

void MCsAudioPlayerDialog::playRow(int row, qint64 startMs)
{
    if (row < 0 || row >= m_form->listFiles->count())
        return;
    selectRow(row, true);
    // Set after selectRow, because showing the track's information resets seekOffsetMs to 0.
    seekOffsetMs = startMs;
    playCurrent(startMs);
}

void MCsAudioPlayerDialog::onListCurrentRowChanged(int row)
{
    // During playback, moving through the list changes nothing in the display, which goes on
    // describing the track that is playing.
    if (!m_playing) {
        if (row < 0) {
            selectRow(-1, false);
        } else {
            // Shows the clicked row; Play still starts the current track.
            const int keep = m_currentRow;
            // showCurrentTrackInfo works on m_currentRow, so the clicked row is put there for the
            // call and the old one restored after it.
            m_currentRow = row;
            showCurrentTrackInfo();
            m_currentRow = keep;
        }
    }
    updateButtons();
}

void MCsAudioPlayerDialog::onListDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const int row = m_form->listFiles->row(item);
    if (row >= 0)
        playRow(row, 0);
}

// Fills the duration, name, format line and subtitles from the cache and sets the position back to
// 0. Callers that want another start position must set it afterwards.
void MCsAudioPlayerDialog::showCurrentTrackInfo()
{
    const QString path = currentFilePath();
    if (path.isEmpty()) {
        setDurationMs(0);
        return;
    }
    const CachedTrackInfo *info = cachedTrack(path);
    if (!info || !info->probed || info->durationMs <= 0) {
        // An entry without a usable length is thrown away and probed again, so a file that could
        // not be read when it was added gets another chance.
        m_trackCache.remove(path);
        probeTrackInfo(path);
        info = cachedTrack(path);
    }
    // A copy, so the values stay good whatever happens to the cache afterwards.
    const CachedTrackInfo entry = info ? *info : CachedTrackInfo{};
    setDurationMs(entry.durationMs);
    showPosition(0);
    seekOffsetMs = 0;
    m_form->lblNowPlaying->setText(nowPlayingText(path));
    m_trackBitrateKbps = entry.bitrateKbps;
    m_trackSampleRate = entry.sampleRate;
    m_trackChannels = entry.channels;
    updateTrackInfoLabel();
    loadSubtitleForTrack(path);
}

void MCsAudioPlayerDialog::onBtnRemoveClicked()
{
    QListWidget *list = m_form->listFiles;
    const int r = list->currentRow();
    if (r < 0)
        return;
    // Read before the item is deleted, as the cache is cleaned by path further down.
    const QString path = rowPath(r);
    {
        const QSignalBlocker block(list);
        delete list->takeItem(r);
    }
    if (r == m_currentRow) {
        stopPlayback(false);
        m_currentRow = -1;
        setNoTrackInfo();
    } else if (r < m_currentRow) {
        // Rows below the removed one move up: with row 3 current and row 1 removed, the same track
        // is now row 2.
        --m_currentRow;
    }
    // The same file can be listed more than once, so its cache entry goes only with the last row
    // that uses it.
    if (!playlistPaths().contains(path))
        m_trackCache.remove(path);
    // Keep the numbers and the total true to what the list now holds.
    refreshListTexts();
    updateTotalDuration();
    {
        const QSignalBlocker block(list);
        list->setCurrentRow(m_currentRow);
    }
    updateButtons();
}

void MCsAudioPlayerDialog::setNoTrackInfo()
{
    setDurationMs(0);
    showPosition(0);
    m_trackBitrateKbps = m_trackSampleRate = m_trackChannels = 0;
    m_form->lblNowPlaying->setText(tr("No File"));
    updateTrackInfoLabel();
    // The old cues are dropped together with the text, or updateSubtitleForPosition would go on
    // showing lines of a track that is gone.
    m_cues.clear();
    m_cueIndex = -1;
    m_hasSubtitle = false;
    showSubtitleText(tr("No subtitle"));
}

void MCsAudioPlayerDialog::onBtnClearClicked()
{
    stopPlayback(false);
    m_form->listFiles->clear();
    m_trackCache.clear();
    m_totalMs = 0;
    m_form->lblTotalDuration->setText(tr("Total: 0:00"));
    m_currentRow = -1;
    setNoTrackInfo();
    updateButtons();
}

void MCsAudioPlayerDialog::updateButtons()
{
    MCsAudioPlayerDialogForm *f = m_form;
    const int count = f->listFiles->count();
    // Play is also available while paused, where it resumes. Stop stays available during a pause
    // because m_playing is still true.
    f->btnPlay->setEnabled(count > 0 && !(m_playing && !m_paused));
    f->btnPause->setEnabled(m_playing && !m_paused);
    f->btnStop->setEnabled(m_playing);
    f->btnPrev->setEnabled(count >= 2);
    f->btnNext->setEnabled(count >= 2);
    f->btnNudgeLeft->setEnabled(m_durationMs > 0);
    f->btnNudgeRight->setEnabled(m_durationMs > 0);
    f->sliderProgress->setEnabled(m_durationMs > 0);
    f->btnRemove->setEnabled(count > 0 && m_currentRow >= 0);
    f->btnClear->setEnabled(count > 0);
    f->btnPause->setText(QString());
    f->btnPause->setToolTip(tr("Pause"));
}

bool MCsAudioPlayerDialog::savePlaylist(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        QMessageBox::warning(this, tr("Error"), tr("Failed to open file for writing: %1").arg(file.errorString()));
        return false;
    }
    // Declared after the file and so destroyed before it, which writes the stream's buffered text
    // while the file is still open. The format is one path per line in UTF-8.
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    for (const QString &path : playlistPaths())
        out << path << "\n";
    return true;
}

bool MCsAudioPlayerDialog::loadPlaylist(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QMessageBox::warning(this, tr("Error"), tr("Failed to open file for reading: %1").arg(file.errorString()));
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    QStringList paths;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // Trimming also removes a carriage return at the line's end, and blank lines are skipped.
        // Paths that do not exist are left out later, by appendFiles.
        const QString p = line.trimmed();
        if (!p.isEmpty())
            paths.append(p);
    }
    setFileList(paths);
    return true;
}

void MCsAudioPlayerDialog::onBtnSaveListClicked()
{
    const QString proposed = QDir::homePath() + QDir::separator() + QStringLiteral("playlist_")
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"))
                             + QStringLiteral(".txt");
    // Load List shows only *.txt: a name typed without an extension gets it,
    // and the dialog asks before that name replaces an existing file.
    QFileDialog dialog(this, tr("Save Playlist"), QFileInfo(proposed).absolutePath(), tr("Text Files (*.txt)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QLatin1String(kPlaylistSuffix));
    dialog.selectFile(QFileInfo(proposed).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString name = dialog.selectedFiles().constFirst();
    if (name.isEmpty())
        return;
    // A platform dialog that ignores the default suffix: add it here, unless
    // that would replace a file nobody was asked about.
    const QString withSuffix = name + QLatin1Char('.') + QLatin1String(kPlaylistSuffix);
    if (QFileInfo(name).suffix().isEmpty() && !QFileInfo::exists(withSuffix))
        name = withSuffix;
    savePlaylist(name);
}

void MCsAudioPlayerDialog::onBtnLoadListClicked()
{
    const QString name = QFileDialog::getOpenFileName(this, tr("Load Playlist"), QDir::homePath(),
                                                      tr("Text Files (*.txt)"));
    if (!name.isEmpty())
        loadPlaylist(name);
}

// ---------------------------------------------------------------- context menu, rename, properties

void MCsAudioPlayerDialog::onListFilesContextMenuRequested(const QPoint &pos)
{
    QListWidgetItem *item = m_form->listFiles->itemAt(pos);
    if (!item)
        return;
    // Remembered for the two menu actions, which take no item of their own; they run while the
    // menu below is open.
    m_contextItem = item;
    QMenu menu(this);
    menu.addAction(tr("&Open file folder"), this, &MCsAudioPlayerDialog::onOpenFileLocation);
    menu.addAction(tr("&Properties"), this, &MCsAudioPlayerDialog::onShowFileProperties);
    menu.exec(m_form->listFiles->viewport()->mapToGlobal(pos));
}

void MCsAudioPlayerDialog::onOpenFileLocation()
{
    if (!m_contextItem)
        return;
    const QString path = m_contextItem->data(Qt::UserRole).toString();
    if (!path.isEmpty() && QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void MCsAudioPlayerDialog::onShowFileProperties()
{
    if (!m_contextItem)
        return;
    const QString path = m_contextItem->data(Qt::UserRole).toString();
    if (path.isEmpty())
        return;
    MCsFilePropertyDialog dialog(path, cachedTrack(path), this);
    dialog.exec();
}

// Renames the files that share a name stem and keeps the playlist in step. Each check returns
// before a file is touched; after the renaming the list is built again from the old paths with the
// new names put in.
void MCsAudioPlayerDialog::onBtnBatchRenameClicked()
{
    if (m_form->listFiles->count() == 0) {
        QMessageBox::information(this, tr("Note"), tr("No files available for batch rename."));
        return;
    }
    const QStringList listed = playlistPaths();
    const QMap<QString, QStringList> batches = MCsBatchRenamer::batches(listed);
    if (batches.isEmpty())
        return;
    MCsBatchRenameDialog dialog(batches.keys(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString oldStem = dialog.selectedBatch();
    const QString newStem = dialog.newBatchName();
    if (oldStem.isEmpty() || newStem == oldStem)
        return;
    const QString problem = MCsBatchRenamer::checkNewStem(newStem);
    if (!problem.isEmpty()) {
        QMessageBox::warning(this, tr("Batch Rename"), problem + QLatin1Char('\n') + tr("No file was renamed."));
        return;
    }
    const auto it = batches.constFind(oldStem);
    if (it == batches.constEnd())
        return;
    // A playing file of the batch is let go before it is renamed.
    if (m_playing && it->contains(currentFilePath()))
        stopPlayback(true);
    const MCsBatchRenamer::Result result = MCsBatchRenamer::renameBatch(*it, oldStem, newStem);

    // The other entries stay; renamed ones take their new names in place.
    QStringList updated;
    for (const QString &path : listed) {
        if (result.vanished.contains(path))
            continue;
        // A path without an entry in the renamed map stands for itself, so files outside the batch
        // pass through unchanged.
        updated.append(result.renamed.value(path, path));
    }
    setFileList(updated);
    const QString summary = MCsBatchRenamer::summary(result);
    if (!summary.isEmpty())
        QMessageBox::warning(this, tr("Batch Rename"), summary);
}

// ---------------------------------------------------------------- subtitles

qint64 MCsAudioPlayerDialog::parseSrtTime(const QString &text)
{
    // Hours are optional (WebVTT writes "mm:ss.ttt" for short times); the
    // fraction is a fraction of a second, whatever its number of digits.
    static const QRegularExpression kTime(QStringLiteral("(?:(\\d+):)?(\\d+):(\\d+)[,\\.](\\d+)"));
    const QRegularExpressionMatch m = kTime.match(text.trimmed());
    if (!m.hasMatch())
        return 0;
    const qint64 h = m.captured(1).isEmpty() ? 0 : m.captured(1).toLongLong();
    const qint64 min = m.captured(2).toLongLong();
    const qint64 s = m.captured(3).toLongLong();
    // Padded and cut to three digits, so "5" becomes 500, "25" becomes 250 and "1234" becomes 123
    // milliseconds.
    const QString fraction = (m.captured(4) + QStringLiteral("00")).left(3);
    return (h * 3600 + min * 60 + s) * 1000 + fraction.toLongLong();
}

// Reads blocks separated by a blank line. The time line is the first line, or the second when a
// number or name stands before it, and the rest is the cue's text. Blocks that do not fit, such as
// a lone header line, are skipped, and the others are still read.
QList<MCsAudioPlayerDialog::SubtitleCue> MCsAudioPlayerDialog::parseSubtitleText(const QString &text)
{
    static const QRegularExpression kBlockSep(QStringLiteral("\\r?\\n\\r?\\n"));
    static const QRegularExpression kLineSep(QStringLiteral("\\r?\\n"));
    QList<SubtitleCue> cues;
    const QStringList blocks = text.split(kBlockSep, Qt::SkipEmptyParts);
    for (const QString &block : blocks) {
        const QStringList lines = block.split(kLineSep, Qt::SkipEmptyParts);
        if (lines.size() < 2)
            continue;
        const int timeLine = lines.first().trimmed().contains(QLatin1String("-->")) ? 0 : 1;
        const QStringList parts = lines.at(timeLine).split(QStringLiteral("-->"));
        // A line without the arrow splits into one part, which rules out blocks that hold text but
        // no times.
        if (parts.size() != 2)
            continue;
        const QStringList textLines = lines.mid(timeLine + 1);
        if (textLines.isEmpty())
            continue;
        cues.append({parseSrtTime(parts.at(0)), parseSrtTime(parts.at(1)), textLines.join(QLatin1Char('\n'))});
    }
    return cues;
}

// Replaces the cues and returns their number. When the file cannot be opened the old cues stay, so
// both callers clear them first.
int MCsAudioPlayerDialog::loadSubtitleFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    m_cues = parseSubtitleText(QString::fromUtf8(file.readAll()));
    return int(m_cues.size());
}

// Looks for the subtitle file that belongs to the audio path and loads it. m_hasSubtitle becomes
// true only when at least one cue was read.
void MCsAudioPlayerDialog::loadSubtitleForTrack(const QString &audioPath)
{
    m_cues.clear();
    m_cueIndex = -1;
    m_hasSubtitle = false;
    if (audioPath.isEmpty() || !QFileInfo::exists(audioPath)) {
        showSubtitleText(tr("No subtitle"));
        return;
    }
    const QString subtitle = subtitlePathForAudio(audioPath);
    if (!QFileInfo::exists(subtitle)) {
        showSubtitleText(tr("No subtitle"));
        return;
    }
    qDebug() << "[PlayerDialog] Found subtitle for" << audioPath << ":" << subtitle;
    if (loadSubtitleFile(subtitle) == 0) {
        qWarning() << "[PlayerDialog] Failed to load subtitle:" << subtitle;
        showSubtitleText(tr("No subtitle"));
        return;
    }
    m_hasSubtitle = true;
    showSubtitleText(QString());
}

void MCsAudioPlayerDialog::updateSubtitleForPosition(qint64 ms)
{
    if (!m_hasSubtitle || m_cues.isEmpty()) {
        if (m_cueIndex != -1) {
            m_cueIndex = -1;
            showSubtitleText(tr("No subtitle"));
        }
        return;
    }
    if (m_cueIndex >= 0 && m_cueIndex < m_cues.size()) {
        const SubtitleCue &cue = m_cues.at(m_cueIndex);
        // The present cue is kept for kCueWindowMs beyond both ends, which bridges short gaps and
        // small steps of the position without flicker. Within that time it gives way as soon as
        // the next cue begins.
        if (cue.startMs - kCueWindowMs <= ms && ms < cue.endMs + kCueWindowMs) {
            if (m_cueIndex + 1 < m_cues.size()) {
                const SubtitleCue &next = m_cues.at(m_cueIndex + 1);
                if (next.startMs <= ms && ms < next.endMs) {
                    ++m_cueIndex;
                    showSubtitleText(next.text);
                }
            }
            return;
        }
    }
    int found = -1;
    for (int i = 0; i < m_cues.size(); ++i) {
        const SubtitleCue &cue = m_cues.at(i);
        // The search ends at the first cue that starts later, so it depends on the cues standing
        // in order of their start times.
        if (ms < cue.startMs)
            break;
        if (ms < cue.endMs) {
            found = i;
            break;
        }
    }
    // Nothing is written while the answer stays the same, including the case of no cue, where both
    // values are -1.
    if (found == m_cueIndex)
        return;
    m_cueIndex = found;
    showSubtitleText(found >= 0 ? m_cues.at(found).text : QString());
}

void MCsAudioPlayerDialog::showSubtitleText(const QString &text)
{
    // The label's own text is compared as well, because changeEvent writes to the label without
    // updating m_lastSubtitleText.
    if (text == m_lastSubtitleText && m_form->lblSubtitle->text() == text)
        return;
    m_lastSubtitleText = text;
    m_form->lblSubtitle->setText(text);
}

// ---------------------------------------------------------------- window

void MCsAudioPlayerDialog::showWithDirectory(const QString &folder, bool activate)
{
    if (m_lastDir.isEmpty())
        m_lastDir = folder;
    // Shown before docking, since dockToParent does nothing for a window that is not visible.
    show();
    updateDockPosition();
    raise();
    if (activate)
        activateWindow();
}

void MCsAudioPlayerDialog::updateDockPosition() { dockToParent(true); }

// Places the window beside its parent. The flag says whether the parent may be moved to make room:
// that is allowed when the player is shown, and not while the user moves or resizes the parent.
void MCsAudioPlayerDialog::dockToParent(bool parentMayMove)
{
    QWidget *parent = parentWidget();
    if (!m_dockEnabled || !parent || !isVisible())
        return;
    MCsDockPlacement::dock(this, parent, m_dockOnRight, kDockGapPx, parentMayMove);
    raise();
}

void MCsAudioPlayerDialog::keepMediaControlsLeftToRight()
{
    // Media controls keep their left-to-right order in right-to-left
    // languages: a box layout mirrors its direction in a right-to-left
    // widget, so the reversed direction shows them unmirrored.
    const QBoxLayout::Direction ltr = isRightToLeft() ? QBoxLayout::RightToLeft : QBoxLayout::LeftToRight;
    m_form->controlLayout->setDirection(ltr);
    m_form->progressLayout->setDirection(ltr);
    m_form->sliderProgress->setLayoutDirection(Qt::LeftToRight);
}

// Sets the slider to the clicked point and returns true if it moved. The event is not consumed:
// the slider handles the same press next and finds its handle under the pointer.
bool MCsAudioPlayerDialog::jumpSliderToClick(const QMouseEvent *press)
{
    QSlider *slider = m_form->sliderProgress;
    if (press->button() != Qt::LeftButton || !slider->isEnabled() || slider->maximum() <= slider->minimum())
        return false;
    // Filled in by hand because the slider's own method for this is protected. The style needs
    // these values to tell where the handle and groove are drawn.
    QStyleOptionSlider opt;
    opt.initFrom(slider);
    opt.subControls = QStyle::SC_All;
    opt.orientation = slider->orientation();
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = slider->sliderPosition();
    opt.sliderValue = slider->value();
    opt.upsideDown = slider->invertedAppearance() != (slider->layoutDirection() == Qt::RightToLeft);
    const QPoint pos = press->position().toPoint();
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider);
    if (handle.contains(pos))
        return false; // a drag of the handle, as usual
    const QRect groove = slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, slider);
    const int half = handle.width() / 2;
    // The handle's centre can travel only the groove's width less one handle. With a groove of
    // 210, a handle of 10 and a range of 0 to 100, a click 105 from the left gives (105 - 5) /
    // 200, or value 50.
    const int span = std::max(1, groove.width() - handle.width());
    const int value = QStyle::sliderValueFromPosition(slider->minimum(), slider->maximum(),
                                                      pos.x() - groove.x() - half, span, opt.upsideDown);
    // The handle now sits under the pointer: the slider's own handling of
    // this press starts a drag there, and the release seeks.
    slider->setSliderPosition(value);
    return true;
}

bool MCsAudioPlayerDialog::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Qt sends ShortcutOverride before the key press itself. Accepting it claims the key for the
    // window, so the press arrives as an ordinary KeyPress and is handled by the same branch.
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) && watched != this) {
        // A control of this window only: a combo box's open list or a child
        // dialog is a window of its own and keeps its keys.
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        if (widget && widget->window() == this && isPlayerKey(key)) {
            if (type == QEvent::ShortcutOverride) {
                // Ours, not a shortcut's: the press comes to the control next.
                event->accept();
                return true;
            }
            return handlePlayerKey(key);
        }
    }
    if (m_form && watched == m_form->sliderProgress && type == QEvent::MouseButtonPress)
        jumpSliderToClick(static_cast<QMouseEvent *>(event));
    // The dialog also watches its parent, so it can stay docked when the parent moves, changes
    // size or is shown again.
    if (watched == parentWidget()) {
        switch (event->type()) {
        // Following the window the user moves, never pushing it back.
        case QEvent::Move:
        case QEvent::Resize:
            dockToParent(false);
            break;
        case QEvent::Show:
            dockToParent(false);
            raise();
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Must name the same keys as handlePlayerKey: a key listed here is claimed in the ShortcutOverride
// step, and the control gets it only if handlePlayerKey then returns false.
bool MCsAudioPlayerDialog::isPlayerKey(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Space:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

// Returns true for a key it has used, which keeps the press from the focused control. Left and
// Right accept repeats, so holding them goes on moving; seekTo gathers the quick moves into fewer
// restarts.
bool MCsAudioPlayerDialog::handlePlayerKey(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Space:
        // One press, one change: a held Space does not flip play and pause.
        if (key->isAutoRepeat())
            return true;
        if (!m_playing || m_paused)
            onBtnPlayClicked();
        else
            onBtnPauseClicked();
        return true;
    case Qt::Key_Escape:
        if (key->isAutoRepeat())
            return true;
        stopPlayback(false);
        hide();
        emit requestHide();
        return true;
    case Qt::Key_Left:
        onNudgeLeft();
        return true;
    case Qt::Key_Right:
        onNudgeRight();
        return true;
    default:
        return false;
    }
}

bool MCsAudioPlayerDialog::event(QEvent *event)
{
    // With no control focused the keys come to the dialog itself.
    if (event->type() == QEvent::ShortcutOverride && isPlayerKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    // Tested before QDialog sees the press, since QDialog would answer Escape by rejecting the
    // dialog without stopping the playback.
    if (event->type() == QEvent::KeyPress && handlePlayerKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::event(event);
}

void MCsAudioPlayerDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    updateDockPosition();
    raise();
}

void MCsAudioPlayerDialog::moveEvent(QMoveEvent *event) { QDialog::moveEvent(event); }

void MCsAudioPlayerDialog::closeEvent(QCloseEvent *event)
{
    stopPlayback(false);
    // The close is refused and the window only hidden, so the playlist and the worker stay ready
    // for the next time it is shown. requestHide tells the owner about it.
    event->ignore();
    hide();
    emit requestHide();
}

void MCsAudioPlayerDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange) {
        keepMediaControlsLeftToRight();
        // The rows' direction marks follow the interface's direction.
        refreshListTexts();
    }
    if (event->type() == QEvent::LanguageChange) {
        // Rows made before the switch get the new language's direction
        // marks and texts, as rows added after it do.
        refreshListTexts();
        // This writes the form's fixed texts again and can overwrite labels that are filled while
        // running, so those are set after it.
        m_form->retranslateUi(this);
        updateSpeedTexts();
        m_form->btnPause->setText(QString());
        m_form->btnPause->setToolTip(tr("Pause"));
        m_form->lblTotalDuration->setText(tr("Total: %1").arg(formatTime(m_totalMs)));
        if (!m_hasSubtitle)
            m_form->lblSubtitle->setText(tr("No subtitle"));
        if (!m_playing && m_form->listFiles->count() == 0)
            m_form->lblNowPlaying->setText(tr("No File"));
        else
            m_form->lblNowPlaying->setText(currentFilePath().isEmpty()
                                               ? tr("No File")
                                               : nowPlayingText(currentFilePath()));
        updateTrackInfoLabel();
        m_form->lblDur->setText(formatTime(m_durationMs));
        // The same choice of position as when playing or stopped: the running place, or the place
        // where the next Play starts.
        m_form->lblPos->setText(formatTime(m_playing ? m_positionMs : seekOffsetMs));
    }
    QDialog::changeEvent(event);
}

void MCsAudioPlayerDialog::onGetAudioEditor()
{
    QString base = homePageUrl().trimmed();
    const QUrl baseUrl(base);
    if (base.isEmpty() || !baseUrl.isValid() || baseUrl.scheme().isEmpty()) {
        qDebug() << "[PlayerDialog] Invalid language site url, fallback to default:" << base;
        base = QLatin1String(kDefaultHomePage);
    }
    // Resolved as a relative address, so the slash at the base's end matters: a base path of /en/
    // leads to /en/audio-editor, while /en leads to /audio-editor.
    const QUrl target = QUrl(base).resolved(QUrl(QLatin1String(kAudioEditorPage)));
    if (!target.isValid()) {
        qWarning() << "[PlayerDialog] Target audio editor url is invalid:" << target;
        QMessageBox::warning(this, tr("Error"), tr("Invalid website URL."));
        return;
    }
    qDebug() << "[PlayerDialog] Open audio editor page:" << target;
    if (!QDesktopServices::openUrl(target)) {
        qWarning() << "[PlayerDialog] Failed to open audio editor page:" << target;
        QMessageBox::warning(this, tr("Error"), tr("Failed to open website:\n%1").arg(target.toString()));
    }
}
