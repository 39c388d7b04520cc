// The PCM summing mixer: sums of known samples, the automatic gain with its
// peak limit and bounds, clamping against wrapping, the shortest block
// deciding the length, refused formats, and its log lines only on request.
#include "recorder/capture/unwired/MCsPcmMixer.h"

#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstring>

namespace {
// Passing 0 channels builds an invalid format on purpose; refusedFormats() needs one.
QAudioFormat fmt(QAudioFormat::SampleFormat sf, int channels = 1)
{
    QAudioFormat f;
    f.setSampleRate(48000);
    f.setChannelCount(channels);
    f.setSampleFormat(sf);
    return f;
}

// Values must fit 16 bits, because the cast would silently change larger ones. Bytes are written
// little-endian whatever the host's order.
QByteArray i16(const QList<int> &values)
{
    QByteArray out(values.size() * 2, Qt::Uninitialized);
    for (int i = 0; i < values.size(); ++i)
        qToLittleEndian<qint16>(qint16(values.at(i)), out.data() + i * 2);
    return out;
}

// Inverse of i16(). The loop condition skips an odd last byte and gives an empty list for empty
// input.
QList<int> fromI16(const QByteArray &bytes)
{
    QList<int> out;
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        out.append(qFromLittleEndian<qint16>(bytes.constData() + i));
    return out;
}

// Copies the floats bit for bit in the host's byte order; fromF32() reads them back the same way,
// so a round trip changes nothing.
QByteArray f32(const QList<float> &values)
{
    QByteArray out(values.size() * 4, Qt::Uninitialized);
    std::memcpy(out.data(), values.constData(), size_t(out.size()));
    return out;
}

QList<float> fromF32(const QByteArray &bytes)
{
    // Integer division drops an incomplete last float, and the copy below is sized from the list,
    // so it can't read past the input.
    QList<float> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.constData(), size_t(out.size()) * 4);
    return out;
}

// Options that leave only summing and clipping visible. The tests pass clipMode 2 for clamping and
// 0 for none.
MCsPcmMixOptions plain(int clipMode)
{
    MCsPcmMixOptions o;
    o.autoGain = false;
    o.clipMode = clipMode;
    o.peakLimit = 1.0f;
    // The peak limit applies even without automatic gain; equal bounds pin
    // the gain at 1 so the sum shows as it is.
    o.minGain = 1.0f;
    o.maxGain = 1.0f;
    return o;
}

// A Qt message handler is a plain function pointer and can't capture state, so the collected lines
// and the previous handler live in globals.
QStringList g_mixerMessages;
QtMessageHandler g_previous = nullptr;
// Keeps the mixer's lines for the test and passes the rest on, so QtTest's own handling of other
// messages still works while this is installed.
void captureMixer(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    // The category may be null, and comparing through QByteArray compares the text, not the
    // pointers.
    if (ctx.category && QByteArray(ctx.category) == "mcs.audio.mixer")
        g_mixerMessages.append(msg);
    else if (g_previous)
        g_previous(type, ctx, msg);
}
}

class TestPcmMixer : public QObject
{
    Q_OBJECT
private slots:
    void gain_data()
    {
        QTest::addColumn<float>("rms");
        QTest::addColumn<float>("peak");
        QTest::addColumn<float>("fullScale");
        QTest::addColumn<float>("expected");
        // 0.18 * 32767 / 3276.7 = 1.8. The peak would allow 0.98 * 32767 / 6000, about 5.35, so
        // the target decides.
        QTest::newRow("quiet sum raised to the target") << 3276.7f << 6000.0f << 32767.0f << 1.8f;
        // The target asks for 1.8 but the peak allows only about 1.61; the smaller gain is used.
        QTest::newRow("peak limit wins") << 3276.7f << 20000.0f << 32767.0f << 0.98f * 32767.0f / 20000.0f;
        // Target and peak would allow gains in the hundreds, so the default maximum of 4 applies.
        QTest::newRow("never above the maximum") << 10.0f << 20.0f << 32767.0f << 4.0f;
        // The peak limit alone gives 0.98 / 40 = 0.0245. The minimum is stronger than the peak
        // limit and lifts it to 0.05.
        QTest::newRow("never below the minimum") << 1.0f << 32767.0f * 40.0f << 32767.0f << 0.05f;
        // An RMS of zero can't be divided by, so the gain stays 1.
        QTest::newRow("silence keeps unity") << 0.0f << 0.0f << 32767.0f << 1.0f;
        // Full scale is 1 for floats: 0.18 / 0.09 = 2, below the 4.9 the peak allows.
        QTest::newRow("float scale") << 0.09f << 0.2f << 1.0f << 2.0f;
    }
    void gain()
    {
        QFETCH(float, rms);
        QFETCH(float, peak);
        QFETCH(float, fullScale);
        QFETCH(float, expected);
        QVERIFY2(std::fabs(computeMixGain(rms, peak, fullScale, MCsPcmMixOptions()) - expected) < 1e-4f,
                 qPrintable(QString::number(computeMixGain(rms, peak, fullScale, MCsPcmMixOptions()))));
    }

    // Unity gain: the output is the sum itself, clamped or wrapped.
    void int16Sums_data()
    {
        QTest::addColumn<QList<int>>("a");
        QTest::addColumn<QList<int>>("b");
        QTest::addColumn<int>("clipMode");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("plain sum") << QList<int>{100, -200, 3000, 0} << QList<int>{1, 2, -3000, -5} << 2
                                   << QList<int>{101, -198, 0, -5};
        // The sums 35000, -35000 and 32768 each pass the range; the last is over by just one.
        QTest::newRow("clamped at full scale") << QList<int>{30000, -30000, 32767} << QList<int>{5000, -5000, 1} << 2
                                               << QList<int>{32767, -32768, 32767};
        // 35000 wraps to -30536 and -35000 to 30536.
        QTest::newRow("no clamping wraps to 16 bits") << QList<int>{30000, -30000} << QList<int>{5000, -5000} << 0
                                                      << QList<int>{35000 - 65536, -35000 + 65536};
        QTest::newRow("shorter block sets the length") << QList<int>{1, 2, 3, 4, 5} << QList<int>{10, 20} << 2
                                                       << QList<int>{11, 22};
    }
    void int16Sums()
    {
        QFETCH(QList<int>, a);
        QFETCH(QList<int>, b);
        QFETCH(int, clipMode);
        QFETCH(QList<int>, expected);
        QByteArray out;
        mixPcmBuffers(out, {i16(a), i16(b)}, fmt(QAudioFormat::Int16), plain(clipMode));
        QCOMPARE(fromI16(out), expected);
    }

    // The device's settings: the sum is brought to 18 % RMS unless the peak
    // would pass 98 %, and a loud sum is scaled down instead of clamped.
    void automaticGainOnInt16()
    {
        // Peak 60000 in a sum of low RMS: the peak limit sets the gain, so
        // the loud values are scaled to just under full scale, none clamped.
        QList<int> a(200, 0);
        // The block is mixed with itself, so the sum holds 60000, -60000 and 200. Its RMS is about
        // 6000, which asks for a gain of about 0.98, while the peak allows only about 0.535.
        a[0] = 30000;
        a[1] = -30000;
        a[2] = 100;
        QByteArray out;
        mixPcmBuffers(out, {i16(a), i16(a)}, fmt(QAudioFormat::Int16), MCsPcmMixOptions());
        const float g = 0.98f * 32767.0f / 60000.0f;
        const QList<int> got = fromI16(out);
        QCOMPARE(got.size(), 200);
        // 60000 * g is 32111.66, which rounds to 32112.
        QCOMPARE(got.at(0), int(std::nearbyint(60000.0 * g)));
        QCOMPARE(got.at(1), -int(std::nearbyint(60000.0 * g)));
        QCOMPARE(got.at(2), int(std::nearbyint(200.0 * g)));
        QVERIFY(got.at(0) < 32767 && got.at(0) > 32000);

        // A quiet constant sum is raised to the target RMS.
        const QList<int> q(480, 2000);
        // The sum's RMS is 2000, so the gain is about 2.95, under the maximum of 4, and each
        // sample becomes 5898.
        mixPcmBuffers(out, {i16(q), i16(QList<int>(480, 0))}, fmt(QAudioFormat::Int16), MCsPcmMixOptions());
        // The buffer still held 400 bytes from the first mix; the new result replaces them and
        // isn't appended.
        QCOMPARE(out.size(), 960);
        for (int v : fromI16(out))
            QCOMPARE(v, int(std::lround(0.18 * 32767.0)));

        // Silence stays silence.
        mixPcmBuffers(out, {i16(QList<int>(8, 0)), i16(QList<int>(8, 0))}, fmt(QAudioFormat::Int16),
                      MCsPcmMixOptions());
        QCOMPARE(fromI16(out), QList<int>(8, 0));
    }

    // 960 and 1000 bytes: 480 values from the first 960 bytes of each.
    void unequalBlocks()
    {
        QByteArray out;
        // Only the length is checked. In this stereo format 960 bytes are 240 sample pairs.
        mixPcmBuffers(out, {QByteArray(960, 1), QByteArray(1000, 2)}, fmt(QAudioFormat::Int16, 2), plain(2));
        QCOMPARE(out.size(), 960);
    }

    void floatSums_data()
    {
        QTest::addColumn<int>("clipMode");
        QTest::addColumn<QList<float>>("expected");
        // The raw sums are 0.75, -1.25 and 1.5. These fractions are exact in binary, so no
        // rounding error enters the comparison.
        QTest::newRow("clamped") << 2 << QList<float>{0.75f, -1.0f, 1.0f};
        QTest::newRow("unclamped") << 0 << QList<float>{0.75f, -1.25f, 1.5f};
    }
    void floatSums()
    {
        QFETCH(int, clipMode);
        QFETCH(QList<float>, expected);
        QByteArray out;
        MCsPcmMixOptions o = plain(clipMode);
        o.maxGain = 1.0f;
        o.peakLimit = 1.0f;
        o.minGain = 1.0f; // no scaling even when the peak passes full scale
        mixPcmBuffers(out, {f32({0.5f, -0.75f, 0.75f}), f32({0.25f, -0.5f, 0.75f})}, fmt(QAudioFormat::Float), o);
        QCOMPARE(fromF32(out), expected);
    }

    void refusedFormats_data()
    {
        QTest::addColumn<QAudioFormat>("format");
        QTest::addColumn<QString>("warning");
        QTest::newRow("8-bit") << fmt(QAudioFormat::UInt8) << QStringLiteral("Unsupported sample format:");
        QTest::newRow("32-bit integer") << fmt(QAudioFormat::Int32) << QStringLiteral("Unsupported sample format:");
        // The 2 is the bytes per Int16 sample, the 0 the channel count.
        QTest::newRow("no channels") << fmt(QAudioFormat::Int16, 0) << QStringLiteral("Invalid format bps/channels: 2 0");
    }
    void refusedFormats()
    {
        QFETCH(QAudioFormat, format);
        QFETCH(QString, warning);
        // Old content shows that a refusal empties the output and doesn't leave the previous mix
        // in place.
        QByteArray out("stale");
        MCsPcmMixOptions o;
        o.logging = true;
        // Must come before the call. The test also fails if the warning never arrives; only the
        // start of the text is fixed.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^" + QRegularExpression::escape(warning)));
        mixPcmBuffers(out, {QByteArray(64, 1), QByteArray(64, 1)}, format, o);
        QVERIFY(out.isEmpty());
    }

    // Messages go to "mcs.audio.mixer" only when asked for.
    void loggingOnlyWhenAsked()
    {
        // Debug output is switched on for the category, so silence in the quiet calls can only
        // come from the option, not from a filter.
        QLoggingCategory::setFilterRules(QStringLiteral("mcs.audio.mixer.debug=true"));
        g_mixerMessages.clear();
        g_previous = qInstallMessageHandler(captureMixer);
        QByteArray out;
        MCsPcmMixOptions quiet;
        // The quiet calls cover both a normal mix and a refused format.
        mixPcmBuffers(out, {f32({0.5f, 2.0f}), f32({0.5f, 2.0f})}, fmt(QAudioFormat::Float), quiet);
        mixPcmBuffers(out, {QByteArray(8, 1)}, fmt(QAudioFormat::UInt8), quiet);
        // The checks wait until the handler and filter rules are restored, because a failing
        // QVERIFY returns at once and would leave them in place.
        const QStringList whenQuiet = g_mixerMessages;
        MCsPcmMixOptions loud;
        loud.logging = true;
        // The first sum, 40000, passes 16 bits, but the gain of about 0.21 brings it to about
        // 8341, hence the clamp count of 0 below.
        mixPcmBuffers(out, {i16({40000 / 2, 100}), i16({40000 / 2, 100})}, fmt(QAudioFormat::Int16), loud);
        mixPcmBuffers(out, {f32({0.5f}), f32({0.5f})}, fmt(QAudioFormat::Float), loud);
        qInstallMessageHandler(g_previous);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY2(whenQuiet.isEmpty(), qPrintable(whenQuiet.join('\n')));
        // One line per loud mix.
        QCOMPARE(g_mixerMessages.size(), 2);
        QVERIFY(g_mixerMessages.at(0).startsWith(QStringLiteral("Mixed Int16 inputs= 2 bytes= 4 samples= 2 channels= 1")));
        QVERIFY(g_mixerMessages.at(0).contains(QStringLiteral("clampCount= 0")));
        QVERIFY(g_mixerMessages.at(1).startsWith(QStringLiteral("Mixed Float inputs= 2")));
    }
};

QTEST_GUILESS_MAIN(TestPcmMixer)
#include "tst_pcm_mixer.moc"
