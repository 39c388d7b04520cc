// Voice-to-text from the main window on the private sound server: espeak-ng
// speech plays into the speaker sink, the window records its loopback with
// the real libwhisper.so and the tiny model, and the audio files and their
// .srt subtitles are checked against FFmpeg's measure of each file. Also: the
// recorder without libwhisper.so, scheduled runs that start recording
// whether or not the model loads, and a run's window that asks as any other
// once the run is reported.
#include "../voice/support/MCsTinyWhisperModel.h"
#include "platform/system/MCsSystemMemory.h"
#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/MCsStartupCoordinator.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsRunReport.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"
#include "recorder/voice/MCsSubtitlePanel.h"
#include "recorder/voice/MCsVoice2TextController.h"
#include "recorder/widgets/MCsOverlayMask.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include "tests/support/SoundTestMain.h"

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
constexpr const char *kNoWhisperChild = "MCS_NO_WHISPER_CHILD";
// Recording positions in a file and FFmpeg's measure of it may differ by a
// block or two of capture.
constexpr qint64 kToleranceMs = 300;

// Duration of a media file in milliseconds as ffprobe measures it, -1 on failure.
qint64 probeMs(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                        QStringLiteral("format=duration"), QStringLiteral("-of"),
                                        QStringLiteral("default=noprint_wrappers=1:nokey=1"), path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    bool ok = false;
    const double s = QString::fromUtf8(p.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? qRound64(s * 1000.0) : -1;
}

QStringList filesIn(const QString &dir, const QString &pattern)
{
    QStringList out;
    for (const QFileInfo &fi : QDir(dir).entryInfoList({pattern}, QDir::Files, QDir::Name))
        out << fi.absoluteFilePath();
    return out;
}

struct SrtEntry
{
    int number = 0;
    qint64 startMs = 0;
    qint64 endMs = 0;
    QString text;
};

// Parses a SubRip file strictly; on a malformed file returns false with the reason.
bool parseSrt(const QString &path, QList<SrtEntry> &entries, QString &why)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("cannot open");
        return false;
    }
    const QString all = QString::fromUtf8(f.readAll());
    static const QRegularExpression timeLine(
        QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d),(\\d\\d\\d) --> (\\d\\d):(\\d\\d):(\\d\\d),(\\d\\d\\d)$"));
    const QStringList blocks = all.trimmed().split(QStringLiteral("\n\n"));
    for (const QString &block : blocks) {
        const QStringList lines = block.split(QLatin1Char('\n'));
        if (lines.size() < 3) {
            why = QStringLiteral("short entry: ") + block;
            return false;
        }
        SrtEntry e;
        bool ok = false;
        e.number = lines[0].toInt(&ok);
        const QRegularExpressionMatch m = timeLine.match(lines[1]);
        if (!ok || !m.hasMatch()) {
            why = QStringLiteral("bad entry head: ") + block;
            return false;
        }
        auto ms = [&m](int first) {
            return ((m.captured(first).toLongLong() * 60 + m.captured(first + 1).toLongLong()) * 60
                    + m.captured(first + 2).toLongLong())
                * 1000
                + m.captured(first + 3).toLongLong();
        };
        e.startMs = ms(1);
        e.endMs = ms(5);
        e.text = lines.mid(2).join(QLatin1Char('\n'));
        entries << e;
    }
    return true;
}

} // namespace

class TestPulseVoiceToText : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    std::unique_ptr<QProcess> m_player;
    QString m_model;
    QList<MCsRunResult> m_reports;

    QString freshFolder(const QString &name)
    {
        return freshOutputFolder(m_tmp, name);
    }

    static void waitIdle(MCsPurlwavePro &w)
    {
        // Stopping waits, within its bound, for recognition still queued.
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), 120000);
    }

    // Every audio file has exactly one valid .srt of the same base name whose
    // cues are numbered from 1, lie inside the file's duration and carry the
    // model's text; no .srt is left without its audio file.
    static void checkSubtitles(const QString &folder, int expectedAudioFiles)
    {
        const QStringList audio = filesIn(folder, QStringLiteral("*.wav"));
        const QStringList srts = filesIn(folder, QStringLiteral("*.srt"));
        QVERIFY2(audio.size() == expectedAudioFiles, qPrintable(audio.join(QLatin1Char(' '))));
        QVERIFY2(srts.size() == audio.size(), qPrintable(QDir(folder).entryList(QDir::Files).join(QLatin1Char(' '))));
        const QString text = QString::fromUtf8(MCsTinyWhisperModel::kText).trimmed();
        for (const QString &a : audio) {
            const QFileInfo fi(a);
            const QString srt = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".srt");
            QVERIFY2(srts.contains(srt), qPrintable(srt));
            const qint64 duration = probeMs(a);
            QVERIFY2(duration > 0, qPrintable(a));
            QList<SrtEntry> entries;
            QString why;
            QVERIFY2(parseSrt(srt, entries, why), qPrintable(srt + QStringLiteral(": ") + why));
            QVERIFY(!entries.isEmpty());
            qint64 previousEnd = 0;
            for (int i = 0; i < entries.size(); ++i) {
                const SrtEntry &e = entries[i];
                const QString where = QStringLiteral("%1 entry %2 (%3-%4 ms, file %5 ms)")
                                          .arg(fi.fileName())
                                          .arg(e.number)
                                          .arg(e.startMs)
                                          .arg(e.endMs)
                                          .arg(duration);
                QVERIFY2(e.number == i + 1, qPrintable(where));
                QVERIFY2(e.startMs < e.endMs, qPrintable(where));
                QVERIFY2(e.startMs >= previousEnd, qPrintable(where));
                QVERIFY2(e.endMs <= duration + kToleranceMs, qPrintable(where));
                QVERIFY2(e.text == text, qPrintable(where + QStringLiteral(": ") + e.text));
                previousEnd = e.endMs;
            }
            // The model answers every chunk with a cue at 0-2 s of that chunk,
            // so the first file's first cue is at its start. (Later chunks may
            // be cut short by the bounded stop on a loaded machine; their cues
            // are still checked to lie inside their own file's time above.)
            if (a == audio.first())
                QVERIFY2(entries.first().startMs <= kToleranceMs,
                         qPrintable(fi.fileName() + QStringLiteral(" first cue at %1 ms").arg(entries.first().startMs)));
        }
    }

private slots:
    void init()
    {
        clearEndedEventLoop();
        m_reports.clear();
    }

    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // A few sentences of espeak-ng speech, repeated, into the speaker sink.
        const QString wav = m_tmp.filePath(QStringLiteral("speech.wav"));
        const QString raw = m_tmp.filePath(QStringLiteral("speech.raw"));
        QVERIFY(writeSpeechRaw(
            wav, raw,
            QStringLiteral("The quick brown fox jumps over the lazy dog. Recording a meeting with "
                           "subtitles written while it runs. Hello world, this is a test."),
            40));
        m_player = playRawInto(kSpeaker, raw);
        QVERIFY(m_player->waitForStarted(5000));

        // The tiny model, where a user's downloaded models go.
        m_model = QDir(userModelsDir()).filePath(QStringLiteral("ggml-tiny-test.bin"));
        QVERIFY(MCsTinyWhisperModel::write(m_model));

        MCsAppSettings &s = MCsAppSettings::instance();
        recordSpeakerAsWav(kSpeaker, 2); // no slicing unless a test asks
        s.setVoiceToTextLanguage(QStringLiteral("en"));
        s.setVoiceToTextEnabled(false);
        MCsRunReport::setReporter([this](const MCsRunResult &r) {
            m_reports << r;
            return true;
        });
    }

    void cleanupTestCase()
    {
        stopPlayer(m_player);
        MCsRunReport::setReporter({});
        MCsAppSettings::instance().setVoiceToTextEnabled(false);
    }

    // A start with voice-to-text stored on but no usable model shows the
    // window first and then the readiness check's box over it; voice-to-text
    // is switched off. A usable model loads once the window is up, no box.
    void startupWithoutUsableModelShowsTheWindowFirst_data()
    {
        QTest::addColumn<QString>("modelName");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QString>("box");
        QTest::newRow("no model chosen") << QString() << false << QStringLiteral("Voice-to-Text model path is empty.");
        QTest::newRow("model file gone") << QStringLiteral("gone.bin") << false << QStringLiteral("Voice-to-Text model file does not exist.");
        QTest::newRow("model present") << QStringLiteral("present") << true << QString();
    }
    void startupWithoutUsableModelShowsTheWindowFirst()
    {
        QFETCH(QString, modelName);
        QFETCH(bool, loads);
        QFETCH(QString, box);
        if (qEnvironmentVariableIsSet(kNoWhisperChild))
            QSKIP("runs in the parent only");
        MCsAppSettings &s = MCsAppSettings::instance();
        freshFolder(QStringLiteral("startup-model"));
        s.setVoiceToTextModelPath(loads ? m_model : modelName.isEmpty() ? QString() : m_tmp.filePath(modelName));
        s.setVoiceToTextEnabled(true);
        const auto restore = qScopeGuard([] { MCsAppSettings::instance().setVoiceToTextEnabled(false); });
        // Boxes are caught from before the window exists: one shown while it
        // is built would come before any window.
        BoxCatcher boxes;
        MCsPurlwavePro w(false, false, QString());
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCheckBox *voiceSwitch = w.form()->m_cbEnableVoice2Text;
        if (loads) {
            QTRY_VERIFY_WITH_TIMEOUT(w.voiceController()->isInitialized(), 60000);
            QVERIFY(voiceSwitch->isChecked());
            QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
        } else {
            QTRY_COMPARE(boxes.texts.size(), 1);
            QVERIFY2(boxes.texts.first().startsWith(box), qPrintable(boxes.texts.first()));
            QCOMPARE(boxes.overVisibleWindow, QList<bool>{true});
            QTRY_VERIFY(!voiceSwitch->isChecked());
            QVERIFY(!w.voiceController()->isInitialized());
            // The user can still pick a model with the switch.
            QVERIFY(voiceSwitch->isEnabled());
            // The stored choice agrees with the switch, and a recording
            // neither transcribes nor opens an empty Live Subtitles panel.
            QVERIFY(!s.voiceToTextEnabled());
            QTest::qWait(1000); // let the loopback deliver, as in the other recordings
            w.form()->btnContinue->click();
            QVERIFY(!w.isIdle());
            QVERIFY(!w.subtitlePanel()->isVisible());
            QTest::qWait(1000);
            w.form()->btnStop->click();
            waitIdle(w);
            QVERIFY(!w.subtitlePanel()->isVisible());
            QCOMPARE(boxes.texts.size(), 1);
        }
    }

    // The switch loads the model found in the model folder, a recording writes
    // its audio and one .srt per audio file, and the window hears every cue.
    // Sliced, each slice's subtitles are timed from that slice's start.
    void recordingWritesSubtitles_data()
    {
        QTest::addColumn<int>("sliceSeconds");
        QTest::addColumn<int>("recordMs");
        QTest::addColumn<int>("audioFiles");
        QTest::newRow("one file") << 0 << 6000 << 1;
        QTest::newRow("5 s slices") << 5 << 12500 << 3;
    }
    void recordingWritesSubtitles()
    {
        QFETCH(int, sliceSeconds);
        QFETCH(int, recordMs);
        QFETCH(int, audioFiles);
        if (qEnvironmentVariableIsSet(kNoWhisperChild))
            QSKIP("runs in the parent only");
        MCsAppSettings &s = MCsAppSettings::instance();
        const QString folder = freshFolder(QStringLiteral("subtitles-%1").arg(sliceSeconds));
        s.setLimitType(sliceSeconds > 0 ? 0 : 2);
        s.setLimitTimeSeconds(sliceSeconds);
        const auto restore = qScopeGuard([] {
            MCsAppSettings::instance().setLimitType(2);
            MCsAppSettings::instance().setVoiceToTextEnabled(false);
        });
        bool listed = false;
        for (const MCsLocalModelFile &m : MCsVoice2TextController::listLocalModels())
            listed = listed || QFileInfo(m.absoluteFilePath) == QFileInfo(m_model);
        QVERIFY(listed);
        s.setVoiceToTextModelPath(m_model);
        s.setVoiceToTextEnabled(false);

        MCsPurlwavePro w(false, false, QString());
        w.show();
        BoxCatcher boxes;
        MCsPurlwaveProForm *ui = w.form();
        QVERIFY(ui->m_cbEnableVoice2Text->isEnabled());
        QVERIFY(!ui->m_cbEnableVoice2Text->isChecked());
        {
            // The switch opens the settings on the Voice to Text tab; its OK loads the model.
            ModalDriver<MCsSettingsDialog> dialog([](MCsSettingsDialog *d) {
                d->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
            });
            ui->m_cbEnableVoice2Text->click();
            QVERIFY(dialog.seen);
            QVERIFY2(dialog.boxes.isEmpty(), qPrintable(dialog.boxes.join(QLatin1Char('|'))));
        }
        QVERIFY(ui->m_cbEnableVoice2Text->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(w.voiceController()->isInitialized(), 60000);
        QVERIFY(s.voiceToTextEnabled());
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));

        QSignalSpy segments(&w, &MCsPurlwavePro::voice2TextSegment);
        QSignalSpy allAtStop(&w, &MCsPurlwavePro::voice2TextAllResults);
        QTest::qWait(1500); // let the loopback stream deliver, as in the window tests
        ui->btnContinue->click();
        QVERIFY(!w.isIdle());
        QTest::qWait(recordMs);
        ui->btnStop->click();
        waitIdle(w);
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));

        QVERIFY(!segments.isEmpty());
        const auto seg = segments.first().first().value<MCsVoiceSegment>();
        QCOMPARE(seg.text.trimmed(), QString::fromUtf8(MCsTinyWhisperModel::kText).trimmed());
        QTRY_COMPARE_WITH_TIMEOUT(allAtStop.size(), 1, 30000);
        QVERIFY(!allAtStop.first().first().value<QList<MCsVoiceSegment>>().isEmpty());
        QCOMPARE(w.lastRecordedFiles().size(), audioFiles);
        checkSubtitles(folder, audioFiles);
    }

    // Two recordings in a row: at the end of the second the subtitle panel
    // holds the second recording's segments only, though the recogniser's
    // list still carries the first's (a longer one, with cues at later times).
    void secondRecordingPanelShowsItsOwnSegments()
    {
        if (qEnvironmentVariableIsSet(kNoWhisperChild))
            QSKIP("runs in the parent only");
        MCsAppSettings &s = MCsAppSettings::instance();
        freshFolder(QStringLiteral("two-in-a-row"));
        s.setVoiceToTextModelPath(m_model);
        s.setVoiceToTextEnabled(true);
        const auto restore = qScopeGuard([] { MCsAppSettings::instance().setVoiceToTextEnabled(false); });
        MCsPurlwavePro w(false, false, QString());
        w.show();
        BoxCatcher boxes;
        QTRY_VERIFY_WITH_TIMEOUT(w.voiceController()->isInitialized(), 60000);
        QSignalSpy allAtStop(&w, &MCsPurlwavePro::voice2TextAllResults);
        QTest::qWait(1500);
        for (int recordMs : {12500, 4000}) {
            w.form()->btnContinue->click();
            QVERIFY(!w.isIdle());
            QTest::qWait(recordMs);
            w.form()->btnStop->click();
            waitIdle(w);
            QTRY_VERIFY_WITH_TIMEOUT(!allAtStop.isEmpty(), 30000);
            allAtStop.clear();
        }
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
        const quint64 second = w.voiceController()->currentSession();
        const QList<MCsVoiceSegment> shown = w.subtitlePanel()->segments();
        QVERIFY(!shown.isEmpty());
        for (const MCsVoiceSegment &seg : shown)
            QVERIFY2(seg.session == second, qPrintable(QStringLiteral("%1-%2 ms of session %3, now %4")
                                                           .arg(seg.startMs).arg(seg.endMs).arg(seg.session).arg(second)));
        // The 4 s recording's cues lie within its own time.
        for (const MCsVoiceSegment &seg : shown)
            QVERIFY2(seg.startMs < 4000 + kToleranceMs, qPrintable(QString::number(seg.startMs)));
    }

    // Without libwhisper.so beside the program the recorder still starts and
    // records, and the switch is off and says why. The loaded library cannot
    // be taken back from this process, so a copy of this test program in a
    // folder of its own runs the check.
    void recordsWithoutWhisperLibrary()
    {
        if (qEnvironmentVariableIsSet(kNoWhisperChild)) {
            QVERIFY(!QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/libwhisper.so")));
            const QString folder = freshFolder(QStringLiteral("no-whisper"));
            MCsAppSettings::instance().setVoiceToTextModelPath(m_model);
            MCsAppSettings::instance().setVoiceToTextEnabled(true); // a store from a setup that had it
            MCsPurlwavePro w(false, false, QString());
            w.show();
            BoxCatcher boxes;
            QCheckBox *sw = w.form()->m_cbEnableVoice2Text;
            QVERIFY(!w.voiceController()->isWhisperAvailable());
            QVERIFY(!sw->isEnabled());
            QVERIFY(!sw->isChecked());
            QVERIFY2(sw->toolTip().contains(QStringLiteral("Failed to load libwhisper.so"))
                         && sw->toolTip().contains(QStringLiteral("libwhisper.so")),
                     qPrintable(sw->toolTip()));
            QTest::qWait(1500);
            w.form()->btnContinue->click();
            QVERIFY(!w.isIdle());
            // Nothing transcribes, so no Live Subtitles panel opens.
            QVERIFY(!w.subtitlePanel()->isVisible());
            QTest::qWait(2000);
            w.form()->btnStop->click();
            waitIdle(w);
            QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
            const QStringList audio = filesIn(folder, QStringLiteral("*.wav"));
            QCOMPARE(audio.size(), 1);
            QVERIFY(probeMs(audio.first()) > 1000);
            QVERIFY(filesIn(folder, QStringLiteral("*.srt")).isEmpty());
            return;
        }
        QTemporaryDir alone;
        QVERIFY(alone.isValid());
        const QString copy = alone.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kNoWhisperChild), QStringLiteral("1"));
        env.insert(QStringLiteral("HOME"), alone.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), alone.filePath(QStringLiteral("home/config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), alone.filePath(QStringLiteral("home/data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), alone.filePath(QStringLiteral("home/cache")));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(copy, {QStringLiteral("recordsWithoutWhisperLibrary")});
        QVERIFY(child.waitForStarted(10000));
        const bool finished = child.waitForFinished(300000);
        const QByteArray out = child.readAll();
        if (!finished)
            child.kill();
        QVERIFY2(finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, out.constData());
    }

    // A scheduled run with voice-to-text on starts recording within the
    // start-up bound whether the model loads or is missing; a missing model
    // turns voice-to-text off and the run still succeeds.
    void scheduledRunStartsWhetherOrNotTheModelLoads_data()
    {
        QTest::addColumn<bool>("modelPresent");
        QTest::newRow("model present") << true;
        QTest::newRow("model missing") << false;
    }
    void scheduledRunStartsWhetherOrNotTheModelLoads()
    {
        QFETCH(bool, modelPresent);
        if (qEnvironmentVariableIsSet(kNoWhisperChild))
            QSKIP("runs in the parent only");
        MCsAppSettings &s = MCsAppSettings::instance();
        const QString folder = freshFolder(QStringLiteral("scheduled-%1").arg(modelPresent));
        s.setVoiceToTextModelPath(modelPresent ? m_model : m_tmp.filePath(QStringLiteral("gone.bin")));
        s.setVoiceToTextEnabled(true);
        const auto restore = qScopeGuard([] { MCsAppSettings::instance().setVoiceToTextEnabled(false); });
        {
            MCsPurlwavePro w(false, false, QStringLiteral("run-voice"));
            BoxCatcher boxes;
            QElapsedTimer started;
            started.start();
            if (!modelPresent)
                QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[AutoStart\\] V2T skipped: ")));
            w.startRecordingAsAuto();
            QTRY_VERIFY_WITH_TIMEOUT(!w.isIdle(), MCsStartupCoordinator::kDefaultTimeoutMs + 10000);
            QVERIFY2(started.elapsed() < MCsStartupCoordinator::kDefaultTimeoutMs + 10000,
                     qPrintable(QString::number(started.elapsed())));
            QCOMPARE(w.voiceController()->isInitialized(), modelPresent);
            QCOMPARE(s.voiceToTextEnabled(), modelPresent);
            QTest::qWait(1500);
            w.stopRecording(false, false, QString());
            waitIdle(w);
            QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
        }
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().runId, QStringLiteral("run-voice"));
        QCOMPARE(m_reports.first().code, 0);
        QCOMPARE(filesIn(folder, QStringLiteral("*.wav")).size(), 1);
    }

    // Once its scheduled run is reported, a window the run opened is an
    // ordinary one: switching voice-to-text on with a model too big for the
    // memory asks "Do you want to continue?" instead of turning the switch
    // off unasked, and the answer counts. No leaves voice-to-text off; Yes
    // loads the model, and a load that then fails says why in a box.
    void reportedRunWindowAsksBeforeABigModel_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void reportedRunWindowAsksBeforeABigModel()
    {
        QFETCH(bool, yes);
        if (qEnvironmentVariableIsSet(kNoWhisperChild))
            QSKIP("runs in the parent only");
        MCsAppSettings &s = MCsAppSettings::instance();
        const QString folder = freshFolder(QStringLiteral("reported-run-%1").arg(yes));
        s.setVoiceToTextEnabled(false);
        s.setVoiceToTextModelPath(m_model);
        // The tiny model with a hole after it: by its size (the estimate the
        // check goes by) far more than this machine has free, while the disk
        // holds only the tiny model. Loading reads the model, then fails on
        // the hole's zeros.
        const quint64 available = MCsSystemMemory::availablePhysicalBytes();
        QVERIFY(available > 0);
        const QString big = QDir(userModelsDir()).filePath(QStringLiteral("ggml-too-big-test.bin"));
        const auto restore = qScopeGuard([big] {
            QFile::remove(big);
            MCsAppSettings::instance().setVoiceToTextEnabled(false);
        });
        QFile::remove(big);
        QVERIFY(QFile::copy(m_model, big));
        {
            QFile f(big);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(qint64(available) * 2));
        }

        // The user picks the big model on the tab the switch opens and
        // answers the question; every other box is kept and closed.
        bool dialogSeen = false;
        QString question;
        QStringList boxes;
        QTimer driver;
        driver.setInterval(20);
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *d = qobject_cast<MCsSettingsDialog *>(modal); d && d->isVisible() && !dialogSeen) {
                dialogSeen = true;
                auto *models = d->findChild<QComboBox *>(QStringLiteral("v2tModelCombo"));
                const int index = models ? models->findData(big) : -1;
                if (index >= 0)
                    models->setCurrentIndex(index);
                d->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
            } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isVisible()) {
                if (box->text().endsWith(QStringLiteral("\n\nDo you want to continue?"))) {
                    question = box->text();
                    box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
                } else {
                    boxes << box->text();
                    box->done(QMessageBox::Ok);
                }
            }
        });
        driver.start();

        MCsPurlwavePro w(false, false, QStringLiteral("run-reported"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.startRecordingAsAuto();
        QTRY_VERIFY_WITH_TIMEOUT(!w.isIdle(), 10000);
        QTest::qWait(1000);
        w.stopRecording(false, false, QString());
        waitIdle(w);
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().runId, QStringLiteral("run-reported"));
        QCOMPARE(m_reports.first().code, 0);
        QCOMPARE(filesIn(folder, QStringLiteral("*.wav")).size(), 1);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('|'))));

        QCheckBox *voiceSwitch = w.form()->m_cbEnableVoice2Text;
        QVERIFY(!voiceSwitch->isChecked());
        voiceSwitch->click();
        QVERIFY(dialogSeen);
        QVERIFY2(question.contains(QStringLiteral("may be insufficient")), qPrintable(question));
        QCOMPARE(s.voiceToTextModelPath(), big);
        if (yes) {
            QTRY_VERIFY_WITH_TIMEOUT(!boxes.isEmpty(), 60000);
            QVERIFY2(boxes.first().startsWith(QStringLiteral("Voice-to-Text Initialization Failed! Reason:\n")),
                     qPrintable(boxes.join(QLatin1Char('|'))));
        } else {
            // No load began: its busy cover would be up until its result.
            auto *cover = w.findChild<MCsOverlayMask *>();
            QVERIFY(cover && !cover->isVisible());
        }
        driver.stop();
        QCOMPARE(boxes.size(), yes ? 1 : 0);
        QVERIFY(!voiceSwitch->isChecked());
        QVERIFY(!s.voiceToTextEnabled());
        QVERIFY(!w.voiceController()->isInitialized());
        QCOMPARE(m_reports.size(), 1);
    }
};

MCS_SOUND_TEST_MAIN(TestPulseVoiceToText)
#include "tst_pulse_voice_to_text.moc"
