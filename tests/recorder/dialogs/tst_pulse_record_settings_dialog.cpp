// The recording-source dialog on the private sound server: it lists the real
// sinks and the microphone, each meter follows the sound its device carries,
// and the choices come back to the caller as made.
#include "recorder/capture/sources/MCsAudioDeviceList.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/capture/sources/MCsRecordingFormatNegotiation.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/widgets/MCsLevelMeter.h"
#include "recorder/dialogs/MCsRecordSettingsDialog.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "platform/audio/MCsServerSilence.h"
#include "recorder/capture/support/PulseTestAudio.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QtTest>
#include "tests/support/SoundTestMain.h"

using namespace PulseTestAudio;

namespace {
constexpr const char *kSecondSink = "mcs_second";
// Upper bound for a meter that counts as still. A moving one must exceed 0.1, and the gap between
// the two keeps slight noise from passing as sound.
constexpr double kStill = 0.02;

QAudioFormat captureFormat()
{
    QAudioFormat f;
    f.setSampleRate(48000);
    f.setChannelCount(2);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

// Shows the dialog and processes events until its device list is loaded. Returns null after 20
// seconds without one, so each caller checks the pointer before using it. The caller owns the
// dialog.
std::unique_ptr<MCsRecordSettingsDialog> openDialog(int mode, const QString &mic, const QHash<QString, double> &vol,
                                                    const QString &out, int ratio)
{
    auto d = std::make_unique<MCsRecordSettingsDialog>(mode, captureFormat(), mic, vol, out, ratio);
    d->show();
    if (!QTest::qWaitFor([&] { return d->devicesLoaded(); }, 20000))
        return nullptr;
    return d;
}
} // namespace

// Tests the dialogs with an extra null sink, loaded once for all slots, so that there is a second
// output to choose and one that stays silent. m_secondModule holds its module index, negative
// while none is loaded.
class TestPulseRecordSettingsDialog : public QObject
{
    Q_OBJECT
    int m_secondModule = -1;

private slots:
    void initTestCase()
    {
        m_secondModule = loadNullSink(QLatin1String(kSecondSink));
        QVERIFY(m_secondModule >= 0);
    }
    void cleanupTestCase()
    {
        // Qt runs this slot even when initTestCase failed, and then there may be no module to
        // unload.
        if (m_secondModule >= 0)
            unloadModule(m_secondModule);
    }

    void listsTheServersDevices()
    {
        // Empty ids and no volumes: nothing has been stored yet.
        auto d = openDialog(0, QString(), {}, QString(), 50);
        QVERIFY(d);
        const QStringList outs = d->outputIds();
        for (const char *sink : {kSpeakerSink, kMicFeedSink, kSecondSink})
            QVERIFY2(outs.contains(QLatin1String(sink)), qPrintable(outs.join(QLatin1Char(','))));
        QVERIFY2(d->inputIds().contains(QLatin1String(kMicSource)), qPrintable(d->inputIds().join(QLatin1Char(','))));
        for (const QString &id : d->inputIds())
            QVERIFY2(!id.endsWith(QLatin1String(".monitor")), qPrintable(id)); // a monitor is no microphone
        // Nothing stored: the defaults are chosen, which counts as a change.
        QCOMPARE(d->selectedOutputDeviceId(), QLatin1String(kSpeakerSink));
        QCOMPARE(d->selectedInputDeviceId(), QLatin1String(kMicSource));
        QVERIFY(d->devicesChanged());
        QVERIFY(d->findChild<QLabel *>(QStringLiteral("lblDefaultOutput"))->text().startsWith(
            QStringLiteral("Current OS Default output: ")));
        d->stopAllMonitors();
    }

    // Opened while the server does not answer (it left a request of this
    // process unanswered): the dialog says so, instead of showing devices
    // "not detected" and empty lists without a word on why.
    void saysAHungServerDoesNotAnswer()
    {
        // The mark applies to the whole process, so the guard on the next line lifts it even when
        // a check below fails and leaves the slot early. Otherwise the later slots would also find
        // the server silent.
        MCsServerSilence::markSilent();
        auto answering = qScopeGuard([] { MCsServerSilence::markAnswering(); });
        auto d = openDialog(0, QString(), {}, QString(), 50);
        // The device list must count as loaded even with no answer from the server; otherwise
        // openDialog would time out and return null.
        QVERIFY(d);
        QVERIFY(d->soundServerAway());
        const QLabel *away = d->findChild<QLabel *>(QStringLiteral("lblSoundServerAway"));
        QVERIFY(away);
        QVERIFY(away->isVisible());
        QVERIFY2(away->text().startsWith(QStringLiteral("The sound server does not answer.")), qPrintable(away->text()));
        d->stopAllMonitors();
    }

    // Mode 0 mixes both sources, 1 takes the PC sound and 2 the microphone. The share is limited
    // to 5 to 95, so 3 shows as 5 and 100 as 95. A slider of -1 marks the mode without microphone
    // rows. The volumes 0.57 and 0.29 come out just below 57 and 29 when multiplied by 100 in
    // floating point, so truncating them would show 56 and 28.
    void initialValues_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("ratio");
        QTest::addColumn<double>("storedVolume");
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("shownRatio");
        QTest::newRow("mixed, share below range") << 0 << 3 << 0.57 << 57 << 5;
        QTest::newRow("mixed, share above range") << 0 << 100 << 0.29 << 29 << 95;
        QTest::newRow("microphone only") << 2 << 30 << 1.0 << 100 << 30;
        QTest::newRow("pc sound only") << 1 << 50 << 0.5 << -1 << 50;
    }
    void initialValues()
    {
        QFETCH(int, mode);
        QFETCH(int, ratio);
        QFETCH(double, storedVolume);
        QFETCH(int, slider);
        QFETCH(int, shownRatio);
        const QString mic = QLatin1String(kMicSource);
        auto d = openDialog(mode, mic, {{mic, storedVolume}}, QLatin1String(kSpeakerSink), ratio);
        QVERIFY(d);
        QCOMPARE(d->micRatioPercent(), shownRatio);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("lblMicVolumeRatio"))->text(), QStringLiteral("%1%").arg(shownRatio));
        // The two labels add up to 100: a stored share of 3 shows 5% for the microphone and 95%
        // for the PC sound.
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("lblPCVolumeRatio"))->text(),
                 QStringLiteral("%1%").arg(100 - shownRatio));
        // Each group is visible only in the modes that use it, and the ratio needs both sources,
        // hence mode 0 alone.
        QCOMPARE(d->findChild<QGroupBox *>(QStringLiteral("gbAdjustVolumeRatio"))->isVisible(), mode == 0);
        QCOMPARE(d->findChild<QGroupBox *>(QStringLiteral("groupInputs"))->isVisible(), mode != 1);
        QCOMPARE(d->findChild<QGroupBox *>(QStringLiteral("groupOutputs"))->isVisible(), mode != 2);
        if (slider < 0) {
            // With PC sound only, the stored microphone and its volume were passed in, yet the
            // dialog reports neither of them.
            QVERIFY(d->inputIds().isEmpty());
            QCOMPARE(d->selectedInputDeviceId(), QString());
            QVERIFY(d->inputVolumes().isEmpty());
        } else {
            QCOMPARE(d->inputVolumeSlider(mic)->value(), slider);
            // The volume comes back as slider / 100, so 57 returns as 0.57 and an untouched value
            // survives opening the dialog.
            QCOMPARE(d->inputVolumes().value(mic), slider / 100.0);
        }
        // A speaker id was passed in here too, but the microphone-only mode reports no output.
        if (mode == 2)
            QCOMPARE(d->selectedOutputDeviceId(), QString());
        QVERIFY(!d->devicesChanged()); // the stored devices are present
        d->stopAllMonitors();
    }

    void choosingAnotherDeviceIsAChange()
    {
        auto d = openDialog(0, QLatin1String(kMicSource), {}, QLatin1String(kSpeakerSink), 50);
        QVERIFY(d);
        // Both stored ids exist on the server, so opening the dialog is no change in itself; only
        // the clicks below make one.
        QVERIFY(!d->devicesChanged());
        d->outputRadio(QLatin1String(kSecondSink))->click();
        QCOMPARE(d->selectedOutputDeviceId(), QLatin1String(kSecondSink));
        QVERIFY(d->devicesChanged());
        d->outputRadio(QLatin1String(kSpeakerSink))->click();
        QVERIFY(d->devicesChanged()); // never set back
        // The slider's value is the microphone's share in percent. It starts at 50 here, and 80
        // tips the mix towards the microphone.
        d->findChild<QSlider *>(QStringLiteral("sldMicLoopbackVolumeRatio"))->setValue(80);
        QCOMPARE(d->findChild<QLabel *>(QStringLiteral("lblMicLoopbackVolumeRatio"))->text(),
                 QStringLiteral("Microphone is louder in the mix."));
        QCOMPARE(d->micRatioPercent(), 80);
        d->stopAllMonitors();
    }

    // A meter moves while its device carries sound and stays still otherwise.
    void metersFollowTheSound()
    {
        auto d = openDialog(0, QLatin1String(kMicSource), {}, QLatin1String(kSpeakerSink), 50);
        QVERIFY(d);
        // A failed check returns from the slot at once, so the guard makes sure the monitors are
        // stopped on that path as well.
        const auto stop = qScopeGuard([&] { d->stopAllMonitors(); });
        // Settle, then only the speaker plays.
        QTest::qWait(500);
        auto player = play(QLatin1String(kSpeakerSink), tone(48000, 2, 440, 6.0, 0.5), 48000, 2);
        // The player is a separate process that needs time to be heard, so the meter is polled
        // instead of read once.
        QTRY_VERIFY_WITH_TIMEOUT(d->meter(QLatin1String(kSpeakerSink))->peak() > 0.1, 15000);
        // Gives the other meters time to react, so that the stillness checked next is not merely a
        // late reading.
        QTest::qWait(1000);
        QVERIFY2(d->meter(QLatin1String(kSecondSink))->peak() < kStill,
                 qPrintable(QString::number(d->meter(QLatin1String(kSecondSink))->peak())));
        // Must hold before the voice starts: only then does a later rise of this meter prove that
        // it came from the microphone's feed.
        QVERIFY2(d->meter(QLatin1String(kMicSource))->peak() < kStill,
                 qPrintable(QString::number(d->meter(QLatin1String(kMicSource))->peak())));
        // Sound into the microphone's feed moves the microphone's meter.
        auto voice = play(QLatin1String(kMicFeedSink), tone(48000, 2, 660, 6.0, 0.5), 48000, 2);
        QTRY_VERIFY_WITH_TIMEOUT(d->meter(QLatin1String(kMicSource))->peak() > 0.1, 15000);
        // Nothing plays into the second sink in this slot, so its peak must stay low while both
        // other devices carry sound.
        QVERIFY(d->meter(QLatin1String(kSecondSink))->peak() < kStill);
        // A stopped sound drops its meter to 0 at the next refreshes.
        player->kill();
        player->waitForFinished(3000);
        // Reads level() and not peak(), as this is about the meter falling back after the sound
        // has ended.
        QTRY_VERIFY_WITH_TIMEOUT(d->meter(QLatin1String(kSpeakerSink))->level() < kStill, 10000);
        voice->kill();
        voice->waitForFinished(3000);
    }

    // The settings dialog's rate and channel lists are those the encoder and
    // the devices capture really records from (the stored ones) share.
    void settingsListsFollowTheDevices_data()
    {
        QTest::addColumn<int>("recordFrom");
        QTest::addColumn<QString>("format");
        QTest::newRow("mixed mp3") << 0 << "MP3";
        QTest::newRow("pc wav") << 1 << "WAV";
        QTest::newRow("mic flac") << 2 << "FLAC";
    }
    void settingsListsFollowTheDevices()
    {
        QFETCH(int, recordFrom);
        QFETCH(QString, format);
        // Skips the current row only; rows with other formats still run.
        if (!isSupportedAudioFileFormat(format))
            QSKIP("format not offered by this FFmpeg");
        MCsAppSettings &s = MCsAppSettings::instance();
        // The dialog takes its devices and format from these settings, so they are stored before
        // it is built. Each row sets all four and does not depend on what the previous row left.
        s.setRecordFromType(recordFrom);
        s.setOutputFormat(format);
        s.setOutputAudioPCDevID(QLatin1String(kSecondSink));
        s.setInputMicDevID(QLatin1String(kMicSource));
        // The devices this mode records from: both for 0, the sink for 1, the microphone for 2.
        QStringList ids;
        if (recordFrom != 2)
            ids << QLatin1String(kSecondSink);
        if (recordFrom != 1)
            ids << QLatin1String(kMicSource);
        QList<int> devRates, devChannels;
        QList<QAudioFormat::SampleFormat> devFormats;
        // Fills the three lists with what all the named devices have in common.
        getCommonDeviceCapabilities(ids, devRates, devChannels, devFormats);
        QVERIFY(!devRates.isEmpty() && !devChannels.isEmpty());
        MCsSettingsDialog d;
        auto *rates = d.findChild<QComboBox *>(QStringLiteral("comboSampleRate"));
        auto *channels = d.findChild<QComboBox *>(QStringLiteral("comboChannels"));
        QList<int> shownRates, shownChannels;
        // The numbers are read from the item data, so the wording of the entries does not matter.
        for (int i = 0; i < rates->count(); ++i)
            shownRates << rates->itemData(i).toInt();
        for (int i = 0; i < channels->count(); ++i)
            shownChannels << channels->itemData(i).toInt();
        const QList<int> encRates = getSupportedSampleRates(format);
        // The expected list is what devices and encoder share. Without overlap the encoder's rates
        // win, and an encoder that names no rates leaves the devices' own. With devices at 44100
        // and 48000, an encoder offering 48000 gives 48000, one offering just 8000 gives 8000, and
        // one with an empty list gives both device rates.
        QList<int> expectedRates = intersectLists(devRates, encRates);
        if (expectedRates.isEmpty())
            expectedRates = encRates.isEmpty() ? devRates : encRates;
        QCOMPARE(shownRates, expectedRates);
        // Looser than the rate check: a shown count may come from the devices or from the encoder,
        // since the same fallback can apply.
        for (int c : shownChannels)
            QVERIFY(devChannels.contains(c) || getSupportedChannelCounts(format).contains(c));
        // Unplugging the chosen sink moves the lists to the default device's.
        if (recordFrom == 1) {
            // An id that no device has stands in for the unplugged sink. A new dialog is built, so
            // that its lists are filled from the changed setting.
            s.setOutputAudioPCDevID(QStringLiteral("no_such_sink"));
            MCsSettingsDialog again;
            QVERIFY(again.findChild<QComboBox *>(QStringLiteral("comboSampleRate"))->count() > 0);
        }
    }
};

MCS_SOUND_TEST_MAIN(TestPulseRecordSettingsDialog)
#include "tst_pulse_record_settings_dialog.moc"
