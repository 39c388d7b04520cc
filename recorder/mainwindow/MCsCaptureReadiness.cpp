#include "recorder/mainwindow/MCsCaptureReadiness.h"

#include <utility>

MCsCaptureReadiness::State MCsCaptureReadiness::state() const
{
    if (m_recording)
        return State::Recording;
    if (m_holds > 0)
        return State::Held;
    if (m_serverAway)
        return State::ServerAway;
    return m_devicesArriving ? State::DevicesArriving : State::Ready;
}

MCsCaptureReadiness::Action MCsCaptureReadiness::owe()
{
    m_setUpDue = true;
    return (m_holds == 0 && !m_recording) ? Action::SetUp : Action::None;
}

MCsCaptureReadiness::Action MCsCaptureReadiness::serverLost()
{
    m_serverAway = true;
    m_devicesArriving = true;
    m_returning = false;
    // Nothing can be set up until it answers again; its return lists the
    // devices anew, so a note for changes before it would tell of a past.
    m_setUpDue = false;
    m_noteOwed = false;
    m_noDevicesYet = false;
    return m_recording ? Action::EndRecording : Action::Drop;
}

MCsCaptureReadiness::Action MCsCaptureReadiness::serverBack()
{
    if (!m_serverAway && !m_devicesArriving)
        return Action::None; // a record request found it answering and set capture up
    m_serverAway = false;
    // Whatever capture had, its streams cannot have outlived a server that
    // could not be reached.
    m_devicesArriving = true;
    m_returning = true;
    return owe();
}

void MCsCaptureReadiness::returnSettled()
{
    m_returning = false;
}

void MCsCaptureReadiness::noDevices()
{
    m_devicesArriving = true;
    m_noDevicesYet = true;
}

MCsCaptureReadiness::Action MCsCaptureReadiness::devicesChanged()
{
    if (m_serverAway)
        return Action::None; // its return lists them
    if (m_recording) {
        if (m_holds == 0 && !m_returning)
            return Action::Note;
        // No note over the box, nor for the server's own devices; the
        // recording keeps its graph, so capture follows the change after it.
        m_setUpDue = true;
        return Action::CheckRecording;
    }
    // The first devices after none at all, or the server's own as it comes
    // back: no note. A device the chosen mode still lacks otherwise changes
    // nothing here: the user plugging or unplugging is told as ever.
    if (m_noDevicesYet || m_returning)
        return owe();
    if (m_holds > 0) {
        // Applied once, after the box or dialog closes; told then, in one
        // note for every change made under it, unless it came under the
        // note of an earlier change, whose set-up applies it.
        m_setUpDue = true;
        if (m_noteOpen)
            return Action::None;
        m_noteOwed = true;
        return Action::NoteAfterClose;
    }
    return Action::Note;
}

void MCsCaptureReadiness::noteOpened()
{
    m_noteOpen = true;
    hold();
}

void MCsCaptureReadiness::noteLeftOpen()
{
    m_setUpDue = true;
}

MCsCaptureReadiness::Action MCsCaptureReadiness::noteClosed()
{
    m_noteOpen = false;
    return release();
}

bool MCsCaptureReadiness::takeOwedNote()
{
    return std::exchange(m_noteOwed, false);
}

void MCsCaptureReadiness::hold()
{
    ++m_holds;
}

MCsCaptureReadiness::Action MCsCaptureReadiness::release()
{
    if (m_holds > 0)
        --m_holds;
    return (m_setUpDue && m_holds == 0 && !m_recording) ? Action::SetUp : Action::None;
}

void MCsCaptureReadiness::recordingStarted()
{
    m_recording = true;
}

MCsCaptureReadiness::Action MCsCaptureReadiness::recordingEnded()
{
    m_recording = false;
    if (m_serverAway)
        return Action::Drop;
    if (m_devicesArriving || m_setUpDue)
        return owe();
    return Action::None;
}

void MCsCaptureReadiness::setUpFinished(bool complete)
{
    m_setUpDue = false;
    m_noDevicesYet = false;
    if (!m_serverAway)
        m_devicesArriving = !complete;
}
