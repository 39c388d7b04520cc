#pragma once

#include "recorder/dialogs/MCsV2tRequirementCheck.h"

#include <QDialog>
#include <QHash>
#include <QList>

#include <functional>

class MCsOverlayMask;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;

// The recorder's modal settings dialog: six tabs loaded from MCsAppSettings at
// construction and written back on OK once validation passes; Cancel writes
// nothing. It never saves the store itself. Interface thread only.
class MCsSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    enum TabIndex : int { Files = 0, VAS = 1, Effects = 2, FLL = 3, Hotkeys = 4, VoiceToText = 5 };
    // The opener's "keep the default tab" value.
    static constexpr int kKeepDefaultTab = 6;
    static constexpr int kWidth = 682;
    static constexpr int kHeight = 625;

    explicit MCsSettingsDialog(QWidget *parent = nullptr);
    ~MCsSettingsDialog() override;

    // The speech engine's view for the Voice to Text tab; empty means no
    // engine (the tab's lists show "(No controller available)").
    std::function<MCsV2tEnvironment()> voiceEnvironment;
    TabIndex initialTab = Files;

    void loadSettings();
    void saveSettings();
    // Voice to Text tab: rebuild its lists from voiceEnvironment and reload its values.
    void refreshV2tModelCombo();
    void refreshV2tGpuDeviceCombo();
    void loadV2tSettings();
    void saveV2tSettings();

    bool validateAll(int &tab, QString &message);
    bool validateVoiceToText(QString &message);

    // Checks the stored voice-to-text choice against the engine's view before
    // a model is loaded: refuses with an "Error" box, or asks on memory
    // warnings (No by default). A null environment checks language and model
    // file only. askUser false (nobody is watching) shows no box: errors and
    // warnings both refuse, as the box's default would. message gets the text.
    static bool confirmVoiceToTextReady(QString &message, QWidget *parent, const MCsV2tEnvironment *environment,
                                        bool askUser = true);
    // The requirement check of the stored voice-to-text choice (what
    // confirmVoiceToTextReady asks about), without any box.
    static MCsV2tRequirementCheck checkStoredVoiceToText(const MCsV2tEnvironment *environment);
    // The model the tab pre-selects: the largest (models are ordered by size)
    // whose estimated need fits freeBytes; 0 when none fits or freeBytes is 0.
    static int bestFittingModel(const QList<MCsV2tModelFile> &models, quint64 freeBytes);

    MCsOverlayMask *overlay() const { return m_overlay; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_showWhatIsVBR();
    void on_outputDirBrowse();
    void on_formatChanged();
    void on_recordFromChanged(int index);
    void on_silenceThresholdChanged(int value);
    void on_vasCheckboxToggled(bool checked);
    void on_noiseSuppressionToggled(bool checked);
    void on_volumeGainToggled(bool checked);
    void on_volumeGainChanged(int value);
    void on_limitTypeChanged();
    void on_fllModeToggled();
    void on_hotkeyChanged(const QString &hotkey);
    void on_v2tEnabledToggled(bool checked);
    void on_v2tModelChanged(int index);
    void on_v2tGpuDeviceChanged(int index);
    void on_v2tDownloadModelClicked();
    void on_v2tNoSpeechThresholdChanged(int value);
    void on_okClicked();
    void on_cancelClicked();

private:
    void buildForm();
    QWidget *buildFilesTab();
    QWidget *buildVasTab();
    QWidget *buildEffectsTab();
    QWidget *buildFllTab();
    QWidget *buildHotkeysTab();
    QWidget *buildVoiceToTextTab();
    void applyStyle();
    void fillFormatList();
    void refreshBitrateList(const QString &format);
    void refreshSampleRatesAndChannels();
    // After a format choice: selects, from the lists shown, values the
    // format's encoder opens with together.
    void selectValuesTheEncoderOpens(const QString &format);
    QString currentFormat() const;
    // Stores the chosen format with its bit rate, VBR, sample rate and channels.
    void saveFormatSettings();
    void updateV2tCompatibility();
    void updateNoSpeechDescription(int value);
    void applyVasEnabling();
    void applyFllEnabling();
    MCsV2tEnvironment environment() const;

    QHash<int, QWidget *> m_tabPages;
    MCsOverlayMask *m_overlay = nullptr;
    bool m_inFormatRule = false;
    bool m_inRateRefresh = false;

    QTabWidget *tabWidget = nullptr;
    // Files
    QComboBox *cbRecordFrom = nullptr;
    QComboBox *comboFormat = nullptr;
    QComboBox *spinBitrate = nullptr;
    QCheckBox *checkVBR = nullptr;
    QToolButton *m_showWhatIsVBR = nullptr;
    QComboBox *comboSampleRate = nullptr;
    QComboBox *comboChannels = nullptr;
    QLineEdit *lineOutputDir = nullptr;
    QPushButton *btnBrowse = nullptr;
    QLineEdit *linePrefix = nullptr;
    QComboBox *lineNaming = nullptr;
    // Voice activation
    QSlider *silenceThresholdSlider = nullptr;
    QLabel *silenceThresholdValue = nullptr;
    QCheckBox *checkPauseAfterSilence = nullptr;
    QSpinBox *spinPauseAfter = nullptr;
    QRadioButton *checkPauseAfterSilence_startContinue = nullptr;
    QRadioButton *checkPauseAfterSilence_startNew = nullptr;
    QCheckBox *checkStopAfterSilence = nullptr;
    QSpinBox *spinStopAfter = nullptr;
    // Effects
    QCheckBox *checkNoiseSuppression = nullptr;
    QComboBox *comboNoiseMode = nullptr;
    QCheckBox *checkVolumeGain = nullptr;
    QSlider *silenceVolumeGain = nullptr;
    QLabel *comboVolumeGain_value = nullptr;
    // File length limitation
    QRadioButton *radioTime = nullptr;
    QSpinBox *spinLimitTime = nullptr;
    QRadioButton *radioSize = nullptr;
    QSpinBox *spinLimitSize = nullptr;
    QLabel *labelKB = nullptr;
    QRadioButton *checkFllRecordNew = nullptr;
    QRadioButton *rbCheckFllStop = nullptr;
    QCheckBox *limitTotalSizeOfCurrRecording = nullptr;
    QSpinBox *limitTotalSizeOfCurrRecording_size = nullptr;
    // Hotkeys
    QComboBox *comboHotkeyModifier = nullptr;
    QComboBox *comboHotkey = nullptr;
    // Voice to Text
    QCheckBox *v2tEnableSwitch = nullptr;
    QLabel *v2tStatusLabel = nullptr;
    QComboBox *v2tLanguageCombo = nullptr;
    QComboBox *v2tModelCombo = nullptr;
    QPushButton *v2tDownloadBtn = nullptr;
    QLabel *v2tModelInfoLabel = nullptr;
    QComboBox *v2tGpuDeviceCombo = nullptr;
    QCheckBox *v2tFlashAttnCheck = nullptr;
    QSlider *m_v2tNoSpeechSlider = nullptr;
    QLabel *m_v2tNoSpeechValueLabel = nullptr;
    QLabel *m_v2tNoSpeechDescLabel = nullptr;
    // Buttons
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};

// "5 MB", "4.9 MB", "500 KB", "146 MB", "1 GB" for a count of kilobytes.
QString formatKilobytes(qint64 kilobytes);
// Sets the size limit's unit label to "KB => (<formatKilobytes>)".
void updateLimitSizeLabel(QLabel *label, int kilobytes);
// "128 Kbps", "22.05 Kbps"; "auto" for 0 and below.
QString bitrateText(int bitsPerSecond);
// The first run of digits in the text as an int; 0 when there is none.
int extractInteger(const QString &text);
// a ∩ b sorted ascending, each value once; the other list when one is empty.
QList<int> intersectLists(const QList<int> &a, const QList<int> &b);
