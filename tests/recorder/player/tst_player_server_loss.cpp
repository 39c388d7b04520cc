// The player when the sound server goes away (killed, as a crash would) late
// in a long file, on a private server of this test's own (the fixture
// scripts on a folder of its own, so the shared fixtures stay up for the
// other audio tests): playback stops and says why, keeps the place where the
// sound stopped, and Play once the server is back goes on from there, also
// after a Play tried while the server was still away. The file is a signal
// that names its own place, so what the speaker got before the loss and after
// the return shows where playback was and went on. The server is PulseAudio
// or PipeWire as MCS_SOUND_SERVER says.
#include "support/PlayerTestMedia.h"
#include "tests/support/PrivateSoundServer.h"
#include "tests/support/SoundTestMain.h"

#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/player/MCsAudioPlayerDialogForm.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

using namespace PlayerTestMedia;

namespace {
// Half an hour, stopped late in it.
constexpr int kFileSeconds = 30 * 60;
constexpr qint64 kStartMs = (26 * 60 + 30) * 1000;
constexpr qint64 kPlayedBeforeLossMs = 2000;
constexpr qint64 kHeardAfterReturnMs = 1000;
constexpr int kStateWaitMs = 15000;
// How far the place kept may trail what reached the speaker's monitor: a
// null sink hands its monitor the sound as it mixes it, up to its own latency
// before the server counts it as played, and the clock is read every 50 ms
// (later on a loaded machine), the last reading before the loss being what
// is kept. Well short of what was played before the loss, so a place kept
// from the start of that playing shows. It must never lead by more than a
// reading's age.
constexpr qint64 kKeptTrailMs = 700;
constexpr qint64 kKeptLeadMs = 100;
// The decoder starts a FLAC file at the frame holding the place (up to about
// 100 ms before it); the server's blocks blur the edge a little more.
constexpr qint64 kResumeSlackMs = 150;
// A block lost by the monitor's own recording is not a jump.
constexpr int kLostBlockFrames = 48000 / 5;
// The sound played breaks at the same place of the file in every recording.
constexpr int kSameBreakFrames = 48000 / 100;

using PrivateSoundServer::Process::runFixture;

QList<HeardStretch> heard(const MonitorRecording &r)
{
    return heardStretches(r.channel(0), r.channel(1), kLostBlockFrames);
}

// How far into the file a recording has heard so far.
qint64 heardUpToMs(const MonitorRecording &r)
{
    qint64 to = -1;
    for (const HeardStretch &s : heard(r))
        to = std::max(to, s.toMs());
    return to;
}

// Where the sound of two recordings of the speaker, made at the same time,
// first stops going on by one (a gap or a step back in the file): a place
// only one of them shows is that recording's own fault (lost, repeated or
// stuck), not what was played. The end of what was heard when they share none.
qint64 firstCommonBreakFrame(const QList<HeardStretch> &a, const QList<HeardStretch> &b)
{
    for (int i = 0; i + 1 < a.size(); ++i)
        for (int j = 0; j + 1 < b.size(); ++j)
            if (std::abs(a.at(i).toFrame - b.at(j).toFrame) <= kSameBreakFrames)
                return a.at(i).toFrame;
    return std::max(a.last().toFrame, b.last().toFrame);
}
} // namespace

class TestPlayerServerLoss : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_file;

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(PrivateSoundServer::Process::folder()).isDir());
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("half_hour.flac"));
        QVERIFY(writePositionSignal(m_file, kFileSeconds, {QStringLiteral("-compression_level"), QStringLiteral("0")}));
        QVERIFY(runFixture(QStringLiteral("stop")));
    }

    void cleanupTestCase()
    {
        runFixture(QStringLiteral("stop"));
        PrivateSoundServer::Process::removeOwnFolder();
    }

    void playsOnFromWhereTheSoundStopped_data()
    {
        QTest::addColumn<bool>("pausedFirst");
        QTest::addColumn<bool>("playWhileAway");
        QTest::newRow("playing") << false << false;
        QTest::newRow("playing, Play while the server is away") << false << true;
        QTest::newRow("paused, Play while the server is away") << true << true;
    }
    void playsOnFromWhereTheSoundStopped()
    {
        QFETCH(bool, pausedFirst);
        QFETCH(bool, playWhileAway);
        // Starting stops what an earlier row left; the last row's server
        // goes with cleanupTestCase.
        QVERIFY(runFixture(QStringLiteral("start")));
        BoxCloser boxes;
        MCsAudioPlayerDialog p(nullptr, {m_file});
        MCsAudioPlayerDialogForm *f = p.form();
        QCOMPARE(p.durationMs() / 1000, qint64(kFileSeconds));
        p.onSliderPressed();
        f->sliderProgress->setValue(int(kStartMs / MCsAudioPlayerDialog::kSliderUnitMs));
        p.onSliderReleased();

        MonitorRecording before(m_dir.filePath(QStringLiteral("before.raw")));
        QVERIFY(before.start());
        f->btnPlay->click();
        QTRY_VERIFY_WITH_TIMEOUT(p.positionMs() >= kStartMs + kPlayedBeforeLossMs, kStateWaitMs);
        if (pausedFirst) {
            f->btnPause->click();
            QVERIFY(p.isPaused());
        }
        PrivateSoundServer::Process::kill();
        if (!pausedFirst) {
            QTRY_VERIFY_WITH_TIMEOUT(!p.isPlaying(), kStateWaitMs);
            QTRY_VERIFY2_WITH_TIMEOUT(boxes.texts.join(QLatin1Char('|')).contains(QStringLiteral("audio output stopped")),
                                      qPrintable(boxes.texts.join(QLatin1Char('|'))), kStateWaitMs);
        }
        // What the speaker got until the server went (the recording ends with it).
        before.stop();
        const QList<HeardStretch> heardBefore =
            heardStretches(before.channel(0), before.channel(1), kLostBlockFrames);
        QVERIFY2(!heardBefore.isEmpty(), "nothing reached the speaker");
        const qint64 lastHeardMs = heardBefore.last().toMs();
        // The place kept is where the sound stopped, and the window shows it.
        const qint64 kept = pausedFirst ? p.positionMs() : p.seekOffset();
        const QString seen = QStringLiteral("kept %1 ms, last heard %2 ms; heard %3")
                                 .arg(kept).arg(lastHeardMs).arg(describe(heardBefore));
        QVERIFY2(kept >= lastHeardMs - kKeptTrailMs && kept <= lastHeardMs + kKeptLeadMs, qPrintable(seen));
        QCOMPARE(f->lblPos->text(), MCsAudioPlayerDialog::formatTime(kept));

        if (playWhileAway) {
            boxes.texts.clear();
            f->btnPlay->click();
            QTRY_VERIFY_WITH_TIMEOUT(!p.isPlaying(), kStateWaitMs);
            QTRY_VERIFY2_WITH_TIMEOUT(boxes.texts.join(QLatin1Char('|')).contains(QStringLiteral("audio output could not be opened")),
                                      qPrintable(boxes.texts.join(QLatin1Char('|'))), kStateWaitMs);
            QCOMPARE(p.seekOffset(), kept);
            QCOMPARE(f->lblPos->text(), MCsAudioPlayerDialog::formatTime(kept));
        }

        QVERIFY(runFixture(QStringLiteral("start")));
        boxes.texts.clear();
        // Two recordings of the speaker: a block that one of them loses or
        // gets twice on its own (the monitor's capture does now and then on
        // a loaded machine) is not the player's.
        MonitorRecording after(m_dir.filePath(QStringLiteral("after.raw")));
        MonitorRecording afterToo(m_dir.filePath(QStringLiteral("after_too.raw")));
        QVERIFY(after.start());
        QVERIFY(afterToo.start());
        f->btnPlay->click();
        QVERIFY(p.isPlaying() && !p.isPaused());
        QCOMPARE(p.seekOffset(), kept);
        QTRY_VERIFY_WITH_TIMEOUT(p.positionMs() >= kept + kHeardAfterReturnMs, kStateWaitMs);
        // The position follows the server's clock, which runs on while a
        // loaded server has yet to hand the sound to the speaker: what the
        // speaker got is judged once it has heard that far too (a player that
        // stalls never gets there).
        const qint64 heardTarget = kept + kHeardAfterReturnMs;
        QTRY_VERIFY2_WITH_TIMEOUT(heardUpToMs(after) >= heardTarget || heardUpToMs(afterToo) >= heardTarget,
                                  qPrintable(seen + QStringLiteral("; after the return heard ") + describe(heard(after))
                                             + QStringLiteral(" / ") + describe(heard(afterToo))),
                                  kStateWaitMs);
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
        after.stop();
        afterToo.stop();
        const QList<HeardStretch> a = heard(after);
        const QList<HeardStretch> b = heard(afterToo);
        QVERIFY2(!a.isEmpty() && !b.isEmpty(), "nothing reached the speaker after the server's return");
        // Playing goes on from the place kept, and on from there without a
        // jump or a repeat.
        const qint64 fromFrame = std::min(a.first().fromFrame, b.first().fromFrame);
        const HeardStretch played{fromFrame, firstCommonBreakFrame(a, b), 0};
        QVERIFY2(std::abs(played.fromMs() - kept) <= kResumeSlackMs && played.lengthMs() >= kHeardAfterReturnMs / 2,
                 qPrintable(seen + QStringLiteral("; after the return heard ") + describe(a) + QStringLiteral(" / ")
                            + describe(b)));
        p.stopPlayback(true);
    }
};

MCS_SOUND_TEST_MAIN_WRAPPER(TestPlayerServerLoss, PrivateSoundServer::Process::prepare(); QTEST_MAIN_SETUP())
#include "tst_player_server_loss.moc"
