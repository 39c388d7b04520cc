#pragma once

#include "recorder/codec/MCsFfmpegAudioDecoderWorker.h"

#include <QAudioFormat>
#include <QDialog>
#include <QList>
#include <QMap>
#include <QMediaDevices>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <atomic>

class QListWidgetItem;
class QThread;
class IWaveformWidget;
class QKeyEvent;
class QMouseEvent;

class MCsAudioPlayerDialogForm;
class MCsAudioRingBufferDevice;
class MCsPlayerOutput;
class MCsWaveformRealTimeWidget;

// The recorder's built-in player: playlist, playback through FFmpeg into a
// sound-server stream of its own, live waveform, speeds, play modes, subtitles in step, playlists,
// batch rename and file properties. Lives on the GUI thread; its decoder runs
// on a worker thread of its own and its ring is read on the sound output's
// event thread (MCsPlayerOutput).
class MCsAudioPlayerDialog : public QDialog
{
    Q_OBJECT
public:
    struct CachedTrackInfo
    {
        QString filePath;
        qint64 durationMs = 0;
        int bitrateKbps = 0;
        int sampleRate = 0;
        int channels = 0;
        bool probed = false;
    };
    struct SubtitleCue
    {
        qint64 startMs = 0;
        qint64 endMs = 0;
        QString text;
    };
    enum PlayMode { RepeatOne = 0, RepeatAll = 1, PlayAllOnce = 2 };

    static constexpr int kProgressIntervalMs = 50;
    static constexpr int kDeviceDebounceMs = 500;
    static constexpr int kDockGapPx = 6;
    static constexpr qint64 kNudgeMs = 3000;
    static constexpr qint64 kSliderUnitMs = 100;
    static constexpr qint64 kCueWindowMs = 80;
    static constexpr qint64 kBackJitterMs = 200;
    static constexpr qint64 kDurationMismatchMs = 1500;

    MCsAudioPlayerDialog(QWidget *parent, const QStringList &files);
    ~MCsAudioPlayerDialog() override;

    // Shows the player (in folder when it has none yet), raised, and
    // activated unless activate is false (the user works in another program).
    void showWithDirectory(const QString &folder, bool activate = true);
    void setFileList(const QStringList &files);
    void updateDockPosition();
    bool stopPlayback(bool synchronous);
    void setPlaybackSpeed(double speed);
    void setDurationMs(qint64 ms);
    void showPosition(qint64 ms);
    void playCurrent(qint64 startMs);
    void selectRow(int row, bool updateWidget);
    void playRow(int row, qint64 startMs);

    bool m_dockEnabled = true;
    bool m_dockOnRight = true;

    // What the player shows and does, for the main window and for tests.
    MCsAudioPlayerDialogForm *form() const { return m_form; }
    MCsWaveformRealTimeWidget *waveform() const { return m_waveformWidget; }
    bool isPlaying() const { return m_playing; }
    bool isPaused() const { return m_paused; }
    int currentRow() const { return m_currentRow; }
    qint64 positionMs() const { return m_positionMs; }
    qint64 durationMs() const { return m_durationMs; }
    qint64 seekOffset() const { return seekOffsetMs; }
    double speed() const { return m_speed; }
    int playMode() const { return m_playMode; }
    qint64 totalMs() const { return m_totalMs; }
    QString currentFilePath() const;
    QStringList playlistPaths() const;
    const CachedTrackInfo *cachedTrack(const QString &path) const;
    // Track ends handled since construction (each played-out track counts once).
    int trackEndsHandled() const { return m_trackEndsHandled; }
    const QList<SubtitleCue> &cues() const { return m_cues; }
    QAudioFormat outputFormat() const { return m_outputFormat; }

    static qint64 parseSrtTime(const QString &text);
    static QList<SubtitleCue> parseSubtitleText(const QString &text);
    static QString formatTime(qint64 ms);
    static double speedForIndex(int index);
    int loadSubtitleFile(const QString &path);
    void loadSubtitleForTrack(const QString &audioPath);
    void updateSubtitleForPosition(qint64 ms);

signals:
    void requestHide();

public slots:
    void onListFilesContextMenuRequested(const QPoint &pos);
    void onBtnBatchRenameClicked();
    void onOpenFileLocation();
    void onShowFileProperties();
    void onBtnPlayClicked();
    void onBtnPauseClicked();
    void onBtnStopClicked();
    void onBtnPrevClicked();
    void onBtnNextClicked();
    void onBtnAddClicked();
    void onBtnRemoveClicked();
    void onBtnClearClicked();
    void onListDoubleClicked(QListWidgetItem *item = nullptr);
    void onPlayModeChanged(int idx);
    void onSpeedChanged(int idx);
    void onSliderPressed();
    void onSliderReleased();
    void onSliderMoved(int value);
    void onSliderValueChanged(int v);
    void onNudgeLeft();
    void onNudgeRight();
    void onWorkerOpened(const MCsFfmpegAudioDecoderWorker::TrackInfo &info);
    void onWorkerPosChanged(qint64 ms);
    void onWorkerDecodingFinished(const QString &filePath);
    void onWorkerError(const QString &filePath, const QString &reason);
    void onRingDrained();
    void onDefaultAudioOutputChanged();
    void onProgressTimerTick();
    void onBtnSaveListClicked();
    void onBtnLoadListClicked();
    void onWaveformDataReady(const QByteArray &pcmData);
    void onDefaultAudioOutputChangedDebounced();
    void handleDebouncedDeviceChange();
    void onGetAudioEditor();

    // The file work behind Save List / Load List, without the file dialogs.
    bool savePlaylist(const QString &fileName);
    bool loadPlaylist(const QString &fileName);
    // The work behind Add, without the file dialog.
    void addFiles(const QStringList &files);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keepMediaControlsLeftToRight();
    bool jumpSliderToClick(const QMouseEvent *press);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // Space, Escape, Left and Right act on the player whichever of its
    // controls has the focus; true when the event was one of them.
    static bool isPlayerKey(const QKeyEvent *key);
    bool handlePlayerKey(const QKeyEvent *key);
    // Docks beside the parent; the parent moves over to make room only when
    // parentMayMove (the player opening, not following the parent).
    void dockToParent(bool parentMayMove);
    // Moves playback, or the position a start or resume will use, to t ms.
    // While playing, the move is taken at once as the position (the next
    // move starts from it) and the decoder restarts there once the moves that
    // came together have been taken (applyPendingSeek).
    void seekTo(qint64 t);
    void applyPendingSeek();
    // Where the next Left or Right moves from: where playback is or is going.
    qint64 nudgeBaseMs() const;
    // The output stopped working (server gone, device removed, none to
    // open): playback stops where the sound stopped, so the next Play goes on
    // from there, and the user is told why.
    void stopWhereSoundStopped(const QString &reason);
    void showPlayError(const QString &filePath, const QString &reason);
    void setupAudioOutput();
    void setupDecoderWorker();
    void recreateRingBuffer();
    bool requestWorkerStopAndWait(int timeoutMs);
    // A fresh output on the default device (null with a message when the
    // sound server cannot be reached).
    MCsPlayerOutput *createSink();
    void probeTrackInfo(const QString &path);
    void sortPlaylist(int keepRow);
    void refreshListTexts();
    void updateTotalDuration();
    void updateTrackInfoLabel();
    // The speed box's texts in the interface language's number format.
    void updateSpeedTexts();
    void updateButtons();
    void showCurrentTrackInfo();
    void onListCurrentRowChanged(int row);
    void finishTrack();
    void startSinkWhenFilled();
    void showSubtitleText(const QString &text);
    QString rowPath(int row) const;
    void setNoTrackInfo();
    bool appendFiles(const QStringList &files, bool skipListed);

    MCsAudioPlayerDialogForm *m_form = nullptr;
    QString m_lastDir;
    QListWidgetItem *m_contextItem = nullptr;
    MCsWaveformRealTimeWidget *m_waveformWidget = nullptr;
    IWaveformWidget *m_waveform = nullptr;
    QPointer<MCsPlayerOutput> m_sink;
    QAudioFormat m_outputFormat;
    MCsAudioRingBufferDevice *m_ring = nullptr;
    QThread *m_workerThread = nullptr;
    MCsFfmpegAudioDecoderWorker *m_worker = nullptr;
    bool m_playing = false;
    bool m_paused = false;
    bool m_sliderDragging = false;
    bool m_stopRequested = false;
    bool m_endHandled = false;
    qint64 m_durationMs = 0;
    qint64 m_positionMs = 0;
    qint64 m_sinkBaseUSecs = 0;
    qint64 seekOffsetMs = 0;
    qint64 pausedAtMs = 0;
    int m_playMode = RepeatAll;
    double m_speed = 1.0;
    int m_trackBitrateKbps = 0;
    int m_trackSampleRate = 0;
    int m_trackChannels = 0;
    QMap<QString, CachedTrackInfo> m_trackCache;
    qint64 m_totalMs = 0;
    QList<SubtitleCue> m_cues;
    int m_cueIndex = -1;
    bool m_hasSubtitle = false;
    QString m_lastSubtitleText;
    int m_currentRow = -1;
    QMediaDevices m_mediaDevices;
    QTimer m_progressTimer;
    QTimer m_sinkStartTimer;
    // Fires once the events queued with a seek (a held key's repeats, quick
    // presses) have been taken; m_positionMs holds the target meanwhile.
    QTimer m_seekTimer;
    bool m_seekPending = false;
    QTimer *m_deviceDebounceTimer = nullptr;
    std::atomic<bool> m_ringRecreating{false};
    std::atomic<bool> m_playStarting{false};
    int m_trackEndsHandled = 0;
    // Bumped by every start, pause and stop, so a deferred end of track from
    // an earlier run does nothing.
    int m_playGeneration = 0;
};
