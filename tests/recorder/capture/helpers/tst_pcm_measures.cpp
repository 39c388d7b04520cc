// PCM conversion, duration, level and silence measures and the text helpers.
#include "recorder/capture/helpers/MCsPcmMeasures.h"

#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstring>

namespace {

// Puts a QAudioFormat together in one expression, for use in table rows and calls. The arguments
// are not checked, so a row can also ask for the Unknown sample format.
QAudioFormat fmt(int rate, int channels, QAudioFormat::SampleFormat sf)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(sf);
    return f;
}

// The count is in values over all channels, not in frames: a stereo block of 441 frames needs 441
// * 2. Values are written as little-endian bytes whatever the host order.
QByteArray int16Block(int values, qint16 v)
{
    QByteArray b(values * 2, Qt::Uninitialized);
    for (int i = 0; i < values; ++i)
        qToLittleEndian<qint16>(v, b.data() + 2 * i);
    return b;
}

// Like int16Block(), with 4 bytes per value.
QByteArray int32Block(int values, qint32 v)
{
    QByteArray b(values * 4, Qt::Uninitialized);
    for (int i = 0; i < values; ++i)
        qToLittleEndian<qint32>(v, b.data() + 4 * i);
    return b;
}

// Copies the bytes of the float with memcpy, so the char buffer is never accessed through a float
// pointer.
QByteArray floatBlock(int values, float v)
{
    QByteArray b(values * 4, Qt::Uninitialized);
    for (int i = 0; i < values; ++i)
        std::memcpy(b.data() + 4 * i, &v, 4);
    return b;
}

// The index counts values, not bytes or frames; in stereo data, frame n starts at index 2 * n.
qint16 int16At(const QByteArray &b, int index)
{
    return qFromLittleEndian<qint16>(b.constData() + 2 * index);
}

float floatAt(const QByteArray &b, int index)
{
    float v;
    std::memcpy(&v, b.constData() + 4 * index, 4);
    return v;
}

// Constant-magnitude float block whose RMS is the given dBFS exactly.
QByteArray floatAtDbfs(double dbfs)
{
    // For a constant block the RMS equals the magnitude, so -20 dBFS needs 10^(-20 / 20) = 0.1.
    // The 960 values make 480 stereo frames.
    return floatBlock(960, float(std::pow(10.0, dbfs / 20.0)));
}

} // namespace

// Covers a set of free functions: the PCM converter, the byte-to-time sum, the silence, RMS and
// meter measures, and the texts for duration and size. The block builders above produce input
// whose level is known in advance, so expected values can be worked out by hand. The measures
// differ in which sample formats they read and in what they return for unusable input, which is
// why each has its own table.
class TestPcmMeasures : public QObject
{
    Q_OBJECT
private slots:
    void convertRateUp();
    void convertRateDownPicksFrames();
    void convertRefusesUnsupportedSampleFormats_data();
    void convertRefusesUnsupportedSampleFormats();
    void convertScales();
    void convertChannelMaps_data();
    void convertChannelMaps();
    void convertInvalidAndEmpty();
    void bytesToMs_data();
    void bytesToMs();
    void silenceLevels_data();
    void silenceLevels();
    void silenceHonoursSampleFormat_data();
    void silenceHonoursSampleFormat();
    void silenceDegenerateBlocks();
    void rmsDbfs_data();
    void rmsDbfs();
    void meterLevel_data();
    void meterLevel();
    void durationText_data();
    void durationText();
    void sizeText_data();
    void sizeText();
    void micMeter_data();
    void micMeter();
    void micSmoothing();
};

void TestPcmMeasures::convertRateUp()
{
    // 441 frames * (48000 / 44100) is a hair above 480 in double precision: 481 frames.
    QByteArray out;
    QVERIFY(convertPcmFormat(int16Block(441 * 2, 1000), fmt(44100, 2, QAudioFormat::Int16),
                             out, fmt(48000, 2, QAudioFormat::Int16)));
    // The frame count is rounded up, so the tiny excess adds a whole frame: 481 frames * 4 bytes =
    // 1924 bytes.
    QCOMPARE(out.size(), 481 * 4);
}

void TestPcmMeasures::convertRateDownPicksFrames()
{
    // A float ramp: frame i holds i / 1000, so the output names its source frame.
    QByteArray in(480 * 4, Qt::Uninitialized);
    for (int i = 0; i < 480; ++i) {
        const float v = float(i) / 1000.0f;
        std::memcpy(in.data() + 4 * i, &v, 4);
    }
    QByteArray out;
    QVERIFY(convertPcmFormat(in, fmt(48000, 1, QAudioFormat::Float), out, fmt(16000, 1, QAudioFormat::Float)));
    QCOMPARE(out.size(), 160 * 4);
    // At a ratio of 3, output frame 159 is source frame 477 and output frame 1 is source frame 3.
    // Averaging frames 3 to 5 would give 0.004 instead, so this proves that single frames are
    // picked.
    QVERIFY(qAbs(floatAt(out, 159) - 0.477f) < 1e-5f);
    QVERIFY(qAbs(floatAt(out, 1) - 0.003f) < 1e-5f);
}

void TestPcmMeasures::convertRefusesUnsupportedSampleFormats_data()
{
    QTest::addColumn<int>("inFormat");
    QTest::addColumn<int>("outFormat");
    QTest::newRow("int32 in") << int(QAudioFormat::Int32) << int(QAudioFormat::Int16);
    QTest::newRow("int32 out") << int(QAudioFormat::Int16) << int(QAudioFormat::Int32);
    QTest::newRow("uint8 in") << int(QAudioFormat::UInt8) << int(QAudioFormat::Float);
    QTest::newRow("uint8 out") << int(QAudioFormat::Float) << int(QAudioFormat::UInt8);
}

void TestPcmMeasures::convertRefusesUnsupportedSampleFormats()
{
    QFETCH(int, inFormat);
    QFETCH(int, outFormat);
    const QAudioFormat inF = fmt(48000, 2, QAudioFormat::SampleFormat(inFormat));
    const QAudioFormat outF = fmt(48000, 2, QAudioFormat::SampleFormat(outFormat));
    const QByteArray in(64, '\x11');
    // The output starts with content to show two rules: a refusal leaves it untouched, and a
    // success appends to it instead of replacing it.
    QByteArray out("keep");
    QVERIFY(!convertPcmFormat(in, inF, out, outF));
    QCOMPARE(out, QByteArray("keep"));
    // Identical formats pass through whatever the sample format.
    QVERIFY(convertPcmFormat(in, inF, out, inF));
    QCOMPARE(out, QByteArray("keep") + in);
}

void TestPcmMeasures::convertScales()
{
    // Read scale 32768, write scale 32767: -32768 comes back as -32767.
    QByteArray in = int16Block(4, 0);
    qToLittleEndian<qint16>(-32768, in.data());
    QByteArray out;
    // The rates must differ here, because identical formats are passed through without any
    // scaling. Halving the rate keeps source frames 0 and 2, so the value under test comes out
    // first.
    QVERIFY(convertPcmFormat(in, fmt(48000, 1, QAudioFormat::Int16), out, fmt(24000, 1, QAudioFormat::Int16)));
    QCOMPARE(out.size(), 2 * 2);
    QCOMPARE(int16At(out, 0), qint16(-32767));

    // Float out of range is clamped on the way to 16 bits.
    out.clear();
    QVERIFY(convertPcmFormat(floatBlock(2, 1.5f), fmt(48000, 1, QAudioFormat::Float), out,
                             fmt(48000, 1, QAudioFormat::Int16)));
    // 1.5 is limited to 1.0 and then multiplied by 32767; unlimited, it would give about 49150,
    // which does not fit into 16 bits.
    QCOMPARE(int16At(out, 0), qint16(32767));

    // The converter appends, so without this index 0 would still show the result of the step
    // before.
    out.clear();
    QVERIFY(convertPcmFormat(int16Block(2, 16384), fmt(48000, 1, QAudioFormat::Int16), out,
                             fmt(48000, 1, QAudioFormat::Float)));
    // 16384 / 32768 is exactly 0.5 in binary, so no tolerance is needed.
    QCOMPARE(floatAt(out, 0), 0.5f);
}

void TestPcmMeasures::convertChannelMaps_data()
{
    QTest::addColumn<int>("inChannels");
    QTest::addColumn<int>("outChannels");
    QTest::addColumn<QList<float>>("input");    // one frame
    QTest::addColumn<QList<float>>("expected"); // one frame
    QTest::newRow("mono to stereo") << 1 << 2 << QList<float>{0.25f} << QList<float>{0.25f, 0.25f};
    // Down to mono the channels are averaged, (0.5 + 0.25) / 2 = 0.375, not summed, so two loud
    // channels cannot exceed full scale.
    QTest::newRow("stereo to mono") << 2 << 1 << QList<float>{0.5f, 0.25f} << QList<float>{0.375f};
    QTest::newRow("3 to 2 drops the rest") << 3 << 2 << QList<float>{0.1f, 0.2f, 0.3f} << QList<float>{0.1f, 0.2f};
    QTest::newRow("2 to 4 repeats the last") << 2 << 4 << QList<float>{0.1f, 0.2f}
                                             << QList<float>{0.1f, 0.2f, 0.2f, 0.2f};
}

void TestPcmMeasures::convertChannelMaps()
{
    QFETCH(int, inChannels);
    QFETCH(int, outChannels);
    QFETCH(QList<float>, input);
    QFETCH(QList<float>, expected);
    QByteArray in(input.size() * 4, Qt::Uninitialized);
    std::memcpy(in.data(), input.constData(), size_t(in.size()));
    QByteArray out;
    // The rates are equal, so one frame in gives one frame out and only the channel mapping is at
    // work.
    QVERIFY(convertPcmFormat(in, fmt(48000, inChannels, QAudioFormat::Float), out,
                             fmt(48000, outChannels, QAudioFormat::Float)));
    QCOMPARE(out.size(), expected.size() * 4);
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(floatAt(out, i), expected.at(i));
}

void TestPcmMeasures::convertInvalidAndEmpty()
{
    QByteArray out;
    QVERIFY(!convertPcmFormat(int16Block(4, 1), QAudioFormat(), out, fmt(48000, 1, QAudioFormat::Int16)));
    QVERIFY(out.isEmpty());
    // Empty input with valid formats is a success that adds nothing, unlike the invalid format
    // above, which is a failure.
    QVERIFY(convertPcmFormat(QByteArray(), fmt(48000, 1, QAudioFormat::Int16), out,
                             fmt(16000, 1, QAudioFormat::Int16)));
    QVERIFY(out.isEmpty());
}

void TestPcmMeasures::bytesToMs_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QAudioFormat>("format");
    QTest::addColumn<double>("ms");
    // 3839 bytes hold 959 whole frames of 4 bytes; the 3 bytes left over do not count. 959 / 48 is
    // about 19.98 ms.
    QTest::newRow("959 whole frames") << qint64(3839) << fmt(48000, 2, QAudioFormat::Int16) << 959.0 / 48.0;
    QTest::newRow("one second float stereo") << qint64(384000) << fmt(48000, 2, QAudioFormat::Float) << 1000.0;
    // An unknown sample format has no byte width, so the result is 0 and there is no division by a
    // zero frame size.
    QTest::newRow("unknown sample format") << qint64(3840) << fmt(48000, 2, QAudioFormat::Unknown) << 0.0;
}

void TestPcmMeasures::bytesToMs()
{
    QFETCH(qint64, bytes);
    QFETCH(QAudioFormat, format);
    QFETCH(double, ms);
    QVERIFY(qAbs(bytesToMilliseconds(bytes, format) - ms) < 1e-9);
}

void TestPcmMeasures::silenceLevels_data()
{
    QTest::addColumn<double>("dbfs");
    QTest::addColumn<double>("level");
    // The levels run from 0 to 100 but are not linear in decibels: from -20 to -40 the level falls
    // by 29.8, from -40 to -60 by only 17.4. They are given to one decimal, hence the tolerance of
    // 0.05 in the test.
    QTest::newRow("-6 dBFS") << -6.0 << 85.1;
    QTest::newRow("-20 dBFS") << -20.0 << 55.8;
    QTest::newRow("-40 dBFS") << -40.0 << 26.0;
    QTest::newRow("-60 dBFS") << -60.0 << 8.6;
    QTest::newRow("-100 dBFS") << -100.0 << 0.0;
}

void TestPcmMeasures::silenceLevels()
{
    QFETCH(double, dbfs);
    QFETCH(double, level);
    // -1 is outside the scale, so the check fails if the function never writes its output.
    double out = -1.0;
    const bool silent = IsSilent(floatAtDbfs(dbfs), fmt(48000, 2, QAudioFormat::Float), out, 20.0);
    QVERIFY2(qAbs(out - level) < 0.05, qPrintable(QString::number(out)));
    // Silent means that the level, not the dBFS value, is under the threshold of 20: -40 dBFS
    // gives 26.0 and counts as sound, -60 dBFS gives 8.6 and counts as silence.
    QCOMPARE(silent, level < 20.0);
}

void TestPcmMeasures::silenceHonoursSampleFormat_data()
{
    QTest::addColumn<QByteArray>("pcm");
    QTest::addColumn<int>("sampleFormat");
    QTest::addColumn<double>("level");
    // 2^30 as a 32-bit integer is half scale (-6 dBFS). Its bytes would read as
    // the float 2.0, so a reader that guessed floats would report full scale.
    QTest::newRow("int32 half scale") << int32Block(960, 1 << 30) << int(QAudioFormat::Int32) << 85.1;
    // The bit pattern of float 1.0 declared as Int32 is about 0.496 of full scale.
    QTest::newRow("int32 float-looking bits") << int32Block(960, 0x3F800000) << int(QAudioFormat::Int32) << 84.9;
    QTest::newRow("float half scale") << floatBlock(960, 0.5f) << int(QAudioFormat::Float) << 85.1;
    QTest::newRow("int16 full negative") << int16Block(960, -32768) << int(QAudioFormat::Int16) << 100.0;
    QTest::newRow("int16 zero") << int16Block(960, 0) << int(QAudioFormat::Int16) << 0.0;
    // Unsigned 8-bit samples are centred on 0x80, so that byte is 0 and a zero byte is the full
    // negative swing.
    QTest::newRow("uint8 mid is silence") << QByteArray(960, char(0x80)) << int(QAudioFormat::UInt8) << 0.0;
    QTest::newRow("uint8 zero is full scale") << QByteArray(960, '\0') << int(QAudioFormat::UInt8) << 100.0;
}

void TestPcmMeasures::silenceHonoursSampleFormat()
{
    QFETCH(QByteArray, pcm);
    QFETCH(int, sampleFormat);
    QFETCH(double, level);
    double out = -1.0;
    // Only the level matters here, so the returned verdict is ignored.
    IsSilent(pcm, fmt(48000, 2, QAudioFormat::SampleFormat(sampleFormat)), out, 20.0);
    QVERIFY2(qAbs(out - level) < 0.1, qPrintable(QString::number(out)));
}

void TestPcmMeasures::silenceDegenerateBlocks()
{
    // A marker value: blocks that cannot be measured are reported as silent and leave the caller's
    // level as it was, so a caller must not take that level for a new reading.
    double level = 42.0;
    QVERIFY(IsSilent(QByteArray(), fmt(48000, 2, QAudioFormat::Int16), level, 20.0));
    QCOMPARE(level, 42.0);
    // Has to be announced before the call that logs it; the test also fails if the warning does
    // not come.
    QTest::ignoreMessage(QtWarningMsg, "IsSilent: invalid QAudioFormat");
    QVERIFY(IsSilent(int16Block(10, 30000), QAudioFormat(), level, 20.0));
    QCOMPARE(level, 42.0);
    // Three bytes of 16-bit stereo: not one whole frame.
    QVERIFY(IsSilent(QByteArray(3, '\x7f'), fmt(48000, 2, QAudioFormat::Int16), level, 20.0));
    QCOMPARE(level, 42.0);
    // A loud block is not silent; the threshold compares with the level.
    QVERIFY(!IsSilent(int16Block(960, 16384), fmt(48000, 2, QAudioFormat::Int16), level, 20.0));
    // The same half-scale block has a level of about 85, which lies above the threshold of 20 and
    // below the one of 90.
    QVERIFY(IsSilent(int16Block(960, 16384), fmt(48000, 2, QAudioFormat::Int16), level, 90.0));
}

void TestPcmMeasures::rmsDbfs_data()
{
    QTest::addColumn<QByteArray>("pcm");
    QTest::addColumn<int>("sampleFormat");
    QTest::addColumn<double>("dbfs");
    QTest::addColumn<bool>("below");
    // 20 * log10(0.5) = -6.0206, which is above the threshold of -10 dBFS used in the test.
    QTest::newRow("int16 half") << int16Block(100, 16384) << int(QAudioFormat::Int16) << -6.0206 << false;
    QTest::newRow("float tenth") << floatBlock(100, 0.1f) << int(QAudioFormat::Float) << -20.0 << true;
    // This measure reads 16-bit integers and floats; the 8-bit and 32-bit integer rows get the
    // floor of -120, although both blocks are loud and IsSilent() does read these formats.
    QTest::newRow("uint8 not measured") << QByteArray(100, '\0') << int(QAudioFormat::UInt8) << -120.0 << true;
    QTest::newRow("int32 not measured") << int32Block(100, 1 << 30) << int(QAudioFormat::Int32) << -120.0 << true;
    QTest::newRow("zeros") << int16Block(100, 0) << int(QAudioFormat::Int16) << -120.0 << true;
    // One byte is less than a 16-bit sample, so there is nothing to measure and the floor is
    // returned.
    QTest::newRow("half a sample") << QByteArray(1, '\x7f') << int(QAudioFormat::Int16) << -120.0 << true;
}

void TestPcmMeasures::rmsDbfs()
{
    QFETCH(QByteArray, pcm);
    QFETCH(int, sampleFormat);
    QFETCH(double, dbfs);
    QFETCH(bool, below);
    const RmsDbfsResult r = measureRmsDbfs(pcm, QAudioFormat::SampleFormat(sampleFormat), -10.0);
    QVERIFY2(qAbs(r.dbfs - dbfs) < 0.001, qPrintable(QString::number(r.dbfs)));
    QCOMPARE(r.belowThreshold, below);
    // At the floor the linear value is exactly 0, not a tiny number worked back from -120 dBFS.
    if (dbfs <= -120.0)
        QCOMPARE(r.rms, 0.0);
}

void TestPcmMeasures::meterLevel_data()
{
    QTest::addColumn<QByteArray>("pcm");
    QTest::addColumn<int>("sampleFormat");
    QTest::addColumn<int>("maxLevel");
    QTest::addColumn<float>("gain");
    QTest::addColumn<int>("level");
    // 0.5 * 100 * 2.1 = 105, which is capped at the maximum level of 100.
    QTest::newRow("rms 0.5 capped") << floatBlock(100, 0.5f) << int(QAudioFormat::Float) << 100 << 2.1f << 100;
    QTest::newRow("zeros") << int16Block(100, 0) << int(QAudioFormat::Int16) << 100 << 2.1f << 0;
    // 0.1 * 100 * 2.1 would be 21, but the single-precision gain is just below 2.1.
    QTest::newRow("single precision gain") << floatBlock(100, 0.1f) << int(QAudioFormat::Float) << 100 << 2.1f << 20;
    // 2^30 / 2^31 = 0.5, which gives 50. Read as floats, the same bytes would be 2.0 and hit the
    // cap.
    QTest::newRow("int32 read as integer") << int32Block(100, 1 << 30) << int(QAudioFormat::Int32) << 100 << 1.0f << 50;
    // Dividing by 32767 gives exactly 1.0 and so 50; dividing by 32768 would give 49.998, which is
    // cut down to 49.
    QTest::newRow("int16 scale 32767") << int16Block(100, 32767) << int(QAudioFormat::Int16) << 50 << 1.0f << 50;
    // Six bytes are one and a half stereo frames. The samples are about half scale, so a result of
    // 0 means the whole block is turned down, not just its incomplete tail.
    QTest::newRow("partial frame") << QByteArray(6, '\x40') << int(QAudioFormat::Int16) << 100 << 1.0f << 0;
}

void TestPcmMeasures::meterLevel()
{
    QFETCH(QByteArray, pcm);
    QFETCH(int, sampleFormat);
    QFETCH(int, maxLevel);
    QFETCH(float, gain);
    QFETCH(int, level);
    QCOMPARE(computePcmLevel(fmt(48000, 2, QAudioFormat::SampleFormat(sampleFormat)), pcm, maxLevel, gain), level);
}

void TestPcmMeasures::durationText_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    // Below one hour the hour field is left out.
    QTest::newRow("zero") << 0.0 << "00:00";
    QTest::newRow("59.9 truncates") << 59.9 << "00:59";
    // 3725 = 1 * 3600 + 2 * 60 + 5.
    QTest::newRow("hours") << 3725.0 << "01:02:05";
    // 360000 / 3600 = 100 hours: the field grows to three digits and does not wrap or get cut.
    QTest::newRow("hour field widens") << 360000.0 << "100:00:00";
}

void TestPcmMeasures::durationText()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(formatDuration(seconds), text);
}

void TestPcmMeasures::sizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    // Units change at 1024, not at 1000, and plain bytes carry no decimals.
    QTest::newRow("1023") << qint64(1023) << "1023 B";
    QTest::newRow("1024") << qint64(1024) << "1.00 KB";
    QTest::newRow("1536") << qint64(1536) << "1.50 KB";
    QTest::newRow("1 MiB") << qint64(1048576) << "1.00 MB";
    QTest::newRow("5 GiB") << qint64(5368709120LL) << "5.00 GB";
}

void TestPcmMeasures::sizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    // A locale with a decimal comma must not change the text.
    QLocale::setDefault(QLocale(QLocale::German));
    QCOMPARE(formatFileSize(bytes), text);
    // The default locale belongs to the whole process, so it is set back to the C locale for the
    // rows and tests that follow.
    QLocale::setDefault(QLocale::c());
}

void TestPcmMeasures::micMeter_data()
{
    QTest::addColumn<double>("dbfs");
    QTest::addColumn<double>("level");
    QTest::newRow("no signal") << -120.0 << 0.0;
    // The level is the square root of (dBFS + 35) / 60, held between 0 and 1, so -35 and anything
    // quieter gives 0.
    QTest::newRow("bottom of the scale") << -35.0 << 0.0;
    QTest::newRow("quiet speech") << -20.0 << 0.5;       // sqrt(15 / 60)
    QTest::newRow("full scale") << 0.0 << std::sqrt(35.0 / 60.0);
    // (40 + 35) / 60 = 1.25, which is over the top of the scale and is cut to 1.
    QTest::newRow("above full scale is capped") << 40.0 << 1.0;
}

void TestPcmMeasures::micMeter()
{
    QFETCH(double, dbfs);
    QFETCH(double, level);
    QVERIFY2(std::abs(micMeterLevel(dbfs) - level) < 1e-9, qPrintable(QString::number(micMeterLevel(dbfs))));
}

void TestPcmMeasures::micSmoothing()
{
    // The first reading is taken as it is; later ones move 30% of the way.
    double db = smoothMicDbfs(-120.0, -40.0);
    // A previous value of -120 stands for no reading yet. Without that case the first result would
    // be -120 + 0.3 * 80 = -96, and the meter would creep up from the floor.
    QCOMPARE(db, -40.0);
    db = smoothMicDbfs(db, -20.0);
    // -40 + 0.3 * (-20 + 40) = -34.
    QVERIFY(std::abs(db - (-34.0)) < 1e-9);
    // A steady level is reached, not overshot.
    for (int i = 0; i < 60; ++i)
        db = smoothMicDbfs(db, -10.0);
    // Each step leaves 70% of the gap, so after 60 steps the 24 dB between -34 and -10 have shrunk
    // to about 0.00000001. The upper bound allows only for rounding.
    QVERIFY(db < -10.0 + 1e-6 && db > -10.001);
}

// None of these functions needs a window, so a QCoreApplication is enough to run them.
QTEST_GUILESS_MAIN(TestPcmMeasures)
#include "tst_pcm_measures.moc"
