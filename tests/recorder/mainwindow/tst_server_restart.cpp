// The sound server going away and coming back, with the real window, capture
// and encoder on a private server of this test's own (the fixture scripts on
// a folder of its own, so the shared fixtures stay up for the other audio
// tests): a recorder started while the server is down says so and finds the
// devices once the server is up, keeping "PC sounds and Mic" when the
// microphone comes a moment after the output; a server killed during a
// recording ends it as a lost device does (the file closed and decodable, the
// window idle, a message), and after the server is back a new recording
// works; device changes while a box is open set capture up once, after it;
// the recording-source dialog opened from the window follows the server
// through a restart under it. The server is PulseAudio or PipeWire as
// MCS_SOUND_SERVER says. On an X server with a window
// manager (with_private_server.sh and on_xvfb.sh ... wm), a server that starts
// while the start-up warning is open is found once OK is pressed, and the hot
// key records from it; so it does after a restart under the recording-source
// dialog, and when pressed the instant a restarted server answers; a server
// that hangs holds the window no longer than one request's time limit; a key
// held down since before a dialog or box opened neither closes nor accepts it.
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/MCsUserOpLogManager.h"
#include "recorder/capture/sources/MCsCaptureEndTexts.h"
#include "recorder/dialogs/MCsAboutDialog.h"
#include "recorder/dialogs/MCsRecordSettingsDialog.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsRecordingTexts.h"
#include "recorder/mainwindow/MCsRunReport.h"
#include "recorder/mainwindow/MCsSourceControls.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/widgets/MCsLevelMeter.h"
#include "recorder/widgets/MCsQuietWindows.h"
#include "platform/audio/MCsPulseConnection.h"
#include "tests/support/PrivateSoundServer.h"
#include "tests/support/PulseModules.h"
#include "tests/support/SoundTestMain.h"
#include "tests/support/ToneMeasure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMutex>
#include <QPointer>
#include <QProgressDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <memory>

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
constexpr const char *kMic = "mcs_mic";
constexpr const char *kMicFeed = "mcs_micfeed";
constexpr const char *kSpeakerName = "MCs_Speaker";
constexpr const char *kMicName = "MCs_Microphone";
// What the recorder promises once the server answers again.
constexpr int kDevicesBackMs = 5000;
// What a window manager does (activating a window) and a key sent through the
// X server come late on a loaded machine.
constexpr int kActivationWaitMs = 30000;
// A recording long enough to tell a tone by its frequency.
constexpr int kHotKeyRecordMs = 2000;
constexpr int kToneHz = 440;
constexpr int kRecordMs = 2500;
constexpr int kIdleTimeoutMs = 30000;
constexpr int kScriptTimeoutMs = 60000;
// The microphone's tone, told apart from the speaker's in a mixed file.
constexpr int kMicToneHz = 1000;
// A frequency neither tone has: the floor they must stand above.
constexpr int kAbsentToneHz = 700;
// What a server's own events take to reach the window on a loaded machine.
constexpr int kServerNewsMs = 20000;
// What the window logs at the start of every capture set-up.
constexpr const char *kSetUpLine = "=== applyInputSourceSettings ===";
// What the window logs when it hears of the server, of device changes, and
// when the time for a returning server's devices is over.
constexpr const char *kServerLostLine = "[AudioServer] sound server lost";
constexpr const char *kServerBackLine = "[AudioServer] sound server back";
constexpr const char *kInputsChangedLine = "Audio input devices changed";
constexpr const char *kOutputsChangedLine = "Audio output devices changed";
constexpr const char *kReturnSettledLine = "[AudioServer] the devices that came with the server's return have settled";
// What the window logs when a record request waits for a returning server's
// devices, and when that request starts.
constexpr const char *kStartWaitsLine = "[AudioServer] a record request waits for the devices of the server's return";
constexpr const char *kWaitedStartLine = "[AudioServer] the waiting record request starts";
constexpr const char *kStartDroppedLine = "[AudioServer] the record request waiting for the server's return is dropped";
// When the user presses the hot key after the server has answered again.
constexpr int kKeyAfterReturnMs = 500;
// How long a user waits for the window to have the keyboard back after a
// box closed before clicking it.
constexpr int kRefocusWaitMs = 5000;
// How long after a return has settled the user plugs a microphone.
constexpr int kPlugAfterSettledMs = 3000;
// A returning server whose devices came too late for the time given to them
// on a loaded machine is tried again this often.
constexpr int kReturnAttempts = 3;
// What a USB microphone's source carries (a source without it is virtual).
constexpr const char *kPhysicalMicProperties =
    "device.class=sound device.bus=usb device.form_factor=microphone node.virtual=false";

// The private server: its folder (short, for the socket path) and script.
// with_private_server.sh hands one over (and stops what is left in it
// however the test ends); otherwise the test makes its own.
using PrivateSoundServer::pipeWire;
using PrivateSoundServer::Process::runFixture;
using PulseModules::moduleOfSink;
using PulseModules::moduleOfSource;
using PulseModules::pactl;

// A crash of the server: no chance to tell its clients goodbye.
void killServer()
{
    PrivateSoundServer::Process::kill();
}

QStringList audioFiles(const QString &dir)
{
    QStringList out;
    for (const QFileInfo &fi : QDir(dir).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Time | QDir::Reversed))
        out << fi.absoluteFilePath();
    return out;
}

// Seconds and RMS (0..1) of a file as FFmpeg decodes it.
QPair<double, double> decodedLength(const QString &path)
{
    const QByteArray pcm = decodeMono16k(path);
    const int n = pcm.size() / 2;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double v = qFromLittleEndian<qint16>(pcm.constData() + 2 * i) / 32768.0;
        sum += v * v;
    }
    return {n / 16000.0, n ? std::sqrt(sum / n) : 0.0};
}

// Playback streams of this process on the server (pactl's short list has one line each).
int playerStreams()
{
    QProcess p;
    p.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!p.waitForFinished(kScriptTimeoutMs))
        return -1;
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size();
}

// RMS (0..1) of ms milliseconds of what a sink plays, from its monitor.
double monitorRms(const char *sink, int ms)
{
    constexpr int kRate = 48000;
    QProcess rec;
    rec.start(QStringLiteral("parec"), {QStringLiteral("-d"), QLatin1String(sink) + QStringLiteral(".monitor"),
                                        QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                                        QStringLiteral("--rate=%1").arg(kRate), QStringLiteral("--channels=1"),
                                        QStringLiteral("--latency-msec=20")});
    if (!rec.waitForStarted(5000))
        return -1;
    const qint64 wanted = qint64(kRate) * ms / 1000 * 2;
    QByteArray pcm;
    QElapsedTimer t;
    t.start();
    while (pcm.size() < wanted && t.elapsed() < 15000) {
        rec.waitForReadyRead(100);
        pcm += rec.readAllStandardOutput();
        QCoreApplication::processEvents();
    }
    rec.kill();
    rec.waitForFinished();
    const int n = pcm.size() / 2;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double v = qFromLittleEndian<qint16>(pcm.constData() + 2 * i) / 32768.0;
        sum += v * v;
    }
    return n ? std::sqrt(sum / n) : 0.0;
}

bool onXServer()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Tests that press keys through the X server: skipped off one, and they need
// xdotool to press them.
#define REQUIRE_X_KEYBOARD()                                                                          \
    do {                                                                                              \
        if (!onXServer())                                                                             \
            QSKIP("drives the X server's keyboard: run on one (on_xvfb.sh ... wm)");                 \
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),                \
                 "needs xdotool (scripts/setup-deps.sh --tests installs it)");                       \
    } while (false)

// Cases that the X server's entries of this test run (see server_restart.cmake):
// they follow windows and notes as a desktop shows them, so the offscreen run
// leaves them to those entries instead of running them a second time.
#define RUN_IN_THE_X_SERVER_ENTRY()                                                                  \
    do {                                                                                              \
        if (!onXServer())                                                                             \
            QSKIP("runs in this test's entry on an X server (on_xvfb.sh ... wm)");                   \
    } while (false)

// The hot key the keyboard tests press.
void useCtrlF9()
{
    MCsAppSettings &s = MCsAppSettings::instance();
    s.setHotkeyModifierStartStop(QStringLiteral("ctrl"));
    s.setHotkeyStartStop(QStringLiteral("F9"));
}

// xdotool's complaint, empty when it did what it was asked.
QString xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(kScriptTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("xdotool %1 did not finish").arg(args.join(QLatin1Char(' ')));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("xdotool %1: %2").arg(args.join(QLatin1Char(' ')),
                                                  QString::fromLocal8Bit(p.readAllStandardError()));
    return {};
}

// Amplitude (0..1) of one frequency in a file as FFmpeg decodes it (mono
// 16 kHz), block by block over the whole file.
double toneAmplitude(const QString &path, int hz)
{
    return toneAmplitude(decodeMono16k(path), hz);
}

// The debug lines of this process while it lives (the test's own handler
// still gets them). Lines come from every thread (capture threads log as the
// server goes), so the list is guarded: an unguarded append racing another
// could lose a line.
class LogLines
{
public:
    LogLines()
    {
        clear();
        s_previous = qInstallMessageHandler(&LogLines::handle);
    }
    ~LogLines() { qInstallMessageHandler(s_previous); }
    static int count(const QString &part)
    {
        const QMutexLocker lock(&s_mutex);
        int n = 0;
        for (const QString &line : std::as_const(s_lines))
            n += line.contains(part) ? 1 : 0;
        return n;
    }
    static void clear()
    {
        const QMutexLocker lock(&s_mutex);
        s_lines.clear();
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        {
            const QMutexLocker lock(&s_mutex);
            s_lines << message;
        }
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

// Loads a remap of the microphone feed as a USB microphone would show; the
// module's index, empty on failure.
QString plugMicrophone(const QString &name, const QString &description)
{
    return pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                  QStringLiteral("source_name=") + name, QLatin1String("master=") + QLatin1String(kMicFeed) + QLatin1String(".monitor"),
                  QStringLiteral("source_properties='device.description=") + description + QLatin1Char(' ')
                      + QLatin1String(kPhysicalMicProperties) + QLatin1Char('\'')});
}

// Tests of what a run that started by itself shows while the user works in
// another program: they need a window manager to tell what is active.
#define REQUIRE_WINDOW_MANAGER()                                                                      \
    do {                                                                                              \
        if (!onXServer() || qEnvironmentVariableIsEmpty("MCS_TEST_WINDOW_MANAGER"))                   \
            QSKIP("needs an X server with a window manager (on_xvfb.sh ... wm)");                     \
    } while (false)

// The message boxes of this process that can be seen.
QList<QMessageBox *> openBoxes()
{
    QList<QMessageBox *> boxes;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            boxes << box;
    return boxes;
}

QString boxTexts()
{
    QStringList texts;
    for (const QMessageBox *box : openBoxes())
        texts << box->windowTitle() + QStringLiteral(": ") + box->text();
    return texts.join(QLatin1Char('|'));
}

QString sourceLine(const MCsPurlwavePro &w)
{
    return w.form()->m_source_status->text();
}

// Whether the source line names the fixture's microphone as captured (not
// as the chosen one that is missing).
bool listsMicrophone(const QString &line)
{
    return line.contains(QLatin1String(kMicName))
        && !line.contains(QStringLiteral("%1 (missing)").arg(QLatin1String(kMicName)));
}

// The recording state line (its markup included).
QString statusLine(const MCsPurlwavePro &w)
{
    return w.form()->m_recordingStatus->text();
}
constexpr const char *kWaitingForDevices = "Waiting for the audio devices";

bool listsBothDevices(const MCsPurlwavePro &w)
{
    const QString line = sourceLine(w);
    return line.contains(QLatin1String(kSpeakerName)) && listsMicrophone(line);
}

// What the window says of a server that is there but does not answer.
constexpr const char *kNotAnsweringText = "The sound server does not answer.";
// The longest the window may stand still while the server hangs: one
// request's time limit, with room for a loaded machine, and far below the
// sound-server library's own 30 s.
constexpr int kLongestStallMs = 3 * MCsPulseConnection::kAnswerTimeoutMs;

// The event loop's pulse: a timer's ticks, and the longest time between two.
class StallMeter : public QObject
{
public:
    static constexpr int kTickMs = 50;
    StallMeter()
    {
        m_timer.setInterval(kTickMs);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longest = std::max(m_longest, m_since.restart());
        });
        m_since.start();
        m_timer.start();
    }
    qint64 longestMs() const { return std::max(m_longest, m_since.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// Closes every message box but the one kept open, keeping its texts: a note
// shown over a dialog under test is counted, not left to block the test.
class StrayBoxes : public QObject
{
public:
    QStringList texts;
    // The capture set-ups logged when each box was closed.
    QList<int> setUpsBefore;
    QPointer<QWidget> kept;
    // The next box to open is the one under test: kept open.
    bool keepNext = false;
    StrayBoxes()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (box && box->isVisible() && keepNext && !kept) {
                    kept = box;
                    keepNext = false;
                }
                if (box && box->isVisible() && box != kept) {
                    texts << box->text();
                    setUpsBefore << LogLines::count(QLatin1String(kSetUpLine));
                    box->done(QMessageBox::Ok);
                }
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Waits (bounded) until the window has logged a line holding part (times
// lines of it).
bool heard(const char *part, int timeoutMs = kServerNewsMs, int times = 1)
{
    QElapsedTimer t;
    t.start();
    while (LogLines::count(QLatin1String(part)) < times && t.elapsed() < timeoutMs)
        QTest::qWait(20);
    return LogLines::count(QLatin1String(part)) >= times;
}

// Counts the presses of one key that reach the program's windows.
class KeyPresses : public QObject
{
public:
    int count = 0;
    explicit KeyPresses(int key)
        : m_key(key)
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Once per press: at the window it is sent to, before its widgets.
        if (event->type() == QEvent::KeyPress && watched->isWindowType()
            && static_cast<QKeyEvent *>(event)->key() == m_key)
            ++count;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_key;
};
} // namespace

class TestServerRestart : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    QString m_tone;
    std::unique_ptr<QProcess> m_player;

    // For a test's end, however it ends: its tone and its server stopped.
    auto stopsToneAndServer()
    {
        return qScopeGuard([this] {
            stopPlayer(m_player);
            runFixture(QStringLiteral("stop"));
        });
    }

    void playTone()
    {
        stopPlayer(m_player);
        m_player = playRawInto(kSpeaker, m_tone);
        QVERIFY(m_player->waitForStarted(5000));
    }

    // Records kRecordMs by the window's buttons; the new file decodes with
    // the tone in it.
    void recordOnce(MCsPurlwavePro &w, const QString &folder)
    {
        const int before = audioFiles(folder).size();
        w.form()->btnContinue->click();
        QVERIFY2(!w.isIdle(), "the recording did not start");
        QTest::qWait(kRecordMs);
        w.form()->btnStop->click();
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kIdleTimeoutMs);
        const QStringList files = audioFiles(folder);
        QCOMPARE(files.size(), before + 1);
        const auto [seconds, rms] = decodedLength(files.last());
        QVERIFY2(seconds > 1.0, qPrintable(QString::number(seconds)));
        QVERIFY2(rms > 0.05, qPrintable(QString::number(rms)));
    }

    // Records by the hot key, sent through the X server's keyboard, for a
    // while by the file's own measure; the new file holds the tone.
    void recordByHotKey(MCsPurlwavePro &w, const QString &folder)
    {
        const int before = audioFiles(folder).size();
        QString failure = xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QTRY_VERIFY_WITH_TIMEOUT(!w.isIdle(), kActivationWaitMs);
        // 48 kHz stereo 16-bit WAV grows 192 kB a second.
        const auto written = [&] {
            const QStringList files = audioFiles(folder);
            return files.size() > before ? QFileInfo(files.last()).size() : 0;
        };
        QTRY_VERIFY_WITH_TIMEOUT(written() > qint64(kHotKeyRecordMs) * 192, kIdleTimeoutMs);
        failure = xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kIdleTimeoutMs);
        const QStringList files = audioFiles(folder);
        QCOMPARE(files.size(), before + 1);
        const auto [seconds, rms] = decodedLength(files.last());
        QVERIFY2(seconds > 1.5, qPrintable(QString::number(seconds)));
        QVERIFY2(rms > 0.05, qPrintable(QString::number(rms)));
        // By the tone's own frequency: a recording that starts before the
        // tone, or a gap on a loaded machine, leaves its pitch alone.
        const double tone = toneAmplitude(files.last(), kToneHz);
        QVERIFY2(tone > 0.03, qPrintable(QString::number(tone)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(PrivateSoundServer::Process::folder()).isDir());
        QVERIFY(m_tmp.isValid());
        m_tone = m_tmp.filePath(QStringLiteral("tone.raw"));
        QVERIFY(writeToneRaw(m_tone, 120, 440, 0.5));
        QVERIFY(runFixture(QStringLiteral("stop")));

        MCsAppSettings &s = MCsAppSettings::instance();
        s.setRecordFromType(0); // PC sounds and microphone
        s.setOutputAudioPCDevID(QLatin1String(kSpeaker));
        s.setInputMicDevID(QLatin1String(kMic));
        s.setInputMicDevVolume({});
        s.setNoiseSuppressionEnabled(false);
        s.setVolumeGainEnabled(false);
        s.setOutputFormat(QStringLiteral("WAV"));
        s.setSampleRate(48000);
        s.setChannels(2);
        s.setLimitType(0);
    }

    void cleanupTestCase()
    {
        stopPlayer(m_player);
        runFixture(QStringLiteral("stop"));
        PrivateSoundServer::Process::removeOwnFolder();
    }

    // The player playing when the server goes away stops and says why,
    // instead of showing a clock that no longer moves; once the server is
    // back, Play plays again: the clock moves, the server has the player's
    // stream and the speaker carries the file's sound.
    void playerStopsWhenServerGoesAwayAndPlaysAgain()
    {
        const QString wav = m_tmp.filePath(QStringLiteral("long.wav"));
        QCOMPARE(QProcess::execute(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("48000"),
                                                           QStringLiteral("-c"), QStringLiteral("2"), wav,
                                                           QStringLiteral("synth"), QStringLiteral("30"),
                                                           QStringLiteral("sine"), QStringLiteral("440")}),
                 0);
        auto stop = qScopeGuard([] { runFixture(QStringLiteral("stop")); });
        QVERIFY(runFixture(QStringLiteral("start")));
        BoxCatcher boxes;
        MCsAudioPlayerDialog p(nullptr, {wav});
        p.onBtnPlayClicked();
        QTRY_VERIFY_WITH_TIMEOUT(p.positionMs() >= 500, 15000);
        killServer();
        QTRY_VERIFY_WITH_TIMEOUT(!p.isPlaying(), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(boxes.texts.join(QLatin1Char('|')).contains(QStringLiteral("audio output stopped")),
                                  qPrintable(boxes.texts.join(QLatin1Char('|'))), 10000);

        // Play while the server is still away: a message, not a silent clock.
        boxes.texts.clear();
        p.onBtnPlayClicked();
        QTRY_VERIFY_WITH_TIMEOUT(!p.isPlaying(), 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(boxes.texts.join(QLatin1Char('|')).contains(QStringLiteral("audio output could not be opened")),
                                  qPrintable(boxes.texts.join(QLatin1Char('|'))), 10000);

        QVERIFY(runFixture(QStringLiteral("start")));
        boxes.texts.clear();
        p.onBtnPlayClicked();
        QVERIFY(p.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(p.positionMs() >= 1000, 15000);
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
        QVERIFY(p.isPlaying());
        QVERIFY2(playerStreams() >= 1, "the server has no stream of the player");
        const double rms = monitorRms(kSpeaker, 1000);
        QVERIFY2(rms > 0.05, qPrintable(QString::number(rms)));
        p.stopPlayback(true);
    }

    // The recording-source dialog opened after the server came back lists
    // the devices, and its meters follow the sound on them.
    void sourceDialogAfterRestartListsAndMeters()
    {
        auto stop = qScopeGuard([] { runFixture(QStringLiteral("stop")); });
        QVERIFY(runFixture(QStringLiteral("start")));
        killServer();
        QVERIFY(runFixture(QStringLiteral("start")));
        QAudioFormat format;
        format.setSampleRate(48000);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        MCsRecordSettingsDialog d(0, format, QLatin1String(kMic), {}, QLatin1String(kSpeaker), 50);
        d.show();
        QTRY_VERIFY_WITH_TIMEOUT(d.devicesLoaded(), 20000);
        const auto monitors = qScopeGuard([&] { d.stopAllMonitors(); });
        QVERIFY2(d.inputIds().contains(QLatin1String(kMic)), qPrintable(d.inputIds().join(QLatin1Char(','))));
        QVERIFY2(d.outputIds().contains(QLatin1String(kSpeaker)), qPrintable(d.outputIds().join(QLatin1Char(','))));
        QVERIFY(d.meter(QLatin1String(kMic)) && d.meter(QLatin1String(kSpeaker)));
        std::unique_ptr<QProcess> voice = playRawInto(kMicFeed, m_tone);
        auto endVoice = qScopeGuard([&] { stopPlayer(voice); });
        QTRY_VERIFY_WITH_TIMEOUT(d.meter(QLatin1String(kMic))->peak() > 0.1, 15000);
        playTone();
        QTRY_VERIFY_WITH_TIMEOUT(d.meter(QLatin1String(kSpeaker))->peak() > 0.1, 15000);
        stopPlayer(m_player);
    }

    // The dialog opened from the window follows the window's own watch on
    // the server: killed and started again under the open dialog, the
    // dialog says the server is away, lists the devices again once it is
    // back, and its speaker meter moves with a tone played after the return.
    void sourceDialogFromTheWindowFollowsARestart()
    {
        clearEndedEventLoop();
        auto stop = qScopeGuard([this] {
            stopPlayer(m_player);
            runFixture(QStringLiteral("stop"));
        });
        QVERIFY(runFixture(QStringLiteral("start")));
        BoxCatcher boxes;
        MCsPurlwavePro w(false, false, QString());
        QTRY_VERIFY_WITH_TIMEOUT(listsBothDevices(w), kDevicesBackMs);

        enum class Step { Open, Killed, Restarted, TonePlaying, Metered, GaveUp };
        Step step = Step::Open;
        QString seen;
        QElapsedTimer sinceOpen;
        QTimer user;
        user.setInterval(50);
        connect(&user, &QTimer::timeout, this, [&] {
            auto *d = qobject_cast<MCsRecordSettingsDialog *>(QApplication::activeModalWidget());
            if (!d || !d->devicesLoaded())
                return;
            if (!sinceOpen.isValid())
                sinceOpen.start();
            const MCsLevelMeter *speaker = d->meter(QLatin1String(kSpeaker));
            seen = QStringLiteral("away=%1 outputs=%2 level=%3")
                       .arg(d->soundServerAway())
                       .arg(d->outputIds().join(QLatin1Char(',')))
                       .arg(speaker ? speaker->level() : -1);
            switch (step) {
            case Step::Open:
                killServer();
                step = Step::Killed;
                break;
            case Step::Killed:
                if (d->soundServerAway())
                    step = runFixture(QStringLiteral("start")) ? Step::Restarted : Step::GaveUp;
                break;
            case Step::Restarted:
                if (!d->soundServerAway() && speaker) {
                    playTone();
                    step = Step::TonePlaying;
                }
                break;
            case Step::TonePlaying:
                if (speaker && speaker->level() > 0.1)
                    step = Step::Metered;
                break;
            default:
                break;
            }
            if (step == Step::Metered || sinceOpen.elapsed() > kIdleTimeoutMs * 2) {
                user.stop();
                d->reject();
            }
        });
        user.start();
        w.form()->btnChg_rbPCSoundsMic->click(); // returns once the dialog is closed
        user.stop();
        QVERIFY2(step == Step::Metered, qPrintable(QStringLiteral("step %1: %2").arg(int(step)).arg(seen)));
    }

    // After a restart of the server, once the devices that come with it
    // have had their time, the window still hears of devices plugged and
    // unplugged: an output and a microphone added and a microphone removed
    // each bring their note.
    void deviceNotesAfterRestart()
    {
        clearEndedEventLoop();
        auto stop = qScopeGuard([] { runFixture(QStringLiteral("stop")); });
        // PC sound only: a new microphone is then not taken over silently.
        MCsAppSettings::instance().setRecordFromType(1);
        auto mode = qScopeGuard([] { MCsAppSettings::instance().setRecordFromType(0); });
        QVERIFY(runFixture(QStringLiteral("start")));
        BoxCatcher boxes;
        MCsPurlwavePro w(false, false, QString());
        QTRY_VERIFY_WITH_TIMEOUT(sourceLine(w).contains(QLatin1String(kSpeakerName)), kDevicesBackMs);
        LogLines log;
        killServer();
        QTRY_VERIFY_WITH_TIMEOUT(!sourceLine(w).contains(QLatin1String(kSpeakerName)), 10000);
        QVERIFY(runFixture(QStringLiteral("start")));
        QTRY_VERIFY_WITH_TIMEOUT(sourceLine(w).contains(QLatin1String(kSpeakerName)), kDevicesBackMs);
        // What the user plugs once the devices of the server's return have
        // had their time.
        QVERIFY(heard(kReturnSettledLine, kServerNewsMs + MCsSourceControls::kReturnLongestMs));
        const auto shown = [&] { return boxes.texts.join(QLatin1Char('|')); };

        boxes.texts.clear();
        QVERIFY(!pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                        QStringLiteral("sink_name=mcs_plugged")}).isEmpty());
        QTRY_VERIFY2_WITH_TIMEOUT(shown().contains(QStringLiteral("list of audio output devices has changed")),
                                  qPrintable(shown()), 10000);
        boxes.texts.clear();
        const QString micModule = pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                                         QStringLiteral("source_name=mcs_plugged_mic"),
                                         QStringLiteral("master=mcs_plugged.monitor")});
        QVERIFY(!micModule.isEmpty());
        QTRY_VERIFY2_WITH_TIMEOUT(shown().contains(QStringLiteral("list of audio input devices has changed")),
                                  qPrintable(shown()), 10000);
        QVERIFY2(!shown().contains(QStringLiteral("output devices")), qPrintable(shown()));
        boxes.texts.clear();
        QCOMPARE(QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), micModule}), 0);
        QTRY_VERIFY2_WITH_TIMEOUT(shown().contains(QStringLiteral("list of audio input devices has changed")),
                                  qPrintable(shown()), 10000);
    }

    // After the microphone is unplugged in "PC sounds and Mic", the mode
    // lacks a device, yet every later change of the lists still brings its
    // note (an output plugged, then unplugged), and the source line names
    // the chosen microphone as missing, not as an unknown device.
    void notesGoOnWithTheMicrophoneUnplugged()
    {
        RUN_IN_THE_X_SERVER_ENTRY();
        clearEndedEventLoop();
        auto stop = qScopeGuard([] { runFixture(QStringLiteral("stop")); });
        QCOMPARE(MCsAppSettings::instance().recordFromType(), 0);
        QVERIFY(runFixture(QStringLiteral("start")));
        BoxCatcher boxes;
        MCsPurlwavePro w(false, false, QString());
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kDevicesBackMs);
        const auto shown = [&] { return boxes.texts.join(QLatin1Char('|')); };
        const QString inputs = QStringLiteral("list of audio input devices has changed");
        const QString outputs = QStringLiteral("list of audio output devices has changed");

        const QString fixtureMic = moduleOfSource(QLatin1String(kMic));
        QVERIFY(!fixtureMic.isEmpty());
        QCOMPARE(QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), fixtureMic}), 0);
        QTRY_VERIFY2_WITH_TIMEOUT(shown().contains(inputs), qPrintable(shown()), kServerNewsMs);
        // The mode is kept, its microphone named as missing.
        QTRY_VERIFY2_WITH_TIMEOUT(sourceLine(w).contains(QStringLiteral("%1 (missing)").arg(QLatin1String(kMicName))),
                                  qPrintable(sourceLine(w)), kServerNewsMs);
        QVERIFY2(sourceLine(w).contains(QLatin1String(kSpeakerName)), qPrintable(sourceLine(w)));
        QVERIFY2(!sourceLine(w).contains(QStringLiteral("Unknown Device")), qPrintable(sourceLine(w)));
        QCOMPARE(MCsAppSettings::instance().recordFromType(), 0);

        boxes.texts.clear();
        const QString output = pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                      QStringLiteral("sink_name=mcs_plugged")});
        QVERIFY(!output.isEmpty());
        QTRY_VERIFY2_WITH_TIMEOUT(shown().contains(outputs), qPrintable(shown()), kServerNewsMs);
        boxes.texts.clear();
        QCOMPARE(QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), output}), 0);
        QTRY_VERIFY2_WITH_TIMEOUT(shown().contains(outputs), qPrintable(shown()), kServerNewsMs);
        boxes.texts.clear();
        // A filter on the speaker: an input change, no microphone to switch to.
        QVERIFY(!pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                        QStringLiteral("source_name=mcs_plugged_filter"),
                        QLatin1String("master=") + QLatin1String(kSpeaker) + QLatin1String(".monitor")}).isEmpty());
        QTRY_VERIFY2_WITH_TIMEOUT(shown().contains(inputs), qPrintable(shown()), kServerNewsMs);
        QCOMPARE(MCsAppSettings::instance().recordFromType(), 0);
    }

    // While the user works in another program, a device change brings its
    // note without the keyboard and without being modal. Left open, it
    // counts as an open box: four more changes (outputs and inputs plugged
    // and unplugged) bring no note and set nothing up; once it is closed,
    // capture is set up once and nothing more is told.
    void oneQuietNoteAtATime()
    {
        REQUIRE_WINDOW_MANAGER();
        clearEndedEventLoop();
        auto stop = qScopeGuard([] {
            runFixture(QStringLiteral("stop"));
            MCsQuietWindows::setEnabled(false);
        });
        QVERIFY(runFixture(QStringLiteral("start")));
        // As the program starts a scheduled run; its window stays after it.
        MCsQuietWindows::setEnabled(true);
        MCsPurlwavePro w(false, false, QString());
        MCsQuietWindows::prepare(&w);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kDevicesBackMs);
        QVERIFY(!QApplication::activeWindow());
        LogLines log;

        QVERIFY(!pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                        QStringLiteral("sink_name=mcs_plugged")}).isEmpty());
        QTRY_VERIFY2_WITH_TIMEOUT(openBoxes().size() == 1, qPrintable(boxTexts()), kServerNewsMs);
        QPointer<QMessageBox> note = openBoxes().first();
        QVERIFY2(note->text().contains(QStringLiteral("list of audio output devices has changed")),
                 qPrintable(note->text()));
        QVERIFY(!note->isModal());
        QCOMPARE(LogLines::count(QLatin1String(kSetUpLine)), 0);

        // Four changes beside it, each heard by the window.
        LogLines::clear();
        const QString second = pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                      QStringLiteral("sink_name=mcs_plugged_second")});
        QVERIFY(!second.isEmpty());
        QVERIFY(heard(kOutputsChangedLine));
        QCOMPARE(QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), second}), 0);
        QVERIFY(heard(kOutputsChangedLine, kServerNewsMs, 2));
        const QString filter = pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                                      QStringLiteral("source_name=mcs_plugged_filter"),
                                      QLatin1String("master=") + QLatin1String(kSpeaker) + QLatin1String(".monitor")});
        QVERIFY(!filter.isEmpty());
        QVERIFY(heard(kInputsChangedLine));
        QCOMPARE(QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), filter}), 0);
        QVERIFY(heard(kInputsChangedLine, kServerNewsMs, 2));
        QCoreApplication::processEvents();
        QVERIFY2(openBoxes().size() == 1 && openBoxes().first() == note, qPrintable(boxTexts()));
        QCOMPARE(LogLines::count(QLatin1String(kSetUpLine)), 0);
        QVERIFY(!QApplication::activeWindow());

        // Closed: one set-up, no further note.
        note->done(QMessageBox::Ok);
        QTRY_COMPARE_WITH_TIMEOUT(LogLines::count(QLatin1String(kSetUpLine)), 1, kServerNewsMs);
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kServerNewsMs);
        QCoreApplication::processEvents();
        QCOMPARE(LogLines::count(QLatin1String(kSetUpLine)), 1);
        QVERIFY2(openBoxes().isEmpty(), qPrintable(boxTexts()));
    }

    // A run that quits when done ends in an error (its speaker unloaded
    // mid-run) in a window the user can see, shown or minimised, while the
    // user works in another program: its failure is reported to the service
    // at once, its "Error" box comes up without the keyboard and stays, and
    // the program quits only once the box is closed.
    void runErrorBoxWaitsForTheUser_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<bool>("atStart"); // refused at its start, not ended mid-run
        QTest::newRow("Show") << false << false;
        QTest::newRow("Minimize") << true << false;
        QTest::newRow("Show, refused at its start") << false << true;
        QTest::newRow("Minimize, refused at its start") << true << true;
    }
    void runErrorBoxWaitsForTheUser()
    {
        QFETCH(bool, minimised);
        QFETCH(bool, atStart);
        REQUIRE_WINDOW_MANAGER();
        clearEndedEventLoop();
        const QString folder = freshOutputFolder(m_tmp, QStringLiteral("error-%1-%2").arg(int(minimised)).arg(int(atStart)));
        // A folder that went before the run started: the run cannot record.
        if (atStart)
            QVERIFY(QDir(folder).removeRecursively());
        auto stop = stopsToneAndServer();
        auto restore = qScopeGuard([] {
            MCsRunReport::setReporter({});
            MCsQuietWindows::setEnabled(false);
        });
        QVERIFY(runFixture(QStringLiteral("start")));
        playTone();
        QList<MCsRunResult> reports;
        MCsRunReport::setReporter([&reports](const MCsRunResult &r) {
            reports << r;
            return true;
        });
        // As the program starts a scheduled run that closes it when done.
        MCsQuietWindows::setEnabled(true);
        MCsPurlwavePro w(false, true, QStringLiteral("run-error"));
        MCsQuietWindows::prepare(&w);
        if (minimised)
            w.showMinimized();
        else
            w.show();
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kDevicesBackMs);
        QVERIFY(!QApplication::activeWindow());
        w.startRecordingAsAuto();
        if (!atStart) {
            QTRY_VERIFY_WITH_TIMEOUT(!w.isIdle(), kIdleTimeoutMs);
            QTRY_VERIFY_WITH_TIMEOUT(w.recordedMs() >= kHotKeyRecordMs / 2, kIdleTimeoutMs);
            const QString speaker = moduleOfSink(QLatin1String(kSpeaker));
            QVERIFY(!speaker.isEmpty());
            QCOMPARE(QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), speaker}), 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!reports.isEmpty(), kIdleTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kIdleTimeoutMs);
        // The service has the failure before anyone closed the box.
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().status, QStringLiteral("failure"));
        QTRY_VERIFY2_WITH_TIMEOUT(openBoxes().size() == 1, qPrintable(boxTexts()), kServerNewsMs);
        QPointer<QMessageBox> box = openBoxes().first();
        QCOMPARE(box->windowTitle(), QStringLiteral("Error"));
        const QString reason = atStart ? folder : QStringLiteral("source");
        QVERIFY2(box->text().contains(reason), qPrintable(box->text()));
        QVERIFY(!box->isModal());

        // Some seconds later: the box, the window (as it was shown) and the
        // program are still there, and the keyboard is still the user's.
        QTest::qWait(5000);
        QVERIFY(box && box->isVisible());
        QVERIFY(w.isVisible());
        QCOMPARE(w.isMinimized(), minimised);
        QVERIFY(!QApplication::activeWindow());
        QCOMPARE(openBoxes().size(), 1);
        QCOMPARE(reports.size(), 1);

        // The user closes the box: the program quits (its event loop ends).
        QTimer fallback;
        fallback.setSingleShot(true);
        connect(&fallback, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        fallback.start(kIdleTimeoutMs);
        QTimer::singleShot(0, box, [box] { box->done(QMessageBox::Ok); });
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!w.isVisible());
    }

    // Started while the server is down: the window says there is no device;
    // the server started, the devices are on the source line within the
    // promised time and a recording works.
    void startedWithoutServerFindsItLater()
    {
        clearEndedEventLoop();
        const QString folder = freshOutputFolder(m_tmp, QStringLiteral("late"));
        auto stop = qScopeGuard([] { runFixture(QStringLiteral("stop")); });
        // The window says so while it is being built.
        BoxCatcher boxes;
        MCsPurlwavePro w(false, false, QString());
        QTRY_VERIFY_WITH_TIMEOUT(boxes.texts.join(QLatin1Char('|')).contains(QStringLiteral("No audio input (microphone)")),
                                 10000);
        QVERIFY2(!listsBothDevices(w), qPrintable(sourceLine(w)));

        QVERIFY(runFixture(QStringLiteral("start")));
        QElapsedTimer sinceUp;
        sinceUp.start();
        QTRY_VERIFY_WITH_TIMEOUT(listsBothDevices(w), kDevicesBackMs);
        qInfo() << "devices back" << sinceUp.elapsed() << "ms after the server";
        playTone();
        QTest::qWait(1000); // capture delivers before the recording starts
        recordOnce(w, folder);
        stop.dismiss();
    }

    // On an X server with a window manager, as a user meets it: the recorder
    // started without a server says "No Audio Device"; while that warning is
    // open the server starts (in one row it also goes away and comes back);
    // OK pressed on the keyboard, the window lists the devices and sets
    // capture up with no further box, and a recording started and stopped
    // by the hot key holds the tone the speaker plays.
    void lateServerDuringTheWarning_data()
    {
        QTest::addColumn<bool>("bounce");
        QTest::newRow("up while the warning is open") << false;
        QTest::newRow("up, gone and up again while the warning is open") << true;
    }
    void lateServerDuringTheWarning()
    {
        QFETCH(bool, bounce);
        REQUIRE_X_KEYBOARD();
        clearEndedEventLoop();
        const QString folder = freshOutputFolder(m_tmp, bounce ? QStringLiteral("late-bounce") : QStringLiteral("late-box"));
        useCtrlF9();
        auto stop = stopsToneAndServer();
        QVERIFY(runFixture(QStringLiteral("stop")));

        // The user, while the window is being built: the first box is the
        // warning; the server is started while it is open, then OK pressed
        // once the box has the keyboard. Any other box is kept and closed.
        QStringList boxTexts;
        QPointer<QMessageBox> warning;
        bool serverUp = false;
        bool okSent = false;
        QString keyFailure;
        QElapsedTimer sinceServer;
        QTimer user;
        user.setInterval(50);
        connect(&user, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            if (!warning) {
                warning = box;
                boxTexts << box->text();
                serverUp = runFixture(QStringLiteral("start"));
                if (bounce) {
                    killServer();
                    serverUp = serverUp && runFixture(QStringLiteral("start"));
                }
                sinceServer.start();
                return;
            }
            if (box != warning) {
                boxTexts << box->text();
                box->done(QMessageBox::Ok);
                return;
            }
            if (okSent)
                return;
            if (QApplication::activeWindow() == box) {
                okSent = true;
                keyFailure = xdotool({QStringLiteral("key"), QStringLiteral("Return")});
            } else if (sinceServer.elapsed() > kActivationWaitMs) {
                keyFailure = QStringLiteral("the warning never got the keyboard");
                box->done(QMessageBox::Ok);
            }
        });
        user.start();
        MCsPurlwavePro w(false, false, QString());
        user.stop();
        QVERIFY2(keyFailure.isEmpty(), qPrintable(keyFailure));
        QVERIFY(serverUp);
        QVERIFY(okSent);
        QCOMPARE(boxTexts.size(), 1);
        QVERIFY2(boxTexts.first().contains(QStringLiteral("No audio input (microphone)")), qPrintable(boxTexts.first()));

        BoxCatcher boxes;
        w.show();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(&w), kActivationWaitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kDevicesBackMs);
        qInfo() << "devices listed" << sinceServer.elapsed() << "ms after the server started";
        playTone();
        // A user sees the waveform move before pressing the key.
        auto *wave = dynamic_cast<MCsWaveformReverseWidget *>(w.waveform());
        QVERIFY(wave);
        QTRY_VERIFY_WITH_TIMEOUT(waveformShowsSound(*wave), 20000);

        QString failure = xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QTRY_VERIFY_WITH_TIMEOUT(!w.isIdle(), kActivationWaitMs);
        // Recorded for a while by the file's own measure: 48 kHz stereo
        // 16-bit WAV grows 192 kB a second.
        const auto written = [&] {
            const QStringList files = audioFiles(folder);
            return files.isEmpty() ? 0 : QFileInfo(files.last()).size();
        };
        QTRY_VERIFY_WITH_TIMEOUT(written() > qint64(kHotKeyRecordMs) * 192, kIdleTimeoutMs);
        failure = xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kIdleTimeoutMs);

        const QStringList files = audioFiles(folder);
        QCOMPARE(files.size(), 1);
        const auto [seconds, rms] = decodedLength(files.first());
        QVERIFY2(seconds > 1.5, qPrintable(QString::number(seconds)));
        QVERIFY2(rms > 0.05, qPrintable(QString::number(rms)));
        // By the tone's own frequency, well above one that nothing plays: a
        // recording that starts before the tone, or a gap on a loaded
        // machine, would move a pitch counted by zero crossings.
        const double tone = toneAmplitude(files.first(), kToneHz);
        const double absent = toneAmplitude(files.first(), kAbsentToneHz);
        QVERIFY2(tone > 0.03 && tone > 4 * absent,
                 qPrintable(QStringLiteral("%1 at %2 Hz, %3 at %4 Hz").arg(tone).arg(kToneHz).arg(absent).arg(kAbsentToneHz)));
        // Neither a second warning nor a failed set-up was shown.
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
    }

    // Started with no server and "PC sounds and Mic" stored; the server
    // comes with its output, its microphone a moment later (a server still
    // loading its modules): the choice stays as stored, and once the
    // microphone is there a recording holds both the PC sound and the voice.
    void lateMicrophoneKeepsTheChoice()
    {
        RUN_IN_THE_X_SERVER_ENTRY();
        clearEndedEventLoop();
        const QString folder = freshOutputFolder(m_tmp, QStringLiteral("late-mic"));
        MCsAppSettings &s = MCsAppSettings::instance();
        QCOMPARE(s.recordFromType(), 0);
        std::unique_ptr<QProcess> voice;
        auto stop = qScopeGuard([&] {
            stopPlayer(voice);
            stopPlayer(m_player);
            runFixture(QStringLiteral("stop"));
            MCsAppSettings::instance().setRecordFromType(0);
        });
        QVERIFY(runFixture(QStringLiteral("stop")));
        BoxCatcher boxes;
        MCsPurlwavePro w(false, false, QString());
        QTRY_VERIFY_WITH_TIMEOUT(boxes.texts.join(QLatin1Char('|')).contains(QStringLiteral("No audio input (microphone)")),
                                 10000);
        boxes.texts.clear();

        // The window's event loop does not run until both steps are done:
        // when it hears of the server, the output is there and no microphone.
        QVERIFY(runFixture(QStringLiteral("start")));
        const QString fixtureMic = moduleOfSource(QLatin1String(kMic));
        QVERIFY2(!fixtureMic.isEmpty(), "the fixture's microphone has no module");
        QCOMPARE(QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), fixtureMic}), 0);
        QTRY_VERIFY2_WITH_TIMEOUT(sourceLine(w).contains(QLatin1String(kSpeakerName)), qPrintable(sourceLine(w)),
                                  kServerNewsMs);
        QCOMPARE(s.recordFromType(), 0);
        QVERIFY(w.form()->rbPCSoundsMic->isChecked());

        QVERIFY(!plugMicrophone(QLatin1String(kMic), QLatin1String(kMicName)).isEmpty());
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kServerNewsMs);
        QCOMPARE(s.recordFromType(), 0);
        QVERIFY(w.form()->rbPCSoundsMic->isChecked());
        // Only the start-up's own warning: no switch was announced.
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));

        const QString micTone = m_tmp.filePath(QStringLiteral("mic-tone.raw"));
        QVERIFY(writeToneRaw(micTone, 60, kMicToneHz, 0.5));
        voice = playRawInto(kMicFeed, micTone);
        playTone();
        auto *wave = dynamic_cast<MCsWaveformReverseWidget *>(w.waveform());
        QVERIFY(wave);
        QTRY_VERIFY_WITH_TIMEOUT(waveformShowsSound(*wave), 20000);
        recordOnce(w, folder);
        const QString file = audioFiles(folder).last();
        // Both tones stand well above a frequency neither plays (a loaded
        // machine pads a late microphone with silence, which lowers its tone).
        const double pc = toneAmplitude(file, kToneHz);
        const double mic = toneAmplitude(file, kMicToneHz);
        const double neither = toneAmplitude(file, kAbsentToneHz);
        QVERIFY2(pc > 0.01 && mic > 0.01 && pc > 5 * neither && mic > 5 * neither,
                 qPrintable(QStringLiteral("PC %1, microphone %2, neither %3").arg(pc).arg(mic).arg(neither)));
        QCOMPARE(s.recordFromType(), 0);
    }

    // A device change while a box is open is applied once, after it closes:
    // a new USB microphone plugged in under the note of an earlier change is
    // switched to with one set-up, none while the box is open.
    void oneSetUpForChangesUnderABox_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::newRow("output note") << QStringLiteral("output");
        QTest::newRow("input note") << QStringLiteral("input");
    }
    void oneSetUpForChangesUnderABox()
    {
        QFETCH(QString, opener);
        clearEndedEventLoop();
        auto stop = qScopeGuard([] {
            runFixture(QStringLiteral("stop"));
            MCsAppSettings::instance().setInputMicDevID(QLatin1String(kMic));
        });
        QVERIFY(runFixture(QStringLiteral("start")));
        MCsPurlwavePro w(false, false, QString());
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kDevicesBackMs);
        LogLines log;
        QStringList texts;
        int setUpsUnderTheBox = -1;
        QString failure;
        const QString newMic = QStringLiteral("mcs_second_mic");
        bool plugged = false;
        QTimer user;
        user.setInterval(20);
        connect(&user, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || plugged)
                return;
            plugged = true;
            texts << box->text();
            LogLines::clear();
            if (plugMicrophone(newMic, QStringLiteral("MCs_Second_Microphone")).isEmpty()) {
                failure = QStringLiteral("the second microphone did not load");
            } else {
                // The window hears of it while the box is open.
                QElapsedTimer t;
                t.start();
                while (LogLines::count(QStringLiteral("Audio input devices changed")) == 0 && t.elapsed() < kServerNewsMs)
                    QTest::qWait(20);
                if (LogLines::count(QStringLiteral("Audio input devices changed")) == 0)
                    failure = QStringLiteral("the window never heard of the second microphone");
            }
            setUpsUnderTheBox = LogLines::count(QLatin1String(kSetUpLine));
            LogLines::clear();
            box->done(QMessageBox::Ok);
        });
        user.start();
        if (opener == QLatin1String("output"))
            QVERIFY(!pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                            QStringLiteral("sink_name=mcs_plugged")}).isEmpty());
        else // a filter: no microphone to switch to, so the note
            QVERIFY(!pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                            QStringLiteral("source_name=mcs_plugged_filter"),
                            QLatin1String("master=") + QLatin1String(kSpeaker) + QLatin1String(".monitor")}).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(plugged, kServerNewsMs);
        QTRY_VERIFY2_WITH_TIMEOUT(sourceLine(w).contains(QStringLiteral("MCs_Second_Microphone")),
                                  qPrintable(sourceLine(w)), kServerNewsMs);
        user.stop();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(texts.first().contains(QStringLiteral("has changed")), qPrintable(texts.first()));
        QCOMPARE(setUpsUnderTheBox, 0);
        // Nothing owed is left for later: the one set-up after the box is all.
        QCoreApplication::processEvents();
        QCOMPARE(LogLines::count(QLatin1String(kSetUpLine)), 1);
        QCOMPARE(MCsAppSettings::instance().inputMicDevID(), newMic);
        QCOMPARE(texts.size(), 1);
    }

    // A device plugged or unplugged while the About box, the settings, a
    // help box or the recording-source dialog is open brings no note over it
    // and no set-up under it; once the last box closes (a help box over the
    // settings: once both have), one note tells of every change made under
    // it, then capture is set up once. A new microphone is switched to with
    // no note, as with nothing open; a microphone plugged and unplugged again
    // leaves the devices as they were: no note. On an X server with a window
    // manager the hot key then records.
    void noNoteOverAnOpenDialog_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("note"); // what the one note after the close says; empty: none
        const QString inputs = QStringLiteral("list of audio input devices has changed");
        const QString outputs = QStringLiteral("list of audio output devices has changed");
        QTest::newRow("About box, an output plugged") << QStringLiteral("about") << QStringLiteral("plug output") << outputs;
        QTest::newRow("Settings dialog, an output unplugged") << QStringLiteral("settings")
                                                              << QStringLiteral("unplug output") << outputs;
        QTest::newRow("help box, a microphone plugged") << QStringLiteral("help") << QStringLiteral("plug microphone")
                                                        << QString();
        QTest::newRow("help box, an output unplugged") << QStringLiteral("help") << QStringLiteral("unplug output")
                                                       << outputs;
        QTest::newRow("About box, a microphone unplugged") << QStringLiteral("about")
                                                           << QStringLiteral("unplug microphone") << inputs;
        QTest::newRow("Settings dialog, a microphone unplugged") << QStringLiteral("settings")
                                                                 << QStringLiteral("unplug microphone") << inputs;
        QTest::newRow("recording-source dialog, a microphone unplugged")
            << QStringLiteral("source") << QStringLiteral("unplug microphone") << inputs;
        QTest::newRow("About box, a microphone plugged and unplugged again")
            << QStringLiteral("about") << QStringLiteral("plug and unplug microphone") << QString();
        QTest::newRow("a help box over the Settings dialog, a microphone unplugged")
            << QStringLiteral("settings help") << QStringLiteral("unplug microphone") << inputs;
    }
    void noNoteOverAnOpenDialog()
    {
        RUN_IN_THE_X_SERVER_ENTRY();
        QFETCH(QString, dialog);
        QFETCH(QString, change);
        QFETCH(QString, note);
        clearEndedEventLoop();
        const QString folder = freshOutputFolder(m_tmp, QStringLiteral("dialog-%1-%2").arg(dialog, change).replace(QLatin1Char(' '), QLatin1Char('-')));
        useCtrlF9();
        auto stop = stopsToneAndServer();
        auto mic = qScopeGuard([] { MCsAppSettings::instance().setInputMicDevID(QLatin1String(kMic)); });
        QVERIFY(runFixture(QStringLiteral("start")));
        const QString newMic = QStringLiteral("mcs_second_mic");
        QString plugged; // the device unplugged under the box, there from the start
        if (change == QLatin1String("unplug output")) {
            plugged = pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                             QStringLiteral("sink_name=mcs_plugged")});
            QVERIFY(!plugged.isEmpty());
        } else if (change == QLatin1String("unplug microphone")) {
            plugged = plugMicrophone(newMic, QStringLiteral("MCs_Second_Microphone"));
            QVERIFY(!plugged.isEmpty());
        }
        MCsPurlwavePro w(false, false, QString());
        w.show();
        if (onXServer())
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(&w), kActivationWaitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kDevicesBackMs);

        LogLines log;
        StrayBoxes stray;
        stray.keepNext = dialog == QLatin1String("help");
        const bool helpOverSettings = dialog == QLatin1String("settings help");
        QString failure;
        int setUpsUnderTheDialog = -1;
        bool done = false;
        QPointer<QWidget> settings; // under the help box, closed after it
        QTimer user;
        user.setInterval(50);
        connect(&user, &QTimer::timeout, this, [&] {
            QWidget *open = QApplication::activeModalWidget();
            if (!open || !open->isVisible() || done)
                return;
            if (helpOverSettings && !settings) {
                if (auto *d = qobject_cast<MCsSettingsDialog *>(open)) {
                    settings = d;
                    stray.keepNext = true; // the help box opened over it
                    QMetaObject::invokeMethod(d, "on_showWhatIsVBR", Qt::QueuedConnection);
                }
                return;
            }
            const bool expected = helpOverSettings ? qobject_cast<QMessageBox *>(open) != nullptr && open == stray.kept
                : dialog == QLatin1String("about") ? qobject_cast<MCsAboutDialog *>(open) != nullptr
                : dialog == QLatin1String("settings") ? qobject_cast<MCsSettingsDialog *>(open) != nullptr
                : dialog == QLatin1String("source") ? qobject_cast<MCsRecordSettingsDialog *>(open) != nullptr
                                                    : qobject_cast<QMessageBox *>(open) != nullptr;
            if (!expected)
                return;
            if (auto *source = qobject_cast<MCsRecordSettingsDialog *>(open); source && !source->devicesLoaded())
                return;
            done = true;
            stray.kept = open;
            LogLines::clear();
            const char *news = kInputsChangedLine;
            int times = 1;
            if (change == QLatin1String("plug output")) {
                news = kOutputsChangedLine;
                if (pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                           QStringLiteral("sink_name=mcs_plugged")}).isEmpty())
                    failure = QStringLiteral("the output did not load");
            } else if (change == QLatin1String("unplug output")) {
                news = kOutputsChangedLine;
                if (QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), plugged}) != 0)
                    failure = QStringLiteral("the output did not unload");
            } else if (change == QLatin1String("unplug microphone")) {
                if (QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), plugged}) != 0)
                    failure = QStringLiteral("the microphone did not unload");
            } else {
                const QString module = plugMicrophone(newMic, QStringLiteral("MCs_Second_Microphone"));
                if (module.isEmpty())
                    failure = QStringLiteral("the microphone did not load");
                if (failure.isEmpty() && change == QLatin1String("plug and unplug microphone")) {
                    // Heard plugged, then unplugged.
                    if (!heard(news))
                        failure = QStringLiteral("the window never heard of the microphone");
                    else if (QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), module}) != 0)
                        failure = QStringLiteral("the microphone did not unload");
                    times = 2;
                }
            }
            // The window hears of it while the dialog is open; a note over
            // the dialog would open (and be closed by the stray-box catcher)
            // while it does.
            if (failure.isEmpty() && !heard(news, kServerNewsMs, times))
                failure = QStringLiteral("the window never heard of the change");
            QCoreApplication::processEvents();
            setUpsUnderTheDialog = LogLines::count(QLatin1String(kSetUpLine));
            if (QApplication::activeModalWidget() != open)
                failure = QStringLiteral("something opened over the dialog");
            LogLines::clear();
            if (auto *box = qobject_cast<QMessageBox *>(open))
                box->done(QMessageBox::Ok);
            else
                static_cast<QDialog *>(open)->reject();
            if (!settings)
                return;
            // The help box closed, the settings still open: nothing yet.
            QCoreApplication::processEvents();
            if (QApplication::activeModalWidget() != settings || !stray.texts.isEmpty()
                || LogLines::count(QLatin1String(kSetUpLine)) != 0)
                failure = QStringLiteral("a note or a set-up came with the settings still open");
            static_cast<QDialog *>(settings.data())->reject();
        });
        user.start();
        if (dialog == QLatin1String("about"))
            w.form()->m_about->click();
        else if (dialog.startsWith(QLatin1String("settings")))
            w.form()->btnSettings->click();
        else if (dialog == QLatin1String("source"))
            w.form()->btnChg_rbPCSoundsMic->click();
        else
            w.form()->tbtnV2THelp->click();
        user.stop();
        QVERIFY(done);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(setUpsUnderTheDialog, 0);
        const int notes = note.isEmpty() ? 0 : 1;
        const auto shown = [&] { return stray.texts.join(QLatin1Char('|')); };
        // One note once it closed, then one set-up (on the new microphone
        // when one came).
        QTRY_VERIFY2_WITH_TIMEOUT(stray.texts.size() >= notes, qPrintable(shown()), kServerNewsMs);
        QTRY_COMPARE_WITH_TIMEOUT(LogLines::count(QLatin1String(kSetUpLine)), 1, kServerNewsMs);
        QCOMPARE(stray.texts.size(), notes);
        if (notes) {
            QVERIFY2(stray.texts.first().contains(note), qPrintable(shown()));
            QCOMPARE(stray.setUpsBefore.first(), 0);
        }
        if (change == QLatin1String("plug microphone")) {
            QTRY_VERIFY2_WITH_TIMEOUT(sourceLine(w).contains(QStringLiteral("MCs_Second_Microphone")),
                                      qPrintable(sourceLine(w)), kServerNewsMs);
            QCOMPARE(MCsAppSettings::instance().inputMicDevID(), newMic);
        } else {
            QCOMPARE(MCsAppSettings::instance().inputMicDevID(), QLatin1String(kMic));
        }
        QCoreApplication::processEvents();
        QCOMPARE(LogLines::count(QLatin1String(kSetUpLine)), 1);
        QCOMPARE(stray.texts.size(), notes);
        if (!onXServer())
            return;
        // Nothing left open takes the key.
        playTone();
        auto *wave = dynamic_cast<MCsWaveformReverseWidget *>(w.waveform());
        QVERIFY(wave);
        QTRY_VERIFY_WITH_TIMEOUT(waveformShowsSound(*wave), 20000);
        // The note, closed by the catcher as soon as it shows, may leave the
        // window manager's focus nowhere (a user reads it first); the user
        // then clicks the window.
        if (notes && !QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, kRefocusWaitMs))
            w.activateWindow();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(&w), kActivationWaitMs);
        recordByHotKey(w, folder);
        QCOMPARE(stray.texts.size(), notes);
    }

    // A server that comes back lists its devices in steps: the speaker
    // first, a microphone a moment later. Within the time given to them
    // those are the server's return, not the user's plugging: no note, the
    // stored mode kept, and on an X server with a window manager the hot key
    // pressed as soon as the window has heard of the microphone records
    // (with the microphone, in "PC sounds and Mic"). A microphone plugged
    // once that time is over is the user's: in "PC sounds" its note is shown.
    void devicesInStepsAfterAReturn_data()
    {
        QTest::addColumn<int>("recordFrom");
        QTest::addColumn<bool>("afterSettling");
        QTest::addColumn<bool>("filterFirst"); // an input filter comes with the speaker
        QTest::newRow("PC sounds and Mic: the microphone a moment after the speaker") << 0 << false << false;
        QTest::newRow("PC sounds and Mic: a filter with the speaker, the microphone a moment later")
            << 0 << false << true;
        QTest::newRow("PC sounds: a microphone a moment after the speaker") << 1 << false << false;
        QTest::newRow("PC sounds: a microphone plugged once the return has settled") << 1 << true << false;
    }
    void devicesInStepsAfterAReturn()
    {
        RUN_IN_THE_X_SERVER_ENTRY();
        QFETCH(int, recordFrom);
        QFETCH(bool, afterSettling);
        QFETCH(bool, filterFirst);
        clearEndedEventLoop();
        const QString folder = freshOutputFolder(
            m_tmp, QStringLiteral("steps-%1-%2-%3").arg(recordFrom).arg(afterSettling).arg(filterFirst));
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setRecordFromType(recordFrom);
        useCtrlF9();
        std::unique_ptr<QProcess> voice;
        auto stop = qScopeGuard([&] {
            stopPlayer(voice);
            stopPlayer(m_player);
            runFixture(QStringLiteral("stop"));
            MCsAppSettings::instance().setRecordFromType(0);
        });
        QVERIFY(runFixture(QStringLiteral("start")));
        MCsPurlwavePro w(false, false, QString());
        w.show();
        if (onXServer())
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(&w), kActivationWaitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(sourceLine(w).contains(QLatin1String(kSpeakerName)), qPrintable(sourceLine(w)),
                                  kDevicesBackMs);
        const bool mixed = recordFrom == 0;
        const auto speakerOnly = [&] {
            return sourceLine(w).contains(QLatin1String(kSpeakerName)) && !listsMicrophone(sourceLine(w));
        };
        LogLines log;
        StrayBoxes stray;
        bool inTime = false;
        for (int attempt = 0; attempt < kReturnAttempts && !inTime; ++attempt) {
            LogLines::clear();
            killServer();
            QVERIFY(heard(kServerLostLine));
            // The server comes back without its microphone.
            QVERIFY(runFixture(QStringLiteral("start")));
            const QString fixtureMic = moduleOfSource(QLatin1String(kMic));
            QVERIFY2(!fixtureMic.isEmpty(), "the fixture's microphone has no module");
            QCOMPARE(QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), fixtureMic}), 0);
            if (filterFirst)
                QVERIFY(!pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"),
                                QStringLiteral("source_name=mcs_filter"),
                                QLatin1String("master=") + QLatin1String(kSpeaker) + QLatin1String(".monitor")})
                             .isEmpty());
            QVERIFY(heard(kServerBackLine));
            QTRY_VERIFY2_WITH_TIMEOUT(speakerOnly(), qPrintable(sourceLine(w)), kServerNewsMs);
            if (afterSettling) {
                QVERIFY(heard(kReturnSettledLine, kServerNewsMs + MCsSourceControls::kReturnLongestMs));
                inTime = true;
                break;
            }
            // A loaded machine may take longer than the server's devices are
            // given: then that return proves nothing, and another is tried.
            inTime = LogLines::count(QLatin1String(kReturnSettledLine)) == 0;
            if (inTime) {
                playTone();
                if (mixed) {
                    const QString micTone = m_tmp.filePath(QStringLiteral("mic-tone.raw"));
                    QVERIFY(writeToneRaw(micTone, 60, kMicToneHz, 0.5));
                    voice = playRawInto(kMicFeed, micTone);
                }
                LogLines::clear();
                QVERIFY(!plugMicrophone(QLatin1String(kMic), QLatin1String(kMicName)).isEmpty());
                QVERIFY(heard(kInputsChangedLine));
                inTime = LogLines::count(QLatin1String(kReturnSettledLine)) == 0;
            }
            if (!inTime)
                qInfo() << "the return took longer than its devices are given; trying another";
        }
        QVERIFY2(inTime, "no return of the server came within the time given to its devices");
        if (afterSettling) {
            LogLines::clear();
            QVERIFY(!plugMicrophone(QLatin1String(kMic), QLatin1String(kMicName)).isEmpty());
            QTRY_VERIFY2_WITH_TIMEOUT(stray.texts.join(QLatin1Char('|')).contains(QStringLiteral("list of audio input devices has changed")),
                                      qPrintable(stray.texts.join(QLatin1Char('|'))), kServerNewsMs);
            QCOMPARE(s.recordFromType(), recordFrom);
            return;
        }
        if (onXServer()) {
            // The user presses the key as the microphone comes.
            const QString failure = xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")});
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QTRY_VERIFY2_WITH_TIMEOUT(!w.isIdle(), qPrintable(stray.texts.join(QLatin1Char('|'))), kActivationWaitMs);
        } else {
            QTRY_VERIFY2_WITH_TIMEOUT(!mixed || listsBothDevices(w), qPrintable(sourceLine(w)), kServerNewsMs);
            w.form()->btnContinue->click();
            QVERIFY2(!w.isIdle(), qPrintable(stray.texts.join(QLatin1Char('|'))));
        }
        QVERIFY2(stray.texts.isEmpty(), qPrintable(stray.texts.join(QLatin1Char('|'))));
        const auto written = [&] {
            const QStringList files = audioFiles(folder);
            return files.isEmpty() ? 0 : QFileInfo(files.last()).size();
        };
        QTRY_VERIFY_WITH_TIMEOUT(written() > qint64(kHotKeyRecordMs) * 192, kIdleTimeoutMs);
        if (onXServer())
            QVERIFY2(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")}).isEmpty(), "the second key press failed");
        else
            w.form()->btnStop->click();
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kIdleTimeoutMs);
        QVERIFY2(stray.texts.isEmpty(), qPrintable(stray.texts.join(QLatin1Char('|'))));
        QCOMPARE(s.recordFromType(), recordFrom);
        const QStringList files = audioFiles(folder);
        QCOMPARE(files.size(), 1);
        const double pc = toneAmplitude(files.first(), kToneHz);
        const double neither = toneAmplitude(files.first(), kAbsentToneHz);
        QVERIFY2(pc > 0.01 && pc > 5 * neither, qPrintable(QStringLiteral("PC %1, neither %2").arg(pc).arg(neither)));
        if (mixed) {
            const double voiceTone = toneAmplitude(files.first(), kMicToneHz);
            QVERIFY2(voiceTone > 0.01 && voiceTone > 5 * neither,
                     qPrintable(QStringLiteral("microphone %1, neither %2").arg(voiceTone).arg(neither)));
        }
    }

    // On an X server with a window manager, "PC sounds and Mic" stored: the
    // server comes back with its speaker, its microphone a second or three
    // later; the hot key pressed half a second after the server answered
    // waits for the microphone (no "No Microphone", nothing recorded yet)
    // and records once it is there, one file with both tones. While it
    // waits, a second press takes it back, as it would stop the recording;
    // a box opened drops it; the server gone again answers it with the
    // note that the server is not running: nothing is recorded then.
    void hotKeyWaitsForTheReturningMicrophone_data()
    {
        QTest::addColumn<int>("micAfterMs"); // after the window heard the server answer
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("microphone 1 s after the speaker") << 1000 << QString();
        QTest::newRow("microphone 3 s after the speaker") << 3000 << QString();
        QTest::newRow("a second press while it waits") << 1000 << QStringLiteral("second press");
        QTest::newRow("the About box opened while it waits") << 1000 << QStringLiteral("about");
        QTest::newRow("the server gone again while it waits") << 1000 << QStringLiteral("server gone");
    }
    void hotKeyWaitsForTheReturningMicrophone()
    {
        QFETCH(int, micAfterMs);
        QFETCH(QString, meanwhile);
        REQUIRE_X_KEYBOARD();
        clearEndedEventLoop();
        const QString folder = freshOutputFolder(
            m_tmp, QStringLiteral("key-waits-%1-%2").arg(micAfterMs).arg(meanwhile).replace(QLatin1Char(' '), QLatin1Char('-')));
        MCsAppSettings &s = MCsAppSettings::instance();
        QCOMPARE(s.recordFromType(), 0);
        useCtrlF9();
        std::unique_ptr<QProcess> voice;
        auto stop = qScopeGuard([&] {
            stopPlayer(voice);
            stopPlayer(m_player);
            runFixture(QStringLiteral("stop"));
        });
        const QString micTone = m_tmp.filePath(QStringLiteral("mic-tone.raw"));
        QVERIFY(writeToneRaw(micTone, 60, kMicToneHz, 0.5));
        QVERIFY(runFixture(QStringLiteral("start")));
        MCsPurlwavePro w(false, false, QString());
        w.show();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(&w), kActivationWaitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kDevicesBackMs);
        LogLines log;
        StrayBoxes stray;
        bool inTime = false;
        for (int attempt = 0; attempt < kReturnAttempts && !inTime; ++attempt) {
            QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kIdleTimeoutMs);
            stray.texts.clear();
            LogLines::clear();
            killServer();
            QVERIFY(heard(kServerLostLine));
            // The server comes back without its microphone.
            QVERIFY(runFixture(QStringLiteral("start")));
            const QString fixtureMic = moduleOfSource(QLatin1String(kMic));
            QVERIFY2(!fixtureMic.isEmpty(), "the fixture's microphone has no module");
            QCOMPARE(QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("unload-module"), fixtureMic}), 0);
            QVERIFY(heard(kServerBackLine));
            QElapsedTimer sinceBack;
            sinceBack.start();
            QTest::qWait(kKeyAfterReturnMs);
            const QString failure = xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")});
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            QVERIFY2(heard(kStartWaitsLine, kActivationWaitMs), qPrintable(stray.texts.join(QLatin1Char('|'))));
            QVERIFY(w.isIdle());
            // A key that seems to do nothing would be pressed again: the
            // status line says the request waits.
            QVERIFY2(statusLine(w).contains(QLatin1String(kWaitingForDevices)), qPrintable(statusLine(w)));
            if (meanwhile == QLatin1String("second press")) {
                QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")}).isEmpty());
                QVERIFY(heard(kStartDroppedLine, kActivationWaitMs));
                QTRY_VERIFY2_WITH_TIMEOUT(statusLine(w).isEmpty(), qPrintable(statusLine(w)), kActivationWaitMs);
            } else if (meanwhile == QLatin1String("about")) {
                QString aboutFailure = QStringLiteral("the About box never opened");
                QTimer::singleShot(0, &w, [&] {
                    QTimer::singleShot(0, &w, [&] {
                        auto *about = qobject_cast<MCsAboutDialog *>(QApplication::activeModalWidget());
                        if (!about)
                            return;
                        aboutFailure = heard(kStartDroppedLine) ? QString() : QStringLiteral("the start still waits");
                        about->reject();
                    });
                    w.form()->m_about->click();
                });
                QTRY_VERIFY_WITH_TIMEOUT(aboutFailure.isEmpty() || LogLines::count(QLatin1String(kStartDroppedLine)) > 0,
                                         kActivationWaitMs);
                QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kActivationWaitMs);
                QVERIFY2(aboutFailure.isEmpty(), qPrintable(aboutFailure));
                QTRY_VERIFY2_WITH_TIMEOUT(statusLine(w).isEmpty(), qPrintable(statusLine(w)), kActivationWaitMs);
            } else if (meanwhile == QLatin1String("server gone")) {
                killServer();
                QVERIFY(heard(kServerLostLine));
                QTRY_VERIFY2_WITH_TIMEOUT(stray.texts.join(QLatin1Char('|')).contains(QStringLiteral("not running")),
                                          qPrintable(stray.texts.join(QLatin1Char('|'))), kServerNewsMs);
                QVERIFY(w.isIdle());
                QVERIFY(audioFiles(folder).isEmpty());
                // Answered: it waits no longer.
                QTRY_VERIFY2_WITH_TIMEOUT(statusLine(w).isEmpty(), qPrintable(statusLine(w)), kActivationWaitMs);
                return;
            }
            playTone();
            voice = playRawInto(kMicFeed, micTone);
            QTest::qWait(int(std::max<qint64>(0, micAfterMs - sinceBack.elapsed())));
            // A loaded machine may take longer than the return waits for its
            // microphone: that return then proves nothing (the key is
            // answered by "No Microphone"), and another is tried.
            inTime = LogLines::count(QLatin1String(kReturnSettledLine)) == 0;
            if (inTime) {
                QVERIFY(!plugMicrophone(QLatin1String(kMic), QLatin1String(kMicName)).isEmpty());
                QVERIFY(heard(kInputsChangedLine));
                inTime = LogLines::count(QLatin1String(kReturnSettledLine)) == 0;
            }
            if (!inTime)
                qInfo() << "the return ended before its microphone came; trying another";
        }
        QVERIFY2(inTime, "no return of the server brought its microphone within its time");
        if (!meanwhile.isEmpty()) {
            // Taken back: the microphone's arrival and the return's end start nothing.
            QVERIFY(heard(kReturnSettledLine, kServerNewsMs + MCsSourceControls::kReturnLongestMs));
            QCoreApplication::processEvents();
            QVERIFY(w.isIdle());
            QVERIFY(audioFiles(folder).isEmpty());
            QVERIFY2(stray.texts.isEmpty(), qPrintable(stray.texts.join(QLatin1Char('|'))));
            QCOMPARE(LogLines::count(QLatin1String(kWaitedStartLine)), 0);
            return;
        }
        QTRY_VERIFY2_WITH_TIMEOUT(!w.isIdle(), qPrintable(stray.texts.join(QLatin1Char('|'))), kServerNewsMs);
        QVERIFY2(statusLine(w).contains(QStringLiteral("Recording")), qPrintable(statusLine(w)));
        const auto written = [&] {
            const QStringList files = audioFiles(folder);
            return files.isEmpty() ? 0 : QFileInfo(files.last()).size();
        };
        QTRY_VERIFY_WITH_TIMEOUT(written() > qint64(kHotKeyRecordMs) * 192, kIdleTimeoutMs);
        QVERIFY2(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")}).isEmpty(), "the second key press failed");
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kIdleTimeoutMs);
        QCoreApplication::processEvents();
        QVERIFY(w.isIdle());
        QVERIFY2(stray.texts.isEmpty(), qPrintable(stray.texts.join(QLatin1Char('|'))));
        QCOMPARE(LogLines::count(QLatin1String(kWaitedStartLine)), 1);
        QCOMPARE(s.recordFromType(), 0);
        const QStringList files = audioFiles(folder);
        QCOMPARE(files.size(), 1);
        const double pc = toneAmplitude(files.first(), kToneHz);
        const double mic = toneAmplitude(files.first(), kMicToneHz);
        const double neither = toneAmplitude(files.first(), kAbsentToneHz);
        QVERIFY2(pc > 0.01 && mic > 0.01 && pc > 5 * neither && mic > 5 * neither,
                 qPrintable(QStringLiteral("PC %1, microphone %2, neither %3").arg(pc).arg(mic).arg(neither)));
    }

    // "PC sounds and Mic": the server comes back with all its devices; its
    // return ends once they have settled, and a new microphone the user
    // plugs a few seconds later is the user's: it is switched to, as it is
    // with no return before it (the switch tells of it: no note).
    void microphonePluggedAfterTheReturnIsSwitchedTo()
    {
        RUN_IN_THE_X_SERVER_ENTRY();
        clearEndedEventLoop();
        auto stop = qScopeGuard([] {
            runFixture(QStringLiteral("stop"));
            MCsAppSettings::instance().setInputMicDevID(QLatin1String(kMic));
        });
        QCOMPARE(MCsAppSettings::instance().recordFromType(), 0);
        QVERIFY(runFixture(QStringLiteral("start")));
        MCsPurlwavePro w(false, false, QString());
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kDevicesBackMs);
        LogLines log;
        StrayBoxes stray;
        killServer();
        QVERIFY(heard(kServerLostLine));
        QVERIFY(runFixture(QStringLiteral("start")));
        QVERIFY(heard(kServerBackLine));
        QVERIFY(heard(kReturnSettledLine, kServerNewsMs + MCsSourceControls::kReturnLongestMs));
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kServerNewsMs);
        QTest::qWait(kPlugAfterSettledMs);
        const QString newMic = QStringLiteral("mcs_second_mic");
        QVERIFY(!plugMicrophone(newMic, QStringLiteral("MCs_Second_Microphone")).isEmpty());
        QTRY_VERIFY2_WITH_TIMEOUT(sourceLine(w).contains(QStringLiteral("MCs_Second_Microphone")),
                                  qPrintable(sourceLine(w)), kServerNewsMs);
        QCOMPARE(MCsAppSettings::instance().inputMicDevID(), newMic);
        QCOMPARE(MCsAppSettings::instance().recordFromType(), 0);
        QVERIFY2(stray.texts.isEmpty(), qPrintable(stray.texts.join(QLatin1Char('|'))));
    }

    // On an X server with a window manager: the recording-source dialog
    // open while the server is killed and (in some rows) started again.
    // When it closes, capture is set up with no box when the devices are
    // there; a server still down, which the dialog told already, brings no
    // box either: the source line says there is no device until it is back;
    // the hot key then records the tone.
    void sourceDialogThroughRestart_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("backBeforeClose");
        QTest::newRow("cancelled after the restart") << false << true;
        QTest::newRow("accepted after the restart") << true << true;
        QTest::newRow("cancelled with the server still down") << false << false;
        QTest::newRow("accepted with the server still down") << true << false;
    }
    void sourceDialogThroughRestart()
    {
        QFETCH(bool, accept);
        QFETCH(bool, backBeforeClose);
        REQUIRE_X_KEYBOARD();
        clearEndedEventLoop();
        const QString folder = freshOutputFolder(m_tmp, QStringLiteral("dialog-%1-%2").arg(accept).arg(backBeforeClose));
        useCtrlF9();
        auto stop = stopsToneAndServer();
        QVERIFY(runFixture(QStringLiteral("start")));
        MCsPurlwavePro w(false, false, QString());
        w.show();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(&w), kActivationWaitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kDevicesBackMs);

        LogLines log;
        QString failure;
        bool done = false;
        QTimer user;
        user.setInterval(50);
        connect(&user, &QTimer::timeout, this, [&] {
            auto *dialog = qobject_cast<MCsRecordSettingsDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || done)
                return;
            done = true;
            killServer();
            QElapsedTimer t;
            t.start();
            while (LogLines::count(QStringLiteral("[AudioServer] sound server lost")) == 0 && t.elapsed() < kServerNewsMs)
                QTest::qWait(20);
            if (LogLines::count(QStringLiteral("[AudioServer] sound server lost")) == 0)
                failure = QStringLiteral("the window never heard that the server went");
            if (backBeforeClose) {
                if (!runFixture(QStringLiteral("start")))
                    failure = QStringLiteral("the server did not start again");
                t.restart();
                while (LogLines::count(QStringLiteral("[AudioServer] sound server back")) == 0 && t.elapsed() < kServerNewsMs)
                    QTest::qWait(20);
                if (LogLines::count(QStringLiteral("[AudioServer] sound server back")) == 0)
                    failure = QStringLiteral("the window never heard that the server came back");
            }
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        user.start();
        BoxCatcher boxes;
        w.form()->btnChg_rbPCSoundsMic->click();
        user.stop();
        QVERIFY(done);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const auto shown = [&] { return boxes.texts.join(QLatin1Char('|')); };
        if (!backBeforeClose) {
            QTRY_VERIFY2_WITH_TIMEOUT(sourceLine(w).contains(QStringLiteral("No audio device available")),
                                      qPrintable(sourceLine(w)), 10000);
            // Whatever the window does on the dialog's close has been done.
            QCoreApplication::processEvents();
            QVERIFY2(boxes.texts.isEmpty(), qPrintable(shown()));
            QVERIFY(runFixture(QStringLiteral("start")));
        }
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kDevicesBackMs);
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(shown()));
        // One set-up when the dialog closed (or when the server came back).
        QCOMPARE(LogLines::count(QLatin1String(kSetUpLine)), 1);

        playTone();
        auto *wave = dynamic_cast<MCsWaveformReverseWidget *>(w.waveform());
        QVERIFY(wave);
        QTRY_VERIFY_WITH_TIMEOUT(waveformShowsSound(*wave), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(&w), kActivationWaitMs);
        recordByHotKey(w, folder);
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(shown()));
    }

    // On an X server with a window manager: the hot key pressed the moment
    // a restarted server answers, before the window has heard of its
    // return, records the tone, with no refusal on the way.
    void hotKeyAsTheServerReturns()
    {
        REQUIRE_X_KEYBOARD();
        clearEndedEventLoop();
        const QString folder = freshOutputFolder(m_tmp, QStringLiteral("key-at-return"));
        useCtrlF9();
        auto stop = stopsToneAndServer();
        QVERIFY(runFixture(QStringLiteral("start")));
        BoxCatcher boxes;
        LogLines log;
        MCsPurlwavePro w(false, false, QString());
        w.show();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(&w), kActivationWaitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kDevicesBackMs);
        killServer();
        QTRY_VERIFY_WITH_TIMEOUT(LogLines::count(QStringLiteral("[AudioServer] sound server lost")) > 0, kServerNewsMs);
        LogLines::clear();
        // The fixture returns once the server answers; the window's event
        // loop has not run since, so it still believes the server away.
        QVERIFY(runFixture(QStringLiteral("start")));
        const QString failure = xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        playTone();
        QTRY_VERIFY2_WITH_TIMEOUT(!w.isIdle(), qPrintable(boxes.texts.join(QLatin1Char('|'))), kActivationWaitMs);
        // Which came first, the key or the watch's next look at the server,
        // is the event loop's choice; the recording must come either way.
        qInfo() << "the key found the server believed away:"
                << (LogLines::count(QStringLiteral("answers a record request")) > 0);
        const auto written = [&] {
            const QStringList files = audioFiles(folder);
            return files.isEmpty() ? 0 : QFileInfo(files.last()).size();
        };
        QTRY_VERIFY_WITH_TIMEOUT(written() > qint64(kHotKeyRecordMs) * 192, kIdleTimeoutMs);
        QVERIFY2(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")}).isEmpty(), "the second key press failed");
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kIdleTimeoutMs);
        const QStringList files = audioFiles(folder);
        QCOMPARE(files.size(), 1);
        const auto [seconds, rms] = decodedLength(files.first());
        QVERIFY2(seconds > 1.5, qPrintable(QString::number(seconds)));
        QVERIFY2(rms > 0.05, qPrintable(QString::number(rms)));
        // The recording starts before the tone: its frequency, not its pitch.
        const double tone = toneAmplitude(files.first(), kToneHz);
        QVERIFY2(tone > 0.03, qPrintable(QString::number(tone)));
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
    }

    // A server that hangs (stopped, not gone) holds the window no longer than
    // one request's time limit: the record key pressed then is answered by
    // a note that the server does not answer, the source line says so, and
    // the window's timers and keys go on; opening the recording-source
    // dialog then says so too. Once the server answers again its devices
    // are listed and the key records the tone.
    void hungServerKeepsTheWindowAnswering()
    {
        REQUIRE_X_KEYBOARD();
        clearEndedEventLoop();
        const QString folder = freshOutputFolder(m_tmp, QStringLiteral("hung"));
        useCtrlF9();
        auto stop = stopsToneAndServer();
        // Declared after the stop, so it runs first: a stopped server ends at once.
        auto resume = qScopeGuard([] { PrivateSoundServer::Process::resume(); });
        QVERIFY(runFixture(QStringLiteral("start")));
        BoxCatcher boxes;
        MCsPurlwavePro w(false, false, QString());
        w.show();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(&w), kActivationWaitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kDevicesBackMs);
        const QString notAnswering = QLatin1String(kNotAnsweringText);
        const auto notes = [&] { return boxes.texts.filter(notAnswering).size(); };

        // Run in a process of its own: Qt Multimedia's own connection (the
        // player's device list) comes back from an earlier server's end by
        // reconnecting on the window's thread with no time limit of ours, and
        // would meet the hung server there.
        StallMeter stalls;
        QVERIFY2(PrivateSoundServer::Process::pause(), "no sound server to stop");
        QString failure = xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QTRY_VERIFY2_WITH_TIMEOUT(notes() == 1, qPrintable(boxes.texts.join(QLatin1Char('|'))),
                                  kActivationWaitMs + kLongestStallMs);
        // The activity list says what the box said.
        const auto lastEntry = [] {
            const QList<MCsUserOpLogViewItem> entries = MCsUserOpLogManager::instance().recent(1);
            return entries.isEmpty() ? QString() : entries.last().event;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(lastEntry() == notAnswering, qPrintable(lastEntry()), kServerNewsMs);
        QTRY_VERIFY2_WITH_TIMEOUT(sourceLine(w).contains(notAnswering), qPrintable(sourceLine(w)), kServerNewsMs);
        QVERIFY(w.isIdle());
        // Known not to answer, the server is not waited for again.
        failure = xdotool({QStringLiteral("key"), QStringLiteral("ctrl+F9")});
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QTRY_VERIFY2_WITH_TIMEOUT(notes() == 2, qPrintable(boxes.texts.join(QLatin1Char('|'))), kActivationWaitMs);
        QVERIFY(w.isIdle());
        // The recording-source dialog, opened now, says so as well.
        QString dialogNote;
        QTimer user;
        user.setInterval(50);
        connect(&user, &QTimer::timeout, this, [&] {
            auto *d = qobject_cast<MCsRecordSettingsDialog *>(QApplication::activeModalWidget());
            if (!d || !d->devicesLoaded() || !d->soundServerAway())
                return;
            const QLabel *away = d->findChild<QLabel *>(QStringLiteral("lblSoundServerAway"));
            dialogNote = away && away->isVisible() ? away->text() : QStringLiteral("(no note shown)");
            d->reject();
        });
        user.start();
        w.form()->btnChg_rbPCSoundsMic->click(); // returns once the dialog is closed
        user.stop();
        QVERIFY2(dialogNote.startsWith(notAnswering), qPrintable(dialogNote));
        QVERIFY2(stalls.longestMs() < kLongestStallMs,
                 qPrintable(QStringLiteral("the window stood still %1 ms").arg(stalls.longestMs())));

        QVERIFY(PrivateSoundServer::Process::resume());
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kServerNewsMs);
        playTone();
        const int boxesBefore = boxes.texts.size();
        recordByHotKey(w, folder);
        QVERIFY2(boxes.texts.size() == boxesBefore, qPrintable(boxes.texts.join(QLatin1Char('|'))));
    }

    // A key the X server believes held (its release was lost, or sent as a
    // synthetic event that never changed the server's key state) repeats
    // for as long as the session lasts. Held since before a dialog or box
    // opened, it neither closes nor accepts it: each stays open until it is
    // answered, as with no key held.
    void dialogsOpenUnderAHeldKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Escape held") << QStringLiteral("Escape");
        QTest::newRow("Return held") << QStringLiteral("Return");
    }
    void dialogsOpenUnderAHeldKey()
    {
        QFETCH(QString, key);
        REQUIRE_X_KEYBOARD();
        clearEndedEventLoop();
        auto stop = stopsToneAndServer();
        QVERIFY(runFixture(QStringLiteral("start")));
        MCsPurlwavePro w(false, false, QString());
        w.show();
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(&w), kActivationWaitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(listsBothDevices(w), qPrintable(sourceLine(w)), kDevicesBackMs);

        KeyPresses presses(key == QLatin1String("Escape") ? Qt::Key_Escape : Qt::Key_Return);
        auto release = qScopeGuard([key] { xdotool({QStringLiteral("keyup"), key}); });
        QVERIFY(xdotool({QStringLiteral("keydown"), key}).isEmpty());
        // Held: the server repeats it.
        QTRY_VERIFY_WITH_TIMEOUT(presses.count >= 3, kActivationWaitMs);

        const QList<QAbstractButton *> buttons{w.form()->m_about, w.form()->btnSettings,
                                               w.form()->btnChg_rbPCSoundsMic, w.form()->tbtnV2THelp};
        for (QAbstractButton *button : buttons) {
            // The user answers what opened once it has been open a while: the
            // held key's repeats reach it meanwhile.
            QPointer<QWidget> open;
            int pressesWhenOpen = 0;
            bool answered = false;
            QTimer user;
            user.setInterval(50);
            connect(&user, &QTimer::timeout, this, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                if (answered || !modal || !modal->isVisible() || qobject_cast<QProgressDialog *>(modal))
                    return;
                if (modal != open) {
                    open = modal;
                    pressesWhenOpen = presses.count;
                    return;
                }
                if (presses.count < pressesWhenOpen + 3)
                    return;
                answered = true;
                if (auto *box = qobject_cast<QMessageBox *>(modal))
                    box->done(QMessageBox::Ok);
                else
                    static_cast<QDialog *>(modal)->reject();
            });
            user.start();
            button->click(); // returns once what it opened is closed
            user.stop();
            QVERIFY2(answered, qPrintable(QStringLiteral("what %1 opened closed by itself").arg(button->objectName())));
        }
    }

    // Killed during a recording: the recording ends as on a lost device with
    // a decodable file and a message; the server started again, the devices
    // come back and a new recording works.
    void killedDuringRecordingRecovers()
    {
        clearEndedEventLoop(); // the earlier window's end would close this one's boxes at once
        const QString folder = freshOutputFolder(m_tmp, QStringLiteral("killed"));
        auto stop = qScopeGuard([] { runFixture(QStringLiteral("stop")); });
        QVERIFY(runFixture(QStringLiteral("start")));
        playTone();
        BoxCatcher boxes;
        MCsPurlwavePro w(false, false, QString());
        QTRY_VERIFY_WITH_TIMEOUT(listsBothDevices(w), kDevicesBackMs);
        QTest::qWait(1000);
        w.form()->btnContinue->click();
        QVERIFY(!w.isIdle());
        QTest::qWait(kRecordMs);
        killServer();
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kIdleTimeoutMs);
        QTRY_VERIFY2_WITH_TIMEOUT(boxes.texts.join(QLatin1Char('|')).contains(QStringLiteral("an audio source was lost"))
                                      && boxes.texts.join(QLatin1Char('|')).contains(QStringLiteral("sound server")),
                                  qPrintable(boxes.texts.join(QLatin1Char('|'))), 10000);
        const QStringList files = audioFiles(folder);
        QCOMPARE(files.size(), 1);
        const auto [seconds, rms] = decodedLength(files.first());
        QVERIFY2(seconds > 1.0, qPrintable(QString::number(seconds)));
        QVERIFY2(rms > 0.05, qPrintable(QString::number(rms)));
        // While the server is away the line names no device.
        QTRY_VERIFY_WITH_TIMEOUT(!listsBothDevices(w), 10000);

        QVERIFY(runFixture(QStringLiteral("start")));
        QTRY_VERIFY_WITH_TIMEOUT(listsBothDevices(w), kDevicesBackMs);
        playTone();
        QTest::qWait(1000);
        recordOnce(w, folder);
    }

    // In another interface language (German) the reason a recording ended
    // when the server died is in that language, whichever part of capture
    // noticed first: the window's watch on the server, the PC sound stream or
    // the microphone's.
    void serverLossIsToldInTheInterfaceLanguage()
    {
        clearEndedEventLoop();
        freshOutputFolder(m_tmp, QStringLiteral("killed-de"));
        auto stop = qScopeGuard([] { runFixture(QStringLiteral("stop")); });
        auto english = qScopeGuard([] {
            MCsAppSettings::instance().setLanguage(QStringLiteral("en"));
            MCsPurlwavePro::applyLanguage(QStringLiteral("en"));
        });
        QVERIFY(runFixture(QStringLiteral("start")));
        playTone();
        MCsAppSettings::instance().setLanguage(QStringLiteral("de"));
        MCsPurlwavePro::applyLanguage(QStringLiteral("de"));
        QStringList told;
        for (const QString &reason :
             {MCsCaptureEndTexts::serverGone(), MCsCaptureEndTexts::microphoneServerGone(),
              MCsCaptureEndTexts::pcSoundEnded(MCsLoopbackStream::EndCause::ServerGone, QString())}) {
            QVERIFY2(!reason.contains(QLatin1String("sound server")), qPrintable(reason));
            told << MCsRecordingTexts::sourceLost(reason);
        }
        BoxCatcher boxes;
        const auto shown = [&] {
            for (const QString &text : std::as_const(boxes.texts))
                if (told.contains(text))
                    return true;
            return false;
        };
        MCsPurlwavePro w(false, false, QString());
        QTRY_VERIFY_WITH_TIMEOUT(listsBothDevices(w), kDevicesBackMs);
        QTest::qWait(1000);
        w.form()->btnContinue->click();
        QVERIFY(!w.isIdle());
        QTest::qWait(kRecordMs);
        killServer();
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kIdleTimeoutMs);
        QTRY_VERIFY2_WITH_TIMEOUT(shown(), qPrintable(boxes.texts.join(QLatin1Char('|'))), 10000);
    }
};

MCS_SOUND_TEST_MAIN_WRAPPER(TestServerRestart, PrivateSoundServer::Process::prepare(); QTEST_MAIN_SETUP())
#include "tst_server_restart.moc"
