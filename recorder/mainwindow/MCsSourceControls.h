#pragma once

#include "recorder/app/MCsAppSettings.h"
#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"
#include "recorder/mainwindow/MCsCaptureReadiness.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class IWaveformWidget;
class MCsAudioDeviceWatcher;
class MCsCaptureSources;
class MCsFormSettingsBinder;
class MCsModalWatch;
class MCsPurlwaveProForm;
class QTimer;
class QWidget;

// The main window's side of its capture sources: the "record from" mode and
// the devices dialog applied to capture, the source line under the waveform,
// the check that the mode's devices exist, and what happens when devices come
// and go (a new microphone taken, at once or after the recording; capture
// rebuilt). Works on the window's form and dialogs: interface thread only.
class MCsSourceControls
{
    Q_DECLARE_TR_FUNCTIONS(MCsPurlwavePro)
public:
    using Mode = MCsAudioInputSourceDataCollector::Mode;

    // What the controls need to know from the window and ask of it.
    struct Host
    {
        // Shows a box (MCsWindowDialogs kinds); the box when it was left open
        // (MCsWindowDialogs::show), else null.
        std::function<QWidget *(int kind, const QString &title, const QString &text)> tell;
        std::function<bool()> idle;     // no recording runs
        std::function<bool()> stopping; // a recording's stop is under way
        std::function<bool()> scheduledRun;
        // A source of the running recording left the system.
        std::function<void(const QString &nodeId, const QString &reason)> sourceLost;
        // A record request began or ended waiting (the status line says so).
        std::function<void()> startWaitChanged;
    };

    // What a record request waits for before it starts.
    enum class StartWait { Nothing, Server, Devices };

    // All pointers must outlive the controls. persistSettings: save the
    // settings after a microphone switch.
    MCsSourceControls(QWidget *window, MCsPurlwaveProForm *form, MCsFormSettingsBinder *formSettings,
                      IWaveformWidget *waveform, bool persistSettings, Host host);
    ~MCsSourceControls();

    // While a set-up is owed and a box or dialog not of these controls is
    // open, the set-up is tried again this often until none is.
    static constexpr int kAwaitedSetUpRetryMs = 250;
    // A server lists its devices in steps as it comes back (outputs, then
    // microphones a second or two later): device changes during its return
    // are the server's, not the user's plugging, and bring no note; each sets
    // capture up again on what is there. The return ends once its devices
    // have not changed for kReturnQuietMs; while one it had before it went,
    // or one the chosen mode needs, is still missing, for kReturnAwaitMs.
    // It never lasts longer than kReturnLongestMs, however often they change.
    static constexpr int kReturnQuietMs = 1500;
    static constexpr int kReturnAwaitMs = 5000;
    static constexpr int kReturnLongestMs = 15000;

    // The sources worked on; null while there are none.
    void setSources(MCsCaptureSources *sources);
    // The window's watch on the sound server, which the devices dialog follows.
    void setServerWatcher(MCsAudioDeviceWatcher *watcher);

    // Chooses the format for the mode the form shows and starts capture when
    // the mode's devices are there (else the check switches the mode).
    void startCapture();
    // Shows the stored settings and applies the stored mode's format.
    void loadSettings2UI();
    void setupRecordModeAndGetBestAudioFormat();
    // Sets capture up anew from the stored settings behind a busy dialog;
    // starts it when it ran (restartIfRunning) or for the first start (isInitRun).
    void applyInputSourceSettings(bool restartIfRunning, bool isInitRun);
    // The radio buttons' choice applied to capture.
    void changeInputSource();
    // Runs the devices dialog and applies what was chosen.
    void chooseDevices();
    // Whether the mode's devices exist; a message says what is missing.
    // strict: only check. Otherwise a mode whose device is missing switches
    // to one that can record (and false is returned).
    // serverReason, when given, gets the text of the box that said the
    // server does not answer (as that box said it: the server may answer
    // before it is closed).
    bool checkAudioDevicesAvailable(bool strict, const QString &callerTag, QString *serverReason = nullptr);
    // What the check says when the microphone (or the output) is missing:
    // strict asks the user to switch, otherwise it tells of the switch; the
    // mode to switch to is named by its radio button's text as it reads.
    static QString noMicrophoneText(bool strict, const QString &pcSoundsRadio);
    static QString noOutputText(bool strict, const QString &microphoneRadio);
    // Device lists changed: a lost microphone ends the recording, a new one
    // is taken; otherwise capture is rebuilt after a note.
    void audioInputsChanged();
    void audioOutputsChanged();
    // The sound server went away: a recording ends as on a lost device; idle
    // capture is dropped and the source line names no device.
    void soundServerLost();
    // The sound server answers again: the devices are listed anew and
    // capture set up on them (idle only; a recording cannot have started
    // without a server).
    void soundServerBack();
    // The sound server answers (the watch on it connected, at its start or
    // later): when capture waits for devices it is set up as soon as no box
    // or dialog is open and no recording runs.
    void soundServerReachable();
    // Before a recording starts: a server believed away is asked at once
    // (its return may not have been noticed yet), unless it left a request
    // unanswered (then it is not asked again). Empty when it answers (or was
    // not believed away), else the text that says it is not running or does
    // not answer.
    QString serverProblem();
    // The text that says the server does not answer, when it does not
    // (known already: the server is not asked); else empty.
    QString serverSilenceText() const;
    // A record request while the server's return has not yet brought the
    // chosen mode's devices waits for them: start runs once, from the event
    // loop, when they are there, when the return ends without them (its
    // checks then say what is missing) or when the server goes again. True
    // when the request waits; a request made while one waits is that one
    // (one start, however often asked). A box or dialog that opens meanwhile
    // drops the waiting request: the user has turned to something else, and
    // a recording starting when it closes, maybe much later, would surprise.
    bool deferStartDuringReturn(std::function<void()> start);
    // Drops a waiting record request; true when one was waiting.
    bool cancelDeferredStart();
    // A record request waits for a returning server's devices.
    bool startWaiting() const { return bool(m_deferredStart); }
    // What a scheduled run's start waits for now: the server (away, or not
    // answering; asked at once, as a record request asks it), or the chosen
    // mode's devices while the server's return is still listing them.
    StartWait runStartWait();
    // A scheduled run's devices at its start, after its wait. False when none
    // of its mode's sources is there, with the strict check's text in
    // *failure; else true, *missing naming the mode's sources that are not
    // there (empty when all are): the run records the others.
    bool checkRunDevices(QString *failure, QString *missing) const;
    // Sets capture up now when a set-up is owed or capture waits for devices
    // (a start must not find capture down because the set-up is still due);
    // true when capture runs.
    bool setUpAwaitedCapture();
    // Capture has not been set up on the chosen mode's devices: none were
    // found, the server went away, or some have not arrived yet.
    bool awaitingDevices() const { return m_readiness.devicesAwaited(); }
    const MCsCaptureReadiness &readiness() const { return m_readiness; }
    // A recording has started: set-ups wait for its end.
    void recordingStarted();
    // A recording has ended: capture follows what happened meanwhile (a
    // microphone plugged in is taken, a server gone drops capture, devices
    // that changed during the end are applied). endedByLostSource: the
    // recording ended because a source went, and its end message said so.
    void recordingEnded(bool endedByLostSource = false);
    // Takes the microphone plugged in during the recording, if any.
    void applyPendingMicrophone();
    QString pendingMicrophoneId() const { return m_pendingMicId; }

    void updateSourceStatus();
    // message with the capture's last failure reason appended.
    QString appendErrorReason(const QString &message) const;

    // The source line's text: the mode's devices by description, a
    // microphone with its volume, virtual devices marked. A microphone that
    // describe does not know is not there: it is named as missing, by
    // knownName (what it was called when it was there; by default its id).
    static QString sourceLine(const QStringList &loopbackIds, const QStringList &microphoneIds, Mode mode,
                              const MCsAppSettings::VolumeMap &volumes,
                              const std::function<QString(const QString &)> &describe,
                              const std::function<QString(const QString &)> &knownName = {});

private:
    void onInputSourceInitFinished(bool started, bool ok);
    bool autoSwitchToNewMic();
    void switchMicrophone(const QString &id);
    void rebuildAfterDeviceChange(const QString &title, const QString &text);
    // Shows the note of a device change; true when it was left open (it
    // then holds until closed, and the set-up follows its close).
    bool showDeviceNote(const QString &title, const QString &text);
    // Shows a box of these controls; set-ups wait until it is closed.
    void tell(int kind, const QString &title, const QString &text);
    void act(MCsCaptureReadiness::Action action);
    // A device change that brings no note now: devices capture waits for, or
    // a change while a box or dialog is open (applied once it closes). True
    // when it brought a new microphone, taken once the box or dialog closes.
    bool takeChangeWithoutNote(bool inputs);
    void requestDueSetUp();
    void runDueSetUp();
    // The one set-up for every trigger but the start-up check: from the
    // stored settings, the chosen mode kept whatever devices are there yet.
    // False (and nothing done) when the server lists no device at all.
    bool setUpNow();
    // The last set-up built capture on a device of every kind the chosen
    // mode records from.
    bool chosenDevicesCaptured() const;
    // The server answers (again): the readiness told, the time for its
    // devices to arrive started when it had been away.
    MCsCaptureReadiness::Action serverAnswers();
    static QString serverNotRunningText();
    static QString serverNotAnsweringText();
    // The server is away because it does not answer (hung), not gone.
    bool serverSilent() const;
    // A device of the chosen mode is not listed now.
    bool chosenDevicesMissing() const;
    // The devices present now, noted as the last ones seen (while the
    // server answers); the ones seen before.
    QStringList noteDevices();
    // (Re)starts the time after which the server's return ends.
    void scheduleReturnEnd();
    void returnEnded();
    // Runs the waiting record request from the event loop.
    void queueDeferredStart();
    void startWaitChanged();
    // A device change while a box or dialog is open, remembered for the
    // note when the last closes; before: the devices seen before it.
    void rememberHeldChange(bool inputs, bool newMicrophone, const QStringList &before);
    // Shows the owed note for changes made under a box or dialog, once,
    // when the devices differ from those before them. True when the note
    // was left open (the set-up then follows its close).
    bool showHeldNote();
    static QString noAudioDeviceText();

    QWidget *m_window;
    MCsPurlwaveProForm *m_ui;
    MCsFormSettingsBinder *m_formSettings;
    IWaveformWidget *m_waveform;
    QPointer<MCsCaptureSources> m_sources;
    QPointer<MCsAudioDeviceWatcher> m_serverWatcher;
    bool m_persistSettings;
    Host m_host;
    QString m_pendingMicId; // a new microphone plugged in while recording or while a box or dialog was open
    MCsCaptureReadiness m_readiness;
    QTimer *m_awaitTimer = nullptr; // the owed set-up, from the event loop
    QTimer *m_returnTimer = nullptr; // ends the server's return
    QElapsedTimer m_returnSince;     // since the server answered again
    // The devices present at the last look while the server answered, and
    // those present when it went away (its return brings them back).
    QStringList m_seenDevices;
    QStringList m_devicesBeforeLoss;
    // Device changes under a box or dialog: their kinds and the devices
    // before the first of them.
    bool m_heldInputChange = false;
    bool m_heldOutputChange = false;
    bool m_devicesBeforeBoxKnown = false;
    QStringList m_devicesBeforeBox;
    std::function<void()> m_deferredStart; // a record request waiting for a return's devices
    MCsModalWatch *m_modalWatch = nullptr;
    // A device change that came while a recording was ending: its note and
    // rebuild wait for the end (whose own box may already name the device).
    QString m_noteAfterEndTitle;
    QString m_noteAfterEndText;
    // The devices present when a recording that a lost device ended was
    // over: a later change that leaves them so is the same loss, already told.
    QStringList m_devicesToldByEnd;
    // What each device was called the last time it was there, by id: a
    // missing one is named by it.
    QHash<QString, QString> m_knownNames;
};
