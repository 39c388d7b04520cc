// Real and virtual microphones with the real window and capture, on a sound
// server of this test's own (the fixture scripts on a private folder, so the
// test may take the fixture's microphone away and leave only inputs it made,
// while the shared fixtures stay up for the other audio tests): a virtual
// input plugged in (a filter, an echo canceller, a network source) is logged
// and ignored with the note, a real one is taken; the fall-back takes a real
// input first and the server's default when every input is virtual; a stored
// virtual input is used and tagged "Virtual" on the source line and in the
// recording-source dialog; with the server away the line says that no device
// is available. The server is PulseAudio or PipeWire as MCS_SOUND_SERVER says.
#include "recorder/app/MCsAppSettings.h"
#include "recorder/capture/sources/MCsAudioDeviceList.h"
#include "recorder/dialogs/MCsRecordSettingsDialog.h"
#include "recorder/mainwindow/MCsCaptureSources.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsWindowDevices.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"
#include "recorder/widgets/MCsLevelMeter.h"
#include "tests/support/PrivateSoundServer.h"
#include "tests/support/SoundTestMain.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <memory>

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
constexpr const char *kMic = "mcs_mic";
constexpr const char *kMicFeed = "mcs_micfeed";
constexpr const char *kSpeakerName = "MCs_Speaker";
constexpr const char *kMicName = "MCs_Microphone";
constexpr const char *kVirtualTag = "<b style=\"color:red;\">Virtual</b>";
constexpr const char *kNoDevice = "No audio device available";
constexpr const char *kIgnoredLog = "[AudioInputChanged] New mic ignored because it is virtual:";
constexpr const char *kSwitchLog = "[AudioInputChanged] Auto switch mic to new physical device:";
constexpr int kDeviceMs = 10000;
constexpr int kDevicesBackMs = 5000;
constexpr int kScriptTimeoutMs = 60000;
// A USB microphone as the servers report one. PipeWire marks every remap
// source as a virtual node, so a real one says it is not.
const QString kUsbMicProperties =
    QStringLiteral("device.class=sound device.bus=usb device.form_factor=microphone node.virtual=false");

// What the program logged; capture threads log too.
QMutex g_messagesMutex;
QStringList g_messages;
QtMessageHandler g_previousHandler = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker lock(&g_messagesMutex);
        g_messages << text;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

QStringList messages()
{
    QMutexLocker lock(&g_messagesMutex);
    return g_messages;
}

void clearMessages()
{
    QMutexLocker lock(&g_messagesMutex);
    g_messages.clear();
}

bool loggedWith(const QString &part, const QString &id = QString())
{
    const QStringList all = messages();
    return std::any_of(all.begin(), all.end(), [&](const QString &m) { return m.contains(part) && m.contains(id); });
}

bool logged(const QString &part)
{
    return loggedWith(part);
}

using PrivateSoundServer::pipeWire;

using PrivateSoundServer::Process::runFixture;

// A crash of the server: no chance to tell its clients goodbye.
void killServer()
{
    PrivateSoundServer::Process::kill();
}

// Runs pactl; its answer (a module's index for load-module) in out.
bool pactlRun(const QStringList &args, QString *out = nullptr)
{
    QProcess p;
    p.start(QStringLiteral("pactl"), args);
    if (!p.waitForFinished(kScriptTimeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return true;
}

// pactl's answer, empty on failure.
QString pactl(const QStringList &args)
{
    QString out;
    return pactlRun(args, &out) ? out : QString();
}

bool listed(const QString &id)
{
    const QList<MCsMicDevice> mics = listMicrophones();
    return std::any_of(mics.begin(), mics.end(), [&](const MCsMicDevice &m) { return m.id() == id.toUtf8(); });
}

// An input made on the server as filters and virtual microphones are made
// (a remap of the microphone feed), with the given properties; its module's
// index once the server lists it, empty on failure.
QString addInput(const QString &name, const QString &description, const QString &properties)
{
    const QString module =
        pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"), "source_name=" + name,
               QStringLiteral("master=%1.monitor").arg(QLatin1String(kMicFeed)),
               "source_properties='device.description=" + description + QLatin1Char(' ') + properties
                   + QLatin1Char('\'')});
    return !module.isEmpty() && QTest::qWaitFor([&] { return listed(name); }, kDeviceMs) ? module : QString();
}

// The server's own echo canceller over the fixture's microphone and speaker:
// a virtual input as desktops make them.
QString addEchoCanceller(const QString &name, const QString &description)
{
    QStringList args = {QStringLiteral("load-module"), QStringLiteral("module-echo-cancel"),
                        "source_name=" + name, "sink_name=" + name + QStringLiteral("_sink"),
                        QStringLiteral("source_master=%1").arg(QLatin1String(kMic)),
                        QStringLiteral("sink_master=%1").arg(QLatin1String(kSpeaker)),
                        "source_properties='device.description=" + description + QLatin1Char('\'')};
    if (!pipeWire())
        args << QStringLiteral("aec_method=webrtc");
    const QString module = pactl(args);
    return !module.isEmpty() && QTest::qWaitFor([&] { return listed(name); }, kDeviceMs) ? module : QString();
}

// The fixture's module that made its microphone.
QString fixtureMicModule()
{
    const QRegularExpression made(QStringLiteral("source_name=%1(\\s|$)").arg(QLatin1String(kMic)));
    for (const QString &line : pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("modules")})
                                   .split(QLatin1Char('\n')))
        if (made.match(line).hasMatch())
            return line.section(QLatin1Char('\t'), 0, 0);
    return {};
}

QString sourceLine(const MCsPurlwavePro &w)
{
    return w.form()->m_source_status->text();
}

QStringList capturedMicrophones(const MCsPurlwavePro &w)
{
    return w.sources()->microphoneIds();
}

// Whether the dialog's row of this device carries the red "Virtual" tag.
bool taggedVirtual(const MCsRecordSettingsDialog &d, const QString &id)
{
    const MCsLevelMeter *meter = d.meter(id);
    if (!meter || !meter->parentWidget())
        return false;
    const QList<QLabel *> labels = meter->parentWidget()->findChildren<QLabel *>();
    return std::any_of(labels.begin(), labels.end(),
                       [](const QLabel *l) { return l->text() == QLatin1String(kVirtualTag); });
}
} // namespace

class TestVirtualMicrophones : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(PrivateSoundServer::Process::folder()).isDir());
        g_previousHandler = qInstallMessageHandler(keepMessage);
        QVERIFY(runFixture(QStringLiteral("start")));
    }

    void cleanupTestCase()
    {
        runFixture(QStringLiteral("stop"));
        PrivateSoundServer::Process::removeOwnFolder();
        qInstallMessageHandler(g_previousHandler);
    }

    void init()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setRecordFromType(0); // PC sounds and microphone
        s.setOutputAudioPCDevID(QLatin1String(kSpeaker));
        s.setInputMicDevID(QLatin1String(kMic));
        s.setInputMicDevVolume({});
        s.setNoiseSuppressionEnabled(false);
        s.setVolumeGainEnabled(false);
        s.setOutputFormat(QStringLiteral("WAV"));
        clearMessages();
        // A window that went away ends the event loop; clear that before
        // the next window shows its notes.
        clearEndedEventLoop();
    }

    // An input plugged in while the window records from the fixture's
    // microphone: a virtual one is logged, the note shown and nothing
    // switched or stored; a USB microphone is switched to and stored.
    void pluggedInput_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("properties");
        QTest::addColumn<bool>("isVirtual");
        QTest::newRow("remap, a filter") << "remap" << QString() << true;
        QTest::newRow("virtual node with a card's class")
            << "remap" << QStringLiteral("device.class=sound device.bus=usb node.virtual=true") << true;
        QTest::newRow("network source")
            << "remap" << QStringLiteral("device.class=sound node.network=true node.virtual=false") << true;
        QTest::newRow("echo canceller") << "echo-cancel" << QString() << true;
        QTest::newRow("USB microphone") << "remap" << kUsbMicProperties << false;
    }
    void pluggedInput()
    {
        QFETCH(QString, kind);
        QFETCH(QString, properties);
        QFETCH(bool, isVirtual);
        const QString id = QStringLiteral("mcs_plugged_input");
        const QString description = QStringLiteral("MCs_Plugged_Input");
        MCsAppSettings &s = MCsAppSettings::instance();
        QString module;
        auto unload = qScopeGuard([&] {
            if (!module.isEmpty())
                pactl({QStringLiteral("unload-module"), module});
        });
        {
            BoxCatcher boxes;
            MCsPurlwavePro w(false, false, QString());
            QTRY_COMPARE_WITH_TIMEOUT(capturedMicrophones(w), QStringList{QLatin1String(kMic)}, kDeviceMs);
            boxes.texts.clear();
            const auto shown = [&] { return boxes.texts.join(QLatin1Char('|')); };
            module = kind == QLatin1String("echo-cancel") ? addEchoCanceller(id, description)
                                                          : addInput(id, description, properties);
            QVERIFY(!module.isEmpty());
            if (isVirtual) {
                QTRY_VERIFY2_WITH_TIMEOUT(loggedWith(QLatin1String(kIgnoredLog), id), qPrintable(messages().join(QLatin1Char('\n'))),
                                          kDeviceMs);
                // The note of a changed list (an echo canceller brings an
                // output too, whose note may come first and hold the other).
                QTRY_VERIFY2_WITH_TIMEOUT(shown().contains(QStringLiteral("devices has changed")), qPrintable(shown()),
                                          kDeviceMs);
                if (kind == QLatin1String("remap"))
                    QVERIFY2(shown().contains(QStringLiteral("list of audio input devices has changed")),
                             qPrintable(shown()));
                QVERIFY(!logged(QLatin1String(kSwitchLog)));
                QCOMPARE(s.inputMicDevID(), QLatin1String(kMic));
                QCOMPARE(capturedMicrophones(w), QStringList{QLatin1String(kMic)});
                QVERIFY2(!sourceLine(w).contains(description), qPrintable(sourceLine(w)));
            } else {
                QTRY_COMPARE_WITH_TIMEOUT(s.inputMicDevID(), id, kDeviceMs);
                QTRY_COMPARE_WITH_TIMEOUT(capturedMicrophones(w), QStringList{id}, kDeviceMs);
                QVERIFY(loggedWith(QLatin1String(kSwitchLog), id));
                QVERIFY(!logged(QLatin1String(kIgnoredLog)));
                QTRY_VERIFY2_WITH_TIMEOUT(sourceLine(w).contains(description + QStringLiteral(" [Vol:100%]")),
                                          qPrintable(sourceLine(w)), kDeviceMs);
                QVERIFY2(!shown().contains(QStringLiteral("input devices")), qPrintable(shown()));
            }
        }
    }

    // The stored microphone is gone: a real input is taken before a virtual
    // one listed ahead of it and before the server's default; with only
    // virtual inputs left, the server's default one. The stored choice stays.
    void fallBackTakesRealInputThenDefault()
    {
        auto freshFixture = qScopeGuard([] { runFixture(QStringLiteral("start")); });
        const QString fixtureMic = fixtureMicModule();
        QVERIFY(!fixtureMic.isEmpty());
        QVERIFY(pactlRun({QStringLiteral("unload-module"), fixtureMic}));
        QTRY_VERIFY_WITH_TIMEOUT(!listed(QLatin1String(kMic)), kDeviceMs);
        const QString filterOne = QStringLiteral("mcs_filter_one");
        const QString usbMic = QStringLiteral("mcs_usb_mic");
        const QString filterTwo = QStringLiteral("mcs_filter_two");
        QVERIFY(!addInput(filterOne, QStringLiteral("MCs_Filter_One"), QString()).isEmpty());
        const QString usbModule = addInput(usbMic, QStringLiteral("MCs_USB_Mic"), kUsbMicProperties);
        QVERIFY(!usbModule.isEmpty());
        QVERIFY(pactlRun({QStringLiteral("set-default-source"), filterOne}));
        QTRY_COMPARE_WITH_TIMEOUT(MCsWindowDevices::defaultInputId(), filterOne, kDeviceMs);
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setInputMicDevID(QStringLiteral("mcs_gone"));
        {
            BoxCatcher boxes;
            MCsPurlwavePro w(false, false, QString());
            QTRY_COMPARE_WITH_TIMEOUT(capturedMicrophones(w), QStringList{usbMic}, kDeviceMs);
            QVERIFY(logged(QStringLiteral("[applyInputSourceSettings] Mic fallback: using non-virtual device:")));
            QTRY_VERIFY2_WITH_TIMEOUT(sourceLine(w).contains(QStringLiteral("MCs_USB_Mic [Vol:100%]")),
                                      qPrintable(sourceLine(w)), kDeviceMs);
        }
        QCOMPARE(s.inputMicDevID(), QStringLiteral("mcs_gone"));

        QVERIFY(pactlRun({QStringLiteral("unload-module"), usbModule}));
        QTRY_VERIFY_WITH_TIMEOUT(!listed(usbMic), kDeviceMs);
        QVERIFY(!addInput(filterTwo, QStringLiteral("MCs_Filter_Two"), QString()).isEmpty());
        QVERIFY(pactlRun({QStringLiteral("set-default-source"), filterTwo}));
        QTRY_COMPARE_WITH_TIMEOUT(MCsWindowDevices::defaultInputId(), filterTwo, kDeviceMs);
        clearMessages();
        clearEndedEventLoop();
        {
            BoxCatcher boxes;
            MCsPurlwavePro w(false, false, QString());
            QTRY_COMPARE_WITH_TIMEOUT(capturedMicrophones(w), QStringList{filterTwo}, kDeviceMs);
            QVERIFY(logged(QStringLiteral("[applyInputSourceSettings] Mic fallback: all virtual, using system default:")));
            QTRY_VERIFY2_WITH_TIMEOUT(
                sourceLine(w).contains(QStringLiteral("MCs_Filter_Two [Vol:100%, %1]").arg(QLatin1String(kVirtualTag))),
                qPrintable(sourceLine(w)), kDeviceMs);
        }
        QCOMPARE(s.inputMicDevID(), QStringLiteral("mcs_gone"));
    }

    // A stored virtual input is recorded from although a real microphone is
    // there, and is tagged "Virtual" in red on the source line and in the
    // recording-source dialog; the real one carries no tag.
    void storedVirtualInputIsUsedAndTagged()
    {
        const QString filter = QStringLiteral("mcs_noise_filter");
        const QString module = addInput(filter, QStringLiteral("MCs_Noise_Filter"), QString());
        QVERIFY(!module.isEmpty());
        auto unload = qScopeGuard([&] { pactl({QStringLiteral("unload-module"), module}); });
        MCsAppSettings::instance().setInputMicDevID(filter);
        {
            BoxCatcher boxes;
            MCsPurlwavePro w(false, false, QString());
            QTRY_COMPARE_WITH_TIMEOUT(capturedMicrophones(w), QStringList{filter}, kDeviceMs);
            QTRY_VERIFY2_WITH_TIMEOUT(
                sourceLine(w).contains(QStringLiteral("MCs_Noise_Filter [Vol:100%, %1]").arg(QLatin1String(kVirtualTag))),
                qPrintable(sourceLine(w)), kDeviceMs);
            QVERIFY(!logged(QStringLiteral("Mic fallback")));
        }
        QAudioFormat format;
        format.setSampleRate(48000);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        MCsRecordSettingsDialog d(0, format, filter, {}, QLatin1String(kSpeaker), 50);
        d.show();
        QTRY_VERIFY_WITH_TIMEOUT(d.devicesLoaded(), 20000);
        const auto monitors = qScopeGuard([&] { d.stopAllMonitors(); });
        QCOMPARE(d.selectedInputDeviceId(), filter);
        QVERIFY(taggedVirtual(d, filter));
        QVERIFY(d.meter(QLatin1String(kMic)));
        QVERIFY(!taggedVirtual(d, QLatin1String(kMic)));
    }

    // While the server is away the source line says that no device is
    // available (not "Unknown Device"); once it is back the devices return.
    void noDeviceWhileServerAway()
    {
        auto freshFixture = qScopeGuard([] { runFixture(QStringLiteral("start")); });
        BoxCatcher boxes;
        MCsPurlwavePro w(false, false, QString());
        QTRY_VERIFY_WITH_TIMEOUT(sourceLine(w).contains(QLatin1String(kMicName)), kDeviceMs);
        killServer();
        QTRY_VERIFY2_WITH_TIMEOUT(sourceLine(w).contains(QLatin1String(kNoDevice)), qPrintable(sourceLine(w)), kDeviceMs);
        QVERIFY2(!sourceLine(w).contains(QStringLiteral("Unknown Device")), qPrintable(sourceLine(w)));
        QVERIFY(runFixture(QStringLiteral("start")));
        // The microphone captured again, not named as the missing one.
        QTRY_VERIFY2_WITH_TIMEOUT(sourceLine(w).contains(QLatin1String(kMicName))
                                      && !sourceLine(w).contains(QStringLiteral("(missing)"))
                                      && sourceLine(w).contains(QLatin1String(kSpeakerName)),
                                  qPrintable(sourceLine(w)), kDevicesBackMs);
        freshFixture.dismiss();
    }
};

MCS_SOUND_TEST_MAIN_WRAPPER(TestVirtualMicrophones, PrivateSoundServer::Process::prepare(); QTEST_MAIN_SETUP())
#include "tst_virtual_microphones.moc"
