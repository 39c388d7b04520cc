// The keyboard across the recorder's windows while a recording runs on the
// private sound server: Space pauses and resumes whatever control of the main
// window has the focus, once per press; the main window's start/stop hot key
// and Space act while it or one of its tool windows (the player, the subtitle
// panel) is the active window, never while a dialog is; the player keeps
// Space, Escape, Left and Right for itself whichever of its controls has the
// focus, and a dialog the player or the panel opens hands the activation back
// to it when it closes. Every key goes through the window system as a
// keyboard's does: the active window's focus widget gets a ShortcutOverride,
// the shortcut map, then the press and the release. On an X server with a
// window manager (on_xvfb.sh ... wm) the whole round a user repeats is also
// driven through the server's own keyboard (XTEST events from xdotool).
#include "recorder/app/MCsAppSettings.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/player/MCsAudioPlayerDialogForm.h"
#include "recorder/player/MCsFilePropertyDialog.h"
#include "recorder/voice/MCsSubtitlePanel.h"
#include "recorder/voice/MCsVoice2TextController.h"
#include "recorder/voice/support/MCsTinyWhisperModel.h"
#include "recorder/widgets/MCsOverlayMask.h"
#include "tests/support/SoundTestMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <QtTest>

#include <memory>
#include <utility>

// A step of a longer walk: a failure inside a helper or lambda ends the test
// function there, not only the helper.
#define STEP(call)                                                                                                   \
    do {                                                                                                             \
        call;                                                                                                        \
        if (QTest::currentTestFailed())                                                                              \
            return;                                                                                                  \
    } while (false)

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
constexpr int kStateWaitMs = 20000;
// A key held down this long before its release: the press and the release
// arrive as separate events with the interface running in between.
constexpr int kHeldKeyMs = 300;
// The time between one key's release and the next press. The window system
// stamps events in milliseconds, and a press stamped with the time of the
// latest release is the display server's auto-repeat to the hot keys' press
// guard: no hand is that quick.
constexpr int kKeyGapMs = 20;
// XTEST events go from the server to the focused window in milliseconds; a
// loaded machine may take seconds.
constexpr int kKeyArrivalMs = 20000;
// What a window manager does (activating a window) comes late on a loaded
// machine.
constexpr int kActivationWaitMs = 30000;
// The tiny speech model loads in well under a second at rest; a loaded
// machine's other tests compete for the CPU.
constexpr int kModelLoadMs = 120000;
// A key that must have no effect: time enough for one to show.
constexpr int kNoEffectMs = 300;
// More than a file's header: sound was written to it.
constexpr qint64 kWrittenBytes = 4096;
// The player's nudge in slider steps.
constexpr int kNudgeSteps = int(MCsAudioPlayerDialog::kNudgeMs / MCsAudioPlayerDialog::kSliderUnitMs);

QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), w->objectName());
}

bool onXServer() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The key's name for xdotool (an X keysym name), with its modifiers.
QString xKeyName(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QString name;
    switch (key) {
    case Qt::Key_Space:
        name = QStringLiteral("space");
        break;
    case Qt::Key_Escape:
        name = QStringLiteral("Escape");
        break;
    case Qt::Key_Left:
        name = QStringLiteral("Left");
        break;
    case Qt::Key_Right:
        name = QStringLiteral("Right");
        break;
    default:
        if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
            name = QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
        else if (key >= Qt::Key_A && key <= Qt::Key_Z)
            name = QChar(QLatin1Char(char('a' + (key - Qt::Key_A))));
        break;
    }
    if (modifiers & Qt::AltModifier)
        name.prepend(QStringLiteral("alt+"));
    if (modifiers & Qt::ShiftModifier)
        name.prepend(QStringLiteral("shift+"));
    if (modifiers & Qt::ControlModifier)
        name.prepend(QStringLiteral("ctrl+"));
    return name;
}

// Counts the presses of a key that reach the program. A press reaches the
// shortcuts (as a ShortcutOverride to the focused control) even where a
// modal dialog keeps the key itself from the window, and whatever a shortcut
// does at once is done when the event has passed. Releases are not counted:
// one whose press opened a modal dialog never arrives, and one that comes
// late would be taken for the next press.
class KeyPresses : public QObject
{
public:
    explicit KeyPresses(int key)
        : m_key(key)
    {
        qApp->installEventFilter(this);
    }
    int count = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == m_key && !key->isAutoRepeat())
                ++count;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_key;
};

// One key pressed and released on the active window, as the keyboard sends
// it. On an X server the server itself gets it (XTEST) and hands it to the
// window its window manager gave the keyboard; this returns once the
// program has had the press.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::qWait(kKeyGapMs);
    if (onXServer()) {
        KeyPresses pressed(key);
        const QString name = xKeyName(key, modifiers);
        QVERIFY2(!name.isEmpty(), "a key xdotool has no name for here");
        QProcess xdotool;
        xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), name});
        QVERIFY2(xdotool.waitForFinished(30000) && xdotool.exitStatus() == QProcess::NormalExit
                     && xdotool.exitCode() == 0,
                 qPrintable(QStringLiteral("xdotool key %1: %2").arg(name, QString::fromLocal8Bit(xdotool.readAllStandardError()))));
        QTRY_VERIFY2_WITH_TIMEOUT(pressed.count > 0,
                                  qPrintable(QStringLiteral("%1 reached no window of the program").arg(name)),
                                  kKeyArrivalMs);
        return;
    }
    QWindow *target = QGuiApplication::focusWindow();
    QVERIFY2(target, "no window has the keyboard");
    QTest::keyClick(target, key, modifiers);
}

// Space held down, the interface running, then let go.
void holdSpace()
{
    QTest::qWait(kKeyGapMs);
    QWindow *target = QGuiApplication::focusWindow();
    QVERIFY2(target, "no window has the keyboard");
    QTest::keyPress(target, Qt::Key_Space);
    QTest::qWait(kHeldKeyMs);
    QTest::keyRelease(QGuiApplication::focusWindow(), Qt::Key_Space);
}

void activate(QWidget *window)
{
    window->raise();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window, kStateWaitMs);
}

// Closes the first dialog of type D once it is the active window, as a
// user does, and sets seen.
template <typename D> std::unique_ptr<QTimer> closeOnceActive(bool &seen)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(20);
    QObject::connect(timer.get(), &QTimer::timeout, [&seen, t = timer.get()] {
        if (auto *d = qobject_cast<D *>(QApplication::activeModalWidget()); d && QApplication::activeWindow() == d) {
            t->stop();
            seen = true;
            d->reject();
        }
    });
    timer->start();
    return timer;
}

void clickOn(QWidget *w, QPoint at = QPoint())
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at.isNull() ? w->rect().center() : at);
}

// What a key does, by the active window and the recording's state.
enum KeyOutcome { Starts, Stops, Pauses, PlayerPlays, Nothing };

// The hot key as the settings hold it ("ctrl", "F9"), as a key to press.
std::pair<Qt::Key, Qt::KeyboardModifiers> hotKeyOf(const QString &modifier, const QString &key)
{
    Qt::KeyboardModifiers mods;
    if (modifier == QLatin1String("ctrl"))
        mods = Qt::ControlModifier;
    else if (modifier == QLatin1String("alt"))
        mods = Qt::AltModifier;
    else if (modifier == QLatin1String("shift"))
        mods = Qt::ShiftModifier;
    const QKeySequence seq = QKeySequence::fromString(key, QKeySequence::PortableText);
    return {seq.isEmpty() ? Qt::Key_unknown : seq[0].key(), mods};
}

bool writeTone(const QString &path, int seconds)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                  QStringLiteral("lavfi"), QStringLiteral("-i"),
                  QStringLiteral("sine=frequency=440:duration=%1").arg(seconds), path});
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0;
}
} // namespace

class TestPulseWindowKeys : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    QString m_tone;
    QString m_folder; // the output folder of the running test
    std::unique_ptr<QProcess> m_speakerSound;

    // Whether the recording has written sound to a file in the output folder.
    bool fileWritten() const { return writtenFiles() > 0; }
    // How many files in the output folder hold sound.
    int writtenFiles() const
    {
        int n = 0;
        for (const QFileInfo &fi : QDir(m_folder).entryInfoList(QDir::Files))
            if (fi.size() > kWrittenBytes)
                ++n;
        return n;
    }

    static void waitIdle(MCsPurlwavePro &w)
    {
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kStateWaitMs);
    }

    // The hot key on the main window, made active first.
    static void startByHotKey(MCsPurlwavePro &w)
    {
        activate(&w);
        pressKey(Qt::Key_F9, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!w.isIdle(), kStateWaitMs);
        QVERIFY(!w.isPaused());
    }

    static void stopByHotKey(MCsPurlwavePro &w)
    {
        activate(&w);
        pressKey(Qt::Key_F9, Qt::ControlModifier);
        waitIdle(w);
    }

    static MCsAudioPlayerDialog *playerOf(MCsPurlwavePro &w) { return w.findChild<MCsAudioPlayerDialog *>(); }

    // The player on the test tone, open and active, as its button opens it.
    void openPlayer(MCsPurlwavePro &w)
    {
        MCsAudioPlayerDialog *p = playerOf(w);
        QVERIFY(p);
        p->setFileList({m_tone});
        p->showWithDirectory(m_tmp.path());
        activate(p);
        QTRY_VERIFY_WITH_TIMEOUT(p->durationMs() > 0 && p->form()->sliderProgress->isEnabled(), kStateWaitMs);
    }

    static bool playerRuns(const MCsAudioPlayerDialog &p) { return p.isPlaying() && !p.isPaused(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_tone = m_tmp.filePath(QStringLiteral("tone.wav"));
        QVERIFY(writeTone(m_tone, 30));
        // PC sound plays throughout, so the capture gets its blocks at once
        // (an idle sink's monitor hands them over seconds apart).
        const QString raw = m_tmp.filePath(QStringLiteral("speaker.raw"));
        QVERIFY(writeToneRaw(raw, 600, 440, 0.3));
        m_speakerSound = playRawInto(kSpeaker, raw);
        QVERIFY(m_speakerSound->waitForStarted(5000));
        MCsAppSettings &s = MCsAppSettings::instance();
        recordSpeakerAsWav(kSpeaker, 0);
        s.setHotkeyModifierStartStop(QStringLiteral("ctrl"));
        s.setHotkeyStartStop(QStringLiteral("F9"));
    }

    void cleanupTestCase() { stopPlayer(m_speakerSound); }

    void init()
    {
        clearEndedEventLoop();
        m_folder = freshOutputFolder(m_tmp, QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('-')
                                     + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        MCsAppSettings::instance().setEnableStopAfterNMinutes(false);
    }

    // With a recording running, Space pauses and resumes whatever control
    // has the focus, one toggle per press, however the control came by it:
    // clicked before the start, or given it by Qt when the clicked control
    // was disabled as the recording started or ended.
    void spacePausesWhateverHasTheFocus_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::newRow("Record") << QStringLiteral("btnContinue");
        QTest::newRow("Stop, then hot key") << QStringLiteral("btnStop");
        QTest::newRow("stop-after box, then hot key") << QStringLiteral("m_autoStopAfter");
        QTest::newRow("Pause") << QStringLiteral("btnPause");
        QTest::newRow("radio button, then hot key") << QStringLiteral("rbPCSounds");
        QTest::newRow("format box, then hot key") << QStringLiteral("cmbFormat");
        QTest::newRow("language box, then hot key") << QStringLiteral("languageComboBox");
        QTest::newRow("folder field, then hot key") << QStringLiteral("edtDirectory");
        QTest::newRow("nothing clicked, hot key") << QString();
    }
    void spacePausesWhateverHasTheFocus()
    {
        QFETCH(QString, clicked);
        MCsPurlwavePro w(false, false, QString());
        BoxCatcher boxes;
        w.show();
        activate(&w);
        MCsPurlwaveProForm *ui = w.form();

        if (clicked == QLatin1String("btnContinue")) {
            clickOn(ui->btnContinue);
            QTRY_VERIFY_WITH_TIMEOUT(!w.isIdle(), kStateWaitMs);
        } else if (clicked == QLatin1String("btnStop")) {
            startByHotKey(w);
            clickOn(ui->btnStop);
            waitIdle(w);
            // The recorded files open in the player; back to the window.
            startByHotKey(w);
        } else if (clicked == QLatin1String("btnPause")) {
            startByHotKey(w);
            clickOn(ui->btnPause);
            QVERIFY(w.isPaused());
            QCOMPARE(QApplication::focusWidget(), ui->btnPause);
        } else {
            if (!clicked.isEmpty()) {
                auto *target = w.findChild<QWidget *>(clicked);
                QVERIFY(target);
                if (auto *box = qobject_cast<QComboBox *>(target); box && box->lineEdit())
                    clickOn(box->lineEdit());
                else
                    clickOn(target);
                // A plain combo box opens its list on the click: closed again.
                if (QApplication::activePopupWidget())
                    pressKey(Qt::Key_Escape);
                QTRY_VERIFY(!QApplication::activePopupWidget());
            }
            startByHotKey(w);
        }
        QVERIFY(!w.isIdle());
        const bool pausedBefore = w.isPaused();
        const QString focus = describe(QApplication::focusWidget());

        pressKey(Qt::Key_Space);
        QVERIFY2(w.isPaused() != pausedBefore, qPrintable(QStringLiteral("Space with the focus on ") + focus));
        // Nothing else comes of the press once the interface has run.
        QTest::qWait(100);
        QVERIFY2(w.isPaused() != pausedBefore, qPrintable(QStringLiteral("toggled twice on ") + focus));
        holdSpace();
        QVERIFY2(w.isPaused() == pausedBefore,
                 qPrintable(QStringLiteral("held Space with the focus on ") + describe(QApplication::focusWidget())));
        pressKey(Qt::Key_Space);
        QCOMPARE(w.isPaused(), !pausedBefore);
        // No key went anywhere the user cannot see.
        QVERIFY(ui->logDebug->toPlainText().isEmpty());

        stopByHotKey(w);
        QVERIFY(boxes.texts.isEmpty());
    }

    // While idle, an enabled text field keeps Space as text: the window's
    // shortcut does not take it from a folder name being typed.
    void spaceIsTextInAnEnabledTextField()
    {
        MCsPurlwavePro w(false, false, QString());
        w.show();
        activate(&w);
        QLineEdit *folder = w.form()->edtDirectory;
        QVERIFY(folder->isEnabled() && !folder->isReadOnly());
        clickOn(folder);
        QCOMPARE(QApplication::focusWidget(), folder);
        pressKey(Qt::Key_End);
        const QString before = folder->text();
        pressKey(Qt::Key_Space);
        QCOMPARE(folder->text(), before + QLatin1Char(' '));
        QVERIFY(w.isIdle());
        folder->setText(before);
    }

    // The player active over a running recording: its Space, Escape, Left and
    // Right act in it whichever control has the focus, the main window's
    // Space does not reach through, and the hot key ends the recording there
    // and starts the next one.
    void playerKeepsItsKeys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("fresh") << QString();
        QTest::newRow("playlist row") << QStringLiteral("listFiles");
        QTest::newRow("seek bar") << QStringLiteral("sliderProgress");
        QTest::newRow("Play") << QStringLiteral("btnPlay");
        QTest::newRow("speed box") << QStringLiteral("cmbSpeed");
    }
    void playerKeepsItsKeys()
    {
        QFETCH(QString, focus);
        MCsPurlwavePro w(false, false, QString());
        BoxCatcher boxes;
        w.show();
        activate(&w);
        startByHotKey(w);
        openPlayer(w);
        MCsAudioPlayerDialog *p = playerOf(w);
        MCsAudioPlayerDialogForm *f = p->form();
        QSlider *slider = f->sliderProgress;

        if (focus == QLatin1String("listFiles")) {
            QListWidget *list = f->listFiles;
            clickOn(list->viewport(), list->visualItemRect(list->item(0)).center());
        } else if (focus == QLatin1String("sliderProgress")) {
            // A click on the bar a third of the way along jumps there.
            clickOn(slider, QPoint(slider->width() / 3, slider->height() / 2));
            QTRY_VERIFY(slider->value() > 0);
        } else if (!focus.isEmpty()) {
            clickOn(p->findChild<QWidget *>(focus));
            if (QApplication::activePopupWidget()) {
                pressKey(Qt::Key_Escape);
                QTRY_VERIFY(!QApplication::activePopupWidget());
                // The offscreen platform made the closed list the active
                // window, which a window system never does.
                activate(p);
            }
        }
        QCOMPARE(QApplication::activeWindow(), p);
        QWidget *focused = QApplication::focusWidget();
        // Play is disabled while it plays: Qt moved the focus on.
        auto *clicked = focus.isEmpty() ? nullptr : p->findChild<QWidget *>(focus);
        if (clicked && clicked->isEnabled())
            QCOMPARE(focused, clicked);

        if (playerRuns(*p)) {
            pressKey(Qt::Key_Space);
            QTRY_VERIFY_WITH_TIMEOUT(p->isPaused(), kStateWaitMs);
        }
        // Stopped or paused: each nudge moves the next start by 3 s.
        auto base = [p, slider] { return p->isPlaying() ? int(p->positionMs() / MCsAudioPlayerDialog::kSliderUnitMs)
                                                        : slider->value(); };
        int from = base();
        pressKey(Qt::Key_Right);
        QCOMPARE(slider->value(), from + kNudgeSteps);
        if (!p->isPlaying()) {
            pressKey(Qt::Key_Right);
            QCOMPARE(slider->value(), from + 2 * kNudgeSteps);
        }
        from = base();
        pressKey(Qt::Key_Left);
        QCOMPARE(slider->value(), std::max(0, from - kNudgeSteps));

        // Space plays (or resumes), Space pauses.
        pressKey(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(playerRuns(*p), kStateWaitMs);
        pressKey(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(p->isPaused(), kStateWaitMs);
        QCOMPARE(QApplication::focusWidget(), focused);

        // The main window's Space did not reach through: the recording runs on.
        QVERIFY(!w.isIdle() && !w.isPaused());

        // Escape stops and hides the player; the recording still runs.
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!p->isVisible());
        QVERIFY(!p->isPlaying());
        QVERIFY(!w.isIdle() && !w.isPaused());

        // Open again with the same control focused: the hot key there ends
        // the recording, and its file opens in the player, active. (On an X
        // server the window manager gives the main window the keyboard when
        // the player hides; the offscreen platform leaves it with the hidden
        // player, and would not activate it again as it shows.)
        QTRY_VERIFY_WITH_TIMEOUT(fileWritten(), kStateWaitMs);
        activate(&w);
        p->showWithDirectory(m_tmp.path());
        activate(p);
        if (clicked && clicked->isEnabled()) {
            clicked->setFocus(Qt::MouseFocusReason);
            QCOMPARE(QApplication::focusWidget(), clicked);
        }
        pressKey(Qt::Key_F9, Qt::ControlModifier);
        waitIdle(w);
        QTRY_VERIFY_WITH_TIMEOUT(p->isVisible(), kStateWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), p, kStateWaitMs);
        QVERIFY(f->listFiles->count() > 0);
        // There it starts the next recording; the player makes way.
        const int filesBefore = writtenFiles();
        pressKey(Qt::Key_F9, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!w.isIdle(), kStateWaitMs);
        QVERIFY(!p->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(writtenFiles() > filesBefore, kStateWaitMs);
        stopByHotKey(w);
        QTRY_VERIFY_WITH_TIMEOUT(p->isVisible(), kStateWaitMs);
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!p->isVisible());
        QVERIFY(w.isIdle());
        QVERIFY(boxes.texts.isEmpty());
    }

    // The subtitle panel active over a running recording (it gives the focus
    // to one of its controls whenever it is activated): Space pauses and
    // resumes the recording whichever of its controls has the focus, as in
    // the main window; the focused button or switch is not pressed, and the
    // panel stays the active window.
    void subtitlePanelSpacePausesWhateverHasTheFocus_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("button") << QStringLiteral("btnScrollDown");
        QTest::newRow("timestamp switch") << QStringLiteral("chkIncludeTimestamp");
        QTest::newRow("auto-scroll switch") << QStringLiteral("btnAutoScroll");
    }
    void subtitlePanelSpacePausesWhateverHasTheFocus()
    {
        QFETCH(QString, focus);
        MCsPurlwavePro w(false, false, QString());
        BoxCatcher boxes;
        w.show();
        activate(&w);
        startByHotKey(w);
        MCsSubtitlePanel *panel = w.subtitlePanel();
        QVERIFY(panel);
        // As its button opens it.
        panel->show();
        activate(panel);

        auto *button = panel->findChild<QAbstractButton *>(focus);
        QVERIFY(button);
        clickOn(button);
        QCOMPARE(QApplication::focusWidget(), button);
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        const bool checkedBefore = button->isChecked();

        pressKey(Qt::Key_Space);
        QVERIFY(w.isPaused());
        QTest::qWait(100);
        QVERIFY(w.isPaused());
        holdSpace();
        QVERIFY(!w.isPaused());
        QCOMPARE(clicks.size(), 0);
        QCOMPARE(button->isChecked(), checkedBefore);
        QCOMPARE(QApplication::activeWindow(), panel);
        QCOMPARE(QApplication::focusWidget(), button);

        // In the main window the same keys act.
        activate(&w);
        pressKey(Qt::Key_Space);
        QVERIFY(w.isPaused());
        panel->hide();
        stopByHotKey(w);
        QVERIFY(boxes.texts.isEmpty());
    }

    // A dialog the player opens hands the activation back to the player when
    // it closes, so the player's keys (not the main window's) act next.
    void playerDialogGivesActivationBack_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("Properties") << QStringLiteral("properties");
        QTest::newRow("Add") << QStringLiteral("add");
    }
    void playerDialogGivesActivationBack()
    {
        QFETCH(QString, dialog);
        MCsPurlwavePro w(false, false, QString());
        w.show();
        activate(&w);
        openPlayer(w);
        MCsAudioPlayerDialog *p = playerOf(w);
        MCsAudioPlayerDialogForm *f = p->form();

        bool seen = false;
        if (dialog == QLatin1String("properties")) {
            const auto closer = closeOnceActive<MCsFilePropertyDialog>(seen);
            // The row's context menu, its Properties entry by its key.
            QTimer menuKeys;
            menuKeys.setInterval(20);
            connect(&menuKeys, &QTimer::timeout, this, [&menuKeys] {
                if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()); menu && menu->isVisible()) {
                    menuKeys.stop();
                    pressKey(Qt::Key_P);
                }
            });
            menuKeys.start();
            // Through the window, which makes the context menu event of it.
            QListWidget *list = f->listFiles;
            const QPoint row = list->viewport()->mapTo(p, list->visualItemRect(list->item(0)).center());
            QTest::mouseClick(p->windowHandle(), Qt::RightButton, Qt::NoModifier, row);
            QTRY_VERIFY_WITH_TIMEOUT(seen, kStateWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kStateWaitMs);
        } else {
            const auto closer = closeOnceActive<QFileDialog>(seen);
            clickOn(f->btnAdd);
            QTRY_VERIFY_WITH_TIMEOUT(seen, kStateWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kStateWaitMs);
        }
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), p, kStateWaitMs);
        // And the player's keys act: Space plays.
        pressKey(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(playerRuns(*p), kStateWaitMs);
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!p->isVisible());
        QVERIFY(w.isIdle());
    }

    // The same for the subtitle panel's boxes: with nothing to save it says
    // so, and the panel is active again once the box closes.
    void subtitlePanelBoxGivesActivationBack()
    {
        MCsPurlwavePro w(false, false, QString());
        w.show();
        activate(&w);
        MCsSubtitlePanel *panel = w.subtitlePanel();
        panel->show();
        activate(panel);
        bool seen = false;
        const auto closer = closeOnceActive<QMessageBox>(seen);
        clickOn(panel->btnSaveTxt);
        QTRY_VERIFY_WITH_TIMEOUT(seen, kStateWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), panel, kStateWaitMs);
        panel->hide();
    }

    // Which window is active x which key -> what happens. The main window's
    // hot key and Space act while it, the player or the subtitle panel is
    // the active window (both tool windows open at once too), whatever the
    // hot key is set to; the player keeps Space; a dialog or message box
    // open over any of them leaves both keys without effect.
    void keysByActiveWindow_data()
    {
        QTest::addColumn<QString>("modifier");
        QTest::addColumn<QString>("hotKey");
        QTest::addColumn<bool>("recording");
        QTest::addColumn<QString>("active");
        QTest::addColumn<bool>("space"); // Space, else the hot key
        QTest::addColumn<int>("outcome");
        const QString ctrl = QStringLiteral("ctrl");
        const QString f9 = QStringLiteral("F9");
        struct Row
        {
            const char *active;
            bool recording;
            bool space;
            KeyOutcome outcome;
        };
        const Row rows[] = {
            {"window", false, false, Starts},
            {"player", false, false, Starts},
            {"panel", false, false, Starts},
            {"player beside panel", false, false, Starts},
            {"panel beside player", false, false, Starts},
            {"player", false, true, PlayerPlays},
            {"panel", false, true, Nothing},
            {"box over window", false, false, Nothing},
            {"box over player", false, false, Nothing},
            {"box over panel", false, false, Nothing},
            {"settings", false, false, Nothing},
            {"window", true, false, Stops},
            {"player", true, false, Stops},
            {"panel", true, false, Stops},
            {"panel beside player", true, false, Stops},
            {"window", true, true, Pauses},
            {"panel", true, true, Pauses},
            {"player", true, true, PlayerPlays},
            {"player beside panel", true, true, PlayerPlays},
            {"panel beside player", true, true, Pauses},
            {"box over window", true, false, Nothing},
            {"box over window", true, true, Nothing},
            {"box over player", true, false, Nothing},
            {"box over panel", true, true, Nothing},
        };
        for (const Row &r : rows)
            QTest::addRow("%s, %s, %s", r.recording ? "recording" : "idle", r.active, r.space ? "Space" : "hot key")
                << ctrl << f9 << r.recording << QString::fromLatin1(r.active) << r.space << int(r.outcome);
        // The hot key set to others in the settings.
        QTest::newRow("idle, player, alt+R") << QStringLiteral("alt") << QStringLiteral("R") << false
                                             << QStringLiteral("player") << false << int(Starts);
        QTest::newRow("recording, panel, shift+F8") << QStringLiteral("shift") << QStringLiteral("F8") << true
                                                    << QStringLiteral("panel") << false << int(Stops);
        QTest::newRow("recording, player, F10 alone") << QString() << QStringLiteral("F10") << true
                                                      << QStringLiteral("player") << false << int(Stops);
        QTest::newRow("idle, settings, alt+F10") << QStringLiteral("alt") << QStringLiteral("F10") << false
                                                 << QStringLiteral("settings") << false << int(Nothing);
    }
    void keysByActiveWindow()
    {
        QFETCH(QString, modifier);
        QFETCH(QString, hotKey);
        QFETCH(bool, recording);
        QFETCH(QString, active);
        QFETCH(bool, space);
        QFETCH(int, outcome);
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setHotkeyModifierStartStop(modifier);
        s.setHotkeyStartStop(hotKey);
        const auto restore = qScopeGuard([&s] {
            s.setHotkeyModifierStartStop(QStringLiteral("ctrl"));
            s.setHotkeyStartStop(QStringLiteral("F9"));
        });
        const auto [key, mods] = hotKeyOf(modifier, hotKey);
        QVERIFY(key != Qt::Key_unknown);

        MCsPurlwavePro w(false, false, QString());
        // The test's own box must stay open: the catcher goes before it shows.
        auto boxes = std::make_unique<BoxCatcher>();
        w.show();
        activate(&w);
        if (recording) {
            clickOn(w.form()->btnContinue);
            QTRY_VERIFY_WITH_TIMEOUT(!w.isIdle(), kStateWaitMs);
        }
        MCsAudioPlayerDialog *p = playerOf(w);
        MCsSubtitlePanel *panel = w.subtitlePanel();
        QVERIFY(p && panel);
        // Activated, the panel gives the focus to one of its buttons.
        auto openPanel = [&] {
            panel->show();
            activate(panel);
            clickOn(panel->btnScrollDown);
        };
        std::unique_ptr<QWidget> dialog;
        auto openDialog = [&](QWidget *d) {
            boxes.reset();
            dialog.reset(d);
            // As exec shows them.
            d->setWindowModality(Qt::ApplicationModal);
            d->show();
            activate(d);
        };
        if (active == QLatin1String("player") || active == QLatin1String("box over player")) {
            openPlayer(w);
        } else if (active == QLatin1String("panel") || active == QLatin1String("box over panel")) {
            openPanel();
        } else if (active == QLatin1String("player beside panel")) {
            panel->show();
            openPlayer(w);
        } else if (active == QLatin1String("panel beside player")) {
            openPlayer(w);
            openPanel();
        }
        if (QTest::currentTestFailed())
            return;
        if (active.startsWith(QLatin1String("box over"))) {
            QWidget *owner = QApplication::activeWindow();
            openDialog(new QMessageBox(QMessageBox::Warning, QStringLiteral("Error"), QStringLiteral("Something"),
                                       QMessageBox::Ok, owner));
        } else if (active == QLatin1String("settings")) {
            openDialog(new MCsSettingsDialog(&w));
        }
        if (QTest::currentTestFailed())
            return;
        QWidget *activeBefore = QApplication::activeWindow();
        QWidget *focusBefore = QApplication::focusWidget();
        const bool idleBefore = w.isIdle();
        QVERIFY(!playerRuns(*p));

        if (space)
            pressKey(Qt::Key_Space);
        else
            pressKey(key, mods);
        switch (KeyOutcome(outcome)) {
        case Starts:
            QTRY_VERIFY_WITH_TIMEOUT(!w.isIdle(), kStateWaitMs);
            QVERIFY(!w.isPaused());
            // The player makes way for a recording; the panel stays.
            QVERIFY(!p->isVisible());
            QCOMPARE(panel->isVisible(), active.contains(QLatin1String("panel")));
            break;
        case Stops:
            QVERIFY(w.isStopping() || w.isIdle());
            waitIdle(w);
            break;
        case Pauses:
            QVERIFY(w.isPaused());
            QVERIFY(!playerRuns(*p));
            QCOMPARE(QApplication::activeWindow(), activeBefore);
            QCOMPARE(QApplication::focusWidget(), focusBefore);
            break;
        case PlayerPlays:
            QTRY_VERIFY_WITH_TIMEOUT(playerRuns(*p), kStateWaitMs);
            QCOMPARE(w.isIdle(), idleBefore);
            QVERIFY(!w.isPaused());
            break;
        case Nothing:
            QTest::qWait(kNoEffectMs);
            QCOMPARE(w.isIdle(), idleBefore);
            QVERIFY(!w.isPaused() && !w.isStopping());
            QVERIFY(!playerRuns(*p));
            // A box's focused button takes Space itself (the box closes),
            // as in any dialog.
            if (!(space && dialog))
                QCOMPARE(QApplication::activeWindow(), activeBefore);
            break;
        }

        dialog.reset();
        if (!w.isIdle()) {
            clickOn(w.form()->btnStop);
            waitIdle(w);
        }
        p->hide();
        panel->hide();
    }

    // The hot key pressed again while the stop it began still finishes (the
    // window shows that it stops, modal) does nothing: the recording ends
    // once, and no next one starts.
    void hotKeyWhileAStopFinishes_data()
    {
        QTest::addColumn<QString>("active");
        QTest::newRow("window") << QStringLiteral("window");
        QTest::newRow("player") << QStringLiteral("player");
        QTest::newRow("panel") << QStringLiteral("panel");
    }
    void hotKeyWhileAStopFinishes()
    {
        QFETCH(QString, active);
        MCsPurlwavePro w(false, false, QString());
        BoxCatcher boxes;
        w.show();
        startByHotKey(w);
        QTRY_VERIFY_WITH_TIMEOUT(fileWritten(), kStateWaitMs);
        if (active == QLatin1String("player")) {
            openPlayer(w);
        } else if (active == QLatin1String("panel")) {
            w.subtitlePanel()->show();
            activate(w.subtitlePanel());
        }
        QWidget *target = QApplication::activeWindow();
        pressKey(Qt::Key_F9, Qt::ControlModifier);
        // The stop began with the press and cannot end before the event loop
        // runs again; the next press comes before it does, a moment later.
        QVERIFY(w.isStopping());
        QThread::msleep(5);
        QTest::keyClick(target->windowHandle(), Qt::Key_F9, Qt::ControlModifier);
        QVERIFY(w.isStopping());
        waitIdle(w);
        QTest::qWait(kNoEffectMs);
        QVERIFY(w.isIdle());
        QVERIFY(boxes.texts.isEmpty());
        // Its file opened in the player: the next press starts the next recording.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), playerOf(w), kStateWaitMs);
        pressKey(Qt::Key_F9, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(!w.isIdle(), kStateWaitMs);
        stopByHotKey(w);
    }

    // On an X server with a window manager, the keys through the server's
    // keyboard, the round a user repeats: the hot key starts in the main
    // window; with voice-to-text on the subtitle panel opens active, where
    // Space pauses and resumes; the hot key stops, and the player opens with
    // the file, active; Space there plays it; the hot key there starts the
    // next recording and stops it again; Escape hides the player and the hot
    // key acts in the window that has the keyboard then; the panel closed,
    // the same.
    void keysThroughTheXServer_data()
    {
        QTest::addColumn<bool>("voiceToText");
        QTest::newRow("voice-to-text off") << false;
        QTest::newRow("voice-to-text on") << true;
    }
    void keysThroughTheXServer()
    {
        QFETCH(bool, voiceToText);
        if (!onXServer())
            QSKIP("drives the X server's keyboard: run on one (on_xvfb.sh ... wm)");
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
                 "needs xdotool (scripts/setup-deps.sh --tests installs it)");
        MCsAppSettings &s = MCsAppSettings::instance();
        if (voiceToText) {
            const QString model = m_tmp.filePath(QStringLiteral("ggml-tiny-test.bin"));
            QString error;
            QVERIFY2(QFile::exists(model) || MCsTinyWhisperModel::write(model, &error), qPrintable(error));
            s.setVoiceToTextModelPath(model);
            s.setVoiceToTextLanguage(QStringLiteral("en"));
        }
        s.setVoiceToTextEnabled(voiceToText);
        const auto voiceOff = qScopeGuard([&s] { s.setVoiceToTextEnabled(false); });

        MCsPurlwavePro w(false, false, QString());
        BoxCatcher boxes;
        w.show();
        if (voiceToText) {
            if (!w.voiceController() || !w.voiceController()->isWhisperAvailable())
                QSKIP("libwhisper.so is not beside the test program");
            QTRY_VERIFY_WITH_TIMEOUT(w.voiceController()->isInitialized(), kModelLoadMs);
            QTRY_VERIFY_WITH_TIMEOUT(!w.overlay()->isVisible(), kStateWaitMs);
        }
        // The window manager gives a new window the keyboard.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &w, kActivationWaitMs);
        MCsAudioPlayerDialog *p = playerOf(w);
        MCsSubtitlePanel *panel = w.subtitlePanel();
        QWidget *recordingWindow = voiceToText ? static_cast<QWidget *>(panel) : &w;

        auto hotKey = [] { pressKey(Qt::Key_F9, Qt::ControlModifier); };
        // The files that held sound before a start: the recording it starts
        // writes one more.
        int filesBefore = 0;
        auto startKey = [&] {
            filesBefore = writtenFiles();
            hotKey();
        };
        auto started = [&] {
            QTRY_VERIFY_WITH_TIMEOUT(!w.isIdle(), kStateWaitMs);
            QVERIFY(!w.isPaused());
            QVERIFY(!p->isVisible());
            // With voice-to-text the panel opens active; otherwise the
            // window keeps (or gets back) the keyboard.
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), recordingWindow, kActivationWaitMs);
        };
        auto stopped = [&] {
            QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kStateWaitMs);
            // The file opens in the player, active.
            QTRY_VERIFY_WITH_TIMEOUT(p->isVisible(), kStateWaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), p, kActivationWaitMs);
            QVERIFY(p->form()->listFiles->count() > 0);
            QCOMPARE(panel->isVisible(), voiceToText);
        };
        auto spacePausesAndResumes = [&] {
            pressKey(Qt::Key_Space);
            QTRY_VERIFY_WITH_TIMEOUT(w.isPaused(), kStateWaitMs);
            pressKey(Qt::Key_Space);
            QTRY_VERIFY_WITH_TIMEOUT(!w.isPaused(), kStateWaitMs);
            QVERIFY(!w.isIdle());
        };

        // Start, pause and resume, stop.
        STEP(startKey());
        STEP(started());
        STEP(spacePausesAndResumes());
        QTRY_VERIFY_WITH_TIMEOUT(writtenFiles() > filesBefore, kStateWaitMs);
        STEP(hotKey());
        STEP(stopped());

        // Space in the player plays its file; the hot key there starts the
        // next recording (the player's sound stops first), and stops it. With
        // voice-to-text the panel is open beside the player all along.
        STEP(pressKey(Qt::Key_Space));
        QTRY_VERIFY_WITH_TIMEOUT(playerRuns(*p), kStateWaitMs);
        QVERIFY(w.isIdle());
        STEP(startKey());
        STEP(started());
        QVERIFY(!p->isPlaying() || p->isPaused());
        STEP(spacePausesAndResumes());
        QTRY_VERIFY_WITH_TIMEOUT(writtenFiles() > filesBefore, kStateWaitMs);
        STEP(hotKey());
        STEP(stopped());

        // Escape hides the player; the window manager gives the keyboard to
        // one of the program's windows, where the hot key acts.
        STEP(pressKey(Qt::Key_Escape));
        QTRY_VERIFY_WITH_TIMEOUT(!p->isVisible(), kStateWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == &w || QApplication::activeWindow() == panel,
                                      kActivationWaitMs);
        STEP(startKey());
        STEP(started());
        if (voiceToText) {
            // The panel closed: the main window has the keyboard; both keys act.
            clickOn(panel->btnClose);
            QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), kStateWaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &w, kActivationWaitMs);
            STEP(spacePausesAndResumes());
        }
        QTRY_VERIFY_WITH_TIMEOUT(writtenFiles() > filesBefore, kStateWaitMs);
        STEP(hotKey());
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kStateWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), p, kActivationWaitMs);
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
    }
};

MCS_SOUND_TEST_MAIN(TestPulseWindowKeys)
#include "tst_pulse_window_keys.moc"
