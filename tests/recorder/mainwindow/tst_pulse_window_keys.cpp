// The keyboard across the recorder's windows while a recording runs on the
// private sound server: Space pauses and resumes whatever control of the main
// window has the focus, once per press; the main window's keys act only while
// it is the active window, the player's and the subtitle panel's own keys act
// in them whichever of their controls has the focus, and a dialog the player
// or the panel opens hands the activation back to it when it closes. Every
// key goes through the window system as a keyboard's does: the active
// window's focus widget gets a ShortcutOverride, the shortcut map, then the
// press and the release.
#include "recorder/app/MCsAppSettings.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/player/MCsAudioPlayerDialogForm.h"
#include "recorder/player/MCsFilePropertyDialog.h"
#include "recorder/voice/MCsSubtitlePanel.h"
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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <memory>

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

// One key pressed and released on the active window, as the keyboard sends it.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::qWait(kKeyGapMs);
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
    bool fileWritten() const
    {
        for (const QFileInfo &fi : QDir(m_folder).entryInfoList(QDir::Files))
            if (fi.size() > kWrittenBytes)
                return true;
        return false;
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
    // Right act in it whichever control has the focus, and the main window's
    // hot key and Space touch neither the player nor the recording.
    void playerKeysActInThePlayerAlone_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("fresh") << QString();
        QTest::newRow("playlist row") << QStringLiteral("listFiles");
        QTest::newRow("seek bar") << QStringLiteral("sliderProgress");
        QTest::newRow("Play") << QStringLiteral("btnPlay");
        QTest::newRow("speed box") << QStringLiteral("cmbSpeed");
    }
    void playerKeysActInThePlayerAlone()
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

        // The main window's keys do not reach through: the recording runs on.
        QVERIFY(!w.isIdle() && !w.isPaused());
        pressKey(Qt::Key_F9, Qt::ControlModifier);
        QTest::qWait(100);
        QVERIFY(!w.isIdle() && !w.isPaused());
        QVERIFY(p->isPaused());

        // Escape stops and hides the player; the recording still runs.
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!p->isVisible());
        QVERIFY(!p->isPlaying());
        QVERIFY(!w.isIdle() && !w.isPaused());

        // Its recorded file opens in the player, active: the hot key there
        // starts nothing.
        QTRY_VERIFY_WITH_TIMEOUT(fileWritten(), kStateWaitMs);
        stopByHotKey(w);
        QTRY_VERIFY_WITH_TIMEOUT(p->isVisible(), kStateWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), p, kStateWaitMs);
        pressKey(Qt::Key_F9, Qt::ControlModifier);
        QTest::qWait(100);
        QVERIFY(w.isIdle());
        pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!p->isVisible());
        QVERIFY(boxes.texts.isEmpty());
    }

    // The subtitle panel active over a running recording (it gives the focus
    // to one of its controls whenever it is activated): a focused button or
    // switch takes Space as every button does, and the main window's keys
    // leave the recording alone.
    void subtitlePanelKeepsItsKeys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("button") << QStringLiteral("btnScrollDown");
        QTest::newRow("timestamp switch") << QStringLiteral("chkIncludeTimestamp");
        QTest::newRow("auto-scroll switch") << QStringLiteral("btnAutoScroll");
    }
    void subtitlePanelKeepsItsKeys()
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
        QVERIFY(!w.isPaused());
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(button->isChecked(), button->isCheckable() ? !checkedBefore : false);
        pressKey(Qt::Key_F9, Qt::ControlModifier);
        QTest::qWait(100);
        QVERIFY(!w.isIdle() && !w.isPaused());
        QCOMPARE(QApplication::activeWindow(), panel);

        // Back in the main window its keys act again.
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
};

MCS_SOUND_TEST_MAIN(TestPulseWindowKeys)
#include "tst_pulse_window_keys.moc"
