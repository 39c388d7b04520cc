#include "recorder/mainwindow/MCsSidePanels.h"

#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/voice/MCsSubtitlePanel.h"
#include "recorder/widgets/MCsQuietWindows.h"

MCsSidePanels::MCsSidePanels(QWidget *window, const QString &outputFolder)
    : m_window(window)
{
    m_player = new MCsAudioPlayerDialog(window, QStringList());
    m_player->hide();
    m_subtitles = new MCsSubtitlePanel(window);
    m_subtitles->hide();
    setOutputFolder(outputFolder);
}

void MCsSidePanels::destroy()
{
    // Closing the player's audio output runs the event loop, which may
    // deliver events to the window: it goes while the window is whole.
    delete m_player;
    m_player = nullptr;
    delete m_subtitles;
    m_subtitles = nullptr;
}

void MCsSidePanels::closeAll()
{
    if (m_player)
        m_player->close();
    if (m_subtitles)
        m_subtitles->hide();
}

void MCsSidePanels::showRecordingState(bool recording, bool voiceToText)
{
    if (recording && m_player && m_player->isVisible())
        m_player->hide();
    if (recording)
        m_subtitlesDue = false;
    if (recording && m_subtitles && voiceToText) {
        m_subtitles->onClear();
        if (!windowInSight()) {
            // Shown, raised and activated, the panel would take the keyboard
            // from whatever the user is doing while the run records unseen.
            m_subtitlesDue = true;
            return;
        }
        // Beside a window that shows while the user works in another program
        // (a scheduled run): shown, not activated.
        const bool quiet = MCsQuietWindows::prepare(m_subtitles);
        m_subtitles->show();
        m_subtitles->dockBesideParent();
        m_subtitles->raise();
        if (!quiet)
            m_subtitles->activateWindow();
    }
}

void MCsSidePanels::windowCameUp()
{
    // Only once the user has it up and in use: the window manager may report
    // a minimised window as restored for a moment while it maps it.
    if (!m_subtitlesDue || !m_subtitles || !windowInSight() || !m_window->isActiveWindow())
        return;
    m_subtitlesDue = false;
    // The user brought the window up: it keeps the keys, the panel opens
    // beside it with the text recognised so far.
    m_subtitles->show();
    m_subtitles->dockBesideParent();
    m_subtitles->raise();
}

bool MCsSidePanels::windowInSight() const
{
    return m_window && m_window->isVisible() && !m_window->isMinimized();
}

void MCsSidePanels::stopPlayerSound()
{
    if (m_player && m_player->isPlaying() && !m_player->isPaused())
        m_player->stopPlayback(true);
}

void MCsSidePanels::setOutputFolder(const QString &folder)
{
    if (!m_subtitles)
        return;
    m_subtitles->m_saveDirectory = folder;
    m_subtitles->m_saveBaseName = QLatin1String(kSubtitleBaseName);
}

void MCsSidePanels::showRecordedFiles(const QStringList &files, const QString &folder)
{
    if (!m_player)
        return;
    m_player->setFileList(files);
    showPlayerDocked(folder);
}

void MCsSidePanels::toggleSubtitles()
{
    if (!m_subtitles)
        return;
    m_subtitlesDue = false;
    if (m_subtitles->isVisible()) {
        m_subtitles->hide();
        return;
    }
    // Opens docked at the window's left edge.
    m_subtitles->m_dockEnabled = true;
    m_subtitles->dockBesideParent();
    m_subtitles->m_dockToRight = false;
    m_subtitles->dockBesideParent();
    m_subtitles->show();
    m_subtitles->dockBesideParent();
    m_subtitles->raise();
    m_subtitles->activateWindow();
}

void MCsSidePanels::togglePlayer(const QString &folder)
{
    if (!m_player)
        return;
    if (m_player->isVisible()) {
        m_player->hide();
        return;
    }
    showPlayerDocked(folder);
}

void MCsSidePanels::showPlayerDocked(const QString &folder)
{
    // Docked at the window's right edge, in the output folder.
    m_player->m_dockEnabled = true;
    m_player->updateDockPosition();
    m_player->m_dockOnRight = true;
    m_player->updateDockPosition();
    // Opened by a run that started by itself while the user works in
    // another program: shown, not activated.
    m_player->showWithDirectory(folder, !MCsQuietWindows::prepare(m_player));
}

void MCsSidePanels::addSegment(const MCsVoiceSegment &segment)
{
    if (m_subtitles)
        m_subtitles->addSegment(segment);
}

void MCsSidePanels::mergeAllSegments(const QList<MCsVoiceSegment> &segments)
{
    if (m_subtitles)
        m_subtitles->mergeAllSegments(segments);
}
