#include "recorder/mainwindow/MCsPurlwavePro.h"

#include "recorder/app/LinkButton.h"
#include "recorder/app/MCsAboutDialog.h"
#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/MCsLogViewerDialog.h"
#include "recorder/app/MCsUserOpLogManager.h"
#include "recorder/capture/MCsAudioFileFormat.h"
#include "recorder/capture/MCsAudioInputSourceDataCollector.h"
#include "recorder/capture/MCsPcmMeasures.h"
#include "recorder/dialogs/MCsLevelMeter.h"
#include "recorder/dialogs/MCsOverlayMask.h"
#include "recorder/dialogs/MCsRecordSettingsDialog.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/mainwindow/MCsRunReport.h"
#include "recorder/mainwindow/MCsSplitModeEstimator.h"
#include "recorder/mainwindow/MCsWaveformReverseWidget.h"
#include "recorder/mainwindow/MCsWindowDevices.h"
#include "recorder/pipeline/MCsPLAudioPipeline.h"
#include "recorder/pipeline/MCsPLAudioPipelineManager.h"
#include "recorder/pipeline/MCsPL_AudioFileAutoEncoder.h"
#include "recorder/pipeline/MCsPL_Frame2FileSearchTool.h"
#include "recorder/pipeline/MCsPLRecordingSetup.h"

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
#include <QLineEdit>
#include <QMediaDevices>
#include <QSet>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QShortcut>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QThread>
#include <QUrl>

#include "recorder/pipeline/MCsAudioWebtrcProcessEngine4OneThread.h"
#include "recorder/voice/InferWorker.h"
#include "recorder/voice/MCsPLVoiceToTextPusher.h"
#include "recorder/voice/MCsPL_BasicWebrtc4Voice2TextProcessor.h"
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

constexpr int kRecordingPoolItems = 50;
constexpr int kTranscribePoolItems = 20;
constexpr int kRecordingChunkMs = 200;
constexpr const char *kRecordingPipeline = "recording";
constexpr const char *kTranscribePipeline = "transcribe";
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

// The scheduler manager and what it is told about the recorder.
constexpr const char *kManagerProgram = "Tallowick";
constexpr const char *kManagerTaskType = "task_type.audio_record";
constexpr const char *kManagerProgramName = "Vasko Purlwave X";
constexpr const char *kManagerParamTemplate = "audio_record_params_XXXXXX.json";
constexpr int kManagerHideDelayMs = 2500;

enum { IconInformation = QMessageBox::Information, IconWarning = QMessageBox::Warning,
       IconCritical = QMessageBox::Critical, IconAbout = 100 };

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

QAudioFormat toQAudioFormat(const MCsAudioFormat &f)
{
    QAudioFormat q;
    q.setSampleRate(f.sampleRate);
    q.setChannelCount(f.channels);
    q.setChannelConfig(QAudioFormat::ChannelConfigUnknown);
    if (f.isFloat)
        q.setSampleFormat(QAudioFormat::Float);
    else if (f.bitsPerSample == 8)
        q.setSampleFormat(QAudioFormat::UInt8);
    else if (f.bitsPerSample == 32)
        q.setSampleFormat(QAudioFormat::Int32);
    else
        q.setSampleFormat(QAudioFormat::Int16);
    return q;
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
    m_ui = new MCsPurlwaveProForm;
    m_ui->setupUi(this);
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

    m_elapsedLabel = new QLabel(wave);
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
    for (const QAudioDevice &d : QMediaDevices::audioInputs())
        m_knownInputIds.append(QString::fromUtf8(d.id()));
    connect(m_mediaDevices, &QMediaDevices::audioInputsChanged, this, &MCsPurlwavePro::onAudioInputsChanged);
    connect(m_mediaDevices, &QMediaDevices::audioOutputsChanged, this, &MCsPurlwavePro::onAudioOutputsChanged);

    setupVoiceToText();
    m_voiceToTextEnabled = settings.voiceToTextEnabled() && m_voiceController->isWhisperAvailable();
    if (m_voiceToTextEnabled) {
        m_ui->m_cbEnableVoice2Text->setChecked(true);
        if (m_runId.isEmpty()) {
            if (!initVoice2TextModel(true))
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
    m_voicePusher.reset();
    m_voiceController.reset();
    m_encoder.reset();
    m_fileMap.reset();
    delete m_pipelineManager;
    m_pipelineManager = nullptr;
    delete m_collector;
    m_collector = nullptr;
}

void MCsPurlwavePro::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    // A recording still running is ended in order first: the pipelines flush
    // and the encoder closes its files before capture goes away.
    if (!isIdle() || m_stopping) {
        qInfo() << "Window closing while recording: stopping the recording first";
        if (!m_stopping)
            stopRecording(false, false, QString());
        finishStopRecording(m_pendingStop.generation);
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
    if (m_collector) {
        m_collector->stop();
        delete m_collector;
        m_collector = nullptr;
    }
    onCloseModel(true);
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
    setWindowTitle(tr("Vasko Purlwave X"));
    updateTargetLanguageLink();
    if (paused)
        m_ui->btnPause->setText(tr("Resume"));
    onRecordStatusChanged(NotPaused, NotPaused);
    updateSourceStatus();
    refreshRecentActivity();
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

qint64 MCsPurlwavePro::recordedMs() const
{
    return m_recordedBeforeMs + (m_segmentTimer.isValid() ? m_segmentTimer.elapsed() : 0);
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
    m_ui->btnAutoRecord->setEnabled(!recording && m_statusQueries == 0 && !m_managerProcess);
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

qint64 MCsPurlwavePro::bytesForDuration(const QAudioFormat &format, qint64 ms)
{
    if (format.sampleRate() <= 0 || format.channelCount() <= 0)
        return 0;
    return static_cast<qint64>(format.sampleRate() * (static_cast<double>(ms) / 1000.0) * format.channelCount()
                               * format.bytesPerSample());
}

QAudioFormat MCsPurlwavePro::captureFormat() const
{
    if (!m_collector)
        return {};
    return toQAudioFormat(m_collector->format());
}

void MCsPurlwavePro::initPipelineManager()
{
    delete m_pipelineManager;
    m_pipelineManager = new MCsPLAudioPipelineManager(this);
    connect(m_pipelineManager, &MCsPLAudioPipelineManager::pipelineFailed, this,
            &MCsPurlwavePro::handlePipelineFailure);
    connect(m_pipelineManager, &MCsPLAudioPipelineManager::stopped, this, [this] {
        const int generation = m_awaitedStop;
        m_awaitedStop = 0;
        if (generation != 0)
            finishStopRecording(generation);
    });
    connect(m_pipelineManager, &MCsPLAudioPipelineManager::dataProcessedFailed, this,
            [](qint64 id, int cnt, const QString &name, const QString &reason) {
                qDebug() << id << " cnt: " << cnt << " " << "Pipeline" << name << "dataProcessedFailed:" << reason;
            });
    connect(m_pipelineManager, &MCsPLAudioPipelineManager::dataProcessedIgnore, this,
            [](qint64 id, int cnt, const QString &name, const QString &reason) {
                qDebug() << id << " cnt: " << cnt << " " << "Pipeline" << name << "dataProcessedIgnore:" << reason;
            });
    m_fileMap = QSharedPointer<MCsPL_Frame2FileSearchTool>::create();
}

void MCsPurlwavePro::onStartClicked()
{
    QString failure;
    if (!startRecording(&failure) && isUnattended() && !failure.isEmpty()) {
        // An unattended start that fails ends the run here: report it and go.
        MCsUserOpLogManager::instance().append(MCsUserOpLogManager::Schedule, failure, false);
        reportRun(true, failure);
        m_autoStartInProgress = false;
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
    if (!isIdle() || m_stopping)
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
    if (!m_collector || !m_collector->isRunning())
        return refuse(appendErrorReason(tr("Failed to initialize audio pipeline!")));

    settings.setOutputDirectory(folder);
    if (m_subtitlePanel) {
        m_subtitlePanel->m_saveDirectory = folder;
        m_subtitlePanel->m_saveBaseName = QStringLiteral("session_detail");
    }
    if (m_ui->edtDirectory->text() != folder)
        m_ui->edtDirectory->setText(folder);

    m_recordingAutoStarted = m_autoStartInProgress;
    setRecordingUiState(true);
    m_levelBuffer.clear();
    m_pipelineFailureHandled = false;
    startRecordingPipelines();

    if (!m_pipelineManager->isRunning()) {
        // Nothing would ever be written: undo the start instead of leaving a
        // recording on screen that records nothing.
        qDebug() << "start pipeline Manager failed!";
        stopRecordingPipelines();
        setRecordingUiState(false);
        onRecordStatusChanged(NotPaused, NotPaused);
        return refuse(tr("start pipeline Manager failed!"));
    }

    m_recordedBeforeMs = 0;
    m_segmentTimer.start();
    m_clockTimer->start(kClockIntervalMs);
    m_recordStartTime = QDateTime::currentDateTime();
    m_waveform->setRecordingMark();
    m_waveform->startShowWave();
    onRecordStatusChanged(NotPaused, NotPaused);
    MCsUserOpLogManager::instance().append(userOpModule(m_recordingAutoStarted),
                                           tr("Recording started in %1.").arg(folder), true);
    return true;
}

void MCsPurlwavePro::startRecordingPipelines()
{
    MCsAppSettings &s = MCsAppSettings::instance();
    m_fileMap->clear();

    auto pre = QSharedPointer<MCsPL_ManagerPreprocessor>::create(MCsPLRecordingSetup::preprocessorParams(s));
    if (!m_pipelineManager->isRunning())
        m_pipelineManager->setPreprocessor(pre);
    connect(pre.data(), &MCsPL_ManagerPreprocessor::pauseStateChanged, this, &MCsPurlwavePro::onRecordStatusChanged,
            Qt::QueuedConnection);

    const QAudioFormat format = captureFormat();
    const double chunk = static_cast<double>(bytesForDuration(format, kRecordingChunkMs));
    qDebug() << "Bytes per ms for recording pipeline:" << chunk;
    auto recording = QSharedPointer<MCsPLAudioPipeline>::create(QString::fromLatin1(kRecordingPipeline),
                                                                kRecordingPoolItems, static_cast<int>(chunk),
                                                                kRecordingChunkMs, this);

    m_encoder = QSharedPointer<MCsPL_AudioFileAutoEncoder>::create(MCsPLRecordingSetup::encoderParams(s, m_fileMap));
    recording->setPostProcessor(m_encoder);
    recording->start();
    m_pipelineManager->addPipeline(QString::fromLatin1(kRecordingPipeline), recording);

    m_voiceToTextEnabled = s.voiceToTextEnabled() && m_voiceController->isInitialized();
    if (m_voiceToTextEnabled) {
        const int chunkMs = voiceToTextChunkMs(s.voiceToTextLanguage());
        const int voiceChunk = static_cast<int>(bytesForDuration(format, chunkMs));
        qDebug() << "Bytes per ms for voice2text pipeline:" << voiceChunk;
        auto transcribe = QSharedPointer<MCsPLAudioPipeline>::create(QString::fromLatin1(kTranscribePipeline),
                                                                     kTranscribePoolItems, voiceChunk, chunkMs, this);
        auto gate = QSharedPointer<MCsPL_BasicWebrtc4Voice2TextProcessor>::create(
            new MCsAudioWebtrcProcessEngine4OneThread(false, false, 0, false, 0, false, true, 0, false), true, true,
            -40.0);
        gate->reset();
        transcribe->setPreprocessStage(gate);
        m_voicePusher = QSharedPointer<MCsPLVoiceToTextPusher>::create(m_fileMap, m_voiceController.get());
        transcribe->setPostProcessor(m_voicePusher);
        if (!m_voiceController->start(s.voiceToTextLanguage(), format))
            qWarning() << "[V2T] recognition did not start:" << m_voiceController->lastError();
        transcribe->start();
        m_pipelineManager->addPipeline(QString::fromLatin1(kTranscribePipeline), transcribe);
    }

    if (m_pipelineManager->pipelineCount() > 0 && !m_pipelineManager->startAll())
        qDebug() << "start pipeline Manager failed!";
}

// ------------------------------------------------------ pump, pause, stop

void MCsPurlwavePro::processVoicePipelines()
{
    if (!m_collector || !m_collector->isRunning())
        return;
    const qint64 available = m_collector->bytesAvailable();
    if (available <= 0)
        return;
    const QAudioFormat format = captureFormat();
    if (format.sampleRate() <= 0 || format.channelCount() <= 0)
        return;
    const qint64 frameBytes = static_cast<qint64>(format.channelCount()) * format.bytesPerSample();
    const qint64 bufferedMs = (available / frameBytes) * 1000 / format.sampleRate();
    if (bufferedMs < kPumpIntervalMs)
        return;
    const QByteArray block = m_collector->readAll();
    if (block.isEmpty())
        return;

    // The waveform shows the newest 50 ms of the block, in whole frames.
    const qint64 tail = bytesForDuration(format, kWaveformTailMs) / frameBytes * frameBytes;
    m_waveform->updateWaveform(block.size() > tail ? block.right(tail) : block);

    m_levelBuffer.append(block);
    const qint64 levelBytes = bytesForDuration(format, kLevelWindowMs) / frameBytes * frameBytes;
    if (m_levelTimer.elapsed() >= kLevelWindowMs && m_levelBuffer.size() >= levelBytes) {
        updateVolumeLevel(m_levelBuffer.right(levelBytes), format);
        m_levelBuffer.clear();
        m_levelTimer.restart();
    }

    if (!isPaused() && !m_stopping && m_pipelineManager && m_pipelineManager->pipelineCount() > 0
        && m_pipelineManager->isRunning())
        m_pipelineManager->pushToAll(block, format);
}

void MCsPurlwavePro::updateTimer()
{
    m_elapsedLabel->setText(elapsedText(recordedMs()));
}

void MCsPurlwavePro::onPauseClicked()
{
    if (isIdle() || m_stopping) {
        qDebug() << "Not in recording mode! can not pause/resume";
        return;
    }
    if (isPaused()) {
        m_ui->btnPause->setIcon(QIcon(QStringLiteral(":/res/pause.png")));
        m_ui->btnPause->setText(tr("Pause"));
        m_waveform->setRecordingMark();
        m_segmentTimer.start();
        m_clockTimer->start(kClockIntervalMs);
    } else {
        m_ui->btnPause->setIcon(QIcon(QStringLiteral(":/res/play.png")));
        m_ui->btnPause->setText(tr("Resume"));
        m_waveform->clearRecordingMark();
        m_recordedBeforeMs += m_segmentTimer.isValid() ? m_segmentTimer.elapsed() : 0;
        m_segmentTimer.invalidate();
        m_clockTimer->stop();
        updateTimer();
    }
    onRecordStatusChanged(NotPaused, NotPaused);
}

void MCsPurlwavePro::onStopClicked()
{
    stopRecording(false, false, QString());
}

QString MCsPurlwavePro::limitDetail(const QString &reason)
{
    QString detail = reason;
    detail.remove(QLatin1String(kLimitPrefix) + QLatin1Char('|'));
    return detail;
}

void MCsPurlwavePro::handlePipelineFailure(qint64 frameId, int frameCount, const QString &pipelineName,
                                           const QString &reason)
{
    if (m_pipelineFailureHandled)
        return;
    m_pipelineFailureHandled = true;
    if (reason.startsWith(QLatin1String(kLimitPrefix))) {
        const QString message = tr("The stopping condition has been met, and the recording program has stopped!")
            + QStringLiteral("\n\n") + tr("Reason :") + QLatin1Char(' ') + limitDetail(reason);
        MCsUserOpLogManager::instance().append(userOpModule(m_recordingAutoStarted), message, true);
        stopRecording(true, false, message);
        return;
    }
    const QString message = tr("A serious error occurred in the processing workflow!  The program cannot continue "
                               "running. Please try restarting or updating the software to resolve this issue!")
        + QStringLiteral("\n\n") + pipelineName + QStringLiteral(", ") + reason;
    if (m_stopping) {
        // The stop itself failed (a stage stuck while stopping, its queued
        // audio given up): the stop under way ends as this error, not as a success.
        m_pendingStop.isError = true;
        m_pendingStop.showMessage = true;
        m_pendingStop.message = m_pendingStop.message.isEmpty()
            ? message : m_pendingStop.message + QStringLiteral("\n\n") + message;
    } else {
        stopRecording(true, true, message);
    }
    qDebug() << frameId << " cnt: " << frameCount << " " << "Pipeline" << pipelineName << "failed:" << reason;
}

void MCsPurlwavePro::stopRecording(bool showMessage, bool isError, const QString &message)
{
    if (m_stopping || isIdle())
        return;
    m_stopping = true;
    m_pendingStop = PendingStop{++m_stopGeneration, showMessage, isError, message, m_recordingAutoStarted};
    m_autoStartInProgress = false;
    m_waveform->clearRecordingMark();
    m_clockTimer->stop();
    if (!isPaused())
        m_recordedBeforeMs += m_segmentTimer.isValid() ? m_segmentTimer.elapsed() : 0;
    m_segmentTimer.invalidate();

    auto *dialog = new QProgressDialog(tr("Stopping recording processes ... "), QString(), 0, 0, this);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setCancelButton(nullptr);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->show();
    m_stopDialog = dialog;
    const int generation = m_pendingStop.generation;
    QTimer::singleShot(0, this, [this, generation] { stopPipelinesThenFinish(generation); });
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
    if (m_stopping)
        return; // the stop under way quits when it ends
    if (!isIdle()) {
        const QString message =
            tr("The recording was stopped because the program was asked to end (%1).").arg(cause);
        MCsUserOpLogManager::instance().append(userOpModule(m_recordingAutoStarted), message, true);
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
    m_autoStartInProgress = false;
    close();
    quitApplication();
}

void MCsPurlwavePro::stopPipelinesThenFinish(int generation)
{
    if (!m_stopping || generation != m_pendingStop.generation)
        return;
    // The recogniser gets its bounded time to finish what is queued while the
    // transcribe pipeline still runs; the wait keeps the window painting, and
    // anything it let happen (the window closing) may have ended the stop.
    drainRecognition();
    if (!m_stopping || generation != m_pendingStop.generation)
        return;
    // The pipelines' threads end while the window goes on painting the busy
    // dialog; their `stopped` signal finishes the stop.
    if (m_pipelineManager && m_pipelineManager->pipelineCount() > 0 && m_pipelineManager->stopAllAsync()) {
        m_awaitedStop = generation;
        return;
    }
    finishStopRecording(generation);
}

bool MCsPurlwavePro::waitForRecognition(const std::function<bool()> &busy, const std::function<int()> &queued,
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
        QCoreApplication::processEvents(QEventLoop::AllEvents, sliceMs);
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(sliceMs, std::max<qint64>(1, maxMs - waited.elapsed()))) / 10 + 1);
    }
    return true;
}

void MCsPurlwavePro::finishStopRecording(int generation)
{
    // A stop finished early (the window closed meanwhile) leaves its posted
    // second step with nothing to do.
    if (!m_stopping || generation != m_pendingStop.generation)
        return;
    m_pendingStop.generation = 0;

    stopRecordingPipelines();
    if (m_voiceToTextEnabled)
        endRecognition();
    m_voicePusher.reset();
    // Read after the pipelines ended: a failure of their stop changes the outcome.
    const PendingStop stop = m_pendingStop;

    bool isError = stop.isError;
    QString message = stop.message;
    bool showMessage = stop.showMessage;
    if (isUnattended() && m_lastFiles.isEmpty()) {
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
    m_stopping = false;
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

void MCsPurlwavePro::stopRecordingPipelines()
{
    qDebug() << "Stopping pipelines ...";
    m_lastFiles.clear();
    if (m_pipelineManager && m_pipelineManager->pipelineCount() > 0) {
        qDebug() << "Stopping pipeline manager ...";
        m_pipelineManager->stopAll();
        qDebug() << "unregister pipelines ...";
        for (const char *name : {kTranscribePipeline, kRecordingPipeline})
            if (auto p = m_pipelineManager->takePipeline(QString::fromLatin1(name)))
                p->stop();
        if (m_encoder) {
            const QStringList files = m_encoder->sessionFiles();
            const double seconds = m_encoder->sessionTotalSeconds();
            const qint64 bytes = m_encoder->sessionTotalBytes();
            if (!files.isEmpty()) {
                m_lastFiles = files;
                if (m_playerDialog && !m_shutDown) {
                    m_playerDialog->m_dockEnabled = true;
                    m_playerDialog->updateDockPosition();
                    m_playerDialog->m_dockOnRight = true;
                    m_playerDialog->updateDockPosition();
                    m_playerDialog->setFileList(files);
                    m_playerDialog->showWithDirectory(m_ui->edtDirectory->text());
                }
                MCsUserOpLogManager::instance().append(
                    userOpModule(m_pendingStop.autoStarted || m_recordingAutoStarted),
                    tr("Recording stopped. %1 files. Duration %2. Total %3.")
                        .arg(files.size())
                        .arg(formatDuration(seconds), formatFileSize(bytes)),
                    true);
            }
        }
    }
    m_encoder.reset();
    refreshRecentActivity();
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
    if (isIdle() || m_stopping) {
        updateSourceStatus();
        return;
    }
    // Capture would go on with silence in place of the lost source: end the
    // recording here, keep what was recorded, and say why.
    const QString message = tr("The recording stopped because an audio source was lost.") + QStringLiteral("\n\n")
        + tr("Reason :") + QLatin1Char(' ') + reason + QStringLiteral("\n\n")
        + tr("The audio recorded before the loss is kept in the files.");
    if (!isUnattended()) // a scheduled run's stop writes its error entry itself
        MCsUserOpLogManager::instance().append(userOpModule(m_recordingAutoStarted), message, false);
    stopRecording(true, true, message);
}

void MCsPurlwavePro::startRecordingAsAuto()
{
    qInfo().noquote() << "[AutoStart] startRecordingAsAuto for run" << m_runId;
    m_autoStartInProgress = true;
    m_startupCoordinator.reset();
    disconnect(&m_startupCoordinator, nullptr, this, nullptr);
    connect(&m_startupCoordinator, &MCsStartupCoordinator::allReady, this, [this] {
        disconnect(&m_startupCoordinator, nullptr, this, nullptr);
        onStartClicked();
    });
    connect(&m_startupCoordinator, &MCsStartupCoordinator::startupFailed, this,
            [this](const QString &name, const QString &reason) {
                disconnect(&m_startupCoordinator, nullptr, this, nullptr);
                const QString message = QStringLiteral("[AutoStart] Startup aborted due to: ") + name
                    + QStringLiteral(" - ") + reason;
                qCritical().noquote() << message;
                m_autoStartInProgress = false;
                reportRun(true, message);
                if (m_exitWhenDone) {
                    close();
                    quitApplication();
                }
            });
    if (MCsAppSettings::instance().voiceToTextEnabled() && !m_voiceController->isInitialized()) {
        m_startupCoordinator.addPrerequisite(
            QLatin1String(kVoiceInitPrerequisite), [this] { return initVoice2TextModel(true); },
            PrerequisitePolicy::Skippable, MCsStartupCoordinator::kDefaultTimeoutMs, [this](const QString &reason) {
                qWarning() << "[AutoStart] recording without voice-to-text:" << reason;
                MCsAppSettings::instance().setVoiceToTextEnabled(false);
                m_ui->m_cbEnableVoice2Text->setChecked(false);
            });
    }
    m_startupCoordinator.run();
}

// ---------------------------------------------------- sources and capture

void MCsPurlwavePro::setupInputSource()
{
    delete m_collector;
    m_collector = new MCsAudioInputSourceDataCollector(MCsAppSettings::instance().micMergeRatio(), this);
    connect(m_collector, &MCsAudioInputSourceDataCollector::sourceFailed, this,
            &MCsPurlwavePro::onCaptureSourceLost);
    connect(m_collector->builder(), &MCsMediaGraphBuilder::micVoiceSegmentDetected, this,
            &MCsPurlwavePro::onMicSendHumanVoiceSegs);
    updateDeviceButtons();
    if (checkAudioDevicesAvailable(false, QStringLiteral("setupInputSource")))
        applyInputSourceSettings(false, true);
}

void MCsPurlwavePro::setupRecordModeAndGetBestAudioFormat()
{
    MCsAppSettings &s = MCsAppSettings::instance();
    QString outputId = s.outputAudioPCDevID();
    if (outputId.isEmpty() || !MCsWindowDevices::isAvailable(outputId))
        outputId = MCsWindowDevices::defaultOutputId();
    QString inputId = s.inputMicDevID();
    if (inputId.isEmpty() || !MCsWindowDevices::isAvailable(inputId))
        inputId = MCsWindowDevices::defaultInputId();

    QStringList ids;
    switch (s.recordFromType()) {
    case 0:
        m_ui->rbPCSoundsMic->setChecked(true);
        ids << outputId << inputId;
        break;
    case 1:
        m_ui->rbPCSounds->setChecked(true);
        ids << outputId;
        break;
    case 2:
        m_ui->rbMicrophone->setChecked(true);
        ids << inputId;
        break;
    default:
        break;
    }
    const int formatIndex = m_ui->cmbFormat->findData(s.outputFormat(), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (formatIndex >= 0)
        m_ui->cmbFormat->setCurrentIndex(formatIndex);
    ids.removeAll(QString());
    if (!ids.isEmpty()) {
        m_preferredRecordingFormat = MCsWindowDevices::closestCommonFormat(ids);
    } else {
        qWarning() << "setupRecordModeAndGetBestAudioFormat: no valid device IDs, skipping format calculation.";
        m_preferredRecordingFormat = QAudioFormat();
    }
    qDebug() << "m_preferredRecordingFormat  => " << ", Sample Rate : " << m_preferredRecordingFormat.sampleRate()
             << ", Channels : " << m_preferredRecordingFormat.channelCount()
             << ", Bytes Per Sample(single) : " << m_preferredRecordingFormat.bytesPerSample();
}

MCsMicSourceConfig MCsPurlwavePro::buildMicSourceConfig(const QAudioDevice &device, double volume) const
{
    const MCsAppSettings &s = MCsAppSettings::instance();
    const bool mixed = m_ui->rbPCSoundsMic->isChecked();
    MCsMicSourceConfig c;
    c.device = device;
    c.volume = volume;
    c.apmEnabled = s.volumeGainEnabled() || s.noiseSuppressionEnabled() || mixed;
    c.frameMs = 10;
    c.echoCancellation = mixed;
    c.noiseSuppression = s.noiseSuppressionEnabled();
    const int mode = s.noiseSuppressionMode();
    c.noiseSuppressionLevel = (mode == 2) ? 1 : (mode == 3) ? 2 : 0;
    c.gainControl = s.volumeGainEnabled() || s.noiseSuppressionEnabled();
    c.gainLevel = s.volumeGainEnabled() ? s.volumeGainPercent() : 0;
    c.highPassFilter = false;
    return c;
}

void MCsPurlwavePro::applyInputSourceSettings(bool restartIfRunning, bool isInitRun)
{
    qDebug() << "=== applyInputSourceSettings ===" << "restartIfRunning:" << restartIfRunning << "isInitRun:" << isInitRun;
    if (!m_collector)
        return;
    MCsAppSettings &s = MCsAppSettings::instance();
    const bool wasRunning = m_collector->isRunning();
    if (wasRunning) {
        m_collector->stop();
        m_waveform->stopShowWave();
    }
    m_collector->clearSources();
    m_collector->setMicRatio(s.micMergeRatio());

    const QAudioFormat &pf = m_preferredRecordingFormat;
    if (pf.sampleRate() < 1 || pf.channelCount() < 1) {
        qWarning() << "[applyInputSourceSettings] m_preferredRecordingFormat is invalid, skipping setFormat().";
    } else {
        MCsAudioFormat f(pf.sampleRate(), pf.channelCount(), 16, false);
        if (pf.sampleFormat() == QAudioFormat::UInt8)
            f.bitsPerSample = 8;
        else if (pf.sampleFormat() == QAudioFormat::Int32)
            f.bitsPerSample = 32;
        else if (pf.sampleFormat() == QAudioFormat::Float) {
            f.bitsPerSample = 32;
            f.isFloat = true;
        }
        m_collector->setFormat(f);
    }

    // Microphone: the stored one, else the first real one, else the default.
    const MCsAppSettings::VolumeMap volumes = s.inputMicDevVolume();
    const QList<QAudioDevice> mics = MCsWindowDevices::microphones();
    QList<DeviceInfo> micEntries;
    for (const QAudioDevice &d : mics) {
        DeviceInfo e;
        e.id = QString::fromUtf8(d.id());
        e.name = d.description();
        micEntries.append(e);
    }
    const int micIndex = MCsWindowDevices::chooseMicrophone(micEntries, s.inputMicDevID(),
                                                            MCsWindowDevices::defaultInputId());
    const QAudioDevice mic = micIndex >= 0 ? mics.at(micIndex) : QAudioDevice();
    if (!mic.isNull() && QString::fromUtf8(mic.id()) != s.inputMicDevID())
        qDebug() << "[applyInputSourceSettings] Mic fallback:" << mic.description();
    const double micVolume = mic.isNull() ? 1.0 : volumes.value(QString::fromUtf8(mic.id()), 1.0);

    // Output: the stored endpoint when it can be captured now, else the first
    // real active endpoint, else the default one.
    const QString outputId = MCsWindowDevices::chooseOutput(MCsWindowDevices::activeOutputs(), s.outputAudioPCDevID(),
                                                            MCsWindowDevices::defaultOutputId());
    if (outputId != s.outputAudioPCDevID())
        qDebug() << "[applyInputSourceSettings] Output fallback:" << outputId;

    if (!mic.isNull())
        m_collector->addMicSource(buildMicSourceConfig(mic, micVolume));
    if (!outputId.isEmpty())
        m_collector->addLoopbackSource(outputId);

    using Collector = MCsAudioInputSourceDataCollector;
    const Collector::Mode mode = selectedMode();
    m_collector->setMode(mode);
    qDebug() << "Audio Pipeline Manager configured" << "Mode:" << Collector::modeToString(mode)
             << "Detected:" << Collector::modeToString(m_collector->detectedMode());

    const bool startAfter = (restartIfRunning && wasRunning) || isInitRun;
    runWithBusyDialog(tr("Initializing audio devices..."),
                      [this, startAfter] {
                          const bool rebuilt = m_collector->rebuild();
                          return rebuilt && startAfter ? m_collector->start() : rebuilt;
                      },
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
        for (const auto &lf : m_collector->builder()->loopbackSourceFormats()) {
            if (lf.format.sampleRate() != m_preferredRecordingFormat.sampleRate()
                || lf.format.channelCount() != m_preferredRecordingFormat.channelCount())
                qDebug() << "Loopback format mismatch - Device:" << lf.id << "SR:" << lf.format.sampleRate() << "vs"
                         << m_preferredRecordingFormat.sampleRate() << "CH:" << lf.format.channelCount() << "vs"
                         << m_preferredRecordingFormat.channelCount();
        }
        m_waveform->setFormat(toQAudioFormat(m_collector->format()));
        m_waveform->startShowWave();
    }
    updateSourceStatus();
}

void MCsPurlwavePro::updateDeviceButtons()
{
    // In the order of the stored "record from" values.
    QPushButton *buttons[] = {m_ui->btnChg_rbPCSoundsMic, m_ui->btnChg_rbPCSounds, m_ui->btnChg_rbMic};
    const int shown = MCsWindowDevices::recordFromType(selectedMode());
    for (int i = 0; i < 3; ++i)
        buttons[i]->setVisible(i == shown);
    if (shown >= 0)
        m_ui->m_micNote->setVisible(shown != 1);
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
    if (!m_collector || !m_ui)
        return;
    const MCsMediaGraphBuilder *b = m_collector->builder();
    const QStringList loop = b->loopbackDeviceIds();
    const QStringList mics = b->micDeviceIds();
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
    const QString reason = m_collector ? m_collector->lastError().trimmed() : QString();
    if (reason.isEmpty())
        return message;
    return message + QStringLiteral("\n\n") + tr("Reason:") + QLatin1Char(' ') + reason;
}

void MCsPurlwavePro::onChangeInputSource()
{
    if (!m_collector) {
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
    if (m_collector->isRunning()) {
        runWithBusyDialog(tr("Switching audio source..."), [this, mode] { return m_collector->switchMode(mode); },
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
    int mode = 0;
    if (m_ui->rbPCSounds->isChecked())
        mode = 1;
    else if (m_ui->rbMicrophone->isChecked())
        mode = 2;
    MCsRecordSettingsDialog dialog(mode, m_preferredRecordingFormat, inputId, s.inputMicDevVolume(), outputId,
                                   int(s.micMergeRatio() * 100), this);
    const bool wasRunning = m_collector && m_collector->isRunning();
    if (wasRunning) {
        // The dialog's meters open their own streams on the same devices.
        m_collector->stop();
        m_waveform->stopShowWave();
    }
    qDebug() << "onChooseDeviceClicked: wasRunning =" << wasRunning;
    const int result = dialog.exec();
    dialog.stopAllMonitors();

    const auto restart = [this](bool refreshStatus) {
        runWithBusyDialog(tr("Restarting audio pipeline..."), [this] { return m_collector && m_collector->start(); },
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
    const QString input = dialog.mode() != 1 ? dialog.selectedInputDeviceId() : inputId;
    const QString output = dialog.mode() != 2 ? dialog.selectedOutputDeviceId() : outputId;
    const MCsAppSettings::VolumeMap volumes = dialog.mode() != 1 ? dialog.inputVolumes() : s.inputMicDevVolume();
    const bool changed = (!inputId.isEmpty() && inputId != input) || (!outputId.isEmpty() && outputId != output)
                         || dialog.devicesChanged();
    qDebug() << "Selected input:" << input << "Selected output:" << output << "changed:" << changed;
    // A new volume or share lives in the capture graph's source and mixer
    // settings, so it must rebuild them as a device change does; a plain
    // restart would keep recording at the old level.
    const MCsAppSettings::VolumeMap oldVolumes = s.inputMicDevVolume();
    const float oldRatio = s.micMergeRatio();
    s.setInputMicDevID(input);
    s.setOutputAudioPCDevID(output);
    s.setInputMicDevVolume(volumes);
    const float ratio = std::clamp(dialog.micRatioPercent() / 100.0f, 0.05f, 0.95f);
    if (!qFuzzyCompare(ratio, oldRatio))
        s.setMicMergeRatio(ratio);
    const bool levelsChanged = s.inputMicDevVolume() != oldVolumes || !qFuzzyCompare(s.micMergeRatio(), oldRatio);
    loadSettings2UI();
    // Rebuilding the sources hands the stored share to the mixer.
    if (changed || levelsChanged)
        applyInputSourceSettings(false, wasRunning);
    else if (wasRunning)
        restart(true);
}

void MCsPurlwavePro::onSettingsClicked(int initialTab)
{
    MCsSettingsDialog dialog(this);
    MCsVoice2TextController *controller = m_voiceController.get();
    dialog.voiceEnvironment = [controller] { return MCsV2tEnvironmentBuilder::build(controller); };
    dialog.refreshV2tModelCombo();
    dialog.refreshV2tGpuDeviceCombo();
    dialog.loadV2tSettings();
    if (initialTab < MCsSettingsDialog::kKeepDefaultTab)
        dialog.initialTab = MCsSettingsDialog::TabIndex(initialTab);
    const QVariantMap snapshot = MCsAppSettings::instance().toVariantMap();
    if (dialog.exec() == QDialog::Accepted)
        applySettingsChanges(snapshot);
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
        if (!initVoice2TextModel(false)) {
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
    const bool hasInput = !MCsWindowDevices::microphones().isEmpty();
    const bool hasOutput = !MCsWindowDevices::activeOutputs().isEmpty() || !QMediaDevices::audioOutputs().isEmpty();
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
    const bool wasRunning = m_collector && m_collector->isRunning();
    loadSettings2UI();
    applyInputSourceSettings(false, wasRunning);
}

bool MCsPurlwavePro::autoSwitchToNewMic()
{
    QList<QString> ids;
    QList<QAudioDevice> fresh;
    for (const QAudioDevice &d : MCsWindowDevices::microphones()) {
        const QString id = QString::fromUtf8(d.id());
        ids.append(id);
        if (m_knownInputIds.contains(id))
            continue;
        if (MCsWindowDevices::isVirtual(true, id, d.description()))
            qDebug() << "[AudioInputChanged] New mic ignored because it is virtual:" << d.description() << id;
        else
            fresh.append(d);
    }
    m_knownInputIds = ids;
    if ((!m_ui->rbPCSoundsMic->isChecked() && !m_ui->rbMicrophone->isChecked()) || fresh.isEmpty())
        return false;
    QAudioDevice candidate = fresh.first();
    const QByteArray defId = QMediaDevices::defaultAudioInput().id();
    for (const QAudioDevice &d : fresh)
        if (d.id() == defId)
            candidate = d;
    const QString id = QString::fromUtf8(candidate.id());
    if (id == MCsAppSettings::instance().inputMicDevID())
        return false;
    if (!isIdle() || m_stopping) {
        // Swapping the microphone would restart capture (possibly in another
        // format) in the middle of a file; take it when the recording ends.
        qDebug() << "[AudioInputChanged] New mic deferred until the recording ends:" << candidate.description() << id;
        m_pendingMicId = id;
        return true;
    }
    qDebug() << "[AudioInputChanged] Auto switch mic to new physical device:" << candidate.description() << id;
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
    const bool wasRunning = m_collector && m_collector->isRunning();
    tell(IconAbout, title, text);
    m_deviceMessageShowing = false;
    if (!isIdle() || m_stopping) {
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
    // The sound server does not always fail a microphone stream whose source
    // went away; it just stops delivering. The device list tells.
    if (!isIdle() && !m_stopping && m_collector) {
        QSet<QByteArray> present;
        for (const QAudioDevice &d : QMediaDevices::audioInputs())
            present.insert(d.id());
        for (const auto &mic : m_collector->micDevices()) {
            if (!present.contains(mic.second.id())) {
                onCaptureSourceLost(mic.first, QStringLiteral("Microphone capture stopped: %1 is no longer available")
                                                   .arg(mic.second.description()));
                break;
            }
        }
    }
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
    m_ui->m_autoStopAfterMinutes->setValue(std::max(s.stopAfterNMinutes(), kMinStopAfterMinutes));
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
    // Keep the stored encoder values when the format offers them, else take
    // the format's best (or the neutral fall-backs for a format without lists).
    const QList<int> bitrates = getSupportedBitrates(format);
    if (bitrates.isEmpty())
        s.setAudioBitrate(-1);
    else if (!bitrates.contains(s.audioBitrate()))
        s.setAudioBitrate(*std::max_element(bitrates.cbegin(), bitrates.cend()));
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
        labels[i]->setText(line);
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
    if (!m_managerProcess && m_ui->btnContinue->isEnabled())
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

QString MCsPurlwavePro::managerProgram() const
{
    if (!m_managerProgram.isEmpty())
        return m_managerProgram;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kManagerProgram));
}

QString MCsPurlwavePro::managerParametersJson(const QString &defaultFormat, const QStringList &formats)
{
    QJsonObject outputFormat;
    outputFormat.insert(QStringLiteral("defaultValue"), defaultFormat);
    outputFormat.insert(QStringLiteral("options"), QJsonArray::fromStringList(formats));
    QJsonObject root;
    root.insert(QStringLiteral("outputFormat"), outputFormat);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

bool MCsPurlwavePro::writeManagerParameterFile(const QString &json, QString *error)
{
    // A private file with a fresh name: a fixed name in a shared folder could
    // be read, or planted in advance, by another user. QTemporaryFile creates
    // it owner-only (0600); the runtime folder is the user's own (0700).
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (!m_managerParamFile.isEmpty())
        QFile::remove(m_managerParamFile);
    m_managerParamFile.clear();
    QTemporaryFile file(QDir(folder).filePath(QLatin1String(kManagerParamTemplate)));
    file.setAutoRemove(false);
    if (!file.open()) {
        *error = file.errorString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = json.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        *error = file.errorString();
        file.remove();
        return false;
    }
    m_managerParamFile = file.fileName();
    return true;
}

void MCsPurlwavePro::onAutoRecordClicked()
{
    if (m_managerProcess)
        return;
    if (!checkAudioDevicesAvailable(true, QString()))
        return;
    QStringList formats;
    for (const MCsAudioFileFormat &f : getSupportedAudioFileFormats())
        formats.append(f.extUpper);
    QString language = m_ui->languageComboBox->currentData().toString();
    if (language.isEmpty())
        language = QStringLiteral("en");
    const QString program = managerProgram();
    if (!QFileInfo(program).isFile()) {
        QMessageBox::warning(this, tr("Error"), tr("Tallowick was not found in the program directory."),
                             QMessageBox::Ok);
        return;
    }
    QString error;
    if (!writeManagerParameterFile(managerParametersJson(MCsAppSettings::instance().outputFormat(), formats), &error)) {
        qWarning().noquote() << "Parameter file not written:" << error;
        QMessageBox::warning(this, tr("Error"), tr("Failed to create temporary parameter file."));
        return;
    }
    const QStringList arguments{QStringLiteral("--language"), language,
                                QStringLiteral("--task-type"), QLatin1String(kManagerTaskType),
                                QStringLiteral("--program-name"), QLatin1String(kManagerProgramName),
                                QStringLiteral("--program-path"),
                                QDir::toNativeSeparators(QCoreApplication::applicationFilePath()),
                                QStringLiteral("--program-parameters-file"),
                                QDir::toNativeSeparators(m_managerParamFile)};
    m_ui->btnAutoRecord->setEnabled(false);
    m_overlay->showMessage(tr("Launching Scheduler Manager, please wait..."));

    auto *process = new QProcess(this);
    m_managerProcess = process;
    process->setProgram(program);
    process->setArguments(arguments);
    connect(process, &QProcess::readyReadStandardOutput, this,
            [process] { qDebug() << "[Scheduler stdout]" << process->readAllStandardOutput(); });
    connect(process, &QProcess::readyReadStandardError, this,
            [process] { qDebug() << "[Scheduler stderr]" << process->readAllStandardError(); });
    connect(process, &QProcess::started, this, [this, process] {
        qDebug() << "Tallowick process started, waiting for its window...";
        QTimer::singleShot(kManagerHideDelayMs, this, [this, process] {
            // A manager that already ended has shown the window again; hiding
            // it now would leave the recorder invisible for good.
            if (m_managerProcess != process || process->state() == QProcess::NotRunning)
                return;
            m_overlay->hide();
            hide();
        });
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        // A crash after a good start ends through `finished`, which brings the window back.
        if (e == QProcess::FailedToStart && m_managerProcess == process)
            onTallowickError();
    });
    connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus) {
        qDebug() << "Scheduler exited with code:" << code;
        process->deleteLater();
        if (!m_ui || m_shutDown)
            return;
        if (m_managerProcess == process)
            m_managerProcess.clear();
        if (!m_managerParamFile.isEmpty()) {
            QFile::remove(m_managerParamFile);
            m_managerParamFile.clear();
        }
        m_overlay->hide();
        show();
        raise();
        activateWindow();
        m_ui->btnAutoRecord->setEnabled(true);
        refrehshTaskStatus();
    });
    process->start(QIODevice::ReadWrite);
    qDebug().noquote() << "Start Tallowick:" << program << "Arguments:" << arguments.join(QLatin1Char(' '));
}

void MCsPurlwavePro::onTallowickError()
{
    QProcess *process = m_managerProcess;
    const QString text = process ? process->errorString() : QString();
    qWarning().noquote() << "Tallowick failed to start:" << text;
    m_overlay->hide();
    if (process)
        process->deleteLater();
    m_managerProcess.clear();
    if (!m_managerParamFile.isEmpty()) {
        QFile::remove(m_managerParamFile);
        m_managerParamFile.clear();
    }
    m_ui->btnAutoRecord->setEnabled(true);
    QMessageBox::warning(this, tr("Error"), tr("Failed to launch Scheduler Manager:\n%1").arg(text), QMessageBox::Ok);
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
    // Opens docked at the window's right edge, in the output folder.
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
        MCsSplitModeEstimator(MCsSplitNoteInputs::fromSettings(MCsAppSettings::instance(), m_preferredRecordingFormat))
            .noteText();
    m_ui->m_splitModeNote->setText(note);
    m_ui->m_splitModeNote->setToolTip(note);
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
    m_voiceController = std::make_unique<MCsVoice2TextController>(QCoreApplication::applicationDirPath());
    applyNoSpeechThreshold();
    connect(m_voiceController.get(), &MCsVoice2TextController::initFinished, this,
            &MCsPurlwavePro::onInitVoice2TextModelFinished);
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

bool MCsPurlwavePro::initVoice2TextModel(bool silent)
{
    MCsAppSettings &s = MCsAppSettings::instance();
    const QString model = s.voiceToTextModelPath();
    if (!m_voiceController->isWhisperAvailable()) {
        if (!silent)
            tell(IconWarning, tr("Voice-to-Text GPU Backend Error"), m_voiceController->lastError());
        return false;
    }
    if (model.isEmpty() || !QFileInfo(model).isFile()) {
        qWarning() << "[V2T] no speech model file:" << model;
        if (!silent)
            tell(IconWarning, tr("Voice-to-Text Initialization Failed"),
                 tr("Voice-to-Text Initialization Failed! Reason:\n") + tr("Model file not found: %1").arg(model));
        return false;
    }
    QString gpuError;
    if (!m_voiceController->checkGpuBackend(gpuError))
        qDebug() << "[V2T] no usable GPU, running on CPU:" << gpuError;
    m_voiceController->initAsync(model, s.voiceToTextGpuDevice());
    return true;
}

void MCsPurlwavePro::onInitVoice2TextModelFinished(bool success, const QString &message)
{
    qDebug() << "[V2T] model initialisation finished:" << success << message;
    if (m_overlay)
        m_overlay->hide();
    MCsAppSettings &s = MCsAppSettings::instance();
    if (success) {
        qDebug() << "Voice-to-Text model initialized successfully.";
        s.setVoiceToTextEnabled(true);
    } else {
        m_ui->m_cbEnableVoice2Text->setChecked(false);
        s.setVoiceToTextEnabled(false);
        if (!m_autoStartInProgress)
            tell(IconWarning, tr("Voice-to-Text Initialization Failed"),
                 tr("Voice-to-Text Initialization Failed! Reason:\n") + message);
    }
    const QString name = QLatin1String(kVoiceInitPrerequisite);
    if (m_startupCoordinator.contains(name) && m_startupCoordinator.state(name) == PrerequisiteState::Running) {
        if (success)
            m_startupCoordinator.markReady(name);
        else
            m_startupCoordinator.markFailed(name, message);
    }
}

void MCsPurlwavePro::onEnableVoice2TextClicked(bool checked)
{
    MCsAppSettings &s = MCsAppSettings::instance();
    if (!checked) {
        s.setVoiceToTextEnabled(false);
        onCloseModel(true);
        return;
    }
    if (m_voiceController->isInitialized()) {
        s.setVoiceToTextEnabled(true);
        return;
    }
    // The model choice lives in the settings dialog; with a model already
    // chosen the switch loads it directly.
    s.setVoiceToTextEnabled(true);
    if (!initVoice2TextModel(false)) {
        s.setVoiceToTextEnabled(false);
        m_ui->m_cbEnableVoice2Text->setChecked(false);
    }
}

void MCsPurlwavePro::onCloseModel(bool showOverlay)
{
    Q_UNUSED(showOverlay);
    if (m_voiceController)
        m_voiceController->stop();
}

void MCsPurlwavePro::updateVoice2TextResult(const MCsVoiceSegment &seg)
{
    if (m_subtitlePanel)
        m_subtitlePanel->addSegment(seg);
    emit voice2TextSegment(seg);
}

void MCsPurlwavePro::updateVoice2TextResultAllAtStop(const QList<MCsVoiceSegment> &allResults)
{
    if (m_subtitlePanel)
        m_subtitlePanel->mergeAllSegments(allResults);
    emit voice2TextAllResults(allResults);
}

void MCsPurlwavePro::drainRecognition()
{
    if (!m_voiceToTextEnabled || !m_voiceController)
        return;
    auto worker = [this]() -> InferWorker * {
        QMutexLocker lock(&m_voiceController->mutex());
        return m_voiceController->workerLocked();
    };
    // Recognition keeps accepting: the transcribe pipeline hands over its
    // last, partial chunk as it stops, and the pusher waits for its results
    // before closing the subtitles (endRecognition then stops the worker).
    waitForRecognition([this, worker] { return worker() && m_voiceController->adapter()->isBusy(); },
                       [this] {
                           QMutexLocker lock(&m_voiceController->mutex());
                           InferWorker *w = m_voiceController->workerLocked();
                           return w ? w->queueSize() : 0;
                       },
                       kRecognitionWaitMs, kRecognitionSliceMs);
}

void MCsPurlwavePro::endRecognition()
{
    if (!m_voiceController)
        return;
    QMutexLocker lock(&m_voiceController->mutex());
    if (InferWorker *w = m_voiceController->workerLocked())
        w->clearQueue();
}
