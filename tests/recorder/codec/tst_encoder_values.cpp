// The values a format change stores and the fault a start names, against the
// installed FFmpeg's real encoders: the picked values where the encoder opens
// with them, the nearest bit rate it takes at the picked rate and channels,
// else the format's own rate and channels; every result written and decoded.
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/codec/MCsEncoderValues.h"
#include "support/EncoderRoundTrip.h"

#include <QTemporaryDir>
#include <QtTest>

// QtTest can carry these types in data columns only once they are known to the meta-type system.
Q_DECLARE_METATYPE(MCsEncoderValues)
Q_DECLARE_METATYPE(MCsEncoderValues::BitratePick)
Q_DECLARE_METATYPE(MCsEncoderValues::Fault)

namespace {
using Pick = MCsEncoderValues::BitratePick;
using Fault = MCsEncoderValues::Fault;

// A bitrate of -1 stands for a format without a bit rate, as in the WAV and FLAC rows.
MCsEncoderValues values(const QString &format, int bitrate, int rate, int channels, bool vbr = false)
{
    MCsEncoderValues v;
    v.format = format;
    v.bitrate = bitrate;
    v.sampleRate = rate;
    v.channels = channels;
    v.variableBitrate = vbr;
    return v;
}

// The format's own lists, as the main window offers them.
MCsEncoderValues::Offer offerOf(const QString &format)
{
    MCsEncoderValues::Offer offer;
    offer.bitrates = getSupportedBitrates(format);
    offer.sampleRates = getSupportedSampleRates(format);
    offer.channelCounts = getSupportedChannelCounts(format);
    return offer;
}

// The format list depends on how the installed FFmpeg was built, so tests skip a missing format
// instead of failing.
bool listed(const QString &format)
{
    return isSupportedAudioFileFormat(format);
}
} // namespace

// The temporary folder is shared by all rows and removed with the test object, along with the
// files encoded into it.
class TestEncoderValues : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

private slots:
    void initTestCase() { QVERIFY(m_tmp.isValid()); }

    // stored holds the values before the change, format the new format, and pick the rule for the
    // bit rate when the old one cannot simply carry over.
    void formatChangeTakesValuesTheEncoderOpens_data()
    {
        QTest::addColumn<MCsEncoderValues>("stored");
        QTest::addColumn<QString>("format");
        QTest::addColumn<Pick>("pick");
        QTest::addColumn<MCsEncoderValues>("expected");
        // libvorbis takes no managed bit rate at 8000 Hz mono and none above 48000 Hz.
        QTest::newRow("GSM to OGG, window: the format's own rate and channels")
            << values("GSM", 13200, 8000, 1) << "OGG" << Pick::KeepOrLargest << values("OGG", 500000, 48000, 2);
        // Same stored values as in the row before; only the pick differs. Rate and channels again
        // fall back to 48000 Hz stereo, but the bit rate ends at 45000, near the old 13200,
        // instead of at 500000.
        QTest::newRow("GSM to OGG, dialog: the nearest rate kept")
            << values("GSM", 13200, 8000, 1) << "OGG" << Pick::Nearest << values("OGG", 45000, 48000, 2);
        // Only the bit rate gives way here: 32000 Hz stereo is kept, and 320000 is expected where
        // the rows at 48000 Hz reach 500000.
        QTest::newRow("WAV 32000 Hz to OGG: the largest rate Vorbis takes there")
            << values("WAV", -1, 32000, 2) << "OGG" << Pick::KeepOrLargest << values("OGG", 320000, 32000, 2);
        QTest::newRow("WAV 96000 Hz to OGG: down to a rate Vorbis takes")
            << values("WAV", -1, 96000, 2) << "OGG" << Pick::KeepOrLargest << values("OGG", 500000, 48000, 2);
        QTest::newRow("MP3 192 kbps 44100 Hz to OGG: the rule's values open")
            << values("MP3", 192000, 44100, 2) << "OGG" << Pick::KeepOrLargest << values("OGG", 192000, 44100, 2);
        // The same rate and channels as in the GSM rows, yet nothing falls back, because the
        // missing managed bit rates do not matter in variable mode.
        QTest::newRow("variable bit rate: Vorbis opens at 8000 Hz mono")
            << values("MP3", 320000, 8000, 1, true) << "OGG" << Pick::KeepOrLargest
            << values("OGG", 320000, 8000, 1, true);
        QTest::newRow("OGG to GSM: its only rate, channel count and bit rate")
            << values("OGG", 500000, 48000, 2) << "GSM" << Pick::KeepOrLargest << values("GSM", 13200, 8000, 1);
    }
    void formatChangeTakesValuesTheEncoderOpens()
    {
        QFETCH(MCsEncoderValues, stored);
        QFETCH(QString, format);
        QFETCH(Pick, pick);
        QFETCH(MCsEncoderValues, expected);
        // Both sides are checked, since the stored format may be missing from this FFmpeg just as
        // well as the new one.
        if (!listed(format) || !listed(stored.format))
            QSKIP("format not offered by this FFmpeg");
        // The result is checked three ways: against the expected values, by asking the encoder to
        // open with them, and by a full round trip through a file.
        const MCsEncoderValues got = MCsEncoderValues::forFormatChange(format, stored, offerOf(format), pick);
        QVERIFY2(got == expected, qPrintable(describe(got)));
        QString error;
        QVERIFY2(got.opens(&error), qPrintable(error));
        const QString problem = encodeAndDecode(got, m_tmp.path());
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The dialog offers only what its lists show: a fall-back stays inside them.
    void fallBackStaysInTheOfferedLists()
    {
        if (!listed(QStringLiteral("OGG")))
            QSKIP("no OGG here");
        // The bit rates are OGG's full list, but the rates and channels are narrowed to mono at
        // 8000 or 22050 Hz. 8000 Hz mono does not open and 48000 Hz stereo is not offered, so the
        // result must be 22050 Hz mono.
        MCsEncoderValues::Offer offer;
        offer.bitrates = getSupportedBitrates(QStringLiteral("OGG"));
        offer.sampleRates = {8000, 22050};
        offer.channelCounts = {1};
        const MCsEncoderValues got = MCsEncoderValues::forFormatChange(
            QStringLiteral("OGG"), values("GSM", 13200, 8000, 1), offer, Pick::Nearest);
        QVERIFY2(got == values("OGG", 45000, 22050, 1), qPrintable(describe(got)));
        QVERIFY(got.opens());
    }

    // With an unknown format no candidate can open, so the search must end and return the picked
    // values: 48000 Hz and 2 channels are in the offer and stay, while the empty bit rate list
    // gives -1 in place of 192000.
    void nothingOpensKeepsThePickedValues()
    {
        const MCsEncoderValues stored = values("MP3", 192000, 48000, 2);
        MCsEncoderValues::Offer offer;
        offer.sampleRates = {44100, 48000};
        offer.channelCounts = {1, 2};
        const MCsEncoderValues got =
            MCsEncoderValues::forFormatChange(QStringLiteral("NOSUCHFORMAT"), stored, offer, Pick::KeepOrLargest);
        QVERIFY2(got == values("NOSUCHFORMAT", -1, 48000, 2), qPrintable(describe(got)));
        QString error;
        QVERIFY(!got.opens(&error));
        QVERIFY(!error.isEmpty());
    }

    // Each faulty row is wrong in one respect, so the fault can be pinned to one value. In the OGG
    // rows the bit rate is blamed, not the sample rate, although it is their combination that the
    // encoder refuses.
    void faultNamesTheValue_data()
    {
        QTest::addColumn<MCsEncoderValues>("stored");
        QTest::addColumn<Fault>("fault");
        QTest::newRow("OGG 500 kbps at 8000 Hz mono") << values("OGG", 500000, 8000, 1) << Fault::Bitrate;
        QTest::newRow("OGG 45 kbps at 96000 Hz stereo") << values("OGG", 45000, 96000, 2) << Fault::Bitrate;
        QTest::newRow("GSM at 44100 Hz") << values("GSM", 13200, 44100, 1) << Fault::SampleRate;
        QTest::newRow("GSM in stereo") << values("GSM", 13200, 8000, 2) << Fault::Channels;
        // A rate of 0 must be named as the fault even for a format without a bit rate.
        QTest::newRow("no sample rate") << values("FLAC", -1, 0, 2) << Fault::SampleRate;
        QTest::newRow("OGG 128 kbps at 48000 Hz stereo") << values("OGG", 128000, 48000, 2) << Fault::None;
        QTest::newRow("FLAC at 96000 Hz, 6 channels") << values("FLAC", -1, 96000, 6) << Fault::None;
    }
    void faultNamesTheValue()
    {
        QFETCH(MCsEncoderValues, stored);
        QFETCH(Fault, fault);
        if (!listed(stored.format))
            QSKIP("format not offered by this FFmpeg");
        QString error;
        // The text and the fault must agree: a message is present exactly when a fault is named,
        // so a caller may rely on either.
        QCOMPARE(stored.fault(&error), fault);
        QCOMPARE(error.isEmpty(), fault == Fault::None);
    }
};

// Runs on a core application without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestEncoderValues)
#include "tst_encoder_values.moc"
