#include "recorder/mainwindow/MCsPurlwavePro.h"

#include "recorder/widgets/LinkButton.h"
#include "recorder/dialogs/MCsAboutDialog.h"
#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/dialogs/MCsLogViewerDialog.h"
#include "recorder/app/MCsUserOpLogManager.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"
#include "recorder/capture/helpers/MCsPcmMeasures.h"
#include "recorder/widgets/MCsCachedLabel.h"
#include "recorder/widgets/MCsLevelMeter.h"
#include "recorder/widgets/MCsOverlayMask.h"
#include "recorder/codec/MCsAudioFileProbe.h"
#include "recorder/dialogs/MCsRecordSettingsDialog.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsCaptureSources.h"
#include "recorder/mainwindow/MCsManagerLauncher.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsRecordingSession.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/mainwindow/MCsRunReport.h"
#include "recorder/mainwindow/MCsSplitModeEstimator.h"
#include "recorder/mainwindow/MCsWaveformReverseWidget.h"
#include "recorder/mainwindow/MCsWindowDevices.h"
#include "recorder/mainwindow/MCsVoiceToTextLink.h"
#include "recorder/pipeline/MCsPLAudioPipelineManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QShortcut>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QUrl>

#include "recorder/voice/MCsVoice2TextController.h"
#include "recorder/voice/MCsSubtitlePanel.h"
#include "recorder/mainwindow/MCsV2tEnvironmentBuilder.h"
#include "recorder/voice/MCsVoiceEngineAdapter.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {
// The one interface translator of the process.
QPointer<QTranslator> g_translator;
// The quit is requested once per process, however often a window shuts down.
bool g_quitRequested = false;

constexpr const char *kWriteTestTemplate = "/.qt_write_testXXXXXX";
constexpr const char *kWriteTestBytes = "test";
constexpr const char *kElapsedStyle =
    "QLabel {    color: white;     font-size: 13pt;    font-weight: bold;    background: transparent;}";
const QRect kElapsedGeometry(30, 5, 110, 30);
constexpr double kMicMeasureThresholdDb = -45.0;
constexpr int kMicQuietLimit = 25;
constexpr double kMicQuietMeter = 0.15;
constexpr const char *kLinkColourIdle = "#078bff";

// Volume bar: lower bound of each band above the silent one, and per band the
// note's text colour and the bar's chunk background.
constexpr int kVolumeBandFloors[] = {16, 30, 70, 90};
constexpr const char *kVolumeTextColours[] = {"color: #FFB300;", "color: #4caf50;", "color: #2196f3;",
                                              "color: #ff9800;", "color: #f44336;"};
constexpr const char *kVolumeChunkColours[] = {"background: #bdbdbd;", "background: #4caf50;",
                                               "background: #2196f3;", "background: #ff9800;",
                                               "background: #f44336;"};
constexpr const char *kVolumeBarTemplate =
    "QProgressBar { border: none; background: #e6e6e6; height: 6px; border-radius: 3px; text-align: center; "
    "color: #333333; font-size: 10px; } QProgressBar::chunk { border-radius: 3px; __BG_COLOR__ }";
constexpr double kMicCountFloorDb = -60.0;
constexpr int kMinStopAfterMinutes = 5;
// The body's (20 + 20) and the output box's (15 + 15) side margins around the size/duration note.
constexpr int kNoteSideMarginsPx = 70;


enum { IconInformation = QMessageBox::Information, IconWarning = QMessageBox::Warning,
       IconCritical = QMessageBox::Critical, IconAbout = 100 };

// The recorded length as the player shows it: the files' durations as FFmpeg
// reads them (with the encoder's padding), so the log and the player's total
// agree; the encoder's own count when a file cannot be read.
double filesSeconds(const MCsRecordingOutcome &stop)
{
    qint64 totalMs = 0;
    for (const QString &path : stop.files) {
        const qint64 ms = MCsAudioFileProbe::probe(path).durationMs;
        if (ms <= 0)
            return stop.seconds;
        totalMs += ms;
    }
    return stop.files.isEmpty() ? stop.seconds : totalMs / 1000.0;
}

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
    setupManagerLauncher();
    refreshRecentActivity();

    // The live waveform takes the place of the form's placeholder.
    auto *wave = new MCsWaveformReverseWidget(m_ui->centralwidget);
    wave->setObjectName(QStringLiteral("waveformWidget"));
    wave->setMinimumSize(m_ui->waveformWidget->minimumSize());
    wave->setMaximumSize(m_ui->waveformWidget->maximumSize());
    const int index = m_ui->horizontalLayout_wave_widget->indexOf(m_ui->waveformWidget);
    m_ui->horizontalLayout_wave_widget->removeWidget(m_ui->waveformWidget);
    m_ui->waveformWidget->deleteLater();
    m_ui->horizontalLayout_wave_widget->insertWidget(std::max(0, index), wave, 0);
    m_ui->waveformWidget = wave;
    m_waveform = wave;

    qDebug() << "set languages!";
    fillLists();
    m_overlay = new MCsOverlayMask(this);
    setupSearchableComboBox();
    loadSettings2UI();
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
    m_playerDialog = new MCsAudioPlayerDialog(this, QStringList());
    m_playerDialog->hide();
    m_subtitlePanel = new MCsSubtitlePanel(this);
    m_subtitlePanel->hide();
    m_subtitlePanel->m_saveDirectory = settings.outputDirectory();
    m_subtitlePanel->m_saveBaseName = QStringLiteral("session_detail");
    m_activityTimerId = startTimer(kActivityTimerMs, Qt::CoarseTimer);
    m_levelTimer.start();

    m_mediaDevices = new QMediaDevices(this);
    connect(m_mediaDevices, &QMediaDevices::audioInputsChanged, this, &MCsPurlwavePro::onAudioInputsChanged);
    connect(m_mediaDevices, &QMediaDevices::audioOutputsChanged, this, &MCsPurlwavePro::onAudioOutputsChanged);

    setupVoiceToText();
    m_voiceToTextEnabled = settings.voiceToTextEnabled() && m_voiceController->isWhisperAvailable();
    if (m_voiceToTextEnabled) {
        m_ui->m_cbEnableVoice2Text->setChecked(true);
        if (m_runId.isEmpty()) {
            if (!m_voiceLink->initModel(true))
                m_ui->m_cbEnableVoice2Text->setChecked(false);
        } else {
            qDebug() << "[Constructor] V2T init deferred to StartupCoordinator (auto-start mode)";
        }
    }

    const QSize size = QSettings().value(QLatin1String(kWindowSizeKey)).toSize();
    if (size.isValid())
        resize(size.expandedTo(minimumSizeHint()).expandedTo(minimumSize()));
    retranslate();
}

MCsPurlwavePro::~MCsPurlwavePro()
{
    shutdown();
    // The player goes first, while the window is still whole: closing its
    // audio output runs the event loop, which may deliver events to this window.
    delete m_playerDialog;
    m_playerDialog = nullptr;
    delete m_subtitlePanel;
    m_subtitlePanel = nullptr;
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
    if (m_playerDialog)
        m_playerDialog->close();
    if (m_subtitlePanel)
        m_subtitlePanel->hide();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

void MCsPurlwavePro::closeEvent(QCloseEvent *event)
{
    if (m_persistSettings && isVisible() && !isMinimized() && !isMaximized() && !isFullScreen()) {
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
        fitHeightToContents();
        refreshRecentActivity();
    }
}

void MCsPurlwavePro::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_activityTimerId)
        refreshRecentActivity();
    else
        QMainWindow::timerEvent(event);
}

void MCsPurlwavePro::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_ui)
        retranslate();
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
    updateSourceStatus();
    refreshRecentActivity();
    // The form's re-translation empties the note; a language applied before
    // the window existed arrives here too, after the constructor wrote it.
    updateSplitModeNote();
}

void MCsPurlwavePro::updateTargetLanguageLink()
{
    // "Language : <own name>" of the recognition language; the English half
    // of the table's label is left out.
    const QString code = MCsAppSettings::instance().voiceToTextLanguage();
    QString label;
    for (const MCsLanguagePair &p : allLanguageList())
        if (p.first == code)
            label = p.second.section(QStringLiteral(" - "), 0, 0).trimmed();
    m_ui->m_targetLanguage->setToolTip(tr("Click to open Voice-to-Text settings"));
    m_ui->m_targetLanguage->setLinkText(tr("Language") + QStringLiteral(" : ") + label);
}

void MCsPurlwavePro::applyLanguage(const QString &code)
{
    qDebug().noquote() << "Language changed to:" << code;
    if (g_translator) {
        QCoreApplication::removeTranslator(g_translator);
        delete g_translator;
    }
    if (code != QLatin1String("en")) {
        const QString path = QString::fromLatin1(kTranslationPattern).arg(code);
        auto *translator = new QTranslator(qApp);
        if (translator->load(path)) {
            QCoreApplication::installTranslator(translator);
            g_translator = translator;
            qDebug().noquote() << "Loaded translation:" << path;
        } else {
            delete translator;
            qWarning().noquote() << "Failed to load translation:" << path;
        }
    } else {
        qDebug().noquote() << "Use built-in English text, no translation file is required.";
    }
    if (code == QLatin1String("ar")) {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        qDebug().noquote() << "LayoutDirection set to RightToLeft";
    } else {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        qDebug().noquote() << "LayoutDirection set to LeftToRight";
    }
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

qint64 MCsPurlwavePro::recordedMs() const
{
    return m_session ? m_session->recordedMs() : 0;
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
    m_ui->btnContinue->setEnabled(!recording);
    m_ui->btnStop->setEnabled(recording);
    m_ui->btnPause->setEnabled(recording);
    m_ui->btnPause->setIcon(QIcon(QStringLiteral(":/res/pause.png")));
    m_ui->btnPause->setText(tr("Pause"));
    m_ui->outputWidget->setEnabled(!recording);
    m_ui->recordFromWidget->setEnabled(!recording);
    if (recording && m_playerDialog && m_playerDialog->isVisible())
        m_playerDialog->hide();
    if (recording && m_subtitlePanel && MCsAppSettings::instance().voiceToTextEnabled()) {
        m_subtitlePanel->onClear();
        m_subtitlePanel->show();
        m_subtitlePanel->dockBesideParent();
        m_subtitlePanel->raise();
        m_subtitlePanel->activateWindow();
    }
    // The link opens the voice-to-text settings, which must not change
    // under a running recognition.
    m_ui->m_targetLanguage->setEnabled(!recording);
    if (recording) {
        m_ui->m_autoStopAfter->setEnabled(false);
        m_ui->m_autoStopAfterMinutes->setEnabled(false);
    } else {
        if (m_elapsedLabel)
            m_elapsedLabel->setText(QStringLiteral("00:00:00.00"));
        m_ui->m_autoStopAfter->setEnabled(true);
        m_ui->m_autoStopAfterMinutes->setEnabled(m_ui->m_autoStopAfter->isChecked());
    }
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_ui->rbPCSoundsMic, m_ui->btnChg_rbPCSoundsMic, m_ui->rbPCSounds, m_ui->btnChg_rbPCSounds,
             m_ui->rbMicrophone, m_ui->btnChg_rbMic, m_ui->cmbFormat, m_ui->btnSettings, m_ui->edtDirectory,
             m_ui->btnBrowse, m_ui->languageComboBox, m_ui->btnViewAllLogs, m_ui->m_cbEnableVoice2Text})
        w->setEnabled(!recording);
    // "Auto Record" also waits for a status query or a running manager.
    m_ui->btnAutoRecord->setEnabled(!recording && m_statusQueries == 0 && !m_manager->isRunning());
    m_ui->m_targetLanguage->setColor(recording ? QColor(Qt::darkGray) : QColor(QLatin1String(kLinkColourIdle)));
    m_ui->m_targetLanguage->repaint();
    lockUnavailableControls();
}

void MCsPurlwavePro::onRecordStatusChanged(MCsPL_ManagerPreprocessorPauseState, MCsPL_ManagerPreprocessorPauseState newStatus)
{
    QString text;
    if (isIdle())
        text.clear();
    else if (isPaused())
        text = QStringLiteral("<b style=\"color:blue\">") + tr("Paused") + QStringLiteral("</b>");
    else if (newStatus == NotPaused)
        text = QStringLiteral("<b style=\"color:green\">") + tr("Recording") + QStringLiteral("</b>");
    else if (newStatus == PausedBySilence)
        text = QStringLiteral("<b style=\"color:blue\">") + tr("Record Paused") + QStringLiteral("</b>");
    m_ui->m_recordingStatus->setText(text);
}

void MCsPurlwavePro::tell(int icon, const QString &title, const QString &text)
{
    if (isUnattended()) {
        // Nobody is there to press OK: a box would hold the run until its time-out.
        qWarning().noquote() << "[AutoStart] message not shown:" << title << "-" << text;
        return;
    }
    switch (icon) {
    case IconInformation:
        QMessageBox::information(this, title, text, QMessageBox::Ok);
        break;
    case IconCritical:
        QMessageBox::critical(this, title, text, QMessageBox::Ok);
        break;
    case IconAbout:
        QMessageBox::about(this, title, text);
        break;
    default:
        QMessageBox::warning(this, title, text, QMessageBox::Ok);
        break;
    }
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
    if (!startRecording(&failure) && isUnattended() && !failure.isEmpty()) {
        // An unattended start that fails ends the run here: report it and go.
        MCsUserOpLogManager::instance().append(MCsUserOpLogManager::Schedule, failure, false);
        reportRun(true, failure);
        setAutoStart(false);
        if (m_exitWhenDone) {
            close();
            quitApplication();
        }
    }
}

bool MCsPurlwavePro::startRecording(QString *failure)
{
    auto refuse = [&](const QString &text) {
        *failure = text;
        tell(IconWarning, tr("Error"), text);
        return false;
    };
    if (!isIdle() || isStopping())
        return false;
    MCsAppSettings &settings = MCsAppSettings::instance();

    const QString folder = m_ui->edtDirectory->text().trimmed();
    if (folder.isEmpty())
        return refuse(tr("Target output folder is empty!"));
    {
        const QFileInfo info(folder);
        bool writable = false;
        if (info.exists() && info.isDir()) {
            QTemporaryFile probe(folder + QLatin1String(kWriteTestTemplate));
            probe.setAutoRemove(true);
            writable = probe.open() && probe.write(kWriteTestBytes, 4) == 4;
        }
        if (!writable)
            return refuse(tr("Target output folder is not accessible:  %1").arg(folder));
    }
    if (!checkAudioDevicesAvailable(true, QString())) {
        *failure = tr("The audio devices for the chosen recording mode are missing.");
        return false;
    }
    // The player's sound would end up in a PC-sound recording.
    if (m_playerDialog && m_playerDialog->isPlaying() && !m_playerDialog->isPaused())
        m_playerDialog->stopPlayback(true);
    const QString format = m_ui->cmbFormat->currentText().trimmed();
    if (format.isEmpty())
        return refuse(tr("Target output format is empty!"));
    if (!isSupportedAudioFileFormat(m_ui->cmbFormat->currentData(Qt::UserRole).toString()))
        return refuse(tr("Target output format is not supported!"));
    if (!m_sources || !m_sources->isRunning())
        return refuse(appendErrorReason(tr("Failed to initialize audio pipeline!")));

    settings.setOutputDirectory(folder);
    if (m_subtitlePanel) {
        m_subtitlePanel->m_saveDirectory = folder;
        m_subtitlePanel->m_saveBaseName = QStringLiteral("session_detail");
    }
    if (m_ui->edtDirectory->text() != folder)
        m_ui->edtDirectory->setText(folder);

    const bool autoStarted = m_autoStartInProgress;
    setRecordingUiState(true);
    m_levelBuffer.clear();
    if (!m_session->start(m_sources->captureFormat(), autoStarted)) {
        // Nothing would ever be written: the session undid the start; the
        // window does not show a recording that records nothing.
        qDebug() << "start pipeline Manager failed!";
        refreshRecentActivity();
        setRecordingUiState(false);
        onRecordStatusChanged(NotPaused, NotPaused);
        return refuse(tr("start pipeline Manager failed!"));
    }
    m_voiceToTextEnabled = m_session->transcribes();
    m_clockTimer->start(kClockIntervalMs);
    m_recordStartTime = QDateTime::currentDateTime();
    m_waveform->setRecordingMark();
    m_waveform->startShowWave();
    onRecordStatusChanged(NotPaused, NotPaused);
    MCsUserOpLogManager::instance().append(userOpModule(autoStarted), tr("Recording started in %1.").arg(folder),
                                           true);
    return true;
}

// ------------------------------------------------------ pump, pause, stop

void MCsPurlwavePro::processVoicePipelines()
{
    if (!m_sources)
        return;
    QAudioFormat format;
    const QByteArray block = m_sources->takeBlock(kPumpIntervalMs, &format);
    if (block.isEmpty())
        return;
    const qint64 frameBytes = static_cast<qint64>(format.channelCount()) * format.bytesPerSample();

    // The waveform shows the newest 50 ms of the block, in whole frames.
    const qint64 tail = MCsRecordingSession::bytesForDuration(format, kWaveformTailMs) / frameBytes * frameBytes;
    m_waveform->updateWaveform(block.size() > tail ? block.right(tail) : block);

    m_levelBuffer.append(block);
    const qint64 levelBytes = MCsRecordingSession::bytesForDuration(format, kLevelWindowMs) / frameBytes * frameBytes;
    if (m_levelTimer.elapsed() >= kLevelWindowMs && m_levelBuffer.size() >= levelBytes) {
        updateVolumeLevel(m_levelBuffer.right(levelBytes), format);
        m_levelBuffer.clear();
        m_levelTimer.restart();
    }

    if (!isPaused() && !isStopping() && m_session)
        m_session->push(block, format);
}

void MCsPurlwavePro::updateTimer()
{
    m_elapsedLabel->setText(elapsedText(recordedMs()));
}

void MCsPurlwavePro::onPauseClicked()
{
    if (isIdle() || isStopping()) {
        qDebug() << "Not in recording mode! can not pause/resume";
        return;
    }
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
        const QString message = tr("The stopping condition has been met, and the recording program has stopped!")
            + QStringLiteral("\n\n") + tr("Reason :") + QLatin1Char(' ') + Recorder::limitDetail(reason);
        MCsUserOpLogManager::instance().append(userOpModule(m_session->autoStarted()), message, true);
        stopRecording(true, false, message);
        return;
    }
    const QString message = tr("A serious error occurred in the processing workflow!  The program cannot continue "
                               "running. Please try restarting or updating the software to resolve this issue!")
        + QStringLiteral("\n\n") + pipelineName + QStringLiteral(", ") + reason;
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
    m_waveform->clearRecordingMark();
    m_clockTimer->stop();
    if (!m_session->requestStop(showMessage, isError, message))
        return;

    auto *dialog = new QProgressDialog(tr("Stopping recording processes ... "), QString(), 0, 0, this);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setCancelButton(nullptr);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->show();
    m_stopDialog = dialog;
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
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            box->done(QMessageBox::Cancel);
    if (isStopping())
        return; // the stop under way quits when it ends
    if (!isIdle()) {
        const QString message =
            tr("The recording was stopped because the program was asked to end (%1).").arg(cause);
        MCsUserOpLogManager::instance().append(userOpModule(m_session->autoStarted()), message, true);
        stopRecording(false, false, message);
        return;
    }
    if (isUnattended()) {
        // A scheduled run ended before its recording began did not do its job.
        const QString message =
            tr("The program was asked to end (%1) before the recording started.").arg(cause);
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
    if (!stop.files.isEmpty()) {
        if (m_playerDialog && !m_shutDown) {
            m_playerDialog->setFileList(stop.files);
            showPlayerDocked();
        }
        MCsUserOpLogManager::instance().append(userOpModule(stop.autoStarted),
                                               tr("Recording stopped. %1 files. Duration %2. Total %3.")
                                                   .arg(stop.files.size())
                                                   .arg(formatDuration(filesSeconds(stop)), formatFileSize(stop.bytes)),
                                               true);
    }
    refreshRecentActivity();

    bool isError = stop.isError;
    QString message = stop.message;
    bool showMessage = stop.showMessage;
    if (isUnattended() && stop.files.isEmpty()) {
        // A scheduled run that produced no file did not do its job.
        isError = true;
        message = message.isEmpty() ? tr("No audio file was written.")
                                    : message + QStringLiteral("\n\n") + tr("No audio file was written.");
        showMessage = true;
    }

    if (m_stopDialog) {
        m_stopDialog->close();
        m_stopDialog->deleteLater();
    }
    setRecordingUiState(false);
    if (isUnattended()) {
        if (isError)
            MCsUserOpLogManager::instance().append(userOpModule(stop.autoStarted), message, false);
        // Report first: nobody may be there to close a box.
        reportRun(isError, message);
    } else if (showMessage && !m_shutDown && !m_endRequested) {
        tell(isError ? IconCritical : IconAbout, isError ? tr("Error") : tr("Note"), message);
    }

    const bool quit = (m_exitWhenDone || m_endRequested) && !m_shutDown;
    m_finishingStop = false;
    onRecordStatusChanged(NotPaused, NotPaused);
    if (!m_pendingMicId.isEmpty() && !m_shutDown) {
        const QString id = m_pendingMicId;
        m_pendingMicId.clear();
        qDebug() << "[AudioInputChanged] Applying the microphone plugged in during the recording:" << id;
        switchMicrophone(id);
    }
    if (quit) {
        close();
        quitApplication();
    }
}

void MCsPurlwavePro::reportRun(bool isError, const QString &message)
{
    if (m_runId.isEmpty())
        return;
    MCsRunResult r;
    r.runId = m_runId;
    r.code = isError ? MCsRunReport::kRunFailureCode : MCsRunReport::kRunSuccessCode;
    r.status = QLatin1String(isError ? MCsRunReport::kFailureText : MCsRunReport::kSuccessText);
    r.message = message;
    MCsRunReport::report(r);
    m_runId.clear(); // a run is reported once
}

void MCsPurlwavePro::onCaptureSourceLost(const QString &nodeId, const QString &reason)
{
    qWarning().noquote() << "[Capture] source" << nodeId << "lost:" << reason;
    if (isIdle() || isStopping()) {
        updateSourceStatus();
        return;
    }
    // Capture would go on with silence in place of the lost source: end the
    // recording here, keep what was recorded, and say why.
    const QString message = tr("The recording stopped because an audio source was lost.") + QStringLiteral("\n\n")
        + tr("Reason :") + QLatin1Char(' ') + reason + QStringLiteral("\n\n")
        + tr("The audio recorded before the loss is kept in the files.");
    if (!isUnattended()) // a scheduled run's stop writes its error entry itself
        MCsUserOpLogManager::instance().append(userOpModule(m_session->autoStarted()), message, false);
    stopRecording(true, true, message);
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
        onStartClicked();
    });
    connect(&m_startupCoordinator, &MCsStartupCoordinator::startupFailed, this, &MCsPurlwavePro::onStartupFailed);
    m_voiceLink->addStartupPrerequisite();
    m_startupCoordinator.run();
}

void MCsPurlwavePro::onStartupFailed(const QString &name, const QString &reason)
{
    disconnect(&m_startupCoordinator, nullptr, this, nullptr);
    qCritical().noquote() << "[AutoStart] Startup aborted due to:" << name << reason;
    setAutoStart(false);
    if (m_overlay && m_overlay->isVisible())
        m_overlay->hide();
    reportRun(true, QStringLiteral("Startup prerequisite [%1] failed: %2").arg(name, reason));
    if (m_exitWhenDone) {
        close();
        quitApplication();
    }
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
    // The form already shows the stored mode; its devices decide the format.
    m_sources->choosePreferredFormat(selectedMode());
    updateDeviceButtons();
    if (checkAudioDevicesAvailable(false, QStringLiteral("setupInputSource")))
        applyInputSourceSettings(false, true);
}

void MCsPurlwavePro::setupRecordModeAndGetBestAudioFormat()
{
    MCsAppSettings &s = MCsAppSettings::instance();
    const MCsAudioInputSourceDataCollector::Mode mode = MCsWindowDevices::modeForRecordFromType(s.recordFromType());
    if (QRadioButton *button = modeButton(mode))
        button->setChecked(true);
    const int formatIndex =
        m_ui->cmbFormat->findData(s.outputFormat(), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (formatIndex >= 0)
        m_ui->cmbFormat->setCurrentIndex(formatIndex);
    if (m_sources)
        m_sources->choosePreferredFormat(mode);
}

QRadioButton *MCsPurlwavePro::modeButton(MCsAudioInputSourceDataCollector::Mode mode) const
{
    switch (mode) {
    case MCsAudioInputSourceDataCollector::MicAndPC:
        return m_ui->rbPCSoundsMic;
    case MCsAudioInputSourceDataCollector::PCOnly:
        return m_ui->rbPCSounds;
    case MCsAudioInputSourceDataCollector::MicOnly:
        return m_ui->rbMicrophone;
    default:
        return nullptr;
    }
}

void MCsPurlwavePro::applyInputSourceSettings(bool restartIfRunning, bool isInitRun)
{
    qDebug() << "=== applyInputSourceSettings ===" << "restartIfRunning:" << restartIfRunning << "isInitRun:" << isInitRun;
    if (!m_sources)
        return;
    if (m_sources->isRunning())
        m_waveform->stopShowWave();
    const bool wasRunning = m_sources->reconfigure(selectedMode());
    const bool startAfter = (restartIfRunning && wasRunning) || isInitRun;
    runWithBusyDialog(tr("Initializing audio devices..."), [this, startAfter] { return m_sources->rebuild(startAfter); },
                      [this, startAfter](bool ok) { onInputSourceInitFinished(startAfter, ok); });
}

bool MCsPurlwavePro::runWithBusyDialog(const QString &label, const std::function<bool()> &job,
                                       const std::function<void(bool)> &done)
{
    auto *dialog = new QProgressDialog(label, QString(), 0, 0, this);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setCancelButton(nullptr);
    dialog->setAutoClose(true);
    dialog->setAutoReset(true);
    dialog->setWindowTitle(tr("Please wait..."));
    dialog->show();
    QElapsedTimer t;
    t.start();
    qDebug() << "#### start operation ####";
    bool ok = false;
    try {
        if (!job)
            throw std::runtime_error("no job");
        ok = job();
    } catch (const std::exception &e) {
        qWarning() << "Operation failed with exception:" << e.what();
        ok = false;
    } catch (...) {
        qWarning() << "Operation failed with unknown exception";
        ok = false;
    }
    qDebug() << "Operation took" << t.elapsed() << "ms";
    dialog->close();
    dialog->deleteLater();
    if (done)
        done(ok);
    return ok;
}

void MCsPurlwavePro::onInputSourceInitFinished(bool started, bool ok)
{
    if (!ok) {
        tell(IconWarning, tr("Error"), appendErrorReason(tr("Failed to initialize audio pipeline!")));
        return;
    }
    if (started) {
        m_sources->logFormatMismatches();
        m_waveform->setFormat(m_sources->captureFormat());
        m_waveform->startShowWave();
    }
    updateSourceStatus();
}

void MCsPurlwavePro::updateDeviceButtons()
{
    using Collector = MCsAudioInputSourceDataCollector;
    const Collector::Mode mode = selectedMode();
    m_ui->btnChg_rbPCSoundsMic->setVisible(mode == Collector::MicAndPC);
    m_ui->btnChg_rbPCSounds->setVisible(mode == Collector::PCOnly);
    m_ui->btnChg_rbMic->setVisible(mode == Collector::MicOnly);
    if (mode != Collector::None)
        m_ui->m_micNote->setVisible(mode != Collector::PCOnly);
}

void MCsPurlwavePro::saveRecordFromType()
{
    const int type = MCsWindowDevices::recordFromType(selectedMode());
    if (type >= 0)
        MCsAppSettings::instance().setRecordFromType(type);
}

MCsAudioInputSourceDataCollector::Mode MCsPurlwavePro::selectedMode() const
{
    using Collector = MCsAudioInputSourceDataCollector;
    if (m_ui->rbPCSoundsMic->isChecked())
        return Collector::MicAndPC;
    if (m_ui->rbPCSounds->isChecked())
        return Collector::PCOnly;
    if (m_ui->rbMicrophone->isChecked())
        return Collector::MicOnly;
    return Collector::None;
}

QStringList MCsPurlwavePro::deviceDescriptions(const QStringList &ids) const
{
    QStringList out;
    for (const QString &id : ids) {
        const QString d = MCsWindowDevices::describe(id);
        out << (d.isEmpty() ? QStringLiteral("Unknown Device") : d);
    }
    return out;
}

void MCsPurlwavePro::updateSourceStatus()
{
    if (!m_sources || !m_ui)
        return;
    const QStringList loop = m_sources->loopbackIds();
    const QStringList mics = m_sources->microphoneIds();
    QStringList ids;
    const MCsAudioInputSourceDataCollector::Mode mode = selectedMode();
    if (mode == MCsAudioInputSourceDataCollector::MicAndPC)
        ids << loop << mics;
    else if (mode == MCsAudioInputSourceDataCollector::PCOnly)
        ids << loop;
    else if (mode == MCsAudioInputSourceDataCollector::MicOnly)
        ids << mics;
    QStringList descriptions = deviceDescriptions(ids);
    const MCsAppSettings::VolumeMap volumes = MCsAppSettings::instance().inputMicDevVolume();
    const QString virtualTag = QStringLiteral("<b style=\"color:red;\">") + tr("Virtual") + QStringLiteral("</b>");
    for (int i = 0; i < ids.size() && i < descriptions.size(); ++i) {
        QStringList tags;
        const bool isMic = mics.contains(ids.at(i)) && !loop.contains(ids.at(i));
        if (isMic)
            tags << QStringLiteral("Vol:%1%").arg(static_cast<int>(volumes.value(ids.at(i), 1.0) * 100 + 0.5));
        if (MCsWindowDevices::isVirtual(isMic, ids.at(i), MCsWindowDevices::describe(ids.at(i))))
            tags << virtualTag;
        if (!tags.isEmpty())
            descriptions[i] += QStringLiteral(" [") + tags.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    const QString text = descriptions.isEmpty() ? tr("No Audio Source Selected") : descriptions.join(QStringLiteral(" + "));
    m_ui->m_source_status->setTextFormat(Qt::RichText);
    m_ui->m_source_status->setText(QStringLiteral("   ") + text);
}

QString MCsPurlwavePro::appendErrorReason(const QString &message) const
{
    const QString reason = m_sources ? m_sources->lastError() : QString();
    if (reason.isEmpty())
        return message;
    return message + QStringLiteral("\n\n") + tr("Reason:") + QLatin1Char(' ') + reason;
}

void MCsPurlwavePro::onChangeInputSource()
{
    if (!m_sources) {
        qWarning() << "Audio pipeline manager not initialized";
        return;
    }
    if (!checkAudioDevicesAvailable(false, QStringLiteral("onChangeInputSource"))) {
        updateDeviceButtons();
        return;
    }
    using Collector = MCsAudioInputSourceDataCollector;
    const Collector::Mode mode = selectedMode();
    if (mode == Collector::None)
        return;
    updateDeviceButtons();
    saveRecordFromType();
    if (m_sources->isRunning()) {
        runWithBusyDialog(tr("Switching audio source..."), [this, mode] { return m_sources->switchMode(mode); },
                          [this](bool ok) {
                              if (!ok)
                                  tell(IconWarning, tr("Error"), tr("Failed to switch audio source!"));
                              updateSourceStatus();
                          });
    } else {
        applyInputSourceSettings(true, false);
    }
}

void MCsPurlwavePro::onChooseDeviceClicked()
{
    MCsAppSettings &s = MCsAppSettings::instance();
    const QString inputId = s.inputMicDevID();
    const QString outputId = s.outputAudioPCDevID();
    // The dialog numbers its modes as the stored choice.
    int mode = MCsWindowDevices::recordFromType(selectedMode());
    if (mode < 0)
        mode = Recorder::storedValue(Recorder::RecordFrom::PCSoundsAndMicrophone);
    MCsRecordSettingsDialog dialog(mode, m_sources->preferredFormat(), inputId, s.inputMicDevVolume(), outputId,
                                   int(s.micMergeRatio() * 100), this);
    const bool wasRunning = m_sources && m_sources->isRunning();
    if (wasRunning) {
        // The dialog's meters open their own streams on the same devices.
        m_sources->stop();
        m_waveform->stopShowWave();
    }
    qDebug() << "onChooseDeviceClicked: wasRunning =" << wasRunning;
    const int result = dialog.exec();
    dialog.stopAllMonitors();

    const auto restart = [this](bool refreshStatus) {
        runWithBusyDialog(tr("Restarting audio pipeline..."), [this] { return m_sources && m_sources->start(); },
                          [this, refreshStatus](bool ok) {
                              if (ok)
                                  m_waveform->startShowWave();
                              else
                                  tell(IconWarning, tr("Error"),
                                       appendErrorReason(tr("Failed to restart audio pipeline!")));
                              if (refreshStatus)
                                  updateSourceStatus();
                          });
    };
    if (result != QDialog::Accepted) {
        if (wasRunning)
            restart(false);
        return;
    }
    // A mode without a microphone (or without PC sound) shows no choice for
    // it: the stored one stays for when the user switches back.
    Recorder::RecordFrom chosen = Recorder::RecordFrom::PCSoundsAndMicrophone;
    Recorder::recordFromStored(dialog.mode(), &chosen);
    const QString input = Recorder::recordsMicrophone(chosen) ? dialog.selectedInputDeviceId() : inputId;
    const QString output = Recorder::recordsPCSound(chosen) ? dialog.selectedOutputDeviceId() : outputId;
    const MCsAppSettings::VolumeMap volumes =
        Recorder::recordsMicrophone(chosen) ? dialog.inputVolumes() : s.inputMicDevVolume();
    const bool changed = (!inputId.isEmpty() && inputId != input) || (!outputId.isEmpty() && outputId != output)
                         || dialog.devicesChanged();
    qDebug() << "Selected input:" << input << "Selected output:" << output << "changed:" << changed;
    // A new volume lives in the capture graph's source settings, so it must
    // rebuild them as a device change does; a plain restart would keep
    // recording at the old level. The share needs no rebuild: the collector
    // hands it to the mixer of whatever graph it has (or builds next), which
    // takes it from its next mix step on.
    const MCsAppSettings::VolumeMap oldVolumes = s.inputMicDevVolume();
    s.setInputMicDevID(input);
    s.setOutputAudioPCDevID(output);
    s.setInputMicDevVolume(volumes);
    s.setMicMergeRatio(dialog.micRatioPercent() / 100.0f); // the slider keeps it within the bounds
    const bool volumesChanged = s.inputMicDevVolume() != oldVolumes;
    loadSettings2UI();
    if (changed || volumesChanged) {
        applyInputSourceSettings(false, wasRunning); // takes the stored share too
        return;
    }
    if (MCsAudioInputSourceDataCollector *c = collector())
        c->setMicRatio(s.micMergeRatio());
    if (wasRunning)
        restart(true);
}

void MCsPurlwavePro::onSettingsClicked(int initialTab)
{
    const QVariantMap snapshot = MCsAppSettings::instance().toVariantMap();
    if (runSettingsDialog(initialTab))
        applySettingsChanges(snapshot);
}

bool MCsPurlwavePro::runSettingsDialog(int initialTab)
{
    MCsSettingsDialog dialog(this);
    MCsVoice2TextController *controller = m_voiceController.get();
    dialog.voiceEnvironment = [controller] { return MCsV2tEnvironmentBuilder::build(controller); };
    dialog.refreshV2tModelCombo();
    dialog.refreshV2tGpuDeviceCombo();
    dialog.loadV2tSettings();
    if (initialTab < MCsSettingsDialog::kKeepDefaultTab)
        dialog.initialTab = MCsSettingsDialog::TabIndex(initialTab);
    return dialog.exec() == QDialog::Accepted;
}

void MCsPurlwavePro::applySettingsChanges(const QVariantMap &snapshot)
{
    const auto voiceValues = [](const QVariantMap &m) {
        return QVariantList{m.value(QStringLiteral("VoiceToTextEnabled"), false).toBool(),
                            m.value(QStringLiteral("VoiceToTextModelPath")).toString(),
                            m.value(QStringLiteral("VoiceToTextLanguage")).toString(),
                            m.value(QStringLiteral("VoiceToTextGpuDevice"), 0).toInt()};
    };
    const QVariantList before = voiceValues(snapshot);
    m_overlay->showMessage(tr("Applying settings, please wait..."));
    loadSettings2UI();
    updateTargetLanguageLink();
    applyInputSourceSettings(true, false);
    onChangeInputSource();
    applyNoSpeechThreshold();
    MCsAppSettings &s = MCsAppSettings::instance();
    if (m_persistSettings)
        s.save();
    if (voiceValues(s.toVariantMap()) == before) {
        qDebug() << "Voice2Text model settings not changed, no need to reinitialize.";
        updateSplitModeNote();
        m_overlay->hide();
        return;
    }
    const bool modelLoaded = m_voiceController && m_voiceController->isInitialized();
    if (s.voiceToTextEnabled()) {
        m_ui->m_cbEnableVoice2Text->setChecked(true);
        if (modelLoaded)
            onCloseModel(false);
        if (!m_voiceLink->initModel(false)) {
            s.setVoiceToTextEnabled(false);
            m_ui->m_cbEnableVoice2Text->setChecked(false);
            updateSplitModeNote();
            m_overlay->hide();
            return;
        }
        // The model's result handler takes the overlay down.
        updateSplitModeNote();
        return;
    }
    m_ui->m_cbEnableVoice2Text->setChecked(false);
    if (modelLoaded)
        onCloseModel(false);
    updateSplitModeNote();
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

bool MCsPurlwavePro::checkAudioDevicesAvailable(bool strict, const QString &callerTag)
{
    const bool hasInput = MCsCaptureSources::hasMicrophone();
    const bool hasOutput = MCsCaptureSources::hasOutput();
    const MCsAudioInputSourceDataCollector::Mode mode = selectedMode();
    const bool needMic = mode == MCsAudioInputSourceDataCollector::MicOnly
        || mode == MCsAudioInputSourceDataCollector::MicAndPC;
    const bool needOut = mode == MCsAudioInputSourceDataCollector::PCOnly
        || mode == MCsAudioInputSourceDataCollector::MicAndPC;
    if (!hasInput && !hasOutput) {
        tell(IconWarning, tr("No Audio Device"),
             tr("No audio input (microphone) or output (PC sound) device was detected.\nPlease connect an audio "
                "device and try again."));
        return false;
    }
    if (strict) {
        if (needMic && !hasInput) {
            tell(IconWarning, tr("No Microphone"),
                 tr("The current recording mode requires a microphone, but no microphone device was detected.\n"
                    "Please connect a microphone or switch to \"PC Sounds Only\" mode."));
            return false;
        }
        if (needOut && !hasOutput) {
            tell(IconWarning, tr("No Output Device"),
                 tr("The current recording mode requires a PC sound output device, but none was detected.\n"
                    "Please connect an audio output device or switch to \"Microphone Only\" mode."));
            return false;
        }
        return true;
    }
    QRadioButton *target = nullptr;
    if (needMic && !hasInput) {
        tell(IconInformation, tr("No Microphone"),
             tr("No microphone device was detected. The recording mode will be switched to \"PC Sounds Only\"."));
        target = m_ui->rbPCSounds;
    } else if (needOut && !hasOutput) {
        tell(IconInformation, tr("No Output Device"),
             tr("No PC sound output device was detected. The recording mode will be switched to \"Microphone Only\"."));
        target = m_ui->rbMicrophone;
    }
    if (!target)
        return true;
    target->setChecked(true);
    saveRecordFromType();
    setupRecordModeAndGetBestAudioFormat();
    updateDeviceButtons();
    if (callerTag == QLatin1String("setupInputSource"))
        applyInputSourceSettings(false, true);
    else
        onChangeInputSource();
    return false;
}

void MCsPurlwavePro::switchMicrophone(const QString &id)
{
    MCsAppSettings &s = MCsAppSettings::instance();
    MCsAppSettings::VolumeMap volumes = s.inputMicDevVolume();
    if (!volumes.contains(id))
        volumes.insert(id, 1.0);
    s.setInputMicDevID(id);
    s.setInputMicDevVolume(volumes);
    if (m_persistSettings)
        s.save();
    const bool wasRunning = m_sources && m_sources->isRunning();
    loadSettings2UI();
    applyInputSourceSettings(false, wasRunning);
}

bool MCsPurlwavePro::autoSwitchToNewMic()
{
    const bool micInUse = m_ui->rbPCSoundsMic->isChecked() || m_ui->rbMicrophone->isChecked();
    const QString id = m_sources ? m_sources->newPhysicalMicrophone(micInUse) : QString();
    if (id.isEmpty())
        return false;
    if (!isIdle() || isStopping()) {
        // Swapping the microphone would restart capture (possibly in another
        // format) in the middle of a file; take it when the recording ends.
        qDebug() << "[AudioInputChanged] New mic deferred until the recording ends:" << id;
        m_pendingMicId = id;
        return true;
    }
    qDebug() << "[AudioInputChanged] Auto switch mic to new physical device:" << id;
    switchMicrophone(id);
    return true;
}

void MCsPurlwavePro::rebuildAfterDeviceChange(const QString &title, const QString &text)
{
    if (m_deviceMessageShowing) {
        qDebug() << "[AudioDeviceChanged] Ignored while another message is showing:" << title;
        return;
    }
    m_deviceMessageShowing = true;
    const bool wasRunning = m_sources && m_sources->isRunning();
    tell(IconAbout, title, text);
    m_deviceMessageShowing = false;
    if (!isIdle() || isStopping()) {
        qDebug() << "[AudioDeviceChanged] Currently recording, skip pipeline rebuild.";
        updateSourceStatus();
        return;
    }
    loadSettings2UI();
    applyInputSourceSettings(false, wasRunning);
}

void MCsPurlwavePro::onAudioInputsChanged()
{
    qDebug() << "Audio input devices changed";
    QString nodeId;
    QString description;
    if (!isIdle() && !isStopping() && m_sources && m_sources->findLostMicrophone(&nodeId, &description))
        onCaptureSourceLost(nodeId, QStringLiteral("Microphone capture stopped: %1 is no longer available").arg(description));
    if (!autoSwitchToNewMic())
        rebuildAfterDeviceChange(tr("Audio Input Devices Changed"),
                                 tr("The list of audio input devices has changed. ")
                                     + tr("If you need to adjust your audio settings, please do so accordingly."));
}

void MCsPurlwavePro::onAudioOutputsChanged()
{
    qDebug() << "Audio output devices changed";
    rebuildAfterDeviceChange(tr("Audio Output Devices Changed"),
                             tr("The list of audio output devices has changed. ")
                                 + tr("If you need to adjust your audio settings, please do so accordingly."));
}

// ------------------------------------------------------- form and settings

void MCsPurlwavePro::fillLists()
{
    m_ui->languageComboBox->blockSignals(true);
    m_ui->languageComboBox->clear();
    for (const auto &entry : languageLinkList()) {
        if (entry.first == QLatin1String("cn"))
            continue;
        m_ui->languageComboBox->addItem(entry.second, entry.first);
    }
    m_ui->languageComboBox->blockSignals(false);
    m_ui->cmbFormat->clear();
    for (const MCsAudioFileFormat &f : getSupportedAudioFileFormats())
        m_ui->cmbFormat->addItem(f.extUpper + QStringLiteral(" - ") + f.description, f.extUpper);
}

void MCsPurlwavePro::setupSearchableComboBox()
{
    QComboBox *box = m_ui->cmbFormat;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    auto *completer = new QCompleter(box->model(), box);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    box->setCompleter(completer);
    if (box->lineEdit())
        box->lineEdit()->setClearButtonEnabled(true);
    connect(box, &QComboBox::currentIndexChanged, this, &MCsPurlwavePro::alignFormatEditor);
    connect(box, &QComboBox::activated, this, &MCsPurlwavePro::alignFormatEditor);
    alignFormatEditor();
    if (box->lineEdit())
        connect(box->lineEdit(), &QLineEdit::textEdited, box, [box] { box->showPopup(); });
    else
        qWarning() << "ui->cmbFormat->lineEdit() is nullptr after setupSearchableComboBox()";
}

void MCsPurlwavePro::alignFormatEditor()
{
    auto apply = [box = QPointer<QComboBox>(m_ui->cmbFormat)] {
        if (!box || !box->lineEdit())
            return;
        if (QApplication::layoutDirection() == Qt::RightToLeft) {
            box->lineEdit()->setAlignment(Qt::AlignRight);
            box->lineEdit()->setCursorPosition(box->lineEdit()->text().size());
        } else {
            box->lineEdit()->setAlignment(Qt::AlignLeft);
            box->lineEdit()->setCursorPosition(0);
        }
    };
    apply();
    QTimer::singleShot(0, this, apply);
}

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
    connect(startStop, &QShortcut::activated, this, [this] {
        if (m_ui->btnStop->isEnabled())
            stopRecording(false, false, QString());
        else
            onStartClicked();
    });
    auto *space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    space->setContext(Qt::WindowShortcut);
    connect(space, &QShortcut::activated, this, &MCsPurlwavePro::onPauseClicked);

    connect(m_ui->btnPause, &QPushButton::clicked, this, &MCsPurlwavePro::onPauseClicked);
    connect(m_ui->btnAutoRecord, &QPushButton::clicked, this, &MCsPurlwavePro::onAutoRecordClicked);
    connect(m_ui->btnBrowse, &QPushButton::clicked, this, &MCsPurlwavePro::onBrowseClicked);
    connect(m_ui->btnOpenFolder, &QPushButton::clicked, this, &MCsPurlwavePro::onOpenFolderClicked);
    for (QRadioButton *rb : {m_ui->rbPCSoundsMic, m_ui->rbPCSounds, m_ui->rbMicrophone})
        connect(rb, &QRadioButton::clicked, this, &MCsPurlwavePro::onChangeInputSource);
    for (QPushButton *b : {m_ui->btnChg_rbPCSoundsMic, m_ui->btnChg_rbPCSounds, m_ui->btnChg_rbMic})
        connect(b, &QPushButton::clicked, this, &MCsPurlwavePro::onChooseDeviceClicked);
    connect(m_ui->btnSettings, &QPushButton::clicked, this, [this] { onSettingsClicked(); });
    connect(m_clockTimer, &QTimer::timeout, this, &MCsPurlwavePro::updateTimer);
    connect(m_ui->cmbFormat, &QComboBox::activated, this, &MCsPurlwavePro::writeUI2Settings);
    connect(m_ui->edtDirectory, &QLineEdit::textChanged, this, &MCsPurlwavePro::writeUI2Settings);
    connect(m_ui->m_autoStopAfter, &QCheckBox::stateChanged, this, &MCsPurlwavePro::writeUI2Settings);
    connect(m_ui->m_autoStopAfterMinutes, &QSpinBox::valueChanged, this, &MCsPurlwavePro::writeUI2Settings);
    connect(m_ui->languageComboBox, &QComboBox::currentTextChanged, this, &MCsPurlwavePro::onLanguageChanged);
    connect(m_ui->btnPlayRecords, &QPushButton::clicked, this, &MCsPurlwavePro::onPlayMusic);
    connect(m_ui->m_toolLowNote, &QToolButton::clicked, this, [this] {
        tell(IconAbout, tr("Low Microphone Input"),
             tr("Please move closer to the microphone, or increase the input volume in Settings => Effects => Volume "
                "Gain."));
    });
    connect(m_ui->m_volumeSilentNote, &QToolButton::clicked, this, [this] {
        tell(IconAbout, tr("Volume Note"),
             tr("If the volume falls below %1, it will be recognized as silence. You can change this threshold in "
                "<b>Settings → Voice Activation System → Silence Detection Threshold.</b>")
                 .arg(MCsAppSettings::instance().silenceThresholdDb()));
    });
    connect(m_ui->tbtnV2THelp, &QToolButton::clicked, this, [this] {
        tell(IconAbout, tr("Voice-to-Text Help"),
             tr("This feature converts speech to text in real time and allows you to save the results as TXT, SRT, "
                "or DOCX files. A supported GPU (NVIDIA, AMD, or Intel) is required."));
    });
    connect(m_ui->btnShowVoice2TextPanel, &QToolButton::clicked, this, &MCsPurlwavePro::onShowVoice2TextPanelClicked);
    connect(m_ui->m_cbEnableVoice2Text, &QCheckBox::clicked, this, &MCsPurlwavePro::onEnableVoice2TextClicked);
    m_ui->m_targetLanguage->setColor(QColor(QLatin1String(kLinkColourIdle)));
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

void MCsPurlwavePro::loadSettings2UI()
{
    const MCsAppSettings &s = MCsAppSettings::instance();
    m_ui->m_toolLowNote->hide();
    m_ui->m_micSoundNote->clear();
    QString folder = s.outputDirectory().trimmed();
    // A stored folder that is missing now stays visible, so that a start
    // refuses it with its name instead of recording somewhere else.
    if (folder.isEmpty())
        folder = defaultOutputDir();
    const QSignalBlocker b1(m_ui->edtDirectory), b2(m_ui->m_autoStopAfter), b3(m_ui->m_autoStopAfterMinutes),
        b4(m_ui->languageComboBox);
    m_ui->edtDirectory->setText(QDir::toNativeSeparators(folder));
    m_ui->m_autoStopAfter->setChecked(s.enableStopAfterNMinutes());
    // A scheduled run shows the task's own stop time, also a short one; the
    // floor only keeps a user's stored choice sensible.
    m_ui->m_autoStopAfterMinutes->setValue(m_runId.isEmpty() ? std::max(s.stopAfterNMinutes(), kMinStopAfterMinutes)
                                                             : s.stopAfterNMinutes());
    const QString language = s.language().isEmpty() ? QStringLiteral("en") : s.language();
    const int lang = m_ui->languageComboBox->findData(language);
    if (lang >= 0)
        m_ui->languageComboBox->setCurrentIndex(lang);
    setupRecordModeAndGetBestAudioFormat();
    updateDeviceButtons();
    updateSourceStatus();
}

void MCsPurlwavePro::writeUI2Settings()
{
    if (!m_ui)
        return;
    MCsAppSettings &s = MCsAppSettings::instance();
    saveRecordFromType();
    QString format = m_ui->cmbFormat->currentData(Qt::UserRole).toString();
    if (format.isEmpty())
        format = s.outputFormat();
    const int dash = format.indexOf(QLatin1String(" - "));
    if (dash >= 0)
        format = format.left(dash);
    if (format.isEmpty())
        format = QStringLiteral("MP3");
    s.setOutputFormat(format);
    // Keep the stored encoder values when the format offers them; the bit rate
    // follows the settings dialog's rule, the rest takes the format's best
    // (or the neutral fall-backs for a format without lists).
    s.setAudioBitrate(Recorder::outputBitrate(getSupportedBitrates(format), s.audioBitrate()));
    if (!isVbrSupported(format) && s.vbrEnabled())
        s.setVbrEnabled(false);
    QList<int> channels = getSupportedChannelCounts(format);
    if (channels.isEmpty())
        channels = {1, 2};
    if (!channels.contains(s.channels()))
        s.setChannels(*std::max_element(channels.cbegin(), channels.cend()));
    QList<int> rates = getSupportedSampleRates(format);
    if (rates.isEmpty())
        rates = {48000};
    if (s.sampleRate() <= 0 || !rates.contains(s.sampleRate()))
        s.setSampleRate(*std::max_element(rates.cbegin(), rates.cend()));

    // A folder that does not exist is never stored; the field keeps the text.
    const QString folder = m_ui->edtDirectory->text().trimmed();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        s.setOutputDirectory(folder);
    s.setEnableStopAfterNMinutes(m_ui->m_autoStopAfter->isChecked());
    s.setStopAfterNMinutes(m_ui->m_autoStopAfterMinutes->value());
    m_ui->m_autoStopAfterMinutes->setEnabled(isIdle() && m_ui->m_autoStopAfter->isChecked());
    const QString language = m_ui->languageComboBox->currentData().toString();
    if (!language.isEmpty())
        s.setLanguage(language);
    if (m_persistSettings)
        s.save();
    updateSplitModeNote();
}

void MCsPurlwavePro::refreshRecentActivity()
{
    if (!m_ui)
        return;
    const auto items = MCsUserOpLogManager::instance().recent(2);
    for (QLabel *l : {m_ui->lblLogLine1, m_ui->lblLogLine2}) {
        l->clear();
        l->setToolTip(QString());
    }
    if (items.isEmpty()) {
        m_ui->lblLogLine1->setText(QStringLiteral("No recent activity"));
        return;
    }
    // Oldest of the two on the first line, the newest below it.
    QLabel *labels[] = {m_ui->lblLogLine1, m_ui->lblLogLine2};
    for (int i = 0; i < std::min<int>(2, items.size()); ++i) {
        const QString line = formatActivityEntry(items.at(i));
        // One line each: an entry's own line breaks become spaces, and what
        // does not fit ends in an ellipsis; the tool tip has it all.
        const int width = labels[i]->contentsRect().width() > 0 ? labels[i]->contentsRect().width()
                                                                 : m_ui->lblLogLine1->parentWidget()->minimumWidth();
        labels[i]->setText(labels[i]->fontMetrics().elidedText(line.simplified(), Qt::ElideRight, width));
        labels[i]->setToolTip(line);
    }
}

QString MCsPurlwavePro::formatActivityEntry(const MCsUserOpLogViewItem &item)
{
    return QStringLiteral("[%1] %2 - %3 %4")
        .arg(item.relativeTime, item.module, item.event,
             item.success ? QStringLiteral("\u2714") : QStringLiteral("\u2716"));
}

void MCsPurlwavePro::onLanguageChanged(const QString &)
{
    const QString code = m_ui->languageComboBox->currentData().toString();
    if (code.isEmpty())
        return;
    MCsAppSettings::instance().setLanguage(code);
    applyLanguage(code);
    // Installing the translator posts LanguageChange to every widget, so the
    // open dialogs re-translate themselves; the window does it at once.
    retranslate();
    loadSettings2UI();
    alignFormatEditor();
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
        tell(IconWarning, tr("Error"), tr("Target output folder is not accessible:  %1").arg(dir));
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
    m_ui->lblAutoPlanCounts->setText(tr("Checking schedule..."));
    m_ui->lblAutoPlanCounts->setToolTip(QString());
    m_ui->btnAutoRecord->setEnabled(false);
    ++m_statusQueries;
    startTaskStatusQuery(this, [this](const TaskStatusResult &result) { onTaskStatusResult(result); });
}

void MCsPurlwavePro::onTaskStatusResult(const TaskStatusResult &result)
{
    --m_statusQueries;
    // The window's teardown runs the event loop (the player's audio output,
    // the recogniser) after its form is gone: a late answer has nowhere to go.
    if (!m_ui || m_shutDown)
        return;
    // The button stays off while the manager runs; its exit asks again.
    if (!m_manager->isRunning() && m_ui->btnContinue->isEnabled())
        m_ui->btnAutoRecord->setEnabled(true);
    if (!result.ok) {
        qWarning().noquote() << "Connect failed:" << result.error;
        m_ui->lblAutoPlanCounts->setText(tr("Failed to check"));
        m_ui->lblAutoPlanCounts->setToolTip(result.error);
        return;
    }
    QString text;
    QString tip;
    if (result.count <= 0) {
        text = tr("No auto-recording plan(s)");
        tip = tr("No upcoming tasks in the next 30 minutes.");
    } else {
        text = tr("%1 tasks, %2 coming in 30m").arg(result.count).arg(result.upcoming.size());
        if (result.upcoming.isEmpty()) {
            tip = tr("No upcoming tasks in the next 30 minutes.");
        } else {
            tip = text + QStringLiteral("\n\n") + tr("Upcoming in 30 min:") + QLatin1Char('\n');
            const QDateTime now = QDateTime::currentDateTime();
            for (const MCsUpcomingTask &t : result.upcoming) {
                const qint64 secs = now.secsTo(t.nextRunAt);
                tip += QStringLiteral("%1 (in %2m%3s)\n").arg(t.name).arg(secs / 60).arg(secs % 60);
            }
        }
    }
    m_ui->lblAutoPlanCounts->setText(text);
    m_ui->lblAutoPlanCounts->setToolTip(tip);
    m_ui->btnAutoRecord->setToolTip(tip);
}

void MCsPurlwavePro::onAutoRecordClicked()
{
    if (m_manager->isRunning())
        return;
    if (!checkAudioDevicesAvailable(true, QString()))
        return;
    QStringList formats;
    for (const MCsAudioFileFormat &f : getSupportedAudioFileFormats())
        formats.append(f.extUpper);
    QString language = m_ui->languageComboBox->currentData().toString();
    if (language.isEmpty())
        language = QStringLiteral("en");
    QString error;
    switch (m_manager->launch(language, MCsAppSettings::instance().outputFormat(), formats, &error)) {
    case MCsManagerLauncher::ProgramMissing:
        QMessageBox::warning(this, tr("Error"), tr("Tallowick was not found in the program directory."),
                             QMessageBox::Ok);
        return;
    case MCsManagerLauncher::ParameterFileFailed:
        qWarning().noquote() << "Parameter file not written:" << error;
        QMessageBox::warning(this, tr("Error"), tr("Failed to create temporary parameter file."));
        return;
    case MCsManagerLauncher::Launched:
        break;
    }
    m_ui->btnAutoRecord->setEnabled(false);
    m_overlay->showMessage(tr("Launching Scheduler Manager, please wait..."));
}

void MCsPurlwavePro::setupManagerLauncher()
{
    m_manager = new MCsManagerLauncher(this);
    // The manager's window takes over; the recorder comes back when it ends.
    connect(m_manager, &MCsManagerLauncher::takenOver, this, [this] {
        m_overlay->hide();
        hide();
    });
    connect(m_manager, &MCsManagerLauncher::finished, this, [this] {
        if (!m_ui || m_shutDown)
            return;
        m_overlay->hide();
        show();
        raise();
        activateWindow();
        m_ui->btnAutoRecord->setEnabled(true);
        refrehshTaskStatus();
    });
    connect(m_manager, &MCsManagerLauncher::failedToStart, this, [this](const QString &text) {
        m_overlay->hide();
        m_ui->btnAutoRecord->setEnabled(true);
        QMessageBox::warning(this, tr("Error"), tr("Failed to launch Scheduler Manager:\n%1").arg(text),
                             QMessageBox::Ok);
    });
}


void MCsPurlwavePro::onShowVoice2TextPanelClicked()
{
    if (!m_subtitlePanel)
        return;
    if (m_subtitlePanel->isVisible()) {
        m_subtitlePanel->hide();
        return;
    }
    // Opens docked at the window's left edge.
    m_subtitlePanel->m_dockEnabled = true;
    m_subtitlePanel->dockBesideParent();
    m_subtitlePanel->m_dockToRight = false;
    m_subtitlePanel->dockBesideParent();
    m_subtitlePanel->show();
    m_subtitlePanel->dockBesideParent();
    m_subtitlePanel->raise();
    m_subtitlePanel->activateWindow();
}
void MCsPurlwavePro::onPlayMusic()
{
    if (!m_playerDialog)
        return;
    if (m_playerDialog->isVisible()) {
        m_playerDialog->hide();
        return;
    }
    showPlayerDocked();
}

void MCsPurlwavePro::showPlayerDocked()
{
    // Docked at the window's right edge, in the output folder.
    m_playerDialog->m_dockEnabled = true;
    m_playerDialog->updateDockPosition();
    m_playerDialog->m_dockOnRight = true;
    m_playerDialog->updateDockPosition();
    m_playerDialog->showWithDirectory(m_ui->edtDirectory->text());
}

// ------------------------------------------------------------------ levels

void MCsPurlwavePro::updateVolumeLevel(const QByteArray &pcm, const QAudioFormat &format)
{
    const int threshold = MCsAppSettings::instance().silenceThresholdDb();
    double level = 0.0;
    IsSilent(pcm, format, level, threshold);
    const int value = static_cast<int>(level);
    m_ui->m_VolumeLevel->setValue(value);
    const int band = volumeBand(value);
    m_ui->m_VolumeStatusNote->setText(band == 0 ? tr("Silent ( < %1)").arg(threshold) : QString());
    // Setting a style sheet re-polishes the widget even when it is the same
    // text: only a change of band sets it.
    const QString noteStyle = QLatin1String(kVolumeTextColours[band]);
    if (m_ui->m_VolumeStatusNote->styleSheet() != noteStyle)
        m_ui->m_VolumeStatusNote->setStyleSheet(noteStyle);
    const QString barStyle = volumeBarStyle(band);
    if (m_ui->m_VolumeLevel->styleSheet() != barStyle)
        m_ui->m_VolumeLevel->setStyleSheet(barStyle);
}

int MCsPurlwavePro::volumeBand(int level)
{
    int band = 0;
    for (int floor : kVolumeBandFloors)
        if (level >= floor)
            ++band;
    return band;
}

QString MCsPurlwavePro::volumeBarStyle(int band)
{
    band = std::clamp(band, 0, 4);
    return QString::fromLatin1(kVolumeBarTemplate)
        .replace(QLatin1String("__BG_COLOR__"), QLatin1String(kVolumeChunkColours[band]));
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
    // The note wraps to as many lines as its language needs: it asks for the
    // height of those lines, and the window grows to give them room instead
    // of squeezing the rows above it.
    QLayout *layout = centralWidget() ? centralWidget()->layout() : nullptr;
    if (!layout || !m_ui)
        return;
    QLabel *note = m_ui->m_splitModeNote;
    // Before the first layout the note's width follows from the window's:
    // the body's and the output box's side margins.
    const int width = note->width() > 0 && note->testAttribute(Qt::WA_WState_Visible)
                          ? note->width()
                          : this->width() - kNoteSideMarginsPx;
    note->setMinimumHeight(note->text().isEmpty() ? 0 : note->heightForWidth(std::max(1, width)));
    layout->invalidate();
    layout->activate();
    const int need = std::max(layout->totalMinimumSize().height(), MCsPurlwaveProForm::kHeight);
    setMinimumHeight(need);
    if (height() < need)
        resize(this->width(), need);
}

void MCsPurlwavePro::onMicSendHumanVoiceSegs(int, const QString &deviceId, const QString &, const QByteArray &pcmData,
                                             const QAudioFormat &format)
{
    double meter = 0.0;
    if (!m_ui->rbPCSounds->isChecked()) {
        const double db = measureRmsDbfs(pcmData, format, kMicMeasureThresholdDb).dbfs;
        m_micSmoothedDb = smoothMicDbfs(m_micSmoothedDb, db);
        meter = micMeterLevel(m_micSmoothedDb);
        if (m_micSmoothedDb > kMicCountFloorDb) {
            if (meter < kMicQuietMeter) {
                if (++m_micQuietCount >= kMicQuietLimit && !m_micWarned) {
                    m_micWarned = true;
                    qDebug() << "[AudioLevel]" << "Mic volume too low:" << m_micSmoothedDb << "dBFS" << "device:" << deviceId;
                    m_ui->m_micSoundNote->setStyleSheet(QStringLiteral("color: red;"));
                    m_ui->m_micSoundNote->setText(tr("Mic volume too low"));
                    m_ui->m_toolLowNote->show();
                }
            } else {
                m_micQuietCount = 0;
                m_micWarned = false;
                m_ui->m_micSoundNote->setStyleSheet(QStringLiteral("color: green;"));
                m_ui->m_micSoundNote->setText(tr("Mic volume normal"));
                m_ui->m_toolLowNote->hide();
            }
        }
    }
    m_ui->m_micMeter->setLevel(meter);
}

// ------------------------------------------------------------ voice to text

void MCsPurlwavePro::setupVoiceToText()
{
    applyNoSpeechThreshold();
    m_voiceLink = new MCsVoiceToTextLink(this, m_voiceController.get(), m_overlay, &m_startupCoordinator,
                                         m_ui->m_cbEnableVoice2Text, isUnattended(), this);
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
    if (m_subtitlePanel)
        m_subtitlePanel->addSegment(seg);
    emit voice2TextSegment(seg);
}

void MCsPurlwavePro::updateVoice2TextResultAllAtStop(const QList<MCsVoiceSegment> &allResults)
{
    // The recogniser keeps every result since the program started; the panel
    // shows this recording's only (the session that just stopped).
    const QList<MCsVoiceSegment> mine =
        MCsVoiceToTextLink::segmentsOfSession(allResults, m_voiceController->currentSession());
    if (m_subtitlePanel)
        m_subtitlePanel->mergeAllSegments(mine);
    emit voice2TextAllResults(mine);
}
