// The source line under the waveform, without a window or a sound server:
// which of the capture's devices the mode shows, in which order, a
// microphone's volume, the virtual mark, an unknown device, a missing
// microphone and no device; and
// in every interface language, the unknown device and the boxes that ask for
// (or announce) a switch of mode name what the user sees: the radio buttons
// as they read.
#include "recorder/mainwindow/MCsInterfaceLanguage.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsSourceControls.h"

#include <QDir>
#include <QMainWindow>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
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

QString describeNothing(const QString &)
{
    return {};
}

// The texts in question in the language installed now, the radios' labels
// taken from the window's own form.
struct DeviceTexts
{
    QString pcSoundsRadio;
    QString microphoneRadio;
    QString unknownDevice;
    QString missingMicrophone;
    QStringList noMicrophone; // strict, then lenient
    QStringList noOutput;

    static DeviceTexts now()
    {
        QMainWindow window;
        MCsPurlwaveProForm form;
        form.setupUi(&window);
        DeviceTexts t;
        t.pcSoundsRadio = form.rbPCSounds->text();
        t.microphoneRadio = form.rbMicrophone->text();
        t.unknownDevice = MCsSourceControls::sourceLine({QStringLiteral("gone")}, {}, Collector::PCOnly, {},
                                                        &describeNothing);
        t.missingMicrophone = MCsSourceControls::sourceLine({}, {QStringLiteral("mcs_mic")}, Collector::MicOnly, {},
                                                            &describeNothing);
        for (bool strict : {true, false}) {
            t.noMicrophone << MCsSourceControls::noMicrophoneText(strict, t.pcSoundsRadio);
            t.noOutput << MCsSourceControls::noOutputText(strict, t.microphoneRadio);
        }
        return t;
    }
};

// The label set in quotation marks as the language writes them.
bool quotes(const QString &text, const QString &label)
{
    const QString l = QRegularExpression::escape(label);
    return text.contains(QRegularExpression(QStringLiteral("\"%1\"|\u201C%1\u201D|\u300C%1\u300D").arg(l)));
}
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
        // The chosen microphone unplugged: named as missing, by the name it
        // had while it was there, with no volume of a device being recorded.
        QTest::newRow("mixed with the chosen microphone missing")
            << spk << QStringList{QStringLiteral("usbmic")} << int(Collector::MicAndPC)
            << "Speakers + USB Headset (missing)";
        QTest::newRow("microphone only, missing, never seen: named by its id")
            << QStringList() << QStringList{QStringLiteral("alsa_input.unseen")} << int(Collector::MicOnly)
            << "alsa_input.unseen (missing)";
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
        const MCsAppSettings::VolumeMap volumes{{QStringLiteral("mic"), 0.8}, {QStringLiteral("usbmic"), 0.5}};
        const auto knownName = [](const QString &id) {
            return id == QLatin1String("usbmic") ? QStringLiteral("USB Headset") : QString();
        };
        QCOMPARE(MCsSourceControls::sourceLine(loopback, mics, Collector::Mode(mode), volumes, &describe, knownName),
                 line);
    }

    // Every language the program carries a translation for.
    void deviceTextsInEveryLanguage_data()
    {
        QTest::addColumn<QString>("code");
        const QStringList files = QDir(QStringLiteral(":/res/translations"))
                                      .entryList({QStringLiteral("purlwavex_*.qm")}, QDir::Files, QDir::Name);
        QVERIFY2(files.size() > 1, qPrintable(files.join(QLatin1Char(' '))));
        for (QString file : files) {
            const QString code = file.remove(QStringLiteral("purlwavex_")).remove(QStringLiteral(".qm"));
            QTest::newRow(qPrintable(code)) << code;
        }
    }
    void deviceTextsInEveryLanguage()
    {
        QFETCH(QString, code);
        auto english = qScopeGuard([] { MCsInterfaceLanguage::apply(QStringLiteral("en")); });
        MCsInterfaceLanguage::apply(QStringLiteral("en"));
        const DeviceTexts en = DeviceTexts::now();
        MCsInterfaceLanguage::apply(code);
        const DeviceTexts t = DeviceTexts::now();

        QVERIFY(!t.unknownDevice.isEmpty());
        QCOMPARE(en.unknownDevice, QStringLiteral("Unknown Device"));
        QCOMPARE(en.missingMicrophone, QStringLiteral("mcs_mic (missing)"));
        QVERIFY2(t.missingMicrophone.contains(QLatin1String("mcs_mic")), qPrintable(t.missingMicrophone));
        for (int i = 0; i < t.noMicrophone.size(); ++i) {
            QVERIFY2(quotes(t.noMicrophone.at(i), t.pcSoundsRadio), qPrintable(t.noMicrophone.at(i)));
            QVERIFY2(quotes(t.noOutput.at(i), t.microphoneRadio), qPrintable(t.noOutput.at(i)));
        }
        if (code == QLatin1String("en"))
            return;
        // Translated: none of them is left in English.
        QVERIFY2(t.pcSoundsRadio != en.pcSoundsRadio, "the translation was not installed");
        QVERIFY2(t.unknownDevice != en.unknownDevice, qPrintable(t.unknownDevice));
        QVERIFY2(t.missingMicrophone != en.missingMicrophone, qPrintable(t.missingMicrophone));
        for (int i = 0; i < t.noMicrophone.size(); ++i) {
            QVERIFY2(t.noMicrophone.at(i) != en.noMicrophone.at(i), qPrintable(t.noMicrophone.at(i)));
            QVERIFY2(t.noOutput.at(i) != en.noOutput.at(i), qPrintable(t.noOutput.at(i)));
        }
    }
};

QTEST_MAIN(TestSourceControls)
#include "tst_source_controls.moc"
