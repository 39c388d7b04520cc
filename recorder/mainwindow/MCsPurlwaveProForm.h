#pragma once

#include "recorder/widgets/MCsElidedLabel.h"
#include "recorder/widgets/MCsLineBoundedLabel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QFont>

#include <limits>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QVBoxLayout;
class QWidget;
class LinkButton;
class MCsLevelMeter;

// The main window's widget tree with the object names every part of the window
// relies on, its sizes, style rules and texts. Interface thread only.
class MCsPurlwaveProForm
{
    Q_DECLARE_TR_FUNCTIONS(MCsPurlwavePro)
public:
    static constexpr int kWidth = 660;
    static constexpr int kHeight = 720;
    // The least sizes of the source "Settings" buttons, "Auto Record" and
    // Record, Pause and Stop; wider where their text needs it.
    static constexpr QSize kSourceButtonMin{80, 24};
    static constexpr QSize kAutoRecordMin{160, 37};
    static constexpr QSize kRecordButtonMin{110, 45};
    // Point sizes of "Stop after" and of its minutes and unit beside it.
    static constexpr int kStopAfterPt = 10;
    static constexpr int kStopAfterMinutesPt = 9;
    // The voice-to-text language link's colour while it may be clicked.
    static constexpr const char *kLinkColourIdle = "#078bff";

    void setupUi(QMainWindow *window);
    void retranslateUi(QMainWindow *window);
    // The controls while a recording runs or not: Record, Pause and Stop,
    // the output and source choices, "Stop after", the voice-to-text link
    // (greyed) and switch. autoRecordAllowed: "Auto Record" may be pressed.
    void setRecordingState(bool recording, bool autoRecordAllowed);
    // Gives the buttons whose least width the form sets the width of their
    // current text where that is wider.
    void fitButtonsToTexts(QMainWindow *window);
    // Lays the form out with the size/duration note wrapped to as many lines
    // as its language needs at the window's width; returns the least width
    // the contents need and the height they need at the window's width (an
    // empty size before the form has a layout). Where they would need more
    // than heightLimit (the screen's room; negative: the limit last given),
    // the note alone gives up lines, its whole text in its tool tip, so the
    // rows around it keep their heights.
    QSize layOutNote(QMainWindow *window, int heightLimit = -1);
    // The height the size/duration note's text takes at the given width.
    int noteHeightForWidth(int width) const;
    // Puts the live waveform in the place (and sizes) of the form's placeholder.
    void replaceWaveformPlaceholder(QWidget *waveform);
    // "Language : <own name>" of the recognition language code on its link.
    void showRecognitionLanguage(const QString &code);

    QWidget *centralwidget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QFrame *m_frame_header = nullptr;
    QLabel *label_logo = nullptr;
    QLabel *label = nullptr;
    QComboBox *languageComboBox = nullptr;
    QPushButton *m_homePage = nullptr;
    QPushButton *m_about = nullptr;
    QFrame *m_frame_body = nullptr;
    QWidget *recordFromWidget = nullptr;
    QLabel *lblRecordFrom = nullptr;
    QGroupBox *groupBox_voice2text = nullptr;
    QLabel *label_3 = nullptr;
    QCheckBox *m_cbEnableVoice2Text = nullptr;
    LinkButton *m_targetLanguage = nullptr;
    QToolButton *btnShowVoice2TextPanel = nullptr;
    QToolButton *tbtnV2THelp = nullptr;
    QRadioButton *rbPCSoundsMic = nullptr;
    QRadioButton *rbPCSounds = nullptr;
    QRadioButton *rbMicrophone = nullptr;
    QPushButton *btnChg_rbPCSoundsMic = nullptr;
    QPushButton *btnChg_rbPCSounds = nullptr;
    QPushButton *btnChg_rbMic = nullptr;
    QLabel *lblAutoPlanCounts = nullptr;
    QPushButton *btnAutoRecord = nullptr;
    QLabel *m_source_status = nullptr;
    QFrame *wave_widget_frame = nullptr;
    QHBoxLayout *horizontalLayout_wave_widget = nullptr;
    QWidget *waveformWidget = nullptr;
    QWidget *m_micNote = nullptr;
    QLabel *label_2 = nullptr;
    MCsLevelMeter *m_micMeter = nullptr;
    QToolButton *m_toolLowNote = nullptr;
    QLabel *m_micSoundNote = nullptr;
    QLabel *m_VolumeNote = nullptr;
    QProgressBar *m_VolumeLevel = nullptr;
    QLabel *m_VolumeStatusNote = nullptr;
    QToolButton *m_volumeSilentNote = nullptr;
    QWidget *outputWidget = nullptr;
    QLabel *lblOutputFormat = nullptr;
    QComboBox *cmbFormat = nullptr;
    QPushButton *btnSettings = nullptr;
    MCsLineBoundedLabel *m_splitModeNote = nullptr;
    QLabel *lblOutputDirectory = nullptr;
    QLineEdit *edtDirectory = nullptr;
    QPushButton *btnBrowse = nullptr;
    QPushButton *btnOpenFolder = nullptr;
    QPushButton *btnPlayRecords = nullptr;
    QPushButton *btnContinue = nullptr;
    QPushButton *btnPause = nullptr;
    QPushButton *btnStop = nullptr;
    QCheckBox *m_autoStopAfter = nullptr;
    QSpinBox *m_autoStopAfterMinutes = nullptr;
    QLabel *m_autoStopAfter_1 = nullptr;
    QLabel *m_recordingStatus = nullptr;
    QFrame *m_autoStopFrame = nullptr;
    QFrame *logPreviewFrame = nullptr;
    QLabel *lblLogTitle = nullptr;
    MCsElidedLabel *lblLogLine1 = nullptr;
    MCsElidedLabel *lblLogLine2 = nullptr;
    QPushButton *btnViewAllLogs = nullptr;
    QPlainTextEdit *logDebug = nullptr;

private:
    // The note's last measure: its text and font, the width and the height.
    struct NoteMeasure
    {
        QString text;
        QFont font;
        int width = -1;
        int height = 0;
    };
    mutable NoteMeasure m_noteMeasure;
    // The height the contents may take (the screen's room); none at first.
    int m_heightLimit = std::numeric_limits<int>::max();
};
