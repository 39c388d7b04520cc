// Resampler node on speexdsp: configuration rules, sample formats, rates.
#include "recorder/capture/graph/MCsResamplerNode.h"
#include "recorder/capture/support/MCsTestToneSourceNode.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {
// Builds a block in which each sample of each channel has the same value, given on the float scale
// where 1.0 is full scale. The size follows from frames * channels, so 441 stereo frames take 882
// values, which encode() then packs into the sample format of f.
QByteArray constantBlock(const MCsAudioFormat &f, int frames, float value)
{
    return MCsTestToneSourceNode::encode(std::vector<float>(size_t(frames * f.channels), value), f);
}
}

// Drives the resampler node the way a graph would: configure it with an input and an output
// format, push PCM blocks through process() and look at the bytes that come back. The test tone
// source's encode() and decode() translate between float values and PCM. Equal-rate conversions
// are checked sample by sample, while the rate change is checked by its total frame count, since a
// filter may hold frames back.
class TestResamplerNode : public QObject
{
    Q_OBJECT
private slots:
    void configureRules_data();
    void configureRules();
    void unreadableInputWidthsConvertToNothing_data();
    void unreadableInputWidthsConvertToNothing();
    void floatStereoToApm();
    void sameRateKeepsEverySample();
    void monoToStereoRateUp();
    void outputSampleFormats_data();
    void outputSampleFormats();
    void degenerateInput();
    void qualityRebuilds();
};

void TestResamplerNode::configureRules_data()
{
    QTest::addColumn<MCsAudioFormat>("in");
    QTest::addColumn<MCsAudioFormat>("out");
    QTest::addColumn<bool>("ok");
    QTest::newRow("stereo to stereo") << MCsAudioFormat() << MCsAudioFormat(44100, 2, 16) << true;
    QTest::newRow("mono to stereo") << MCsAudioFormat(44100, 1, 16) << MCsAudioFormat() << true;
    QTest::newRow("stereo to mono") << MCsAudioFormat(48000, 2, 32, true) << MCsAudioFormat(16000, 1, 16) << true;
    // Six channels are refused on either side; the accepted rows stay with mono and stereo.
    QTest::newRow("6 channels in") << MCsAudioFormat(48000, 6, 16) << MCsAudioFormat() << false;
    QTest::newRow("6 channels out") << MCsAudioFormat() << MCsAudioFormat(48000, 6, 16) << false;
    QTest::newRow("no rate") << MCsAudioFormat(0, 2, 16) << MCsAudioFormat() << false;
    QTest::newRow("no bits out") << MCsAudioFormat() << MCsAudioFormat(48000, 2, 0) << false;
}

void TestResamplerNode::configureRules()
{
    QFETCH(MCsAudioFormat, in);
    QFETCH(MCsAudioFormat, out);
    QFETCH(bool, ok);
    MCsResamplerNode node("mic_1_to_output");
    // The spy has to exist before configure() runs, as it records only signals sent after it was
    // attached.
    QSignalSpy errors(&node, &MCsResamplerNode::processingError);
    QCOMPARE(node.configure(in, out), ok);
    QCOMPARE(node.isConfigured(), ok);
    // A refused configuration reports exactly one error, and an accepted one reports none.
    QCOMPARE(errors.count(), ok ? 0 : 1);
    if (!ok) {
        // The whole text is compared, so a change of wording in the node has to be repeated here.
        QCOMPARE(errors.at(0).at(0).toString(),
                 QStringLiteral("Configuration failed (sample rate/channels/bit depth not supported, "
                                "or SpeexResampler initialization failed)"));
        // After a refusal the node yields nothing, even for a well-formed half-scale block.
        QVERIFY(node.process(constantBlock(MCsAudioFormat(), 480, 0.5f)).isEmpty());
    }
}

void TestResamplerNode::unreadableInputWidthsConvertToNothing_data()
{
    QTest::addColumn<int>("bits");
    QTest::newRow("8 bit") << 8;
    QTest::newRow("24 bit") << 24;
}

void TestResamplerNode::unreadableInputWidthsConvertToNothing()
{
    QFETCH(int, bits);
    MCsResamplerNode node("r");
    // configure() accepts these input widths; only process() shows that they cannot be read. A
    // true result here is therefore no proof that sound will come out.
    QVERIFY(node.configure(MCsAudioFormat(48000, 2, bits), MCsAudioFormat()));
    for (int i = 0; i < 3; ++i)
        QVERIFY(node.process(QByteArray(480 * 2 * (bits / 8), '\x40')).isEmpty());
}

void TestResamplerNode::floatStereoToApm()
{
    MCsResamplerNode node("loopback_1_to_apm");
    const MCsAudioFormat in(48000, 2, 32, true);
    // Takes just the input format; the output is fixed at 48 kHz mono 16-bit, as the next check
    // shows.
    QVERIFY(node.configureForApm(in));
    QCOMPARE(node.outputFormat(), MCsAudioFormat(48000, 1, 16));
    QCOMPARE(node.quality(), int(MCsResamplerNode::Medium));
    // Left 0.5, right -0.1: the mono mix is their average, 0.2.
    std::vector<float> v(960 * 2);
    // Samples are interleaved, so even indexes are left and odd ones right.
    for (size_t i = 0; i < v.size(); i += 2) {
        v[i] = 0.5f;
        v[i + 1] = -0.1f;
    }
    const QByteArray block = MCsTestToneSourceNode::encode(v, in);
    qint64 total = 0;
    QByteArray last;
    for (int i = 0; i < 20; ++i) {
        last = node.process(block);
        // The output is 16-bit mono, so size / 2 is the number of frames: 960 per block, within
        // the limit of 1024.
        QVERIFY(last.size() / 2 <= 1024);
        total += last.size() / 2;
    }
    // Same rate: every frame comes through at once, with no filter delay.
    QCOMPARE(total, qint64(960 * 20));
    const auto out = MCsTestToneSourceNode::decode(last, node.outputFormat());
    // With a constant input each output sample should be (0.5 - 0.1) / 2 = 0.2; one from the
    // middle of the last block stands for all.
    QVERIFY2(std::fabs(out[out.size() / 2] - 0.2f) < 0.01f, qPrintable(QString::number(out[out.size() / 2])));
}

void TestResamplerNode::sameRateKeepsEverySample()
{
    // An impulse and a ramp keep their exact places: the echo canceller pairs
    // the microphone with the PC sound by position, so a conversion at equal
    // rates must neither shift nor smear them.
    MCsResamplerNode node("mic_1_to_output");
    const MCsAudioFormat in(48000, 1, 16);
    QVERIFY(node.configure(in, MCsAudioFormat(48000, 2, 16)));
    for (int block = 0; block < 3; ++block) {
        std::vector<float> v(480, 0.0f);
        // The impulse sits at frame 7, 8 and 9 in turn, so samples left over from an earlier block
        // would show up in the wrong place.
        v[size_t(7 + block)] = 0.5f;
        for (size_t i = 100; i < 480; ++i)
            v[i] = float(i) / 1000.0f;
        const auto out = MCsTestToneSourceNode::decode(node.process(MCsTestToneSourceNode::encode(v, in)),
                                                       MCsAudioFormat(48000, 2, 16));
        // 480 mono frames become 480 stereo frames, which is 960 values.
        QCOMPARE(out.size(), size_t(960));
        for (size_t i = 0; i < v.size(); ++i) {
            // One 16-bit step is about 0.00003, so the tolerance leaves room for rounding but not
            // for a neighbouring ramp value, which is 0.001 away. The two channels must match
            // exactly.
            QVERIFY2(std::fabs(out[2 * i] - v[i]) < 1e-4f && out[2 * i] == out[2 * i + 1],
                     qPrintable(QStringLiteral("block %1 frame %2: %3 for %4").arg(block).arg(i).arg(out[2 * i]).arg(v[i])));
        }
    }
}

void TestResamplerNode::monoToStereoRateUp()
{
    MCsResamplerNode node("mic_1_to_output");
    const MCsAudioFormat in(44100, 1, 16);
    QVERIFY(node.configure(in, MCsAudioFormat()));
    // One second in 10 ms blocks of 441 frames.
    std::vector<float> ramp(441);
    qint64 frames = 0;
    QByteArray out;
    for (int b = 0; b < 100; ++b) {
        // The phase runs on over the block edges through b * 441 + i. One block holds 4.4 periods
        // of 440 Hz, so starting each block at phase 0 would put a jump at every edge.
        for (int i = 0; i < 441; ++i)
            ramp[size_t(i)] = 0.3f * float(std::sin(2.0 * M_PI * 440.0 * (b * 441 + i) / 44100.0));
        out = node.process(MCsTestToneSourceNode::encode(ramp, in));
        frames += out.size() / 4;
    }
    // 100 blocks of 441 frames are 44100 frames in, which makes 48000 out. The slack covers frames
    // still held in the filter and rounding per block.
    QVERIFY2(std::llabs(frames - 48000) < 100, qPrintable(QString::number(frames)));
    const auto *s = reinterpret_cast<const qint16 *>(out.constData());
    for (int i = 0; i < out.size() / 2; i += 2)
        QCOMPARE(s[i], s[i + 1]); // duplicated to both channels
}

void TestResamplerNode::outputSampleFormats_data()
{
    QTest::addColumn<MCsAudioFormat>("out");
    QTest::addColumn<double>("expected"); // steady value of a 16384 input
    // The tolerance is in units of the output format: 4 * 65536 for 32-bit integers is the same as
    // 4 steps of 16 bits.
    QTest::addColumn<double>("tolerance");
    // Widening multiplies by 65536: 16384 * 65536 = 1073741824, so half scale stays half scale.
    QTest::newRow("int32: 16384 becomes 2^30") << MCsAudioFormat(48000, 1, 32) << 1073741824.0 << 4.0 * 65536;
    QTest::newRow("float: 16384 becomes 0.5") << MCsAudioFormat(48000, 1, 32, true) << 0.5 << 0.001;
    QTest::newRow("int16 unchanged") << MCsAudioFormat(48000, 1, 16) << 16384.0 << 4.0;
}

void TestResamplerNode::outputSampleFormats()
{
    QFETCH(MCsAudioFormat, out);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    MCsResamplerNode node("r");
    const MCsAudioFormat in(48000, 1, 16);
    QVERIFY(node.configure(in, out));
    QByteArray block(480 * 2, Qt::Uninitialized);
    for (int i = 0; i < 480; ++i)
        reinterpret_cast<qint16 *>(block.data())[i] = 16384;
    QByteArray result;
    // Only the last of ten blocks is measured, when the output has settled on its steady value.
    for (int i = 0; i < 10; ++i)
        result = node.process(block);
    QCOMPARE(result.size() % out.bytesPerFrame(), 0);
    // Index of the middle sample; a full block of 480 mono frames gives 240, away from both edges.
    const int mid = int(result.size() / out.bytesPerFrame() / 2);
    double v = 0;
    // The float flag is tested first, because float and 32-bit integer output both report 32 bits.
    if (out.isFloat)
        v = reinterpret_cast<const float *>(result.constData())[mid];
    else if (out.bitsPerSample == 32)
        v = reinterpret_cast<const qint32 *>(result.constData())[mid];
    else
        v = reinterpret_cast<const qint16 *>(result.constData())[mid];
    QVERIFY2(std::fabs(v - expected) <= tolerance, qPrintable(QString::number(v, 'f', 3)));
}

void TestResamplerNode::degenerateInput()
{
    MCsResamplerNode unconfigured("r");
    // Before configure() there is no format to read the bytes with, so the block is dropped.
    QVERIFY(unconfigured.process(QByteArray(1920, '\x01')).isEmpty());
    MCsResamplerNode node("r");
    QVERIFY(node.configure(MCsAudioFormat(), MCsAudioFormat()));
    QVERIFY(node.process(QByteArray()).isEmpty());
    QVERIFY(node.process(QByteArray(3, '\x01')).isEmpty()); // less than one 16-bit stereo frame
    // An 8-bit output cannot be written: nothing comes out.
    MCsResamplerNode u8("r8");
    QVERIFY(u8.configure(MCsAudioFormat(), MCsAudioFormat(48000, 2, 8)));
    QVERIFY(u8.process(QByteArray(1920, '\x01')).isEmpty());
}

void TestResamplerNode::qualityRebuilds()
{
    MCsResamplerNode node("r");
    node.setQuality(MCsResamplerNode::Best); // no state yet: only stored
    QCOMPARE(node.quality(), 10);
    QVERIFY(!node.isConfigured());
    QVERIFY(node.configure(MCsAudioFormat(44100, 2, 16), MCsAudioFormat()));
    // Changing the quality of a configured node must leave it configured and working without a
    // second configure(). The rates differ, so the block below really passes through the
    // resampler.
    node.setQuality(MCsResamplerNode::Fast);
    QVERIFY(node.isConfigured());
    QVERIFY(!node.process(constantBlock(MCsAudioFormat(44100, 2, 16), 441, 0.1f)).isEmpty());
}

QTEST_GUILESS_MAIN(TestResamplerNode)
#include "tst_resampler_node.moc"
