#include "recorder/player/MCsAudioPlayerDialogForm.h"

#include <algorithm>

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
template <typename T> T *named(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QIcon playerIcon(const char *file) { return QIcon(QStringLiteral(":/res/player/") + QLatin1String(file)); }

const char *const kStyle =
    "QDialog { background: #f5f5f5; }"
    "QLabel { color: #333333; font-family: 'Segoe UI'; }"
    "QLabel#lblNowPlaying { color: #1a73e8; font-size: 11pt; font-weight: bold; background: transparent; }"
    "QLabel#lblTrackInfo { color: #666666; font-size: 9pt; }"
    "QLabel#lblPos, QLabel#lblDur { color: #1a73e8; font-size: 13pt; font-weight: bold;"
    "  font-family: 'Consolas', monospace; }"
    "QLabel#lblPlaylistTitle { color: #0d5bba; font-size: 10pt; font-weight: bold; }"
    "QLabel#lblTotalDuration { color: #666666; font-size: 9pt; }"
    "QLabel#lblSubtitle { background: rgba(227, 242, 253, 0.6); border: 1px solid rgba(144, 202, 249, 0.6);"
    "  border-radius: 4px; padding: 6px; font-size: 8pt; }"
    "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3f2fd, stop:1 #bbdefb);"
    "  color: #1a73e8; border: 1px solid #90caf9; border-radius: 4px; padding: 4px 10px; font-size: 9pt;"
    "  font-weight: bold; }"
    "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #bbdefb, stop:1 #90caf9);"
    "  border-color: #1a73e8; }"
    "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #90caf9, stop:1 #64b5f6); }"
    "QPushButton:disabled { background: #e0e0e0; color: #9e9e9e; }"
    "QSlider::groove:horizontal { height: 6px; background: #e3f2fd; border: 1px solid #90caf9;"
    "  border-radius: 3px; }"
    "QSlider::handle:horizontal { width: 14px; height: 14px; margin: -5px 0; background: #1a73e8;"
    "  border-radius: 7px; }"
    "QSlider::handle:horizontal:hover { background: #1565c0; }"
    "QSlider::sub-page:horizontal { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #42a5f5,"
    "  stop:1 #1a73e8); border-radius: 3px; }"
    "QSlider::add-page:horizontal { background: #e0e0e0; border-radius: 3px; }"
    "QComboBox { background: white; border: 1px solid #90caf9; border-radius: 4px; padding: 2px 6px; }"
    "QComboBox:focus { border: 2px solid #1a73e8; }"
    "QComboBox::drop-down { border: none; width: 18px; }"
    "QComboBox::item { color: #333333; } QComboBox::item:selected { background: #1a73e8; color: white; }"
    "QListWidget { background: white; font-size: 9pt; border: 1px solid #90caf9; }"
    "QListWidget::item { padding: 6px 8px; border-bottom: 1px solid #e0e0e0; }"
    "QListWidget::item:selected { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #e3f2fd,"
    "  stop:1 #bbdefb); border-left: 3px solid #1a73e8; color: #333333; }"
    "QFrame#waveContainer { background: #0a0a0a; border: 1px solid #1a73e8; border-radius: 4px; }"
    "QFrame#infoPanel { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(227, 242, 253, 0.6),"
    "  stop:1 rgba(187, 222, 251, 0.6)); border: 1px solid rgba(144, 202, 249, 0.6); border-radius: 4px; }"
    "QScrollBar:vertical { width: 10px; background: transparent; }"
    "QScrollBar::handle:vertical { background: #90caf9; border-radius: 4px; min-height: 20px; }"
    "QScrollBar::handle:vertical:hover { background: #1a73e8; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }";
} // namespace

void MCsAudioPlayerDialogForm::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("MCsAudioPlayerDialog"));
    dialog->resize(kWidth, kHeight);
    dialog->setMinimumSize(kMinWidth, kMinHeight);
    dialog->setStyleSheet(QLatin1String(kStyle));

    mainLayout = new QVBoxLayout(dialog);
    mainLayout->setObjectName(QStringLiteral("mainLayout"));
    mainLayout->setSpacing(8);
    mainLayout->setContentsMargins(10, 10, 10, 10);

    infoPanel = named<QFrame>(dialog, "infoPanel");
    infoPanel->setMinimumHeight(50);
    auto *infoPanelLayout = new QVBoxLayout(infoPanel);
    infoPanelLayout->setObjectName(QStringLiteral("infoPanelLayout"));
    infoPanelLayout->setSpacing(2);
    infoPanelLayout->setContentsMargins(8, 6, 8, 6);
    lblNowPlaying = named<QLabel>(infoPanel, "lblNowPlaying");
    infoPanelLayout->addWidget(lblNowPlaying);
    auto *trackInfoLayout = new QHBoxLayout();
    trackInfoLayout->setObjectName(QStringLiteral("trackInfoLayout"));
    lblTrackInfo = named<QLabel>(infoPanel, "lblTrackInfo");
    trackInfoLayout->addWidget(lblTrackInfo);
    trackInfoLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    infoPanelLayout->addLayout(trackInfoLayout);
    mainLayout->addWidget(infoPanel);

    waveContainer = named<QFrame>(dialog, "waveContainer");
    waveContainer->setMinimumHeight(60);
    waveLayout = new QVBoxLayout(waveContainer);
    waveLayout->setObjectName(QStringLiteral("waveLayout"));
    waveLayout->setContentsMargins(4, 4, 4, 4);
    mainLayout->addWidget(waveContainer);

    auto *progressLayout = new QHBoxLayout();
    progressLayout->setObjectName(QStringLiteral("progressLayout"));
    progressLayout->setSpacing(8);
    lblPos = named<QLabel>(dialog, "lblPos");
    lblPos->setMinimumWidth(60);
    lblPos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnNudgeLeft = named<QPushButton>(dialog, "btnNudgeLeft");
    btnNudgeLeft->setFixedSize(32, 26);
    btnNudgeLeft->setIcon(playerIcon("fast_backward.png"));
    sliderProgress = named<QSlider>(dialog, "sliderProgress");
    sliderProgress->setOrientation(Qt::Horizontal);
    btnNudgeRight = named<QPushButton>(dialog, "btnNudgeRight");
    btnNudgeRight->setFixedSize(32, 26);
    btnNudgeRight->setIcon(playerIcon("fast_forward.png"));
    lblDur = named<QLabel>(dialog, "lblDur");
    lblDur->setMinimumWidth(60);
    lblDur->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cmbSpeed = named<QComboBox>(dialog, "cmbSpeed");
    cmbSpeed->setMinimumSize(65, 30);
    for (int i = 0; i < 5; ++i)
        cmbSpeed->addItem(QString());
    for (QWidget *w : std::initializer_list<QWidget *>{lblPos, btnNudgeLeft, sliderProgress, btnNudgeRight, lblDur,
                                                       cmbSpeed})
        progressLayout->addWidget(w);
    // The nudge buttons are too narrow for the style sheet's padding around an icon.
    btnNudgeLeft->setStyleSheet(QStringLiteral("padding: 2px;"));
    btnNudgeRight->setStyleSheet(QStringLiteral("padding: 2px;"));
    mainLayout->addLayout(progressLayout);

    auto *controlLayout = new QHBoxLayout();
    controlLayout->setObjectName(QStringLiteral("controlLayout"));
    controlLayout->setSpacing(6);
    btnPrev = named<QPushButton>(dialog, "btnPrev");
    btnPlay = named<QPushButton>(dialog, "btnPlay");
    btnPause = named<QPushButton>(dialog, "btnPause");
    btnStop = named<QPushButton>(dialog, "btnStop");
    btnNext = named<QPushButton>(dialog, "btnNext");
    const char *icons[] = {"last.png", "play.png", "pause.png", "stop.png", "next.png"};
    int i = 0;
    for (QPushButton *b : {btnPrev, btnPlay, btnPause, btnStop, btnNext}) {
        b->setMinimumSize(50, 30);
        b->setIcon(playerIcon(icons[i++]));
        controlLayout->addWidget(b);
    }
    controlLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    cmbPlayMode = named<QComboBox>(dialog, "cmbPlayMode");
    cmbPlayMode->setMinimumSize(110, 30);
    for (int k = 0; k < 3; ++k)
        cmbPlayMode->addItem(QString());
    controlLayout->addWidget(cmbPlayMode);
    mainLayout->addLayout(controlLayout);

    lblSubtitle = named<QLabel>(dialog, "lblSubtitle");
    lblSubtitle->setMinimumHeight(44);
    lblSubtitle->setFont(QFont(QStringLiteral("Segoe UI"), 8));
    lblSubtitle->setAlignment(Qt::AlignCenter);
    lblSubtitle->setWordWrap(true);
    mainLayout->addWidget(lblSubtitle);

    auto *playlistHeaderLayout = new QHBoxLayout();
    playlistHeaderLayout->setObjectName(QStringLiteral("playlistHeaderLayout"));
    lblPlaylistTitle = named<QLabel>(dialog, "lblPlaylistTitle");
    lblTotalDuration = named<QLabel>(dialog, "lblTotalDuration");
    playlistHeaderLayout->addWidget(lblPlaylistTitle);
    playlistHeaderLayout->addWidget(lblTotalDuration);
    playlistHeaderLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnAdd = named<QPushButton>(dialog, "btnAdd");
    btnRemove = named<QPushButton>(dialog, "btnRemove");
    btnClear = named<QPushButton>(dialog, "btnClear");
    for (QPushButton *b : {btnAdd, btnRemove, btnClear}) {
        // Only a minimum height: a fixed minimum width let the row squeeze
        // longer translations ("Hinzufügen") below their text.
        b->setMinimumHeight(26);
        playlistHeaderLayout->addWidget(b);
    }
    mainLayout->addLayout(playlistHeaderLayout);

    listFiles = named<QListWidget>(dialog, "listFiles");
    listFiles->setMinimumHeight(120);
    mainLayout->addWidget(listFiles);

    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setContentsMargins(-1, 0, -1, -1);
    btnSaveList = named<QPushButton>(dialog, "btnSaveList");
    btnLoadList = named<QPushButton>(dialog, "btnLoadList");
    btnBatchRename = named<QPushButton>(dialog, "btnBatchRename");
    horizontalLayout->addWidget(btnSaveList);
    horizontalLayout->addWidget(btnLoadList);
    horizontalLayout->addWidget(btnBatchRename);
    mainLayout->addLayout(horizontalLayout);

    groupBox = named<QGroupBox>(dialog, "groupBox");
    auto *horizontalLayout_3 = new QHBoxLayout(groupBox);
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    auto *horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setContentsMargins(-1, 5, -1, -1);
    label_2 = named<QLabel>(groupBox, "label_2");
    label_2->setFixedSize(36, 36);
    // The square logo: the wide one is white on clear and squeezed to a smudge here.
    label_2->setPixmap(QIcon(QStringLiteral(":/res/logo_big.png")).pixmap(36, 36));
    label_2->setScaledContents(true);
    label = named<QLabel>(groupBox, "label");
    label->setWordWrap(true);
    m_getAudioEditor = named<QPushButton>(groupBox, "m_getAudioEditor");
    m_getAudioEditor->setMaximumWidth(100);
    horizontalLayout_2->addWidget(label_2);
    horizontalLayout_2->addWidget(label, 1);
    horizontalLayout_2->addWidget(m_getAudioEditor);
    horizontalLayout_3->addLayout(horizontalLayout_2);
    mainLayout->addWidget(groupBox);

    retranslateUi(dialog);
}

void MCsAudioPlayerDialogForm::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(tr("Vasko Audio Player"));
    lblNowPlaying->setText(tr("No File"));
    lblTrackInfo->setText(tr("-- kbps | -- kHz | --"));
    lblPos->setText(tr("0:00"));
    btnNudgeLeft->setToolTip(tr("Rewind"));
    btnNudgeRight->setToolTip(tr("Fast Forward"));
    lblDur->setText(tr("0:00"));
    const char *speeds[] = {"0.5x", "0.75x", "1.0x", "1.5x", "2.0x"};
    for (int i = 0; i < 5; ++i)
        cmbSpeed->setItemText(i, tr(speeds[i]));
    cmbSpeed->setToolTip(tr("Playback Speed"));
    btnPrev->setToolTip(tr("Previous"));
    btnPlay->setToolTip(tr("Play"));
    btnPause->setToolTip(tr("Pause"));
    btnStop->setToolTip(tr("Stop"));
    btnNext->setToolTip(tr("Next"));
    cmbPlayMode->setItemText(0, tr("Repeat One"));
    cmbPlayMode->setItemText(1, tr("Repeat All"));
    cmbPlayMode->setItemText(2, tr("Play All Once"));
    cmbPlayMode->setToolTip(tr("Play Mode"));
    lblSubtitle->setText(tr("No subtitle"));
    lblPlaylistTitle->setText(tr("PLAYLIST"));
    lblTotalDuration->setText(tr("Total: 0:00"));
    btnAdd->setText(tr("Add"));
    btnAdd->setToolTip(tr("Add Files"));
    btnRemove->setText(tr("Remove"));
    btnRemove->setToolTip(tr("Remove Selected"));
    btnClear->setText(tr("Clear"));
    btnClear->setToolTip(tr("Clear All"));
    btnSaveList->setText(tr("Save List"));
    btnLoadList->setText(tr("Load List"));
    btnBatchRename->setText(tr("Batch Rename"));
    label->setText(tr("Edit your recordings: try our free audio editing tools."));
    m_getAudioEditor->setText(tr("Get it"));
    // The fixed minimum suits English; longer translations of the playlist
    // row ("Wiedergabeliste", "Hinzufügen") need the layout's own minimum.
    dialog->ensurePolished();
    dialog->setMinimumWidth(std::max(kMinWidth, mainLayout->minimumSize().width()));
}
