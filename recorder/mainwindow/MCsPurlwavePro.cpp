#include "recorder/mainwindow/MCsPurlwavePro.h"

#include "platform/audio/MCsAudioDeviceWatcher.h"
#include "recorder/widgets/LinkButton.h"
#include "recorder/dialogs/MCsAboutDialog.h"
#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/widgets/MCsBidiText.h"
#include "recorder/dialogs/MCsLogViewerDialog.h"
#include "recorder/app/MCsUserOpLogManager.h"
#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"
#include "recorder/widgets/MCsCachedLabel.h"
#include "recorder/widgets/MCsLevelMeter.h"
#include "recorder/widgets/MCsOverlayMask.h"
#include "recorder/widgets/MCsScreenFit.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsActivityPreview.h"
#include "recorder/mainwindow/MCsCaptureSources.h"
#include "recorder/mainwindow/MCsInterfaceLanguage.h"
#include "recorder/mainwindow/MCsFormSettingsBinder.h"
#include "recorder/mainwindow/MCsHotkeyPressGuard.h"
#include "recorder/mainwindow/MCsLevelMeters.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsRecordingSession.h"
#include "recorder/mainwindow/MCsRecordingTexts.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/mainwindow/MCsRunReport.h"
#include "recorder/mainwindow/MCsScheduleControls.h"
#include "recorder/mainwindow/MCsSidePanels.h"
#include "recorder/mainwindow/MCsSourceControls.h"
#include "recorder/mainwindow/MCsSplitModeEstimator.h"
#include "recorder/mainwindow/MCsWaveformReverseWidget.h"
#include "recorder/mainwindow/MCsWindowDialogs.h"
#include "recorder/mainwindow/MCsVoiceToTextLink.h"
#include "recorder/pipeline/MCsPLAudioPipelineManager.h"
#include "recorder/pipeline/MCsPLRecordingSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "recorder/voice/MCsVoice2TextController.h"
#include "recorder/voice/MCsSubtitlePanel.h"
#include "recorder/widgets/MCsDialogKeyGuard.h"
#include "recorder/widgets/MCsDockGroup.h"

#include <algorithm>
#include <utility>

namespace {
// The quit is requested once per process, however often a window shuts down.
bool g_quitRequested = false;

constexpr const char *kElapsedStyle =
    "QLabel {    color: white;     font-size: 13pt;    font-weight: bold;    background: transparent;}";
const QRect kElapsedGeometry(30, 5, 110, 30);


enum { IconInformation = MCsWindowDialogs::Information, IconWarning = MCsWindowDialogs::Warning,
       IconCritical = MCsWindowDialogs::Critical, IconAbout = MCsWindowDialogs::About };

QString elapsedText(qint64 ms)
{
    const qint64 hours = ms / 3600000;
    const qint64 minutes = ms / 60000 - hours * 60;
    const qint64 seconds = ms / 1000 - (ms / 60000) * 60;
    const qint64 hundredths = (ms % 1000) / 10;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(hundredths, 2, 10, QLatin1Char('0'));
}

} // namespace

// ---------------------------------------------------------------- lifecycle

MCsPurlwavePro::MCsPurlwavePro(bool persistSettings, bool exitWhenDone, const QString &runId, QWidget *parent)
    : QMainWindow(parent)
    , m_persistSettings(persistSettings)
    , m_exitWhenDone(exitWhenDone)
    , m_runId(runId)
{
    MCsAppSettings &settings = MCsAppSettings::instance();
    m_voiceController = std::make_unique<MCsVoice2TextController>(QCoreApplication::applicationDirPath());
    m_ui = new MCsPurlwaveProForm;
    m_ui->setupUi(this);
    m_formSettings = std::make_unique<MCsFormSettingsBinder>(m_ui);
    refreshRecentActivity();

    // The live waveform takes the place of the form's placeholder.
    auto *wave = new MCsWaveformReverseWidget(m_ui->centralwidget);
    m_ui->replaceWaveformPlaceholder(wave);
    m_waveform = wave;
    m_sourceControls = std::make_unique<MCsSourceControls>(
        this, m_ui, m_formSettings.get(), m_waveform, m_persistSettings,
        // The source messages may carry the audio system's reason: plain text.
        MCsSourceControls::Host{[this](int kind, const QString &title, const QString &text) {
                                    return tell(kind, title, text, Qt::PlainText);
                                },
                                [this] { return isIdle(); }, [this] { return isStopping(); },
                                [this] { return !m_runId.isEmpty(); },
                                [this](const QString &nodeId, const QString &reason) {
                                    onCaptureSourceLost(nodeId, reason);
                                },
                                [this] {
                                    if (m_ui && !m_shutDown)
                                        onRecordStatusChanged(NotPaused, NotPaused);
                                }});

    // A key held down since before a box or dialog opened does not answer it.
    new MCsDialogKeyGuard(this);

    qDebug() << "set languages!";
    m_formSettings->fillLists();
    m_overlay = new MCsOverlayMask(this);
    m_schedule = std::make_unique<MCsScheduleControls>(
        this, m_ui, m_overlay, [this] { return m_sourceControls->checkAudioDevicesAvailable(true, QString()); },
        [this] { return !m_ui || m_shutDown; });
    m_formSettings->makeFormatSearchable();
    m_sourceControls->loadSettings2UI();
    m_ui->m_micMeter->setBarHeight(3);
    m_ui->m_micMeter->setFixedHeight(3);

    m_clockTimer = new QTimer(this);
    setupInputSource();

    // Repainted with the waveform at every step; its text changes less often.
    m_elapsedLabel = new MCsCachedLabel(wave);
    m_elapsedLabel->setText(QStringLiteral("00:00:00.00"));
    m_elapsedLabel->setStyleSheet(QLatin1String(kElapsedStyle));
    m_elapsedLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The clock's font comes from its style sheet and differs per system; a minimum width in that
    // font keeps the last digit visible (setGeometry never goes below it).
    m_elapsedLabel->ensurePolished();
    m_elapsedLabel->setMinimumWidth(m_elapsedLabel->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00.00")) + 2);
    m_elapsedLabel->setGeometry(kElapsedGeometry);

    setRecordingUiState(false);
    setupConnections();
    initPipelineManager();

    m_pumpTimer = new QTimer(this);
    connect(m_pumpTimer, &QTimer::timeout, this, &MCsPurlwavePro::processVoicePipelines);
    m_pumpTimer->start(kPumpIntervalMs);

    refreshRecentActivity();
    updateSplitModeNote();
    refrehshTaskStatus();
    m_panels = std::make_unique<MCsSidePanels>(this, settings.outputDirectory());
    m_activityTimerId = startTimer(kActivityTimerMs, Qt::CoarseTimer);
    m_meters = std::make_unique<MCsLevelMeters>(m_ui);

    // Device changes come from our own watch on the sound server, which
    // (unlike Qt Multimedia's) follows the server across its restarts.
    m_serverWatcher = new MCsAudioDeviceWatcher(this);
    m_serverWatcher->setReconnect(true);
    m_sourceControls->setServerWatcher(m_serverWatcher);
    connect(m_serverWatcher, &MCsAudioDeviceWatcher::captureEndpointsChanged, this,
            &MCsPurlwavePro::onAudioInputsChanged);
    connect(m_serverWatcher, &MCsAudioDeviceWatcher::renderEndpointsChanged, this,
            &MCsPurlwavePro::onAudioOutputsChanged);
    connect(m_serverWatcher, &MCsAudioDeviceWatcher::serverLost, this, [this] {
        if (!m_shutDown)
            m_sourceControls->soundServerLost();
    });
    connect(m_serverWatcher, &MCsAudioDeviceWatcher::serverAvailable, this, [this] {
        if (!m_shutDown)
            m_sourceControls->soundServerBack();
    });
    // A server that answers at once is not announced: when the first set-up
    // found no devices (the server was down then, or started while its
    // warning was open), capture is set up now.
    if (m_serverWatcher->start())
        m_sourceControls->soundServerReachable();
    else
        m_sourceControls->soundServerLost(); // asked at once by a record request, found by the watch later

    setupVoiceToText();
    m_voiceToTextEnabled = settings.voiceToTextEnabled() && m_voiceController->isWhisperAvailable();
    if (m_voiceToTextEnabled) {
        m_ui->m_cbEnableVoice2Text->setChecked(true);
        if (m_runId.isEmpty()) {
            // The window shows first: the model loads once the event loop runs.
            QTimer::singleShot(0, m_voiceLink, &MCsVoiceToTextLink::initModelAtStartup);
        } else {
            qDebug() << "[Constructor] V2T init deferred to StartupCoordinator (auto-start mode)";
        }
    }

    // The stored width, as far as the screen has room; the height follows the
    // contents. The size shares the settings' file: never read one that would block.
    const bool storeReadable = MCsAppSettings::storeFilesAreRegular(QCoreApplication::organizationName(),
                                                                   QCoreApplication::applicationName());
    const QSize size = storeReadable ? QSettings().value(QLatin1String(kWindowSizeKey)).toSize() : QSize();
    if (size.isValid()) {
        int w = std::max(size.width(), minimumWidth());
        if (const QScreen *s = screen())
            w = std::max(minimumWidth(), std::min(w, s->availableGeometry().width()));
        resize(w, height());
        m_userWidth = w;
    }
    retranslate();
}

MCsPurlwavePro::~MCsPurlwavePro()
{
    // Taking the window down runs the event loop (a recording ends, the
    // player's audio output closes): a docking placement due then would walk
    // controls being deleted.
    MCsDockGroup::release(this);
    shutdown();
    // The player goes first, while the window is still whole: closing its
    // audio output runs the event loop, which may deliver events to this window.
    if (m_panels)
        m_panels->destroy();
    delete m_ui;
    m_ui = nullptr;
    // The session's recogniser feed goes before the recogniser.
    delete m_session;
    m_session = nullptr;
    m_voiceController.reset();
    delete m_sources;
    m_sources = nullptr;
}

void MCsPurlwavePro::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    if (m_sourceControls)
        m_sourceControls->cancelDeferredStart();
    // The schedule line's query still trying to reach the service would log
    // on after the window (and the program's log) has ended.
    if (m_schedule)
        m_schedule->endQueries();
    // A recording still running is ended in order first: the pipelines flush
    // and the encoder closes its files before capture goes away.
    if (m_session && m_session->isRecording()) {
        qInfo() << "Window closing while recording: stopping the recording first";
        if (!m_session->isStopping())
            stopRecording(false, false, QString());
        m_session->finishNow();
    }
    if (m_activityTimerId >= 0) {
        killTimer(m_activityTimerId);
        m_activityTimerId = -1;
    }
    if (m_pumpTimer) {
        m_pumpTimer->stop();
        delete m_pumpTimer;
        m_pumpTimer = nullptr;
    }
    if (m_sources) {
        delete m_sources;
        m_sources = nullptr;
    }
    // The program is ending: release the engine without the settle pause.
    if (m_voiceController)
        m_voiceController->stop();
    writeUI2Settings();
    if (!g_quitRequested) {
        g_quitRequested = true;
        quitApplication();
    }
}

void MCsPurlwavePro::quitApplication()
{
    if (m_panels)
        m_panels->closeAll();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

void MCsPurlwavePro::closeEvent(QCloseEvent *event)
{
    if (m_persistSettings && isVisible() && !isMinimized() && !isMaximized() && !isFullScreen()
        && MCsAppSettings::storeFilesAreRegular(QCoreApplication::organizationName(),
                                                QCoreApplication::applicationName())) {
        QSettings s;
        s.setValue(QLatin1String(kWindowSizeKey), size());
        s.sync();
    }
    QMainWindow::closeEvent(event);
    shutdown();
}

void MCsPurlwavePro::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_elapsedLabel)
        m_elapsedLabel->setGeometry(kElapsedGeometry);
    if (m_overlay && m_overlay->isVisible())
        m_overlay->setGeometry(rect());
    // A narrower window wraps the note to more lines.
    if (event->size().width() != event->oldSize().width()) {
        // A width the window did not give itself is the user's.
        if (isVisible() && event->size() != m_fittedSize)
            m_userWidth = event->size().width();
        fitHeightToContents();
    }
}

bool MCsPurlwavePro::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    // A text that now takes another number of lines (the schedule line, a
    // status) changes what the contents need: fitted once the layout settles.
    // Framed by a window manager after it was shown (or framed anew): the
    // frame takes room of the screen the contents had, and may stand past
    // its edge.
    // And the window's own request for a size or a place, as the window
    // manager carried it out: asked for before the window manager had placed
    // the window (or told of its frame), it can land where the window manager
    // did not expect it, the title bar above the screen; it is looked at again
    // until the window stands where it asked to be.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && m_ui && isVisible()
        && (frameGeometry().size() - size() != m_seenFrame || m_askedGeometry.isValid())) {
        if (geometry() == m_askedGeometry)
            m_askedGeometry = QRect();
        m_keepOnScreen = true;
        if (!m_fitPosted) {
            m_fitPosted = true;
            QTimer::singleShot(0, this, [this] {
                m_fitPosted = false;
                fitHeightToContents();
            });
        }
    }
    if (event->type() == QEvent::LayoutRequest && m_ui && !m_fitPosted) {
        m_fitPosted = true;
        QTimer::singleShot(0, this, [this] {
            m_fitPosted = false;
            fitHeightToContents();
        });
    }
    return handled;
}

void MCsPurlwavePro::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // On its screen, and framed where a window manager frames it.
    m_keepOnScreen = true;
    fitHeightToContents();
    if (m_panels)
        m_panels->windowCameUp();
}

void MCsPurlwavePro::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_activityTimerId) {
        qDebug() << "main program timer event (120s).";
        refreshRecentActivity();
    } else
        QMainWindow::timerEvent(event);
}

void MCsPurlwavePro::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_ui)
        retranslate();
    if (event->type() == QEvent::WindowStateChange && m_fitOwed && !isMinimized() && !m_fitPosted) {
        m_fitPosted = true;
        QTimer::singleShot(0, this, [this] {
            m_fitPosted = false;
            fitHeightToContents();
        });
    }
    if ((event->type() == QEvent::WindowStateChange || event->type() == QEvent::ActivationChange) && m_panels)
        m_panels->windowCameUp();
}

void MCsPurlwavePro::retranslate()
{
    const bool paused = isPaused();
    m_ui->retranslateUi(this);
    setWindowTitle(tr("Vasko Purlwave X") + QLatin1Char(' ') + QLatin1String(MCsAboutDialog::kVersion));
    updateTargetLanguageLink();
    if (paused)
        m_ui->btnPause->setText(tr("Resume"));
    onRecordStatusChanged(NotPaused, NotPaused);
    m_sourceControls->updateSourceStatus();
    if (m_schedule)
        m_schedule->retranslate();
    refreshRecentActivity();
    // The form's re-translation empties the note; a language applied before
    // the window existed arrives here too, after the constructor wrote it.
    updateSplitModeNote();
}

void MCsPurlwavePro::updateTargetLanguageLink()
{
    m_ui->showRecognitionLanguage(MCsAppSettings::instance().voiceToTextLanguage());
}

void MCsPurlwavePro::applyLanguage(const QString &code)
{
    MCsInterfaceLanguage::apply(code);
}

// ------------------------------------------------------------------ states

bool MCsPurlwavePro::isIdle() const
{
    return m_ui && m_ui->btnContinue->isEnabled();
}

bool MCsPurlwavePro::isPaused() const
{
    return m_ui && m_ui->btnPause->text() == tr("Resume");
}

bool MCsPurlwavePro::isStopping() const
{
    return m_finishingStop || (m_session && m_session->isStopping());
}

MCsAudioInputSourceDataCollector *MCsPurlwavePro::collector() const
{
    return m_sources ? m_sources->collector() : nullptr;
}

MCsPLAudioPipelineManager *MCsPurlwavePro::pipelineManager() const
{
    return m_session ? m_session->pipelineManager() : nullptr;
}

QStringList MCsPurlwavePro::lastRecordedFiles() const
{
    return m_session ? m_session->lastFiles() : QStringList();
}

MCsAudioPlayerDialog *MCsPurlwavePro::playerDialog() const
{
    return m_panels ? m_panels->player() : nullptr;
}

MCsSubtitlePanel *MCsPurlwavePro::subtitlePanel() const
{
    return m_panels ? m_panels->subtitles() : nullptr;
}

MCsManagerLauncher *MCsPurlwavePro::manager() const
{
    return m_schedule->manager();
}

QString MCsPurlwavePro::pendingMicrophoneId() const
{
    return m_sourceControls->pendingMicrophoneId();
}

qint64 MCsPurlwavePro::recordedMs() const
{
    return m_session ? m_session->recordedMs() : 0;
}

qint64 MCsPurlwavePro::elapsedMs() const
{
    if (isIdle() || !m_recordStartTime.isValid())
        return 0;
    return m_recordStartTime.elapsed();
}

void MCsPurlwavePro::lockUnavailableControls()
{
    // Without libwhisper.so beside the program the switch stays off and its
    // tooltip says why.
    if (m_voiceController && !m_voiceController->isWhisperAvailable())
        m_ui->m_cbEnableVoice2Text->setEnabled(false);
}

void MCsPurlwavePro::setRecordingUiState(bool recording)
{
    m_ui->setRecordingState(recording, m_schedule->autoRecordAllowed(recording));
    // The status line goes with the controls, so that a box about the end of
    // a recording never opens over a window that still says "Recording".
    onRecordStatusChanged(NotPaused, NotPaused);
    if (!recording && m_elapsedLabel)
        m_elapsedLabel->setText(QStringLiteral("00:00:00.00"));
    if (m_panels)
        // The live subtitles open only for a recording that will transcribe.
        m_panels->showRecordingState(recording, MCsAppSettings::instance().voiceToTextEnabled()
                                                    && m_voiceController && m_voiceController->isInitialized());
    lockUnavailableControls();
}

void MCsPurlwavePro::onRecordStatusChanged(MCsPL_ManagerPreprocessorPauseState, MCsPL_ManagerPreprocessorPauseState newStatus)
{
    // An idle window whose record request waits says what it waits for.
    using Wait = MCsSourceControls::StartWait;
    Wait waiting = static_cast<Wait>(m_runStartWait);
    if (waiting == Wait::Nothing && m_sourceControls && m_sourceControls->startWaiting())
        waiting = Wait::Devices;
    if (isIdle() && waiting != Wait::Nothing) {
        m_ui->m_recordingStatus->setText(MCsRecordingTexts::waitingLine(waiting == Wait::Server));
        return;
    }
    m_ui->m_recordingStatus->setText(MCsRecordingTexts::statusLine(isIdle(), isPaused(), newStatus));
}

QWidget *MCsPurlwavePro::tell(int icon, const QString &title, const QString &text, Qt::TextFormat format)
{
    if (isUnattended()) {
        // Nobody is there to press OK: a box would hold the run until its time-out.
        qWarning().noquote() << "[AutoStart] message not shown:" << title << "-" << text;
        return nullptr;
    }
    return MCsWindowDialogs::show(this, icon, title, text, format);
}

void MCsPurlwavePro::answer(int icon, const QString &title, const QString &text, Qt::TextFormat format)
{
    // The user clicked for this, so the user is there to read it, also
    // while a scheduled run records.
    MCsWindowDialogs::show(this, icon, title, text, format);
}

int MCsPurlwavePro::userOpModule(bool autoStarted) const
{
    return autoStarted ? MCsUserOpLogManager::Schedule : MCsUserOpLogManager::Manual;
}

// --------------------------------------------------------------- the start

void MCsPurlwavePro::initPipelineManager()
{
    delete m_session;
    m_session = new MCsRecordingSession(m_voiceController.get(), this);
    connect(m_session, &MCsRecordingSession::failed, this, &MCsPurlwavePro::handlePipelineFailure);
    connect(m_session, &MCsRecordingSession::finished, this, &MCsPurlwavePro::finishStopRecording);
    connect(m_session, &MCsRecordingSession::pauseStateChanged, this, &MCsPurlwavePro::onRecordStatusChanged);
}

void MCsPurlwavePro::onStartClicked()
{
    QString failure;
    if (startRecording(&failure) || failure.isEmpty())
        return;
    if (!isUnattended()) {
        // A recording refused at its start failed as surely as one that ends
        // in an error: the log keeps the reason after the box is gone.
        MCsUserOpLogManager::instance().append(MCsUserOpLogManager::Manual, failure, false);
        refreshRecentActivity();
        return;
    }
    // An unattended start that fails ends the run here: report it and go.
    const bool watched = isWatchedRun();
    MCsUserOpLogManager::instance().append(MCsUserOpLogManager::Schedule, failure, false);
    refreshRecentActivity();
    reportRun(true, failure);
    setAutoStart(false);
    if (m_exitWhenDone) {
        quitAfterRunError(failure);
        return;
    }
    // A window that stays in front of the user says why it is idle, as a
    // start by hand does; the service has its report already.
    if (watched)
        MCsWindowDialogs::show(this, IconWarning, tr("Error"), failure, Qt::PlainText);
}

bool MCsPurlwavePro::startRecording(QString *failure)
{
    auto refuse = [&](const QString &text) {
        *failure = text;
        // Folder and format names come from the user or the settings file.
        tell(IconWarning, tr("Error"), text, Qt::PlainText);
        return false;
    };
    if (!isIdle() || isStopping())
        return false;
    MCsAppSettings &settings = MCsAppSettings::instance();

    const QString folder = m_ui->edtDirectory->text().trimmed();
    if (const QString problem = MCsFormSettingsBinder::outputFolderProblem(folder); !problem.isEmpty())
        return refuse(problem);
    if (const QString problem = m_sourceControls->serverProblem(); !problem.isEmpty())
        return refuse(problem);
    // A server coming back lists the chosen mode's devices in steps: a start
    // asked for before they are all there waits for them (and starts once).
    // A scheduled run has waited for them already.
    if (!m_autoStartInProgress && m_sourceControls->deferStartDuringReturn([this] {
            if (!m_shutDown)
                onStartClicked();
        }))
        return false;
    m_runMissing.clear();
    QString told;
    if (m_autoStartInProgress) {
        // A run records its task's sources: with none of them there it
        // fails and writes nothing; with some, it records those and its
        // report names the others (its mode is never switched).
        if (!m_sourceControls->checkRunDevices(failure, &m_runMissing))
            return false;
        if (!m_runMissing.isEmpty())
            qWarning().noquote() << "[AutoStart]" << m_runMissing;
    } else if (!m_sourceControls->checkAudioDevicesAvailable(true, QString(), &told)) {
        // A server that stopped answering during the check is what its box
        // said; the activity list says the same, also when the server
        // answered before the box was closed.
        const QString problem = told.isEmpty() ? m_sourceControls->serverSilenceText() : told;
        *failure = problem.isEmpty() ? tr("The audio devices for the chosen recording mode are missing.") : problem;
        return false;
    }
    // The player's sound would end up in a PC-sound recording.
    m_panels->stopPlayerSound();
    if (const QString problem = m_formSettings->outputFormatProblem(); !problem.isEmpty())
        return refuse(problem);
    // Values the encoder does not take (picked by hand, or an edited settings
    // file) would end the recording at its first block.
    if (const QString problem = MCsFormSettingsBinder::encoderProblem(settings); !problem.isEmpty())
        return refuse(problem);
    // A name no file system takes would end the recording at its first block.
    if (const QString problem =
            MCsPLRecordingSetup::fileNameProblem(settings, QDateTime::currentDateTime(), m_autoStartInProgress);
        !problem.isEmpty())
        return refuse(problem);
    // The devices may have come a moment ago, their set-up not yet done (or
    // queued behind this key press: a microphone that has just arrived).
    if (m_sources && (!m_sources->isRunning() || m_sourceControls->readiness().setUpDue()))
        m_sourceControls->setUpAwaitedCapture();
    if (!m_sources || !m_sources->isRunning()) {
        // A server that stopped answering during the set-up is named as such.
        const QString problem = m_sourceControls->serverProblem();
        return refuse(problem.isEmpty() ? m_sourceControls->appendErrorReason(tr("Failed to initialize audio pipeline!"))
                                        : problem);
    }

    settings.setOutputDirectory(folder);
    m_panels->setOutputFolder(folder);
    if (m_ui->edtDirectory->text() != folder)
        m_ui->edtDirectory->setText(folder);

    const bool autoStarted = m_autoStartInProgress;
    setRecordingUiState(true);
    m_meters->clearBlocks();
    // What was captured before the click is the waveform's, not the recording's
    // (see onPauseClicked).
    pumpCapture(0);
    // The clock runs from the click on, so it never shows less than was recorded.
    m_recordStartTime.start();
    if (!m_session->start(m_sources->captureFormat(), autoStarted)) {
        // Nothing would ever be written: the session undid the start; the
        // window does not show a recording that records nothing.
        qDebug() << "start pipeline Manager failed!";
        refreshRecentActivity();
        setRecordingUiState(false);
        return refuse(tr("start pipeline Manager failed!"));
    }
    m_sourceControls->recordingStarted();
    m_voiceToTextEnabled = m_session->transcribes();
    m_clockTimer->start(kClockIntervalMs);
    m_waveform->setRecordingMark();
    m_waveform->startShowWave();
    onRecordStatusChanged(NotPaused, NotPaused);
    MCsUserOpLogManager::instance().append(userOpModule(autoStarted), MCsRecordingTexts::startedEntry(folder),
                                           true);
    return true;
}

// ------------------------------------------------------ pump, pause, stop

void MCsPurlwavePro::processVoicePipelines()
{
    pumpCapture(kPumpIntervalMs);
}

void MCsPurlwavePro::pumpCapture(int minMs)
{
    if (!m_sources)
        return;
    QAudioFormat format;
    const QByteArray block = m_sources->takeBlock(minMs, &format);
    if (block.isEmpty())
        return;
    const qint64 frameBytes = static_cast<qint64>(format.channelCount()) * format.bytesPerSample();

    // The waveform shows the newest 50 ms of the block, in whole frames.
    const qint64 tail = MCsRecordingSession::bytesForDuration(format, kWaveformTailMs) / frameBytes * frameBytes;
    m_waveform->updateWaveform(block.size() > tail ? block.right(tail) : block);

    if (m_meters)
        m_meters->addBlock(block, format);

    if (!isPaused() && !isStopping() && m_session)
        m_session->push(block, format);
}

void MCsPurlwavePro::updateTimer()
{
    m_elapsedLabel->setText(elapsedText(elapsedMs()));
}

void MCsPurlwavePro::onPauseClicked()
{
    if (isIdle() || isStopping()) {
        qDebug() << "Not in recording mode! can not pause/resume";
        return;
    }
    // What was captured up to the click goes where it belonged then: into the
    // recording before a pause, not into it after a resume. A busy window
    // pumps late, and the capture's buffer can hold a good part of a second.
    pumpCapture(0);
    if (isPaused()) {
        m_ui->btnPause->setIcon(QIcon(QStringLiteral(":/res/pause.png")));
        m_ui->btnPause->setText(tr("Pause"));
        m_waveform->setRecordingMark();
        m_session->resume();
        m_clockTimer->start(kClockIntervalMs);
    } else {
        m_ui->btnPause->setIcon(QIcon(QStringLiteral(":/res/play.png")));
        m_ui->btnPause->setText(tr("Resume"));
        m_waveform->clearRecordingMark();
        m_session->pause();
        m_clockTimer->stop();
        updateTimer();
    }
    onRecordStatusChanged(NotPaused, NotPaused);
}

void MCsPurlwavePro::onStopClicked()
{
    stopRecording(false, false, QString());
}

void MCsPurlwavePro::handlePipelineFailure(const QString &pipelineName, const QString &reason, bool duringStop)
{
    if (Recorder::isLimitReason(reason)) {
        if (duringStop)
            return; // the stop under way ends the recording anyway
        const QString message = MCsRecordingTexts::limitReached(reason);
        MCsUserOpLogManager::instance().append(userOpModule(m_session->autoStarted()), message, true);
        stopRecording(true, false, message);
        return;
    }
    const QString message = MCsRecordingTexts::pipelineFailed(pipelineName, reason);
    if (duringStop) {
        // The stop itself failed (a stage stuck while stopping, its queued
        // audio given up): the stop under way ends as this error, not as a success.
        m_session->failStop(message);
    } else {
        stopRecording(true, true, message);
    }
}

void MCsPurlwavePro::stopRecording(bool showMessage, bool isError, const QString &message)
{
    if (isStopping() || isIdle())
        return;
    setAutoStart(false);
    // The audio captured up to the stop but not yet pumped belongs to the
    // recording (see onPauseClicked).
    pumpCapture(0);
    m_waveform->clearRecordingMark();
    m_clockTimer->stop();
    if (!m_session->requestStop(showMessage, isError, message))
        return;

    // A run kept out of sight stops unseen too: the note, modal over the
    // window, would take the keyboard and bring a minimised window up.
    if (isVisible() && !isMinimized())
        m_stopDialog = MCsWindowDialogs::showStopping(this);
}

bool MCsPurlwavePro::stopAtRunStopTime(const QDateTime &stopAt)
{
    if (isStopping())
        return true;
    if (isIdle())
        return false;
    const QString when =
        MCsBidiText::numberWithUnit(stopAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    handlePipelineFailure(QString(), Recorder::limitReason(tr("Recording stopped: reached the stop time %1").arg(when)),
                          false);
    return true;
}

void MCsPurlwavePro::endOnRequest(const QString &cause)
{
    if (m_endRequested || m_shutDown) {
        qInfo().noquote() << "[End] already ending; ignored:" << cause;
        return;
    }
    m_endRequested = true;
    qInfo().noquote() << "[End] asked to end by" << cause;
    // Nobody may be there to answer an open box, and the stop must not wait for one.
    MCsWindowDialogs::cancelOpenBoxes();
    if (isStopping())
        return; // the stop under way quits when it ends
    if (!isIdle()) {
        const QString message = MCsRecordingTexts::endRequested(cause);
        MCsUserOpLogManager::instance().append(userOpModule(m_session->autoStarted()), message, true);
        stopRecording(false, false, message);
        return;
    }
    if (isUnattended()) {
        // A scheduled run ended before its recording began did not do its job.
        const QString message = MCsRecordingTexts::endedBeforeStart(cause);
        MCsUserOpLogManager::instance().append(MCsUserOpLogManager::Schedule, message, false);
        reportRun(true, message);
    }
    setAutoStart(false);
    close();
    quitApplication();
}

void MCsPurlwavePro::finishStopRecording(const MCsRecordingOutcome &stop)
{
    m_finishingStop = true;
    MCsRecordingTexts::Ending ending = MCsRecordingTexts::ending(stop, isUnattended());
    if (stop.autoStarted && !m_runMissing.isEmpty())
        ending = MCsRecordingTexts::withMissingSources(ending, std::exchange(m_runMissing, QString()), stop.files);
    const bool isError = ending.isError;
    const QString &message = ending.message;

    // The player opens with the files over a window the user sees; a run
    // kept out of sight ends as unseen as it ran, and a program about to
    // quit opens nothing.
    const bool quitting = m_exitWhenDone || m_endRequested;
    if (!stop.files.isEmpty() && !m_shutDown && !quitting && isVisible() && !isMinimized())
        m_panels->showRecordedFiles(stop.files, m_ui->edtDirectory->text());
    // One entry for the recording's end, whoever started it: what was
    // written and, when it ended in an error, that it failed and why; a
    // recording stopped before any file was written is no recording made.
    MCsUserOpLogManager::instance().append(userOpModule(stop.autoStarted),
                                           MCsRecordingTexts::endedEntry(stop, ending),
                                           !isError && !stop.files.isEmpty());
    refreshRecentActivity();

    if (m_stopDialog) {
        m_stopDialog->close();
        m_stopDialog->deleteLater();
    }
    setRecordingUiState(false);
    const bool unattended = isUnattended();
    const bool watched = !unattended || isWatchedRun();
    // A run that quits when done and ends in an error, in a window the user
    // can see (shown or minimised), says why before it goes: its box waits
    // for the user, and the program quits once it is closed. A run kept out
    // of sight shows nothing.
    const bool errorWaitsForUser = unattended && m_exitWhenDone && isError && isVisible();
    if (unattended) {
        // Report first: the service never waits on a box, and nobody may be
        // there to close one.
        reportRun(isError, message);
    }
    QPointer<QWidget> leftOpen;
    if ((watched || errorWaitsForUser) && ending.showMessage && !m_shutDown && !m_endRequested)
        // The message holds outside text (a device's name, an encoder's or
        // the service's reason), shown as given.
        leftOpen = MCsWindowDialogs::show(this, isError ? IconCritical : IconAbout, isError ? tr("Error") : tr("Note"),
                                          message, Qt::PlainText);

    const bool quit = quitting && !m_shutDown;
    m_finishingStop = false;
    const bool endedByLostSource = std::exchange(m_endForLostSource, false);
    if (!m_shutDown)
        m_sourceControls->recordingEnded(endedByLostSource);
    if (!quit)
        return;
    quitOnceClosed(leftOpen);
}

void MCsPurlwavePro::reportRun(bool isError, const QString &message)
{
    if (m_runId.isEmpty())
        return;
    MCsRunReport::report(MCsRunReport::outcome(m_runId, isError, message));
    m_runId.clear(); // a run is reported once
}

void MCsPurlwavePro::onCaptureSourceLost(const QString &nodeId, const QString &reason)
{
    qWarning().noquote() << "[Capture] source" << nodeId << "lost:" << reason;
    if (isIdle() || isStopping()) {
        m_sourceControls->updateSourceStatus();
        return;
    }
    // Capture would go on with silence in place of the lost source: end the
    // recording here, keep what was recorded, and say why.
    // The stop's end writes the failed entry with this reason.
    m_endForLostSource = true;
    stopRecording(true, true, MCsRecordingTexts::sourceLost(reason));
}

void MCsPurlwavePro::startRecordingAsAuto()
{
    qInfo().noquote() << "[AutoStart] startRecordingAsAuto for run" << m_runId;
    setAutoStart(true);
    m_startupCoordinator.reset();
    disconnect(&m_startupCoordinator, nullptr, this, nullptr);
    connect(&m_startupCoordinator, &MCsStartupCoordinator::allReady, this, [this] {
        disconnect(&m_startupCoordinator, nullptr, this, nullptr);
        qDebug() << "[AutoStart] All prerequisites ready, starting recording.";
        startScheduledRecording();
    });
    connect(&m_startupCoordinator, &MCsStartupCoordinator::startupFailed, this, &MCsPurlwavePro::onStartupFailed);
    m_voiceLink->addStartupPrerequisite();
    m_startupCoordinator.run();
}

void MCsPurlwavePro::startScheduledRecording()
{
    m_runStartSince.start();
    tryScheduledStart();
}

void MCsPurlwavePro::tryScheduledStart()
{
    using Wait = MCsSourceControls::StartWait;
    const Wait before = static_cast<Wait>(m_runStartWait);
    m_runStartWait = int(Wait::Nothing);
    // Ended meanwhile (asked to end, or shut down): nothing is started.
    if (m_shutDown || m_endRequested || !m_autoStartInProgress || !isIdle() || isStopping()) {
        onRecordStatusChanged(NotPaused, NotPaused);
        return;
    }
    const Wait waiting = m_sourceControls->runStartWait();
    if (waiting != Wait::Nothing && m_runStartSince.elapsed() < kRunStartWaitMs) {
        // Logged as a warning: the run may start late, or not at all.
        if (waiting != before)
            qWarning().noquote() << "[AutoStart] the run's start waits for"
                              << (waiting == Wait::Server ? "the sound server" : "the devices of the server's return");
        m_runStartWait = int(waiting);
        onRecordStatusChanged(NotPaused, NotPaused);
        QTimer::singleShot(kRunStartPollMs, this, &MCsPurlwavePro::tryScheduledStart);
        return;
    }
    if (waiting != Wait::Nothing)
        qWarning().noquote() << "[AutoStart] waited" << m_runStartSince.elapsed() << "ms; starting as things are";
    else if (before != Wait::Nothing)
        qWarning().noquote() << "[AutoStart] waited" << m_runStartSince.elapsed() << "ms for the server and devices";
    onRecordStatusChanged(NotPaused, NotPaused);
    onStartClicked();
}

void MCsPurlwavePro::onStartupFailed(const QString &name, const QString &reason)
{
    disconnect(&m_startupCoordinator, nullptr, this, nullptr);
    qCritical().noquote() << "[AutoStart] Startup aborted due to:" << name << reason;
    setAutoStart(false);
    if (m_overlay && m_overlay->isVisible())
        m_overlay->hide();
    const QString failure = QStringLiteral("Startup prerequisite [%1] failed: %2").arg(name, reason);
    reportRun(true, failure);
    if (m_exitWhenDone)
        quitAfterRunError(failure);
}

void MCsPurlwavePro::quitAfterRunError(const QString &failure)
{
    // A run the user can see (shown or minimised) says why it failed before
    // it goes; one kept out of sight shows nothing. The service has the
    // report already.
    QPointer<QWidget> leftOpen;
    if (isVisible() && !m_shutDown && !m_endRequested)
        leftOpen = MCsWindowDialogs::show(this, IconCritical, tr("Error"), failure, Qt::PlainText);
    quitOnceClosed(leftOpen);
}

void MCsPurlwavePro::quitOnceClosed(QWidget *leftOpen)
{
    if (leftOpen && !m_endRequested) {
        // Left open without waiting (the user works in another program):
        // the quit waits for its close instead.
        if (auto *box = qobject_cast<QDialog *>(leftOpen)) {
            qInfo() << "[End] the run's end box stays until it is closed; the program quits then";
            connect(box, &QDialog::finished, this, [this] {
                if (m_shutDown)
                    return;
                close();
                quitApplication();
            }, Qt::SingleShotConnection);
            return;
        }
    }
    close();
    quitApplication();
}

void MCsPurlwavePro::setAutoStart(bool on)
{
    m_autoStartInProgress = on;
    if (m_voiceLink)
        m_voiceLink->setAutoStartInProgress(on);
}

// ---------------------------------------------------- sources and capture

void MCsPurlwavePro::setupInputSource()
{
    delete m_sources;
    m_sources = new MCsCaptureSources(this);
    connect(m_sources, &MCsCaptureSources::sourceLost, this, &MCsPurlwavePro::onCaptureSourceLost);
    connect(m_sources, &MCsCaptureSources::micVoiceSegment, this, &MCsPurlwavePro::onMicSendHumanVoiceSegs);
    m_sourceControls->setSources(m_sources);
    m_sourceControls->startCapture();
}

bool MCsPurlwavePro::runWithBusyDialog(const QString &label, const std::function<bool()> &job,
                                       const std::function<void(bool)> &done)
{
    return MCsWindowDialogs::runBusy(this, label, job, done);
}

MCsAudioInputSourceDataCollector::Mode MCsPurlwavePro::selectedMode() const
{
    return m_formSettings->selectedMode();
}

void MCsPurlwavePro::onChangeInputSource()
{
    m_sourceControls->changeInputSource();
}

void MCsPurlwavePro::onChooseDeviceClicked()
{
    m_sourceControls->chooseDevices();
}

void MCsPurlwavePro::onSettingsClicked(int initialTab)
{
    const QVariantMap snapshot = MCsAppSettings::instance().toVariantMap();
    if (runSettingsDialog(initialTab))
        applySettingsChanges(snapshot);
}

bool MCsPurlwavePro::runSettingsDialog(int initialTab)
{
    return MCsWindowDialogs::runSettings(this, m_voiceController.get(), initialTab);
}

void MCsPurlwavePro::applySettingsChanges(const QVariantMap &snapshot)
{
    // What the user changed in the accepted dialog is theirs; a scheduled
    // run's values it showed and took back unchanged stay the run's. Taken
    // before the window re-applies the sources, which may adjust values itself.
    MCsAppSettings::instance().releaseChangedValues(snapshot);
    m_overlay->showMessage(tr("Applying settings, please wait..."));
    m_sourceControls->loadSettings2UI();
    updateTargetLanguageLink();
    m_sourceControls->applyInputSourceSettings(true, false);
    onChangeInputSource();
    applyNoSpeechThreshold();
    MCsAppSettings &s = MCsAppSettings::instance();
    if (m_persistSettings)
        s.save();
    bool loading = false;
    if (MCsVoiceToTextLink::modelSettingsDiffer(snapshot, s.toVariantMap()))
        loading = m_voiceLink->reloadForSettings();
    else
        qDebug() << "Voice2Text model settings not changed, no need to reinitialize.";
    updateSplitModeNote();
    // A model that loads takes the overlay down in its result handler.
    if (!loading)
        m_overlay->hide();
}

void MCsPurlwavePro::applyNoSpeechThreshold()
{
    if (!m_voiceController)
        return;
    m_voiceController->setNoSpeechThreshold(
        static_cast<float>(MCsAppSettings::instance().voiceToTextNoSpeechThreshold()) / 100.0f, tr("[Unrecognized]"));
}

// ------------------------------------------------ device checks and changes

void MCsPurlwavePro::onAudioInputsChanged()
{
    m_sourceControls->audioInputsChanged();
}

void MCsPurlwavePro::onAudioOutputsChanged()
{
    m_sourceControls->audioOutputsChanged();
}

// ------------------------------------------------------- form and settings

void MCsPurlwavePro::setupConnections()
{
    connect(m_ui->m_homePage, &QPushButton::clicked, this, &MCsPurlwavePro::onShowHomepage);
    connect(m_ui->m_about, &QPushButton::clicked, this, &MCsPurlwavePro::onShowAbout);
    connect(m_ui->btnContinue, &QPushButton::clicked, this, &MCsPurlwavePro::onStartClicked);
    connect(m_ui->btnStop, &QPushButton::clicked, this, &MCsPurlwavePro::onStopClicked);

    const MCsAppSettings &s = MCsAppSettings::instance();
    const QString keys = s.hotkeyModifierStartStop().isEmpty()
        ? s.hotkeyStartStop() : s.hotkeyModifierStartStop() + QLatin1Char('+') + s.hotkeyStartStop();
    auto *startStop = new QShortcut(QKeySequence::fromString(keys, QKeySequence::NativeText), this);
    startStop->setContext(Qt::WindowShortcut);
    // One press, one toggle: a held key, or one the display server still
    // holds because its release came as a synthetic event, repeats for as
    // long as it is down.
    auto *startStopPresses = new MCsHotkeyPressGuard(startStop);
    connect(startStopPresses, &MCsHotkeyPressGuard::pressed, this, [this] {
        if (m_ui->btnStop->isEnabled())
            stopRecording(false, false, QString());
        // A second press while the first waits for a returning server's
        // devices takes it back, as it would stop the recording had it
        // started: the key toggles, one press one start.
        else if (!m_sourceControls->cancelDeferredStart())
            onStartClicked();
    });
    auto *space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    // The window context lets both keys act while this window or one of its
    // tool windows (the player, the subtitle panel) is the active window, so
    // a user who just stopped in the player that opened, or watches the
    // subtitles, keeps the recording in hand; never while a dialog is active
    // or a modal one is open. The player takes Space for itself (play and
    // pause) before a shortcut sees it; a focused text field takes it as text.
    space->setContext(Qt::WindowShortcut);
    // Pause and resume alternate too: a held Space must not flip them.
    connect(new MCsHotkeyPressGuard(space), &MCsHotkeyPressGuard::pressed, this, &MCsPurlwavePro::onPauseClicked);

    connect(m_ui->btnPause, &QPushButton::clicked, this, &MCsPurlwavePro::onPauseClicked);
    connect(m_ui->btnAutoRecord, &QPushButton::clicked, this, &MCsPurlwavePro::onAutoRecordClicked);
    connect(m_ui->btnBrowse, &QPushButton::clicked, this, &MCsPurlwavePro::onBrowseClicked);
    connect(m_ui->btnOpenFolder, &QPushButton::clicked, this, &MCsPurlwavePro::onOpenFolderClicked);
    for (QRadioButton *rb : {m_ui->rbPCSoundsMic, m_ui->rbPCSounds, m_ui->rbMicrophone})
        connect(rb, &QRadioButton::clicked, this, [this] {
            // A mode picked by hand is the user's own, also in a scheduled run.
            const QVariantMap before = MCsAppSettings::instance().toVariantMap();
            onChangeInputSource();
            MCsAppSettings::instance().releaseChangedValues(before);
        });
    for (QPushButton *b : {m_ui->btnChg_rbPCSoundsMic, m_ui->btnChg_rbPCSounds, m_ui->btnChg_rbMic})
        connect(b, &QPushButton::clicked, this, &MCsPurlwavePro::onChooseDeviceClicked);
    connect(m_ui->btnSettings, &QPushButton::clicked, this, [this] { onSettingsClicked(); });
    connect(m_clockTimer, &QTimer::timeout, this, &MCsPurlwavePro::updateTimer);
    // Loading the settings into these controls blocks their signals: each
    // signal here is the user's change (or one the window makes as the user
    // would, which changes no value).
    connect(m_ui->cmbFormat, &QComboBox::activated, this, &MCsPurlwavePro::storeHandChange);
    connect(m_ui->edtDirectory, &QLineEdit::textChanged, this, &MCsPurlwavePro::storeHandChange);
    connect(m_ui->m_autoStopAfter, &QCheckBox::stateChanged, this, &MCsPurlwavePro::storeHandChange);
    connect(m_ui->m_autoStopAfterMinutes, &QSpinBox::valueChanged, this, &MCsPurlwavePro::storeHandChange);
    connect(m_ui->languageComboBox, &QComboBox::currentTextChanged, this, &MCsPurlwavePro::onLanguageChanged);
    connect(m_ui->btnPlayRecords, &QPushButton::clicked, this, &MCsPurlwavePro::onPlayMusic);
    for (const auto &[button, help] : {std::pair{m_ui->m_toolLowNote, MCsWindowDialogs::LowMicrophoneHelp},
                                       std::pair{m_ui->m_volumeSilentNote, MCsWindowDialogs::VolumeHelp},
                                       std::pair{m_ui->tbtnV2THelp, MCsWindowDialogs::VoiceToTextHelp}})
        connect(button, &QToolButton::clicked, this, [this, topic = help] {
            answer(IconAbout, MCsWindowDialogs::helpTitle(topic), MCsWindowDialogs::helpText(topic));
        });
    connect(m_ui->btnShowVoice2TextPanel, &QToolButton::clicked, this, &MCsPurlwavePro::onShowVoice2TextPanelClicked);
    connect(m_ui->m_cbEnableVoice2Text, &QCheckBox::clicked, this, &MCsPurlwavePro::onEnableVoice2TextClicked);
    m_ui->m_targetLanguage->setColor(QColor(QLatin1String(MCsPurlwaveProForm::kLinkColourIdle)));
    connect(m_ui->m_targetLanguage, &LinkButton::clicked, this, [this] {
        if (!m_ui->btnStop->isEnabled())
            onSettingsClicked(MCsSettingsDialog::VoiceToText);
    });
    connect(m_ui->btnViewAllLogs, &QPushButton::clicked, this, [this] {
        MCsLogViewerDialog dialog(this);
        dialog.exec();
        refreshRecentActivity();
    });
}

void MCsPurlwavePro::writeUI2Settings()
{
    storeForm(false);
}

void MCsPurlwavePro::storeHandChange()
{
    storeForm(true);
}

void MCsPurlwavePro::storeForm(bool byHand)
{
    if (!m_ui)
        return;
    MCsAppSettings &s = MCsAppSettings::instance();
    // A scheduled run's values shown on the form are the run's: only what
    // this change alters is the user's to keep.
    const QVariantMap before = byHand ? s.toVariantMap() : QVariantMap();
    m_formSettings->store(isIdle());
    if (byHand)
        s.releaseChangedValues(before);
    if (m_persistSettings)
        s.save();
    updateSplitModeNote();
}

void MCsPurlwavePro::refreshRecentActivity()
{
    if (m_ui)
        MCsActivityPreview::show(m_ui->lblLogLine1, m_ui->lblLogLine2,
                                 MCsUserOpLogManager::instance().recent(MCsActivityPreview::kLines));
}

QString MCsPurlwavePro::formatActivityEntry(const MCsUserOpLogViewItem &item)
{
    return MCsActivityPreview::formatEntry(item);
}

void MCsPurlwavePro::onLanguageChanged(const QString &)
{
    const QString code = m_ui->languageComboBox->currentData().toString();
    if (code.isEmpty())
        return;
    MCsAppSettings::instance().setLanguage(code);
    applyLanguage(code);
    // Another language's texts may need a larger window: it stays on the
    // screen, title bar included.
    m_keepOnScreen = true;
    // Installing the translator posts LanguageChange to every widget, so the
    // open dialogs re-translate themselves; the window does it at once.
    retranslate();
    m_sourceControls->loadSettings2UI();
    MCsFormSettingsBinder::alignFormatEditor(m_ui->cmbFormat);
    updateSplitModeNote();
    refreshRecentActivity();
}

void MCsPurlwavePro::onBrowseClicked()
{
    const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Select Output Directory"),
                                                          m_ui->edtDirectory->text(),
                                                          QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!dir.isEmpty())
        m_ui->edtDirectory->setText(QDir::toNativeSeparators(dir));
}

void MCsPurlwavePro::onOpenFolderClicked()
{
    const QString dir = m_ui->edtDirectory->text().trimmed();
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        // The folder name is the user's: shown as typed, never as markup.
        answer(IconWarning, tr("Error"), tr("Target output folder is not accessible:  %1").arg(dir), Qt::PlainText);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(dir));
}

void MCsPurlwavePro::onShowHomepage()
{
    const QString url = productPageUrl();
    if (!url.isEmpty())
        QDesktopServices::openUrl(QUrl(url));
}

void MCsPurlwavePro::onShowAbout()
{
    MCsAboutDialog dialog(this);
    dialog.exec();
}

// ------------------------------------------------- schedule and manager

void MCsPurlwavePro::refrehshTaskStatus()
{
    m_schedule->refreshStatus();
}

void MCsPurlwavePro::onAutoRecordClicked()
{
    m_schedule->launchManager();
}

void MCsPurlwavePro::onShowVoice2TextPanelClicked()
{
    m_panels->toggleSubtitles();
}
void MCsPurlwavePro::onPlayMusic()
{
    m_panels->togglePlayer(m_ui->edtDirectory->text());
}

// ------------------------------------------------------------------ levels

void MCsPurlwavePro::updateVolumeLevel(const QByteArray &pcm, const QAudioFormat &format)
{
    m_meters->showVolume(pcm, format);
}

void MCsPurlwavePro::updateSplitModeNote()
{
    if (!m_ui)
        return;
    const QString note =
        MCsSplitModeEstimator(MCsSplitNoteInputs::fromSettings(MCsAppSettings::instance(), m_sources ? m_sources->preferredFormat() : QAudioFormat()))
            .noteText();
    m_ui->m_splitModeNote->setText(note);
    m_ui->m_splitModeNote->setToolTip(note);
    fitHeightToContents();
}

void MCsPurlwavePro::fitHeightToContents()
{
    // The height is what the contents need at the window's width, both ways:
    // a longer note gets its room without squeezing the rows above it, a
    // shorter one (or another language's) leaves no empty band. It never
    // passes the screen's available height, where the bottom would be cut.
    if (!m_ui)
        return;
    // A minimised window is left as it is: on X11 a new size or place
    // restores it (and the window manager then gives it the keyboard). The
    // fit is made when it comes back.
    if (isMinimized()) {
        m_fitOwed = true;
        return;
    }
    m_fitOwed = false;
    // The window manager's frame, once the window has one.
    const QSize frame = (frameGeometry().size() - size()).expandedTo(QSize(0, 0));
    m_seenFrame = frame;
    const QScreen *s = screen();
    const QRect available = s ? s->availableGeometry() : QRect();
    // A note too long for the screen gives up lines rather than the rows
    // around it their heights.
    const QSize need = m_ui->layOutNote(this, s ? MCsScreenFit::room(frame, available).height() : -1);
    if (need.isEmpty())
        return;
    // A language whose texts need more than the width the user chose
    // widens the window, and back.
    if (m_userWidth <= 0)
        m_userWidth = width();
    int fittedWidth = std::max(m_userWidth, need.width());
    int fitted = need.height();
    if (s) {
        const QSize onScreen = MCsScreenFit::within(QSize(fittedWidth, fitted), frame, available);
        fitted = onScreen.height();
        fittedWidth = std::max(minimumWidth(), onScreen.width());
    }
    // Grown since the last fit without it: a language's longer texts widen
    // the window through its layout's least size before it is fitted, and
    // so does the least height below.
    const QSize before = size();
    const bool grown = m_sizeAfterFit.isValid()
                       && (before.width() > m_sizeAfterFit.width() || before.height() > m_sizeAfterFit.height());
    setMinimumHeight(fitted);
    if (isMaximized() || isFullScreen())
        return;
    m_fittedSize = QSize(fittedWidth, fitted);
    const bool resized = before != m_fittedSize;
    m_sizeAfterFit = m_fittedSize;
    // Once framed, by the client area where it is: a resize alone may have
    // the window manager take the client's place for the frame's after a
    // move. Before, where the window manager will put it is its choice.
    if (size() != m_fittedSize) {
        const QRect asked(geometry().topLeft(), m_fittedSize);
        if (isVisible())
            m_askedGeometry = asked;
        if (isVisible() && !frame.isEmpty())
            setGeometry(asked);
        else
            resize(m_fittedSize);
    }
    // Grown (or framed) past the screen's edge, the window moves back onto
    // it, title bar included; where the user puts it is otherwise left alone.
    if (s && isVisible() && (resized || grown || m_keepOnScreen)) {
        m_keepOnScreen = false;
        const QRect onScreen(frameGeometry().topLeft(), QSize(fittedWidth, fitted) + frame);
        const QPoint to = MCsScreenFit::onScreen(onScreen, available);
        if (to != onScreen.topLeft()) {
            m_askedGeometry = QRect(to + geometry().topLeft() - pos(), size());
            move(to);
        }
    }
}

void MCsPurlwavePro::onMicSendHumanVoiceSegs(int, const QString &deviceId, const QString &, const QByteArray &pcmData,
                                             const QAudioFormat &format)
{
    if (m_meters)
        m_meters->showMicSegment(deviceId, pcmData, format);
}

// ------------------------------------------------------------ voice to text

void MCsPurlwavePro::setupVoiceToText()
{
    applyNoSpeechThreshold();
    m_voiceLink = new MCsVoiceToTextLink(this, m_voiceController.get(), m_overlay, &m_startupCoordinator,
                                         m_ui->m_cbEnableVoice2Text, [this] { return isUnattended(); }, this);
    connect(m_voiceController.get(), &MCsVoice2TextController::segmentReady, this,
            &MCsPurlwavePro::updateVoice2TextResult);
    connect(m_voiceController.get(), &MCsVoice2TextController::receivingStopped, this,
            &MCsPurlwavePro::updateVoice2TextResultAllAtStop);
    connect(m_voiceController.get(), &MCsVoice2TextController::switchFinished, this,
            [](bool ok, const QString &m) { qDebug() << "[switchFinished]" << ok << m; });
    connect(m_voiceController.get(), &MCsVoice2TextController::reinitFinished, this,
            [](bool ok, const QString &m) { qDebug() << "[reinitFinished]" << ok << m; });
    if (!m_voiceController->isWhisperAvailable()) {
        m_ui->m_cbEnableVoice2Text->setChecked(false);
        m_ui->m_cbEnableVoice2Text->setEnabled(false);
        m_ui->m_cbEnableVoice2Text->setToolTip(tr("Voice-to-Text is not available: %1")
                                                   .arg(m_voiceController->lastError()));
    }
}

void MCsPurlwavePro::onInitVoice2TextModelFinished(bool success, const QString &message)
{
    m_voiceLink->onInitFinished(success, message);
}

void MCsPurlwavePro::onEnableVoice2TextClicked(bool checked)
{
    MCsAppSettings &s = MCsAppSettings::instance();
    if (!checked) {
        s.setVoiceToTextEnabled(false);
        onCloseModel(true);
        return;
    }
    if (m_voiceController->isInitialized())
        return;
    // The model, language and device are chosen on the settings dialog's
    // Voice to Text tab. The snapshot is taken with the switch still off, so
    // the dialog's outcome always counts as a change and loads the model.
    const QVariantMap snapshot = s.toVariantMap();
    s.setVoiceToTextEnabled(true);
    if (runSettingsDialog(MCsSettingsDialog::VoiceToText)) {
        applySettingsChanges(snapshot);
        if (!s.voiceToTextEnabled())
            m_ui->m_cbEnableVoice2Text->setChecked(false);
        return;
    }
    s.setVoiceToTextEnabled(false);
    m_ui->m_cbEnableVoice2Text->setChecked(false);
}

void MCsPurlwavePro::onCloseModel(bool showOverlay)
{
    m_voiceLink->closeModel(showOverlay);
}

void MCsPurlwavePro::updateVoice2TextResult(const MCsVoiceSegment &seg)
{
    m_panels->addSegment(seg);
    emit voice2TextSegment(seg);
}

void MCsPurlwavePro::updateVoice2TextResultAllAtStop(const QList<MCsVoiceSegment> &allResults)
{
    // The recogniser keeps every result since the program started; the panel
    // shows this recording's only (the session that just stopped).
    const QList<MCsVoiceSegment> mine =
        MCsVoiceToTextLink::segmentsOfSession(allResults, m_voiceController->currentSession());
    m_panels->mergeAllSegments(mine);
    emit voice2TextAllResults(mine);
}
