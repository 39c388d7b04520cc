#pragma once

// Whether the main window can set its capture up now, as one state, and what
// it does when something happens that may change that. Every trigger (the
// sound server lost or back, devices arriving, a box or dialog closed, a
// recording started or ended, a set-up done) is an event here; the answer is
// the one action the window takes for it. Holds no widget and does no work
// itself. Interface thread only.
class MCsCaptureReadiness
{
public:
    enum class State {
        ServerAway,      // the sound server went away (or never answered)
        DevicesArriving, // the server answers; not every device of the chosen mode is set up yet
        Ready,           // capture runs on the chosen mode's devices
        Recording,       // a recording runs (or is ending): capture is not touched
        Held             // a box or dialog is open: set-ups wait until it closes
    };
    enum class Action {
        None,
        SetUp,        // set capture up anew from the stored settings (the chosen mode kept)
        Drop,         // the server went: end idle capture, name no device
        EndRecording, // the server went during a recording: end it as on a lost source
        Note,         // a device list changed with nothing in the way: the usual note and rebuild
        // A device list changed during a recording while a box or dialog is
        // open or the server's devices are still arriving: the recording's
        // sources are checked (a lost one ends it), with no note; capture is
        // set up anew after the recording.
        CheckRecording,
        // A device list changed while a box or dialog is open: its note waits
        // until the last of them has closed, then the set-up follows it.
        NoteAfterClose
    };

    State state() const;
    bool serverAway() const { return m_serverAway; }
    // Capture has not been set up on every device of the chosen mode since
    // the server answered (or it went away).
    bool devicesAwaited() const { return m_serverAway || m_devicesArriving; }
    // A set-up is owed: it comes when no box, dialog or recording is in the way.
    bool setUpDue() const { return m_setUpDue; }
    bool held() const { return m_holds > 0; }
    // A note for device changes made under a box or dialog is owed; it is
    // shown once, when none is open, before the set-up.
    bool noteOwed() const { return m_noteOwed; }
    // The server answered again a moment ago: the devices it lists in its
    // first moments come with it (a server lists its devices in steps), not
    // from the user, and bring no note. The window ends this with
    // returnSettled() once the server's devices have stopped changing.
    bool returning() const { return m_returning; }

    Action serverLost();
    // The server answers again (or for the first time); nothing when
    // capture is set up on it already (a record request asked it first).
    Action serverBack();
    // The time the server's devices are given to arrive has passed.
    void returnSettled();
    // No device at all at the first look (or at a set-up): capture waits for
    // some, and their arrival brings no note.
    void noDevices();
    // An input or output device came or went.
    Action devicesChanged();
    // A box or dialog opens or closes (they may nest).
    void hold();
    Action release();
    // The note of a device change opens and closes: it holds as a box does,
    // but changes while it is open are applied by the set-up after it and
    // owe no note of their own.
    void noteOpened();
    Action noteClosed();
    // The note was left open without waiting for the user (a note that must
    // not take the keyboard): it holds until noteClosed, and the set-up for
    // its change comes after that.
    void noteLeftOpen();
    // The owed note is being shown: true when one was owed.
    bool takeOwedNote();
    void recordingStarted();
    Action recordingEnded();
    // A set-up ended; complete: capture runs on every device of the chosen mode.
    void setUpFinished(bool complete);

private:
    Action owe();

    bool m_serverAway = false;
    bool m_devicesArriving = false;
    bool m_returning = false;
    bool m_recording = false;
    bool m_setUpDue = false;
    bool m_noteOpen = false;
    bool m_noteOwed = false;
    // No device was there at all: the first ones to come are awaited, not
    // news. Only this and a server's return make devices "arriving"; a mode
    // that lacks one of its devices otherwise hears of every change.
    bool m_noDevicesYet = false;
    int m_holds = 0;
};
