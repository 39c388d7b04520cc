/*
 * Collects recognised voice segments and shows them in a list that follows the newest entry until
 * the user scrolls by hand, with copying and export to TXT, SRT and DOCX. Copy and export read
 * m_segments; m_shownKeys and the list rows mirror it, so adding and clearing must touch all three
 * together. Segments enter through addSegment or mergeAllSegments, become rows in appendSegment
 * and end in a deferred scrollToBottom. The navigation buttons and the wheel filter stop the
 * following through cancelAutoScroll. With a parent, the panel docks again when that window moves,
 * resizes or is shown, and closing only hides it, so the segments survive.
 */
#include "recorder/voice/MCsSubtitlePanel.h"

#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/voice/MCsDocxWriter.h"
#include "recorder/widgets/MCsBidiText.h"
#include "recorder/widgets/MCsChildDialogActivation.h"
#include "recorder/widgets/MCsDockPlacement.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDebug>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStringConverter>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The panel opens at kPanelWidth by kPanelHeight. The user may narrow it to kPanelMinWidth, but
// the opening height is also the minimum height.
constexpr int kPanelWidth = 386;
constexpr int kPanelHeight = 720;
constexpr int kPanelMinWidth = 370;
constexpr int kDockGap = 6;

// Each rule names the panel's own widgets: the message boxes and file
// dialogs opened over the panel are its children and would take on its light
// text on their own light background.
const char *const kPanelStyle = R"(
MCsSubtitlePanel { background-color: #0D1B2A; }
QLabel#delayMessage { color: #7EB8DA; }
QCheckBox#btnAutoScroll, QCheckBox#chkIncludeTimestamp { color: #D0E8FF; }
QPushButton#btnCopyAll, QPushButton#btnClear, QPushButton#btnClose {
    min-width: 32px; max-width: 32px; min-height: 32px; max-height: 32px;
    background-color: #1B2838; color: #7EB8DA; border: 1px solid #2A4A6B; border-radius: 4px; }
QPushButton#btnCopyAll:hover, QPushButton#btnClear:hover, QPushButton#btnClose:hover {
    background-color: #2A4A6B; color: white; }
QListWidget#listSubtitles { background-color: #0F2133; border: 2px solid #1E3A5F; border-radius: 6px;
    color: #D0E8FF; font-size: 14px; }
QListWidget#listSubtitles::item { padding: 6px 8px; border-bottom: 1px solid #1A2F45; }
QListWidget#listSubtitles::item:hover { background-color: #162D44; }
QListWidget#listSubtitles::item:selected { background-color: transparent; color: #D0E8FF; }
#listSubtitles QScrollBar:vertical { width: 10px; background: #0D1B2A; }
#listSubtitles QScrollBar::handle:vertical { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3A7BD5, stop:1 #5B9AE8);
    border-radius: 4px; min-height: 20px; }
#listSubtitles QScrollBar::handle:vertical:hover { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #5B9AE8, stop:1 #7EB8DA); }
#listSubtitles QScrollBar::add-line:vertical, #listSubtitles QScrollBar::sub-line:vertical { height: 0px; }
QPushButton#btnPageUp, QPushButton#btnScrollUp, QPushButton#btnScrollDown, QPushButton#btnPageDown {
    background-color: #1B2838; color: #7EB8DA; border: 1px solid #2A4A6B; border-radius: 4px;
    font-size: 11px; min-height: 28px; }
QPushButton#btnPageUp:hover, QPushButton#btnScrollUp:hover, QPushButton#btnScrollDown:hover,
QPushButton#btnPageDown:hover { background-color: #2A4A6B; color: white; }
QPushButton#btnPageUp:pressed, QPushButton#btnScrollUp:pressed, QPushButton#btnScrollDown:pressed,
QPushButton#btnPageDown:pressed { background-color: #3A7BD5; }
QPushButton#btnSaveTxt, QPushButton#btnSaveSrt, QPushButton#btnSaveDocx {
    background-color: #1B3A5C; color: #A0D0FF; font-weight: bold; font-size: 13px;
    border: 1px solid #2A5A8C; border-radius: 5px; min-height: 34px; }
QPushButton#btnSaveTxt:hover, QPushButton#btnSaveSrt:hover, QPushButton#btnSaveDocx:hover {
    background-color: #2A5A8C; color: white; border-color: #3A7BD5; }
QPushButton#btnSaveTxt:pressed, QPushButton#btnSaveSrt:pressed, QPushButton#btnSaveDocx:pressed {
    background-color: #3A7BD5; }
)";

// The object name is what the id rules in kPanelStyle select on, so a name changed here without
// its rule loses its look. Buttons made without an icon get their text later from retranslateUi.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &icon = QString())
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    if (!icon.isEmpty())
        b->setIcon(QIcon(icon));
    return b;
}

} // namespace

// The order matters: buildForm creates the widgets that retranslateUi and the connections below
// dereference. The widget pointers are null until it has run.
MCsSubtitlePanel::MCsSubtitlePanel(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    retranslateUi();
    if (parent) {
        // A widget with a parent would otherwise be drawn inside it. The tool flag turns the panel
        // into a window of its own that still belongs to the parent. Without a parent it is a
        // window already and keeps its default flags.
        setWindowFlags(Qt::Tool);
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    }
    // The clicked signal fires for user clicks but not for setChecked, so cancelAutoScroll can
    // untick the box without coming back through this slot.
    connect(btnAutoScroll, &QCheckBox::clicked, this, &MCsSubtitlePanel::onAutoScrollToggled);
    connect(btnCopyAll, &QPushButton::clicked, this, &MCsSubtitlePanel::onCopyAll);
    connect(btnClear, &QPushButton::clicked, this, &MCsSubtitlePanel::onClear);
    connect(btnClose, &QPushButton::clicked, this, &MCsSubtitlePanel::onClose);
    connect(btnScrollUp, &QPushButton::clicked, this, &MCsSubtitlePanel::onScrollUp);
    connect(btnScrollDown, &QPushButton::clicked, this, &MCsSubtitlePanel::onScrollDown);
    connect(btnPageUp, &QPushButton::clicked, this, &MCsSubtitlePanel::onPageUp);
    connect(btnPageDown, &QPushButton::clicked, this, &MCsSubtitlePanel::onPageDown);
    connect(btnSaveTxt, &QPushButton::clicked, this, &MCsSubtitlePanel::onSaveTxt);
    connect(btnSaveSrt, &QPushButton::clicked, this, &MCsSubtitlePanel::onSaveSrt);
    connect(btnSaveDocx, &QPushButton::clicked, this, &MCsSubtitlePanel::onSaveDocx);
    connect(listSubtitles->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &MCsSubtitlePanel::onScrollBarValueChanged);
    // Wheel events go to the viewport, not to the list widget itself, so the filter has to sit
    // there. The panel owns the filter as its QObject parent.
    listSubtitles->viewport()->installEventFilter(new MCsSubtitleViewportFilter(this));
    if (parent) {
        // Delivers the parent's move, resize and show events to eventFilter below, which keeps the
        // panel docked.
        parent->installEventFilter(this);
        // Its save dialogs and boxes hand the keys back to the panel.
        new MCsChildDialogActivation(this);
    }
}

// Creates the widgets and layouts without texts; those come from retranslateUi, so that a language
// change can set them again without rebuilding the form.
void MCsSubtitlePanel::buildForm()
{
    setObjectName(QStringLiteral("MCsSubtitlePanel"));
    resize(kPanelWidth, kPanelHeight);
    setMinimumSize(kPanelMinWidth, kPanelHeight);
    // Docked in a column with the player, where the screen is too narrow for
    // both beside the window, it gives up height down to what its contents
    // need rather than cover the player.
    setProperty(MCsDockPlacement::kColumnMinimumSize, QSize(kPanelMinWidth, 0));
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the panel's dark background rule would have no effect.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QLatin1String(kPanelStyle));

    auto *mainLayout = new QVBoxLayout(this);
    mainLayout->setObjectName(QStringLiteral("mainLayout"));
    mainLayout->setSpacing(6);
    mainLayout->setContentsMargins(8, 8, 8, 8);

    auto *toolbarLayout = new QHBoxLayout;
    toolbarLayout->setObjectName(QStringLiteral("toolbarLayout"));
    toolbarLayout->setSpacing(6);
    btnAutoScroll = new QCheckBox(this);
    btnAutoScroll->setObjectName(QStringLiteral("btnAutoScroll"));
    btnAutoScroll->setFixedSize(42, 42);
    // Auto-scroll is on from the start, so the switch shows it on.
    btnAutoScroll->setChecked(m_autoScroll);
    btnAutoScroll->setStyleSheet(QStringLiteral(
        "QCheckBox::indicator { width: 42px; height: 50px; }"
        "QCheckBox::indicator:unchecked { image: url(:/res/scroll_bottom_no.png); }"
        "QCheckBox::indicator:checked { image: url(:/res/scroll_bottom.png); }"));
    btnCopyAll = makeButton(this, "btnCopyAll", QStringLiteral(":/res/copy_all.png"));
    btnCopyAll->setIconSize(QSize(32, 32));
    btnClear = makeButton(this, "btnClear", QStringLiteral(":/res/delete_text.png"));
    btnClear->setIconSize(QSize(32, 32));
    btnClose = makeButton(this, "btnClose", QStringLiteral(":/res/close.png"));
    toolbarLayout->addWidget(btnAutoScroll);
    toolbarLayout->addWidget(btnCopyAll);
    toolbarLayout->addWidget(btnClear);
    // The expanding spacer pushes the close button to the far end of the toolbar, away from the
    // other three controls.
    toolbarLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    toolbarLayout->addWidget(btnClose);
    mainLayout->addLayout(toolbarLayout);

    delayMessage = new QLabel(this);
    delayMessage->setObjectName(QStringLiteral("delayMessage"));
    delayMessage->setWordWrap(true);
    delayMessage->setStyleSheet(QStringLiteral("color: #7EB8DA;"));
    mainLayout->addWidget(delayMessage);

    auto *contentLayout = new QHBoxLayout;
    contentLayout->setObjectName(QStringLiteral("contentLayout"));
    contentLayout->setSpacing(4);
    listSubtitles = new QListWidget(this);
    listSubtitles->setObjectName(QStringLiteral("listSubtitles"));
    listSubtitles->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // There is no sideways scrolling, so long lines must wrap: this setting works together with
    // word wrap and the disabled eliding below, which keep the full text readable at any panel
    // width.
    listSubtitles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listSubtitles->setSelectionMode(QAbstractItemView::NoSelection);
    listSubtitles->setTextElideMode(Qt::ElideNone);
    // Rows are several lines high. Scrolling by whole rows would jump, and the scroll bar steps
    // used by the navigation buttons would count rows instead of pixels.
    listSubtitles->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    listSubtitles->setWordWrap(true);
    // Clicking the list does not take the keyboard focus from the widget that has it.
    listSubtitles->setFocusPolicy(Qt::NoFocus);
    listSubtitles->setDragEnabled(false);
    listSubtitles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Where the screen has no room for the panel and the player side by
    // side, the player may stand over the list, never over a button.
    listSubtitles->setProperty(MCsDockPlacement::kMayBeCovered, true);
    contentLayout->addWidget(listSubtitles, 1);

    auto *navLayout = new QVBoxLayout;
    navLayout->setObjectName(QStringLiteral("navLayout"));
    navLayout->setSpacing(4);
    btnPageUp = makeButton(this, "btnPageUp", QStringLiteral(":/res/page_up.png"));
    btnScrollUp = makeButton(this, "btnScrollUp", QStringLiteral(":/res/up_arrow.png"));
    btnScrollDown = makeButton(this, "btnScrollDown", QStringLiteral(":/res/down_arrow.png"));
    btnPageDown = makeButton(this, "btnPageDown", QStringLiteral(":/res/page_down.png"));
    // The comma operator joins both calls into one loop body, so each button gets its size limit
    // and its place in the column.
    for (QPushButton *b : {btnPageUp, btnScrollUp})
        b->setMaximumSize(30, 28), navLayout->addWidget(b);
    // The stretch between the two pairs keeps the up buttons at the top of the list and the down
    // buttons at its bottom.
    navLayout->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    for (QPushButton *b : {btnScrollDown, btnPageDown})
        b->setMaximumSize(30, 28), navLayout->addWidget(b);
    contentLayout->addLayout(navLayout);
    // The list row carries the only stretch factor in the main layout, so extra height goes to the
    // subtitles and not to the controls.
    mainLayout->addLayout(contentLayout, 1);

    auto *separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("separator"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setStyleSheet(QStringLiteral("color: #1E3A5F;"));
    mainLayout->addWidget(separator);

    chkIncludeTimestamp = new QCheckBox(this);
    chkIncludeTimestamp->setObjectName(QStringLiteral("chkIncludeTimestamp"));
    // Timestamps are on by default. The box is read when a TXT or DOCX file is written; SRT export
    // and copying ignore it.
    chkIncludeTimestamp->setChecked(true);
    chkIncludeTimestamp->setStyleSheet(QStringLiteral(
        "QCheckBox::indicator { width: 42px; height: 22px; }"
        "QCheckBox::indicator:unchecked { image: url(:/res/switch_off.png); }"
        "QCheckBox::indicator:checked { image: url(:/res/switch_on.png); }"));
    mainLayout->addWidget(chkIncludeTimestamp);

    auto *saveLayout = new QHBoxLayout;
    saveLayout->setObjectName(QStringLiteral("saveLayout"));
    saveLayout->setSpacing(8);
    btnSaveTxt = makeButton(this, "btnSaveTxt");
    btnSaveSrt = makeButton(this, "btnSaveSrt");
    btnSaveDocx = makeButton(this, "btnSaveDocx");
    saveLayout->addWidget(btnSaveTxt);
    saveLayout->addWidget(btnSaveSrt);
    saveLayout->addWidget(btnSaveDocx);
    mainLayout->addLayout(saveLayout);
}

// Runs once from the constructor and again on each language change, so it must be repeatable and
// may only touch widgets that buildForm has created.
void MCsSubtitlePanel::retranslateUi()
{
    setWindowTitle(tr("Live Subtitles"));
    btnAutoScroll->setToolTip(tr("Auto-scroll to latest subtitles"));
    btnCopyAll->setToolTip(tr("Copy all subtitles to clipboard"));
    btnClear->setToolTip(tr("Clear all subtitles"));
    btnClose->setToolTip(tr("Close panel"));
    // The delay shown follows from the audio chunk length for the chosen recognition language. The
    // division drops the rest: a chunk of 5000 ms gives "6 to 16 seconds", and 5900 ms gives the
    // same.
    const int chunk = voiceToTextChunkMs(MCsAppSettings::instance().voiceToTextLanguage());
    delayMessage->setText(tr("Depending on your computer's performance, subtitles may appear with a delay of %1 to %2 seconds.")
                              .arg(chunk / 1000 + 1)
                              .arg(chunk / 1000 + 11));
    btnPageUp->setToolTip(tr("Page Up"));
    btnScrollUp->setToolTip(tr("Scroll Up One Line"));
    btnScrollDown->setToolTip(tr("Scroll Down One Line"));
    btnPageDown->setToolTip(tr("Page Down"));
    chkIncludeTimestamp->setText(tr("Include timestamps when saving"));
    btnSaveTxt->setText(tr("Save TXT"));
    btnSaveSrt->setText(tr("Save SRT"));
    btnSaveDocx->setText(tr("Save DOCX"));
    // The save buttons are never narrower than their texts: a longer
    // translation ("Enregistrer en DOCX") makes the panel wider instead (its
    // docking gives it what its contents need).
    ensurePolished();
    for (QPushButton *b : {btnSaveTxt, btnSaveSrt, btnSaveDocx}) {
        // The minimum left by the previous language is dropped before the new one is taken from
        // the size hint, so the buttons can also become narrower again. The hint counts the style
        // sheet's font only because of the ensurePolished call above.
        b->setMinimumWidth(0);
        b->setMinimumWidth(b->sizeHint().width());
    }
}

void MCsSubtitlePanel::changeEvent(QEvent *event)
{
    // The interface language can change while the panel exists (it lives as
    // long as the main window).
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // Another language's save buttons may need a wider panel: docked
        // again by what the layout needs with the new texts.
        layout()->activate();
        // The layout has to be activated first, or docking would work with the minimum size of the
        // old texts. The parent stays where it is, since the user is not opening the panel. While
        // the panel is hidden this does nothing, and showEvent docks it later.
        dockToParent(false);
    }
    QWidget::changeEvent(event);
}

// Formats milliseconds as hours, minutes, seconds and a comma before the milliseconds, the form
// SRT requires. For example 3723004 gives h = 1, m = 62 % 60 = 2, s = 3723 % 60 = 3 and r = 4, so
// "01:02:03,004". Two digits are a minimum for the hours: 100 hours print as "100".
QString MCsSubtitlePanel::timeText(qint64 ms)
{
    // Negative times count as zero; the remainders below would otherwise be negative and put minus
    // signs into the text.
    if (ms < 0)
        ms = 0;
    const qint64 h = ms / 3600000;
    const qint64 m = (ms / 60000) % 60;
    const qint64 s = (ms / 1000) % 60;
    const qint64 r = ms % 1000;
    return QStringLiteral("%1:%2:%3,%4")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'))
        .arg(r, 3, 10, QLatin1Char('0'));
}

// The first character with a clear direction decides for the whole text. Digits, spaces and
// punctuation are passed over, so "12 - " followed by a Hebrew word is aligned right. Text without
// such a character, or empty text, is aligned left.
Qt::Alignment MCsSubtitlePanel::textAlignment(const QString &text)
{
    for (QChar c : text) {
        switch (c.direction()) {
        case QChar::DirL:
            return Qt::AlignLeft;
        case QChar::DirR:
        case QChar::DirAL:
        // Arabic-Indic digits count as right-to-left here, while European digits fall to the
        // default branch and decide nothing.
        case QChar::DirAN:
            return Qt::AlignRight;
        default:
            break;
        }
    }
    return Qt::AlignLeft;
}

// Identifies a segment by its times alone: 1500 to 4200 ms gives "1500:4200". Two segments with
// the same times and different texts have the same key, and mergeAllSegments keeps the first.
QString MCsSubtitlePanel::keyOf(const MCsVoiceSegment &seg)
{
    return QStringLiteral("%1:%2").arg(seg.startMs).arg(seg.endMs);
}

bool MCsSubtitlePanel::includeTimestamps() const { return chkIncludeTimestamp->isChecked(); }

// Adds the list row only. The caller has to record the segment in m_segments and m_shownKeys, or
// it is visible but missing from copies and exports and may be merged a second time.
void MCsSubtitlePanel::appendSegment(const MCsVoiceSegment &seg)
{
    // The three values go in through one arg call, which replaces the markers in a single pass.
    // With chained calls, a "%1" or "%2" spoken or recognised in the text could be taken for a
    // marker.
    auto *item = new QListWidgetItem(
        QStringLiteral("[%1 --> %2]\n%3").arg(timeText(seg.startMs), timeText(seg.endMs), seg.text));
    item->setToolTip(seg.text);
    item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEditable));
    item->setTextAlignment(textAlignment(seg.text) | Qt::AlignVCenter);
    listSubtitles->addItem(item);
}

void MCsSubtitlePanel::addSegment(const MCsVoiceSegment &seg)
{
    m_segments.append(seg);
    // The live path does not test the key but still records it, so that a later mergeAllSegments
    // with the full list does not add this segment again.
    m_shownKeys.insert(keyOf(seg));
    appendSegment(seg);
    scrollToBottom();
}

// Does nothing while auto-scroll is off, so callers need not test it themselves.
void MCsSubtitlePanel::scrollToBottom()
{
    if (!m_autoScroll)
        return;
    // Waits for the next turn of the event loop, when the list has had the chance to lay out the
    // new row; scrolling at once could stop at the old end. Passing the panel as context drops the
    // call if the panel is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Tested again because the user may have scrolled by hand between the request and this
        // call; the view must not be pulled away then.
        if (!m_autoScroll)
            return;
        // While this flag is set cancelAutoScroll returns at once, so the panel's own scrolling
        // cannot be mistaken for the user's.
        m_programmaticScroll = true;
        listSubtitles->scrollToBottom();
        m_programmaticScroll = false;
    });
}

// Brings the panel up to date with a full list of segments. New ones go to the end in the order
// given, not sorted by time among those already shown. The key is recorded inside the loop, so
// duplicates within the given list are dropped as well.
void MCsSubtitlePanel::mergeAllSegments(const QList<MCsVoiceSegment> &segments)
{
    int added = 0;
    for (const MCsVoiceSegment &seg : segments) {
        const QString key = keyOf(seg);
        if (m_shownKeys.contains(key))
            continue;
        m_segments.append(seg);
        m_shownKeys.insert(key);
        appendSegment(seg);
        ++added;
    }
    if (added > 0) {
        scrollToBottom();
        qInfo() << "[MCsSubtitlePanel] mergeAllSegments: appended" << added << "new segments,"
                << "total:" << m_segments.size();
    } else {
        qInfo() << "[MCsSubtitlePanel] mergeAllSegments: no new segments to append"
                << "(all" << segments.size() << "already displayed)";
    }
}

void MCsSubtitlePanel::dockBesideParent() { dockToParent(true); }

// Does nothing when docking is switched off, when there is no parent, or while the panel is
// hidden, so event handlers can call it freely. Raising afterwards keeps the panel from ending up
// behind another window.
void MCsSubtitlePanel::dockToParent(bool parentMayMove)
{
    QWidget *p = parentWidget();
    if (!m_dockEnabled || !p || !isVisible())
        return;
    MCsDockPlacement::dock(this, p, m_dockToRight, kDockGap, parentMayMove);
    raise();
}

// The three stores are emptied together. Keys left behind would make mergeAllSegments skip
// segments that are no longer in the list.
void MCsSubtitlePanel::onClear()
{
    m_segments.clear();
    m_shownKeys.clear();
    listSubtitles->clear();
}

void MCsSubtitlePanel::onAutoScrollToggled(bool checked)
{
    m_autoScroll = checked;
    if (checked) {
        m_programmaticScroll = true;
        // Jumps at once so that the click has a visible effect, then asks for the deferred scroll
        // as well, which reaches the real end if rows still wait for their layout.
        listSubtitles->scrollToBottom();
        m_programmaticScroll = false;
        scrollToBottom();
    }
}

void MCsSubtitlePanel::onCopyAll()
{
    // With nothing to copy, the clipboard keeps what the user had in it.
    if (m_segments.isEmpty())
        return;
    QStringList lines;
    // Copies put the times and the text on one line, unlike the list rows, and carry the times
    // whatever the timestamp box says.
    for (const MCsVoiceSegment &seg : m_segments)
        lines << QStringLiteral("[%1 --> %2] %3").arg(timeText(seg.startMs), timeText(seg.endMs), seg.text);
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void MCsSubtitlePanel::onClose()
{
    // The signal goes out before hiding, so a directly connected slot still finds the panel
    // visible. hide() does not raise a close event, so closeEvent does not send the signal a
    // second time.
    emit panelCloseRequested();
    hide();
}

void MCsSubtitlePanel::onScrollUp()
{
    // Auto-scroll goes off before the bar moves; otherwise a pending scroll or the next segment
    // would bring the view back to the end. The same holds for the three other navigation slots.
    cancelAutoScroll();
    QScrollBar *bar = listSubtitles->verticalScrollBar();
    // No range check is needed in these slots: the scroll bar limits the value to its minimum and
    // maximum.
    bar->setValue(bar->value() - bar->singleStep());
}

void MCsSubtitlePanel::onScrollDown()
{
    cancelAutoScroll();
    QScrollBar *bar = listSubtitles->verticalScrollBar();
    bar->setValue(bar->value() + bar->singleStep());
}

void MCsSubtitlePanel::onPageUp()
{
    cancelAutoScroll();
    QScrollBar *bar = listSubtitles->verticalScrollBar();
    bar->setValue(bar->value() - bar->pageStep());
}

void MCsSubtitlePanel::onPageDown()
{
    cancelAutoScroll();
    QScrollBar *bar = listSubtitles->verticalScrollBar();
    bar->setValue(bar->value() + bar->pageStep());
}

void MCsSubtitlePanel::onScrollBarValueChanged(int value) { Q_UNUSED(value); }

// Called for user scrolling, from the navigation buttons and the wheel filter. Returns early when
// auto-scroll is already off or the panel itself is scrolling.
void MCsSubtitlePanel::cancelAutoScroll()
{
    if (!m_autoScroll || m_programmaticScroll)
        return;
    m_autoScroll = false;
    // The box is unticked with its signals blocked, so no listener takes this for a user's choice.
    // The earlier blocking state is put back rather than simply switched off.
    const bool blocked = btnAutoScroll->blockSignals(true);
    btnAutoScroll->setChecked(false);
    btnAutoScroll->blockSignals(blocked);
}

QString MCsSubtitlePanel::proposedSavePath(const QString &suffix) const
{
    // Without a save folder the dialog would start at the file system root;
    // the recordings folder is where the user looks for these files.
    QString dir = m_saveDirectory.trimmed();
    if (dir.isEmpty())
        dir = defaultOutputDir();
    // With the folder "/home/me/rec", the base name "talk" and the suffix ".srt" this gives
    // "/home/me/rec/talk.srt".
    return dir + QLatin1Char('/') + m_saveBaseName + suffix;
}

bool MCsSubtitlePanel::writeTxt(const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // export leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        m_lastError = tr("Cannot write to file: %1").arg(path);
        return false;
    }
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    const bool stamps = includeTimestamps();
    for (const MCsVoiceSegment &seg : m_segments) {
        if (stamps)
            out << QStringLiteral("[%1 --> %2] ").arg(timeText(seg.startMs), timeText(seg.endMs));
        out << seg.text << '\n';
    }
    // The stream holds text in its own buffer; without the flush before commit() the end of the
    // file could be missing.
    out.flush();
    // commit() also reports write errors that happened earlier, such as a full disk, so the loop
    // needs no checks of its own.
    if (!file.commit()) {
        m_lastError = tr("Cannot write to file: %1").arg(path);
        return false;
    }
    return true;
}

// Writes numbered SRT cues: number, time line, text and an empty line that ends the cue. The times
// are part of the format, so the timestamp box is not consulted.
bool MCsSubtitlePanel::writeSrt(const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        m_lastError = tr("Cannot write to file: %1").arg(path);
        return false;
    }
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    // SRT numbering starts at 1 and follows the order of m_segments.
    int n = 1;
    for (const MCsVoiceSegment &seg : m_segments) {
        out << n++ << '\n'
            << timeText(seg.startMs) << " --> " << timeText(seg.endMs) << '\n'
            << seg.text << "\n\n";
    }
    out.flush();
    if (!file.commit()) {
        m_lastError = tr("Cannot write to file: %1").arg(path);
        return false;
    }
    return true;
}

bool MCsSubtitlePanel::writeDocx(const QString &path)
{
    QList<MCsDocxWriter::Entry> entries;
    const bool stamps = includeTimestamps();
    for (const MCsVoiceSegment &seg : m_segments) {
        // Without timestamps the heading of the entry is an empty string; the text is passed on in
        // both cases.
        const QString head = stamps ? QStringLiteral("%1 --> %2").arg(timeText(seg.startMs), timeText(seg.endMs))
                                    : QString();
        entries.append({head, seg.text});
    }
    MCsDocxWriter writer;
    if (!writer.write(path, entries)) {
        m_lastError = tr("Cannot write to file: %1").arg(path);
        return false;
    }
    return true;
}

// The common path of the three save buttons; they differ only in the texts, the suffix and the
// member function that writes the file. That function must set m_lastError before it returns
// false, because the warning shows it.
void MCsSubtitlePanel::saveWithDialog(const QString &title, const QString &suffix, const QString &filter,
                                      bool (MCsSubtitlePanel::*writer)(const QString &), const QString &doneText)
{
    if (m_segments.isEmpty()) {
        QMessageBox::information(this, tr("Note"), tr("No subtitle data available."));
        return;
    }
    // The dialog runs its own event loop, so segments can still be added while it is open. The
    // writer reads m_segments afterwards and includes them. An empty path means that the user
    // cancelled.
    const QString path = QFileDialog::getSaveFileName(this, title, proposedSavePath(suffix), filter);
    if (path.isEmpty())
        return;
    if (!(this->*writer)(path)) {
        QMessageBox::warning(this, tr("Error"), m_lastError);
        return;
    }
    // The path reads left to right in a right-to-left message too.
    QMessageBox::information(this, tr("Done"), doneText.arg(MCsBidiText::leftToRightRun(path)));
}

void MCsSubtitlePanel::onSaveTxt()
{
    saveWithDialog(tr("Save as TXT"), QStringLiteral(".txt"), tr("Text Files (*.txt)"), &MCsSubtitlePanel::writeTxt,
                   tr("TXT file saved to:\n%1"));
}

void MCsSubtitlePanel::onSaveSrt()
{
    saveWithDialog(tr("Save as SRT"), QStringLiteral(".srt"), tr("SRT Subtitle Files (*.srt)"),
                   &MCsSubtitlePanel::writeSrt, tr("SRT file saved to:\n%1"));
}

void MCsSubtitlePanel::onSaveDocx()
{
    saveWithDialog(tr("Save as DOCX"), QStringLiteral(".docx"), tr("DOCX Files (*.docx)"),
                   &MCsSubtitlePanel::writeDocx, tr("DOCX file saved to:\n%1"));
}

// Only watches: the events are passed on to the base class and still reach the parent window.
bool MCsSubtitlePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        switch (event->type()) {
        // Following the window the user moves, never pushing it back.
        case QEvent::Move:
        case QEvent::Resize:
            dockToParent(false);
            break;
        case QEvent::Show:
            // The parent may have been placed elsewhere while it was hidden, so the panel takes
            // its position again.
            dockToParent(false);
            raise();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Opening is the one case in which the parent may be moved to make room. The panel already counts
// as visible when this event arrives, which dockToParent requires.
void MCsSubtitlePanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    dockBesideParent();
    raise();
}

void MCsSubtitlePanel::closeEvent(QCloseEvent *event)
{
    // The close is refused and replaced by hiding, so the widget and its segments stay available
    // for the next opening. Here the signal follows the hiding, the reverse of onClose.
    event->ignore();
    hide();
    emit panelCloseRequested();
}

void MCsSubtitlePanel::moveEvent(QMoveEvent *event) { QWidget::moveEvent(event); }

// The panel is also the QObject parent, so the filter is destroyed with it.
MCsSubtitleViewportFilter::MCsSubtitleViewportFilter(MCsSubtitlePanel *panel)
    : QObject(panel)
    , m_panel(panel)
{
}

bool MCsSubtitleViewportFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel)
        QMetaObject::invokeMethod(m_panel, "cancelAutoScroll", Qt::DirectConnection);
    return QObject::eventFilter(watched, event);
}
