/*
 * Builds the main window's widget tree in code, then keeps its texts, enabled states and sizes in
 * step with the language, the recording state and the split-mode note. setupUi has to run first:
 * the other methods use its widgets without null checks. It ends in retranslateUi, which in turn
 * ends in fitButtonsToTexts, because the buttons' least widths follow from their texts. The form
 * keeps no recording state of its own; setRecordingState is told it by the caller. layOutNote sets
 * the note's height and returns the size the window needs, leaving the resizing to the caller;
 * between calls it keeps the height limit and the last note measurement.
 */
#include "recorder/mainwindow/MCsPurlwaveProForm.h"

#include "recorder/app/MCsAppPaths.h"
#include "recorder/widgets/LinkButton.h"
#include "recorder/widgets/MCsDockPlacement.h"
#include "recorder/widgets/MCsElidedLabel.h"
#include "recorder/widgets/MCsLevelMeter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The body's (20 + 20) and the output box's (15 + 15) side margins around the size/duration note.
constexpr int kNoteSideMarginsPx = 70;

// Creates a widget under its parent, which then owns and deletes it. The object name is more than
// a label: the style sheets' "#name" selectors and connectSlotsByName both look widgets up by it,
// so renaming one here can silently drop its style or a connection.
template <typename T> T *named(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Set on the window, so it reaches every descendant; a sheet set on a single widget wins over it
// property by property. The QLabel[type="main"] rule matches a dynamic property, which
// retranslateUi gives to lblRecordFrom.
const char *const kWindowStyle =
    "QMainWindow { background: rgb(255, 255, 255); }"
    "QLabel[type=\"main\"] { color: #333333; font-size: 11pt; }"
    "QRadioButton { color: #333333; font-size: 10pt; spacing: 8px; }"
    "QPushButton { background: #d9effa; color: #3b8ec6; border: 1px solid #b7d7ee; border-radius: 4px; padding: 5px 10px; }"
    "QPushButton:hover { background: #cbe6f5; }"
    "QPushButton:pressed { background: #bcdcec; }"
    "QPushButton:disabled { background: #e5e5e5; color: #9a9a9a; }";
// Overrides only what it names: the header buttons still take their border and its radius from the
// window's QPushButton rule.
const char *const kHeaderButtonStyle =
    "QPushButton { background: white; color: #3b8ec6; font-weight: bold; padding: 6px 12px; }"
    "QPushButton:hover { background: #e6f3fc; } QPushButton:pressed { background: #d0e7f7; }";
// The 30 pixels of right padding keep the text clear of the 22 pixel wide drop-down arrow.
const char *const kComboStyle =
    "QComboBox { border: 1px solid #aaa; border-radius: 6px; padding: 4px 30px 4px 8px; background: #f8f8f8; font: 10pt \"Segoe UI\"; }"
    "QComboBox:hover { border-color: #0078d7; background: #e6f0ff; }"
    "QComboBox::drop-down { width: 22px; }"
    "QComboBox::down-arrow { image: url(:/res/down.png); }"
    "QComboBox::down-arrow:on { image: url(:/res/up.png); }"
    "QComboBox QAbstractItemView { selection-background-color: #0078d7; selection-color: white; }"
    "QComboBox::item { color: #333333; } QComboBox::item:selected { background: #0078d7; color: white; }";
// The :disabled rule stands last on purpose: the state rules weigh the same, and among equals the
// later one wins.
const char *const kBlueButtonStyle =
    "QPushButton { background: #5ca9e5; color: white; border: none; border-radius: 6px; font: bold 12pt; padding: 8px 20px; }"
    "QPushButton:hover { background: #4a98d4; } QPushButton:pressed { background: #3a87c4; }"
    "QPushButton:focus { border: 2px solid #0078d7; }"
    "QPushButton:disabled { background: #cccccc; color: #888888; }";
const char *const kRedButtonStyle =
    "QPushButton { background: #e85c5c; color: white; border: none; border-radius: 6px; font: bold 12pt; padding: 8px 20px; }"
    "QPushButton:hover { background: #d94a4a; } QPushButton:pressed { background: #c83a3a; }"
    "QPushButton:focus { border: 2px solid #a82828; }"
    "QPushButton:disabled { background: #dddddd; color: #999999; }";
} // namespace

// Builds everything from top to bottom. Call it once per window: it overwrites the member
// pointers. Each widget belongs to its Qt parent, so the pointers are valid only as long as the
// window lives, and the form must not delete them. No tab order is set here, so the Tab key
// follows the order in which the widgets are created; moving a block changes keyboard navigation
// too.
void MCsPurlwaveProForm::setupUi(QMainWindow *window)
{
    // A name the caller has already given the window is kept.
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("MCsPurlwavePro"));
    window->resize(kWidth, kHeight);
    // With an explicit minimum, Qt does not raise the window's own minimum to what its layout
    // needs. Longer texts therefore do not enlarge the window by themselves; the caller has to
    // apply the size layOutNote returns.
    window->setMinimumSize(kWidth, kHeight);
    window->setStyleSheet(QLatin1String(kWindowStyle));

    centralwidget = named<QWidget>(window, "centralwidget");
    // Constructing the layout with centralwidget installs it there; layOutNote later fetches this
    // same layout through the window's central widget to measure the contents.
    verticalLayout = new QVBoxLayout(centralwidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);

    // Header.
    m_frame_header = named<QFrame>(centralwidget, "m_frame_header");
    m_frame_header->setFrameShape(QFrame::StyledPanel);
    m_frame_header->setFixedHeight(58);
    // The "#m_frame_header" selector confines the blue to the frame itself. QLabel derives from
    // QFrame, so a plain QFrame rule would also paint the labels and the divider inside it.
    m_frame_header->setStyleSheet(QStringLiteral("QFrame#m_frame_header { background: rgb(0, 135, 241); }"));
    auto *headerOuter = new QVBoxLayout(m_frame_header);
    auto *header = new QHBoxLayout();
    headerOuter->addLayout(header);
    label_logo = named<QLabel>(m_frame_header, "label_logo");
    label_logo->setPixmap(QPixmap(QStringLiteral(":/res/logo.png")));
    header->addWidget(label_logo);
    header->addStretch(1);
    label = named<QLabel>(m_frame_header, "label");
    label->setStyleSheet(QStringLiteral("color: white;"));
    header->addWidget(label);
    languageComboBox = named<QComboBox>(m_frame_header, "languageComboBox");
    languageComboBox->setStyleSheet(QLatin1String(kComboStyle));
    header->addWidget(languageComboBox);
    auto *line2 = named<QFrame>(m_frame_header, "line_2");
    line2->setFrameShape(QFrame::VLine);
    header->addWidget(line2);
    m_homePage = named<QPushButton>(m_frame_header, "m_homePage");
    m_homePage->setIcon(QIcon(QStringLiteral(":/res/guide.png")));
    m_homePage->setStyleSheet(QLatin1String(kHeaderButtonStyle));
    header->addWidget(m_homePage);
    m_about = named<QPushButton>(m_frame_header, "m_about");
    m_about->setIcon(QIcon(QStringLiteral(":/res/about.png")));
    m_about->setStyleSheet(QLatin1String(kHeaderButtonStyle));
    header->addWidget(m_about);
    verticalLayout->addWidget(m_frame_header);

    // Body.
    m_frame_body = named<QFrame>(centralwidget, "m_frame_body");
    m_frame_body->setStyleSheet(QStringLiteral("QFrame#m_frame_body { background: white; }"));
    auto *body = new QVBoxLayout(m_frame_body);
    body->setSpacing(10);
    // The 20 pixels on the left and right are part of kNoteSideMarginsPx: 2 x 20 here plus 2 x 15
    // in the output box make its 70. Change them together, or layOutNote measures the note at a
    // wrong width before the first layout.
    body->setContentsMargins(20, 5, 20, 0);

    // 1. Record from.
    recordFromWidget = named<QWidget>(m_frame_body, "recordFromWidget");
    auto *rf = new QVBoxLayout(recordFromWidget);
    rf->setSpacing(6);
    rf->setContentsMargins(0, 0, 0, 0);
    auto *rfTop = new QHBoxLayout();
    lblRecordFrom = named<QLabel>(recordFromWidget, "lblRecordFrom");
    // This bold copy is the base for later fonts as well: label_3 and lblOutputDirectory use it as
    // it is, and lblOutputFormat takes it at 11 points.
    QFont bold = lblRecordFrom->font();
    bold.setBold(true);
    lblRecordFrom->setFont(bold);
    rfTop->addWidget(lblRecordFrom);
    rfTop->addStretch(1);
    groupBox_voice2text = named<QGroupBox>(recordFromWidget, "groupBox_voice2text");
    groupBox_voice2text->setStyleSheet(QStringLiteral(
        "QGroupBox { border-radius: 6px; background: rgba(255, 245, 235, 200); border: 1px solid rgba(255, 170, 90, 80); color: #4a3b2a; }"
        "QGroupBox QLabel { background: transparent; }"));
    auto *v2t = new QHBoxLayout(groupBox_voice2text);
    label_3 = named<QLabel>(groupBox_voice2text, "label_3");
    label_3->setFont(bold);
    v2t->addWidget(label_3);
    m_cbEnableVoice2Text = named<QCheckBox>(groupBox_voice2text, "m_cbEnableVoice2Text");
    // The indicator images draw the check box as an on/off switch, which is why retranslateUi
    // leaves its text empty.
    m_cbEnableVoice2Text->setStyleSheet(QStringLiteral(
        "QCheckBox { spacing: 8px; font-size: 12px; }"
        "QCheckBox::indicator { width: 42px; height: 22px; image: url(:/res/switch_off.png); }"
        "QCheckBox::indicator:checked { image: url(:/res/switch_on.png); }"));
    v2t->addWidget(m_cbEnableVoice2Text);
    m_targetLanguage = new LinkButton(groupBox_voice2text, QString(), 9, 400, QStringLiteral("Tahoma"));
    m_targetLanguage->setObjectName(QStringLiteral("m_targetLanguage"));
    v2t->addWidget(m_targetLanguage);
    btnShowVoice2TextPanel = named<QToolButton>(groupBox_voice2text, "btnShowVoice2TextPanel");
    btnShowVoice2TextPanel->setIcon(QIcon(QStringLiteral(":/res/subtitlePanel.png")));
    v2t->addWidget(btnShowVoice2TextPanel);
    tbtnV2THelp = named<QToolButton>(groupBox_voice2text, "tbtnV2THelp");
    tbtnV2THelp->setStyleSheet(QStringLiteral(
        "QToolButton { background: rgba(90, 150, 220, 120); border: none; border-radius: 10px; min-width: 20px; min-height: 20px; color: white; }"
        "QToolButton:hover { background: rgba(70, 130, 200, 180); }"
        "QToolButton:pressed { background: rgba(50, 110, 180, 220); }"
        "QToolButton:disabled { background: rgba(180, 180, 180, 120); }"));
    v2t->addWidget(tbtnV2THelp);
    rfTop->addWidget(groupBox_voice2text);
    rf->addLayout(rfTop);

    // The three radio buttons share this frame as their parent, and Qt makes radio buttons of one
    // parent exclude each other. Moving one to another parent would let two sources be checked at
    // once.
    auto *frame2 = named<QFrame>(recordFromWidget, "frame_2");
    frame2->setStyleSheet(QStringLiteral("QFrame#frame_2 { background: white; border-radius: 6px; }"));
    auto *f2 = new QVBoxLayout(frame2);
    f2->setSpacing(9);
    auto *radiosRow = new QHBoxLayout();
    auto *form = new QFormLayout();
    form->setHorizontalSpacing(3);
    form->setVerticalSpacing(0);
    // Takes the member pointers by reference, so each call fills in one radio button and its
    // button as well as adding the row. As label and field of a QFormLayout row, the radio buttons
    // share one column and the "Settings" buttons line up in the next, however long the translated
    // texts are.
    auto radio = [&](QRadioButton *&rb, const char *rbName, QPushButton *&btn, const char *btnName) {
        rb = named<QRadioButton>(frame2, rbName);
        rb->setMinimumSize(168, 26);
        btn = named<QPushButton>(frame2, btnName);
        btn->setMinimumSize(kSourceButtonMin);
        btn->setMaximumHeight(30);
        form->addRow(rb, btn);
        // The source choice stays reachable whatever window docks beside.
        rb->setProperty(MCsDockPlacement::kKeepUncovered, true);
        btn->setProperty(MCsDockPlacement::kKeepUncovered, true);
    };
    radio(rbPCSoundsMic, "rbPCSoundsMic", btnChg_rbPCSoundsMic, "btnChg_rbPCSoundsMic");
    radio(rbPCSounds, "rbPCSounds", btnChg_rbPCSounds, "btnChg_rbPCSounds");
    radio(rbMicrophone, "rbMicrophone", btnChg_rbMic, "btnChg_rbMic");
    // One source is chosen from the start, so code asking for the selection finds a checked button
    // before any stored setting is applied.
    rbPCSoundsMic->setChecked(true);
    radiosRow->addLayout(form);
    radiosRow->addStretch(1);
    auto *autoRecord = new QVBoxLayout();
    autoRecord->setSpacing(15);
    lblAutoPlanCounts = named<QLabel>(frame2, "lblAutoPlanCounts");
    lblAutoPlanCounts->setStyleSheet(QStringLiteral("color: grey;"));
    // Wrapping makes the height of this row depend on the width, which is why layOutNote asks the
    // layout for its height at the window's width.
    lblAutoPlanCounts->setWordWrap(true);
    autoRecord->addWidget(lblAutoPlanCounts);
    btnAutoRecord = named<QPushButton>(frame2, "btnAutoRecord");
    btnAutoRecord->setMinimumSize(kAutoRecordMin);
    btnAutoRecord->setIcon(QIcon(QStringLiteral(":/res/time.png")));
    autoRecord->addWidget(btnAutoRecord);
    radiosRow->addLayout(autoRecord);
    f2->addLayout(radiosRow);
    m_source_status = named<QLabel>(frame2, "m_source_status");
    m_source_status->setMinimumHeight(26);
    m_source_status->setStyleSheet(QStringLiteral(
        "QLabel { border-radius: 5px; background: rgba(0, 170, 255, 30); color: #333333; font-size: 8pt; padding-left: 9px; }"));
    f2->addWidget(m_source_status);
    rf->addWidget(frame2);
    body->addWidget(recordFromWidget);

    // 2. Waveform and levels.
    wave_widget_frame = named<QFrame>(m_frame_body, "wave_widget_frame");
    // The height is fixed, so the waveform's 100 pixels leave 50 for the spacing and the levels
    // row below; a taller levels row needs a larger value here.
    wave_widget_frame->setFixedHeight(150);
    auto *wave = new QVBoxLayout(wave_widget_frame);
    wave->setContentsMargins(0, 0, 0, 0);
    // Kept as a member because replaceWaveformPlaceholder swaps the widget inside it.
    horizontalLayout_wave_widget = new QHBoxLayout();
    horizontalLayout_wave_widget->setObjectName(QStringLiteral("horizontalLayout_wave_widget"));
    // A placeholder: its name, size limits and place in the row are handed on to the real waveform
    // in replaceWaveformPlaceholder. Its style sheet is not.
    waveformWidget = named<QWidget>(wave_widget_frame, "waveformWidget");
    waveformWidget->setFixedHeight(100);
    waveformWidget->setStyleSheet(QStringLiteral("background: #1a1a1a; border-radius: 8px;"));
    horizontalLayout_wave_widget->addWidget(waveformWidget);
    wave->addLayout(horizontalLayout_wave_widget);
    auto *levels = new QHBoxLayout();
    levels->setSpacing(7);
    // Holds the microphone's label, meter, help button and note, so that hiding this one widget
    // hides them all.
    m_micNote = named<QWidget>(wave_widget_frame, "m_micNote");
    m_micNote->setMinimumHeight(32);
    auto *micCol = new QVBoxLayout(m_micNote);
    micCol->setContentsMargins(0, 0, 0, 0);
    auto *micRow = new QHBoxLayout();
    label_2 = named<QLabel>(m_micNote, "label_2");
    label_2->setMaximumWidth(66);
    micRow->addWidget(label_2);
    m_micMeter = new MCsLevelMeter(m_micNote);
    m_micMeter->setObjectName(QStringLiteral("m_micMeter"));
    m_micMeter->setFixedWidth(100);
    micRow->addWidget(m_micMeter);
    m_toolLowNote = named<QToolButton>(m_micNote, "m_toolLowNote");
    micRow->addWidget(m_toolLowNote);
    micCol->addLayout(micRow);
    m_micSoundNote = named<QLabel>(m_micNote, "m_micSoundNote");
    m_micSoundNote->setMinimumWidth(260);
    m_micSoundNote->setWordWrap(true);
    m_micSoundNote->setStyleSheet(QStringLiteral(
        "QLabel { background: #E3F2FD; border-radius: 8px; padding: 4px 8px; color: #0D47A1; border: 1px solid #BBDEFB; }"));
    micCol->addWidget(m_micSoundNote);
    levels->addWidget(m_micNote);
    auto *volume = new QHBoxLayout();
    // The label was made bold above, so this copy is bold as well as italic. The split-mode note's
    // small font is made from it in turn and is therefore bold italic at 8 points.
    QFont italic = lblRecordFrom->font();
    italic.setItalic(true);
    m_VolumeNote = named<QLabel>(wave_widget_frame, "m_VolumeNote");
    m_VolumeNote->setFont(italic);
    volume->addWidget(m_VolumeNote);
    m_VolumeLevel = named<QProgressBar>(wave_widget_frame, "m_VolumeLevel");
    m_VolumeLevel->setMaximumWidth(100);
    m_VolumeLevel->setRange(0, 100);
    m_VolumeLevel->setValue(24);
    volume->addWidget(m_VolumeLevel);
    m_VolumeStatusNote = named<QLabel>(wave_widget_frame, "m_VolumeStatusNote");
    m_VolumeStatusNote->setFont(italic);
    m_VolumeStatusNote->setMinimumWidth(137);
    m_VolumeStatusNote->setWordWrap(true);
    volume->addWidget(m_VolumeStatusNote);
    m_volumeSilentNote = named<QToolButton>(wave_widget_frame, "m_volumeSilentNote");
    volume->addWidget(m_volumeSilentNote);
    levels->addLayout(volume);
    wave->addLayout(levels);
    body->addWidget(wave_widget_frame);

    // 3. Output.
    outputWidget = named<QWidget>(m_frame_body, "outputWidget");
    outputWidget->setStyleSheet(QStringLiteral("QWidget#outputWidget { background: white; border-radius: 6px; }"));
    auto *out = new QVBoxLayout(outputWidget);
    out->setSpacing(20);
    out->setContentsMargins(15, 0, 15, 0);
    auto *fmtRow = new QHBoxLayout();
    fmtRow->setSpacing(13);
    lblOutputFormat = named<QLabel>(outputWidget, "lblOutputFormat");
    QFont big = bold;
    big.setPointSize(11);
    lblOutputFormat->setFont(big);
    fmtRow->addWidget(lblOutputFormat);
    cmbFormat = named<QComboBox>(outputWidget, "cmbFormat");
    cmbFormat->setMinimumWidth(200);
    cmbFormat->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cmbFormat->setStyleSheet(QLatin1String(kComboStyle));
    fmtRow->addWidget(cmbFormat);
    btnSettings = named<QPushButton>(outputWidget, "btnSettings");
    btnSettings->setIcon(QIcon(QStringLiteral(":/res/Gear-icon.png")));
    btnSettings->setIconSize(QSize(13, 13));
    fmtRow->addWidget(btnSettings);
    out->addLayout(fmtRow);
    // Its height is not left to the layout: layOutNote fixes it to the lines that fit, so a height
    // set here would be overwritten at the next call.
    m_splitModeNote = named<MCsLineBoundedLabel>(outputWidget, "m_splitModeNote");
    QFont small = italic;
    small.setPointSize(8);
    m_splitModeNote->setFont(small);
    m_splitModeNote->setWordWrap(true);
    out->addWidget(m_splitModeNote);
    auto *dirRow = new QHBoxLayout();
    lblOutputDirectory = named<QLabel>(outputWidget, "lblOutputDirectory");
    lblOutputDirectory->setFont(bold);
    dirRow->addWidget(lblOutputDirectory);
    edtDirectory = named<QLineEdit>(outputWidget, "edtDirectory");
    edtDirectory->setEnabled(false);
    edtDirectory->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #ccc; border-radius: 4px; padding: 6px; background: white; }"));
    dirRow->addWidget(edtDirectory);
    btnBrowse = named<QPushButton>(outputWidget, "btnBrowse");
    btnBrowse->setFixedSize(32, 32);
    btnBrowse->setIcon(QIcon(QStringLiteral(":/res/folder_icon.png")));
    btnBrowse->setIconSize(QSize(20, 20));
    dirRow->addWidget(btnBrowse);
    btnOpenFolder = named<QPushButton>(outputWidget, "btnOpenFolder");
    btnOpenFolder->setFixedSize(32, 32);
    btnOpenFolder->setIcon(QIcon(QStringLiteral(":/res/browse.png")));
    dirRow->addWidget(btnOpenFolder);
    btnPlayRecords = named<QPushButton>(outputWidget, "btnPlayRecords");
    btnPlayRecords->setMinimumHeight(32);
    btnPlayRecords->setIcon(QIcon(QStringLiteral(":/res/player.png")));
    dirRow->addWidget(btnPlayRecords);
    out->addLayout(dirRow);
    body->addWidget(outputWidget);

    // 4. Record, pause, stop and the automatic stop.
    auto *buttons = new QHBoxLayout();
    buttons->setSpacing(15);
    // Like the radio helper, it fills in the member passed by reference. It also adds the button
    // to the row, so the order of the calls below is the order on screen.
    auto bigButton = [&](QPushButton *&b, const char *name, const char *icon, const char *style) {
        b = named<QPushButton>(m_frame_body, name);
        b->setMinimumSize(kRecordButtonMin);
        b->setIcon(QIcon(QLatin1String(icon)));
        b->setIconSize(QSize(16, 16));
        b->setStyleSheet(QLatin1String(style));
        buttons->addWidget(b);
        // Record, pause and stop stay reachable whatever window docks beside.
        b->setProperty(MCsDockPlacement::kKeepUncovered, true);
    };
    bigButton(btnContinue, "btnContinue", ":/res/play.png", kBlueButtonStyle);
    bigButton(btnPause, "btnPause", ":/res/pause.png", kBlueButtonStyle);
    bigButton(btnStop, "btnStop", ":/res/stop.png", kRedButtonStyle);
    auto *stopCol = new QVBoxLayout();
    auto *stopRow = new QHBoxLayout();
    m_autoStopAfter = named<QCheckBox>(m_frame_body, "m_autoStopAfter");
    m_autoStopAfterMinutes = named<QSpinBox>(m_frame_body, "m_autoStopAfterMinutes");
    // The spin box clamps whatever it is given to 1..999, so a stored 0 shows as 1 and a ticked
    // "Stop after" cannot mean zero minutes.
    m_autoStopAfterMinutes->setRange(1, 999);
    m_autoStopAfterMinutes->setMinimumHeight(29);
    m_autoStopAfter_1 = named<QLabel>(m_frame_body, "m_autoStopAfter_1");
    // Changes the size on a copy of the widget's own font, so family and weight stay as they were.
    const auto withPointSize = [](QWidget *w, int points) {
        QFont f = w->font();
        f.setPointSize(points);
        w->setFont(f);
    };
    withPointSize(m_autoStopAfter, kStopAfterPt);
    withPointSize(m_autoStopAfterMinutes, kStopAfterMinutesPt);
    withPointSize(m_autoStopAfter_1, kStopAfterMinutesPt);
    stopRow->addWidget(m_autoStopAfter);
    stopRow->addWidget(m_autoStopAfterMinutes);
    stopRow->addWidget(m_autoStopAfter_1);
    stopCol->addLayout(stopRow);
    m_recordingStatus = named<QLabel>(m_frame_body, "m_recordingStatus");
    m_recordingStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The text is always read as HTML, not guessed from its content: a "<" or "&" meant literally
    // has to be escaped by whoever sets it.
    m_recordingStatus->setTextFormat(Qt::RichText);
    stopCol->addWidget(m_recordingStatus);
    buttons->addLayout(stopCol);
    body->addLayout(buttons);
    m_autoStopFrame = named<QFrame>(m_frame_body, "m_autoStopFrame");
    new QHBoxLayout(m_autoStopFrame);
    body->addWidget(m_autoStopFrame);
    // Nothing is ever put in it: shown, its empty margins and the spacing
    // around it were a blank band that kept the window off 768-pixel screens.
    m_autoStopFrame->hide();

    // 5. Recent activity.
    logPreviewFrame = named<QFrame>(m_frame_body, "logPreviewFrame");
    logPreviewFrame->setStyleSheet(QStringLiteral(
        "QFrame#logPreviewFrame { background: #f7f9fc; border: 1px solid #d0d7e2; border-radius: 8px; }"
        "QLabel { font-size: 9pt; background: #f7f9fc; } QLabel#lblLogTitle { font-weight: bold; font-size: 10pt; }"));
    auto *logRow = new QHBoxLayout(logPreviewFrame);
    logRow->setContentsMargins(12, 8, 12, 8);
    lblLogTitle = named<QLabel>(logPreviewFrame, "lblLogTitle");
    lblLogTitle->setMaximumWidth(1);
    // One pixel of it showed as a stray mark beside the lines.
    lblLogTitle->hide();
    logRow->addWidget(lblLogTitle);
    auto *logFrame = named<QFrame>(logPreviewFrame, "frame");
    // This least width counts towards the layout's minimum width and so towards the width
    // layOutNote returns.
    logFrame->setMinimumWidth(470);
    auto *logLines = new QVBoxLayout(logFrame);
    logFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    lblLogLine1 = named<MCsElidedLabel>(logFrame, "lblLogLine1");
    lblLogLine2 = named<MCsElidedLabel>(logFrame, "lblLogLine2");
    logLines->addWidget(lblLogLine1);
    logLines->addWidget(lblLogLine2);
    logRow->addWidget(logFrame);
    btnViewAllLogs = named<QPushButton>(logPreviewFrame, "btnViewAllLogs");
    logRow->addWidget(btnViewAllLogs);
    body->addWidget(logPreviewFrame);

    // The body is the only item with a stretch factor, so spare height goes to it and not to the
    // header.
    verticalLayout->addWidget(m_frame_body, 1);
    logDebug = named<QPlainTextEdit>(centralwidget, "logDebug");
    logDebug->setMaximumHeight(1);
    // Never seen, so never the keyboard's target: when the focused control
    // is disabled (Record, Stop, the stop-after box as a recording starts or
    // ends) Qt moves the focus on along the tab chain, and an editable text
    // field there would take Space as text instead of pause and resume.
    logDebug->setFocusPolicy(Qt::NoFocus);
    verticalLayout->addWidget(logDebug);
    window->setCentralWidget(centralwidget);

    // The texts come only now because retranslateUi touches widgets from every section above, and
    // all of them have to exist.
    retranslateUi(window);
    // Connects slots of the window named on_<object name>_<signal> to the children found by name.
    // It has to follow the creation and naming of the widgets; one added later, such as the real
    // waveform, is not covered.
    QMetaObject::connectSlotsByName(window);
}

// Sets every fixed text in the current language; setupUi calls it once, and a language change
// needs it again after the new translator is installed. It also resets texts that change at run
// time: the notes, both status lines, the schedule line, the recent-activity lines and the pause
// button go back to empty or to their defaults, so the caller has to fill them in again. The
// recognition-language link is left alone; showRecognitionLanguage rewrites it.
void MCsPurlwaveProForm::retranslateUi(QMainWindow *window)
{
    window->setWindowTitle(QString());
    // The list names its base type because the entries may be of different label classes, from
    // which a braced list could not deduce one type.
    for (QLabel *l : std::initializer_list<QLabel *>{label_logo, m_micSoundNote, m_VolumeStatusNote, m_splitModeNote,
                                                     m_recordingStatus, lblLogLine2})
        l->setText(QString());
    // The microphone note's pale box shows only around a note.
    m_micSoundNote->hide();
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{m_homePage, m_about, m_cbEnableVoice2Text,
                                                                      btnOpenFolder, btnPlayRecords})
        b->setText(QString());
    groupBox_voice2text->setTitle(QString());
    edtDirectory->setPlaceholderText(QString());
    label->setText(tr("Display Language"));
    lblRecordFrom->setText(tr("Record From:"));
    // Selects the "main" label rule of the window's style sheet. Qt evaluates such a rule when it
    // polishes the widget, so the property has to be set before fitButtonsToTexts polishes the
    // window on the first pass.
    lblRecordFrom->setProperty("type", QStringLiteral("main"));
    label_3->setText(tr("Voice to Text :"));
    btnShowVoice2TextPanel->setToolTip(tr("show voice to text panel"));
    for (QToolButton *b : {tbtnV2THelp, m_toolLowNote, m_volumeSilentNote})
        b->setText(QStringLiteral("?"));
    rbPCSoundsMic->setText(tr("PC sounds and Mic"));
    rbPCSounds->setText(tr("PC sounds"));
    rbMicrophone->setText(tr("Microphone"));
    for (QPushButton *b : {btnChg_rbPCSoundsMic, btnChg_rbPCSounds, btnChg_rbMic, btnSettings})
        b->setText(tr("Settings"));
    lblAutoPlanCounts->setText(tr("No auto-recording plan(s)"));
    btnAutoRecord->setText(tr("Auto Record"));
    m_source_status->setText(tr("Status: None"));
    label_2->setText(tr("Mic:"));
    m_VolumeNote->setText(tr("Volume:"));
    // Shows the bare number without a percent sign. The range is 0 to 100, so the percentage
    // equals the value: 24 reads "24".
    m_VolumeLevel->setFormat(QStringLiteral("%p"));
    lblOutputFormat->setText(tr("Output Format:"));
    lblOutputDirectory->setText(tr("Output Directory:"));
    btnBrowse->setToolTip(tr("Choose a folder to store the audio files"));
    btnOpenFolder->setToolTip(tr("Open the folder in the file manager"));
    btnPlayRecords->setToolTip(tr("Audio Player(Play audio files)"));
    btnContinue->setText(tr("Record"));
    btnPause->setText(tr("Pause"));
    btnStop->setText(tr("Stop"));
    m_autoStopAfter->setText(tr("Stop after"));
    m_autoStopAfter_1->setText(tr("min"));
    lblLogTitle->setText(tr("Recent"));
    lblLogLine1->setText(tr("No recent activity"));
    btnViewAllLogs->setText(tr("View All"));
    // Has to stay last: it measures the button texts set above.
    fitButtonsToTexts(window);
}

// Sets each button's least width to the larger of the form's constant and its size hint; the least
// height stays. The window is polished first, which polishes its children too, so the hints
// include the style sheets' fonts and padding. Call it again after any change of these texts or
// fonts.
void MCsPurlwaveProForm::fitButtonsToTexts(QMainWindow *window)
{
    // A button's least width is the form's, or its text's where a language's
    // is longer: with only the form's, the layout squeezed "Aufnehmen" below
    // its text instead of widening the window.
    window->ensurePolished();
    const std::pair<QPushButton *, QSize> buttons[] = {
        {btnChg_rbPCSoundsMic, kSourceButtonMin}, {btnChg_rbPCSounds, kSourceButtonMin},
        {btnChg_rbMic, kSourceButtonMin},         {btnAutoRecord, kAutoRecordMin},
        {btnContinue, kRecordButtonMin},          {btnPause, kRecordButtonMin},
        {btnStop, kRecordButtonMin}};
    // Starts from the constant, not from the current minimum, so a button also narrows again when
    // a shorter language follows a longer one. With a least width of 100, a text needing 130 gives
    // 130 and one needing 80 gives 100.
    for (const auto &[button, least] : buttons) {
        button->setMinimumWidth(least.width());
        button->setMinimumWidth(std::max(least.width(), button->sizeHint().width()));
    }
    // The pause button reads "Resume" while paused (the window sets that
    // text): it is as wide as the longer of its two texts, so "Fortsetzen"
    // is not cut when a recording pauses.
    const QString shown = btnPause->text();
    // The text is swapped only for the measurement and put back before control returns to the
    // event loop, so the user does not see it change. It is looked up in the window's translation
    // context, since the window is what shows it; the form's own context could yield another text
    // and a wrong width.
    btnPause->setText(QCoreApplication::translate("MCsPurlwavePro", "Resume"));
    const int resumeWidth = btnPause->sizeHint().width();
    btnPause->setText(shown);
    // Builds on the minimum the loop has just set for the "Pause" text, so it has to come after
    // the loop.
    btnPause->setMinimumWidth(std::max(btnPause->minimumWidth(), resumeWidth));
}

// Switches the controls between idle and recording. Meant for the start and the end of a
// recording, not for a pause: it puts the pause button back to "Pause" each time, so calling it
// while paused would lose the "Resume" text.
void MCsPurlwaveProForm::setRecordingState(bool recording, bool autoRecordAllowed)
{
    btnContinue->setEnabled(!recording);
    btnStop->setEnabled(recording);
    btnPause->setEnabled(recording);
    // Reset in both directions: a recording stopped while paused would otherwise leave "Resume" on
    // the button for the next one.
    btnPause->setIcon(QIcon(QStringLiteral(":/res/pause.png")));
    btnPause->setText(tr("Pause"));
    // Disabling these two containers disables everything inside them, including controls that are
    // not listed below.
    outputWidget->setEnabled(!recording);
    recordFromWidget->setEnabled(!recording);
    // The link opens the voice-to-text settings, which must not change
    // under a running recognition.
    m_targetLanguage->setEnabled(!recording);
    if (recording) {
        m_autoStopAfter->setEnabled(false);
        m_autoStopAfterMinutes->setEnabled(false);
    } else {
        m_autoStopAfter->setEnabled(true);
        // The minutes can be edited only while "Stop after" is ticked, so the end of a recording
        // must not enable them regardless.
        m_autoStopAfterMinutes->setEnabled(m_autoStopAfter->isChecked());
    }
    // languageComboBox and btnViewAllLogs lie outside the two containers and depend on this list;
    // the others are inside them. When a recording ends, every entry is enabled, so a control that
    // has to stay locked for another reason must be locked again after this call.
    for (QWidget *w : std::initializer_list<QWidget *>{
             rbPCSoundsMic, btnChg_rbPCSoundsMic, rbPCSounds, btnChg_rbPCSounds, rbMicrophone, btnChg_rbMic, cmbFormat,
             btnSettings, edtDirectory, btnBrowse, languageComboBox, btnViewAllLogs, m_cbEnableVoice2Text})
        w->setEnabled(!recording);
    // "Auto Record" also waits for a status query or a running manager.
    btnAutoRecord->setEnabled(autoRecordAllowed);
    // The link is given its colour explicitly, so the grey of the disabled state is set here along
    // with it. repaint draws it at once instead of waiting for the event loop, which matters if
    // starting or stopping keeps the thread busy.
    m_targetLanguage->setColor(recording ? QColor(Qt::darkGray) : QColor(QLatin1String(kLinkColourIdle)));
    m_targetLanguage->repaint();
}

// Puts the real waveform where the placeholder stood, with its name and size limits; the fixed
// height of 100 carries over as equal minimum and maximum heights. The widget must not be null.
// Inserting it into the layout makes wave_widget_frame its parent and thus its owner.
void MCsPurlwaveProForm::replaceWaveformPlaceholder(QWidget *waveform)
{
    waveform->setObjectName(QStringLiteral("waveformWidget"));
    waveform->setMinimumSize(waveformWidget->minimumSize());
    waveform->setMaximumSize(waveformWidget->maximumSize());
    // Looked up before the removal, since afterwards the layout would answer -1. The max below
    // also covers a placeholder that was not in the layout: insertWidget takes a negative index as
    // "append".
    const int index = horizontalLayout_wave_widget->indexOf(waveformWidget);
    horizontalLayout_wave_widget->removeWidget(waveformWidget);
    // Deleted only once the event loop runs again. Until then two children carry the name
    // "waveformWidget", so use the member and not a lookup by name.
    waveformWidget->deleteLater();
    horizontalLayout_wave_widget->insertWidget(std::max(0, index), waveform, 0);
    // From here on the member means the real widget; a second call would replace and delete that
    // one.
    waveformWidget = waveform;
}

// Shows the recognition language on the link: for a table entry "Deutsch - German" it reads
// "Language : Deutsch". An entry without " - " is shown whole, and a code not in the table leaves
// the name empty. The text and tool tip are translated here, so it has to be called again after a
// language change.
void MCsPurlwaveProForm::showRecognitionLanguage(const QString &code)
{
    // The English half of the table's label is left out.
    QString label;
    for (const MCsLanguagePair &p : allLanguageList())
        if (p.first == code)
            label = p.second.section(QStringLiteral(" - "), 0, 0).trimmed();
    m_targetLanguage->setToolTip(tr("Click to open Voice-to-Text settings"));
    m_targetLanguage->setLinkText(tr("Language") + QStringLiteral(" : ") + label);
}

// The height the note's full text needs at this width. The last result is kept with its text, font
// and width as the key. Margins, indent and text format are not part of the key, so changing one
// of those alone would still return the old height.
int MCsPurlwaveProForm::noteHeightForWidth(int width) const
{
    // Measured on a fresh label: the note's own kept the height of an
    // earlier, longer text for a shorter one, so the window never shrank back.
    // The window asks whenever its layout changes; the note changes seldom.
    const QString text = m_splitModeNote->text();
    const QFont font = m_splitModeNote->font();
    if (width == m_noteMeasure.width && text == m_noteMeasure.text && font == m_noteMeasure.font)
        return m_noteMeasure.height;
    // Has no parent, so the window's style sheet does not reach it; everything that affects
    // wrapping is copied from the note by hand. A new property that changes the note's wrapping
    // has to be copied here too.
    QLabel probe;
    probe.setFont(m_splitModeNote->font());
    probe.setWordWrap(true);
    probe.setTextFormat(m_splitModeNote->textFormat());
    probe.setContentsMargins(m_splitModeNote->contentsMargins());
    probe.setMargin(m_splitModeNote->margin());
    probe.setIndent(m_splitModeNote->indent());
    probe.setText(text);
    m_noteMeasure = {text, font, width, probe.heightForWidth(width)};
    return m_noteMeasure.height;
}

// Fixes the note's height and returns the least width and the height the window needs at its
// present width. A heightLimit of 0 or more is remembered for later calls; a negative one keeps
// the limit from before. Without a central layout the result is an invalid QSize, which the caller
// must not apply.
QSize MCsPurlwaveProForm::layOutNote(QMainWindow *window, int heightLimit)
{
    QLayout *layout = window->centralWidget() ? window->centralWidget()->layout() : nullptr;
    if (!layout)
        return {};
    if (heightLimit >= 0)
        m_heightLimit = heightLimit;
    QLabel *note = m_splitModeNote;
    // Before the first layout the note's width follows from the window's:
    // the body's and the output box's side margins.
    const int width = note->width() > 0 && note->testAttribute(Qt::WA_WState_Visible)
                          ? note->width()
                          : window->width() - kNoteSideMarginsPx;
    // An empty note takes no height at all. The lower bound of 1 covers a window narrower than the
    // side margins, where the width would be zero or negative.
    const int noteHeight = note->text().isEmpty() ? 0 : noteHeightForWidth(std::max(1, width));
    // Every row at its preferred height: at its least height a row's buttons
    // clip their text (the "Settings" buttons beside the sources); wrapped
    // texts (the schedule line) at the window's width.
    const auto needed = [&](int heightOfNote) {
        // Exactly that high: the label's own idea of its height (at a width
        // of its choosing) would have the layout give it blank lines.
        if (note->minimumHeight() != heightOfNote || note->maximumHeight() != heightOfNote) {
            note->setFixedHeight(heightOfNote);
            // The boxes around the note pass its new height up only when
            // their layouts next run: run them now, innermost first, so the
            // sizes measured below are this note's and not the previous one's.
            for (QWidget *w = note->parentWidget(); w && w != window; w = w->parentWidget())
                if (w->layout())
                    w->layout()->activate();
        }
        layout->activate();
        // Wrapped labels make the height depend on the width; the plain size hint would assume a
        // width of the layout's own choosing.
        const int preferred = layout->hasHeightForWidth() ? layout->totalHeightForWidth(window->width())
                                                          : layout->totalSizeHint().height();
        // Never below the layout's minimum nor below the form's own height, so a short or empty
        // note does not shrink the window under kHeight.
        return std::max({preferred, layout->totalMinimumSize().height(), kHeight});
    };
    int height = needed(noteHeight);
    if (height > m_heightLimit && noteHeight > 0) {
        // The note gives up what the screen lacks, whole lines down to its
        // first (which names the limit): the rest of the window stays whole;
        // its last line shown ends in an ellipsis and the tool tip holds the
        // whole text.
        height = needed(m_splitModeNote->heightOfLinesWithin(width, noteHeight - (height - m_heightLimit)));
    }
    // The minimum width includes the least widths set in fitButtonsToTexts; through it a language
    // with longer button texts asks for a wider window.
    return {std::max(layout->totalMinimumSize().width(), kWidth), height};
}
