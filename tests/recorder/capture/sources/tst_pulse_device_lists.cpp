// Device lists on the private sound server: the speaker sink is a render
// endpoint, the virtual microphone an input, and no sink monitor is offered
// as a microphone.
#include "recorder/capture/sources/MCsAudioDeviceList.h"
#include "recorder/capture/support/PulseTestAudio.h"

#include <QMediaDevices>
#include <QtTest>
#include "tests/support/SoundTestMain.h"

using namespace PulseTestAudio;

class TestPulseDeviceLists : public QObject
{
    Q_OBJECT

private slots:
    void speakerIsRenderEndpointWithCapabilities()
    {
        const QList<DeviceInfo> list = listOutputDevices();
        auto it = std::find_if(list.begin(), list.end(), [](const DeviceInfo &d) { return d.id == QLatin1String(kSpeakerSink); });
        QVERIFY(it != list.end());
        QVERIFY(it->isDefault);
        QCOMPARE(it->state, QStringLiteral("Active"));
        QCOMPARE(it->name, QStringLiteral("MCs_Speaker"));
        QVERIFY(it->supportedRates.contains(48000) && it->supportedRates.contains(44100));
        QCOMPARE(it->supportedChannels, (QList<int>{1, 2}));
        // The sink's own sample format, whatever the server made it.
        const QString serverFormat = serverSampleFormat(QLatin1String(kSpeakerSink));
        const QAudioFormat::SampleFormat expected = serverFormat == QLatin1String("float32le") ? QAudioFormat::Float
            : serverFormat == QLatin1String("s32le")                                         ? QAudioFormat::Int32
            : serverFormat == QLatin1String("u8")                                            ? QAudioFormat::UInt8
                                                                                             : QAudioFormat::Int16;
        QVERIFY2(!serverFormat.isEmpty(), "the server lists the speaker sink");
        QCOMPARE(it->supportedFormats, (QList<QAudioFormat::SampleFormat>{expected}));
        QCOMPARE(defaultAudioOutputId(), QStringLiteral("mcs_speaker"));
        QVERIFY(isAudioDeviceAvailable(QStringLiteral("mcs_speaker")));
        QVERIFY(!isAudioDeviceAvailable(QStringLiteral("no_such_device")));
    }

    void microphonesLeaveMonitorsOut()
    {
        const QList<QAudioDevice> mics = listMicrophoneInputs();
        bool sawMic = false;
        for (const QAudioDevice &d : mics) {
            QVERIFY2(!d.id().endsWith(".monitor"), d.id().constData());
            sawMic = sawMic || d.id() == QByteArray(kMicSource);
        }
        QVERIFY(sawMic);
        QVERIFY(isAudioDeviceAvailable(QLatin1String(kMicSource)));
        QVERIFY(isVirtualEndpointById(true, QStringLiteral("mcs_speaker.monitor")));
        QVERIFY(!isVirtualEndpointById(true, QLatin1String(kMicSource)));
    }

    void virtualDeviceTest_data()
    {
        QTest::addColumn<bool>("isInput");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("isVirtual");
        QTest::newRow("keyword in capitals") << false << "x" << "Output (VB-AUDIO Point)" << true;
        QTest::newRow("vac without blank") << true << "" << "Line 1 VAC" << false;
        QTest::newRow("empty description") << false << "mcs_speaker" << "" << false;
        QTest::newRow("stereo mix") << true << "" << "Stereo Mix (Realtek)" << true;
        QTest::newRow("null sink has no hardware bus") << false << "mcs_speaker" << "MCs_Speaker" << true;
    }
    void virtualDeviceTest()
    {
        QFETCH(bool, isInput);
        QFETCH(QString, id);
        QFETCH(QString, description);
        QFETCH(bool, isVirtual);
        QCOMPARE(isVirtualAudioDevice(isInput, id, description), isVirtual);
    }

    void localizesChineseWords()
    {
        QCOMPARE(localizeDeviceDescription(QString::fromUtf8("麦克风 (USB)")), QStringLiteral("Mic (USB)"));
        QCOMPARE(localizeDeviceDescription(QStringLiteral("Headset")), QStringLiteral("Headset"));
    }
};

MCS_SOUND_TEST_MAIN(TestPulseDeviceLists)
#include "tst_pulse_device_lists.moc"
