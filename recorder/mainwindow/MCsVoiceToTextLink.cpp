/*
 * Keeps the speech model, the window's switch and the stored setting in step. Start-up, a
 * scheduled start and a settings change all load through initModel, which checks first and then
 * starts an asynchronous load; onInitFinished receives the result, takes the busy cover down and
 * updates the setting. A refused, failed or skipped load ends with voice-to-text off. m_autoStart
 * and the unattended callback decide whether a failure may open a box.
 */
#include "recorder/mainwindow/MCsVoiceToTextLink.h"

#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/MCsStartupCoordinator.h"
#include "recorder/widgets/MCsOverlayMask.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsV2tEnvironmentBuilder.h"
#include "recorder/mainwindow/MCsWindowDialogs.h"
#include "recorder/voice/MCsVoice2TextController.h"

#include <QCheckBox>
#include <QDebug>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <utility>

MCsVoiceToTextLink::MCsVoiceToTextLink(QWidget *window, MCsVoice2TextController *controller,
                                       MCsOverlayMask *overlay, MCsStartupCoordinator *coordinator,
                                       QCheckBox *voiceSwitch, Unattended unattended, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_controller(controller)
    , m_overlay(overlay)
    , m_coordinator(coordinator)
    , m_switch(voiceSwitch)
    , m_unattended(std::move(unattended))
{
    connect(m_controller, &MCsVoice2TextController::initFinished, this, &MCsVoiceToTextLink::onInitFinished);
}

void MCsVoiceToTextLink::hideOverlay()
{
    if (m_overlay && m_overlay->isVisible())
        m_overlay->hide();
}

// A refusal leaves the setting and the switch alone; turning them off is up to the caller.
bool MCsVoiceToTextLink::initModel(bool silent)
{
    const MCsAppSettings &s = MCsAppSettings::instance();
    if (!m_controller->isWhisperAvailable()) {
        qWarning().noquote() << "[V2T] speech engine not available:" << m_controller->lastError();
        if (!silent && !m_unattended())
            // The engine's reason may name a file: shown as given.
            MCsWindowDialogs::show(m_window, MCsWindowDialogs::Warning, tr("Voice-to-Text Initialization Failed"),
                                   tr("Voice-to-Text Initialization Failed! Reason:\n") + m_controller->lastError(),
                                   Qt::PlainText);
        return false;
    }
    // The readiness check speaks for itself (its error box, or its question on
    // memory); a scheduled run has nobody to answer, so there it only logs.
    const MCsV2tEnvironment env = MCsV2tEnvironmentBuilder::build(m_controller);
    QString why;
    if (!MCsSettingsDialog::confirmVoiceToTextReady(why, m_window, &env, !m_unattended())) {
        qWarning().noquote() << "[V2T] model not loaded:" << why;
        return false;
    }
    QString gpuError;
    if (!m_controller->checkGpuBackend(gpuError)) {
        // Without a usable GPU the model still runs on the CPU, only slower;
        // the controller falls back by itself and says so in its result.
        qWarning().noquote() << "[V2T] GPU backend check failed:" << gpuError;
    }
    // Closing waits until the checks have passed, so a refusal here leaves a loaded model in
    // place. It also hides the cover at its end, which is why the loading message comes after it.
    if (m_controller->isInitialized())
        closeModel(true);
    if (m_overlay)
        m_overlay->showMessage(tr("Initializing Voice-to-Text model, please wait..."));
    // Returns before the model is loaded; the cover stays up until onInitFinished or onSkipped
    // hides it.
    m_controller->initAsync(s.voiceToTextModelPath(), s.voiceToTextGpuDevice());
    return true;
}

void MCsVoiceToTextLink::initModelAtStartup()
{
    if (!MCsAppSettings::instance().voiceToTextEnabled() || m_controller->isInitialized())
        return;
    // Posted from the constructor, so this runs once the window is up: a
    // stored choice that cannot load says why in a box over the window, never
    // in one that comes before any window.
    if (initModel(true))
        return;
    // The switch, the stored choice and what a recording does agree: with
    // no model loaded nothing transcribes, so voice-to-text is off.
    MCsAppSettings::instance().setVoiceToTextEnabled(false);
    if (m_switch)
        m_switch->setChecked(false);
}

void MCsVoiceToTextLink::onInitFinished(bool success, const QString &message)
{
    // The cover goes first, on success and failure alike, so that it does not stay up behind the
    // failure box.
    hideOverlay();
    MCsAppSettings &s = MCsAppSettings::instance();
    if (success) {
        qDebug().noquote() << "Voice-to-Text model initialized successfully." << message;
        s.setVoiceToTextEnabled(true);
    } else {
        qWarning().noquote() << "[V2T] model initialisation failed:" << message;
        if (m_switch)
            m_switch->setChecked(false);
        s.setVoiceToTextEnabled(false);
        if (!m_autoStart && !m_unattended())
            MCsWindowDialogs::show(m_window, MCsWindowDialogs::Warning, tr("Voice-to-Text Initialization Failed"),
                                   tr("Voice-to-Text Initialization Failed! Reason:\n") + message, Qt::PlainText);
    }
    const QString name = QLatin1String(kPrerequisite);
    // Loads from the settings dialog or a normal start have no running prerequisite, and one that
    // has already left the Running state must not be marked again.
    if (m_coordinator->contains(name) && m_coordinator->state(name) == PrerequisiteState::Running) {
        if (success)
            m_coordinator->markReady(name);
        else
            m_coordinator->markFailed(name, message);
    }
}

void MCsVoiceToTextLink::closeModel(bool showOverlay)
{
    if (!m_controller->isInitialized())
        return;
    if (showOverlay && m_overlay)
        m_overlay->showMessage(tr("Closing Voice to Text engine, please wait..."));
    m_controller->stop();
    // A local event loop instead of a sleep keeps the window painting. It also delivers other
    // events, so further slots can run before closeModel returns. The timer is bound to the loop
    // object and cannot fire after it is gone.
    QEventLoop settle;
    QTimer::singleShot(kCloseSettleMs, &settle, &QEventLoop::quit);
    settle.exec();
    if (showOverlay)
        hideOverlay();
}

void MCsVoiceToTextLink::addStartupPrerequisite()
{
    // With voice-to-text off or a model already loaded there is nothing for the scheduled start to
    // wait for.
    if (!MCsAppSettings::instance().voiceToTextEnabled() || m_controller->isInitialized())
        return;
    m_coordinator->addPrerequisite(
        QLatin1String(kPrerequisite), [this] { return initModel(true); }, PrerequisitePolicy::Skippable,
        MCsStartupCoordinator::kDefaultTimeoutMs, [this](const QString &reason) { onSkipped(reason); });
}

void MCsVoiceToTextLink::onSkipped(const QString &reason)
{
    qWarning().noquote() << "[AutoStart] V2T skipped:" << reason;
    MCsAppSettings::instance().setVoiceToTextEnabled(false);
    if (m_switch)
        m_switch->setChecked(false);
    // initModel may have raised the cover before the step was skipped, and no result might come to
    // take it down.
    hideOverlay();
}

QList<MCsVoiceSegment> MCsVoiceToTextLink::segmentsOfSession(const QList<MCsVoiceSegment> &all, quint64 session)
{
    QList<MCsVoiceSegment> out;
    for (const MCsVoiceSegment &seg : all)
        if (seg.session == session)
            out.append(seg);
    return out;
}

bool MCsVoiceToTextLink::modelSettingsDiffer(const QVariantMap &before, const QVariantMap &after)
{
    // Converting each value first makes snapshots comparable: a device stored as the text "0", as
    // the number 0 or not at all counts as the same choice.
    const auto voiceValues = [](const QVariantMap &m) {
        return QVariantList{m.value(QStringLiteral("VoiceToTextEnabled"), false).toBool(),
                            m.value(QStringLiteral("VoiceToTextModelPath")).toString(),
                            m.value(QStringLiteral("VoiceToTextLanguage")).toString(),
                            m.value(QStringLiteral("VoiceToTextGpuDevice"), 0).toInt()};
    };
    return voiceValues(before) != voiceValues(after);
}

bool MCsVoiceToTextLink::reloadForSettings()
{
    MCsAppSettings &s = MCsAppSettings::instance();
    const bool modelLoaded = m_controller && m_controller->isInitialized();
    if (s.voiceToTextEnabled()) {
        if (m_switch)
            m_switch->setChecked(true);
        // Closed before the checks, unlike in initModel, so a refused new choice leaves no model
        // loaded, which matches the switch and setting being turned off below.
        if (modelLoaded)
            closeModel(false);
        if (!initModel(false)) {
            s.setVoiceToTextEnabled(false);
            if (m_switch)
                m_switch->setChecked(false);
            return false;
        }
        return true;
    }
    if (m_switch)
        m_switch->setChecked(false);
    if (modelLoaded)
        closeModel(false);
    return false;
}
