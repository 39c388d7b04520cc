// Choosing the one recording format a set of devices shares, and listing what
// they share, on device descriptions (outputs with their lists, inputs with
// their ranges and an acceptance test).
#include "recorder/capture/sources/MCsRecordingFormatNegotiation.h"

#include <QtTest>

using SF = QAudioFormat::SampleFormat;
// The device list is a column type in both data tables, so the meta-type system has to know it.
// The macro must stand at global scope, ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(QList<NegotiationDevice>)

namespace {
// Describes an output by exact lists rather than ranges. The id comes from the first rate, so
// {44100, 48000} gives "out_44100" and an empty list gives "out_0"; describesEachDevice expects
// that id in its log line.
NegotiationDevice output(const QList<int> &rates, const QList<int> &channels, const QList<SF> &formats)
{
    DeviceInfo info;
    info.id = QStringLiteral("out_%1").arg(rates.isEmpty() ? 0 : rates.first());
    info.supportedRates = rates;
    info.supportedChannels = channels;
    info.supportedFormats = formats;
    // The default QAudioDevice names no hardware, so the lists in info are the only capabilities
    // handed over.
    return NegotiationDevice::fromResolved(info.id, ResolvedAudioDevice{false, QAudioDevice(), info});
}
// An input accepting every format inside its ranges.
NegotiationDevice input(int minRate, int maxRate, int minCh, int maxCh, const QList<SF> &formats)
{
    NegotiationDevice d;
    d.id = QStringLiteral("mic");
    d.isInput = true;
    // A zero minimum or a reversed pair counts as no known range. The row with the channel pair 0,
    // 0 relies on this to get a device without channels.
    d.hasRateRange = minRate > 0 && maxRate >= minRate;
    d.minRate = minRate;
    d.maxRate = maxRate;
    d.hasChannelRange = minCh > 0 && maxCh >= minCh;
    d.minChannels = minCh;
    d.maxChannels = maxCh;
    d.formats = formats;
    // Captured by value because the function object is stored in d and outlives these parameters.
    d.accepts = [=](const QAudioFormat &f) {
        return f.sampleRate() >= minRate && f.sampleRate() <= maxRate && f.channelCount() >= minCh
               && f.channelCount() <= maxCh && formats.contains(f.sampleFormat());
    };
    return d;
}
// A device whose lookup found nothing. The id is still passed on, since the expected log line
// names it.
NegotiationDevice missing(const QString &id)
{
    return NegotiationDevice::fromResolved(id, ResolvedAudioDevice());
}
QAudioFormat fmt(int rate, int channels, SF s)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(s);
    return f;
}
// Int16 stands first, so a row that expects Float from this list shows that the choice is not
// simply the first entry.
const QList<SF> kAll{QAudioFormat::Int16, QAudioFormat::Float};
} // namespace

// The table rows describe devices in plain data and need no sound hardware; only the last slot
// goes through the lookups by id.
class TestRecordingFormatNegotiation : public QObject
{
    Q_OBJECT

private slots:
    // A default-constructed preferred format means no preference. Where a row tests one mismatch,
    // the other properties are kept compatible so that the expected line points at that step
    // alone.
    void choosesClosestFormat_data()
    {
        QTest::addColumn<QList<NegotiationDevice>>("devices");
        QTest::addColumn<QAudioFormat>("preferred");
        QTest::addColumn<QAudioFormat>("expected"); // default-constructed: failure
        QTest::addColumn<QString>("line");          // the debug line that says why

        const QList<SF> s16{QAudioFormat::Int16};
        const QList<SF> flt{QAudioFormat::Float};
        QTest::newRow("no device") << QList<NegotiationDevice>{} << fmt(48000, 2, QAudioFormat::Int16)
                                   << QAudioFormat() << "No target devices after lookup.";
        // One unresolved id refuses the whole set, even though the other device is usable.
        QTest::newRow("unknown id") << QList<NegotiationDevice>{output({48000}, {2}, s16), missing("gone")}
                                    << QAudioFormat() << QAudioFormat() << "Device id not found: gone";
        QTest::newRow("preferred 44.1k, common 48k only: nearest table rate")
            << QList<NegotiationDevice>{output({48000}, {1, 2}, s16)} << fmt(44100, 2, QAudioFormat::Int16)
            << fmt(48000, 2, QAudioFormat::Int16) << "FinalFormat";
        // 22050 lies between 8000 and 192000, so the preference is kept as it is and not moved to
        // a table rate.
        QTest::newRow("preferred 22050 in range though not in the table")
            << QList<NegotiationDevice>{input(8000, 192000, 1, 2, s16)} << fmt(22050, 1, QAudioFormat::Int16)
            << fmt(22050, 1, QAudioFormat::Int16) << "Using preferred sample rate within range:";
        // 8000 lies below the range 100000 to 150000, yet the result is the upper end and not the
        // nearer lower one.
        QTest::newRow("no table rate in range: common maximum")
            << QList<NegotiationDevice>{input(100000, 150000, 1, 2, s16)} << fmt(8000, 1, QAudioFormat::Int16)
            << fmt(150000, 1, QAudioFormat::Int16) << "Preferred rate out of range";
        // The output spans 8000 to 44100 and the microphone 8000 to 48000, so the common range
        // ends at 44100 and 48000 is out of reach.
        QTest::newRow("no preference, output, 8k-44.1k: first table rate in range")
            << QList<NegotiationDevice>{output({8000, 44100}, {2}, s16), input(8000, 48000, 1, 2, s16)}
            << QAudioFormat() << fmt(44100, 2, QAudioFormat::Int16) << "choose common preferred rate:";
        // 48000 wins although 44100 is listed first, and Float wins over Int16 when no sample
        // format is asked for.
        QTest::newRow("no preference, output with 48k: 48000 stereo")
            << QList<NegotiationDevice>{output({44100, 48000}, {2}, kAll)} << QAudioFormat()
            << fmt(48000, 2, QAudioFormat::Float) << "has output device -> choose 48000";
        QTest::newRow("no preference, microphone 8k-16k: 16000")
            << QList<NegotiationDevice>{input(8000, 16000, 1, 1, s16)} << QAudioFormat()
            << fmt(16000, 1, QAudioFormat::Int16) << "No preferred; choose commonMinChannels:";
        QTest::newRow("no preference, channels 4-8: common minimum")
            << QList<NegotiationDevice>{input(48000, 48000, 4, 8, s16)} << QAudioFormat()
            << fmt(48000, 4, QAudioFormat::Int16) << "choose commonMinChannels:";
        QTest::newRow("preferred channels clamped to range")
            << QList<NegotiationDevice>{input(48000, 48000, 1, 2, s16)} << fmt(48000, 6, QAudioFormat::Int16)
            << fmt(48000, 2, QAudioFormat::Int16) << "Preferred channels out of range, clamped to:";
        // {Float} and {Int16, Float} share only Float. A preferred sample format outside the
        // common set is replaced, not refused.
        QTest::newRow("preferred Int16, devices share only Float")
            << QList<NegotiationDevice>{output({48000}, {2}, flt), input(8000, 48000, 1, 2, kAll)}
            << fmt(48000, 2, QAudioFormat::Int16) << fmt(48000, 2, QAudioFormat::Float)
            << "Chosen sample format from common set:";
        // 46000 passes the range step because it lies between 44100 and 48000, but the output's
        // list does not hold it. The result is a refusal, not a move to a neighbouring rate.
        QTest::newRow("46000 in range but not offered: refused at the final test")
            << QList<NegotiationDevice>{output({44100, 48000}, {2}, s16)} << fmt(46000, 2, QAudioFormat::Int16)
            << QAudioFormat() << "Final format not supported by output device (DeviceInfo). Aborting.";
        // The highest minimum is 48000 and the lowest maximum is 44100; a minimum above the
        // maximum means that nothing is shared.
        QTest::newRow("rate ranges do not overlap")
            << QList<NegotiationDevice>{output({44100}, {2}, s16), input(48000, 96000, 1, 2, s16)}
            << QAudioFormat() << QAudioFormat() << "No overlapping sample rate range.";
        // The common minimum is max(1, 4) = 4 and the common maximum min(2, 6) = 2. The rates do
        // meet, at 48000, so the channel step is reached.
        QTest::newRow("channel ranges do not overlap")
            << QList<NegotiationDevice>{output({48000}, {1, 2}, s16), input(8000, 48000, 4, 6, s16)}
            << QAudioFormat() << QAudioFormat()
            << "No overlapping channel range. commonMinChannels = 4 commonMaxChannels = 2";
        QTest::newRow("first device without rates")
            << QList<NegotiationDevice>{output({}, {2}, s16)} << QAudioFormat() << QAudioFormat()
            << "Failed to get sample rate range from first device.";
        // The index counts from zero, so 1 is the microphone.
        QTest::newRow("second device without channels")
            << QList<NegotiationDevice>{output({48000}, {2}, s16), input(8000, 48000, 0, 0, s16)} << QAudioFormat()
            << QAudioFormat() << "Failed to get channel range from device index 1";
        QTest::newRow("no common sample format")
            << QList<NegotiationDevice>{output({48000}, {2}, s16), input(8000, 48000, 1, 2, flt)} << QAudioFormat()
            << QAudioFormat() << "No common sample formats among devices.";
    }
    void choosesClosestFormat()
    {
        QFETCH(QList<NegotiationDevice>, devices);
        QFETCH(QAudioFormat, preferred);
        QFETCH(QAudioFormat, expected);
        QFETCH(QString, line);
        // Registered before the call, because the slot fails if the message never comes. The
        // expected lines contain dots and parentheses, hence the escape; an unanchored pattern
        // also lets a row give only part of the message.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QRegularExpression::escape(line)));
        const QAudioFormat got = closestAudioFormatFor(devices, preferred);
        // Compared field by field, so a failure shows which property is wrong. On refusal rows
        // these are the values of a default-constructed format.
        QCOMPARE(got.sampleRate(), expected.sampleRate());
        QCOMPARE(got.channelCount(), expected.channelCount());
        QCOMPARE(got.sampleFormat(), expected.sampleFormat());
    }

    // Each resolved device is described in the log before the ranges are narrowed.
    void describesEachDevice()
    {
        // A plain string has to match the whole message, including the spaces that qDebug puts
        // between its arguments.
        QTest::ignoreMessage(QtDebugMsg, "[Device] Output id= \"out_44100\" supportedRates= QList(44100, 48000) "
                                         "supportedChannels= QList(1, 2) supportedFormats count= 2");
        QTest::ignoreMessage(QtDebugMsg, "[Device] Input id= \"mic\" minRate= 8000 maxRate= 96000 minCh= 1 maxCh= 2");
        closestAudioFormatFor({output({44100, 48000}, {1, 2}, kAll), input(8000, 96000, 1, 2, kAll)}, QAudioFormat());
    }

    void listsCommonCapabilities_data()
    {
        QTest::addColumn<QList<NegotiationDevice>>("devices");
        QTest::addColumn<QList<int>>("rates");
        QTest::addColumn<QList<int>>("channels");
        QTest::addColumn<QList<SF>>("formats");
        // The lists go in as 48000, 44100 and Float, Int16 and come back ascending, with Int16
        // ahead of Float.
        QTest::newRow("one output 44.1k and 48k")
            << QList<NegotiationDevice>{output({48000, 44100}, {2, 1}, {QAudioFormat::Float, QAudioFormat::Int16})}
            << QList<int>{44100, 48000} << QList<int>{1, 2} << QList<SF>{QAudioFormat::Int16, QAudioFormat::Float};
        // The range is 50000 to 50000; both ends are the same value, which must appear once and
        // not twice.
        QTest::newRow("only 50000: no candidate in range")
            << QList<NegotiationDevice>{output({50000}, {3}, {QAudioFormat::Int16})} << QList<int>{50000}
            << QList<int>{3} << QList<SF>{QAudioFormat::Int16};
        // The common ranges are 16000 to 32000 and 2 to 6 channels. The listing works on ranges:
        // 22050 is returned although the output's own list holds only 8000 and 48000.
        QTest::newRow("output and microphone narrow each other")
            << QList<NegotiationDevice>{output({8000, 48000}, {1, 8}, kAll), input(16000, 32000, 2, 6, kAll)}
            << QList<int>{16000, 22050, 24000, 32000} << QList<int>{2, 4, 6}
            << QList<SF>{QAudioFormat::Int16, QAudioFormat::Float};
        QTest::newRow("between candidates: both ends")
            << QList<NegotiationDevice>{input(8500, 9000, 3, 3, kAll)} << QList<int>{8500, 9000} << QList<int>{3}
            << QList<SF>{QAudioFormat::Int16, QAudioFormat::Float};
        QTest::newRow("unknown id: all empty") << QList<NegotiationDevice>{output({48000}, {2}, kAll), missing("x")}
                                               << QList<int>{} << QList<int>{} << QList<SF>{};
        // Both devices take two channels and the same sample formats, but disjoint rates empty
        // those lists as well.
        QTest::newRow("no overlap: all empty")
            << QList<NegotiationDevice>{output({44100}, {2}, kAll), input(48000, 48000, 1, 2, kAll)} << QList<int>{}
            << QList<int>{} << QList<SF>{};
        QTest::newRow("no devices: all empty") << QList<NegotiationDevice>{} << QList<int>{} << QList<int>{}
                                               << QList<SF>{};
    }
    void listsCommonCapabilities()
    {
        QFETCH(QList<NegotiationDevice>, devices);
        QFETCH(QList<int>, rates);
        QFETCH(QList<int>, channels);
        QFETCH(QList<SF>, formats);
        // Stale contents are replaced, never appended to.
        QList<int> gotRates{1}, gotChannels{1};
        // No row expects UInt8, so a leftover entry would show up in the comparison.
        QList<SF> gotFormats{QAudioFormat::UInt8};
        commonCapabilitiesFor(devices, gotRates, gotChannels, gotFormats);
        QCOMPARE(gotRates, rates);
        QCOMPARE(gotChannels, channels);
        QCOMPARE(gotFormats, formats);
    }

    // The real lookups: an unknown id and an empty list fail with the default
    // format and empty capability lists.
    void unknownOrNoIdsGiveDefault()
    {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Device id not found: no-such-device"));
        // A complete preferred format is not handed back as a fallback when the id is unknown.
        QCOMPARE(GetTheClosestAudioFormatOrDefault({QStringLiteral("no-such-device")}, fmt(48000, 2, QAudioFormat::Int16)),
                 QAudioFormat());
        QCOMPARE(GetTheClosestAudioFormatOrDefault({}, QAudioFormat()), QAudioFormat());
        // Filled beforehand, so the check below shows that a failed lookup clears the lists.
        QList<int> rates{1}, channels{1};
        QList<SF> formats{QAudioFormat::Int16};
        getCommonDeviceCapabilities({QStringLiteral("no-such-device")}, rates, channels, formats);
        QVERIFY(rates.isEmpty() && channels.isEmpty() && formats.isEmpty());
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestRecordingFormatNegotiation)
#include "tst_recording_format_negotiation.moc"
