#include "tests/support/SoundTestMain.h"
#include "support/PlayerTestMedia.h"
#include "tests/support/CounterSignal.h"

#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/player/MCsAudioPlayerDialogForm.h"
#include "platform/audio/MCsPlaybackStream.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

using namespace PlayerTestMedia;

namespace {
constexpr int kEndWaitMs = 30000;
// How far a played length may stray: the sound server's start-up and a
// machine under load blur the edges, never by this much.
constexpr int kLengthSlackMs = 120;
constexpr double kFrequencySlack = 0.03;
// Quiet, in the capture's own clock, that tells that all sound played before
// has come through the server (longer than any gap inside the test tones).
constexpr int kQuietTailMs = 300;
// How much quiet proves that nothing plays while paused or stopped.
constexpr int kQuietCheckMs = 700;
// A window that does not answer for this long (a slow redraw, a busy X
// server) must not be heard: longer than the sound server holds.
constexpr int kStallMs = 300;
constexpr int kCounterSeconds = 4;
// Shortest silence counted as a gap, and how far two recordings may place the
// same break apart.
constexpr int kMinGapFrames = 48;
constexpr int kSameGapFrames = 480;
// A break the player shows within this of one in a plain pacat stream with
// the same buffering, played at the same time, is the machine's or the
// server's stall, not the player's.
constexpr int kServerStallSlackMs = 300;
// A pause must silence the speaker within this (the recording's own lag included).
constexpr int kPauseSilenceMs = 150;
// How far the shown position may trail what reached the speaker's monitor: a
// null sink hands its monitor the sound as it mixes it, up to its own latency
// before the server counts it as played, and the readout steps every 50 ms.
// It must never lead by more than the readout's jitter.
constexpr int kPositionTrailMs = 400;
constexpr int kPositionLeadMs = 100;

bool near(double value, double want, double slack) { return std::abs(value - want) <= slack; }
} // namespace

// Playback through the real sound server: what the player plays is recorded
// from the speaker sink's monitor and compared with the file.
class TestPulsePlayer : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // Plays the current track to its end and returns what the speaker got.
    QByteArray playToEnd(MCsAudioPlayerDialog &p, int expectEnds = 1)
    {
        SinkCapture capture;
        if (!capture.start())
            return QByteArray();
        const int before = p.trackEndsHandled();
        p.onBtnPlayClicked();
        [&] { QTRY_COMPARE_WITH_TIMEOUT(p.trackEndsHandled(), before + expectEnds, kEndWaitMs); }();
        // The end is reported when the player has handed its last samples
        // over; wait until they have come through the server.
        [&] { QVERIFY(capture.waitForQuietTail(kQuietTailMs, kEndWaitMs)); }();
        return capture.stop();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ffmpegTone(file("tone.mp3"), 1000, 0.8, {"-b:a", "192k"}));
        QVERIFY(ffmpegTone(file("tone.flac"), 1000, 0.8));
        QVERIFY(ffmpegTone(file("tone.wav"), 1000, 0.8));
        QVERIFY(ffmpegTone(file("speed.wav"), 600, 1.0));
        QVERIFY(ffmpegTone(file("long.wav"), 440, 3.0));
        QVERIFY(ffmpegTone(file("row1_low.wav"), 500, 0.4));
        QVERIFY(ffmpegTone(file("row2_mid.wav"), 1000, 0.4));
        QVERIFY(ffmpegTone(file("row3_high.wav"), 1500, 0.4));
        QVERIFY(writeFile(file("broken.mp3"), QByteArray("this is not audio\n").repeated(100)));
    }

    void playsTheFilesSound_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("mp3") << "tone.mp3";
        QTest::newRow("flac") << "tone.flac";
        QTest::newRow("wav") << "tone.wav";
    }
    void playsTheFilesSound()
    {
        QFETCH(QString, name);
        MCsAudioPlayerDialog p(nullptr, {file(name)});
        QVERIFY(p.outputFormat().isValid());
        p.form()->cmbPlayMode->setCurrentIndex(MCsAudioPlayerDialog::PlayAllOnce);
        const QByteArray heard = playToEnd(p);
        const ToneStats st = analyse(heard, SinkCapture::kRate);
        QVERIFY2(near(st.soundMs, 800, kLengthSlackMs), qPrintable(QString::number(st.soundMs)));
        QVERIFY2(near(st.frequencyHz, 1000, 1000 * kFrequencySlack), qPrintable(QString::number(st.frequencyHz)));
        // Play All Once ends there: stopped, and the end was reported once.
        QTRY_VERIFY(!p.isPlaying());
        QTest::qWait(500);
        QCOMPARE(p.trackEndsHandled(), 1);
        QCOMPARE(p.form()->lblPos->text(), QStringLiteral("0:00"));
    }

    void speedsChangeLengthAndPitch_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("speed");
        QTest::newRow("0.5x") << 0 << 0.5;
        QTest::newRow("0.75x") << 1 << 0.75;
        QTest::newRow("1.0x") << 2 << 1.0;
        QTest::newRow("1.5x") << 3 << 1.5;
        QTest::newRow("2.0x") << 4 << 2.0;
    }
    void speedsChangeLengthAndPitch()
    {
        QFETCH(int, index);
        QFETCH(double, speed);
        MCsAudioPlayerDialog p(nullptr, {file("speed.wav")});
        p.form()->cmbPlayMode->setCurrentIndex(MCsAudioPlayerDialog::PlayAllOnce);
        p.form()->cmbSpeed->setCurrentIndex(index);
        QCOMPARE(p.speed(), speed);
        const ToneStats st = analyse(playToEnd(p), SinkCapture::kRate);
        const double wantMs = 1000 / speed;
        QVERIFY2(near(st.soundMs, wantMs, kLengthSlackMs), qPrintable(QString::number(st.soundMs)));
        QVERIFY2(near(st.frequencyHz, 600 * speed, 600 * speed * kFrequencySlack),
                 qPrintable(QString::number(st.frequencyHz)));
    }

    void pauseResumeSeekAndStop()
    {
        MCsAudioPlayerDialog p(nullptr, {file("long.wav")});
        p.form()->cmbPlayMode->setCurrentIndex(MCsAudioPlayerDialog::PlayAllOnce);
        QCOMPARE(p.durationMs() / 100, qint64(30));
        SinkCapture capture;
        QVERIFY(capture.start());
        p.onBtnPlayClicked();
        QTRY_VERIFY_WITH_TIMEOUT(p.positionMs() >= 800, 15000);
        p.onBtnPauseClicked();
        QVERIFY(p.isPaused());
        const qint64 pausedAt = p.positionMs();
        QVERIFY(p.form()->btnPlay->isEnabled());
        QVERIFY(!p.form()->btnPause->isEnabled());
        // Nothing is played while paused: what was on its way drains, then
        // the speaker stays quiet.
        QVERIFY(capture.waitForQuietTail(kQuietTailMs, kEndWaitMs));
        const qint64 quietFrom = capture.capturedBytes();
        QVERIFY(capture.waitForBytes(quietFrom + SinkCapture::bytesFor(kQuietCheckMs), kEndWaitMs));
        QCOMPARE(analyse(capture.snapshot().mid(int(quietFrom)), SinkCapture::kRate).soundMs, 0);
        QCOMPARE(p.positionMs(), pausedAt);

        // Resume restarts at the paused position.
        p.onBtnPlayClicked();
        QVERIFY(p.isPlaying() && !p.isPaused());
        QCOMPARE(p.seekOffset(), pausedAt);
        QTRY_VERIFY_WITH_TIMEOUT(p.positionMs() > pausedAt + 300, 15000);

        // Stop: silence, position 0, and no end of track reported later.
        p.onBtnStopClicked();
        QVERIFY(!p.isPlaying());
        QCOMPARE(p.form()->lblPos->text(), QStringLiteral("0:00"));
        QVERIFY(capture.waitForQuietTail(kQuietTailMs, kEndWaitMs));
        const qint64 stoppedFrom = capture.capturedBytes();
        QVERIFY(capture.waitForBytes(stoppedFrom + SinkCapture::bytesFor(2 * kQuietCheckMs), kEndWaitMs));
        QCOMPARE(analyse(capture.snapshot().mid(int(stoppedFrom)), SinkCapture::kRate).soundMs, 0);
        QCOMPARE(p.trackEndsHandled(), 0);
        capture.stop();

        // A seek while stopped moves the start: from 2.0 s only the last second plays.
        p.onSliderPressed();
        p.form()->sliderProgress->setValue(20);
        p.onSliderReleased();
        QCOMPARE(p.seekOffset(), qint64(2000));
        QVERIFY(!p.isPlaying());
        const ToneStats st = analyse(playToEnd(p), SinkCapture::kRate);
        QVERIFY2(near(st.soundMs, 1000, kLengthSlackMs), qPrintable(QString::number(st.soundMs)));
        QVERIFY(near(st.frequencyHz, 440, 440 * kFrequencySlack));

        // Nudges: left from 2.5 s goes to 0, right near the end stops 100 ms short of it.
        p.showPosition(0);
        p.onSliderPressed();
        p.form()->sliderProgress->setValue(25);
        p.onSliderReleased();
        p.onNudgeLeft();
        QCOMPARE(p.seekOffset(), qint64(0));
        p.onSliderPressed();
        p.form()->sliderProgress->setValue(20);
        p.onSliderReleased();
        p.onNudgeRight();
        QCOMPARE(p.seekOffset(), p.durationMs() - 100);
    }

    void playModesAndTrackOrder()
    {
        const QStringList rows{file("row1_low.wav"), file("row2_mid.wav"), file("row3_high.wav")};
        MCsAudioPlayerDialog p(nullptr, rows);
        // Play All Once from the first row: each track once, in order, then stop.
        p.form()->cmbPlayMode->setCurrentIndex(MCsAudioPlayerDialog::PlayAllOnce);
        const QList<ToneStats> parts = segments(playToEnd(p, 3), SinkCapture::kRate);
        QCOMPARE(parts.size(), 3);
        const double freqs[] = {500, 1000, 1500};
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(near(parts.at(i).frequencyHz, freqs[i], freqs[i] * kFrequencySlack),
                     qPrintable(QString::number(parts.at(i).frequencyHz)));
            QVERIFY2(near(parts.at(i).soundMs, 400, kLengthSlackMs), qPrintable(QString::number(parts.at(i).soundMs)));
        }
        QTRY_VERIFY(!p.isPlaying());
        QCOMPARE(p.trackEndsHandled(), 3);

        // Repeat All: the end of the last row starts row 0.
        p.form()->cmbPlayMode->setCurrentIndex(MCsAudioPlayerDialog::RepeatAll);
        p.playRow(2, 0);
        QTRY_COMPARE_WITH_TIMEOUT(p.trackEndsHandled(), 4, kEndWaitMs);
        QCOMPARE(p.currentRow(), 0);
        QVERIFY(p.isPlaying());

        // Previous from row 0 goes to the last row; next from the last row to row 0.
        p.selectRow(0, true);
        p.onBtnPrevClicked();
        QCOMPARE(p.currentRow(), 2);
        QVERIFY(p.isPlaying());
        p.onBtnNextClicked();
        QCOMPARE(p.currentRow(), 0);
        p.stopPlayback(true);
        QVERIFY(!p.isPlaying());

        // Repeat One: the same row plays again and again, each end reported
        // once; the replay must be heard and its own end must come too.
        p.form()->cmbPlayMode->setCurrentIndex(MCsAudioPlayerDialog::RepeatOne);
        SinkCapture capture;
        QVERIFY(capture.start());
        const int endsBefore = p.trackEndsHandled();
        p.playRow(1, 0);
        QTRY_VERIFY_WITH_TIMEOUT(p.trackEndsHandled() >= endsBefore + 2, 2 * kEndWaitMs);
        QCOMPARE(p.currentRow(), 1);
        QVERIFY(p.isPlaying());
        p.stopPlayback(true);
        const int endsAtStop = p.trackEndsHandled();
        QVERIFY(capture.waitForQuietTail(kQuietTailMs, kEndWaitMs));
        const QList<ToneStats> replays = segments(capture.stop(), SinkCapture::kRate);
        QVERIFY2(replays.size() >= 2, qPrintable(QString::number(replays.size())));
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(near(replays.at(i).frequencyHz, 1000, 1000 * kFrequencySlack),
                     qPrintable(QString::number(replays.at(i).frequencyHz)));
            QVERIFY2(near(replays.at(i).soundMs, 400, kLengthSlackMs),
                     qPrintable(QString::number(replays.at(i).soundMs)));
        }
        // Stopped: no end reported afterwards.
        QTest::qWait(1000);
        QCOMPARE(p.trackEndsHandled(), endsAtStop);
    }

    // The player's output is fed on the sound server's event thread: a GUI
    // thread blocked twice for longer than the server holds leaves no gap at
    // the speaker, the shown position follows what was heard, and a pause
    // still silences the speaker at once. The file is a sample counter, so a
    // gap shows as silence or missing values; two recordings of the speaker
    // tell it from a recording that lost data on its own (PipeWire's monitor
    // capture breaks now and then on a loaded machine).
    void playsWholeThroughStalledWindow()
    {
        const QString path = file("counter.wav");
        QVERIFY(writeFile(path, wavBytes(WavSpec(), CounterSignal::pcm(kCounterSeconds))));
        MCsAudioPlayerDialog p(nullptr, {path});
        p.form()->cmbPlayMode->setCurrentIndex(MCsAudioPlayerDialog::PlayAllOnce);
        MonitorRecording first(file("monitor_first.raw"));
        MonitorRecording second(file("monitor_second.raw"));
        // The control: the same counter played by pacat, with the server
        // holding as much as for the player, into the other sink.
        const QString referencePcm = file("reference.raw");
        QVERIFY(writeFile(referencePcm, CounterSignal::pcm(kCounterSeconds + 3)));
        MonitorRecording reference(file("monitor_reference.raw"), QStringLiteral("mcs_micfeed.monitor"));
        QVERIFY(first.start());
        QVERIFY(second.start());
        QVERIFY(reference.start());
        QProcess pacat;
        struct EndProcess
        {
            QProcess &p;
            ~EndProcess()
            {
                p.kill();
                p.waitForFinished(5000);
            }
        } endPacat{pacat};
        pacat.start(QStringLiteral("pacat"),
                    {QStringLiteral("--playback"), QStringLiteral("-d"), QStringLiteral("mcs_micfeed"),
                     QStringLiteral("--raw"), QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
                     QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=%1").arg(MCsPlaybackStream::kTargetLatencyMs),
                     referencePcm});
        QVERIFY(pacat.waitForStarted(10000));
        p.onBtnPlayClicked();
        for (const qint64 at : {600, 1500}) {
            QTRY_VERIFY_WITH_TIMEOUT(p.positionMs() >= at, 15000);
            QThread::msleep(kStallMs);
        }
        QTRY_VERIFY_WITH_TIMEOUT(p.positionMs() >= 2400, 15000);
        const qint64 pausedAtBytes = first.bytesJustWritten(5000);
        p.onBtnPauseClicked();
        const qint64 pausedAtMs = p.positionMs();
        QVERIFY(pausedAtBytes > 0);
        const qint64 quietBytes = qint64(MonitorRecording::kRate) * kQuietCheckMs / 1000 * MonitorRecording::kFrameBytes;
        QTRY_VERIFY_WITH_TIMEOUT(first.bytes() >= pausedAtBytes + quietBytes, 15000);
        const CounterTrace a = traceCounter(first.stop(), kMinGapFrames);
        const CounterTrace b = traceCounter(second.stop(), kMinGapFrames);
        const CounterTrace control = traceCounter(reference.stop(), kMinGapFrames);
        QVERIFY(a.firstFrame >= 0 && b.firstFrame >= 0 && control.firstFrame >= 0);
        const QString seen = describe(a, CounterSignal::kRate) + " / " + describe(b, CounterSignal::kRate)
                             + " / pacat: " + describe(control, CounterSignal::kRate);
        qInfo().noquote() << "heard:" << seen;
        auto heardAtMs = [](const MonitorRecording &r, const CounterTrace::Break &br) {
            return r.originMs() + br.recordingFrame * 1000 / MonitorRecording::kRate;
        };
        int playersOwn = 0;
        for (const CounterTrace::Break &br : commonBreaks(a, b, kSameGapFrames)) {
            const bool stalledServer = std::any_of(control.breaks.cbegin(), control.breaks.cend(), [&](const auto &c) {
                return std::abs(heardAtMs(reference, c) - heardAtMs(first, br)) <= kServerStallSlackMs;
            });
            if (!stalledServer)
                ++playersOwn;
        }
        QVERIFY2(playersOwn == 0, qPrintable(seen));
        const qint64 heardMs = a.streamFrames * 1000 / CounterSignal::kRate;
        const qint64 afterPauseMs = (a.lastFrame + 1 - pausedAtBytes / MonitorRecording::kFrameBytes) * 1000
                                    / MonitorRecording::kRate;
        const QString timing = QStringLiteral("sound after the pause %1 ms; shown position %2 ms, heard %3 ms")
                                   .arg(afterPauseMs)
                                   .arg(pausedAtMs)
                                   .arg(heardMs);
        qInfo().noquote() << timing;
        // The sound ends within moments of the pause.
        QVERIFY2(afterPauseMs <= kPauseSilenceMs, qPrintable(timing));
        // The shown position is what was heard up to the pause.
        QVERIFY2(heardMs - pausedAtMs <= kPositionTrailMs && pausedAtMs - heardMs <= kPositionLeadMs, qPrintable(timing));
    }

    void brokenFileReportsAndPlayerGoesOn()
    {
        MCsAudioPlayerDialog p(nullptr, {file("broken.mp3"), file("tone.wav")});
        p.form()->cmbPlayMode->setCurrentIndex(MCsAudioPlayerDialog::PlayAllOnce);
        QCOMPARE(p.currentFilePath(), file("broken.mp3"));
        BoxCloser boxes;
        p.onBtnPlayClicked();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, 15000);
        const QString text = boxes.texts.first();
        QVERIFY2(text.startsWith("Failed to play:\n" + file("broken.mp3") + "\n\nReason:\n"), qPrintable(text));
        QVERIFY(!text.contains("avformat_open_input failed: "));
        QVERIFY(!p.isPlaying());
        QCOMPARE(p.trackEndsHandled(), 0);
        // The next track still plays.
        p.onBtnNextClicked();
        QTRY_COMPARE_WITH_TIMEOUT(p.trackEndsHandled(), 1, kEndWaitMs);
    }

    // WAV files FFmpeg opens but reads no packet from (a second, empty "data"
    // chunk after the samples) play through the built-in WAV reader.
    void wavFallbackPlays_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("error");
        QTest::newRow("16-bit PCM") << 1 << 16 << QString();
        QTest::newRow("32-bit float, extensible") << 0xFFFE << 32 << QString();
        QTest::newRow("24-bit PCM is refused")
            << 1 << 24 << "fallback failed: parseWavHeader failed: Unsupported bitsPerSample (fallback supports 16/32)";
    }
    void wavFallbackPlays()
    {
        QFETCH(int, tag);
        QFETCH(int, bits);
        QFETCH(QString, error);
        WavSpec s;
        s.tag = quint16(tag);
        s.subFormat = tag == 0xFFFE ? 3 : 1;
        s.bits = bits;
        s.trailingEmptyData = true;
        QByteArray samples;
        if (bits == 32) {
            samples = sineFloat(48000, 2, 800, 0.7);
        } else if (bits == 16) {
            samples = sine16(48000, 2, 800, 0.7);
        } else {
            const QByteArray s16 = sine16(48000, 2, 800, 0.7);
            for (int i = 0; i < s16.size(); i += 2)
                samples += QByteArray(1, '\0') + s16.mid(i, 2);
        }
        const QString path = file(QStringLiteral("fallback_%1.wav").arg(bits));
        QVERIFY(writeFile(path, wavBytes(s, samples)));
        MCsAudioPlayerDialog p(nullptr, {path});
        p.form()->cmbPlayMode->setCurrentIndex(MCsAudioPlayerDialog::PlayAllOnce);
        if (!error.isEmpty()) {
            BoxCloser boxes;
            p.onBtnPlayClicked();
            QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, 15000);
            QCOMPARE(boxes.texts.first(), "Failed to play:\n" + path + "\n\nReason:\n" + error);
            QVERIFY(!p.isPlaying());
            return;
        }
        const ToneStats st = analyse(playToEnd(p), SinkCapture::kRate);
        QVERIFY2(near(st.soundMs, 700, kLengthSlackMs), qPrintable(QString::number(st.soundMs)));
        QVERIFY2(near(st.frequencyHz, 800, 800 * kFrequencySlack), qPrintable(QString::number(st.frequencyHz)));
        QTest::qWait(300);
        QCOMPARE(p.trackEndsHandled(), 1);
    }
};

MCS_SOUND_TEST_MAIN(TestPulsePlayer)
#include "tst_pulse_player.moc"
