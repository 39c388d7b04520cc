// The source line under the waveform, without a window or a sound server:
// which of the capture's devices the mode shows, in which order, a
// microphone's volume, the virtual mark, an unknown device and no device.
#include "recorder/mainwindow/MCsSourceControls.h"

#include <QtTest>

namespace {
using Collector = MCsAudioInputSourceDataCollector;

QString describe(const QString &id)
{
    static const QHash<QString, QString> names{{QStringLiteral("spk"), QStringLiteral("Speakers")},
                                               {QStringLiteral("mic"), QStringLiteral("Headset Microphone")},
                                               {QStringLiteral("cable"), QStringLiteral("Virtual Cable Output")}};
    return names.value(id);
}

const QString kVirtual = QStringLiteral("<b style=\"color:red;\">Virtual</b>");
} // namespace

class TestSourceControls : public QObject
{
    Q_OBJECT
private slots:
    void sourceLine_data()
    {
        QTest::addColumn<QStringList>("loopback");
        QTest::addColumn<QStringList>("mics");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("line");
        const QStringList spk{QStringLiteral("spk")};
        const QStringList mic{QStringLiteral("mic")};
        QTest::newRow("mixed: PC sound first, then the microphone with its volume")
            << spk << mic << int(Collector::MicAndPC) << "Speakers + Headset Microphone [Vol:80%]";
        QTest::newRow("PC sound only leaves the microphone out") << spk << mic << int(Collector::PCOnly) << "Speakers";
        QTest::newRow("microphone only") << spk << mic << int(Collector::MicOnly) << "Headset Microphone [Vol:80%]";
        QTest::newRow("a microphone without a stored volume shows 100%")
            << QStringList() << QStringList{QStringLiteral("mic"), QStringLiteral("cable")} << int(Collector::MicOnly)
            << "Headset Microphone [Vol:80%] + Virtual Cable Output [Vol:100%, " + kVirtual + "]";
        QTest::newRow("virtual output marked") << QStringList{QStringLiteral("cable")} << mic << int(Collector::PCOnly)
                                               << "Virtual Cable Output [" + kVirtual + "]";
        QTest::newRow("unknown device") << QStringList{QStringLiteral("gone")} << mic << int(Collector::PCOnly)
                                        << "Unknown Device";
        QTest::newRow("no device") << QStringList() << QStringList() << int(Collector::MicAndPC)
                                   << "No Audio Source Selected";
        QTest::newRow("no mode") << spk << mic << int(Collector::None) << "No Audio Source Selected";
    }
    void sourceLine()
    {
        QFETCH(QStringList, loopback);
        QFETCH(QStringList, mics);
        QFETCH(int, mode);
        QFETCH(QString, line);
        const MCsAppSettings::VolumeMap volumes{{QStringLiteral("mic"), 0.8}};
        QCOMPARE(MCsSourceControls::sourceLine(loopback, mics, Collector::Mode(mode), volumes, &describe), line);
    }
};

QTEST_GUILESS_MAIN(TestSourceControls)
#include "tst_source_controls.moc"
