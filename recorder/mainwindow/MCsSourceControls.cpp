#include "recorder/mainwindow/MCsSourceControls.h"

#include "recorder/app/RecorderVocabulary.h"
#include "recorder/capture/sources/MCsCaptureEndTexts.h"
#include "platform/audio/MCsAudioDeviceWatcher.h"
#include "recorder/dialogs/MCsRecordSettingsDialog.h"
#include "recorder/mainwindow/MCsCaptureSources.h"
#include "recorder/mainwindow/MCsFormSettingsBinder.h"
#include "recorder/mainwindow/MCsModalWatch.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsWindowDevices.h"
#include "recorder/mainwindow/MCsWindowDialogs.h"
#include "recorder/player/IWaveformWidget.h"
#include "recorder/widgets/MCsBidiText.h"
#include "platform/audio/MCsAudioEndpoints.h"
#include "platform/audio/MCsServerSilence.h"

#include <QApplication>
#include <QDialog>
#include <QDebug>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
// Which devices a recording mode records from.
bool modeRecordsMicrophone(MCsAudioInputSourceDataCollector::Mode mode)
{
    return mode == MCsAudioInputSourceDataCollector::MicOnly || mode == MCsAudioInputSourceDataCollector::MicAndPC;
}

bool modeRecordsOutput(MCsAudioInputSourceDataCollector::Mode mode)
{
    return mode == MCsAudioInputSourceDataCollector::PCOnly || mode == MCsAudioInputSourceDataCollector::MicAndPC;
}

// The microphones and capturable outputs present now, by id, in one order.
QStringList presentDeviceIds()
{
    QStringList ids;
    for (const MCsMicDevice &d : MCsWindowDevices::microphones())
        ids << QStringLiteral("in:") + QString::fromUtf8(d.id());
    for (const DeviceInfo &e : MCsWindowDevices::activeOutputs())
        ids << QStringLiteral("out:") + e.id;
    std::sort(ids.begin(), ids.end());
    return ids;
}
} // namespace

MCsSourceControls::MCsSourceControls(QWidget *window, MCsPurlwaveProForm *form, MCsFormSettingsBinder *formSettings,
                                     IWaveformWidget *waveform, bool persistSettings, Host host)
    : m_window(window)
    , m_ui(form)
    , m_formSettings(formSettings)
    , m_waveform(waveform)
    , m_persistSettings(persistSettings)
    , m_host(std::move(host))
{
    m_awaitTimer = new QTimer(window);
    m_awaitTimer->setSingleShot(true);
    QObject::connect(m_awaitTimer, &QTimer::timeout, window, [this] { runDueSetUp(); });
    m_returnTimer = new QTimer(window);
    m_returnTimer->setSingleShot(true);
    QObject::connect(m_returnTimer, &QTimer::timeout, window, [this] { returnEnded(); });
    // Every box or dialog holds set-ups and device notes back, not only
    // those of these controls: a note or a busy set-up over the About box or
    // the settings would take the keyboard from the user's dialog.
    m_modalWatch = new MCsModalWatch(
        [this](const QWidget *opened) {
            m_readiness.hold();
            // A box left open by the program itself is no sign that the
            // user has turned to something else.
            if (opened->isModal() && cancelDeferredStart())
                qInfo() << "[AudioServer] a box or dialog opened: the waiting record request is dropped";
        },
        [this] { act(m_readiness.release()); });
}

MCsSourceControls::~MCsSourceControls()
{
    delete m_modalWatch;
    delete m_returnTimer;
    delete m_awaitTimer;
}

void MCsSourceControls::setSources(MCsCaptureSources *sources)
{
    m_sources = sources;
}

void MCsSourceControls::startCapture()
{
    // The form already shows the stored mode; its devices decide the format.
    m_sources->choosePreferredFormat(m_formSettings->selectedMode());
    m_formSettings->updateDeviceButtons();
    noteDevices();
    if (checkAudioDevicesAvailable(false, QStringLiteral("setupInputSource")))
        applyInputSourceSettings(false, true);
}

void MCsSourceControls::recordingStarted()
{
    m_readiness.recordingStarted();
}

void MCsSourceControls::recordingEnded(bool endedByLostSource)
{
    const QString noteTitle = std::exchange(m_noteAfterEndTitle, QString());
    const QString noteText = std::exchange(m_noteAfterEndText, QString());
    // The server's word that the device went may also come after the end
    // (the capture stream failed first): that change has been told too.
    m_devicesToldByEnd = endedByLostSource ? presentDeviceIds() : QStringList();
    // The server gone meanwhile drops capture; back, or devices changed
    // while capture waited for them, sets it up on what is there now.
    if (const MCsCaptureReadiness::Action a = m_readiness.recordingEnded(); a != MCsCaptureReadiness::Action::None) {
        act(a);
        return;
    }
    if (!m_pendingMicId.isEmpty()) {
        applyPendingMicrophone(); // sets capture up on what is present now
        return;
    }
    if (noteTitle.isEmpty())
        return;
    if (!endedByLostSource) {
        rebuildAfterDeviceChange(noteTitle, noteText);
        return;
    }
    // The lost device that ended the recording was named in the end's own
    // box: a second box about the same change would only stack on it. Capture
    // may still hold the device that went; idle capture always runs, on what
    // is present now.
    qDebug() << "[AudioDeviceChanged] Told by the recording's end:" << noteTitle;
    loadSettings2UI();
    applyInputSourceSettings(false, true);
}

void MCsSourceControls::applyPendingMicrophone()
{
    if (m_pendingMicId.isEmpty())
        return;
    const QString id = m_pendingMicId;
    m_pendingMicId.clear();
    qDebug() << "[AudioInputChanged] Applying the microphone plugged in during the recording:" << id;
    switchMicrophone(id);
}

QString MCsSourceControls::sourceLine(const QStringList &loop, const QStringList &mics, Mode mode,
                                      const MCsAppSettings::VolumeMap &volumes,
                                      const std::function<QString(const QString &)> &describe,
                                      const std::function<QString(const QString &)> &knownName)
{
    QStringList ids;
    if (mode == MCsAudioInputSourceDataCollector::MicAndPC)
        ids << loop << mics;
    else if (mode == MCsAudioInputSourceDataCollector::PCOnly)
        ids << loop;
    else if (mode == MCsAudioInputSourceDataCollector::MicOnly)
        ids << mics;
    QStringList descriptions;
    QList<bool> missing;
    for (const QString &id : ids) {
        const QString d = describe(id);
        const bool isMic = mics.contains(id) && !loop.contains(id);
        missing << (d.isEmpty() && isMic);
        if (!d.isEmpty()) {
            descriptions << d;
        } else if (isMic) {
            // The chosen microphone is not there (unplugged): say so by its
            // name, not as some unknown device being recorded.
            const QString name = knownName ? knownName(id) : QString();
            descriptions << tr("%1 (missing)").arg(name.isEmpty() ? id : name);
        } else {
            descriptions << tr("Unknown Device");
        }
    }
    const QString virtualTag = QStringLiteral("<b style=\"color:red;\">") + tr("Virtual") + QStringLiteral("</b>");
    for (int i = 0; i < ids.size() && i < descriptions.size(); ++i) {
        if (missing.at(i))
            continue;
        QStringList tags;
        const bool isMic = mics.contains(ids.at(i)) && !loop.contains(ids.at(i));
        if (isMic)
            tags << QStringLiteral("Vol:%1%").arg(static_cast<int>(volumes.value(ids.at(i), 1.0) * 100 + 0.5));
        if (MCsWindowDevices::isVirtual(isMic, ids.at(i), describe(ids.at(i))))
            tags << virtualTag;
        if (!tags.isEmpty())
            descriptions[i] += QStringLiteral(" [") + tags.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    return descriptions.isEmpty() ? tr("No Audio Source Selected") : descriptions.join(QStringLiteral(" + "));
}

void MCsSourceControls::updateSourceStatus()
{
    if (!m_sources || !m_ui)
        return;
    // Without a sound server (gone away, or not started yet) the capture
    // graph still names the devices it was built on, none of which can be
    // described or recorded now: say so instead of listing unknown devices.
    const bool noDevice = m_readiness.serverAway() || (!MCsCaptureSources::hasMicrophone() && !MCsCaptureSources::hasOutput());
    // A mode that records a microphone while none is captured names the
    // chosen one (as missing) rather than leaving it out.
    QStringList mics = m_sources->microphoneIds();
    const Mode mode = m_formSettings->selectedMode();
    if (mics.isEmpty() && (mode == MCsAudioInputSourceDataCollector::MicOnly
                           || mode == MCsAudioInputSourceDataCollector::MicAndPC)) {
        const QString chosen = MCsAppSettings::instance().inputMicDevID();
        if (!chosen.isEmpty() && !MCsWindowDevices::isAvailable(chosen))
            mics << chosen;
    }
    const QString text = noDevice
        ? (serverSilent() ? serverNotAnsweringText() : tr("No audio device available"))
        : sourceLine(m_sources->loopbackIds(), mics, mode, MCsAppSettings::instance().inputMicDevVolume(),
                     [this](const QString &id) {
                         const QString d = MCsWindowDevices::describe(id);
                         if (!d.isEmpty())
                             m_knownNames.insert(id, d);
                         return d;
                     },
                     [this](const QString &id) { return m_knownNames.value(id); });
    // Device names are mostly Latin: the line would otherwise take their
    // direction and sit at the left of a right-to-left window.
    m_ui->m_source_status->setTextFormat(Qt::RichText);
    m_ui->m_source_status->setText(MCsBidiText::inInterfaceDirection(QStringLiteral("   ") + text));
}

void MCsSourceControls::setupRecordModeAndGetBestAudioFormat()
{
    const MCsAudioInputSourceDataCollector::Mode mode = m_formSettings->showStoredModeAndFormat();
    if (m_sources)
        m_sources->choosePreferredFormat(mode);
}

void MCsSourceControls::applyInputSourceSettings(bool restartIfRunning, bool isInitRun)
{
    qDebug() << "=== applyInputSourceSettings ===" << "restartIfRunning:" << restartIfRunning << "isInitRun:" << isInitRun;
    if (!m_sources)
        return;
    if (m_sources->isRunning())
        m_waveform->stopShowWave();
    const bool wasRunning = m_sources->reconfigure(m_formSettings->selectedMode());
    // Capture that waited for devices was never started: whatever sets it up
    // now starts it, as the first set-up would have.
    const bool startAfter = (restartIfRunning && wasRunning) || isInitRun || m_readiness.devicesAwaited();
    MCsWindowDialogs::runBusy(m_window, tr("Initializing audio devices..."), [this, startAfter] { return m_sources->rebuild(startAfter); },
                      [this, startAfter](bool ok) { onInputSourceInitFinished(startAfter, ok); });
}

void MCsSourceControls::onInputSourceInitFinished(bool started, bool ok)
{
    if (!ok) {
        m_readiness.setUpFinished(false);
        if (MCsServerSilence::isSilent()) {
            // The server stopped answering during the set-up: the source
            // line says so, and its answer sets capture up again.
            updateSourceStatus();
            return;
        }
        tell(MCsWindowDialogs::Warning, tr("Error"), appendErrorReason(tr("Failed to initialize audio pipeline!")));
        return;
    }
    if (started) {
        m_readiness.setUpFinished(chosenDevicesCaptured());
        m_sources->logFormatMismatches();
        m_waveform->setFormat(m_sources->captureFormat());
        m_waveform->startShowWave();
    }
    updateSourceStatus();
}

QString MCsSourceControls::appendErrorReason(const QString &message) const
{
    const QString reason = m_sources ? m_sources->lastError() : QString();
    if (reason.isEmpty())
        return message;
    return message + QStringLiteral("\n\n") + tr("Reason:") + QLatin1Char(' ') + reason;
}

void MCsSourceControls::changeInputSource()
{
    if (!m_sources) {
        qWarning() << "Audio pipeline manager not initialized";
        return;
    }
    if (!checkAudioDevicesAvailable(false, QStringLiteral("onChangeInputSource"))) {
        m_formSettings->updateDeviceButtons();
        return;
    }
    using Collector = MCsAudioInputSourceDataCollector;
    const Collector::Mode mode = m_formSettings->selectedMode();
    if (mode == Collector::None)
        return;
    m_formSettings->updateDeviceButtons();
    m_formSettings->storeRecordFrom();
    if (m_sources->isRunning()) {
        MCsWindowDialogs::runBusy(m_window, tr("Switching audio source..."), [this, mode] { return m_sources->switchMode(mode); },
                          [this](bool ok) {
                              if (!ok)
                                  tell(MCsWindowDialogs::Warning, tr("Error"), tr("Failed to switch audio source!"));
                              updateSourceStatus();
                          });
    } else {
        applyInputSourceSettings(true, false);
    }
}

void MCsSourceControls::setServerWatcher(MCsAudioDeviceWatcher *watcher)
{
    m_serverWatcher = watcher;
}

void MCsSourceControls::chooseDevices()
{
    MCsAppSettings &s = MCsAppSettings::instance();
    const QString inputId = s.inputMicDevID();
    const QString outputId = s.outputAudioPCDevID();
    // The dialog numbers its modes as the stored choice.
    int mode = MCsWindowDevices::recordFromType(m_formSettings->selectedMode());
    if (mode < 0)
        mode = Recorder::storedValue(Recorder::RecordFrom::PCSoundsAndMicrophone);
    MCsRecordSettingsDialog dialog(mode, m_sources->preferredFormat(), inputId, s.inputMicDevVolume(), outputId,
                                   int(s.micMergeRatio() * 100), m_window);
    dialog.followSoundServer(m_serverWatcher);
    const bool wasRunning = m_sources && m_sources->isRunning();
    if (wasRunning) {
        // The dialog's meters open their own streams on the same devices.
        m_sources->stop();
        m_waveform->stopShowWave();
    }
    qDebug() << "onChooseDeviceClicked: wasRunning =" << wasRunning;
    m_readiness.hold();
    const int result = dialog.exec();
    dialog.stopAllMonitors();
    const bool accepted = result == QDialog::Accepted;
    // The server restarted or devices changed while the dialog was open:
    // capture is set up once, now, on what is there (with the dialog's
    // choice when it was accepted).
    bool setUpOwed = m_readiness.release() == MCsCaptureReadiness::Action::SetUp;
    // Devices plugged or unplugged while it was open: their note first.
    if (setUpOwed)
        showHeldNote();
    if (m_readiness.serverAway() && serverProblem().isEmpty())
        setUpOwed = true; // back already, its return not yet noticed

    const auto restart = [this](bool refreshStatus) {
        MCsWindowDialogs::runBusy(m_window, tr("Restarting audio pipeline..."), [this] { return m_sources && m_sources->start(); },
                          [this, refreshStatus](bool ok) {
                              if (ok)
                                  m_waveform->startShowWave();
                              else
                                  tell(MCsWindowDialogs::Warning, tr("Error"),
                                       appendErrorReason(tr("Failed to restart audio pipeline!")));
                              if (refreshStatus)
                                  updateSourceStatus();
                          });
    };
    const auto setUpAfterDialog = [this] {
        if (m_readiness.serverAway()) {
            // The dialog itself said so while it was open, and the source
            // line says so now; its return sets capture up.
            updateSourceStatus();
        } else if (!setUpNow()) {
            updateSourceStatus();
            tell(MCsWindowDialogs::Warning, tr("No Audio Device"), noAudioDeviceText());
        }
    };
    if (!accepted) {
        if (setUpOwed || m_readiness.serverAway())
            setUpAfterDialog();
        else if (wasRunning)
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
    if (setUpOwed || m_readiness.serverAway()) {
        m_pendingMicId.clear(); // the user chose among the devices the dialog listed
        setUpAfterDialog();
        return;
    }
    if (changed || volumesChanged) {
        applyInputSourceSettings(false, wasRunning); // takes the stored share too
        return;
    }
    if (MCsAudioInputSourceDataCollector *c = m_sources ? m_sources->collector() : nullptr)
        c->setMicRatio(s.micMergeRatio());
    if (wasRunning)
        restart(true);
}

QString MCsSourceControls::noMicrophoneText(bool strict, const QString &pcSoundsRadio)
{
    if (strict)
        return tr("The current recording mode requires a microphone, but no microphone device was detected.\n"
                  "Please connect a microphone or switch to \"%1\" mode.")
            .arg(pcSoundsRadio);
    return tr("No microphone device was detected. The recording mode will be switched to \"%1\".").arg(pcSoundsRadio);
}

QString MCsSourceControls::noOutputText(bool strict, const QString &microphoneRadio)
{
    if (strict)
        return tr("The current recording mode requires a PC sound output device, but none was detected.\n"
                  "Please connect an audio output device or switch to \"%1\" mode.")
            .arg(microphoneRadio);
    return tr("No PC sound output device was detected. The recording mode will be switched to \"%1\".")
        .arg(microphoneRadio);
}

bool MCsSourceControls::checkAudioDevicesAvailable(bool strict, const QString &callerTag, QString *serverReason)
{
    const bool hasInput = MCsCaptureSources::hasMicrophone();
    const bool hasOutput = MCsCaptureSources::hasOutput();
    const MCsAudioInputSourceDataCollector::Mode mode = m_formSettings->selectedMode();
    const bool needMic = modeRecordsMicrophone(mode);
    const bool needOut = modeRecordsOutput(mode);
    if (!hasInput && !hasOutput && MCsServerSilence::isSilent()) {
        // The lists are empty because the server did not answer: its answer
        // sets capture up (the watch on it tells). The reason is taken as
        // the box opens: the server may answer before it is closed.
        if (serverReason)
            *serverReason = serverNotAnsweringText();
        tell(MCsWindowDialogs::Warning, tr("Error"), serverNotAnsweringText());
        updateSourceStatus();
        return false;
    }
    if (!hasInput && !hasOutput) {
        // Set up once they come (the sound server may start later), without
        // this warning again.
        m_readiness.noDevices();
        tell(MCsWindowDialogs::Warning, tr("No Audio Device"), noAudioDeviceText());
        return false;
    }
    if (!strict && m_host.scheduledRun() && ((needMic && !hasInput) || (needOut && !hasOutput))) {
        // A scheduled run records what its task asked or fails saying why
        // (its start checks): its mode is not switched, nor the stored
        // choice. Capture takes what is there; a device of the mode that
        // comes later sets it up again, without a note.
        qWarning().noquote() << "[AutoStart] the run's mode is kept; missing:"
                             << (needMic && !hasInput ? "microphone" : "PC sound output");
        m_readiness.noDevices();
        return (needMic && hasInput) || (needOut && hasOutput);
    }
    if (strict) {
        if (needMic && !hasInput) {
            tell(MCsWindowDialogs::Warning, tr("No Microphone"), noMicrophoneText(true, m_ui->rbPCSounds->text()));
            return false;
        }
        if (needOut && !hasOutput) {
            tell(MCsWindowDialogs::Warning, tr("No Output Device"), noOutputText(true, m_ui->rbMicrophone->text()));
            return false;
        }
        return true;
    }
    QRadioButton *target = nullptr;
    if (needMic && !hasInput) {
        tell(MCsWindowDialogs::Information, tr("No Microphone"), noMicrophoneText(false, m_ui->rbPCSounds->text()));
        target = m_ui->rbPCSounds;
    } else if (needOut && !hasOutput) {
        tell(MCsWindowDialogs::Information, tr("No Output Device"), noOutputText(false, m_ui->rbMicrophone->text()));
        target = m_ui->rbMicrophone;
    }
    if (!target)
        return true;
    target->setChecked(true);
    m_formSettings->storeRecordFrom();
    setupRecordModeAndGetBestAudioFormat();
    m_formSettings->updateDeviceButtons();
    if (callerTag == QLatin1String("setupInputSource"))
        applyInputSourceSettings(false, true);
    else
        changeInputSource();
    return false;
}

MCsSourceControls::StartWait MCsSourceControls::runStartWait()
{
    if (!serverProblem().isEmpty())
        return StartWait::Server;
    if (m_readiness.returning() && chosenDevicesMissing())
        return StartWait::Devices;
    return StartWait::Nothing;
}

bool MCsSourceControls::checkRunDevices(QString *failure, QString *missing) const
{
    const bool hasInput = MCsCaptureSources::hasMicrophone();
    const bool hasOutput = MCsCaptureSources::hasOutput();
    const MCsAudioInputSourceDataCollector::Mode mode = m_formSettings->selectedMode();
    const bool needMic = modeRecordsMicrophone(mode);
    const bool needOut = modeRecordsOutput(mode);
    missing->clear();
    if (!hasInput && !hasOutput) {
        *failure = noAudioDeviceText();
        return false;
    }
    if (needMic && !hasInput && !(needOut && hasOutput)) {
        *failure = noMicrophoneText(true, m_ui->rbPCSounds->text());
        return false;
    }
    if (needOut && !hasOutput && !(needMic && hasInput)) {
        *failure = noOutputText(true, m_ui->rbMicrophone->text());
        return false;
    }
    if (needMic && !hasInput) {
        const QString id = MCsAppSettings::instance().inputMicDevID();
        *missing = id.isEmpty() ? tr("No microphone was found at the run's start: only the PC sound was recorded.")
                                : tr("The microphone \"%1\" was not found at the run's start: only the PC sound "
                                     "was recorded.")
                                      .arg(id);
    } else if (needOut && !hasOutput) {
        const QString id = MCsAppSettings::instance().outputAudioPCDevID();
        *missing = id.isEmpty()
            ? tr("No PC sound output device was found at the run's start: only the microphone was recorded.")
            : tr("The PC sound output device \"%1\" was not found at the run's start: only the microphone was "
                 "recorded.")
                  .arg(id);
    }
    return true;
}

void MCsSourceControls::switchMicrophone(const QString &id)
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

bool MCsSourceControls::autoSwitchToNewMic()
{
    const bool micInUse = m_ui->rbPCSoundsMic->isChecked() || m_ui->rbMicrophone->isChecked();
    const QString id = m_sources ? m_sources->newPhysicalMicrophone(micInUse) : QString();
    if (id.isEmpty())
        return false;
    if (!m_host.idle() || m_host.stopping()) {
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

void MCsSourceControls::rebuildAfterDeviceChange(const QString &title, const QString &text)
{
    if (m_host.stopping()) {
        // A recording is ending, maybe because of this very change, and its
        // end says so in a box of its own; a note now would open over it.
        qDebug() << "[AudioDeviceChanged] Held until the recording has ended:" << title;
        m_noteAfterEndTitle = title;
        m_noteAfterEndText = text;
        return;
    }
    if (!m_devicesToldByEnd.isEmpty() && m_host.idle()) {
        if (presentDeviceIds() == m_devicesToldByEnd) {
            // The loss that ended the recording, told in its end's box;
            // capture was set up on what is present after that end.
            qDebug() << "[AudioDeviceChanged] Told by the recording's end:" << title;
            return;
        }
        m_devicesToldByEnd.clear();
    }
    if (m_readiness.held()) {
        qDebug() << "[AudioDeviceChanged] Ignored while another message is showing:" << title;
        return;
    }
    const bool wasRunning = m_sources && m_sources->isRunning();
    if (showDeviceNote(title, text)) {
        updateSourceStatus();
        return; // capture is set up once the note is closed
    }
    if (!m_host.idle() || m_host.stopping()) {
        qDebug() << "[AudioDeviceChanged] Currently recording, skip pipeline rebuild.";
        updateSourceStatus();
        return;
    }
    if (m_readiness.serverAway()) {
        updateSourceStatus(); // capture is set up when it answers again
        return;
    }
    if (!m_pendingMicId.isEmpty()) {
        applyPendingMicrophone(); // a new microphone plugged in under the note: its set-up is the rebuild
        return;
    }
    loadSettings2UI();
    applyInputSourceSettings(false, wasRunning);
}

bool MCsSourceControls::takeChangeWithoutNote(bool inputs)
{
    if (m_readiness.serverAway() || !m_sources)
        return false; // its return lists the devices
    if (m_readiness.devicesAwaited() || m_readiness.returning()) {
        // The devices capture waits for, or those a server lists in steps
        // as it comes back: not newly plugged microphones.
        m_sources->newPhysicalMicrophone(false);
        return false;
    }
    if (!inputs)
        return false;
    // A microphone plugged and unplugged again under the box is no longer
    // one to switch to.
    if (!m_pendingMicId.isEmpty() && m_host.idle() && !MCsWindowDevices::isAvailable(m_pendingMicId)) {
        qDebug() << "[AudioInputChanged] The held new mic went again:" << m_pendingMicId;
        m_pendingMicId.clear();
    }
    const bool micInUse = m_ui->rbPCSoundsMic->isChecked() || m_ui->rbMicrophone->isChecked();
    const QString id = m_sources->newPhysicalMicrophone(micInUse);
    if (id.isEmpty())
        return false;
    qDebug() << "[AudioInputChanged] New mic held until the box or dialog is closed:" << id;
    m_pendingMicId = id;
    return true;
}

void MCsSourceControls::rememberHeldChange(bool inputs, bool newMicrophone, const QStringList &before)
{
    if (!m_devicesBeforeBoxKnown) {
        m_devicesBeforeBox = before;
        m_devicesBeforeBoxKnown = true;
    }
    // A new microphone is switched to once the box closes, which tells of
    // it (no note, as when it is plugged with nothing open).
    if (inputs && !newMicrophone)
        m_heldInputChange = true;
    else if (!inputs)
        m_heldOutputChange = true;
}

bool MCsSourceControls::showHeldNote()
{
    if (!m_readiness.takeOwedNote())
        return false;
    const bool inputs = std::exchange(m_heldInputChange, false);
    const bool outputs = std::exchange(m_heldOutputChange, false);
    const bool beforeKnown = std::exchange(m_devicesBeforeBoxKnown, false);
    const QStringList before = std::exchange(m_devicesBeforeBox, QStringList());
    if (!inputs && !outputs)
        return false;
    if (beforeKnown && presentDeviceIds() == before) {
        // Plugged and unplugged again (or the other way) under the box: the
        // devices are those the user saw before it opened.
        qDebug() << "[AudioDeviceChanged] Changes under the box left the devices as they were: no note";
        return false;
    }
    // One note for every change made under the box, each sentence as the
    // note of its own kind says it.
    QString text;
    if (inputs)
        text += tr("The list of audio input devices has changed. ");
    if (outputs)
        text += tr("The list of audio output devices has changed. ");
    text += tr("If you need to adjust your audio settings, please do so accordingly.");
    const QString title = inputs ? tr("Audio Input Devices Changed") : tr("Audio Output Devices Changed");
    qDebug() << "[AudioDeviceChanged] Changes made under a box or dialog:" << title;
    // The set-up that follows applies what changed under the note too (once
    // the note is closed, when it was left open).
    return showDeviceNote(title, text);
}

bool MCsSourceControls::showDeviceNote(const QString &title, const QString &text)
{
    m_readiness.noteOpened();
    QWidget *note = m_host.tell(MCsWindowDialogs::About, title, text);
    if (!note) {
        // Changes that came while the note was open are applied by the
        // caller's one set-up.
        m_readiness.noteClosed();
        return false;
    }
    // Left open for when the user comes to it: until it is closed, further
    // changes bring no note of their own and set nothing up; one set-up
    // follows its close. The await timer is the context: it goes with these
    // controls, before the window deletes the note among its children.
    qDebug() << "[AudioDeviceChanged] Note left open; set-ups wait for its close:" << title;
    m_readiness.noteLeftOpen();
    if (auto *dialog = qobject_cast<QDialog *>(note))
        QObject::connect(dialog, &QDialog::finished, m_awaitTimer, [this] { act(m_readiness.noteClosed()); },
                         Qt::SingleShotConnection);
    else
        QObject::connect(note, &QObject::destroyed, m_awaitTimer, [this] { act(m_readiness.noteClosed()); });
    return true;
}

void MCsSourceControls::audioInputsChanged()
{
    qDebug() << "Audio input devices changed";
    const QStringList before = noteDevices();
    const MCsCaptureReadiness::Action action = m_readiness.devicesChanged();
    scheduleReturnEnd();
    QString nodeId;
    QString description;
    if ((action == MCsCaptureReadiness::Action::Note || action == MCsCaptureReadiness::Action::CheckRecording)
        && !m_host.idle() && !m_host.stopping() && m_sources && m_sources->findLostMicrophone(&nodeId, &description))
        m_host.sourceLost(nodeId, MCsCaptureEndTexts::microphoneGone(description));
    if (action != MCsCaptureReadiness::Action::Note) {
        const bool newMicrophone = takeChangeWithoutNote(true);
        if (action == MCsCaptureReadiness::Action::NoteAfterClose)
            rememberHeldChange(true, newMicrophone, before);
        act(action);
        if (m_deferredStart && !chosenDevicesMissing())
            queueDeferredStart(); // the devices it waited for are there
        return;
    }
    if (!autoSwitchToNewMic())
        rebuildAfterDeviceChange(tr("Audio Input Devices Changed"),
                                 tr("The list of audio input devices has changed. ")
                                     + tr("If you need to adjust your audio settings, please do so accordingly."));
}

void MCsSourceControls::audioOutputsChanged()
{
    qDebug() << "Audio output devices changed";
    const QStringList before = noteDevices();
    const MCsCaptureReadiness::Action action = m_readiness.devicesChanged();
    scheduleReturnEnd();
    // The server may tell of the removed output before the capture stream
    // fails: the recording ends here, and its end names the device.
    QString lostId;
    if ((action == MCsCaptureReadiness::Action::Note || action == MCsCaptureReadiness::Action::CheckRecording)
        && !m_host.idle() && !m_host.stopping() && m_sources && m_sources->findLostOutput(&lostId))
        m_host.sourceLost(lostId, MCsCaptureEndTexts::pcSoundEnded(MCsLoopbackStream::EndCause::EndpointRemoved, QString()));
    if (action != MCsCaptureReadiness::Action::Note) {
        takeChangeWithoutNote(false);
        if (action == MCsCaptureReadiness::Action::NoteAfterClose)
            rememberHeldChange(false, false, before);
        act(action);
        if (m_deferredStart && !chosenDevicesMissing())
            queueDeferredStart();
        return;
    }
    rebuildAfterDeviceChange(tr("Audio Output Devices Changed"),
                             tr("The list of audio output devices has changed. ")
                                 + tr("If you need to adjust your audio settings, please do so accordingly."));
}

void MCsSourceControls::soundServerLost()
{
    qWarning() << "[AudioServer] sound server lost";
    // A return cut short still awaits the devices of the one before it.
    if (!m_readiness.returning() && !m_readiness.serverAway())
        m_devicesBeforeLoss = m_seenDevices;
    m_returnTimer->stop();
    m_heldInputChange = m_heldOutputChange = m_devicesBeforeBoxKnown = false;
    act(m_readiness.serverLost());
    // A record request that waited for the return is answered: the server is away.
    if (m_deferredStart)
        queueDeferredStart();
}

MCsCaptureReadiness::Action MCsSourceControls::serverAnswers()
{
    const bool wasReturning = m_readiness.returning();
    const MCsCaptureReadiness::Action action = m_readiness.serverBack();
    if (m_readiness.returning() && !wasReturning) {
        // The devices it lists from now until its return ends come with it.
        m_returnSince.start();
        scheduleReturnEnd();
    }
    return action;
}

void MCsSourceControls::soundServerBack()
{
    qInfo() << "[AudioServer] sound server back";
    const MCsCaptureReadiness::Action action = serverAnswers();
    if (!m_sources || !m_readiness.setUpDue())
        return; // answered already, asked by a record request
    qInfo() << "[AudioServer] listing devices and setting capture up again";
    // The devices that come back with the server are not newly plugged ones.
    m_sources->newPhysicalMicrophone(false);
    if (!m_host.idle() || m_host.stopping())
        updateSourceStatus(); // set up once the recording has ended
    act(action);
}

void MCsSourceControls::soundServerReachable()
{
    act(serverAnswers());
}

QString MCsSourceControls::noAudioDeviceText()
{
    return tr("No audio input (microphone) or output (PC sound) device was detected.\nPlease connect an audio "
              "device and try again.");
}

QString MCsSourceControls::serverNotRunningText()
{
    return tr("The sound server is not running.");
}

QString MCsSourceControls::serverNotAnsweringText()
{
    return tr("The sound server does not answer.");
}

bool MCsSourceControls::serverSilent() const
{
    return MCsServerSilence::isSilent() || (m_serverWatcher && m_serverWatcher->serverNotAnswering());
}

QString MCsSourceControls::serverSilenceText() const
{
    return serverSilent() ? serverNotAnsweringText() : QString();
}

QString MCsSourceControls::serverProblem()
{
    // A server that left a request unanswered is not asked again: the
    // watch on it tells when it answers.
    if (MCsServerSilence::isSilent())
        return serverNotAnsweringText();
    if (!m_readiness.serverAway())
        return {};
    // The watch on the server notices its return a moment late; the user
    // who presses Record now is answered by the server itself.
    if (!MCsAudioEndpoints::serverAnswers())
        return serverSilent() ? serverNotAnsweringText() : serverNotRunningText();
    qInfo() << "[AudioServer] the sound server answers a record request";
    const MCsCaptureReadiness::Action action = serverAnswers();
    if (m_sources)
        m_sources->newPhysicalMicrophone(false);
    // The caller sets capture up at once; this stands in case it does not.
    act(action);
    return {};
}

bool MCsSourceControls::chosenDevicesMissing() const
{
    const MCsAudioInputSourceDataCollector::Mode mode = m_formSettings->selectedMode();
    const bool needMic = modeRecordsMicrophone(mode);
    const bool needOut = modeRecordsOutput(mode);
    return (needMic && !MCsCaptureSources::hasMicrophone()) || (needOut && !MCsCaptureSources::hasOutput());
}

QStringList MCsSourceControls::noteDevices()
{
    if (m_readiness.serverAway())
        return m_seenDevices; // what it had is what its return brings back
    return std::exchange(m_seenDevices, presentDeviceIds());
}

void MCsSourceControls::scheduleReturnEnd()
{
    if (!m_readiness.returning())
        return;
    const bool awaiting = chosenDevicesMissing()
        || std::any_of(m_devicesBeforeLoss.cbegin(), m_devicesBeforeLoss.cend(),
                       [present = presentDeviceIds()](const QString &id) { return !present.contains(id); });
    const qint64 left = kReturnLongestMs - m_returnSince.elapsed();
    m_returnTimer->start(int(std::clamp<qint64>(left, 0, awaiting ? kReturnAwaitMs : kReturnQuietMs)));
}

void MCsSourceControls::returnEnded()
{
    qInfo() << "[AudioServer] the devices that came with the server's return have settled";
    m_readiness.returnSettled();
    m_devicesBeforeLoss.clear();
    noteDevices();
    // A record request that waited for the return's devices is answered now,
    // with them or with the check's word on what is missing.
    if (m_deferredStart)
        queueDeferredStart();
}

bool MCsSourceControls::deferStartDuringReturn(std::function<void()> start)
{
    if (m_deferredStart)
        return true; // the waiting request is this one
    if (!m_readiness.returning() || !chosenDevicesMissing())
        return false;
    qInfo() << "[AudioServer] a record request waits for the devices of the server's return";
    m_deferredStart = std::move(start);
    startWaitChanged();
    return true;
}

bool MCsSourceControls::cancelDeferredStart()
{
    if (!m_deferredStart)
        return false;
    qInfo() << "[AudioServer] the record request waiting for the server's return is dropped";
    m_deferredStart = nullptr;
    startWaitChanged();
    return true;
}

void MCsSourceControls::queueDeferredStart()
{
    // From the event loop: the news comes from the watcher, or from inside
    // a box's loop, neither a place to start a recording.
    QTimer::singleShot(0, m_window, [this] {
        if (const std::function<void()> start = std::exchange(m_deferredStart, nullptr)) {
            qInfo() << "[AudioServer] the waiting record request starts";
            startWaitChanged();
            start();
        }
    });
}

void MCsSourceControls::startWaitChanged()
{
    if (m_host.startWaitChanged)
        m_host.startWaitChanged();
}

void MCsSourceControls::tell(int kind, const QString &title, const QString &text)
{
    m_readiness.hold();
    m_host.tell(kind, title, text);
    act(m_readiness.release());
}

void MCsSourceControls::act(MCsCaptureReadiness::Action action)
{
    switch (action) {
    case MCsCaptureReadiness::Action::SetUp:
        requestDueSetUp();
        break;
    case MCsCaptureReadiness::Action::Drop:
        if (m_sources) {
            m_waveform->stopShowWave();
            m_sources->drop();
        }
        updateSourceStatus();
        break;
    case MCsCaptureReadiness::Action::EndRecording:
        // The streams report their own end as well; whichever comes first
        // ends the recording, the rest find it stopping.
        if (!m_host.stopping())
            m_host.sourceLost(QString(), MCsCaptureEndTexts::serverGone());
        break;
    case MCsCaptureReadiness::Action::CheckRecording:
        updateSourceStatus();
        break;
    case MCsCaptureReadiness::Action::None:
    case MCsCaptureReadiness::Action::Note:
    case MCsCaptureReadiness::Action::NoteAfterClose:
        break;
    }
}

void MCsSourceControls::requestDueSetUp()
{
    // From the event loop: the news may come from inside a box's own loop or
    // from the watcher's reconnect, neither a place for a busy dialog.
    if (!m_awaitTimer->isActive())
        m_awaitTimer->start(0);
}

void MCsSourceControls::runDueSetUp()
{
    if (!m_readiness.setUpDue() || m_readiness.serverAway() || m_readiness.held() || !m_sources)
        return; // the server's return, or the box's close, asks again
    if (QApplication::activeModalWidget()) {
        // A box or dialog of the window's is open (the start-up warning, maybe):
        // the set-up, its busy dialog and any box of its own wait until it is
        // closed, so nothing opens over it and no key acts through it.
        m_awaitTimer->start(kAwaitedSetUpRetryMs);
        return;
    }
    if (!m_host.idle() || m_host.stopping())
        return; // recordingEnded sets capture up
    // Changes made under a box or dialog: their note, then the set-up (once
    // the note is closed, when it was left open).
    if (showHeldNote())
        return;
    setUpNow();
}

bool MCsSourceControls::setUpNow()
{
    if (!m_sources || m_readiness.serverAway())
        return false;
    if (!MCsCaptureSources::hasMicrophone() && !MCsCaptureSources::hasOutput()) {
        // The server answers but has no device yet: their arrival tries again.
        qDebug() << "[AudioServer] no audio device yet; capture waits for one";
        m_readiness.setUpFinished(false);
        m_readiness.noDevices();
        return false;
    }
    if (!m_pendingMicId.isEmpty()) {
        applyPendingMicrophone();
        return true;
    }
    qInfo() << "[AudioServer] audio devices present: setting capture up";
    // The chosen mode stays whatever has arrived so far: the user's choice is
    // judged only by the start-up check, and a device still on its way sets
    // capture up again when it comes.
    loadSettings2UI();
    applyInputSourceSettings(false, true);
    return true;
}

bool MCsSourceControls::setUpAwaitedCapture()
{
    if (!m_sources || m_readiness.serverAway())
        return false;
    if (m_readiness.setUpDue() || m_readiness.devicesAwaited() || !m_sources->isRunning())
        setUpNow();
    return m_sources && m_sources->isRunning();
}

bool MCsSourceControls::chosenDevicesCaptured() const
{
    const MCsAudioInputSourceDataCollector::Mode mode = m_formSettings->selectedMode();
    const bool needMic = modeRecordsMicrophone(mode);
    const bool needOut = modeRecordsOutput(mode);
    // Judged by what the set-up built on, not by what is there now: a device
    // that came while it ran is not in its graph, and its news is yet to come.
    const QStringList mics = m_sources ? m_sources->microphoneIds() : QStringList();
    const QStringList loops = m_sources ? m_sources->loopbackIds() : QStringList();
    const bool micCaptured = !mics.isEmpty();
    // An output that cannot be captured now stays named (the stored one) in
    // a graph without it.
    const bool outputCaptured = !loops.isEmpty() && MCsWindowDevices::isOutputId(loops.first());
    return (!needMic || micCaptured) && (!needOut || outputCaptured);
}

void MCsSourceControls::loadSettings2UI()
{
    const MCsAudioInputSourceDataCollector::Mode mode = m_formSettings->load(m_host.scheduledRun());
    if (m_sources)
        m_sources->choosePreferredFormat(mode);
    updateSourceStatus();
}
