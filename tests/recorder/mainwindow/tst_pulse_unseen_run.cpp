// A scheduled run takes the keyboard from nobody, whatever its display mode.
// Kept out of sight (Hide or Minimize) with voice-to-text on, it records and
// transcribes as any run but opens no Live Subtitles panel; the panel, with
// the text recognised meanwhile, opens when the user brings the window up. A
// visible run (Show) shows its window and panel without activating them.
//
// panelWaitsForTheWindow runs the window in this process (any platform).
// scheduledRunLeavesTheUsersWindowActive needs an X server with a window
// manager (on_xvfb.sh): the real Kestrine starts the real PurlwaveX for the
// run while a window of this test, the user's program, holds the keyboard
// and is typed into; the X server's active window, what was typed and the
// recorder's windows are watched from before the run until its end.
#include "recorder/app/MCsAppEntry.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsRunReport.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/schedlink/support/SchedLinkTestSupport.h"
#include "recorder/voice/MCsSubtitlePanel.h"
#include "recorder/voice/MCsVoice2TextController.h"
#include "recorder/voice/support/MCsTinyWhisperModel.h"
#include "recorder/widgets/MCsQuietWindows.h"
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
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
constexpr const char *kMic = "mcs_mic";
constexpr int kModelWaitMs = 120000;
constexpr int kIdleWaitMs = 60000;
constexpr qint64 kRecordedMs = 1000;
// The run stops at a clock time this far after the trigger: the recorder's
// start-up and the model's loading, then some seconds of recording (with
// speech for the recogniser); further for a run made again (see below).
constexpr int kStopAheadSeconds = 8;
// A voice-to-text run must record at least this much of the speech for its
// subtitles to be looked for; a run that started later than that before its
// stop time is made again, at most this many times in all.
constexpr qint64 kHeardSpeechMs = 3000;
// The least recording any run must hold to check its length.
constexpr qint64 kLeastRunMs = 2000;
constexpr int kRunAttempts = 3;
constexpr int kRunWaitMs = 240000;
constexpr int kActiveWaitMs = 20000;
constexpr int kSampleMs = 100;
constexpr int kRunStatusEveryMs = 1000;
constexpr int kToolWaitMs = 10000;
constexpr int kKeysWaitMs = 10000;
// A recording paused by a key would be shorter than the time from its start
// to the stop time by the pause; a stop clock late on a loaded machine makes
// it longer.
constexpr qint64 kShorterSlackMs = 500;
constexpr qint64 kLongerSlackMs = 2500;
// Typed into the user's program at every sample: spaces included, which
// would pause and resume a recording that had the keyboard.
const QString kTypedChunk = QStringLiteral("ab ");
const QString kPanelTitle = QStringLiteral("Live Subtitles");
const QString kPlayerTitle = QStringLiteral("Vasko Audio Player");
const QString kWindowTitle = QStringLiteral("Vasko Purlwave X");
// The recorder's log line written as a recording starts, and the form of its
// time stamp.
const QString kRecordingStartLine = QStringLiteral("Bytes per ms for recording pipeline");
const QString kLogTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz");
// One sample of the X server: types chunk into whatever has the keyboard,
// then prints the active window and, for each window of process pid, its map
// state, its WM_STATE and its title.
const char *const kSampleScript = R"sh(
pid=$1
xdotool type --delay 10 -- "$2"
echo "active $(xdotool getactivewindow 2>/dev/null)"
[ "$pid" = 0 ] && exit 0
for w in $(xdotool search --all --pid "$pid" --name '' 2>/dev/null); do
    info=$(xwininfo -id "$w" 2>/dev/null)
    map=$(printf '%s\n' "$info" | sed -n 's/.*Map State: //p')
    name=$(printf '%s\n' "$info" | sed -n 's/^xwininfo: Window id: [^ ]* "\(.*\)"$/\1/p')
    state=$(xprop -id "$w" WM_STATE 2>/dev/null | sed -n 's/.*window state: //p')
    echo "window $w|$map|$state|$name"
done
)sh";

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

// Counts the events of one type an object receives. Test thread.
class EventCounter : public QObject
{
public:
    EventCounter(QObject *watched, QEvent::Type type, int *count)
        : m_type(type)
        , m_count(count)
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == m_type)
            ++*m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    int *m_count;
};

// What one sample of the X server saw.
struct ScreenSample
{
    QString active;              // the active window (decimal id)
    QStringList viewable;        // titles of the windows of the process that can be seen
    QStringList mainWindowStates; // WM_STATE of the recorder's main window, when it has one
    QStringList mainWindowIds;   // the recorder's main window (decimal id)
};

// Types chunk into whatever holds the keyboard, then samples the screen for
// the windows of process pid (0: none yet). Viewable: mapped with every
// ancestor mapped (an iconified window is not).
ScreenSample sampleScreen(qint64 pid, const QString &chunk)
{
    ScreenSample sample;
    const QString out = tool(QStringLiteral("bash"), {QStringLiteral("-c"), QLatin1String(kSampleScript),
                                                      QStringLiteral("sample"), QString::number(pid), chunk});
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("active "))) {
            sample.active = line.mid(7).trimmed();
            continue;
        }
        if (!line.startsWith(QLatin1String("window ")))
            continue;
        const QStringList parts = line.mid(7).split(QLatin1Char('|'));
        if (parts.size() < 4)
            continue;
        const QString title = parts.mid(3).join(QLatin1Char('|'));
        if (parts.at(1) == QLatin1String("IsViewable"))
            sample.viewable << title;
        if (title.startsWith(kWindowTitle)) {
            sample.mainWindowIds << parts.at(0);
            if (!parts.at(2).isEmpty())
                sample.mainWindowStates << parts.at(2);
        }
    }
    return sample;
}

// Every change of the X server's active window and of the window manager's
// list of the windows it manages, told by the X server as it happens (a
// window that takes the keyboard, or maps, for a moment between two samples
// is in it too). Test thread.
class WindowManagerSpy
{
public:
    bool start()
    {
        m_spy.start(QStringLiteral("xprop"), {"-root", "-spy", "_NET_ACTIVE_WINDOW", "_NET_CLIENT_LIST"});
        if (!m_spy.waitForStarted(kToolWaitMs))
            return false;
        // It prints both values once it watches them.
        QElapsedTimer waited;
        waited.start();
        while (!m_out.contains("_NET_CLIENT_LIST") && waited.elapsed() < kToolWaitMs) {
            m_spy.waitForReadyRead(kSampleMs);
            m_out += m_spy.readAllStandardOutput();
        }
        return m_out.contains("_NET_CLIENT_LIST");
    }
    // Ends the spy; what it told since its start.
    void stop()
    {
        m_out += m_spy.readAllStandardOutput();
        m_spy.kill();
        m_spy.waitForFinished(kToolWaitMs);
        m_out += m_spy.readAllStandardOutput();
        bool first = true;
        for (const QString &line : QString::fromUtf8(m_out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QStringList ids = windowIds(line);
            if (line.startsWith(QLatin1String("_NET_ACTIVE_WINDOW"))) {
                for (const QString &id : ids)
                    if (!actives.contains(id))
                        actives << id;
            } else if (line.startsWith(QLatin1String("_NET_CLIENT_LIST"))) {
                for (const QString &id : ids)
                    if (!first && !initialClients.contains(id) && !newClients.contains(id))
                        newClients << id;
                if (first)
                    initialClients = ids;
                first = false;
            }
        }
    }
    ~WindowManagerSpy()
    {
        if (m_spy.state() != QProcess::NotRunning) {
            m_spy.kill();
            m_spy.waitForFinished(kToolWaitMs);
        }
    }

    QStringList actives;        // every active window there was (decimal ids; 0: none)
    QStringList initialClients; // the managed windows at the start
    QStringList newClients;     // windows managed since

private:
    // The window ids of one line of xprop, in decimal.
    static QStringList windowIds(const QString &line)
    {
        QStringList ids;
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash < 0)
            return ids;
        for (const QString &part : line.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const qulonglong id = part.trimmed().toULongLong(&ok, 16);
            if (ok)
                ids << QString::number(id);
        }
        return ids;
    }

    QProcess m_spy;
    QByteArray m_out;
};

// When the recording of process pid started, from its log below folder;
// invalid when no such line is there.
QDateTime recordingStart(const QString &folder, qint64 pid)
{
    const QString tag = QStringLiteral("[pid:%1]").arg(pid);
    QDirIterator logs(folder, {QStringLiteral("log.dat")}, QDir::Files, QDirIterator::Subdirectories);
    while (logs.hasNext()) {
        QFile log(logs.next());
        if (!log.open(QIODevice::ReadOnly))
            continue;
        for (const QString &line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n')))
            if (line.contains(tag) && line.contains(kRecordingStartLine))
                return QDateTime::fromString(line.left(kLogTimeFormat.size()), kLogTimeFormat);
    }
    return QDateTime();
}

// The length of a media file in seconds as FFmpeg decodes it; -1 when it cannot.
double probeSeconds(const QString &file)
{
    const QString out = tool(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format=duration", "-of",
                                                         "default=noprint_wrappers=1:nokey=1", file});
    bool ok = false;
    const double seconds = out.toDouble(&ok);
    return ok ? seconds : -1;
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

// The last lines of a log, each printed on its own (none is cut); nothing
// for an empty or missing log.
void printTail(const QString &what, const QString &text, int lines = -1)
{
    if (text.trimmed().isEmpty())
        return;
    QStringList all = text.split(QLatin1Char('\n'));
    if (lines >= 0)
        all = all.mid(qMax(0, int(all.size()) - lines));
    qInfo().noquote() << "----" << what << "----";
    for (const QString &line : std::as_const(all))
        qInfo().noquote() << line;
}

// What /proc says of a process: its state letter and command, or "gone".
QString processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return QStringLiteral("gone");
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close < 0 ? QString::fromUtf8(text) : QString::fromUtf8(text.left(close + 3));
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
    std::unique_ptr<ProgramCopy> m_program;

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
            MCsQuietWindows::setEnabled(false);
        });
        MCsRunReport::setReporter([](const MCsRunResult &) { return true; });
        // As the program starts a scheduled run.
        MCsQuietWindows::setEnabled(true);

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

    // A scheduled run's recording ends: a run that quits when done opens no
    // player with its files just before it quits; one whose window stays
    // opens it, without taking the keyboard from the user's program.
    void playerAfterTheRun_data()
    {
        QTest::addColumn<bool>("exitWhenDone");
        QTest::newRow("quits when done") << true;
        QTest::newRow("stays") << false;
    }
    void playerAfterTheRun()
    {
        QFETCH(bool, exitWhenDone);
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setRecordFromType(1); // PC sounds only
        s.setOutputAudioPCDevID(QLatin1String(kSpeaker));
        s.setInputMicDevID(QLatin1String(kMic));
        s.setOutputFormat(QStringLiteral("WAV"));
        s.setOutputDirectory(freshOutputFolder(m_tmp, exitWhenDone ? QStringLiteral("quits") : QStringLiteral("stays")));
        s.setVoiceToTextEnabled(false);
        const auto restore = qScopeGuard([] {
            MCsRunReport::setReporter({});
            MCsQuietWindows::setEnabled(false);
        });
        MCsRunReport::setReporter([](const MCsRunResult &) { return true; });
        MCsQuietWindows::setEnabled(true);

        MCsPurlwavePro w(false, exitWhenDone, QStringLiteral("run-player"));
        MCsQuietWindows::prepare(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        MCsAudioPlayerDialog *player = w.playerDialog();
        QVERIFY(player);
        int playerShows = 0;
        EventCounter counter(player, QEvent::Show, &playerShows);

        w.startRecordingAsAuto();
        QTRY_VERIFY_WITH_TIMEOUT(!w.isIdle(), kIdleWaitMs);
        // Long enough for its file to hold sound.
        QTRY_VERIFY_WITH_TIMEOUT(w.recordedMs() >= kRecordedMs, kIdleWaitMs);
        w.stopRecording(false, false, QString());
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kIdleWaitMs);
        QVERIFY(!w.lastRecordedFiles().isEmpty());
        QCOMPARE(playerShows, exitWhenDone ? 0 : 1);
        if (exitWhenDone || QGuiApplication::platformName() != QLatin1String("xcb")
            || qEnvironmentVariableIsEmpty("MCS_TEST_WINDOW_MANAGER"))
            return;
        // Shown over a window the user has not clicked: not activated.
        QVERIFY(QTest::qWaitForWindowExposed(player));
        QCoreApplication::processEvents();
        QVERIFY(!player->isActiveWindow());
        QVERIFY(!QApplication::activeWindow());
    }

    // The service starts the recorder for a run while the user types in a
    // program of their own (spaces included): whatever the display mode,
    // with voice-to-text on or off, that program stays the active window
    // from before the run's start to its end, every key typed reaches it,
    // and the recording is as long as the run (no key paused it). A run kept
    // out of sight shows no window (a minimised one stays iconic) and still
    // writes its subtitles; a visible run shows its window and panel, and,
    // as it quits when done, never opens the player.
    void scheduledRunLeavesTheUsersWindowActive_data()
    {
        QTest::addColumn<QString>("displayMode");
        QTest::addColumn<bool>("voiceToText");
        for (const char *mode : {"Hide", "Minimize", "Show"}) {
            QTest::addRow("%s, voice to text", mode) << QString::fromLatin1(mode) << true;
            QTest::addRow("%s", mode) << QString::fromLatin1(mode) << false;
        }
    }
    void scheduledRunLeavesTheUsersWindowActive()
    {
        QFETCH(QString, displayMode);
        QFETCH(bool, voiceToText);
        if (QGuiApplication::platformName() != QLatin1String("xcb")
            || qEnvironmentVariableIsEmpty("MCS_TEST_WINDOW_MANAGER"))
            QSKIP("needs an X server with a window manager (on_xvfb.sh)");

        // One copy of the program for every row.
        if (!m_program) {
            m_program = std::make_unique<ProgramCopy>();
            QVERIFY(m_program->make(QStringLiteral(PURLWAVEX_PROGRAM)));
            // Its debug lines in its log: the start of its recording, and
            // more for a failed check.
            QFile debugSwitch(QDir(m_program->dir()).filePath(QStringLiteral("debug.txt")));
            QVERIFY(debugSwitch.open(QIODevice::WriteOnly));
        }
        // The recorder's own settings: voice-to-text with the tiny model.
        {
            QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                            QLatin1String(MCsAppEntry::kOrganizationName),
                            QLatin1String(MCsAppEntry::kApplicationName));
            store.beginGroup(QStringLiteral("Audio"));
            store.setValue(QStringLiteral("VoiceToTextEnabled"), voiceToText);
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
        QTRY_VERIFY_WITH_TIMEOUT(users.hasFocus(), kActiveWaitMs);

        // The stop time is set before the trigger, so a recorder whose start
        // the loaded machine held up past it records (almost) nothing: a run
        // too short to hold a phrase proves nothing about its subtitles, nor
        // one under 2 s about its length, and is made again with its stop
        // time twice as far ahead. Every other check holds for every run.
        int aheadSeconds = kStopAheadSeconds;
        for (int attempt = 1;; ++attempt) {
            qint64 lateMs = 0;
            scheduledRunChecks(users, usersId, displayMode, voiceToText, aheadSeconds, &lateMs);
            if (QTest::currentTestFailed() || lateMs <= 0)
                return;
            QVERIFY2(attempt < kRunAttempts, "every run started too late to record enough");
            aheadSeconds *= 2;
            qInfo().noquote() << "the recording started" << lateMs << "ms too late; again with its"
                              << "stop time" << aheadSeconds << "s after the trigger";
        }
    }

private:
    // One scheduled run, from its trigger to its end, and the checks on it.
    // *lateMs: how much later its recording would have had to stop to hold
    // enough (speech with voice-to-text, else 2 s; 0: it did).
    void scheduledRunChecks(QLineEdit &users, const QString &usersId, const QString &displayMode, bool voiceToText,
                            int aheadSeconds, qint64 *lateMs)
    {
        const bool shown = displayMode == QLatin1String("Show");
        const bool minimised = displayMode == QLatin1String("Minimize");
        const ProgramCopy &program = *m_program;
        users.clear();

        KestrineProcess service;
        KestrineClient probe;
        // A loaded machine may take long to start the service: its answer
        // is waited for as long as a run's.
        probe.setReplyWaitMs(kRunWaitMs);
        QVERIFY(service.start(&probe));
        probe.close();
        const QString outDir = QDir(service.dir()).filePath(displayMode);
        QVERIFY(QDir().mkpath(outDir));
        QDateTime stopAt = QDateTime::currentDateTime().addSecs(aheadSeconds);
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
        const QString taskId = createTaskPatiently(admin, recorderTask(QStringLiteral("unseen"), program.path(), params));
        QVERIFY2(!taskId.isEmpty(), qPrintable(admin.lastErrorMessage()));
        QCOMPARE(activeWindow(), usersId);
        WindowManagerSpy spy;
        QVERIFY(spy.start());
        QVERIFY2(triggerTaskPatiently(admin, taskId), qPrintable(admin.lastErrorMessage()));

        // From the trigger to the run's end, at every sample: keys typed into
        // the user's program, who holds the keyboard, and what of the
        // recorder can be seen.
        QString typed;
        QStringList lostTo;
        QStringList recorderShown;
        QStringList mainStates;
        QStringList mainIds;
        qint64 pid = 0;
        QJsonObject run;
        QElapsedTimer running;
        running.start();
        QElapsedTimer statusAsked;
        statusAsked.start();
        bool ended = false;
        while (!ended && running.elapsed() < kRunWaitMs) {
            QTest::qWait(kSampleMs);
            if (!pid)
                pid = processOf(program.path());
            const ScreenSample sample = sampleScreen(pid, kTypedChunk);
            typed += kTypedChunk;
            if (sample.active != usersId && !lostTo.contains(sample.active))
                lostTo << sample.active;
            for (const QString &title : sample.viewable)
                if (!recorderShown.contains(title))
                    recorderShown << title;
            for (const QString &state : sample.mainWindowStates)
                if (!mainStates.contains(state))
                    mainStates << state;
            for (const QString &id : sample.mainWindowIds)
                if (!mainIds.contains(id))
                    mainIds << id;
            if (statusAsked.elapsed() >= kRunStatusEveryMs) {
                ended = newestRunEnded(admin, taskId, run);
                statusAsked.restart();
            }
        }
        const auto logs = [&] {
            return recorderLog(program.dir()) + recorderLog(service.dir()) + recorderLog();
        };
        spy.stop();
        if (!ended) {
            // A failure message is cut at about a kilobyte: what tells why
            // the run went on is printed whole, line by line, before it.
            const QString state = pid ? processState(pid) : QStringLiteral("never seen");
            qInfo().noquote() << "the recorder:" << state << "; seen:" << recorderShown.join('|')
                              << "; main window states:" << mainStates.join('|');
            printTail(QStringLiteral("the recorder's log"), recorderLogTail(program.dir(), {}, 120));
            printTail(QStringLiteral("the recorder's log"), recorderLogTail(qEnvironmentVariable("XDG_DATA_HOME"), {}, 120));
            printTail(QStringLiteral("the service's log"), QString::fromUtf8(service.consoleLog()), 120);
        }
        QVERIFY2(ended, "the run did not end (its logs are printed above)");
        QVERIFY2(pid, "the recorder was never seen running");
        QVERIFY2(run.value("status").toString() == QLatin1String("success"),
                 qPrintable(QJsonDocument(run).toJson(QJsonDocument::Compact) + '\n' + logs()));

        // The keyboard stayed with the user's program, and every key reached it.
        const QString seen = QStringLiteral("seen: %1; main window states: %2; windows managed since the trigger: "
                                            "%3 (the main window: %4)")
                                 .arg(recorderShown.join('|'), mainStates.join('|'), spy.newClients.join(' '),
                                      mainIds.join(' '));
        QVERIFY2(lostTo.isEmpty(),
                 qPrintable(QStringLiteral("the keyboard went to window(s) %1; %2").arg(lostTo.join(' '), seen)));
        QVERIFY2(spy.actives == QStringList{usersId},
                 qPrintable(QStringLiteral("active windows: %1 (the user's: %2); %3")
                                .arg(spy.actives.join(' '), usersId, seen)));
        QTRY_COMPARE_WITH_TIMEOUT(users.text().size(), typed.size(), kKeysWaitMs);
        QCOMPARE(users.text(), typed);

        // What of the recorder showed.
        if (shown) {
            QVERIFY2(std::any_of(recorderShown.cbegin(), recorderShown.cend(),
                                 [](const QString &t) { return t.startsWith(kWindowTitle); }),
                     qPrintable(seen));
            if (voiceToText)
                QVERIFY2(recorderShown.contains(kPanelTitle), qPrintable(seen));
            // A run that quits when done opens no player just before it quits.
            QVERIFY2(!recorderShown.contains(kPlayerTitle), qPrintable(seen));
        } else {
            QVERIFY2(recorderShown.isEmpty(), qPrintable(seen));
            // Not even for a moment between two samples: a hidden run maps
            // no window, a minimised one only its main window (iconic).
            for (const QString &id : std::as_const(spy.newClients))
                QVERIFY2(minimised && mainIds.contains(id), qPrintable(seen));
        }
        if (minimised)
            QVERIFY2(mainStates == QStringList{QStringLiteral("Iconic")}, qPrintable(seen));

        // One recording, as long as the time from its start to the stop time.
        const QStringList recordings = filesIn(outDir).filter(QRegularExpression(QStringLiteral("\\.wav$")));
        QVERIFY2(recordings.size() == 1, qPrintable(filesIn(outDir).join(' ') + '\n' + logs()));
        const QDateTime started = recordingStart(qEnvironmentVariable("XDG_DATA_HOME"), pid);
        QVERIFY2(started.isValid(), qPrintable(logs()));
        const qint64 runMs = std::max<qint64>(0, started.msecsTo(stopAt));
        const qint64 neededMs = voiceToText ? kHeardSpeechMs : kLeastRunMs;
        if (runMs < neededMs) {
            *lateMs = neededMs - runMs;
            return;
        }
        const double seconds = probeSeconds(recordings.first());
        QVERIFY2(seconds >= 0, qPrintable(recordings.first()));
        const qint64 recordedMs = qint64(seconds * 1000);
        QVERIFY2(recordedMs >= runMs - kShorterSlackMs && recordedMs <= runMs + kLongerSlackMs,
                 qPrintable(QStringLiteral("recorded %1 ms of a run of %2 ms").arg(recordedMs).arg(runMs)));

        if (voiceToText) {
            // The recording was transcribed.
            bool holdsText = false;
            const QStringList srts = subtitleFiles(outDir, &holdsText);
            QVERIFY2(!srts.isEmpty(), qPrintable(QDir(outDir).entryList(QDir::Files).join(' ') + '\n' + logs()));
            QVERIFY2(holdsText, qPrintable(srts.join(' ')));
        }
    }
};

MCS_SOUND_TEST_MAIN(TestPulseUnseenRun)
#include "tst_pulse_unseen_run.moc"
