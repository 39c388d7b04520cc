// Device lists on the private sound server: the speaker sink is a render
// endpoint, the fixture's microphone an input, and no sink monitor is offered
// as a microphone. Inputs are real or virtual by what the server says of
// them, on PulseAudio and on PipeWire alike.
#include "recorder/capture/sources/MCsAudioDeviceList.h"
#include "recorder/capture/support/PulseTestAudio.h"

#include <QMediaDevices>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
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
        // The fixture's microphone carries a USB card's properties.
        QVERIFY(!isVirtualEndpointById(true, QLatin1String(kMicSource)));
        QVERIFY(!isVirtualAudioDevice(true, QLatin1String(kMicSource), QStringLiteral("MCs_Microphone")));
        QVERIFY(!isVirtualEndpointById(true, QStringLiteral("no_such_source")));
    }

    // An input made on the server (a remap source, as noise filters, echo
    // cancellers and virtual microphones are made) with the properties the
    // row names: only a sound card or a hardware bus makes it real, and a
    // mark of a virtual or network node wins over both. PipeWire marks every
    // remap as a virtual node, so the real ones say node.virtual=false.
    void inputsByTheirProperties_data()
    {
        QTest::addColumn<QString>("properties");
        QTest::addColumn<bool>("isVirtual");
        const QString notMarked = QStringLiteral(" node.virtual=false");
        QTest::newRow("filter, as the server makes it") << QString() << true;
        QTest::newRow("abstract device") << "device.class=abstract" + notMarked << true;
        QTest::newRow("USB sound card") << "device.class=sound device.bus=usb" + notMarked << false;
        QTest::newRow("sound card, no bus named") << "device.class=sound" + notMarked << false;
        QTest::newRow("PCI bus, filter class") << "device.class=filter device.bus=pci" + notMarked << false;
        QTest::newRow("Bluetooth headset") << "device.bus=bluetooth device.form_factor=headset" + notMarked << false;
        QTest::newRow("unknown bus") << "device.bus=spi2000" + notMarked << true;
        QTest::newRow("ALSA device, no class or bus") << "device.api=alsa" + notMarked << false;
        QTest::newRow("PipeWire Bluetooth node") << "api.bluez5.address=00:11:22:33:44:55" + notMarked << false;
        QTest::newRow("card marked virtual node") << QStringLiteral("device.class=sound device.bus=usb node.virtual=true")
                                                 << true;
        QTest::newRow("network node") << "device.class=sound node.network=true" + notMarked << true;
        QTest::newRow("network bus") << "device.class=sound device.bus=network" + notMarked << true;
        QTest::newRow("tunnel to another server")
            << "device.class=sound device.bus=usb tunnel.remote.server=tcp:elsewhere" + notMarked << true;
        // A SoC's or a virtual machine's card names no bus; its microphone
        // is real like its speaker (see outputsByTheirProperties).
        QTest::newRow("platform card's microphone")
            << "device.class=sound device.api=alsa device.form_factor=internal" + notMarked << false;
    }
    void inputsByTheirProperties()
    {
        QFETCH(QString, properties);
        QFETCH(bool, isVirtual);
        checkDeviceKind(true, properties, isVirtual);
    }

    // An output made on the server (a null sink) with the properties the row
    // names: outputs are judged by the same properties as inputs, so a card
    // is real whether or not it names a bus, and a null sink as the server
    // makes it, a filter or a network sink is virtual.
    void outputsByTheirProperties_data()
    {
        QTest::addColumn<QString>("properties");
        QTest::addColumn<bool>("isVirtual");
        const QString notMarked = QStringLiteral(" node.virtual=false");
        QTest::newRow("null sink, as the server makes it") << QString() << true;
        QTest::newRow("platform card's speaker")
            << "device.class=sound device.api=alsa device.form_factor=internal" + notMarked << false;
        QTest::newRow("PCI sound card") << "device.class=sound device.bus=pci device.form_factor=speaker" + notMarked
                                        << false;
        QTest::newRow("USB headset, no class") << "device.bus=usb device.form_factor=headset" + notMarked << false;
        QTest::newRow("filter") << "device.class=filter" + notMarked << true;
        QTest::newRow("abstract device") << "device.class=abstract" + notMarked << true;
        QTest::newRow("card marked virtual node") << QStringLiteral("device.class=sound device.bus=pci node.virtual=true")
                                                 << true;
        QTest::newRow("network sink") << "device.class=sound device.api=alsa node.network=true" + notMarked << true;
        QTest::newRow("network bus") << "device.class=sound device.bus=network" + notMarked << true;
    }
    void outputsByTheirProperties()
    {
        QFETCH(QString, properties);
        QFETCH(bool, isVirtual);
        checkDeviceKind(false, properties, isVirtual);
    }

    // A tunnel to another server as PulseAudio's module makes it: its sink
    // or source says only device.class=sound, like a card; the server's
    // network flag alone tells it goes over the network, so it is virtual.
    // The tunnel here leads back to the same server's speaker or microphone.
    void tunnelsByTheServersFlag_data()
    {
        QTest::addColumn<bool>("isInput");
        QTest::newRow("tunnel sink") << false;
        QTest::newRow("tunnel source") << true;
    }
    void tunnelsByTheServersFlag()
    {
        QFETCH(bool, isInput);
        if (qEnvironmentVariable("MCS_SOUND_SERVER") == QLatin1String("pipewire"))
            QSKIP("pipewire-pulse makes no tunnel back to itself (its tunnel module waits on the server it runs in)");
        const QString server = qEnvironmentVariable("PULSE_SERVER");
        QVERIFY2(!server.isEmpty(), "the test runs on its private server");
        checkDeviceKind(isInput, QString(), true,
                        isInput ? QStringList{QStringLiteral("module-tunnel-source-new"), "server=" + server,
                                              QStringLiteral("source=") + QLatin1String(kMicSource)}
                                : QStringList{QStringLiteral("module-tunnel-sink-new"), "server=" + server,
                                              QStringLiteral("sink=") + QLatin1String(kSpeakerSink)});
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
        QTest::newRow("the fixture's null sink") << false << "mcs_speaker" << "MCs_Speaker" << true;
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
private:
    // Makes an input (a remap source, as noise filters, echo cancellers and
    // virtual microphones are made) or an output (a null sink) carrying the
    // given properties, and checks how the device lists judge it; a keyword
    // in the description makes any device virtual.
    // A device made by a module with the properties named (a remap source
    // or a null sink; or, with maker, that module and its arguments, which
    // keeps the properties it gives), judged real or virtual.
    void checkDeviceKind(bool isInput, const QString &properties, bool isVirtual, const QStringList &maker = {})
    {
        const QString name = QStringLiteral("mcs_kind_%1").arg(QCoreApplication::applicationPid());
        const QString description = QStringLiteral("MCs_Kind_Test");
        const QString described = "'device.description=" + description + QLatin1Char(' ') + properties + QLatin1Char('\'');
        const QStringList load = !maker.isEmpty()
            ? QStringList{QStringLiteral("load-module")} + maker
                + QStringList{(isInput ? QStringLiteral("source_name=") : QStringLiteral("sink_name=")) + name}
            : isInput
            ? QStringList{QStringLiteral("load-module"), QStringLiteral("module-remap-source"), "source_name=" + name,
                          QStringLiteral("master=mcs_micfeed.monitor"), "source_properties=" + described}
            : QStringList{QStringLiteral("load-module"), QStringLiteral("module-null-sink"), "sink_name=" + name,
                          "sink_properties=" + described};
        QString module;
        QVERIFY(pactl(load, &module));
        auto unload = qScopeGuard([&] { unloadModule(module.toInt()); });
        const auto listed = [&] {
            if (isInput) {
                const QList<MCsMicDevice> mics = listMicrophones();
                return std::any_of(mics.begin(), mics.end(),
                                   [&](const MCsMicDevice &m) { return m.id() == name.toUtf8(); });
            }
            const QList<DeviceInfo> outputs = listRenderEndpoints();
            return std::any_of(outputs.begin(), outputs.end(), [&](const DeviceInfo &d) { return d.id == name; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(listed(), 10000);
        QCOMPARE(isVirtualEndpointById(isInput, name), isVirtual);
        QCOMPARE(isVirtualAudioDevice(isInput, name, description), isVirtual);
        QVERIFY(isVirtualAudioDevice(isInput, name, QStringLiteral("Virtual Cable Output")));
        unload.dismiss();
        QVERIFY(unloadModule(module.toInt()));
        QTRY_VERIFY_WITH_TIMEOUT(!listed(), 10000);
    }
};

MCS_SOUND_TEST_MAIN(TestPulseDeviceLists)
#include "tst_pulse_device_lists.moc"
