#pragma once

#include "recorder/voice/MCsVoiceSegment.h"

#include <QList>
#include <QString>
#include <QStringList>

class MCsAudioPlayerDialog;
class MCsSubtitlePanel;
class QWidget;

// The main window's two docked companions: the built-in player (created
// hidden once, docked at the window's right edge, shown on the output folder
// or with the files just recorded) and the subtitle panel (docked at the left
// edge, shown while a recording with voice-to-text runs). Both are children
// of the window. Interface thread only.
class MCsSidePanels
{
public:
    static constexpr const char *kSubtitleBaseName = "session_detail";

    // Creates both panels hidden; subtitles are saved in outputFolder.
    MCsSidePanels(QWidget *window, const QString &outputFolder);

    MCsAudioPlayerDialog *player() const { return m_player; }
    MCsSubtitlePanel *subtitles() const { return m_subtitles; }
    // Deletes both panels (the player first), while the window is still whole.
    void destroy();
    // Closes the player and hides the subtitles (the program quits).
    void closeAll();

    // A recording starts: the player hides; the subtitle panel opens empty
    // when voice-to-text is on. Nothing when it ends. A window kept out of
    // sight (a scheduled run that is hidden or minimised) opens nothing and
    // takes no keys from the user's program: the panel, empty then filled
    // as usual, opens when the window comes up (windowCameUp).
    void showRecordingState(bool recording, bool voiceToText);
    // The window was shown, restored from minimised or activated: a panel
    // held back while it was out of sight opens beside it once the window
    // is up and active.
    void windowCameUp();
    // Stops what the player plays, so it does not end up in a PC-sound recording.
    void stopPlayerSound();
    // The subtitles of the next recording are saved in this folder.
    void setOutputFolder(const QString &folder);
    // Shows the player docked with the files a recording wrote.
    void showRecordedFiles(const QStringList &files, const QString &folder);
    // The buttons: open a panel docked, or hide it when it shows.
    void toggleSubtitles();
    void togglePlayer(const QString &folder);
    void addSegment(const MCsVoiceSegment &segment);
    void mergeAllSegments(const QList<MCsVoiceSegment> &segments);

private:
    void showPlayerDocked(const QString &folder);
    bool windowInSight() const;

    QWidget *m_window;
    MCsAudioPlayerDialog *m_player = nullptr;
    MCsSubtitlePanel *m_subtitles = nullptr;
    // A recording with voice-to-text began while the window was out of
    // sight: its panel opens when the window comes up.
    bool m_subtitlesDue = false;
};
