/*
 * Shows the stored settings in a tabbed form and writes them back when OK passes validation. The
 * constructor builds the tabs, fills the fixed lists, connects the signals, loads the stored
 * values and then runs the format rule once. A chosen format or record source rebuilds the bit
 * rate, sample rate and channel lists from what the encoder and the audio devices offer, with a
 * flag around each rebuild against re-entry. The Voice to Text tab asks the voiceEnvironment
 * callback for models, GPUs and languages, checks the choice against them and can fetch a model
 * from a catalogue. Code that fills widgets has to run after the form is built, and tab pages are
 * looked up by the position they were added in.
 */
#include "recorder/dialogs/MCsSettingsDialog.h"

#include "platform/system/MCsSystemMemory.h"
#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/capture/sources/MCsAudioDeviceList.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/codec/MCsEncoderValues.h"
#include "recorder/capture/sources/MCsRecordingFormatNegotiation.h"
#include "recorder/widgets/MCsBidiText.h"
#include "recorder/widgets/MCsOverlayMask.h"
#include "recorder/voice/MCsQtDownloader.h"
#include "recorder/voice/MCsWhisperModelCatalog.h"
#include "recorder/voice/MCsWhisperModelInstaller.h"
#include "recorder/voice/MCsWhisperModelSelectDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QJsonDocument>
#include <QProgressDialog>
#include <QTemporaryFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The top of the silence slider, which is also where the last band of the tab's reference table
// ends (40–60).
constexpr int kSilenceMax = 60;
// The slider ends at 78 while saving clamps to 90, so a value taken from the slider passes the
// clamp unchanged. If the slider's range is raised above 90, the stored limit has to move with it.
constexpr int kGainSliderMax = 78;
constexpr int kGainStoreMax = 90;
constexpr int kPauseMin = 1, kPauseMax = 60;
constexpr int kStopMin = 1, kStopMax = 600;
// The file name that the default naming pattern gives.
const char *const kExampleFileName = "[2025-12-08][11-05-54]_0000.mp3";
constexpr int kTotalSizeMax = 999999;
// The slider itself runs from 0 to 99, but saving clamps to these bounds, so a slider at 0 is
// stored as 1.
constexpr int kNoSpeechMin = 1, kNoSpeechMax = 99;
// A GPU error longer than 50 characters is cut to 47 and given three dots, which makes 50 again.
// Change both numbers together.
constexpr int kGpuReasonMax = 50;
constexpr int kGpuReasonCut = 47;
// A model's estimated working memory: twice its file, or its file and a fifth
// more plus a fixed 200 MiB of buffers, whichever is larger.
constexpr double kFitFactorLarge = 2.0;
// The two estimates meet at a file of 250 MiB, where both give 500 MiB. Below that size the fixed
// part makes this estimate the larger one; above it the doubled file size is larger.
constexpr double kFitFactorSmall = 1.2;
constexpr quint64 kFitFixedBytes = 209715200;
// The last resort when neither the format box nor the settings name a format.
constexpr const char *kFallbackFormat = "MP3";

// The selectors with # match the object names that named() gives the widgets. If such a widget is
// renamed, its rules stop applying without an error. The voice switch is an ordinary check box
// whose indicator is replaced by two pictures from the resources.
const char *const kDialogStyle =
    "QDialog { background: #f5f5f5; }"
    "QTabWidget::pane { border: 1px solid #dcdcdc; background: white; }"
    "QTabBar::tab { background: #efefef; padding: 6px 12px; border: 1px solid #dcdcdc; border-bottom: none; }"
    "QTabBar::tab:selected { background: white; font-weight: bold; }"
    "QLabel { color: #333333; }"
    "QGroupBox { border: none; margin-top: 6px; }"
    "QPushButton { min-width: 80px; padding: 6px; }"
    "QSlider::groove:horizontal { height: 8px; background: #ddd; border-radius: 4px; }"
    "QSlider::handle:horizontal { width: 14px; background: #4a90e2; border-radius: 7px; margin: -3px 0; }"
    "QRadioButton, QCheckBox { spacing: 6px; }"
    "QSpinBox, QComboBox, QLineEdit { min-height: 22px; }"
    "QGroupBox#groupBox_audioSettings, QGroupBox#groupBox_4, QGroupBox#groupLimitType, QGroupBox#v2tParamGroup {"
    " margin-top: 12px; padding: 10px 12px 12px 12px; border: 1px solid #cfd8dc; border-radius: 6px;"
    " background: #f7f9fa; font-weight: 500; }"
    "QGroupBox#groupBox_audioSettings::title, QGroupBox#groupBox_4::title, QGroupBox#groupLimitType::title,"
    " QGroupBox#v2tParamGroup::title { subcontrol-origin: margin; subcontrol-position: top left; padding: 0 6px;"
    " margin-left: 6px; color: #455a64; background: #f7f9fa; }"
    "QGroupBox#groupBox_audioSettings:hover, QGroupBox#groupBox_4:hover, QGroupBox#groupLimitType:hover,"
    " QGroupBox#v2tParamGroup:hover { border-color: #b0bec5; }"
    "QGroupBox#groupBox_audioSettings:disabled, QGroupBox#groupBox_4:disabled, QGroupBox#groupLimitType:disabled,"
    " QGroupBox#v2tParamGroup:disabled { color: #9e9e9e; border-color: #e0e0e0; background: #fafafa; }"
    "QCheckBox#v2tEnableSwitch { spacing: 8px; font-size: 12px; }"
    "QCheckBox#v2tEnableSwitch::indicator { width: 42px; height: 22px; image: url(:/res/switch_off.png); }"
    "QCheckBox#v2tEnableSwitch::indicator:checked { image: url(:/res/switch_on.png); }";

const char *const kSilenceSliderStyle =
    "QSlider::groove:horizontal { height: 10px; border-radius: 5px; background: qlineargradient(x1:0, y1:0, x2:1,"
    " y2:0, stop:0 #4caf50, stop:0.5 #ffeb3b, stop:1 #f44336); }"
    "QSlider::handle:horizontal { background: white; border: 1px solid #999; width: 14px; margin: -3px 0;"
    " border-radius: 7px; }";

// The four looks of the voice status line. on_v2tEnabledToggled sets one of them together with
// each text, because setStyleSheet replaces the previous look entirely.
const char *const kStatusIdleStyle = "color: #999; font-style: italic;";
const char *const kStatusErrorStyle = "color: #f44336; font-style: italic;";
const char *const kStatusOkStyle = "color: #4caf50; font-style: italic;";
const char *const kStatusWarnStyle = "color: #ff9800; font-style: italic;";

// Returns the pointer it was given, with its type kept, so a widget can be created, named and
// added in one expression. It sets no parent: the widget gets its owner when it is put into a
// layout that is installed on a page or group.
template <typename W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A sunken horizontal rule used between sections. It is created without a parent, and the page
// takes it over when the caller adds it to the page's layout.
QFrame *line(const char *name)
{
    auto *f = named(new QFrame, name);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// Selects the entry whose data equals the given value. When there is none the current entry stays,
// so callers can pre-select a default first and then try the stored value.
void selectData(QComboBox *combo, const QVariant &data)
{
    const int i = combo->findData(data);
    if (i >= 0)
        combo->setCurrentIndex(i);
}

// Uses binary units. Below 1 GiB the size is given in whole megabytes, which needs no decimal
// sign: 209715200 bytes give "200 MB". From 1 GiB on it has one decimal, written by
// interfaceDecimal: 1610612736 bytes are 1.5 GB.
QString memoryText(quint64 bytes)
{
    constexpr quint64 kGiB = quint64(1) << 30;
    if (bytes < kGiB)
        return QStringLiteral("%1 MB").arg(double(bytes) / double(1 << 20), 0, 'f', 0);
    return QStringLiteral("%1 GB").arg(interfaceDecimal(double(bytes) / double(kGiB), 1));
}
} // namespace

// ------------------------------------------------------------- free functions

QString formatKilobytes(qint64 kilobytes)
{
    // A negative size counts as zero. It also fails the unit tests below, which look at the
    // original argument, so it comes out as "0 KB".
    double x = double(std::max<qint64>(kilobytes, 0));
    QString unit = QStringLiteral("KB");
    // The units are tested from the largest down, in kilobytes: 2^30 KB is a terabyte, 2^20 KB a
    // gigabyte and 1024 KB a megabyte. 5000 KB falls into the last case and becomes 5000 / 1024 =
    // 4.88.
    if (kilobytes >= (qint64(1) << 30)) {
        x /= double(qint64(1) << 30);
        unit = QStringLiteral("TB");
    } else if (kilobytes >= (qint64(1) << 20)) {
        x /= double(qint64(1) << 20);
        unit = QStringLiteral("GB");
    } else if (kilobytes >= 1024) {
        x /= 1024.0;
        unit = QStringLiteral("MB");
    }
    // Kilobytes are whole already. Larger units get one decimal below 100 and none from there on,
    // so 4.88 is written "4.9", while 102400 KB is exactly 100 and is written "100 MB".
    const int decimals = (unit != QLatin1String("KB") && x < 100.0) ? 1 : 0;
    QString number = QString::number(x, 'f', decimals);
    // Drops a decimal that says nothing: 2048 KB gives "2.0" and then "2 MB". A value just under
    // 100, such as 99.96, rounds to "100.0" and ends as "100" here too.
    if (number.endsWith(QLatin1String(".0")))
        number.chop(2);
    // This has to come after the ".0" test, which looks for a plain dot. QString::number writes a
    // dot in every locale, so the interface's own sign is put in last.
    number.replace(QLatin1Char('.'), interfaceDecimalPoint());
    return QStringLiteral("%1 %2").arg(number, unit);
}

void updateLimitSizeLabel(QLabel *label, int kilobytes)
{
    // The label shows what the number in the size box amounts to, so the default of 5000 KB reads
    // as about 4.9 MB. A null label is ignored.
    if (!label)
        return;
    const QString size = MCsBidiText::numberWithUnit(formatKilobytes(kilobytes));
    if (!label->isRightToLeft()) {
        label->setText(QStringLiteral("KB => (%1)").arg(size));
        return;
    }
    // Read right to left from the spin box: its unit first, then the arrow
    // and the size in brackets. The right-to-left marks end the unit's and
    // the size's left-to-right runs, so the arrow and the brackets take the
    // line's direction (mirrored) instead of joining the runs.
    const QChar rtlMark(0x200F);
    // The first arg() fills both places marked %1 with the mark, and the size then goes into %2.
    // Swapping the two calls would put the size where the marks belong.
    label->setText(MCsBidiText::inInterfaceDirection(QStringLiteral("KB%1 => (%2%1)").arg(rtlMark).arg(size)));
}

QString bitrateText(int bps)
{
    // Takes bits per second. Zero and negative values stand for "no fixed rate" and are shown as
    // "auto".
    if (bps <= 0)
        return QObject::tr("auto");
    // Whole thousands are written without decimals: 128000 gives "128 Kbps".
    if (bps % 1000 == 0)
        return MCsBidiText::numberWithUnit(QStringLiteral("%1 Kbps").arg(bps / 1000));
    // Other rates get up to two decimals with the trailing zeros removed: 12200 gives "12.20" and
    // then "12.2". The loop stops at the dot at the latest, so zeros of the whole part are never
    // cut.
    QString n = QString::number(bps / 1000.0, 'f', 2);
    while (n.endsWith(QLatin1Char('0')))
        n.chop(1);
    // The dot is left over when both decimals were zeros: 32001 gives "32.00", then "32." and
    // finally "32".
    if (n.endsWith(QLatin1Char('.')))
        n.chop(1);
    return MCsBidiText::numberWithUnit(QStringLiteral("%1 Kbps").arg(n));
}

int extractInteger(const QString &text)
{
    // Takes the first run of digits and ignores the rest: "44100 Hz" gives 44100 and "2 (Stereo)"
    // gives 2. The texts it reads must not group their digits, since "44,100" would give 44.
    static const QRegularExpression re(QStringLiteral("(\\d+)"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const int v = m.captured(1).toInt(&ok);
    // A number too large for int gives 0, the same as a text without digits, so callers cannot
    // tell the two apart.
    return ok ? v : 0;
}

QList<int> intersectLists(const QList<int> &a, const QList<int> &b)
{
    // An empty list means that nothing is known, not that nothing is allowed: the other list is
    // then returned as it is, unsorted and with its duplicates. Two empty lists give an empty one.
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    // With both lists filled, the result holds each common value once. {48000, 44100, 48000} and
    // {44100, 48000, 96000} give {44100, 48000}. Lists with nothing in common give an empty
    // result, and the caller must choose what to use instead.
    QList<int> out;
    for (int v : a)
        if (b.contains(v) && !out.contains(v))
            out.append(v);
    // The ascending order matters: refreshSampleRatesAndChannels takes the last entry as its
    // fallback, which makes that the largest common value.
    std::sort(out.begin(), out.end());
    return out;
}

// ------------------------------------------------------------------ the form

MCsSettingsDialog::MCsSettingsDialog(QWidget *parent)
    : QDialog(parent)
{
    // Creates the widgets that the rest of the constructor uses through member pointers, so
    // nothing that touches a widget may move above it.
    buildForm();
    applyStyle();

    // The list has to be filled before loadSettings, which looks up the stored format in it.
    fillFormatList();
    comboNoiseMode->clear();
    // The positions 0 to 2 stand for the stored modes 1 to 3. loadSettings subtracts one and
    // saveSettings adds it back, so new modes can only go at the end.
    comboNoiseMode->addItems({tr("Low"), tr("Medium"), tr("High")});
    comboNoiseMode->setEnabled(false);
    comboHotkey->clear();
    // The key and the modifier are stored as these texts, not as positions. loadSettings finds
    // them again with a case-sensitive search, so changing the spelling of an entry here loses the
    // match with settings stored earlier.
    comboHotkey->addItems({QStringLiteral("F8"), QStringLiteral("F9"), QStringLiteral("F10"), QStringLiteral("R")});
    comboHotkeyModifier->clear();
    comboHotkeyModifier->addItems({QStringLiteral("ctrl"), QStringLiteral("alt"), QStringLiteral("shift")});
    // Gives the pair of limit types a choice before loading. loadSettings checks neither button
    // for a type it does not know, and Size then stays selected.
    radioSize->setChecked(true);
    // The signals are not connected yet, so the enabled states that the slots would set are put
    // right by hand here and in the lines that follow.
    applyFllEnabling();
    applyVasEnabling();
    limitTotalSizeOfCurrRecording_size->setEnabled(limitTotalSizeOfCurrRecording->isChecked());
    updateLimitSizeLabel(labelKB, spinLimitSize->value());

    v2tFlashAttnCheck->setChecked(false);
    v2tFlashAttnCheck->hide();
    v2tLanguageCombo->setEnabled(false);
    v2tModelCombo->setEnabled(false);
    v2tGpuDeviceCombo->setEnabled(false);
    v2tDownloadBtn->setEnabled(true);

    // The connections are made before loadSettings, so values changed by loading run through the
    // same slots as a user's changes. Where loading may leave a value as it was, no signal comes,
    // and loadSettings sets the dependent widgets itself.
    connect(m_showWhatIsVBR, &QToolButton::clicked, this, &MCsSettingsDialog::on_showWhatIsVBR);
    connect(btnBrowse, &QPushButton::clicked, this, &MCsSettingsDialog::on_outputDirBrowse);
    // activated is emitted for a user's choice but not when code sets the index. Filling or
    // restoring this box and the record source therefore does not start a rebuild of the lists;
    // code that needs one calls it directly.
    connect(comboFormat, QOverload<int>::of(&QComboBox::activated), this, &MCsSettingsDialog::on_formatChanged);
    connect(cbRecordFrom, QOverload<int>::of(&QComboBox::activated), this, &MCsSettingsDialog::on_recordFromChanged);
    connect(silenceThresholdSlider, &QSlider::valueChanged, this, &MCsSettingsDialog::on_silenceThresholdChanged);
    connect(checkPauseAfterSilence, &QCheckBox::toggled, this, &MCsSettingsDialog::on_vasCheckboxToggled);
    connect(checkStopAfterSilence, &QCheckBox::toggled, this, &MCsSettingsDialog::on_vasCheckboxToggled);
    connect(checkNoiseSuppression, &QCheckBox::toggled, this, &MCsSettingsDialog::on_noiseSuppressionToggled);
    connect(checkVolumeGain, &QCheckBox::toggled, this, &MCsSettingsDialog::on_volumeGainToggled);
    connect(silenceVolumeGain, &QSlider::valueChanged, this, &MCsSettingsDialog::on_volumeGainChanged);
    connect(radioTime, &QRadioButton::toggled, this, &MCsSettingsDialog::on_limitTypeChanged);
    connect(radioSize, &QRadioButton::toggled, this, &MCsSettingsDialog::on_limitTypeChanged);
    connect(checkFllRecordNew, &QRadioButton::toggled, this, &MCsSettingsDialog::on_fllModeToggled);
    connect(rbCheckFllStop, &QRadioButton::toggled, this, &MCsSettingsDialog::on_fllModeToggled);
    connect(comboHotkey, &QComboBox::currentTextChanged, this, &MCsSettingsDialog::on_hotkeyChanged);
    connect(comboHotkeyModifier, &QComboBox::currentTextChanged, this, &MCsSettingsDialog::on_hotkeyChanged);
    connect(btnOK, &QPushButton::clicked, this, &MCsSettingsDialog::on_okClicked);
    connect(btnCancel, &QPushButton::clicked, this, &MCsSettingsDialog::on_cancelClicked);
    connect(spinLimitSize, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int v) { updateLimitSizeLabel(labelKB, v); });
    connect(limitTotalSizeOfCurrRecording, &QCheckBox::toggled, limitTotalSizeOfCurrRecording_size,
            &QSpinBox::setEnabled);
    connect(v2tEnableSwitch, &QCheckBox::toggled, this, &MCsSettingsDialog::on_v2tEnabledToggled);
    // Unlike activated, currentIndexChanged also comes when code fills or selects, so the
    // compatibility line follows the model and GPU lists while they are being refilled.
    connect(v2tModelCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MCsSettingsDialog::on_v2tModelChanged);
    connect(v2tGpuDeviceCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MCsSettingsDialog::on_v2tGpuDeviceChanged);
    connect(v2tDownloadBtn, &QPushButton::clicked, this, &MCsSettingsDialog::on_v2tDownloadModelClicked);
    connect(m_v2tNoSpeechSlider, &QSlider::valueChanged, this, &MCsSettingsDialog::on_v2tNoSpeechThresholdChanged);

    // Remembers each page under the position it was added in. initialTab and the enumerators Files
    // and VoiceToText are used as keys into this map, so their values have to agree with the order
    // of the addTab calls in buildForm.
    for (int i = 0; i < tabWidget->count(); ++i)
        m_tabPages.insert(i, tabWidget->widget(i));

    // Needs the filled format list, the connected slots and the page map, because it may already
    // switch to the requested tab.
    loadSettings();

    // Created last, so the pointer may still be empty while the form is being built. resizeEvent
    // and the download code test it before use.
    m_overlay = new MCsOverlayMask(this);
    m_overlay->hide();

    // Loading selected the format by code, which does not emit activated. This call applies the
    // format's rule once: whether a bit rate and VBR can be chosen, and values that the encoder
    // opens with together.
    on_formatChanged();
}

MCsSettingsDialog::~MCsSettingsDialog()
{
    // Deleting a child widget by hand is allowed: QObject takes it out of its parent's list, so
    // the base destructor does not delete it a second time.
    delete m_overlay;
    m_tabPages.clear();
}

void MCsSettingsDialog::buildForm()
{
    setWindowTitle(tr("Settings"));
    resize(kWidth, kHeight);
    // The minimum and maximum height are equal, so the user can change only the width. showEvent
    // fixes the height again at the value the dialog really has when it appears.
    setMinimumSize(0, kHeight);
    setMaximumSize(QWIDGETSIZE_MAX, kHeight);

    auto *outer = new QVBoxLayout(this);
    tabWidget = named(new QTabWidget, "tabWidget");
    tabWidget->setTabPosition(QTabWidget::North);
    // The order of these calls gives the keys of m_tabPages. A new tab in the middle shifts the
    // later keys away from the enumerators used to look pages up.
    tabWidget->addTab(buildFilesTab(), tr("Files"));
    tabWidget->addTab(buildVasTab(), tr("Voice Activation System"));
    tabWidget->addTab(buildEffectsTab(), tr("Effects"));
    tabWidget->addTab(buildFllTab(), tr("File Length Limitation"));
    tabWidget->addTab(buildHotkeysTab(), tr("Hotkeys"));
    tabWidget->addTab(buildVoiceToTextTab(), tr("Voice to Text"));
    tabWidget->setCurrentIndex(0);
    outer->addWidget(tabWidget);

    auto *buttonsRow = new QHBoxLayout;
    buttonsRow->setObjectName(QStringLiteral("buttonsRow"));
    buttonsRow->addStretch();
    btnOK = named(new QPushButton(tr("OK")), "btnOK");
    btnCancel = named(new QPushButton(tr("Cancel")), "btnCancel");
    // Enter in a field presses OK on every tab. Without a default of its own
    // the dialog would take the first button after the focus at opening,
    // Browse..., so Enter in a Files field opened the folder picker.
    btnOK->setDefault(true);
    buttonsRow->addWidget(btnOK);
    buttonsRow->addWidget(btnCancel);
    outer->addLayout(buttonsRow);
}

QWidget *MCsSettingsDialog::buildFilesTab()
{
    auto *page = named(new QWidget, "FilesTab");
    auto *v = new QVBoxLayout(page);

    auto *fromRow = new QHBoxLayout;
    fromRow->addWidget(named(new QLabel(tr("Record From:")), "label_2"));
    cbRecordFrom = named(new QComboBox, "cbRecordFrom");
    // The position in this list is written to the settings as it is, so entries must not be
    // reordered and the order has to match the stored values of Recorder::RecordFrom.
    cbRecordFrom->addItems({tr("PC Sounds and Microphone"), tr("PC Sounds"), tr("Microphone")});
    cbRecordFrom->setMinimumWidth(300);
    fromRow->addWidget(cbRecordFrom);
    fromRow->addStretch();
    v->addLayout(fromRow);

    auto *group = named(new QGroupBox(tr("Audio Settings")), "groupBox_audioSettings");
    auto *grid = new QGridLayout(group);
    grid->setObjectName(QStringLiteral("filesGrid"));
    const auto label = [](const QString &text, const char *name) {
        auto *l = named(new QLabel(text), name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    // The format, bit rate, sample rate and channel boxes are left empty here. fillFormatList
    // fills the first, and the others are rebuilt whenever the format changes, since their
    // contents depend on it.
    comboFormat = named(new QComboBox, "comboFormat");
    spinBitrate = named(new QComboBox, "spinBitrate");
    checkVBR = named(new QCheckBox(tr("enable VBR if supported")), "checkVBR");
    m_showWhatIsVBR = named(new QToolButton, "m_showWhatIsVBR");
    m_showWhatIsVBR->setText(QStringLiteral("?"));
    comboSampleRate = named(new QComboBox, "comboSampleRate");
    comboChannels = named(new QComboBox, "comboChannels");
    grid->addWidget(label(tr("Output Format:"), "labelFormat"), 1, 0);
    grid->addWidget(comboFormat, 1, 1);
    grid->addWidget(label(tr("Audio Bitrate:"), "labelBitrate"), 2, 0);
    grid->addWidget(spinBitrate, 2, 1);
    auto *vbrRow = new QHBoxLayout;
    vbrRow->addWidget(checkVBR);
    vbrRow->addWidget(m_showWhatIsVBR);
    vbrRow->addStretch();
    grid->addLayout(vbrRow, 3, 1);
    grid->addWidget(label(tr("Audio Sample:"), "labelSampleRate"), 4, 0);
    grid->addWidget(comboSampleRate, 4, 1);
    grid->addWidget(label(tr("Audio Channels:"), "labelChannels"), 5, 0);
    grid->addWidget(comboChannels, 5, 1);
    grid->setColumnStretch(1, 1);
    v->addWidget(group);

    v->addWidget(line("line_2"));

    auto *dirRow = new QHBoxLayout;
    dirRow->addWidget(named(new QLabel(tr("Output Directory:")), "labelOutputDir"));
    lineOutputDir = named(new QLineEdit, "lineOutputDir");
    btnBrowse = named(new QPushButton(tr("Browse...")), "btnBrowse");
    dirRow->addWidget(lineOutputDir, 1);
    dirRow->addWidget(btnBrowse);
    v->addLayout(dirRow);

    auto *example = named(new QLabel(tr("Example: %1").arg(MCsBidiText::leftToRightRun(QLatin1String(kExampleFileName)))),
                          "labelExample");
    QFont italic = example->font();
    italic.setItalic(true);
    example->setFont(italic);
    v->addWidget(example);

    auto *prefixRow = new QHBoxLayout;
    prefixRow->addWidget(named(new QLabel(tr("Specify prefix for the file name:")), "labelPrefix"));
    linePrefix = named(new QLineEdit, "linePrefix");
    // The field cannot be edited, but it still carries the value: loadSettings puts the stored
    // prefix in and saveSettings writes the same text back, so a stored prefix survives OK.
    linePrefix->setEnabled(false);
    prefixRow->addWidget(linePrefix, 1);
    prefixRow->addWidget(named(new QLabel(tr("(Optional)")), "label"));
    v->addLayout(prefixRow);

    auto *namingRow = new QHBoxLayout;
    namingRow->addWidget(named(new QLabel(tr("Specify the naming convention:")), "labelNaming"));
    lineNaming = named(new QComboBox, "lineNaming");
    // The entries are suggestions and a pattern of one's own can be typed. This is why saving
    // reads the current text and not the position.
    lineNaming->setEditable(true);
    lineNaming->addItems({QStringLiteral("[YYYY-MM-DD][hh-mm-ss]"), QStringLiteral("MyRecord_[YYYY-MM-DD]"),
                          QStringLiteral("hh_mm_ss")});
    lineNaming->setCurrentText(QStringLiteral("[YYYY-MM-DD][hh-mm-ss]"));
    lineNaming->setMinimumWidth(300);
    namingRow->addWidget(lineNaming, 1);
    v->addLayout(namingRow);
    auto *namingNote = named(new QLabel(tr("In file names, / \\ : * ? \" < > | become \"_\" and leading dots are dropped.")), "labelNamingNote");
    namingNote->setWordWrap(true); // longer in some languages than the tab is wide
    v->addWidget(namingNote);

    v->addWidget(named(new QLabel(tr("Only the following placeholders are supported:\n\"YYYY\" for year, \"MM\" for "
                                     "month, \"DD\" for day of month\n\"hh\" for hour, \"mm\" for minute, and \"ss\" "
                                     "for second.")),
                       "label_9"));
    v->addStretch();
    return page;
}

QWidget *MCsSettingsDialog::buildVasTab()
{
    auto *page = named(new QWidget, "VASTab");
    auto *v = new QVBoxLayout(page);
    v->addWidget(named(new QLabel(tr("Silence detection threshold:")), "labelSilenceThreshold"));
    auto *row = new QHBoxLayout;
    silenceThresholdSlider = named(new QSlider(Qt::Horizontal), "silenceThresholdSlider");
    silenceThresholdSlider->setRange(0, kSilenceMax);
    silenceThresholdSlider->setValue(26);
    silenceThresholdValue = named(new QLabel(QStringLiteral("26 Level")), "silenceThresholdValue");
    row->addWidget(silenceThresholdSlider, 1);
    row->addWidget(silenceThresholdValue);
    v->addLayout(row);
    v->addWidget(named(new QLabel(tr("It recongnizes input level below the threshold as silence.")), "label_3"));

    auto *refer = new QFormLayout;
    refer->setHorizontalSpacing(25);
    refer->addRow(named(new QLabel(tr("Refer:")), "label_18"));
    refer->addRow(named(new QLabel(QStringLiteral("0–5")), "label_10"),
                  named(new QLabel(tr("Very quiet (breathing, whispering)  ")), "label_11"));
    refer->addRow(named(new QLabel(QStringLiteral("5–20")), "label_12"),
                  named(new QLabel(tr("Quiet environment (library, soft room tone)  ")), "label_13"));
    refer->addRow(named(new QLabel(QStringLiteral("20–40")), "label_14"),
                  named(new QLabel(tr("Moderate background noise (office, home ambience)  ")), "label_15"));
    refer->addRow(named(new QLabel(QStringLiteral("40–60")), "label_16"),
                  named(new QLabel(tr("Normal conversation level at 1 meter")), "label_17"));
    v->addLayout(refer);
    v->addWidget(line("line"));
    auto *note = named(new QLabel(tr("Note: The program uses all captured voice data to determine whether silence is "
                                     "present, based on the selected \"Record From\" option.")),
                       "label_4");
    note->setWordWrap(true);
    v->addWidget(note);

    // Both the pause and the stop option live in this group and work independently of each other.
    // applyVasEnabling decides which of the controls beside them can be used.
    auto *group = named(new QGroupBox(tr("Start/Pause Mode")), "groupBox_4");
    auto *g = new QVBoxLayout(group);
    auto *pauseRow = new QHBoxLayout;
    checkPauseAfterSilence = named(new QCheckBox(tr("Pause recording after")), "checkPauseAfterSilence");
    spinPauseAfter = named(new QSpinBox, "spinPauseAfter");
    spinPauseAfter->setRange(kPauseMin, kPauseMax);
    spinPauseAfter->setValue(2);
    pauseRow->addWidget(checkPauseAfterSilence);
    pauseRow->addWidget(spinPauseAfter);
    pauseRow->addWidget(named(new QLabel(tr("seconds of silence. ")), "labelPauseSec"));
    pauseRow->addStretch();
    g->addLayout(pauseRow);
    checkPauseAfterSilence_startContinue = named(
        new QRadioButton(tr("Continue recording(write sound data to current file) when sound are detected.")),
        "checkPauseAfterSilence_startContinue");
    checkPauseAfterSilence_startNew = named(
        new QRadioButton(tr("Start a new recording(write sound data to new file) when sound are detected.")),
        "checkPauseAfterSilence_startNew");
    // The small rows only indent the two buttons under their check box. The buttons still become
    // children of the group box, which owns the outer layout, and radio buttons with the same
    // parent exclude each other, so no QButtonGroup is needed.
    for (QRadioButton *rb : {checkPauseAfterSilence_startContinue, checkPauseAfterSilence_startNew}) {
        auto *r = new QHBoxLayout;
        r->addSpacing(16);
        r->addWidget(rb);
        g->addLayout(r);
    }
    auto *stopRow = new QHBoxLayout;
    checkStopAfterSilence = named(new QCheckBox(tr("Stop recording after")), "checkStopAfterSilence");
    spinStopAfter = named(new QSpinBox, "spinStopAfter");
    spinStopAfter->setRange(kStopMin, kStopMax);
    spinStopAfter->setValue(10);
    stopRow->addWidget(checkStopAfterSilence);
    stopRow->addWidget(spinStopAfter);
    stopRow->addWidget(named(new QLabel(tr("seconds of silence.")), "labelStopSec"));
    stopRow->addStretch();
    g->addLayout(stopRow);
    v->addWidget(group);
    v->addStretch();
    return page;
}

QWidget *MCsSettingsDialog::buildEffectsTab()
{
    auto *page = named(new QWidget, "EffectsTab");
    auto *v = new QVBoxLayout(page);
    auto *nsRow = new QHBoxLayout;
    checkNoiseSuppression = named(new QCheckBox(tr("Noise suppression mode")), "checkNoiseSuppression");
    comboNoiseMode = named(new QComboBox, "comboNoiseMode");
    nsRow->addWidget(checkNoiseSuppression);
    nsRow->addWidget(comboNoiseMode);
    nsRow->addStretch();
    v->addLayout(nsRow);
    auto *nsNote = named(new QLabel(tr("Noise suppression mode cuts down background noise so your recordings sound "
                                       "cleaner and clearer.")),
                         "label_6");
    nsNote->setWordWrap(true);
    v->addWidget(nsNote);
    v->addWidget(line("line_3"));
    auto *gainRow = new QHBoxLayout;
    checkVolumeGain = named(new QCheckBox(tr("Volume Gain:")), "checkVolumeGain");
    silenceVolumeGain = named(new QSlider(Qt::Horizontal), "silenceVolumeGain");
    silenceVolumeGain->setRange(0, kGainSliderMax);
    silenceVolumeGain->setValue(0);
    comboVolumeGain_value = named(new QLabel(QStringLiteral("-")), "comboVolumeGain_value");
    gainRow->addWidget(checkVolumeGain);
    gainRow->addWidget(silenceVolumeGain, 1);
    gainRow->addWidget(comboVolumeGain_value);
    v->addLayout(gainRow);
    auto *gainNote = named(new QLabel(tr("[For Mic Only] Volume Gain boosts the loudness of your audio so everything "
                                         "sounds stronger and more pronounced.")),
                           "label_7");
    gainNote->setWordWrap(true);
    v->addWidget(gainNote);
    v->addStretch();
    return page;
}

QWidget *MCsSettingsDialog::buildFllTab()
{
    auto *page = named(new QWidget, "FLLTab");
    auto *v = new QVBoxLayout(page);
    auto *typeGroup = named(new QGroupBox(tr("Limitation type")), "groupLimitType");
    auto *tg = new QGridLayout(typeGroup);
    radioTime = named(new QRadioButton(tr("Time")), "radioTime");
    spinLimitTime = named(new QSpinBox, "spinLimitTime");
    // Takes its limits from the recorder's own constants. A spin box moves a value outside its
    // range to the nearest end, so a stored limit beyond them is shown, and saved on OK, as that
    // end.
    spinLimitTime->setRange(Recorder::kMinLimitTimeSeconds, Recorder::kMaxLimitTimeSeconds);
    spinLimitTime->setSingleStep(10);
    spinLimitTime->setValue(180);
    radioSize = named(new QRadioButton(tr("Size")), "radioSize");
    spinLimitSize = named(new QSpinBox, "spinLimitSize");
    spinLimitSize->setRange(Recorder::kMinLimitSizeKB, Recorder::kMaxLimitSizeKB);
    spinLimitSize->setSingleStep(200);
    spinLimitSize->setValue(5000);
    labelKB = named(new QLabel(QStringLiteral("KB")), "labelKB");
    tg->addWidget(radioTime, 0, 0);
    tg->addWidget(spinLimitTime, 0, 1);
    tg->addWidget(named(new QLabel(tr("Seconds")), "labelSeconds"), 0, 2);
    tg->addWidget(radioSize, 1, 0);
    tg->addWidget(spinLimitSize, 1, 1);
    tg->addWidget(labelKB, 1, 2);
    // The room left over goes after the units, which stay beside their spin
    // boxes (a wide units column put a right-to-left label far from its box).
    tg->setColumnStretch(3, 1);
    v->addWidget(typeGroup);

    // A group box of its own keeps this pair of radio buttons apart from Time and Size. With one
    // common parent all four would exclude one another.
    auto *modeGroup = named(new QGroupBox(tr("FLL mode")), "groupBox_2");
    auto *mg = new QVBoxLayout(modeGroup);
    checkFllRecordNew = named(new QRadioButton(tr("Create a new file when the limit is reached.")), "checkFllRecordNew");
    rbCheckFllStop = named(new QRadioButton(tr("Stop recording when the limit is reached.")), "rbCheckFllStop");
    // The choice that stays when the stored mode is neither of the two that loadSettings knows.
    checkFllRecordNew->setChecked(true);
    mg->addWidget(checkFllRecordNew);
    mg->addWidget(rbCheckFllStop);
    v->addWidget(modeGroup);

    auto *totalGroup = named(new QGroupBox, "groupBox_3");
    auto *tt = new QVBoxLayout(totalGroup);
    auto *totalRow = new QHBoxLayout;
    limitTotalSizeOfCurrRecording =
        named(new QCheckBox(tr("Limit total output size per recording process.")), "limitTotalSizeOfCurrRecording");
    limitTotalSizeOfCurrRecording_size = named(new QSpinBox, "limitTotalSizeOfCurrRecording_size");
    limitTotalSizeOfCurrRecording_size->setRange(0, kTotalSizeMax);
    limitTotalSizeOfCurrRecording_size->setValue(1024);
    totalRow->addWidget(limitTotalSizeOfCurrRecording);
    totalRow->addWidget(limitTotalSizeOfCurrRecording_size);
    totalRow->addWidget(named(new QLabel(tr("MB")), "label_8"));
    totalRow->addStretch();
    tt->addLayout(totalRow);
    tt->addWidget(named(new QLabel(tr("Once reach the limitation, the record process will be stopped.")), "label_5"));
    v->addWidget(totalGroup);
    v->addStretch();
    return page;
}

QWidget *MCsSettingsDialog::buildHotkeysTab()
{
    auto *page = named(new QWidget, "HotkeysTab");
    auto *v = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    row->addWidget(named(new QLabel(tr("Start / Stop:")), "labelHotkey"));
    comboHotkeyModifier = named(new QComboBox, "comboHotkeyModifier");
    comboHotkeyModifier->addItems({QStringLiteral("Ctrl"), QStringLiteral("Alt"), QStringLiteral("Shift"),
                                   QStringLiteral("-")});
    comboHotkey = named(new QComboBox, "comboHotkey");
    for (int i = 1; i <= 12; ++i)
        comboHotkey->addItem(QStringLiteral("F%1").arg(i));
    comboHotkey->addItems({QStringLiteral("q"), QStringLiteral("w"), QStringLiteral("e"), QStringLiteral("a"),
                           QStringLiteral("s"), QStringLiteral("d")});
    row->addWidget(comboHotkeyModifier);
    row->addWidget(comboHotkey);
    row->addStretch();
    v->addLayout(row);
    v->addStretch();
    return page;
}

QWidget *MCsSettingsDialog::buildVoiceToTextTab()
{
    auto *page = named(new QWidget, "VoiceToTextTab");
    auto *v = new QVBoxLayout(page);
    v2tEnableSwitch = named(new QCheckBox(tr("Enable Voice to Text")), "v2tEnableSwitch");
    v2tStatusLabel = named(new QLabel(tr("Voice to Text is disabled.")), "v2tStatusLabel");
    v2tStatusLabel->setStyleSheet(QLatin1String(kStatusIdleStyle));
    v->addWidget(v2tEnableSwitch);
    v->addWidget(v2tStatusLabel);

    auto *group = named(new QGroupBox(tr("Voice to Text Settings")), "v2tParamGroup");
    auto *grid = new QGridLayout(group);
    v2tLanguageCombo = named(new QComboBox, "v2tLanguageCombo");
    v2tLanguageCombo->setMinimumWidth(280);
    v2tModelCombo = named(new QComboBox, "v2tModelCombo");
    v2tModelCombo->setMinimumWidth(250);
    v2tDownloadBtn = named(new QPushButton(tr("Download...")), "v2tDownloadBtn");
    v2tDownloadBtn->setToolTip(tr("Download a model from the official repository"));
    v2tDownloadBtn->setMaximumWidth(110);
    v2tModelInfoLabel = named(new QLabel, "v2tModelInfoLabel");
    // updateV2tCompatibility writes coloured HTML into this label, so message texts have to be
    // escaped before they are put in.
    v2tModelInfoLabel->setTextFormat(Qt::RichText);
    v2tModelInfoLabel->setWordWrap(true);
    v2tModelInfoLabel->setStyleSheet(QStringLiteral("color: #666; font-size: 11px; padding: 4px 0;"));
    v2tGpuDeviceCombo = named(new QComboBox, "v2tGpuDeviceCombo");
    v2tGpuDeviceCombo->setMinimumWidth(280);
    v2tFlashAttnCheck = named(new QCheckBox(tr("Enable Flash Attention (requires compatible GPU)")),
                              "v2tFlashAttnCheck");
    grid->addWidget(named(new QLabel(tr("Language:")), "v2tLabelLanguage"), 0, 0);
    // The grid has three columns: caption, field and button. Only the model row uses the third,
    // and the other fields span two columns so that their right edges line up with the button.
    grid->addWidget(v2tLanguageCombo, 0, 1, 1, 2);
    grid->addWidget(named(new QLabel(tr("Model:")), "v2tLabelModel"), 1, 0);
    grid->addWidget(v2tModelCombo, 1, 1);
    grid->addWidget(v2tDownloadBtn, 1, 2);
    grid->addWidget(v2tModelInfoLabel, 2, 1, 1, 2);
    grid->addWidget(named(new QLabel(tr("GPU Device:")), "v2tLabelGpuDevice"), 3, 0);
    grid->addWidget(v2tGpuDeviceCombo, 3, 1, 1, 2);
    grid->addWidget(v2tFlashAttnCheck, 4, 1, 1, 2);
    auto *nsRow = new QHBoxLayout;
    nsRow->addWidget(named(new QLabel(tr("No-Speech Filter Threshold : ")), "m_v2tNoSpeechNameLabel"));
    m_v2tNoSpeechSlider = named(new QSlider(Qt::Horizontal), "m_v2tNoSpeechSlider");
    m_v2tNoSpeechSlider->setRange(0, 99);
    // A click on the groove or a Page key moves the slider by one step rather than by Qt's default
    // of ten, which suits a range of 0 to 99.
    m_v2tNoSpeechSlider->setPageStep(1);
    m_v2tNoSpeechSlider->setValue(50);
    m_v2tNoSpeechValueLabel = named(new QLabel(QStringLiteral("50%")), "m_v2tNoSpeechValueLabel");
    nsRow->addWidget(m_v2tNoSpeechSlider, 1);
    nsRow->addWidget(m_v2tNoSpeechValueLabel);
    grid->addLayout(nsRow, 5, 0, 1, 3);
    auto *desc1 = named(new QLabel(tr("Probability that the audio contains no speech. High values are labeled as "
                                      "[Unrecognized].")),
                        "m_v2tNoSpeechDescLabel_1");
    desc1->setWordWrap(true);
    grid->addWidget(desc1, 6, 0, 1, 3);
    // Stays empty until updateNoSpeechDescription writes the text that goes with the threshold.
    m_v2tNoSpeechDescLabel = named(new QLabel, "m_v2tNoSpeechDescLabel");
    m_v2tNoSpeechDescLabel->setWordWrap(true);
    grid->addWidget(m_v2tNoSpeechDescLabel, 7, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    v->addWidget(group);
    v->addStretch();
    return page;
}

void MCsSettingsDialog::applyStyle()
{
    setStyleSheet(QLatin1String(kDialogStyle));
    // A style sheet set on a widget wins over the one inherited from the dialog. This slider thus
    // gets its green to red groove, while the other sliders keep the plain one.
    silenceThresholdSlider->setStyleSheet(QLatin1String(kSilenceSliderStyle));
}

// ------------------------------------------------------ loading and saving

void MCsSettingsDialog::loadSettings()
{
    // Copies the stored values into the widgets. Nothing is written to the settings here, so
    // cancelling later has nothing to undo.
    MCsAppSettings &s = MCsAppSettings::instance();
    cbRecordFrom->setCurrentIndex(s.recordFromType());

    // Output format, then the lists that follow from it.
    const QString format = s.outputFormat();
    const int fi = comboFormat->findData(format, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A name the list does not hold (an edited settings file, a task's
    // format) is shown as stored, as the main window shows it, never as some
    // other format: no item is chosen and the box shows the name as its
    // (plain text) placeholder. It stays stored until the user picks a format.
    comboFormat->setPlaceholderText(fi >= 0 ? QString() : format);
    comboFormat->setCurrentIndex(fi);
    refreshBitrateList(format);
    // Reads the record source and the format from their boxes, so both must be selected before
    // this call.
    refreshSampleRatesAndChannels();
    checkVBR->setChecked(s.vbrEnabled());

    lineOutputDir->setText(s.outputDirectory());
    linePrefix->setText(s.filePrefix());
    lineNaming->setCurrentText(s.namingConvention());

    silenceThresholdSlider->setValue(s.silenceThresholdDb());
    silenceThresholdValue->setText(QStringLiteral("%1 dB").arg(s.silenceThresholdDb()));
    checkPauseAfterSilence->setChecked(s.pauseAfterSilenceEnabled());
    spinPauseAfter->setValue(s.pauseAfterSilenceSec());
    // The value 1 means continuing in the same file, and anything else is shown as starting a new
    // one. saveSettings writes 1 or 2.
    if (s.pauseAfterNSecondsRestartMode() == 1)
        checkPauseAfterSilence_startContinue->setChecked(true);
    else
        checkPauseAfterSilence_startNew->setChecked(true);
    checkStopAfterSilence->setChecked(s.stopAfterSilenceEnabled());
    spinStopAfter->setValue(s.stopAfterSilenceSec());

    checkNoiseSuppression->setChecked(s.noiseSuppressionEnabled());
    // Stored modes count from 1, positions from 0. A mode outside 1 to 3 leaves the entry that is
    // already selected, which is Low in a freshly filled list.
    const int mode = s.noiseSuppressionMode();
    if (mode >= 1 && mode <= 3)
        comboNoiseMode->setCurrentIndex(mode - 1);
    // Set directly because toggled is emitted only when the state of the box changes. If the
    // stored state equals the current one, the slot does not run.
    comboNoiseMode->setEnabled(s.noiseSuppressionEnabled());
    checkVolumeGain->setChecked(s.volumeGainEnabled());
    silenceVolumeGain->setValue(s.volumeGainPercent());
    comboVolumeGain_value->setText(QStringLiteral("%1 dB").arg(s.volumeGainPercent()));

    if (s.limitType() == Recorder::SliceByTime)
        radioTime->setChecked(true);
    else if (s.limitType() == Recorder::SliceBySize)
        radioSize->setChecked(true);
    spinLimitTime->setValue(s.limitTimeSeconds());
    spinLimitSize->setValue(s.limitSizeKB());
    // Needed for the same reason: setting the spin box to the number it already shows emits no
    // valueChanged, and the label would not be written again.
    updateLimitSizeLabel(labelKB, spinLimitSize->value());
    if (s.fflMode() == Recorder::NewFileAtFullSlice)
        checkFllRecordNew->setChecked(true);
    else if (s.fflMode() == Recorder::StopAtFullSlice)
        rbCheckFllStop->setChecked(true);
    limitTotalSizeOfCurrRecording->setChecked(s.limitOutputFolderTotalSize());
    limitTotalSizeOfCurrRecording_size->setValue(s.limitOutputFolderTotalSizeMB());
    limitTotalSizeOfCurrRecording_size->setEnabled(s.limitOutputFolderTotalSize());

    // A modifier or key that is not in its list leaves the current entry selected, and that entry
    // is what OK stores.
    const int mi = comboHotkeyModifier->findText(s.hotkeyModifierStartStop());
    if (mi >= 0)
        comboHotkeyModifier->setCurrentIndex(mi);
    const int ki = comboHotkey->findText(s.hotkeyStartStop());
    if (ki >= 0)
        comboHotkey->setCurrentIndex(ki);

    loadV2tSettings();

    // The Files tab is already in front after building, so only another tab has to be brought
    // forward. showEvent repeats the selection for a value of initialTab that is set after
    // construction.
    if (initialTab != Files && m_tabPages.value(initialTab))
        tabWidget->setCurrentWidget(m_tabPages.value(initialTab));
}

void MCsSettingsDialog::saveSettings()
{
    // Called by on_okClicked after validateAll has agreed. It makes no checks of its own beyond
    // limiting the gain and the no-speech threshold.
    MCsAppSettings &s = MCsAppSettings::instance();
    s.setRecordFromType(cbRecordFrom->currentIndex());

    // A stored format the list does not hold stays as stored, with its
    // encoder values, until the user picks a format.
    if (comboFormat->currentIndex() >= 0)
        saveFormatSettings();

    s.setOutputDirectory(lineOutputDir->text());
    s.setFilePrefix(linePrefix->text());
    s.setNamingConvention(lineNaming->currentText());

    s.setSilenceThresholdDb(silenceThresholdSlider->value());
    s.setPauseAfterSilenceEnabled(checkPauseAfterSilence->isChecked());
    s.setPauseAfterSilenceSec(spinPauseAfter->value());
    s.setPauseAfterNSecondsRestartMode(checkPauseAfterSilence_startContinue->isChecked() ? 1 : 2);
    s.setStopAfterSilenceEnabled(checkStopAfterSilence->isChecked());
    s.setStopAfterSilenceSec(spinStopAfter->value());

    s.setNoiseSuppressionEnabled(checkNoiseSuppression->isChecked());
    s.setNoiseSuppressionMode(comboNoiseMode->currentIndex() + 1);
    s.setVolumeGainEnabled(checkVolumeGain->isChecked());
    s.setVolumeGainPercent(std::clamp(silenceVolumeGain->value(), 0, kGainStoreMax));

    // The two buttons exclude each other, so a Time button that is not checked means Size.
    s.setLimitType(radioTime->isChecked() ? Recorder::SliceByTime : Recorder::SliceBySize);
    s.setLimitTimeSeconds(spinLimitTime->value());
    s.setLimitSizeKB(spinLimitSize->value());
    if (checkFllRecordNew->isChecked())
        s.setFflMode(Recorder::NewFileAtFullSlice);
    else if (rbCheckFllStop->isChecked())
        s.setFflMode(Recorder::StopAtFullSlice);
    s.setLimitOutputFolderTotalSize(limitTotalSizeOfCurrRecording->isChecked());
    s.setLimitOutputFolderTotalSizeMB(limitTotalSizeOfCurrRecording_size->value());

    s.setHotkeyModifierStartStop(comboHotkeyModifier->currentText());
    s.setHotkeyStartStop(comboHotkey->currentText());

    saveV2tSettings();
}

void MCsSettingsDialog::saveFormatSettings()
{
    MCsAppSettings &s = MCsAppSettings::instance();
    // The data of the entry is the bare upper-case format name. The visible text also holds the
    // description and must not be stored.
    s.setOutputFormat(comboFormat->currentData().toString());
    // Two ways to the bit rate: the entry's number where it has one, else the number in its text.
    // Entries without a real rate ("auto", or the notes shown for PCM and lossless formats) carry
    // -1 and take the first way.
    int bitrate = -1;
    bool isInt = false;
    const int data = spinBitrate->currentData().toInt(&isInt);
    if (spinBitrate->currentData().isValid() && isInt) {
        bitrate = data;
    } else {
        static const QRegularExpression re(QStringLiteral("(\\d+(?:\\.\\d+)?)"));
        const QRegularExpressionMatch m = re.match(spinBitrate->currentText());
        // The text is in kilobits with a plain dot, as bitrateText writes it: "12.2 Kbps" gives
        // 12.2 * 1000 + 0.5, cut to 12200. Adding the half guards against a product that lands
        // just below the whole number.
        const double x = m.hasMatch() ? m.captured(1).toDouble() : 0.0;
        bitrate = x > 0 ? int(std::trunc(x * 1000 + 0.5)) : -1;
    }
    // Zero and negative values are stored alike as -1, so the settings have one value for "no
    // fixed rate".
    s.setAudioBitrate(bitrate > 0 ? bitrate : -1);
    s.setVbrEnabled(checkVBR->isChecked());
    // The number is read back from the visible text, so the rate or the channel count has to be
    // its first digits. An empty list gives 0.
    s.setSampleRate(extractInteger(comboSampleRate->currentText()));
    s.setChannels(extractInteger(comboChannels->currentText()));
}

// ----------------------------------------------------------- output format

void MCsSettingsDialog::fillFormatList()
{
    comboFormat->clear();
    // The visible text carries the description, the data only the upper-case extension. That
    // extension is the key used for storing the format and for asking about codecs, bit rates and
    // sample rates.
    for (const MCsAudioFileFormat &f : getSupportedAudioFileFormats())
        comboFormat->addItem(f.extUpper + QStringLiteral(" - ") + f.description, f.extUpper);
}

QString MCsSettingsDialog::currentFormat() const
{
    // Three sources in turn: the selected entry, the stored name when no entry is selected (a
    // format the list does not hold), and finally MP3. The result is therefore never empty.
    QString format = comboFormat->currentData().toString();
    if (format.isEmpty())
        format = MCsAppSettings::instance().outputFormat();
    if (format.isEmpty())
        format = QLatin1String(kFallbackFormat);
    return format;
}

void MCsSettingsDialog::refreshBitrateList(const QString &format)
{
    spinBitrate->clear();
    // No fixed rates means that there is nothing to choose: the box gets the single entry "auto"
    // with -1 as its data, and that is also what saving then stores.
    const QList<int> rates = getSupportedBitrates(format);
    if (rates.isEmpty())
        spinBitrate->addItem(tr("auto"), -1);
    for (int r : rates)
        spinBitrate->addItem(bitrateText(r), r);
    if (rates.isEmpty())
        return;
    // The list shows the choice nearest to what is stored; the main window's
    // format change keeps its own rule (the largest rate).
    const int stored = MCsAppSettings::instance().audioBitrate();
    // The stored rate need not be one that this format offers. With the entries 128000 and 192000
    // and a stored 130000, the nearest is 128000.
    const int index = spinBitrate->findData(Recorder::nearestBitrate(rates, stored));
    // If the search finds no entry, the stored rate is tried by its text. In a box that cannot be
    // edited, setCurrentText selects an entry with exactly that text and otherwise changes
    // nothing.
    if (index >= 0)
        spinBitrate->setCurrentIndex(index);
    else if (stored > 0)
        spinBitrate->setCurrentText(bitrateText(stored));
}

void MCsSettingsDialog::on_formatChanged()
{
    // Keeps the rule from running inside itself. The flag is cleared by hand on the last line, so
    // a return added in between would leave the dialog ignoring later format changes.
    if (m_inFormatRule)
        return;
    m_inFormatRule = true;
    // Empty when no entry is selected. The stored name then drives the lists, and MP3 does if
    // nothing is stored either.
    QString format = comboFormat->currentData().toString();
    if (format.isEmpty())
        format = comboFormat->currentIndex() >= 0 ? comboFormat->itemData(comboFormat->currentIndex()).toString()
                                                  : MCsAppSettings::instance().outputFormat();
    if (format.isEmpty())
        format = QLatin1String(kFallbackFormat);

    // For PCM and lossless formats the bit rate is a result and not a choice. The box is emptied
    // and locked on one explanatory entry with -1 as its data, so no rate from the previous format
    // can be saved.
    switch (getCodecTypeOfFormat(format)) {
    case Recorder::CodecUncompressedPcm:
        spinBitrate->clear();
        spinBitrate->addItem(tr("(determined by sample rate)"), -1);
        spinBitrate->setEnabled(false);
        spinBitrate->setToolTip(
            tr("PCM formats (WAV, AIFF, etc.) have fixed bitrate based on sample rate, channels, and bit depth."));
        break;
    case Recorder::CodecLossless:
        spinBitrate->clear();
        spinBitrate->addItem(tr("(lossless, varies by content)"), -1);
        spinBitrate->setEnabled(false);
        spinBitrate->setToolTip(tr("Lossless formats (FLAC, etc.) have variable bitrate depending on audio content."));
        break;
    default:
        // Undoes the lock and the tooltip that a PCM or lossless format may have left behind.
        spinBitrate->setEnabled(true);
        spinBitrate->setToolTip(QString());
        refreshBitrateList(format);
        break;
    }
    const bool listed = comboFormat->currentIndex() >= 0;
    const bool vbr = isVbrSupported(format);
    checkVBR->setEnabled(vbr);
    // A listed format without VBR loses the tick, which would otherwise be saved behind a disabled
    // box. For a format that is not listed the tick stays as loaded.
    if (!vbr && listed)
        checkVBR->setChecked(false);
    // The chosen format is written with the other values on OK: a cancelled
    // dialog must leave the recorder's output format as it was.
    refreshSampleRatesAndChannels();
    // Has to follow the rebuilding of all three lists, because it chooses among the entries they
    // hold now.
    if (listed)
        selectValuesTheEncoderOpens(format);
    // A stored format the list does not hold keeps its stored encoder values
    // (OK leaves them): the lists have nothing to offer for it until the user
    // picks a format.
    if (!listed) {
        // These locks come after the switch above, which may just have enabled the bit rate box
        // for this format.
        spinBitrate->setEnabled(false);
        checkVBR->setEnabled(false);
    }
    comboSampleRate->setEnabled(listed);
    comboChannels->setEnabled(listed);
    // Once a real entry is selected, the stored name kept as the placeholder has served its
    // purpose.
    if (listed)
        comboFormat->setPlaceholderText(QString());
    m_inFormatRule = false;
}

namespace {
// Gathers the entries' numbers in list order and leaves out those without a positive number. A box
// showing only "auto" or a note, with -1 as its data, gives an empty list.
QList<int> itemValues(const QComboBox *combo)
{
    QList<int> values;
    for (int i = 0; i < combo->count(); ++i) {
        bool ok = false;
        const int v = combo->itemData(i).toInt(&ok);
        if (ok && v > 0)
            values << v;
    }
    return values;
}
} // namespace

void MCsSettingsDialog::selectValuesTheEncoderOpens(const QString &format)
{
    // The lists picked by the dialog's rule (the stored values, else the
    // nearest bit rate and the largest rate and channel count); where the
    // format's encoder does not open with them together, the shared format
    // change picks values from the same lists that it opens with.
    MCsEncoderValues stored = MCsEncoderValues::fromSettings(MCsAppSettings::instance());
    // The tick in the dialog counts, not the stored one, since the user may have changed it
    // without pressing OK yet.
    stored.variableBitrate = checkVBR->isChecked();
    MCsEncoderValues::Offer offer;
    offer.bitrates = itemValues(spinBitrate);
    offer.sampleRates = itemValues(comboSampleRate);
    offer.channelCounts = itemValues(comboChannels);
    const MCsEncoderValues values =
        MCsEncoderValues::forFormatChange(format, stored, offer, MCsEncoderValues::BitratePick::Nearest);
    // For a format without selectable rates the box holds only its note, and there is no rate to
    // look for. selectData leaves a box alone when the value is not among its entries.
    if (values.bitrate > 0)
        selectData(spinBitrate, values.bitrate);
    selectData(comboSampleRate, values.sampleRate);
    selectData(comboChannels, values.channels);
}

void MCsSettingsDialog::on_recordFromChanged(int)
{
    // The source decides which devices are asked, and so which rates and channel counts are
    // offered. The bit rates depend on the format alone and stay as they are.
    refreshSampleRatesAndChannels();
}

void MCsSettingsDialog::refreshSampleRatesAndChannels()
{
    // The same kind of guard as in on_formatChanged, with a flag of its own because that rule
    // calls this function. It too is cleared on the last line.
    if (m_inRateRefresh)
        return;
    m_inRateRefresh = true;
    MCsAppSettings &s = MCsAppSettings::instance();
    // The combo lists the choices in the order of their stored values.
    Recorder::RecordFrom from = Recorder::kDefaultRecordFrom;
    // A position that is no known source adds no device, and the lists then follow the encoder
    // alone.
    const bool known = Recorder::recordFromStored(cbRecordFrom->currentIndex(), &from);
    // The devices capture really uses: the chosen output and microphone (the
    // ids the source dialog stores), else the system's defaults.
    QStringList ids;
    // A stored device that has gone, such as an unplugged headset, is replaced by the system's
    // default for this calculation only. The stored id is not changed.
    if (known && Recorder::recordsPCSound(from)) {
        QString id = s.outputAudioPCDevID();
        if (id.isEmpty() || !isAudioDeviceAvailable(id))
            id = defaultAudioOutputId();
        ids << id;
    }
    // For the mixed source this adds a second id, so the rates and channels offered have to suit
    // both the output and the microphone.
    if (known && Recorder::recordsMicrophone(from)) {
        QString id = s.inputMicDevID();
        if (id.isEmpty() || !isAudioDeviceAvailable(id))
            id = defaultAudioInputId();
        ids << id;
    }
    // Drops the empty id that is left when there is no default device either. With no id remaining
    // the devices are not asked, and intersectLists takes their empty lists as no restriction.
    ids.removeAll(QString());
    QList<int> devRates, devChannels;
    QList<QAudioFormat::SampleFormat> devFormats;
    if (!ids.isEmpty())
        getCommonDeviceCapabilities(ids, devRates, devChannels, devFormats);

    const QString format = currentFormat();
    const QList<int> encRates = getSupportedSampleRates(format);
    const QList<int> encChannels = getSupportedChannelCounts(format);
    // Offers what the devices and the encoder share. If they share nothing, the encoder's list is
    // used, because the file has to be written in one of its rates: devices with 44100 and 48000
    // and an encoder with 8000 and 16000 give 8000 and 16000.
    QList<int> rates = intersectLists(devRates, encRates);
    if (rates.isEmpty())
        rates = !encRates.isEmpty() ? encRates : devRates;
    QList<int> channels = intersectLists(devChannels, encChannels);
    if (channels.isEmpty())
        channels = !encChannels.isEmpty() ? encChannels : devChannels;

    comboSampleRate->clear();
    for (int r : rates)
        comboSampleRate->addItem(MCsBidiText::numberWithUnit(QStringLiteral("%1 Hz").arg(r)), r);
    // Keeps the stored rate if it is offered, else takes the last entry: with 44100 and 48000 in
    // the list, a stored 96000 becomes 48000. An empty list leaves the index at -1.
    int ri = comboSampleRate->findData(s.sampleRate());
    if (ri < 0 && comboSampleRate->count() > 0)
        ri = comboSampleRate->count() - 1;
    comboSampleRate->setCurrentIndex(ri);

    comboChannels->clear();
    for (int c : channels) {
        // The count must come first in the text, because saving takes it from there with
        // extractInteger. The translated word after it is only for reading.
        QString text = QString::number(c);
        if (c == 1)
            text += tr(" (Mono)");
        else if (c == 2)
            text += tr(" (Stereo)");
        comboChannels->addItem(text, c);
    }
    int ci = comboChannels->findData(s.channels());
    if (ci < 0 && comboChannels->count() > 0)
        ci = comboChannels->count() - 1;
    comboChannels->setCurrentIndex(ci);
    m_inRateRefresh = false;
}

// ------------------------------------------------------------ first tabs

void MCsSettingsDialog::on_showWhatIsVBR()
{
    QMessageBox::information(this, tr("What is VBR?"),
                             tr("VBR (Variable Bit Rate) allows the encoder to adjust the bit rate dynamically based on "
                                "the audio complexity. This can lead to better overall audio quality and smaller file "
                                "sizes compared to CBR (Constant Bit Rate), which uses a fixed bit rate throughout the "
                                "recording."),
                             QMessageBox::Ok);
}

void MCsSettingsDialog::on_outputDirBrowse()
{
    // Opens at the stored directory, not at a path typed into the field since then.
    const QString dir = QFileDialog::getExistingDirectory(this, tr("Select Output Directory"),
                                                          MCsAppSettings::instance().outputDirectory(),
                                                          QFileDialog::ShowDirsOnly);
    // Cancelling the picker returns an empty string, and the field then keeps its text.
    if (!dir.isEmpty())
        lineOutputDir->setText(dir);
}

void MCsSettingsDialog::on_silenceThresholdChanged(int value)
{
    silenceThresholdValue->setText(QStringLiteral("%1 Level").arg(value));
}

void MCsSettingsDialog::applyVasEnabling()
{
    // Works out every state from the two check boxes instead of from the one that was toggled, so
    // both can share one slot and the constructor can call it too.
    const bool pause = checkPauseAfterSilence->isChecked();
    spinPauseAfter->setEnabled(pause);
    checkPauseAfterSilence_startContinue->setEnabled(pause);
    checkPauseAfterSilence_startNew->setEnabled(pause);
    spinStopAfter->setEnabled(checkStopAfterSilence->isChecked());
}

void MCsSettingsDialog::applyFllEnabling()
{
    // Exactly one of the two boxes can be edited. The other keeps its value, which is saved as
    // well and is there again when the type is switched back.
    const bool time = radioTime->isChecked();
    spinLimitTime->setEnabled(time);
    spinLimitSize->setEnabled(!time);
}

void MCsSettingsDialog::on_vasCheckboxToggled(bool)
{
    applyVasEnabling();
}

void MCsSettingsDialog::on_noiseSuppressionToggled(bool checked)
{
    comboNoiseMode->setEnabled(checked);
}

void MCsSettingsDialog::on_volumeGainToggled(bool checked)
{
    silenceVolumeGain->setEnabled(checked);
}

void MCsSettingsDialog::on_volumeGainChanged(int value)
{
    comboVolumeGain_value->setText(QStringLiteral("%1 dB").arg(value));
}

void MCsSettingsDialog::on_limitTypeChanged()
{
    applyFllEnabling();
}

// Nothing on the form depends on this choice; saving reads it from the radio buttons.
void MCsSettingsDialog::on_fllModeToggled() {}

void MCsSettingsDialog::on_hotkeyChanged(const QString &) {}

// ------------------------------------------------------------ Voice to Text
// Models, devices and languages come from the engine's view (voiceEnvironment);
// the tab pre-selects the largest model that fits, checks the choice against
// the machine, and downloads models from the catalogue.

MCsV2tEnvironment MCsSettingsDialog::environment() const
{
    // Asks the callback again on each call, so a model installed in the meantime can show up.
    // Without a callback the result is an empty environment, and callers that must tell this from
    // an engine with no models test voiceEnvironment first.
    return voiceEnvironment ? voiceEnvironment() : MCsV2tEnvironment();
}

void MCsSettingsDialog::refreshV2tModelCombo()
{
    // The two placeholder entries below carry an empty path. on_v2tEnabledToggled and
    // validateVoiceToText recognise "no model" by that path, not by the number of entries.
    v2tModelCombo->clear();
    if (!voiceEnvironment) {
        v2tModelCombo->addItem(tr("(No controller available)"), QString());
        return;
    }
    const MCsV2tEnvironment env = environment();
    if (env.models.isEmpty()) {
        v2tModelCombo->addItem(tr("(No models found)"), QString());
        return;
    }
    // The memory to fit against: the chosen (else the first) GPU's free memory;
    // without a usable GPU the model runs on the CPU, so the system's free memory.
    quint64 freeBytes = 0;
    if (!env.gpus.isEmpty()) {
        // The data of the GPU box is the device's own index, not its position in the list. While
        // that box is empty, index 0 is assumed, so it should be filled first if another GPU is to
        // count.
        const int chosen = v2tGpuDeviceCombo->currentIndex() >= 0 ? v2tGpuDeviceCombo->currentData().toInt() : 0;
        for (const MCsV2tGpuDevice &g : env.gpus)
            if (g.index == chosen && g.freeBytes != 0)
                freeBytes = g.freeBytes;
        // Reached when the chosen index matches no device or the device reports no free memory;
        // the first GPU then stands in.
        if (freeBytes == 0)
            freeBytes = env.gpus.first().freeBytes;
    }
    if (freeBytes == 0)
        freeBytes = MCsSystemMemory::availablePhysicalBytes();
    for (const MCsV2tModelFile &m : env.models)
        v2tModelCombo->addItem(QStringLiteral("%1 (%2)").arg(m.fileName, memoryText(quint64(m.sizeBytes))),
                               m.absolutePath);
    // Comes after filling, since adding the first entry already selects it. The absolute path in
    // each entry's data is what gets stored and later found again.
    v2tModelCombo->setCurrentIndex(bestFittingModel(env.models, freeBytes));
    // Called directly because selecting entry 0 when it is already selected emits no signal, and
    // the line below the box would then describe the state during filling.
    updateV2tCompatibility();
}

int MCsSettingsDialog::bestFittingModel(const QList<MCsV2tModelFile> &models, quint64 freeBytes)
{
    // Also the answer when the free memory is unknown or no model fits: the first entry is
    // selected and the compatibility check has the last word.
    int best = 0;
    if (freeBytes == 0)
        return best;
    for (int i = 0; i < models.size(); ++i) {
        // A negative size is raised to 0 before the cast, which would otherwise turn it into a
        // huge unsigned number.
        const quint64 size = quint64(qMax<qint64>(0, models.at(i).sizeBytes));
        // A file of 100 MiB needs the larger of 200 and 120 + 200, so 320 MiB. A file of 500 MiB
        // needs the larger of 1000 and 600 + 200, so 1000 MiB.
        const quint64 need = std::max(quint64(double(size) * kFitFactorLarge),
                                      quint64(double(size) * kFitFactorSmall) + kFitFixedBytes);
        // Keeps the last model that fits, not the one with the largest need. It is the largest
        // only if the models come sorted by size in ascending order. The need must be below the
        // free memory, not equal to it.
        if (need < freeBytes)
            best = i;
    }
    return best;
}

void MCsSettingsDialog::refreshV2tGpuDeviceCombo()
{
    v2tGpuDeviceCombo->clear();
    if (!voiceEnvironment) {
        // Entries that stand for no GPU carry -1, which the checks and the saving read as running
        // on the CPU.
        v2tGpuDeviceCombo->addItem(tr("(No controller available)"), -1);
        return;
    }
    const MCsV2tEnvironment env = environment();
    if (env.gpus.isEmpty()) {
        QString reason = env.gpuQueryError.isEmpty() ? tr("No GPU devices found") : env.gpuQueryError;
        if (reason.size() > kGpuReasonMax)
            reason = reason.left(kGpuReasonCut) + QStringLiteral("...");
        v2tGpuDeviceCombo->addItem(tr("(None) - %1").arg(reason), -1);
        return;
    }
    // The index is filled in first, then the three texts in a single arg() call. That call does
    // not look for placeholders inside the inserted texts, so a percent sign in a device's
    // description cannot disturb the rest.
    for (const MCsV2tGpuDevice &g : env.gpus)
        v2tGpuDeviceCombo->addItem(QStringLiteral("[%1] %2 (Free: %3 / %4)")
                                       .arg(g.index)
                                       .arg(g.description, memoryText(g.freeBytes), memoryText(g.totalBytes)),
                                   g.index);
}

void MCsSettingsDialog::loadV2tSettings()
{
    MCsAppSettings &s = MCsAppSettings::instance();
    v2tLanguageCombo->clear();
    QStringList supported;
    if (voiceEnvironment) {
        // An empty list from the engine means that its languages are unknown, and no entry is then
        // marked. If it names some, "cn" is accepted in addition to them.
        supported = environment().supportedLanguages;
        if (!supported.isEmpty())
            supported << QStringLiteral("cn");
    }
    // A language the model does not support stays selectable and only gets a note. Whether it may
    // be used is decided by the requirement check.
    for (const MCsLanguagePair &p : uiLanguageList()) {
        QString text = p.second;
        if (!supported.isEmpty() && !supported.contains(p.first))
            text += tr(" (not supported by model)");
        v2tLanguageCombo->addItem(text, p.first);
    }
    // The recognition language falls back to the interface language and then to English, so a
    // first start has a sensible choice.
    QString lang = s.voiceToTextLanguage();
    if (lang.isEmpty())
        lang = s.language();
    if (lang.isEmpty())
        lang = QStringLiteral("en");
    selectData(v2tLanguageCombo, lang);
    // Without a stored path, the model that refreshV2tModelCombo picked stays selected. The same
    // holds when the stored model is no longer in the list.
    if (!s.voiceToTextModelPath().isEmpty())
        selectData(v2tModelCombo, s.voiceToTextModelPath());
    // A CPU choice is stored as "no GPU"; show it as the list's CPU entry.
    selectData(v2tGpuDeviceCombo, s.voiceToTextUseGpu() ? s.voiceToTextGpuDevice() : -1);
    v2tFlashAttnCheck->setChecked(false);
    v2tFlashAttnCheck->hide();
    m_v2tNoSpeechSlider->setValue(s.voiceToTextNoSpeechThreshold());
    updateNoSpeechDescription(s.voiceToTextNoSpeechThreshold());
    const bool enabled = s.voiceToTextEnabled();
    {
        // The slot is kept silent here and called by hand below, so it runs once even if the
        // stored state equals the current one. Unblocked, a change would run it twice.
        const QSignalBlocker block(v2tEnableSwitch);
        v2tEnableSwitch->setChecked(enabled);
    }
    // May switch the box off again when there is no model, so the compatibility line is refreshed
    // after it.
    on_v2tEnabledToggled(enabled);
    updateV2tCompatibility();
}

void MCsSettingsDialog::saveV2tSettings()
{
    MCsAppSettings &s = MCsAppSettings::instance();
    s.setVoiceToTextEnabled(v2tEnableSwitch->isChecked());
    s.setVoiceToTextLanguage(v2tLanguageCombo->currentData().toString());
    s.setVoiceToTextModelPath(v2tModelCombo->currentData().toString());
    bool ok = false;
    // The counterpart of checkStoredVoiceToText: entry 1 is stored as "use GPU" with device 1,
    // while -1 or an empty box is stored as "no GPU" with device 0.
    int d = v2tGpuDeviceCombo->currentData().toInt(&ok);
    if (!ok)
        d = -1;
    s.setVoiceToTextUseGpu(d >= 0);
    s.setVoiceToTextGpuDevice(d >= 0 ? d : 0);
    // The option is hidden and unticked when loading, so it is also stored as off.
    s.setVoiceToTextFlashAttn(false);
    s.setVoiceToTextNoSpeechThreshold(std::clamp(m_v2tNoSpeechSlider->value(), kNoSpeechMin, kNoSpeechMax));
}

void MCsSettingsDialog::updateV2tCompatibility()
{
    // Without an engine there is nothing to compare with, and an empty line is better than a
    // verdict.
    if (!voiceEnvironment) {
        v2tModelInfoLabel->clear();
        return;
    }
    const MCsV2tEnvironment env = environment();
    bool ok = false;
    // An empty box has no number to read, which counts as the CPU.
    int gpu = v2tGpuDeviceCombo->currentData().toInt(&ok);
    if (!ok)
        gpu = -1;
    const MCsV2tRequirementCheck r = CheckVoiceToTextRequirements(
        v2tModelCombo->currentData().toString(), v2tLanguageCombo->currentData().toString(), gpu, &env);
    // An error hides a warning, and a warning hides the approval. The messages are escaped because
    // the label reads HTML: a "<" in a message must appear as a character and not start a tag.
    if (!r.ok)
        v2tModelInfoLabel->setText(QStringLiteral("<span style='color:#f44336;'>&#x2718; ") + r.error.toHtmlEscaped()
                                   + QStringLiteral("</span>"));
    else if (!r.warning.isEmpty())
        v2tModelInfoLabel->setText(QStringLiteral("<span style='color:#ff9800;'>&#x26A0; ")
                                   + r.warning.toHtmlEscaped() + QStringLiteral("</span>"));
    else
        v2tModelInfoLabel->setText(QStringLiteral("<span style='color:#4caf50;'>&#x2714; ")
                                   + tr("Model and system configuration are compatible.") + QStringLiteral("</span>"));
}

void MCsSettingsDialog::on_v2tEnabledToggled(bool checked)
{
    if (!checked) {
        v2tStatusLabel->setText(tr("Voice to Text is disabled."));
        v2tStatusLabel->setStyleSheet(QLatin1String(kStatusIdleStyle));
    } else {
        // A placeholder entry makes the count positive, so its empty path has to be tested as
        // well.
        const bool hasModel = v2tModelCombo->count() > 0 && !v2tModelCombo->currentData().toString().isEmpty();
        const bool hasGpu = v2tGpuDeviceCombo->count() > 0 && v2tGpuDeviceCombo->currentData().toInt() >= 0;
        if (!hasModel) {
            // Emits toggled and so runs this function again with false, which writes the
            // "disabled" status and greys out the controls. The reason must be written after it,
            // or the inner call would overwrite it. The early return is right because the inner
            // call has done the rest.
            v2tEnableSwitch->setChecked(false);
            v2tStatusLabel->setText(tr("Cannot enable: No model available. Please download a model first."));
            v2tStatusLabel->setStyleSheet(QLatin1String(kStatusErrorStyle));
            return;
        }
        // A missing GPU is no obstacle: the feature stays on and the status warns that the CPU may
        // be slow.
        if (hasGpu) {
            v2tStatusLabel->setText(tr("Voice to Text is enabled."));
            v2tStatusLabel->setStyleSheet(QLatin1String(kStatusOkStyle));
        } else {
            v2tStatusLabel->setText(tr("Warning: No GPU device found. Running on CPU may be very slow."));
            v2tStatusLabel->setStyleSheet(QLatin1String(kStatusWarnStyle));
        }
    }
    for (QWidget *w : std::initializer_list<QWidget *>{v2tLanguageCombo, v2tModelCombo, v2tGpuDeviceCombo,
                                                       m_v2tNoSpeechSlider})
        w->setEnabled(checked);
    // Downloading stays possible while the feature is off, since without a model it cannot be
    // switched on at all.
    v2tDownloadBtn->setEnabled(true);
}

void MCsSettingsDialog::on_v2tModelChanged(int)
{
    updateV2tCompatibility();
}

void MCsSettingsDialog::on_v2tGpuDeviceChanged(int)
{
    updateV2tCompatibility();
}

void MCsSettingsDialog::on_v2tDownloadModelClicked()
{
    // Runs in four steps: fetch the catalogue, let the user choose, download the model into a
    // partial file, and install it. Each failure shows its message and ends the function. Up to
    // the chooser, each exit also has to hide the overlay.
    MCsAppSettings &s = MCsAppSettings::instance();
    auto error = [this](const QString &text) {
        QMessageBox::warning(this, QObject::tr("Error"), text);
    };
    if (m_overlay)
        m_overlay->showMessage(tr("Downloading model meta, please wait..."));
    auto hideOverlay = [this] {
        if (m_overlay)
            m_overlay->hide();
    };

    // The catalogue goes to a private temporary file, never a fixed shared name.
    QTemporaryFile meta(QDir::tempPath() + QStringLiteral("/purlwave-models-XXXXXX.json"));
    // open() creates the file and gives it its unique name; until then there is no name to pass
    // on. The file is deleted when this object goes out of scope at the end of the function.
    if (!meta.open()) {
        hideOverlay();
        error(tr("Cannot open meta file for reading."));
        return;
    }
    const QUrl metaUrl = MCsWhisperModelCatalog::catalogueUrl(s.language(), s.modelDownloadHostGlobal(),
                                                              s.modelDownloadHostChina());
    QString metaError;
    int metaSpeed = 0;
    // Waits for the transfer to end and returns 0 on success. The overlay shown above tells the
    // user what the dialog is waiting for.
    if (MCsQtDownloader::downloadFileSync(QString::fromUtf8(metaUrl.toEncoded()), meta.fileName(), metaError,
                                          metaSpeed) != 0) {
        hideOverlay();
        error(tr("Cannot download meta file: ") + metaError);
        return;
    }
    QFile metaIn(meta.fileName());
    if (!metaIn.open(QIODevice::ReadOnly)) {
        hideOverlay();
        error(tr("Cannot open meta file for reading."));
        return;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(metaIn.readAll());
    metaIn.close();
    // Covers both text that is not JSON, for which the document is null, and JSON whose top level
    // is not an object.
    if (!doc.isObject()) {
        hideOverlay();
        error(tr("Invalid meta file format."));
        return;
    }
    MCsWhisperModelCatalog catalog = MCsWhisperModelCatalog::fromJson(doc.object());
    if (catalog.models.isEmpty()) {
        hideOverlay();
        error(tr("No models available for download. Please contact support agents."));
        return;
    }
    // Marks the models already present in the search folders before the chooser is created, so the
    // choice can be answered below with the path of the existing file.
    catalog.markDownloaded(modelSearchDirs());
    hideOverlay();

    MCsWhisperModelSelectDialog chooser(this, catalog);
    if (chooser.exec() != QDialog::Accepted)
        return;
    const int idx = chooser.selectedIndex;
    // The chooser's index is checked before it is used, since at() requires one inside the list.
    if (idx < 0 || idx >= catalog.models.size()) {
        error(tr("Invalid model selection."));
        return;
    }
    // A reference into the catalogue, used until the installation at the end, so the catalogue's
    // list must not be changed from here on.
    const MCsWhisperModelInfo &model = catalog.models.at(idx);
    if (model.isDownloaded) {
        QMessageBox::information(this, tr("Info"),
            tr("The model \"%1\" is already downloaded at:\n%2").arg(model.modelName, model.localPath));
        return;
    }
    const QString target = MCsWhisperModelCatalog::modelFilePath(userModelsDir(), model.modelName);
    // An empty path means that the model's name gives no usable file name. The list of downloads
    // is tested because its first entry is used without a further check.
    if (target.isEmpty() || model.downloads.isEmpty()) {
        error(tr("Invalid model selection."));
        return;
    }
    // The partial file lives beside the target in the user's own model folder,
    // so it survives for a later resume and no other user can plant or read it.
    const QString partial = target + QStringLiteral(".part");

    MCsQtDownloader downloader;
    downloader.resumeEnabled = true;
    QProgressDialog progress(tr("Downloading files..."), tr("Cancel"), 0, 100, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumWidth(430);
    // By default a progress dialog resets and hides itself when it reaches its maximum. With both
    // switched off, 100 percent does not close it and the downloader's finished signal does.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    downloader.labelPrefix = tr("Downloading model file...\nYou may cancel and resume later.");
    connect(&downloader, &QtDownload::reportCurrentSpeedKBPerSecond, &progress, &QProgressDialog::setLabelText);
    connect(&downloader, &QtDownload::reportProgressPercent, &progress, &QProgressDialog::setValue);
    connect(&downloader, &QtDownload::reportFinished, &progress, &QProgressDialog::accept);
    connect(&progress, &QProgressDialog::canceled, &downloader, &QtDownload::stop);
    downloader.url = model.downloads.first().url;
    downloader.filePath = partial;
    // The size of the partial file is the offset to continue from. A file of 40000000 bytes
    // resumes at byte 40000000, and without a file the download starts at 0. These fields must be
    // set before startDownload.
    downloader.resumeOffset = QFileInfo::exists(partial) ? QFileInfo(partial).size() : 0;
    downloader.startDownload(-1);
    // The download may have ended or failed before startDownload returned. Its signal would then
    // have come too early to close the dialog, so the dialog is run only while there is something
    // to wait for.
    if (!downloader.finishedOk && !downloader.errorReported)
        progress.exec();

    // The partial file is left where it is, and the next attempt for the same model finds it and
    // continues.
    if (!downloader.finishedOk || downloader.errorReported) {
        error(QObject::tr("Download failed: ") + downloader.errorText);
        return;
    }
    QString installError;
    // The file becomes a usable model only through the installer, which is given the catalogue's
    // MD5 sum. If it refuses, its reason is shown and the model list is left as it was.
    if (!MCsWhisperModelInstaller::install(partial, target, model.md5, installError)) {
        error(installError);
        return;
    }
    QMessageBox::information(this, QObject::tr("Success"),
                             QObject::tr("Download completed! Average speed: %1 KB/s").arg(downloader.averageKBps));
    // Rebuilds the list and pre-selects the model that fits the memory, which is not necessarily
    // the one just downloaded.
    refreshV2tModelCombo();
    // The tab's status was written while no model existed; say what holds now.
    if (v2tEnableSwitch)
        on_v2tEnabledToggled(v2tEnableSwitch->isChecked());
}

void MCsSettingsDialog::on_v2tNoSpeechThresholdChanged(int value)
{
    // Only the first percent sign belongs to a placeholder. The second has no digit after it and
    // stays in the text, so 50 gives "50%".
    m_v2tNoSpeechValueLabel->setText(QStringLiteral("%1%").arg(value));
    updateNoSpeechDescription(value);
}

void MCsSettingsDialog::updateNoSpeechDescription(int value)
{
    if (!m_v2tNoSpeechDescLabel)
        return;
    // Repeats what the slider's slot does, because loadV2tSettings also calls this function
    // directly, for the case that the slider does not move and emits no signal.
    m_v2tNoSpeechValueLabel->setText(QStringLiteral("%1%").arg(value));
    QString text;
    // Each limit belongs to the band above it: 39 is strict, 40 to 59 moderate, 60 to 74 standard,
    // and 75 upwards relaxed.
    if (value < 40)
        text = tr("Current: %1% — Strict filtering. Suitable for quiet environments with clear speech. May miss some "
                  "valid speech in noisy conditions.");
    else if (value < 60)
        text = tr("Current: %1% — Moderate filtering. Suitable for real-time subtitles and daily use. Balances between "
                  "keeping valid speech and filtering noise.");
    else if (value < 75)
        text = tr("Current: %1% — Standard filtering (recommended). Good for general recording and meeting "
                  "transcription. Balanced between false positives and missed speech.");
    else
        text = tr("Current: %1% — Relaxed filtering. Keeps most audio segments including borderline ones. Suitable "
                  "for noisy environments or low-volume speech to avoid missing content.");
    m_v2tNoSpeechDescLabel->setText(text.arg(value));
}

// ------------------------------------------------------------- validation

bool MCsSettingsDialog::validateVoiceToText(QString &message)
{
    // Needs a real model: an empty box and a placeholder entry without a path are refused alike,
    // before the requirements are checked.
    if (v2tModelCombo->count() == 0 || v2tModelCombo->currentData().toString().isEmpty()) {
        message = tr("Voice to Text: No model selected. Please select a model or disable the feature.");
        return false;
    }
    bool ok = false;
    int gpu = v2tGpuDeviceCombo->currentData().toInt(&ok);
    if (!ok)
        gpu = -1;
    // Without a callback a null pointer is passed instead of an empty environment, so the check is
    // not told that the machine has no models or GPUs. Unlike the line under the model box, the
    // check runs in either case.
    const MCsV2tEnvironment env = environment();
    const MCsV2tRequirementCheck r = CheckVoiceToTextRequirements(
        v2tModelCombo->currentData().toString(), v2tLanguageCombo->currentData().toString(), gpu,
        voiceEnvironment ? &env : nullptr);
    if (!r.ok) {
        message = tr("Voice to Text: %1").arg(r.error);
        return false;
    }
    // A warning does not block: the result is true although the message is filled. Callers have to
    // go by the result and not by whether there is a message.
    if (!r.warning.isEmpty())
        message = tr("Voice to Text: %1").arg(r.warning);
    return true;
}

MCsV2tRequirementCheck MCsSettingsDialog::checkStoredVoiceToText(const MCsV2tEnvironment *environment)
{
    // Works on the stored settings alone and touches no widget, so it judges what was last saved
    // and not what an open dialog shows.
    const MCsAppSettings &s = MCsAppSettings::instance();
    // A CPU choice is stored as "no GPU" with device 0; check it as the CPU entry.
    const int gpu = s.voiceToTextUseGpu() ? s.voiceToTextGpuDevice() : -1;
    return CheckVoiceToTextRequirements(s.voiceToTextModelPath(), s.voiceToTextLanguage(), gpu, environment);
}

bool MCsSettingsDialog::confirmVoiceToTextReady(QString &message, QWidget *parent,
                                                const MCsV2tEnvironment *environment, bool askUser)
{
    // Cleared first, so that an empty message at the end means ready without reservations. An
    // error gives false in any case.
    message.clear();
    const MCsV2tRequirementCheck r = checkStoredVoiceToText(environment);
    if (!r.ok) {
        message = r.error;
        if (askUser)
            QMessageBox::warning(parent, tr("Error"), r.error, QMessageBox::Ok);
        return false;
    }
    if (r.warning.isEmpty())
        return true;
    message = r.warning;
    // With nobody to ask, a warning counts as not ready. The caller finds the text in message and
    // can decide for itself.
    if (!askUser)
        return false;
    // No is the default button, so pressing Enter without reading does not start anything. Closing
    // the box is not a Yes either.
    return QMessageBox::question(parent, tr("Warning"),
                                 r.warning + QStringLiteral("\n\n") + tr("Do you want to continue?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

bool MCsSettingsDialog::validateAll(int &tab, QString &message)
{
    // Stops at the first problem and reports its tab and text. An empty directory passes; one that
    // is filled in has to exist and be a folder. Nothing is created here.
    const QString dir = lineOutputDir->text();
    if (!dir.isEmpty() && !QFileInfo(dir).isDir()) {
        // Looks up where the page is now instead of using the key, and gives -1 if the page is not
        // in the tab widget. on_okClicked then stays on the current tab.
        tab = tabWidget->indexOf(m_tabPages.value(Files));
        message = tr("Output directory does not exist: %1").arg(dir);
        return false;
    }
    // The voice settings are checked only while the feature is on, so a machine without a model
    // can still save the other tabs.
    if (v2tEnableSwitch->isChecked()) {
        QString v2tMessage;
        if (!validateVoiceToText(v2tMessage)) {
            tab = tabWidget->indexOf(m_tabPages.value(VoiceToText));
            message = v2tMessage;
            return false;
        }
    }
    return true;
}

void MCsSettingsDialog::on_okClicked()
{
    int tab = -1;
    QString message;
    // Saving comes before accept(), so an opener that waits for the dialog finds the new values in
    // the settings. If validation fails, nothing at all is stored and the dialog stays open.
    if (validateAll(tab, message)) {
        saveSettings();
        accept();
        return;
    }
    // The tab is changed before the message appears, so the field in question is visible behind
    // it.
    if (tab >= 0)
        tabWidget->setCurrentIndex(tab);
    // The message may hold a folder name as typed: shown as written, never
    // read as markup.
    QMessageBox box(QMessageBox::Warning, tr("Validation Error"), message, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void MCsSettingsDialog::on_cancelClicked()
{
    // The widgets' values are simply dropped, since they reach the settings only through
    // saveSettings. A model downloaded in the meantime stays on disk.
    reject();
}

// ------------------------------------------------------------------ events

void MCsSettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Reads initialTab again on each show, so the opener can set it after construction. This also
    // means that a dialog shown a second time returns to that tab.
    if (QWidget *page = m_tabPages.value(initialTab); page && tabWidget->indexOf(page) >= 0)
        tabWidget->setCurrentWidget(page);
    setFixedHeight(height());
}

void MCsSettingsDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The overlay lies on top of the form and belongs to no layout, so it has to be given the new
    // size by hand while it is visible.
    if (m_overlay && m_overlay->isVisible())
        m_overlay->setGeometry(rect());
}
