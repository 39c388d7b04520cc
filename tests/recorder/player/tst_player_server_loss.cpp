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

using PrivateSoundServer::Process::runFixture;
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
        MonitorRecording after(m_dir.filePath(QStringLiteral("after.raw")));
        QVERIFY(after.start());
        f->btnPlay->click();
        QVERIFY(p.isPlaying() && !p.isPaused());
        QCOMPARE(p.seekOffset(), kept);
        QTRY_VERIFY_WITH_TIMEOUT(p.positionMs() >= kept + kHeardAfterReturnMs, kStateWaitMs);
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
        after.stop();
        const QList<HeardStretch> heardAfter = heardStretches(after.channel(0), after.channel(1), kLostBlockFrames);
        QVERIFY2(!heardAfter.isEmpty(), "nothing reached the speaker after the server's return");
        const HeardStretch first = heardAfter.first();
        QVERIFY2(std::abs(first.fromMs() - kept) <= kResumeSlackMs && first.lengthMs() >= kHeardAfterReturnMs / 2,
                 qPrintable(seen + QStringLiteral("; after the return heard ") + describe(heardAfter)));
        p.stopPlayback(true);
    }
};

MCS_SOUND_TEST_MAIN_WRAPPER(TestPlayerServerLoss, PrivateSoundServer::Process::prepare(); QTEST_MAIN_SETUP())
#include "tst_player_server_loss.moc"
