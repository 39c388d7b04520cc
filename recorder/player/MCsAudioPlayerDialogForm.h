#pragma once

#include <QtCore/QCoreApplication>

class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QSlider;
class QVBoxLayout;

// The player's widget tree with the object names the player relies on, its
// sizes, style sheet and texts. Interface thread only.
class MCsAudioPlayerDialogForm
{
    Q_DECLARE_TR_FUNCTIONS(MCsAudioPlayerDialog)
public:
    static constexpr int kWidth = 481;
    static constexpr int kHeight = 565;
    static constexpr int kMinWidth = 380;
    static constexpr int kMinHeight = 450;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);

    QVBoxLayout *mainLayout = nullptr;
    QFrame *infoPanel = nullptr;
    QLabel *lblNowPlaying = nullptr;
    QLabel *lblTrackInfo = nullptr;
    QFrame *waveContainer = nullptr;
    QVBoxLayout *waveLayout = nullptr;
    QLabel *lblPos = nullptr;
    QPushButton *btnNudgeLeft = nullptr;
    QSlider *sliderProgress = nullptr;
    QPushButton *btnNudgeRight = nullptr;
    QLabel *lblDur = nullptr;
    QComboBox *cmbSpeed = nullptr;
    QPushButton *btnPrev = nullptr;
    QPushButton *btnPlay = nullptr;
    QPushButton *btnPause = nullptr;
    QPushButton *btnStop = nullptr;
    QPushButton *btnNext = nullptr;
    QComboBox *cmbPlayMode = nullptr;
    QLabel *lblSubtitle = nullptr;
    QLabel *lblPlaylistTitle = nullptr;
    QLabel *lblTotalDuration = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnRemove = nullptr;
    QPushButton *btnClear = nullptr;
    QListWidget *listFiles = nullptr;
    QPushButton *btnSaveList = nullptr;
    QPushButton *btnLoadList = nullptr;
    QPushButton *btnBatchRename = nullptr;
    QGroupBox *groupBox = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label = nullptr;
    QPushButton *m_getAudioEditor = nullptr;
};
