// The recording-source dialog following the sound server it was opened on,
// through the window's kind of watch on it (a reconnecting device watcher), on
// a private server of this test's own (the fixture scripts on a folder of its
// own, so the shared fixtures stay up for the other audio tests): killed and
// started again while the dialog is open, or started only after the dialog
// opened, the server's devices are listed again with the user's choice, and the
// meters follow a tone played after the return. While the server is away the
// dialog says so and keeps the choice. PulseAudio or PipeWire as
// MCS_SOUND_SERVER says.
#include "platform/audio/MCsAudioDeviceWatcher.h"
#include "recorder/dialogs/MCsRecordSettingsDialog.h"
#include "recorder/widgets/MCsLevelMeter.h"
#include "tests/support/PrivateSoundServer.h"
#include "tests/support/SoundTestMain.h"
#include "tests/support/TonePlayer.h"

#include <QAudioFormat>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
constexpr const char *kMicFeed = "mcs_micfeed";
constexpr const char *kMic = "mcs_mic";
// The watcher tries again at most every 2 s; listing and opening the meters
// comes on top, slowly on a loaded machine.
constexpr int kBackTimeoutMs = 30000;
constexpr int kLoadTimeoutMs = 30000;
constexpr int kToneSeconds = 60;
constexpr double kToneVolume = 0.5;
// A meter that moves: far above the silence of a null sink.
constexpr double kMoving = 0.1;
constexpr int kScriptTimeoutMs = 60000;

using PrivateSoundServer::Process::runFixture;

// Capture streams this process has open on the server; -1 when pactl fails.
int ownCaptureStreams()
{
    QProcess p;
    p.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("source-outputs")});
    if (!p.waitForFinished(kScriptTimeoutMs) || p.exitCode() != 0)
        return -1;
    const QString mine = QStringLiteral("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid());
    return QString::fromUtf8(p.readAllStandardOutput()).count(mine);
}

QAudioFormat captureFormat()
{
    QAudioFormat f;
    f.setSampleRate(48000);
    f.setChannelCount(2);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

double level(const MCsRecordSettingsDialog &d, const char *id)
{
    const MCsLevelMeter *m = d.meter(QLatin1String(id));
    return m ? m->level() : -1.0;
}

bool listsTheServersDevices(const MCsRecordSettingsDialog &d)
{
    return !d.soundServerAway() && d.outputIds().contains(QLatin1String(kSpeaker))
        && d.outputIds().contains(QLatin1String(kMicFeed)) && d.inputIds().contains(QLatin1String(kMic));
}

QString shown(const MCsRecordSettingsDialog &d)
{
    return QStringLiteral("away=%1 outputs=%2 inputs=%3")
        .arg(d.soundServerAway())
        .arg(d.outputIds().join(QLatin1Char(',')), d.inputIds().join(QLatin1Char(',')));
}
} // namespace

class TestSourceDialogServerRestart : public QObject
{
    Q_OBJECT

    // The server's devices listed, each meter with a stream of its own at the
    // server and moving with a tone played into its device now.
    void expectListedAndMetering(MCsRecordSettingsDialog &d)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(listsTheServersDevices(d), qPrintable(shown(d)), kBackTimeoutMs);
        QVERIFY(!d.findChild<QLabel *>(QStringLiteral("lblSoundServerAway"))->isVisible());
        QVERIFY(d.findChild<QLabel *>(QStringLiteral("lblDefaultOutput"))->text().startsWith(
            QStringLiteral("Current OS Default output: ")));
        // Devices that arrive one after another are listed as they come:
        // every row's meter ends up with one stream, none left over.
        const int rows = int(d.outputIds().size() + d.inputIds().size());
        QTRY_COMPARE_WITH_TIMEOUT(ownCaptureStreams(), rows, kBackTimeoutMs);

        TonePlayer speaker;
        QVERIFY(speaker.start(QLatin1String(kSpeaker), kToneSeconds, 440, kToneVolume));
        QTRY_VERIFY_WITH_TIMEOUT(level(d, kSpeaker) > kMoving, kBackTimeoutMs);
        speaker.stop();
        TonePlayer voice;
        QVERIFY(voice.start(QLatin1String(kMicFeed), kToneSeconds, 660, kToneVolume));
        QTRY_VERIFY_WITH_TIMEOUT(level(d, kMic) > kMoving, kBackTimeoutMs);
        voice.stop();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QFileInfo(PrivateSoundServer::Process::folder()).isDir());
        QVERIFY(runFixture(QStringLiteral("stop")));
    }

    void cleanupTestCase()
    {
        runFixture(QStringLiteral("stop"));
        PrivateSoundServer::Process::removeOwnFolder();
    }

    void followsTheServer_data()
    {
        QTest::addColumn<bool>("upAtOpen");
        QTest::newRow("killed and started again while open") << true;
        QTest::newRow("opened with no server, then started") << false;
    }
    void followsTheServer()
    {
        QFETCH(bool, upAtOpen);
        auto stop = qScopeGuard([] { runFixture(QStringLiteral("stop")); });
        if (upAtOpen)
            QVERIFY(runFixture(QStringLiteral("start")));
        MCsAudioDeviceWatcher watcher;
        watcher.setReconnect(true);
        QCOMPARE(watcher.start(), upAtOpen);

        const QString mic = QLatin1String(kMic);
        auto d = std::make_unique<MCsRecordSettingsDialog>(0, captureFormat(), mic, QHash<QString, double>{{mic, 0.8}},
                                                           QLatin1String(kSpeaker), 50);
        d->followSoundServer(&watcher);
        d->show();
        QTRY_VERIFY_WITH_TIMEOUT(d->devicesLoaded(), kLoadTimeoutMs);
        auto *away = d->findChild<QLabel *>(QStringLiteral("lblSoundServerAway"));
        QVERIFY(away);

        QString chosenOutput = QLatin1String(kSpeaker);
        int chosenVolume = 80;
        if (upAtOpen) {
            expectListedAndMetering(*d);
            if (QTest::currentTestFailed())
                return;
            // The user's own choice: not the default output, another volume.
            chosenOutput = QLatin1String(kMicFeed);
            d->outputRadio(chosenOutput)->click();
            chosenVolume = 40;
            d->inputVolumeSlider(mic)->setValue(chosenVolume);

            PrivateSoundServer::Process::kill();
            QTRY_VERIFY_WITH_TIMEOUT(d->soundServerAway(), kBackTimeoutMs);
            // Quiet, greyed, and saying why; the choice is kept.
            QVERIFY(away->isVisible());
            QCOMPARE(level(*d, kSpeaker), 0.0);
            QCOMPARE(level(*d, kMic), 0.0);
            QVERIFY(!d->outputRadio(chosenOutput)->isEnabled());
            QCOMPARE(d->findChild<QLabel *>(QStringLiteral("lblDefaultOutput"))->text(),
                     QStringLiteral("Default output: (not detected)"));
        } else {
            QVERIFY(d->soundServerAway());
            QVERIFY(away->isVisible());
            QVERIFY2(d->outputIds().isEmpty() && d->inputIds().isEmpty(), qPrintable(shown(*d)));
            QCOMPARE(d->findChild<QLabel *>(QStringLiteral("lblDefaultInput"))->text(),
                     QStringLiteral("Default input: (not detected)"));
        }
        // Accepted now, the dialog gives back what the user has, not nothing.
        QCOMPARE(d->selectedOutputDeviceId(), chosenOutput);
        QCOMPARE(d->selectedInputDeviceId(), mic);
        QCOMPARE(d->inputVolumes().value(mic), chosenVolume / 100.0);

        QVERIFY(runFixture(QStringLiteral("start")));
        expectListedAndMetering(*d);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(d->selectedOutputDeviceId(), chosenOutput);
        QCOMPARE(d->selectedInputDeviceId(), mic);
        QCOMPARE(d->inputVolumeSlider(mic)->value(), chosenVolume);
        QVERIFY(d->outputRadio(chosenOutput)->isEnabled());

        // Nothing of the dialog's outlives it.
        d.reset();
        QTRY_COMPARE_WITH_TIMEOUT(ownCaptureStreams(), 0, kBackTimeoutMs);
    }
};

MCS_SOUND_TEST_MAIN_WRAPPER(TestSourceDialogServerRestart, PrivateSoundServer::Process::prepare(); QTEST_MAIN_SETUP())
#include "tst_source_dialog_server_restart.moc"
