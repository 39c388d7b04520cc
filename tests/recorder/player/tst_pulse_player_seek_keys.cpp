// Left and Right on the player as a user presses them: quick presses and a
// held key (the keyboard's auto-repeat) each move 3 s from where the last
// move is going, playing, paused or stopped, up to the start and the end of
// the file. Keys go through the window system's path to the focused seek bar
// (which would take Left and Right for itself); the file is a signal that
// names its own place, so what reaches the speaker shows where playback went.
#include "tests/support/SoundTestMain.h"
#include "support/PlayerTestMedia.h"

#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/player/MCsAudioPlayerDialogForm.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

using namespace PlayerTestMedia;

namespace {
constexpr int kFileSeconds = 100;
constexpr qint64 kFileMs = kFileSeconds * 1000;
constexpr qint64 kMove = MCsAudioPlayerDialog::kNudgeMs;
// Where the last move may stop before the end.
constexpr qint64 kLastStartMs = kFileMs - MCsAudioPlayerDialog::kSliderUnitMs;
// Quick presses as a user makes them, and a keyboard's auto-repeat rate.
constexpr int kQuickPressGapMs = 80;
constexpr int kRepeatGapMs = 40;
constexpr int kStateWaitMs = 15000;
// Played before the keys, so the clock runs from the sound heard.
constexpr qint64 kPlayedBeforeMs = 400;
// Heard after the last move, to see where it went.
constexpr qint64 kHeardAfterMs = 800;
// The decoder seeks a WAV file to the frame; the sound server's and the
// recording's blocks blur the edges of what is heard by less than this.
constexpr qint64 kSeekSlackMs = 100;
// A block lost by the monitor's own recording is not a jump.
constexpr int kLostBlockFrames = 48000 / 5;

enum class State { Playing, Paused, Stopped };
} // namespace

Q_DECLARE_METATYPE(State)

class TestPulsePlayerSeekKeys : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_file;

    // The player in state at startMs, the seek bar focused in the active window.
    void prepare(MCsAudioPlayerDialog &p, State state, qint64 startMs)
    {
        p.show();
        p.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        QSlider *slider = p.form()->sliderProgress;
        QTRY_COMPARE(p.durationMs(), kFileMs);
        slider->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), slider);
        p.onSliderPressed();
        slider->setValue(int(startMs / MCsAudioPlayerDialog::kSliderUnitMs));
        p.onSliderReleased();
        QCOMPARE(p.seekOffset(), startMs);
        if (state == State::Stopped)
            return;
        p.onBtnPlayClicked();
        QTRY_VERIFY_WITH_TIMEOUT(p.positionMs() >= startMs + kPlayedBeforeMs, kStateWaitMs);
        if (state == State::Paused) {
            p.onBtnPauseClicked();
            QVERIFY(p.isPaused());
        }
    }

    // One press and release, or a key held: its press, the repeats the
    // keyboard sends (each an auto-repeated release and press, as X delivers
    // them), and the release; the event loop runs between them.
    static void press(QWindow *window, Qt::Key key, int moves, bool held)
    {
        if (!held) {
            for (int i = 0; i < moves; ++i) {
                if (i > 0)
                    QTest::qWait(kQuickPressGapMs);
                QTest::keyClick(window, key);
            }
            return;
        }
        QTest::simulateEvent(window, true, key, Qt::NoModifier, QString(), false);
        for (int i = 1; i < moves; ++i) {
            QTest::qWait(kRepeatGapMs);
            QTest::simulateEvent(window, false, key, Qt::NoModifier, QString(), true);
            QTest::simulateEvent(window, true, key, Qt::NoModifier, QString(), true);
        }
        QTest::qWait(kRepeatGapMs);
        QTest::simulateEvent(window, false, key, Qt::NoModifier, QString(), false);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("position.wav"));
        QVERIFY(writePositionSignal(m_file, kFileSeconds));
    }

    void movesAddUp_data()
    {
        QTest::addColumn<State>("state");
        QTest::addColumn<qint64>("startMs");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("moves");
        QTest::addColumn<bool>("held");
        QTest::newRow("playing, Right pressed 4 times") << State::Playing << qint64(20000) << int(Qt::Key_Right) << 4 << false;
        QTest::newRow("playing, Left pressed 4 times") << State::Playing << qint64(40000) << int(Qt::Key_Left) << 4 << false;
        QTest::newRow("playing, Left pressed 4 times stops at 0") << State::Playing << qint64(5000) << int(Qt::Key_Left) << 4 << false;
        QTest::newRow("playing, Right held") << State::Playing << qint64(10000) << int(Qt::Key_Right) << 12 << true;
        QTest::newRow("playing, Left held to 0") << State::Playing << qint64(20000) << int(Qt::Key_Left) << 12 << true;
        QTest::newRow("paused, Right pressed 4 times") << State::Paused << qint64(20000) << int(Qt::Key_Right) << 4 << false;
        QTest::newRow("paused, Left held") << State::Paused << qint64(60000) << int(Qt::Key_Left) << 12 << true;
        QTest::newRow("paused, Right pressed 4 times stops at the end")
            << State::Paused << kFileMs - 7000 << int(Qt::Key_Right) << 4 << false;
        QTest::newRow("stopped, Left pressed 4 times stops at 0") << State::Stopped << qint64(10000) << int(Qt::Key_Left) << 4 << false;
        QTest::newRow("stopped, Right held to the end") << State::Stopped << kFileMs - 20000 << int(Qt::Key_Right) << 12 << true;
    }
    void movesAddUp()
    {
        QFETCH(State, state);
        QFETCH(qint64, startMs);
        QFETCH(int, key);
        QFETCH(int, moves);
        QFETCH(bool, held);
        MCsAudioPlayerDialog p(nullptr, {m_file});
        p.form()->cmbPlayMode->setCurrentIndex(MCsAudioPlayerDialog::PlayAllOnce);
        MonitorRecording monitor(m_dir.filePath(QStringLiteral("monitor.raw")));
        if (state == State::Playing)
            QVERIFY(monitor.start());
        prepare(p, state, startMs);
        if (QTest::currentTestFailed())
            return;

        const qint64 from = state == State::Stopped ? p.seekOffset() : p.positionMs();
        const qint64 step = key == Qt::Key_Right ? kMove : -kMove;
        const qint64 want = std::clamp<qint64>(from + moves * step, 0, kLastStartMs);
        QElapsedTimer pressing;
        pressing.start();
        press(p.windowHandle(), Qt::Key(key), moves, held);
        const qint64 afterKeys = p.positionMs();
        const qint64 pressedMs = pressing.elapsed();
        const QString seen = QStringLiteral("from %1 ms, wanted %2 ms, went to %3 ms (keys took %4 ms)")
                                 .arg(from).arg(want).arg(afterKeys).arg(pressedMs);

        if (state != State::Playing) {
            // Nothing plays in between: each move is exactly 3 s, and the
            // seek bar shows where Play will go on from.
            QVERIFY2((state == State::Paused ? p.positionMs() : p.seekOffset()) == want, qPrintable(seen));
            QCOMPARE(p.form()->sliderProgress->value(), int(want / MCsAudioPlayerDialog::kSliderUnitMs));
            QCOMPARE(p.isPaused(), state == State::Paused);
            QCOMPARE(p.isPlaying(), state == State::Paused);
            p.onBtnPlayClicked();
            QCOMPARE(p.seekOffset(), want);
            p.stopPlayback(true);
            return;
        }
        // Playing, each move goes from where the last one went plus what has
        // been played since: never less, and never more than the keys took.
        QVERIFY2(afterKeys >= want && afterKeys <= want + pressedMs, qPrintable(seen));
        // The position stays at a move's target until its sound comes, so
        // once it has passed what the keys left, the last move is playing.
        QTRY_VERIFY_WITH_TIMEOUT(p.positionMs() >= afterKeys + kHeardAfterMs, kStateWaitMs);
        QVERIFY(p.isPlaying() && !p.isPaused());
        const qint64 lastStart = p.seekOffset();
        QVERIFY2(lastStart >= want && lastStart <= afterKeys,
                 qPrintable(seen + QStringLiteral("; the last start %1 ms").arg(lastStart)));
        // What the speaker got last is the file from there on (a start at
        // 0 moved on by a few milliseconds may run on from the one before).
        monitor.stop();
        const QList<HeardStretch> heard = heardStretches(monitor.channel(0), monitor.channel(1), kLostBlockFrames);
        QVERIFY2(!heard.isEmpty(), "nothing reached the speaker");
        const HeardStretch last = heard.last();
        QVERIFY2(last.fromMs() >= want - kSeekSlackMs && last.fromMs() <= lastStart + kSeekSlackMs
                     && last.toMs() >= lastStart + kHeardAfterMs / 2,
                 qPrintable(seen + QStringLiteral("; the last start %1 ms; heard ").arg(lastStart) + describe(heard)));
        p.stopPlayback(true);
    }
};

MCS_SOUND_TEST_MAIN(TestPulsePlayerSeekKeys)
#include "tst_pulse_player_seek_keys.moc"
