#pragma once

#include "recorder/app/MCsStartupCoordinator.h"
#include "recorder/app/MCsUserOpLogManager.h"
#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"
#include "recorder/capture/sources/MCsMediaGraphBuilder.h"
#include "recorder/mainwindow/MCsLevelMeters.h"
#include "recorder/mainwindow/MCsManagerLauncher.h"
#include "recorder/pipeline/MCsPL_ManagerPreprocessor.h"
#include "recorder/schedlink/MCsScheduleStatus.h"
#include "recorder/voice/MCsVoiceSegment.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class IWaveformWidget;
class MCsAudioInputSourceDataCollector;
class MCsAudioPlayerDialog;
class MCsCaptureSources;
class MCsFormSettingsBinder;
class MCsSourceControls;
class MCsScheduleControls;
class MCsSidePanels;
class MCsRecordingSession;
struct MCsRecordingOutcome;
class MCsOverlayMask;
class MCsPLAudioPipelineManager;
class MCsPurlwaveProForm;
class MCsVoice2TextController;
class MCsVoiceToTextLink;
class MCsSubtitlePanel;
class QLabel;
class MCsAudioDeviceWatcher;
class QProgressDialog;
class QTimer;

// The recorder's main window: its form, meters and wiring. Owns capture
// (running from construction to shutdown) and the recording session, pumps
// PCM every 50 ms and drives a recording from Record to the end of Stop; the
// sources' controls, the form's settings, the scheduler link, voice-to-text
// and the docked panels are parts it delegates to. Interface thread only;
// the pipelines' and capture's signals reach it queued.
class MCsPurlwavePro : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr const char *kWindowSizeKey = "UI_MainWindowSize";
    static constexpr int kPumpIntervalMs = 50;
    static constexpr int kWaveformTailMs = 50;
    static constexpr int kClockIntervalMs = 100;
    // A scheduled run's start waits this long at most for a sound server that
    // is not there yet (or is coming back) and for the devices its return
    // lists, looking again this often; then it starts, or fails saying why.
    static constexpr int kRunStartWaitMs = 30000;
    static constexpr int kRunStartPollMs = 200;
    static constexpr int kActivityTimerMs = 120000;

    // persistSettings: store the window size on close and save the settings
    // after changes. exitWhenDone: quit with code 0 when a scheduled run ends
    // or is aborted. A non-empty runId marks a scheduled (unattended) run.
    MCsPurlwavePro(bool persistSettings, bool exitWhenDone, const QString &runId, QWidget *parent = nullptr);
    ~MCsPurlwavePro() override;

    // Installs the interface translation for a language code (one translator
    // for the whole process; "en" uses the built-in texts) and sets the layout
    // direction (right to left for "ar"). Never fails.
    static void applyLanguage(const QString &code);

    MCsVoice2TextController *voiceController() const { return m_voiceController.get(); }
    MCsSubtitlePanel *subtitlePanel() const;

signals:
    // Recognised text forwarded to whoever shows it (the subtitle panel).
    void voice2TextSegment(const MCsVoiceSegment &seg);
    void voice2TextAllResults(const QList<MCsVoiceSegment> &allResults);

public:

    bool persistSettings() const { return m_persistSettings; }
    bool exitWhenDone() const { return m_exitWhenDone; }
    QString runId() const { return m_runId; }

    // A scheduled run's stop time has come: the recording ends as a met stop
    // condition. False when nothing records yet (ask again once it does).
    bool stopAtRunStopTime(const QDateTime &stopAt);

    bool isPaused() const;
    bool isIdle() const;
    bool isStopping() const;
    // Time recorded so far in the current recording, pauses excluded: what
    // the files, limits and estimates count.
    qint64 recordedMs() const;
    // What the window's clock shows: the time since the recording started,
    // pauses included (a pause freezes the clock; after it the clock has
    // moved on by the pause). 0 while idle.
    qint64 elapsedMs() const;
    // The clock over the waveform.
    QLabel *elapsedLabel() const { return m_elapsedLabel; }
    // Runs a job behind an application-modal busy dialog; done gets its result.
    bool runWithBusyDialog(const QString &label, const std::function<bool()> &job,
                           const std::function<void(bool)> &done);

    // The recording and the capture sources the window drives.
    MCsRecordingSession *session() const { return m_session; }
    MCsCaptureSources *sources() const { return m_sources; }
    MCsAudioInputSourceDataCollector *collector() const;
    IWaveformWidget *waveform() const { return m_waveform; }
    MCsPurlwaveProForm *form() const { return m_ui; }
    MCsOverlayMask *overlay() const { return m_overlay; }
    MCsPLAudioPipelineManager *pipelineManager() const;
    // The capture mode the "record from" radio buttons choose; None when none is checked.
    MCsAudioInputSourceDataCollector::Mode selectedMode() const;
    QStringList lastRecordedFiles() const;
    MCsAudioPlayerDialog *playerDialog() const;
    QString pendingMicrophoneId() const;

    // Volume bar: the band (0 silent .. 4 loud) of a 0..100 level and the
    // bar's style sheet for a band.
    static int volumeBand(int level) { return MCsLevelMeters::volumeBand(level); }
    static QString volumeBarStyle(int band) { return MCsLevelMeters::volumeBarStyle(band); }
    // Shows the loudness of the newest half second of captured PCM.
    void updateVolumeLevel(const QByteArray &pcm, const QAudioFormat &format);
    // Rebuilds the split-mode note from the stored format and file limits.
    void updateSplitModeNote();
    // Sets the window's height to what its contents need at its width (up or
    // down), within the screen's available height.
    void fitHeightToContents();
    // Asks the scheduler service (on a pool thread) how many recording tasks
    // it holds and which start soon; the answer fills the status line.
    void refrehshTaskStatus();
    // The program started by "Auto Record"; tests point it at a stand-in.
    void setManagerProgram(const QString &path) { manager()->setProgram(path); }
    QString managerProgram() const { return manager()->program(); }
    // The parameter file handed to the manager that runs (removed once read).
    QString managerParameterFile() const { return manager()->parameterFile(); }
    // The process id of the manager started by "Auto Record" while it runs; 0 otherwise.
    qint64 managerProcessId() const { return manager()->processId(); }
    // One line of the recent-activity preview.
    static QString formatActivityEntry(const MCsUserOpLogViewItem &item);
    static QString managerParametersJson(const QString &defaultFormat, const QStringList &formats)
    {
        return MCsManagerLauncher::parametersJson(defaultFormat, formats);
    }

public slots:
    void onStartClicked();
    void onCloseModel(bool showOverlay = true);
    void onRecordStatusChanged(MCsPL_ManagerPreprocessorPauseState oldStatus,
                               MCsPL_ManagerPreprocessorPauseState newStatus);
    void writeUI2Settings();
    void onShowHomepage();
    void onShowAbout();
    void onChangeInputSource();
    void onEnableVoice2TextClicked(bool checked);
    void updateVoice2TextResult(const MCsVoiceSegment &seg);
    void updateVoice2TextResultAllAtStop(const QList<MCsVoiceSegment> &allResults);
    void onInitVoice2TextModelFinished(bool success, const QString &message);
    void onAutoRecordClicked();
    void onPauseClicked();
    void onStopClicked();
    void onBrowseClicked();
    void onOpenFolderClicked();
    void updateTimer();
    void onLanguageChanged(const QString &lang);
    void processVoicePipelines();
    void onShowVoice2TextPanelClicked();
    void onChooseDeviceClicked();
    // Runs the settings dialog (on the given tab; 6 keeps its first tab) and
    // applies what it stored when accepted.
    void onSettingsClicked(int initialTab = 6);
    void onPlayMusic();
    void onMicSendHumanVoiceSegs(int durationMs, const QString &deviceId, const QString &nodeId,
                                 const QByteArray &pcmData, const QAudioFormat &format);
    void onAudioInputsChanged();
    void onAudioOutputsChanged();
    // Begins a scheduled recording; main posts it once for a scheduled run.
    void startRecordingAsAuto();
    // A fatal start-up prerequisite failed: report the run as failed and,
    // when the run exits when done, quit.
    void onStartupFailed(const QString &name, const QString &reason);
    void stopRecording(bool showMessage, bool isError, const QString &message);
    // The program was asked to end from outside (logout, shutdown, the
    // service's time-out; cause names it): a recording stops in order as Stop
    // does, without boxes, a scheduled run reports its result, then the
    // program quits. Later calls are ignored.
    void endOnRequest(const QString &cause);

protected:
    void timerEvent(QTimerEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Hands the captured audio of at least minMs (0: whatever is there) to the
    // waveform, the meters and a running, unpaused recording.
    void pumpCapture(int minMs);
    MCsManagerLauncher *manager() const;
    void shutdown();
    void quitApplication();
    void setRecordingUiState(bool recording);
    void retranslate();

    bool startRecording(QString *failure);
    // A scheduled run's start once its prerequisites are ready: waits for
    // the sound server and the run's devices (kRunStartWaitMs at most), then
    // starts the recording.
    void startScheduledRecording();
    void tryScheduledStart();
    void initPipelineManager();
    void handlePipelineFailure(const QString &pipelineName, const QString &reason, bool duringStop);
    void finishStopRecording(const MCsRecordingOutcome &outcome);
    // Quits a run that closes the program when done after it failed: at once
    // when kept out of sight, else once its error box is closed.
    void quitAfterRunError(const QString &failure);
    void quitOnceClosed(QWidget *leftOpen);
    void reportRun(bool isError, const QString &message);
    // A capture source ended on its own (device unplugged or removed).
    void onCaptureSourceLost(const QString &nodeId, const QString &reason);

    void setupInputSource();


    void applySettingsChanges(const QVariantMap &snapshot);
    // writeUI2Settings for a change the user made on the form: what it
    // changes becomes the user's own, also in a scheduled run's window.
    void storeHandChange();
    void storeForm(bool byHand);
    void applyNoSpeechThreshold();
    void refreshRecentActivity();
    void setupConnections();
    void lockUnavailableControls();

    // A message for the user; an unattended run logs it instead of blocking
    // on a box. The box when it was left open (MCsWindowDialogs::show).
    QWidget *tell(int icon, const QString &title, const QString &text, Qt::TextFormat format = Qt::AutoText);
    // The answer to a click of the user's (a help note, a folder that cannot
    // be opened): shown also during an unattended run.
    void answer(int icon, const QString &title, const QString &text, Qt::TextFormat format = Qt::AutoText);
    bool isUnattended() const { return !m_runId.isEmpty(); }
    // A scheduled run whose window is shown and stays when the run is over:
    // someone may be there, and the window does not wait on a box to end.
    bool isWatchedRun() const { return isUnattended() && isVisible() && !m_exitWhenDone; }
    int userOpModule(bool autoStarted) const;

    std::unique_ptr<MCsLevelMeters> m_meters;
    std::unique_ptr<MCsFormSettingsBinder> m_formSettings;
    std::unique_ptr<MCsSourceControls> m_sourceControls;
    std::unique_ptr<MCsScheduleControls> m_schedule;
    std::unique_ptr<MCsSidePanels> m_panels;
    MCsPurlwaveProForm *m_ui = nullptr;
    QTimer *m_clockTimer = nullptr;
    QLabel *m_elapsedLabel = nullptr;
    QElapsedTimer m_recordStartTime; // started with the recording, not moved by pauses
    bool m_voiceToTextEnabled = false;
    std::unique_ptr<MCsVoice2TextController> m_voiceController;
    MCsVoiceToTextLink *m_voiceLink = nullptr;
    void setAutoStart(bool on);
    // Runs the settings dialog modally; true when accepted (it stored its values).
    bool runSettingsDialog(int initialTab);
    void updateTargetLanguageLink();
    void setupVoiceToText();
    IWaveformWidget *m_waveform = nullptr;
    QTimer *m_pumpTimer = nullptr;
    MCsCaptureSources *m_sources = nullptr;
    MCsRecordingSession *m_session = nullptr;
    bool m_finishingStop = false; // the window's part of a stop's end is under way
    bool m_endForLostSource = false; // the recording ends because a source went (its end box names it)
    // Tells when the sound server goes away and when it answers again (Qt
    // Multimedia's device list does not follow a restarted server).
    MCsAudioDeviceWatcher *m_serverWatcher = nullptr;
    bool m_persistSettings;
    bool m_exitWhenDone;
    bool m_autoStartInProgress = false;
    QElapsedTimer m_runStartSince; // the scheduled run's start began waiting
    int m_runStartWait = 0;        // what it waits for (MCsSourceControls::StartWait)
    // The run's sources that were missing at its start: its recording holds
    // the others, and the run is reported as failed, naming them.
    QString m_runMissing;
    QString m_runId;
    MCsOverlayMask *m_overlay = nullptr;
    int m_activityTimerId = -1;
    int m_userWidth = 0;    // the width chosen by the user (or stored); texts may widen the window beyond it
    bool m_fitPosted = false;
    bool m_fitOwed = false; // a fit was left out while the window was minimised
    QSize m_fittedSize;     // the size the window last gave itself for its contents
    QSize m_sizeAfterFit;   // the size the last fit left the window at
    QSize m_seenFrame;      // the window manager's frame as the last fit saw it
    bool m_keepOnScreen = false; // the next fit moves the window onto the screen (shown or framed since)
    QRect m_askedGeometry;  // where the window last asked to stand, until it stands there
    MCsStartupCoordinator m_startupCoordinator;

    QPointer<QProgressDialog> m_stopDialog;
    bool m_shutDown = false;
    bool m_endRequested = false; // endOnRequest: quit after the stop, show no box
};
