#pragma once

#include "recorder/voice/MCsVoiceSegment.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>

class MCsOverlayMask;
class MCsStartupCoordinator;
class MCsVoice2TextController;
class QCheckBox;
class QWidget;

// The main window's voice-to-text wiring: checks the stored choice before a
// speech model loads, loads and closes it behind the window's busy cover, and
// registers the model as a skippable prerequisite of a scheduled start.
// Interface thread only; the controller's load result arrives queued.
class MCsVoiceToTextLink : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kPrerequisite = "Voice2TextModelInit";
    // After the engine's threads have ended, the window stays responsive this
    // long before it goes on, so the released memory settles.
    static constexpr int kCloseSettleMs = 2000;

    // Whether a scheduled run is under way, where no box may wait. Asked at
    // each box: once the run is reported the window is an ordinary one.
    using Unattended = std::function<bool()>;

    // window: parent of the boxes; voiceSwitch: the window's switch. All must
    // outlive the link.
    MCsVoiceToTextLink(QWidget *window, MCsVoice2TextController *controller, MCsOverlayMask *overlay,
                       MCsStartupCoordinator *coordinator, QCheckBox *voiceSwitch, Unattended unattended,
                       QObject *parent = nullptr);

    // Starts loading the stored model: true when loading began (the result
    // comes through onInitFinished), false when the readiness check refused.
    // silent only hides the failure box of a refusal made here, not the
    // readiness check's own boxes.
    bool initModel(bool silent);
    // The load a normal start-up asks for, run once the window is on the
    // screen, so every box comes over the shown window, never before it: a
    // stored choice the readiness check refuses (no model chosen, its file
    // gone or not a model, no such device) shows its error box and switches
    // voice-to-text and its setting off; a question that remains (memory) is
    // asked; a model that then fails to load says why in a box
    // (onInitFinished) and switches it off as well. A missing speech library
    // only logs here.
    void initModelAtStartup();
    // Releases a loaded model and waits for the engine's threads, then keeps
    // the interface running for kCloseSettleMs. Nothing when none is loaded.
    void closeModel(bool showOverlay);
    // After the settings dialog changed the model, language or device (or
    // the switch): the stored choice is loaded anew, closing a loaded model
    // first, or the model is closed when voice-to-text is off; a refused
    // load turns the switch and the setting off. True while a load runs (its
    // result takes the busy cover down).
    bool reloadForSettings();
    // Whether the values that choose the model differ between two settings
    // snapshots (MCsAppSettings::toVariantMap).
    static bool modelSettingsDiffer(const QVariantMap &before, const QVariantMap &after);
    // Registers the model prerequisite of a scheduled start when voice-to-text
    // is on and no model is loaded yet.
    void addStartupPrerequisite();
    // Set from the start of a scheduled start until its recording stops:
    // a failed load then shows no box.
    void setAutoStartInProgress(bool on) { m_autoStart = on; }
    bool autoStartInProgress() const { return m_autoStart; }

    // Segments of one recognition session, in their order.
    static QList<MCsVoiceSegment> segmentsOfSession(const QList<MCsVoiceSegment> &all, quint64 session);

public slots:
    void onInitFinished(bool success, const QString &message);

private:
    void hideOverlay();
    void onSkipped(const QString &reason);

    QPointer<QWidget> m_window;
    MCsVoice2TextController *m_controller;
    QPointer<MCsOverlayMask> m_overlay;
    MCsStartupCoordinator *m_coordinator;
    QPointer<QCheckBox> m_switch;
    Unattended m_unattended;
    bool m_autoStart = false;
};
