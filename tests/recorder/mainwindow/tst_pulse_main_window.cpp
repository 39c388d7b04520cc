// The main window end to end on the private sound server: a tone plays into
// the speaker sink, the window records its loopback through the real capture
// graph, pipelines and FFmpeg encoder, and the files are checked by decoding.
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/MCsUserOpLogManager.h"
#include "recorder/capture/sources/MCsCaptureEndTexts.h"
#include "recorder/mainwindow/MCsCaptureSources.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsRecordingTexts.h"
#include "recorder/mainwindow/MCsRunReport.h"
#include "recorder/mainwindow/MCsWaveformReverseWidget.h"
#include "recorder/mainwindow/MCsWindowDevices.h"
#include "recorder/mainwindow/MCsWindowDialogs.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"
#include "tests/support/TonePlayer.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"
#include "recorder/capture/helpers/MCsPcmBuffer.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/codec/MCsAudioFileProbe.h"
#include "recorder/pipeline/MCsPLAudioPipeline.h"
#include "recorder/pipeline/MCsPLAudioPipelineManager.h"
#include "recorder/pipeline/MCsPLBoundedStop.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QToolButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <algorithm>

#include <cmath>
#include <memory>
#include <unistd.h>
#include "tests/support/SoundTestMain.h"

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
// The pause and the recording after it, long enough that a recorded pause or
// a lost second part stands out from the edges' wobble on a loaded machine.
constexpr int kPauseMs = 2000;
// How long the fixture holds back the first block of PC sound.
constexpr int kHeldFirstBlockMs = 2000;

struct Decoded
{
    double seconds = 0.0;
    double rms = 0.0;
    double quietestRms = 0.0; // of its 100 ms blocks, the first and last left out
    QList<int> quietBlocks;
};

// The milliseconds of the window's clock text "hh:mm:ss.cc".
qint64 clockMs(const QString &text)
{
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("[:.]")));
    if (parts.size() != 4)
        return -1;
    return ((parts.at(0).toLongLong() * 60 + parts.at(1).toLongLong()) * 60 + parts.at(2).toLongLong()) * 1000
        + parts.at(3).toLongLong() * 10;
}

// Decodes a file with FFmpeg to mono 16 kHz s16 and measures it.
Decoded decode(const QString &path)
{
    const QByteArray pcm = decodeMono16k(path);
    Decoded d;
    const int n = pcm.size() / 2;
    d.seconds = n / 16000.0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double v = qFromLittleEndian<qint16>(pcm.constData() + 2 * i) / 32768.0;
        sum += v * v;
    }
    d.rms = n ? std::sqrt(sum / n) : 0.0;
    d.quietestRms = 1.0;
    constexpr int kBlock = 1600;
    for (int b = 1; (b + 2) * kBlock <= n; ++b) {
        double s = 0.0;
        for (int i = b * kBlock; i < (b + 1) * kBlock; ++i) {
            const double v = qFromLittleEndian<qint16>(pcm.constData() + 2 * i) / 32768.0;
            s += v * v;
        }
        d.quietestRms = std::min(d.quietestRms, std::sqrt(s / kBlock));
        if (std::sqrt(s / kBlock) < 0.05)
            d.quietBlocks << b;
    }
    return d;
}

// How many 10 ms blocks of a raw mono 16 kHz s16 capture are silent (below
// the level that makes a 100 ms block of a recording count as quiet).
int silentTenMsBlocks(const QByteArray &pcm)
{
    constexpr int kBlock = 160;
    const int n = pcm.size() / 2;
    int silent = 0;
    for (int b = 0; (b + 1) * kBlock <= n; ++b) {
        double s = 0.0;
        for (int i = b * kBlock; i < (b + 1) * kBlock; ++i) {
            const double v = qFromLittleEndian<qint16>(pcm.constData() + 2 * i) / 32768.0;
            s += v * v;
        }
        if (std::sqrt(s / kBlock) < 0.05)
            ++silent;
    }
    return silent;
}

QStringList audioFiles(const QString &dir)
{
    QStringList out;
    for (const QFileInfo &fi : QDir(dir).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        out << fi.absoluteFilePath();
    return out;
}

// A stage that hangs on the first chunk it is handed and never returns.
class HangingStage : public MCsPLAudioProcessorBase
{
public:
    bool accepts(const MCsPcmBuffer &) const override { return true; }
    MCsPLIAudioProcessorResultPack process(qint64, int, void *, int, bool, const QByteArray &,
                                           const QAudioFormat &) override
    {
        entered = true;
        for (;;)
            QThread::msleep(50);
    }
    void reset() override {}
    void onStart() override {}
    void onStop() override {}
    std::atomic<bool> entered{false};
};

int countEntries(const QString &needle)
{
    int n = 0;
    for (const auto &e : MCsUserOpLogManager::instance().recent(1000))
        if (e.event.contains(needle))
            ++n;
    return n;
}
} // namespace

class TestPulseMainWindow : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    std::unique_ptr<QProcess> m_player;
    QString m_out;
    QList<MCsRunResult> m_reports;

    // A fresh, empty output folder for one test.
    QString freshFolder(const QString &name)
    {
        return freshOutputFolder(m_tmp, name);
    }

    static void waitIdle(MCsPurlwavePro &w)
    {
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), 20000);
    }

private slots:
    void init()
    {
        clearEndedEventLoop();
    }

    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // 40 s of a 440 Hz tone into the speaker sink, played for the whole test.
        const QString raw = m_tmp.filePath(QStringLiteral("tone.raw"));
        QVERIFY(writeToneRaw(raw, 120, 440, 0.5));
        m_player = playRawInto(kSpeaker, raw);
        QVERIFY(m_player->waitForStarted(5000));

        recordSpeakerAsWav(kSpeaker, 0);
        MCsRunReport::setReporter([this](const MCsRunResult &r) {
            m_reports << r;
            return true;
        });
    }

    void cleanupTestCase()
    {
        stopPlayer(m_player);
        MCsRunReport::setReporter({});
    }

    // The source line names the fixture's devices (Latin names); in an Arabic
    // window it still reads right to left and sits at the window's right.
    void sourceLineFollowsTheWindowsDirection()
    {
        MCsPurlwavePro w(false, false, QString());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *source = w.findChild<QLabel *>(QStringLiteral("m_source_status"));
        auto *languages = w.findChild<QComboBox *>(QStringLiteral("languageComboBox"));
        QVERIFY(source && languages);
        const auto restore = qScopeGuard([languages] {
            languages->setCurrentIndex(languages->findData(QStringLiteral("en")));
            MCsAppSettings::instance().setLanguage(QStringLiteral("en"));
            MCsPurlwavePro::applyLanguage(QStringLiteral("en"));
        });
        // Where the text's ink begins and ends in the label's picture.
        auto ink = [source] {
            // Drawn on white, so that the label's own background does not count.
            QImage picture(source->size(), QImage::Format_ARGB32);
            picture.fill(Qt::white);
            source->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
            int first = -1, last = -1;
            for (int x = 0; x < picture.width(); ++x) {
                for (int y = 0; y < picture.height(); ++y) {
                    if (qGray(picture.pixel(x, y)) < 160) {
                        if (first < 0)
                            first = x;
                        last = x;
                        break;
                    }
                }
            }
            return qMakePair(first, last);
        };
        const auto englishInk = ink();
        const QString shown = source->text().trimmed();
        QVERIFY2(!shown.isEmpty() && shown.at(0).direction() == QChar::DirL, qPrintable(shown));
        QVERIFY2(englishInk.first >= 0 && englishInk.first < source->width() / 3,
                 qPrintable(QStringLiteral("%1..%2 of %3").arg(englishInk.first).arg(englishInk.second).arg(source->width())));

        languages->setCurrentIndex(languages->findData(QStringLiteral("ar")));
        QTRY_COMPARE_WITH_TIMEOUT(source->layoutDirection(), Qt::RightToLeft, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(source->text().startsWith(QChar(0x200F)), 5000);
        const auto arabicInk = ink();
        QVERIFY2(arabicInk.second > source->width() * 2 / 3 && arabicInk.first > englishInk.first,
                 qPrintable(QStringLiteral("%1..%2 of %3").arg(arabicInk.first).arg(arabicInk.second).arg(source->width())));
    }

    void recordPauseResumeStop()
    {
        const QString folder = freshFolder(QStringLiteral("main"));
        // The sound server's first block comes late (as on a machine whose
        // sink was idle when the window opened): held back by the fixture.
        QVERIFY(suspendSink(kSpeaker, true));
        auto release = qScopeGuard([] { suspendSink(kSpeaker, false); });
        QTimer::singleShot(kHeldFirstBlockMs, this, [] { suspendSink(kSpeaker, false); });
        MCsPurlwavePro w(false, false, QString());
        w.show();
        MCsPurlwaveProForm *ui = w.form();
        QVERIFY(w.collector() && w.collector()->isRunning());
        // Capture runs in the format chosen for the stored mode's devices.
        const QAudioFormat preferred = w.sources()->preferredFormat();
        QVERIFY(preferred.sampleRate() > 0);
        QCOMPARE(w.sources()->captureFormat().sampleRate(), preferred.sampleRate());
        QCOMPARE(w.sources()->captureFormat().channelCount(), preferred.channelCount());
        QCOMPARE(w.sources()->captureFormat().sampleFormat(), preferred.sampleFormat());
        QVERIFY(w.isIdle());
        QVERIFY(!ui->btnPause->isEnabled() && !ui->btnStop->isEnabled());
        QVERIFY(ui->m_recordingStatus->text().isEmpty());
        // Capture runs from the window's start, but the sound server decides
        // when its first block comes; until then the graph keeps time with
        // silence, and a recording started then begins with that silence. A
        // user sees the waveform move before pressing Record: so does the test.
        auto *wave = dynamic_cast<MCsWaveformReverseWidget *>(w.waveform());
        QVERIFY(wave);
        QTRY_VERIFY_WITH_TIMEOUT(waveformShowsSound(*wave), 20000);
        // What the speaker really played meanwhile, captured beside the
        // recorder: on a starved machine the tone's player itself can fall
        // behind and leave the sink silent for a moment, which the recording
        // then rightly holds.
        QProcess reference;
        reference.setStandardOutputFile(m_tmp.filePath(QStringLiteral("reference.raw")));
        reference.start(QStringLiteral("parec"), {QStringLiteral("-d"), QLatin1String(kSpeaker) + QStringLiteral(".monitor"),
                                                  QStringLiteral("--format=s16le"), QStringLiteral("--rate=16000"),
                                                  QStringLiteral("--channels=1")});
        QVERIFY(reference.waitForStarted(10000));
        auto endReference = qScopeGuard([&reference] {
            reference.kill();
            reference.waitForFinished(5000);
        });

        // Each click is bracketed by two clocks: the window's own clock starts
        // and stops inside the clicks, so what it shows lies between the
        // inner and the outer interval, however slowly the machine runs.
        QElapsedTimer outer;
        outer.start();
        QElapsedTimer segment;
        ui->btnContinue->click();
        segment.start();
        QVERIFY(!w.isIdle());
        QVERIFY(ui->btnPause->isEnabled() && ui->btnStop->isEnabled());
        QVERIFY(!ui->cmbFormat->isEnabled() && !ui->edtDirectory->isEnabled());
        QVERIFY(ui->m_recordingStatus->text().contains(QStringLiteral("Recording")));
        QCOMPARE(ui->btnPause->text(), QStringLiteral("Pause"));
        QTest::qWait(3000);

        const qint64 innerBeforePause = segment.elapsed();
        ui->btnPause->click();
        qint64 recorded = segment.elapsed();
        const qint64 outerAfterPause = outer.elapsed();
        QVERIFY(w.isPaused());
        QCOMPARE(ui->btnPause->text(), QStringLiteral("Resume"));
        QVERIFY(ui->m_recordingStatus->text().contains(QStringLiteral("Paused")));
        const qint64 clockAtPause = w.recordedMs();
        const QString shownAtPause = w.elapsedLabel()->text();
        QElapsedTimer paused;
        paused.start();
        QTest::qWait(kPauseMs);
        // The recorded time, which files, limits and estimates count, does
        // not move during a pause; nor does the clock the window shows.
        QCOMPARE(w.recordedMs(), clockAtPause);
        QCOMPARE(w.elapsedLabel()->text(), shownAtPause);

        const qint64 pausedMs = paused.elapsed();
        outer.restart();
        ui->btnPause->click();
        segment.restart();
        QVERIFY(!w.isPaused());
        // The clock counts from the start, the pause included: after the
        // resume it has jumped on by the pause, while the recorded time has not.
        QVERIFY2(w.elapsedMs() - w.recordedMs() >= pausedMs,
                 qPrintable(QStringLiteral("clock %1 ms, recorded %2 ms, paused %3 ms")
                                .arg(w.elapsedMs()).arg(w.recordedMs()).arg(pausedMs)));
        QTRY_VERIFY2(clockMs(w.elapsedLabel()->text()) >= clockAtPause + pausedMs,
                     qPrintable(w.elapsedLabel()->text()));
        QCOMPARE(ui->btnPause->text(), QStringLiteral("Pause"));
        QVERIFY(ui->m_recordingStatus->text().contains(QStringLiteral("Recording")));
        QTest::qWait(kPauseMs);

        // The waveform was fed while the tone played.
        QVERIFY(waveformShowsSound(*wave));

        const qint64 innerBeforeStop = segment.elapsed();
        ui->btnStop->click();
        recorded += segment.elapsed();
        const qint64 outerAfterStop = outer.elapsed();
        QVERIFY(w.isStopping() || w.isIdle());
        waitIdle(w);
        QVERIFY(ui->btnContinue->isEnabled() && !ui->btnPause->isEnabled() && !ui->btnStop->isEnabled());
        QVERIFY(ui->m_recordingStatus->text().isEmpty());
        QCOMPARE(w.findChild<QLabel *>(QString(), Qt::FindChildrenRecursively) != nullptr, true);

        const QStringList files = audioFiles(folder);
        QCOMPARE(files.size(), 1);
        QCOMPARE(w.lastRecordedFiles().size(), 1);
        const Decoded d = decode(files.first());
        // Paused audio is dropped: the file holds the 3 s before the pause and
        // the 2 s after it, about 5 s, as measured around the clicks: at least
        // the time between the clicks, at most the time from the start of one
        // click to the end of the next (a click that takes long on a loaded
        // machine records meanwhile). The edges move with the capture's
        // delivery and the window's pump, which a loaded machine delays, so
        // the bounds allow half of the shorter of the pause and the second
        // part: a recorded pause or a lost second part still lies outside.
        const double shortest = (innerBeforePause + innerBeforeStop) / 1000.0;
        const double longest = (outerAfterPause + outerAfterStop) / 1000.0;
        const double slack = std::min(pausedMs, innerBeforeStop) / 2000.0;
        QVERIFY2(d.seconds >= shortest - slack && d.seconds <= longest + slack,
                 qPrintable(QStringLiteral("decoded %1 s, recorded between %2 and %3 s (%4 s between the clicks' ends)")
                                .arg(d.seconds).arg(shortest).arg(longest).arg(recorded / 1000.0)));
        QVERIFY2(clockAtPause >= innerBeforePause && clockAtPause <= outerAfterPause,
                 qPrintable(QStringLiteral("clock %1 ms, measured between %2 and %3 ms")
                                .arg(clockAtPause).arg(innerBeforePause).arg(outerAfterPause)));
        QVERIFY2(d.rms > 0.1, qPrintable(QString::number(d.rms)));
        // No quiet holes of the recorder's own: each quiet 100 ms block of the
        // file needs at least 80 ms of silence in what the speaker played.
        reference.terminate();
        QVERIFY(reference.waitForFinished(10000));
        endReference.dismiss();
        QFile referenceFile(m_tmp.filePath(QStringLiteral("reference.raw")));
        QVERIFY(referenceFile.open(QIODevice::ReadOnly));
        const QByteArray played = referenceFile.readAll();
        QVERIFY2(played.size() / 2 >= d.seconds * 16000, "the reference capture is shorter than the recording");
        const int silentInPlayed = silentTenMsBlocks(played);
        QVERIFY2(d.quietBlocks.size() * 8 <= silentInPlayed,
                 qPrintable(QStringLiteral("quiet 100 ms blocks: %1 of %2; silent 10 ms blocks in what was played: %3")
                                .arg(QDebug::toString(d.quietBlocks)).arg(d.seconds * 10).arg(silentInPlayed)));
        // The log's duration is the one the player shows for the file.
        const qint64 fileMs = MCsAudioFileProbe::probe(files.first()).durationMs;
        QVERIFY(fileMs > 0);
        const QString playerShows = MCsAudioPlayerDialog::formatTime(fileMs);
        const QStringList parts = playerShows.split(QLatin1Char(':'));
        const QString expected = QStringLiteral("Duration %1:%2.").arg(parts.at(0).toInt(), 2, 10, QLatin1Char('0')).arg(parts.at(1));
        bool logged = false;
        for (const auto &e : MCsUserOpLogManager::instance().recent(2))
            logged = logged || (e.event.startsWith(QLatin1String("Recording stopped.")) && e.event.contains(expected));
        QVERIFY2(logged, qPrintable(expected + QLatin1String(" not in: ")
                                    + MCsUserOpLogManager::instance().recent(1).value(0).event));
    }

    // The player button shows and hides the docked player on the output
    // folder; a recording start silences and hides it (its sound would be
    // recorded); a stop shows it with the files just written.
    void playerFollowsRecording()
    {
        const QString folder = freshFolder(QStringLiteral("player"));
        const QString old = QDir(folder).filePath(QStringLiteral("earlier.wav"));
        QCOMPARE(QProcess::execute(QStringLiteral("sox"),
                                   {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("48000"),
                                    QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-b"),
                                    QStringLiteral("16"), old, QStringLiteral("synth"), QStringLiteral("20"),
                                    QStringLiteral("sine"), QStringLiteral("700")}),
                 0);
        MCsPurlwavePro w(false, false, QString());
        w.show();
        MCsPurlwaveProForm *ui = w.form();
        MCsAudioPlayerDialog *player = w.playerDialog();
        QVERIFY(player);
        QVERIFY(!player->isVisible());
        QVERIFY(ui->btnPlayRecords->isEnabled());

        ui->btnPlayRecords->click();
        QVERIFY(player->isVisible());
        QVERIFY(player->m_dockEnabled && player->m_dockOnRight);
        // Docked beside the window's right edge, top aligned as far as the
        // screen lets the whole player be seen, wholly on the screen; beside
        // the window, not over it, where the screen holds both side by side.
        const QRect avail = w.screen()->availableGeometry();
        QTRY_VERIFY(avail.contains(player->frameGeometry()));
        if (w.frameGeometry().width() + MCsAudioPlayerDialog::kDockGapPx + player->frameGeometry().width() <= avail.width())
            QVERIFY(!player->frameGeometry().intersects(w.frameGeometry()));
        const int lowestTop = std::max(avail.top(), avail.bottom() - player->frameGeometry().height() + 1);
        QCOMPARE(player->y(), std::clamp(w.frameGeometry().top(), avail.top(), lowestTop));
        if (w.frameGeometry().right() + MCsAudioPlayerDialog::kDockGapPx + player->frameGeometry().width() <= avail.right())
            QVERIFY(player->x() > w.frameGeometry().right());
        ui->btnPlayRecords->click();
        QVERIFY(!player->isVisible());
        ui->btnPlayRecords->click();
        QVERIFY(player->isVisible());

        player->setFileList({old});
        QCOMPARE(player->playlistPaths(), QStringList{old});
        player->onBtnPlayClicked();
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying() && player->positionMs() > 200, 15000);
        QTest::qWait(1000);

        ui->btnContinue->click();
        QVERIFY(!w.isIdle());
        QVERIFY(!player->isPlaying());
        QVERIFY(!player->isVisible());
        QTest::qWait(2000);
        ui->btnStop->click();
        waitIdle(w);

        const QStringList written = w.lastRecordedFiles();
        QCOMPARE(written.size(), 1);
        QVERIFY(written.first() != old);
        QTRY_VERIFY(player->isVisible());
        QCOMPARE(player->playlistPaths(), written);
        QVERIFY(!player->isPlaying());
    }

    void unusableFolderRecordsNothing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << QStringLiteral("Target output folder is empty!");
        QTest::newRow("missing") << QStringLiteral("missing/sub") << QStringLiteral("Target output folder is not accessible:  %1");
        QTest::newRow("read-only") << QStringLiteral("readonly") << QStringLiteral("Target output folder is not accessible:  %1");
    }
    void unusableFolderRecordsNothing()
    {
        QFETCH(QString, folder);
        QFETCH(QString, message);
        QString path;
        if (!folder.isEmpty()) {
            path = m_tmp.filePath(folder);
            if (folder == QLatin1String("readonly")) {
                if (geteuid() == 0) {
                    path = QStringLiteral("/proc/self"); // not writable even for root
                } else {
                    QDir().mkpath(path);
                    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
                }
            }
        }
        MCsAppSettings::instance().setOutputDirectory(path);
        MCsPurlwavePro w(false, false, QString());
        w.form()->edtDirectory->setText(path); // as the user typed it
        BoxCatcher boxes;
        const QStringList before = path.isEmpty() ? QStringList() : audioFiles(path);
        w.form()->btnContinue->click();
        QTRY_COMPARE(boxes.texts.size(), 1);
        QCOMPARE(boxes.texts.first(), message.contains(QLatin1String("%1")) ? message.arg(path) : message);
        QVERIFY(w.isIdle());
        QVERIFY(!w.form()->btnStop->isEnabled());
        QTest::qWait(300);
        if (!path.isEmpty() && QFileInfo(path).isDir())
            QCOMPARE(audioFiles(path), before); // no file, no write-test leftover
        if (folder == QLatin1String("readonly") && geteuid() != 0)
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // A prefix and pattern that give a file name no file system takes are
    // refused before the recording starts, with the reason.
    void nameTooLongIsRefusedBeforeTheStart()
    {
        const QString path = freshFolder(QStringLiteral("long-name"));
        MCsAppSettings &s = MCsAppSettings::instance();
        const QString naming = s.namingConvention();
        auto restore = qScopeGuard([&] { s.setNamingConvention(naming); });
        s.setOutputDirectory(path);
        s.setNamingConvention(QString(256, QLatin1Char('a')));
        MCsPurlwavePro w(false, false, QString());
        BoxCatcher boxes;
        w.form()->btnContinue->click();
        QTRY_COMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().startsWith(QStringLiteral("The file name is too long: ")),
                 qPrintable(boxes.texts.first()));
        QVERIFY(w.isIdle());
        QVERIFY(!w.form()->btnStop->isEnabled());
        QCOMPARE(audioFiles(path), QStringList());
    }

    // Stored encoder values the format's encoder does not take together (a
    // settings file edited, or values picked by hand) are refused before the
    // recording starts, naming the value as stored, or that the format is
    // not supported: no file, no start in the activity log, no advice to
    // restart or update the program.
    void encoderValuesRefusedBeforeTheStart_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("bitrate");
        QTest::addColumn<qint64>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("problem"); // how the box's text starts
        QTest::newRow("OGG 500 Kbps at 8000 Hz mono")
            << "OGG" << 500000 << qint64(8000) << 1 << "OGG cannot encode 500 Kbps at 8000 Hz mono.";
        QTest::newRow("unknown format")
            << "bogusfmt" << 192000 << qint64(48000) << 1 << "Target output format is not supported!";
        QTest::newRow("a path for a format")
            << "../../x" << 192000 << qint64(48000) << 1 << "Target output format is not supported!";
        QTest::newRow("MP3 at 99999999999 Hz")
            << "MP3" << 192000 << Q_INT64_C(99999999999) << 2 << "MP3 cannot encode at 99999999999 Hz.";
    }
    void encoderValuesRefusedBeforeTheStart()
    {
        QFETCH(QString, format);
        QFETCH(int, bitrate);
        QFETCH(qint64, rate);
        QFETCH(int, channels);
        QFETCH(QString, problem);
        // A row about a format's values needs an FFmpeg that writes it.
        if (problem.startsWith(format) && !isSupportedAudioFileFormat(format))
            QSKIP("format not offered by this FFmpeg");
        const QString path = freshFolder(QStringLiteral("bad-encoder-values"));
        MCsAppSettings &s = MCsAppSettings::instance();
        const QVariantMap before = s.toVariantMap();
        auto restore = qScopeGuard([&] {
            s.setOutputFormat(before.value(QStringLiteral("OutputFormat")).toString());
            s.setAudioBitrate(before.value(QStringLiteral("AudioBitrate")).toInt());
            s.setSampleRate(before.value(QStringLiteral("SampleRate")).toLongLong());
            s.setChannels(before.value(QStringLiteral("Channels")).toInt());
        });
        s.setOutputDirectory(path);
        s.setOutputFormat(format);
        s.setAudioBitrate(bitrate);
        s.setSampleRate(rate);
        s.setChannels(channels);
        s.setVbrEnabled(false);
        MCsPurlwavePro w(false, false, QString());
        const int started = countEntries(QStringLiteral("Recording started"));
        BoxCatcher boxes;
        w.form()->btnContinue->click();
        QTRY_COMPARE(boxes.texts.size(), 1);
        const QString text = boxes.texts.first();
        QVERIFY2(text.startsWith(problem), qPrintable(text));
        QVERIFY(!text.contains(QLatin1String("serious error")));
        QVERIFY(!text.contains(QLatin1String("restart"), Qt::CaseInsensitive));
        QVERIFY(!text.contains(QLatin1String("updat"), Qt::CaseInsensitive));
        QVERIFY(w.isIdle());
        QVERIFY(!w.form()->btnStop->isEnabled());
        QTest::qWait(500);
        QCOMPARE(boxes.texts.size(), 1);
        QCOMPARE(audioFiles(path), QStringList());
        QCOMPARE(countEntries(QStringLiteral("Recording started")), started);
        // Refused, not repaired behind the user's back.
        QCOMPARE(s.outputFormat(), format);
        QCOMPARE(s.audioBitrate(), bitrate);
        QCOMPARE(s.sampleRate(), rate);
    }

    // A scheduled run whose start is refused (here its output folder is
    // missing) reports the failure and puts it in the activity lines; a run
    // whose window is shown and stays after the run also says it in a box,
    // after the report, while a hidden run shows nothing.
    void refusedScheduledStartIsShownWhereTheWindowIs_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::newRow("window shown, stays after the run") << true;
        QTest::newRow("window hidden") << false;
    }
    void refusedScheduledStartIsShownWhereTheWindowIs()
    {
        QFETCH(bool, visible);
        const QString missing = m_tmp.filePath(QStringLiteral("gone-%1").arg(visible));
        MCsAppSettings::instance().setOutputDirectory(missing);
        m_reports.clear();
        const QString reason = QStringLiteral("Target output folder is not accessible:  %1");
        auto failedStarts = [&] {
            int n = 0;
            for (const auto &e : MCsUserOpLogManager::instance().recent(1000))
                n += !e.success && e.event.startsWith(reason.left(30));
            return n;
        };
        const int failedBefore = failedStarts();
        {
            MCsPurlwavePro w(false, false, QStringLiteral("run-refused"));
            if (visible) {
                w.show();
                QVERIFY(QTest::qWaitForWindowExposed(&w));
            }
            const QString shownFolder = w.form()->edtDirectory->text();
            BoxCatcher boxes;
            QStringList linesBehindBox;
            int reportsBeforeBox = -1;
            boxes.whileOpen = [&](QMessageBox *box) {
                linesBehindBox << w.form()->lblLogLine1->fullText() << w.form()->lblLogLine2->fullText();
                reportsBeforeBox = int(m_reports.size());
                QCOMPARE(box->textFormat(), Qt::PlainText);
            };
            w.startRecordingAsAuto();
            waitIdle(w);
            if (visible) {
                QTRY_COMPARE(boxes.texts.size(), 1);
                QCOMPARE(boxes.texts.first(), reason.arg(shownFolder));
                QCOMPARE(reportsBeforeBox, 1); // the service knows before anyone reads the box
                // The lines show an entry on one line, its blanks simplified.
                QVERIFY2(linesBehindBox.join(QLatin1Char('|')).contains(reason.arg(shownFolder).simplified()),
                         qPrintable(linesBehindBox.join(QLatin1Char('|'))));
            } else {
                QTest::qWait(300);
                QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
            }
            // The activity lines show the failed start at once, either way.
            const QString lines = w.form()->lblLogLine1->fullText() + QLatin1Char('|') + w.form()->lblLogLine2->fullText();
            QVERIFY2(lines.contains(reason.arg(shownFolder).simplified()), qPrintable(lines));
            QVERIFY(w.isIdle());
            QVERIFY(!w.form()->btnStop->isEnabled());
        }
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().runId, QStringLiteral("run-refused"));
        QCOMPARE(m_reports.first().code, 9394);
        QVERIFY2(m_reports.first().message.startsWith(reason.left(30)), qPrintable(m_reports.first().message));
        QCOMPARE(failedStarts(), failedBefore + 1);
    }

    // A format in the settings file that the window's list does not hold is
    // shown by its stored name (as plain text), never as another format; a
    // start refuses it naming it (an empty one as empty); leaving the window
    // keeps it stored; only a format the user picks replaces it.
    void unlistedStoredFormatIsShownAndKept_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("refusal");
        const QString unsupported = QStringLiteral("Target output format is not supported!\n\n");
        QTest::newRow("unknown name") << "bogus" << unsupported + "bogus";
        QTest::newRow("path-like") << "../x/y" << unsupported + "../x/y";
        QTest::newRow("markup") << "<b>big</b><img src=x>" << unsupported + "<b>big</b><img src=x>";
        QTest::newRow("segments and a manifest") << "MPD" << unsupported + "MPD";
        QTest::newRow("empty") << "" << "Target output format is empty!";
    }
    void unlistedStoredFormatIsShownAndKept()
    {
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        const QString path = freshFolder(QStringLiteral("unlisted-format"));
        MCsAppSettings &s = MCsAppSettings::instance();
        const QString before = s.outputFormat();
        // The test's own settings file, holding the fixture's devices and the format.
        const QString organization = QStringLiteral("PurlwaveXTest");
        const QString application = QStringLiteral("UnlistedFormat");
        MCsAppSettings::setStoreNames(organization, application);
        const auto restore = qScopeGuard([&] {
            MCsAppSettings::setStoreNames(QString(), QString());
            s.setOutputFormat(before);
        });
        s.save();
        auto storedFormat = [&] {
            QSettings file(QSettings::NativeFormat, QSettings::UserScope, organization, application);
            return file.value(QStringLiteral("Audio/OutputFormat"), QStringLiteral("(missing)")).toString();
        };
        {
            QSettings file(QSettings::NativeFormat, QSettings::UserScope, organization, application);
            file.setValue(QStringLiteral("Audio/OutputFormat"), stored);
        }
        s.load();
        QCOMPARE(s.outputFormat(), stored);

        {
            MCsPurlwavePro w(true, false, QString());
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QComboBox *box = w.form()->cmbFormat;
            QCOMPARE(box->currentIndex(), -1);
            QCOMPARE(box->currentText(), stored);
            BoxCatcher boxes;
            QList<Qt::TextFormat> formats;
            boxes.whileOpen = [&](QMessageBox *b) { formats << b->textFormat(); };
            w.form()->btnContinue->click();
            QTRY_COMPARE(boxes.texts.size(), 1);
            QCOMPARE(boxes.texts.first(), refusal);
            QCOMPARE(formats.first(), Qt::PlainText);
            QVERIFY(w.isIdle());
            QCOMPARE(audioFiles(path), QStringList());
            // Still shown as stored after the refusal.
            QCOMPARE(box->currentText(), stored);
        } // leaving the window stores and saves what it shows
        QCOMPARE(s.outputFormat(), stored);
        QCOMPARE(storedFormat(), stored);

        // Picking a format (typed and confirmed, as the user does) stores it.
        {
            MCsPurlwavePro w(true, false, QString());
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QComboBox *box = w.form()->cmbFormat;
            QCOMPARE(box->currentText(), stored);
            // A text that names no format leaves the stored name in view.
            box->lineEdit()->setText(QStringLiteral("no such format"));
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            QCOMPARE(box->currentText(), stored);
            QCOMPARE(storedFormat(), stored);
            box->lineEdit()->setText(QStringLiteral("WAV"));
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
            QCOMPARE(box->currentData().toString(), QStringLiteral("WAV"));
            QCOMPARE(storedFormat(), QStringLiteral("WAV"));
        }
        QCOMPARE(storedFormat(), QStringLiteral("WAV"));
    }

    // A full disk ends the recording saying so (a 64 KiB tmpfs fills in well
    // under a second of 48 kHz stereo WAV), not as a fault of the program.
    void fullDiskEndsTheRecordingSayingSo()
    {
        const QString path = freshFolder(QStringLiteral("full-disk"));
        if (QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", path}) != 0)
            QSKIP("mounting a small tmpfs is not allowed here (needs root)");
        auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {path}); });
        MCsAppSettings::instance().setOutputDirectory(path);
        MCsPurlwavePro w(false, false, QString());
        w.form()->edtDirectory->setText(path);
        BoxCatcher boxes;
        w.form()->btnContinue->click();
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.texts.isEmpty(), 20000);
        waitIdle(w);
        QVERIFY2(boxes.texts.first().startsWith(QStringLiteral("The disk is full: ") + path),
                 qPrintable(boxes.texts.first()));
        QVERIFY(!boxes.texts.first().contains(QLatin1String("serious error")));
    }

    void stopPressedTwiceIsOneStop()
    {
        const QString folder = freshFolder(QStringLiteral("twice"));
        MCsPurlwavePro w(false, false, QString());
        const int summaries = countEntries(QStringLiteral("Recording stopped."));
        w.form()->btnContinue->click();
        QTest::qWait(1500);
        w.form()->btnStop->click();
        w.form()->btnStop->click();
        waitIdle(w);
        QTest::qWait(200);
        QCOMPARE(countEntries(QStringLiteral("Recording stopped.")), summaries + 1);
        const QStringList files = audioFiles(folder);
        QCOMPARE(files.size(), 1);
        QVERIFY(decode(files.first()).seconds > 1.0);
    }

    // Closing while recording leaves one valid file holding what was played up
    // to the close, also when the window was too busy to take the captured
    // audio in before it (capture goes on in its own thread meanwhile).
    void closingWhileRecordingLeavesValidFiles()
    {
        constexpr int kBeforeStallMs = 500;
        constexpr int kStallMs = 1500;
        const QString folder = freshFolder(QStringLiteral("closing"));
        qint64 shortestMs = 0;
        qint64 longestMs = 0;
        {
            MCsPurlwavePro w(false, false, QString());
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // A recording started before the sound server's first block
            // begins with that block (see startPauseResumeStop): the user
            // sees the waveform move first, and so does the test.
            auto *wave = dynamic_cast<MCsWaveformReverseWidget *>(w.waveform());
            QVERIFY(wave);
            QTRY_VERIFY_WITH_TIMEOUT(waveformShowsSound(*wave), 20000);

            QElapsedTimer outer;
            outer.start();
            w.form()->btnContinue->click();
            QElapsedTimer inner;
            inner.start();
            QVERIFY(!w.isIdle());
            QTest::qWait(kBeforeStallMs);
            // The window's thread is held, so nothing captured meanwhile has
            // been taken in when the close comes.
            QThread::msleep(kStallMs);
            shortestMs = inner.elapsed();
            w.close();
            longestMs = outer.elapsed();
            // The recording ended in order before the window went.
            QVERIFY(w.isIdle());
            QVERIFY(!w.isStopping());
            QCOMPARE(w.lastRecordedFiles().size(), 1);
        }
        const QStringList files = audioFiles(folder);
        QCOMPARE(files.size(), 1);
        const Decoded d = decode(files.first());
        // At least the time from the click to the close, less what the sound
        // server and the mixer still held at the close (bounded by half the
        // stall: losing the stall's audio lies outside); at most the time from
        // before the click to after the close, plus the part of a block the
        // first pump after the click brings from before it.
        const double lowest = (shortestMs - kStallMs / 2) / 1000.0;
        const double highest = longestMs / 1000.0 + 0.5;
        QVERIFY2(d.seconds >= lowest && d.seconds <= highest,
                 qPrintable(QStringLiteral("%1 s recorded, expected %2 .. %3 s")
                                .arg(d.seconds).arg(lowest).arg(highest)));
        QVERIFY(d.rms > 0.1);
    }

    void scheduledRunReportsWithoutBoxes_data()
    {
        QTest::addColumn<bool>("voiceToTextOn");
        QTest::newRow("voice-to-text off") << false;
        // A store from a setup with voice-to-text on: this build has no speech
        // model to wait for, so the recording must not wait for one either.
        QTest::newRow("voice-to-text on in the store") << true;
    }
    void scheduledRunReportsWithoutBoxes()
    {
        // Success: a short unattended recording starts within the automatic
        // start itself and reports code 0.
        QFETCH(bool, voiceToTextOn);
        const QString folder = freshFolder(QStringLiteral("scheduled-%1").arg(voiceToTextOn));
        MCsAppSettings::instance().setVoiceToTextEnabled(voiceToTextOn);
        const auto restore = qScopeGuard([] { MCsAppSettings::instance().setVoiceToTextEnabled(false); });
        m_reports.clear();
        {
            MCsPurlwavePro w(false, false, QStringLiteral("run-ok"));
            BoxCatcher boxes;
            w.startRecordingAsAuto();
            QVERIFY(!w.isIdle());
            QTest::qWait(1200);
            w.stopRecording(false, false, QString());
            waitIdle(w);
            QVERIFY(boxes.texts.isEmpty());
        }
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().runId, QStringLiteral("run-ok"));
        QCOMPARE(m_reports.first().code, 0);
        QCOMPARE(m_reports.first().status, QStringLiteral("success"));
        QCOMPARE(audioFiles(folder).size(), 1);
    }

    // A stage stuck while stopping: the window keeps painting (a timer keeps
    // firing), the stop ends within its bounds, and the run reports the loss.
    void stuckStageStopKeepsTheWindowResponsive()
    {
        const QString folder = freshFolder(QStringLiteral("stuck"));
        m_reports.clear();
        auto stage = QSharedPointer<HangingStage>::create();
        {
            MCsPurlwavePro w(false, false, QStringLiteral("run-stuck"));
            BoxCatcher boxes;
            w.startRecordingAsAuto();
            QVERIFY(!w.isIdle());
            auto stuck = QSharedPointer<MCsPLAudioPipeline>::create(QStringLiteral("stuck"), 50, 9600, 200);
            stuck->setPostProcessor(stage);
            stuck->start();
            QVERIFY(w.pipelineManager());
            w.pipelineManager()->addPipeline(QStringLiteral("stuck"), stuck);
            QTRY_VERIFY_WITH_TIMEOUT(stage->entered, 10000);
            QTest::qWait(500);

            int ticks = 0;
            QTimer ticker;
            connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
            ticker.start(50);
            QElapsedTimer timer;
            timer.start();
            w.stopRecording(false, false, QString());
            QVERIFY(w.isStopping());
            QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), 60000);
            const qint64 took = timer.elapsed();
            QVERIFY2(took >= MCsPLBoundedStop::kStallMs, qPrintable(QString::number(took)));
            QVERIFY2(took < 60000, qPrintable(QString::number(took)));
            // A stop on the interface thread would let the timer fire once at most.
            QVERIFY2(ticks >= 20, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(took)));
            QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
            QCOMPARE(w.lastRecordedFiles().size(), 1);
        }
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().runId, QStringLiteral("run-stuck"));
        QCOMPARE(m_reports.first().code, 9394);
        QCOMPARE(m_reports.first().status, QStringLiteral("failure"));
        QVERIFY2(m_reports.first().message.contains(QStringLiteral("made no progress")),
                 qPrintable(m_reports.first().message));
        // The working pipeline still closed its file in order.
        const QStringList files = audioFiles(folder);
        QCOMPARE(files.size(), 1);
        QVERIFY(decode(files.first()).seconds > 0.3);
    }

    // A source that disappears mid-recording (its sink unloaded, or the
    // microphone's source removed): the recording ends at once with the
    // reason, the audio before the loss stays in the file, a scheduled run
    // reports failure and a manual one shows the loss in one box (not a
    // device-list note besides) and logs it.
    void lostSourceEndsTheRecording_data()
    {
        QTest::addColumn<bool>("microphone");
        QTest::addColumn<bool>("scheduled");
        QTest::addColumn<QString>("reasonPart");
        QTest::newRow("PC sound, scheduled") << false << true << QStringLiteral("PC sound capture stopped");
        QTest::newRow("PC sound, manual") << false << false << QStringLiteral("PC sound capture stopped");
        QTest::newRow("microphone, scheduled") << true << true << QStringLiteral("Microphone capture stopped");
        QTest::newRow("microphone, manual") << true << false << QStringLiteral("Microphone capture stopped");
    }
    void lostSourceEndsTheRecording()
    {
        QFETCH(bool, microphone);
        QFETCH(bool, scheduled);
        QFETCH(QString, reasonPart);
        const QString tag = QStringLiteral("%1%2").arg(microphone ? "mic" : "pc").arg(scheduled ? "run" : "manual");
        const QString folder = freshFolder(QStringLiteral("lost-") + tag);
        // Devices of this test alone: unloading the fixture's own would break
        // the tests after it.
        const QString sink = QStringLiteral("mcs_lost_") + tag;
        const QString mic = sink + QStringLiteral("_mic");
        QStringList modules;
        const QString previousMic = MCsAppSettings::instance().inputMicDevID();
        auto pactl = [](const QStringList &args) {
            QProcess p;
            p.start(QStringLiteral("pactl"), args);
            p.waitForFinished(10000);
            return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).trimmed() : QString();
        };
        auto cleanup = qScopeGuard([&] {
            for (const QString &m : std::as_const(modules))
                pactl({QStringLiteral("unload-module"), m});
            MCsAppSettings &s = MCsAppSettings::instance();
            s.setRecordFromType(1);
            s.setOutputAudioPCDevID(QLatin1String(kSpeaker));
            s.setInputMicDevID(previousMic);
        });
        modules << pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"), "sink_name=" + sink});
        QVERIFY(!modules.last().isEmpty());
        if (microphone) {
            modules << pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                              "source_name=" + mic, "master=" + sink + ".monitor"});
            QVERIFY(!modules.last().isEmpty());
        }
        const QString lostModule = modules.last();
        // Stopped (by its destructor) before the test's sink is unloaded by the
        // clean-up above; a tone left playing would move to the fixture's
        // speaker and sound into later tests.
        TonePlayer tone;
        QVERIFY(tone.start(sink, 60, 440, 0.5));
        MCsAppSettings &s = MCsAppSettings::instance();
        if (microphone) {
            s.setRecordFromType(2);
            s.setInputMicDevID(mic);
        } else {
            s.setOutputAudioPCDevID(sink);
        }
        m_reports.clear();
        double recordedBeforeLoss = 0;
        QStringList boxTexts;
        {
            MCsPurlwavePro w(false, false, scheduled ? QStringLiteral("run-lost") : QString());
            BoxCatcher boxes;
            QTest::qWait(1500); // let capture deliver before recording
            QElapsedTimer recording;
            if (scheduled)
                w.startRecordingAsAuto();
            else
                w.form()->btnContinue->click();
            recording.start();
            QVERIFY(!w.isIdle());
            QTest::qWait(2500);
            recordedBeforeLoss = recording.elapsed() / 1000.0;
            QProcess unload;
            unload.start(QStringLiteral("pactl"), {QStringLiteral("unload-module"), lostModule});
            QVERIFY(unload.waitForFinished(10000) && unload.exitCode() == 0);
            modules.removeAll(lostModule);
            QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), 30000);
            QTest::qWait(200);
            boxTexts = boxes.texts;
        }
        const QStringList files = audioFiles(folder);
        QCOMPARE(files.size(), 1);
        const Decoded d = decode(files.first());
        // The audio before the loss is whole; capture did not go on with silence.
        QVERIFY2(d.seconds >= recordedBeforeLoss - 1.0 && d.seconds <= recordedBeforeLoss + 3.0,
                 qPrintable(QStringLiteral("decoded %1 s, %2 s recorded before the loss")
                                .arg(d.seconds).arg(recordedBeforeLoss)));
        // The tone reached the file up to the loss (the microphone's processor
        // may lower a steady tone, but not to silence).
        QVERIFY2(d.rms > (microphone ? 0.02 : 0.1), qPrintable(QString::number(d.rms)));
        if (scheduled) {
            QCOMPARE(m_reports.size(), 1);
            QCOMPARE(m_reports.first().code, 9394);
            QCOMPARE(m_reports.first().status, QStringLiteral("failure"));
            QVERIFY2(m_reports.first().message.contains(reasonPart), qPrintable(m_reports.first().message));
        } else {
            QVERIFY(m_reports.isEmpty());
            const QString shown = boxTexts.join(QLatin1Char('|'));
            QVERIFY2(shown.contains(QStringLiteral("an audio source was lost")) && shown.contains(reasonPart),
                     qPrintable(shown));
            // One box says it: the device list's own note would stack on it.
            QVERIFY2(boxTexts.size() == 1, qPrintable(shown));
        }
        // The activity log's newest entries name the loss and its reason.
        bool logged = false;
        for (const auto &e : MCsUserOpLogManager::instance().recent(5))
            logged = logged || (e.event.contains(QStringLiteral("an audio source was lost")) && e.event.contains(reasonPart));
        QVERIFY(logged);
    }

    // The reason a lost source gives is in the window's language, as the rest
    // of its box and of the activity log's entry: a PC sound device and a
    // microphone unplugged during a recording, in German and in French.
    void lostSourceIsToldInTheInterfaceLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("microphone");
        QTest::newRow("German, PC sound") << QStringLiteral("de") << false;
        QTest::newRow("German, microphone") << QStringLiteral("de") << true;
        QTest::newRow("French, microphone") << QStringLiteral("fr") << true;
    }
    void lostSourceIsToldInTheInterfaceLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, microphone);
        const QString tag = language + (microphone ? QStringLiteral("_mic") : QStringLiteral("_pc"));
        freshFolder(QStringLiteral("told-") + tag);
        const QString sink = QStringLiteral("mcs_told_") + tag;
        const QString mic = sink + QStringLiteral("_mic");
        QStringList modules;
        const QString previousMic = MCsAppSettings::instance().inputMicDevID();
        auto pactl = [](const QStringList &args) {
            QProcess p;
            p.start(QStringLiteral("pactl"), args);
            p.waitForFinished(10000);
            return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).trimmed() : QString();
        };
        auto cleanup = qScopeGuard([&] {
            for (const QString &m : std::as_const(modules))
                pactl({QStringLiteral("unload-module"), m});
            MCsAppSettings &s = MCsAppSettings::instance();
            s.setRecordFromType(1);
            s.setOutputAudioPCDevID(QLatin1String(kSpeaker));
            s.setInputMicDevID(previousMic);
            s.setLanguage(QStringLiteral("en"));
            MCsPurlwavePro::applyLanguage(QStringLiteral("en"));
        });
        modules << pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"), "sink_name=" + sink});
        QVERIFY(!modules.last().isEmpty());
        if (microphone) {
            modules << pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                              "source_name=" + mic, "master=" + sink + ".monitor"});
            QVERIFY(!modules.last().isEmpty());
        }
        const QString lostModule = modules.last();
        TonePlayer tone; // stopped before the sink goes (see lostSourceEndsTheRecording)
        QVERIFY(tone.start(sink, 60, 440, 0.5));
        MCsAppSettings &s = MCsAppSettings::instance();
        if (microphone) {
            s.setRecordFromType(2);
            s.setInputMicDevID(mic);
        } else {
            s.setOutputAudioPCDevID(sink);
        }
        QString description;
        for (const MCsMicDevice &d : MCsWindowDevices::microphones())
            if (QString::fromUtf8(d.id()) == mic)
                description = d.description();
        QVERIFY(!microphone || !description.isEmpty());
        const auto reason = [&] {
            return microphone
                ? MCsCaptureEndTexts::microphoneGone(description)
                : MCsCaptureEndTexts::pcSoundEnded(MCsLoopbackStream::EndCause::EndpointRemoved, QString());
        };
        const QString english = MCsRecordingTexts::sourceLost(reason());
        s.setLanguage(language);
        MCsPurlwavePro::applyLanguage(language);
        const QString told = reason();
        const QString expected = MCsRecordingTexts::sourceLost(told);
        QVERIFY2(expected != english, qPrintable(expected));
        QStringList boxTexts;
        {
            MCsPurlwavePro w(false, false, QString());
            BoxCatcher boxes;
            QTest::qWait(1500); // let capture deliver before recording
            w.form()->btnContinue->click();
            QVERIFY(!w.isIdle());
            QTest::qWait(1500);
            QProcess unload;
            unload.start(QStringLiteral("pactl"), {QStringLiteral("unload-module"), lostModule});
            QVERIFY(unload.waitForFinished(10000) && unload.exitCode() == 0);
            modules.removeAll(lostModule);
            QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(boxes.texts.contains(expected), 5000);
            boxTexts = boxes.texts;
        }
        QVERIFY2(!boxTexts.join(QLatin1Char('|')).contains(QStringLiteral("capture stopped")),
                 qPrintable(boxTexts.join(QLatin1Char('|'))));
        bool logged = false;
        for (const auto &e : MCsUserOpLogManager::instance().recent(5))
            logged = logged || e.event.contains(told);
        QVERIFY(logged);
    }

    // During a scheduled run the window stays usable: what the user asks for
    // by a click (a help note, a folder that cannot be opened) is shown,
    // while the run's own refusals only go to the log and the report.
    void userClicksAreAnsweredDuringARun()
    {
        const QString missing = m_tmp.filePath(QStringLiteral("not-there"));
        MCsAppSettings::instance().setOutputDirectory(missing);
        m_reports.clear();
        {
            MCsPurlwavePro w(false, false, QStringLiteral("run-clicks"));
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            BoxCatcher boxes;
            MCsPurlwaveProForm *ui = w.form();
            ui->tbtnV2THelp->click();
            QCOMPARE(boxes.texts, QStringList{MCsWindowDialogs::helpText(MCsWindowDialogs::VoiceToTextHelp)});
            ui->m_volumeSilentNote->click();
            QCOMPARE(boxes.texts.size(), 2);
            QCOMPARE(boxes.texts.last(), MCsWindowDialogs::helpText(MCsWindowDialogs::VolumeHelp));
            QCOMPARE(QDir::fromNativeSeparators(ui->edtDirectory->text()), missing);
            ui->btnOpenFolder->click();
            QCOMPARE(boxes.texts.size(), 3);
            QCOMPARE(boxes.texts.last(), QStringLiteral("Target output folder is not accessible:  %1")
                                             .arg(ui->edtDirectory->text()));
            // The run's own start, refused for the same folder, is said in a
            // box as well: the window stays in front of the user after the run.
            w.startRecordingAsAuto();
            waitIdle(w);
            QTRY_COMPARE(boxes.texts.size(), 4);
            QCOMPARE(boxes.texts.last(), QStringLiteral("Target output folder is not accessible:  %1")
                                             .arg(ui->edtDirectory->text()));
        }
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().code, 9394);
    }

    // A folder name is the user's text: the box a click on "open folder"
    // raises for it shows it as typed, markup and all, not as rich text.
    void unopenableFolderIsNamedAsPlainText()
    {
        const QString missing = m_tmp.filePath(QStringLiteral("<b>bold<i>gone<img src=x>"));
        MCsAppSettings::instance().setOutputDirectory(missing);
        MCsPurlwavePro w(true, false, QString());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(QDir::fromNativeSeparators(w.form()->edtDirectory->text()), missing);
        BoxCatcher boxes;
        QList<Qt::TextFormat> formats;
        boxes.whileOpen = [&](QMessageBox *b) { formats << b->textFormat(); };
        w.form()->btnOpenFolder->click();
        QTRY_COMPARE(boxes.texts.size(), 1);
        QCOMPARE(formats.first(), Qt::PlainText);
        QCOMPARE(boxes.texts.first(),
                 QStringLiteral("Target output folder is not accessible:  %1").arg(w.form()->edtDirectory->text()));
        QVERIFY(boxes.texts.first().contains(QStringLiteral("<b>bold<i>gone<img src=x>")));
    }

    void scheduledRunFailuresReport9394_data()
    {
        QTest::addColumn<bool>("unusableFolder");
        QTest::addColumn<QString>("reasonPart");
        QTest::newRow("start refused") << true << QStringLiteral("Target output folder is not accessible");
        QTest::newRow("no file written") << false << QStringLiteral("No audio file was written.");
    }
    void scheduledRunFailuresReport9394()
    {
        QFETCH(bool, unusableFolder);
        QFETCH(QString, reasonPart);
        // Stopped at once, a run ends before any sound reached the encoder,
        // unless the capture delivered a block in the instant between the
        // start and the stop: a stop keeps what was captured up to it, so
        // that run wrote a file and succeeds. It is checked as such and the
        // run is tried again until one ends with nothing written.
        constexpr int kAttempts = 20;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            QString folder;
            if (unusableFolder)
                MCsAppSettings::instance().setOutputDirectory(m_tmp.filePath(QStringLiteral("absent")));
            else
                folder = freshFolder(QStringLiteral("nofile-%1").arg(attempt));
            m_reports.clear();
            {
                MCsPurlwavePro w(false, false, QStringLiteral("run-bad"));
                BoxCatcher boxes;
                w.startRecordingAsAuto();
                if (!unusableFolder) {
                    QVERIFY(!w.isIdle());
                    w.stopRecording(false, false, QString());
                }
                waitIdle(w);
                QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
            }
            QCOMPARE(m_reports.size(), 1);
            QCOMPARE(m_reports.first().runId, QStringLiteral("run-bad"));
            if (!unusableFolder && !audioFiles(folder).isEmpty()) {
                QCOMPARE(m_reports.first().code, 0);
                QCOMPARE(m_reports.first().status, QStringLiteral("success"));
                continue;
            }
            QCOMPARE(m_reports.first().code, 9394);
            QCOMPARE(m_reports.first().status, QStringLiteral("failure"));
            QVERIFY2(m_reports.first().message.contains(reasonPart), qPrintable(m_reports.first().message));
            return;
        }
        QFAIL("every run stopped at once took in sound before its stop");
    }
};

MCS_SOUND_TEST_MAIN(TestPulseMainWindow)
#include "tst_pulse_main_window.moc"
