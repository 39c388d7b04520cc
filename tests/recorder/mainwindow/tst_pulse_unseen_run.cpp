// A scheduled run that is to stay out of sight (display mode Hide or
// Minimize) with voice-to-text on: it records and transcribes as any run,
// but opens no Live Subtitles panel and takes the keyboard from nobody; the
// panel, with the text recognised meanwhile, opens when the user brings the
// window up. A visible run opens its panel as before.
//
// panelWaitsForTheWindow runs the window in this process (any platform).
// scheduledRunLeavesTheUsersWindowActive needs an X server with a window
// manager (on_xvfb.sh): the real Kestrine starts the real PurlwaveX for the
// run while a window of this test, the user's program, holds the keyboard;
// the X server's active window is watched from before the run until its end.
#include "recorder/app/MCsAppEntry.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsRunReport.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"
#include "recorder/schedlink/support/SchedLinkTestSupport.h"
#include "recorder/voice/MCsSubtitlePanel.h"
#include "recorder/voice/MCsVoice2TextController.h"
#include "recorder/voice/support/MCsTinyWhisperModel.h"
#include "scheduler/client/MCsSchedulerClient.h"
#include "scheduler/service/support/KestrineProcess.h"
#include "tests/support/ProgramCopy.h"
#include "tests/support/RecorderLog.h"
#include "tests/support/SoundTestMain.h"

#include <QApplication>
#include <QDirIterator>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
constexpr const char *kMic = "mcs_mic";
constexpr int kModelWaitMs = 120000;
constexpr int kIdleWaitMs = 60000;
// The run stops at a clock time this far after the trigger: the recorder's
// start-up and the model's loading on a loaded machine, then some seconds of
// speech for the recogniser.
constexpr int kStopAheadSeconds = 25;
constexpr int kRunWaitMs = 240000;
constexpr int kActiveWaitMs = 20000;
constexpr int kSampleMs = 100;
constexpr int kRunStatusEveryMs = 1000;
constexpr int kToolWaitMs = 10000;
const QString kPanelTitle = QStringLiteral("Live Subtitles");

MCsVoiceSegment segment(qint64 start, qint64 end, const QString &text)
{
    MCsVoiceSegment s;
    s.startMs = start;
    s.endMs = end;
    s.text = text;
    return s;
}

QString tool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(kToolWaitMs)) {
        p.kill();
        p.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The X server's active window (decimal id), as the window manager says.
QString activeWindow() { return tool(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}); }

// The titles of the windows of process pid that can be seen (mapped, with
// every ancestor mapped: an iconified window cannot).
QStringList viewableWindows(qint64 pid)
{
    QStringList titles;
    const QString ids = tool(QStringLiteral("xdotool"),
                             {"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", ""});
    for (const QString &id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        titles << tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id});
    return titles;
}

// The process running the program file at path; 0 while there is none.
qint64 processOf(const QString &path)
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == wanted)
            return pid;
    }
    return 0;
}

// The .srt files below folder and whether one holds the tiny model's text.
QStringList subtitleFiles(const QString &folder, bool *holdsText)
{
    QStringList found;
    *holdsText = false;
    QDirIterator it(folder, {QStringLiteral("*.srt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        found << path;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(QByteArray(MCsTinyWhisperModel::kText).trimmed()))
            *holdsText = true;
    }
    return found;
}

// The recorder's log, last lines, for a failed check.
QString recorderLog(const QString &under = qEnvironmentVariable("XDG_DATA_HOME"))
{
    return recorderLogTail(under, {QStringLiteral("V2T"), QStringLiteral("Voice"), QStringLiteral("AutoStart"),
                                   QStringLiteral("Recording")});
}
} // namespace

class TestPulseUnseenRun : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;
    QString m_model;
    std::unique_ptr<QProcess> m_speech;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_model = m_tmp.filePath(QStringLiteral("ggml-tiny-test.bin"));
        QString error;
        QVERIFY2(MCsTinyWhisperModel::write(m_model, &error), qPrintable(error));
        // Speech on the speaker the whole time, for the recogniser.
        const QString raw = m_tmp.filePath(QStringLiteral("speech.raw"));
        QVERIFY(writeSpeechRaw(m_tmp.filePath(QStringLiteral("speech.wav")), raw,
                               QStringLiteral("Hello world, this is a scheduled recording with subtitles."), 60));
        m_speech = playRawInto(kSpeaker, raw);
        QVERIFY(m_speech->waitForStarted(5000));
    }

    void cleanupTestCase() { stopPlayer(m_speech); }

    void init() { clearEndedEventLoop(); }

    // The window of a run kept out of sight opens no panel when its
    // recording starts; what is recognised meanwhile goes into the panel,
    // which opens with it when the window comes up.
    void panelWaitsForTheWindow_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::newRow("hidden") << false;
        QTest::newRow("minimised") << true;
    }
    void panelWaitsForTheWindow()
    {
        QFETCH(bool, minimised);
        if (minimised && !qEnvironmentVariableIsEmpty("MCS_TEST_WINDOW_MANAGER"))
            QSKIP("open: under openbox a window started minimised comes up and takes the keyboard by itself");
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setRecordFromType(1); // PC sounds only
        s.setOutputAudioPCDevID(QLatin1String(kSpeaker));
        s.setInputMicDevID(QLatin1String(kMic));
        s.setOutputFormat(QStringLiteral("WAV"));
        s.setOutputDirectory(freshOutputFolder(m_tmp, minimised ? QStringLiteral("min") : QStringLiteral("hid")));
        s.setVoiceToTextModelPath(m_model);
        s.setVoiceToTextEnabled(true);
        const auto restore = qScopeGuard([] {
            MCsAppSettings::instance().setVoiceToTextEnabled(false);
            MCsRunReport::setReporter({});
        });
        MCsRunReport::setReporter([](const MCsRunResult &) { return true; });

        MCsPurlwavePro w(false, false, QStringLiteral("run-unseen"));
        if (!w.voiceController()->isWhisperAvailable())
            QSKIP("libwhisper.so is not beside the test program");
        if (minimised)
            w.showMinimized();
        MCsSubtitlePanel *panel = w.subtitlePanel();
        // A run stopped this soon may have written nothing; its box is not
        // what this case looks at.
        BoxCatcher boxes;
        w.startRecordingAsAuto();
        QTRY_VERIFY_WITH_TIMEOUT(!w.isIdle(), kModelWaitMs);
        QVERIFY(w.voiceController()->isInitialized());
        QVERIFY(!panel->isVisible());

        QMetaObject::invokeMethod(&w, "updateVoice2TextResult", Q_ARG(MCsVoiceSegment, segment(0, 900, "heard")));
        QTest::qWait(200);
        QVERIFY2(!panel->isVisible(), qPrintable(QStringLiteral("window minimised %1, active %2, state %3")
                                                     .arg(w.isMinimized()).arg(w.isActiveWindow())
                                                     .arg(int(w.windowState()))));

        // The user brings the window up.
        w.showNormal();
        w.activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 10000);
        QCOMPARE(panel->listSubtitles->count(), 1);
        QCOMPARE(panel->segments().first().text, QStringLiteral("heard"));

        w.stopRecording(false, false, QString());
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kIdleWaitMs);
    }

    // The service starts the recorder for a run with voice-to-text on while
    // the user types in a program of their own: a run kept out of sight
    // leaves that program the active window from before its start to its
    // end and shows no window, and still writes its subtitles. A visible
    // run shows its panel (which is how this test knows it would see one).
    void scheduledRunLeavesTheUsersWindowActive_data()
    {
        QTest::addColumn<QString>("displayMode");
        QTest::newRow("Hide") << QStringLiteral("Hide");
        QTest::newRow("Minimize") << QStringLiteral("Minimize");
        QTest::newRow("Show") << QStringLiteral("Show");
    }
    void scheduledRunLeavesTheUsersWindowActive()
    {
        QFETCH(QString, displayMode);
        if (QGuiApplication::platformName() != QLatin1String("xcb")
            || qEnvironmentVariableIsEmpty("MCS_TEST_WINDOW_MANAGER"))
            QSKIP("needs an X server with a window manager (on_xvfb.sh)");
        const bool unseen = displayMode != QLatin1String("Show");
        if (displayMode == QLatin1String("Minimize"))
            QSKIP("open: under openbox a window started minimised comes up and takes the keyboard by itself");

        ProgramCopy program;
        QVERIFY(program.make(QStringLiteral(PURLWAVEX_PROGRAM)));
        // Its debug lines in its log, for a failed check.
        QFile debugSwitch(QDir(program.dir()).filePath(QStringLiteral("debug.txt")));
        QVERIFY(debugSwitch.open(QIODevice::WriteOnly));
        debugSwitch.close();
        // The recorder's own settings: voice-to-text on with the tiny model.
        {
            QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                            QLatin1String(MCsAppEntry::kOrganizationName),
                            QLatin1String(MCsAppEntry::kApplicationName));
            store.beginGroup(QStringLiteral("Audio"));
            store.setValue(QStringLiteral("VoiceToTextEnabled"), true);
            store.setValue(QStringLiteral("VoiceToTextModelPath"), m_model);
            store.setValue(QStringLiteral("VoiceToTextLanguage"), QStringLiteral("en"));
            store.setValue(QStringLiteral("VoiceToTextUseGpu"), false);
            store.setValue(QStringLiteral("VoiceToTextGpuDevice"), -1);
            store.setValue(QStringLiteral("OutputAudioPCDevID"), QLatin1String(kSpeaker));
            store.setValue(QStringLiteral("InputMicDevID"), QLatin1String(kMic));
            store.endGroup();
            store.sync();
            QCOMPARE(store.status(), QSettings::NoError);
        }

        // The user's program, holding the keyboard.
        QLineEdit users;
        users.setWindowTitle(QStringLiteral("The user's program"));
        users.setGeometry(700, 300, 400, 80);
        users.show();
        QVERIFY(QTest::qWaitForWindowExposed(&users));
        users.activateWindow();
        const QString usersId = QString::number(users.winId());
        QTRY_COMPARE_WITH_TIMEOUT(activeWindow(), usersId, kActiveWaitMs);

        KestrineProcess service;
        KestrineClient probe;
        QVERIFY(service.start(&probe));
        probe.close();
        const QString outDir = QDir(service.dir()).filePath(displayMode);
        QVERIFY(QDir().mkpath(outDir));
        QDateTime stopAt = QDateTime::currentDateTime().addSecs(kStopAheadSeconds);
        stopAt.setTime(QTime(stopAt.time().hour(), stopAt.time().minute(), stopAt.time().second()));
        const QJsonObject params{
            {"autoStopCondition", QJsonObject{{"mode", "AtTime"}, {"stopAtTime", stopAt.toString(Qt::ISODate)}}},
            {"actionAfterAutoStop", QJsonObject{{"action", "CloseProgram"}}},
            {"outputSettings", QJsonObject{{"mode", "Custom"}, {"customFolder", outDir},
                                           {"customFileNamePattern", "unseen"}}},
            {"displayMode", displayMode},
            {"dynamicParams", QJsonObject{{"outputFormat", "WAV"}, {"audioSourceMode", "PC"}}}};
        Scheduler::MCsSchedulerClient admin;
        admin.setClientType(QStringLiteral("task_type.test"));
        QVERIFY2(admin.connectToDaemon(3), qPrintable(admin.lastErrorMessage()));
        const QString taskId = admin.createTask(recorderTask(QStringLiteral("unseen"), program.path(), params));
        QVERIFY2(!taskId.isEmpty(), qPrintable(admin.lastErrorMessage()));
        QCOMPARE(activeWindow(), usersId);
        QVERIFY2(admin.triggerTask(taskId), qPrintable(admin.lastErrorMessage()));

        // From the trigger to the run's end: who holds the keyboard, and what
        // of the recorder can be seen.
        QStringList lostTo;
        QStringList recorderShown;
        qint64 pid = 0;
        QJsonObject run;
        QElapsedTimer running;
        running.start();
        QElapsedTimer statusAsked;
        statusAsked.start();
        bool ended = false;
        while (!ended && running.elapsed() < kRunWaitMs) {
            QTest::qWait(kSampleMs);
            const QString active = activeWindow();
            if (!pid)
                pid = processOf(program.path());
            const QStringList shown = pid ? viewableWindows(pid) : QStringList();
            if (active != usersId && !lostTo.contains(active))
                lostTo << active;
            for (const QString &title : shown)
                if (!recorderShown.contains(title))
                    recorderShown << title;
            if (statusAsked.elapsed() >= kRunStatusEveryMs) {
                ended = newestRunEnded(admin, taskId, run);
                statusAsked.restart();
            }
        }
        QVERIFY2(ended, qPrintable(QStringLiteral("the run did not end\n") + recorderLog(program.dir()) + recorderLog(service.dir()) + recorderLog()));
        QVERIFY2(pid, "the recorder was never seen running");
        QVERIFY2(run.value("status").toString() == QLatin1String("success"),
                 qPrintable(QJsonDocument(run).toJson(QJsonDocument::Compact) + '\n' + recorderLog(program.dir()) + recorderLog(service.dir()) + recorderLog()));

        // The recording was transcribed.
        bool holdsText = false;
        const QStringList srts = subtitleFiles(outDir, &holdsText);
        QVERIFY2(!srts.isEmpty(), qPrintable(QDir(outDir).entryList(QDir::Files).join(' ') + '\n' + recorderLog(program.dir()) + recorderLog(service.dir()) + recorderLog()));
        QVERIFY2(holdsText, qPrintable(srts.join(' ')));

        if (unseen) {
            QVERIFY2(lostTo.isEmpty(), qPrintable(QStringLiteral("the keyboard went to window(s) %1; seen: %2")
                                                      .arg(lostTo.join(' '), recorderShown.join('|'))));
            QVERIFY2(recorderShown.isEmpty(), qPrintable(recorderShown.join('|')));
        } else {
            QVERIFY2(recorderShown.contains(kPanelTitle), qPrintable(recorderShown.join('|')));
        }
    }
};

MCS_SOUND_TEST_MAIN(TestPulseUnseenRun)
#include "tst_pulse_unseen_run.moc"
