#pragma once

#include "recorder/schedlink/MCsScheduleStatus.h"
#include "recorder/schedlink/MCsTaskStatusQueries.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QObject>

#include <functional>

class MCsManagerLauncher;
class MCsOverlayMask;
class MCsPurlwaveProForm;
class QWidget;

// The main window's link to the scheduler: the schedule line (asked of the
// service on a pool thread, answered here) and "Auto Record", which starts
// the scheduler manager and hides the window until the manager ends.
// Interface thread only; the status answer arrives queued.
class MCsScheduleControls
{
    Q_DECLARE_TR_FUNCTIONS(MCsPurlwavePro)
public:
    // window: hidden while the manager runs and parent of the boxes. All
    // pointers must outlive the controls. devicesReady: the recording mode's
    // devices exist (it says what is missing). closing: the window is ending,
    // a late answer is dropped.
    MCsScheduleControls(QWidget *window, MCsPurlwaveProForm *form, MCsOverlayMask *overlay,
                        std::function<bool()> devicesReady, std::function<bool()> closing);

    MCsManagerLauncher *manager() const { return m_manager; }
    // Asks the service how many recording tasks it holds and which start
    // soon; "Auto Record" waits for the answer.
    void refreshStatus();
    // The window is going: the status queries under way end before it does
    // (their answers dropped); the destructor does the same.
    void endQueries() { m_queries.cancelAll(); }
    // Starts the manager ("Auto Record"); a box says why when it cannot.
    void launchManager();
    // "Auto Record" may be pressed: nothing records, no query or manager runs.
    bool autoRecordAllowed(bool recording) const;
    // Writes the schedule line and its tool tips again in the current
    // language, from the last answer (or as still checking): re-translating
    // the form resets them.
    void retranslate();

private:
    void onStatus(const TaskStatusResult &result);
    void showStatus();

    QWidget *m_window;
    MCsPurlwaveProForm *m_ui;
    MCsOverlayMask *m_overlay;
    std::function<bool()> m_devicesReady;
    std::function<bool()> m_closing;
    MCsManagerLauncher *m_manager = nullptr;
    // What the line shows: "checking" until the first answer after a query
    // is asked, then that answer, described as at the time it came.
    bool m_checking = true;
    TaskStatusResult m_lastStatus;
    QDateTime m_lastStatusAt;
    // Receiver of the manager's signals: they end with the controls.
    QObject m_receiver;
    // Last, so they end first.
    MCsTaskStatusQueries m_queries;
};
