// Slicing by time in every format the installed FFmpeg offers: a counter
// signal is recorded with a short time limit, each slice is decoded, and every
// slice but the last must last the limit within one encoder frame, both as
// FFmpeg decodes it and as its header reports it; the slices joined must hold
// the counter with nothing lost or repeated across the cuts. The session's
// total is the files' size on disk.
#include <QtTest>

#include "recorder/app/RecorderVocabulary.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/codec/MCsAudioFileWriter.h"
#include "recorder/codec/MCsAudioFileProbe.h"
#include "support/OfferedFormatRows.h"
#include "support/PipelineSession.h"
#include "support/PipelineTestSupport.h"
#include "tests/support/CounterSignal.h"

#include <algorithm>
#include <climits>
#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {
constexpr double kSliceSeconds = 2.0;
// Three whole slices and a part: the cut never falls on a block's edge.
constexpr double kRecordSeconds = 7.13;
// How far from where it belongs a wrap of the counter is looked for in a
// decoded slice (more than any codec's delay), and the frames on either side
// of the fall compared.
constexpr qint64 kWrapSearch = 4096;
constexpr qint64 kWrapStep = 6;
constexpr double kNoLag = 1e9;
// How far a lossy slice's start may sit from its neighbours' (resampling
// filters and the decoders' rounding), in frames of the signal's rate.
constexpr int kLossyLagTolerance = 16;
constexpr int kVorbisLongBlock = 2048;

// The counter from frame `first` on, in the session's PCM format.
QByteArray counterBlock(qint64 first, int frames, const QAudioFormat &format)
{
    QByteArray bytes(frames * format.bytesPerFrame(), Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(bytes.data());
    for (int i = 0; i < frames; ++i) {
        const qint16 v = qint16(CounterSignal::kLow + int((first + i) % CounterSignal::kSpan));
        for (int c = 0; c < format.channelCount(); ++c)
            out[i * format.channelCount() + c] = v;
    }
    return bytes;
}

BlockFn counterFor(double seconds)
{
    const qint64 total = qint64(std::llround(seconds * kSessionRate));
    return [total](int, qint64 first, const QAudioFormat &f) {
        const int frames = int(std::min<qint64>(kBlockFrames, total - first));
        return frames > 0 ? counterBlock(first, frames, f) : QByteArray();
    };
}

int counterAt(qint64 frame)
{
    return CounterSignal::kLow + int(frame % CounterSignal::kSpan);
}

// How many frames a decoded slice lags behind the counter it should hold from
// `start` on, found at the counter's wraps: a lossy coder changes the ramp's
// slope and level a little, but the wrap's fall stays where it was. The
// median over the slice's wraps; kNoLag when none is found.
double lagOf(const std::vector<qint16> &s, qint64 start)
{
    const qint64 frames = qint64(s.size()) / CounterSignal::kChannels;
    auto at = [&](qint64 f) { return int(s[size_t(f * CounterSignal::kChannels)]); };
    std::vector<qint64> offsets;
    for (qint64 w = (CounterSignal::kSpan - start % CounterSignal::kSpan) % CounterSignal::kSpan; w < frames;
         w += CounterSignal::kSpan) {
        if (w - kWrapSearch < kWrapStep || w + kWrapSearch + kWrapStep >= frames)
            continue;
        qint64 best = w;
        int fall = INT_MIN;
        for (qint64 k = w - kWrapSearch; k <= w + kWrapSearch; ++k) {
            const int f = at(k - kWrapStep) - at(k + kWrapStep);
            if (f > fall) {
                fall = f;
                best = k;
            }
        }
        offsets.push_back(best - w);
    }
    if (offsets.empty())
        return kNoLag;
    std::nth_element(offsets.begin(), offsets.begin() + offsets.size() / 2, offsets.end());
    return double(offsets[offsets.size() / 2]);
}

// The encoder's frame and priming for a configuration, as the file writer opens it.
struct EncoderShape
{
    int frameSize = 0;
    int priming = 0;
    bool vorbis = false;
};

EncoderShape shapeOf(const MCsPLEncoderConfig &config)
{
    EncoderShape shape;
    const AVCodec *codec = findEncoderForFormat(config.formatName);
    if (!codec)
        return shape;
    shape.vorbis = codec->id == AV_CODEC_ID_VORBIS;
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    ctx->sample_rate = config.sampleRate;
    av_channel_layout_default(&ctx->ch_layout, config.channels);
    ctx->sample_fmt = AVSampleFormat(MCsAudioFileWriter::encoderSampleFormat(codec));
    ctx->bit_rate = qint64(config.bitrateKbps) * 1000;
    ctx->time_base = AVRational{1, config.sampleRate};
    if (avcodec_open2(ctx, codec, nullptr) >= 0) {
        shape.frameSize = ctx->frame_size;
        shape.priming = ctx->initial_padding;
    }
    avcodec_free_context(&ctx);
    return shape;
}
} // namespace

class TestTimeSlices : public QObject
{
    Q_OBJECT
private slots:
    void slicesLastTheLimitAndJoinWithoutLoss_data();
    void slicesLastTheLimitAndJoinWithoutLoss();
    void sessionTotalIsTheFilesOnDisk_data() { slicesLastTheLimitAndJoinWithoutLoss_data(); }
    void sessionTotalIsTheFilesOnDisk();
};

void TestTimeSlices::slicesLastTheLimitAndJoinWithoutLoss_data()
{
    addEveryOfferedFormatRows();
}

void TestTimeSlices::slicesLastTheLimitAndJoinWithoutLoss()
{
    QFETCH(QString, ext);
    QVERIFY2(!ext.isEmpty(), "a format every recorder needs is not offered by the installed FFmpeg");
    const MCsPLEncoderConfig config = encoderConfigFor(ext);
    const EncoderShape shape = shapeOf(config);

    QTemporaryDir dir;
    SessionSpec spec;
    spec.ext = ext;
    spec.sliceMode = Recorder::SliceByTime;
    spec.sliceSeconds = kSliceSeconds;
    const SessionResult r = runSession(dir.path(), spec, counterFor(kRecordSeconds));
    QVERIFY2(r.failures.isEmpty(), qPrintable(r.failures.join("; ")));
    QCOMPARE(r.files.size(), int(std::ceil(kRecordSeconds / kSliceSeconds)));

    // One encoder frame of the file's rate; Vorbis codes in blocks of up to
    // 2048 samples whatever the frames it is handed, PCM is held to 1 ms.
    const qint64 limitSamples = qint64(std::llround(kSliceSeconds * config.sampleRate));
    qint64 frameSamples = std::max<qint64>(shape.frameSize, config.sampleRate / 1000);
    if (shape.vorbis)
        frameSamples = std::max<qint64>(frameSamples, kVorbisLongBlock);
    // A lossless format at the signal's own rate and channels gives the
    // counter back exactly: the writer must not narrow it to 8 bits, even
    // for an encoder that lists 8-bit samples first (WavPack, TTA).
    const bool sampleExact = getCodecTypeOfFormat(ext) != Recorder::CodecLossy
                             && config.sampleRate == CounterSignal::kRate && config.channels == CounterSignal::kChannels;
    QCOMPARE(r.map.size(), r.files.size());
    std::vector<qint16> joined;
    QList<double> lags;
    for (int i = 0; i < r.files.size(); ++i) {
        const QString &path = r.files.at(i);
        const bool last = i == r.files.size() - 1;
        const DecodedAudio d = decodeAudioFile(path);
        QVERIFY2(d.ok, qPrintable(path + ": " + d.error));
        const qint64 probedMs = MCsAudioFileProbe::probe(path).durationMs;
        qInfo().noquote() << ext << i << "decoded" << d.samples << "limit" << limitSamples << "probed ms" << probedMs
                          << "frame" << shape.frameSize << "priming" << shape.priming << "map" << r.map.at(i).first
                          << r.map.at(i).end;
        if (last) {
            // What was left: its sound, at most the priming and a frame more.
            const qint64 content = (r.map.at(i).end - r.map.at(i).first) * config.sampleRate / kSessionRate;
            QVERIFY2(d.samples >= content - frameSamples && d.samples <= content + shape.priming + frameSamples,
                     qPrintable(QStringLiteral("the last slice decodes to %1 samples for %2").arg(d.samples).arg(content)));
        } else {
            QVERIFY2(std::abs(d.samples - limitSamples) <= frameSamples,
                     qPrintable(QStringLiteral("slice %1 decodes to %2 samples, the limit is %3 within %4")
                                    .arg(i).arg(d.samples).arg(limitSamples).arg(frameSamples)));
            const qint64 frameMs = (frameSamples * 1000 + config.sampleRate - 1) / config.sampleRate;
            QVERIFY2(std::abs(probedMs - qint64(kSliceSeconds * 1000)) <= frameMs + 1,
                     qPrintable(QStringLiteral("slice %1 reports %2 ms, the limit is %3 ms within %4 ms")
                                    .arg(i).arg(probedMs).arg(kSliceSeconds * 1000).arg(frameMs + 1)));
        }
        const std::vector<qint16> s = CounterSignal::decodeFile(path);
        QVERIFY(!s.empty());
        if (sampleExact)
            joined.insert(joined.end(), s.begin(), s.end());
        else
            lags << lagOf(s, r.map.at(i).first);
    }

    if (sampleExact) {
        // Lossless at the signal's own shape: the counter, frame for frame.
        const qint64 frames = qint64(joined.size()) / CounterSignal::kChannels;
        QCOMPARE(frames, r.pushedFrames);
        for (qint64 f = 0; f < frames; ++f) {
            const int want = counterAt(f);
            if (joined[size_t(f * 2)] != want || joined[size_t(f * 2 + 1)] != want)
                QFAIL(qPrintable(QStringLiteral("frame %1 holds %2/%3, expected %4")
                                     .arg(f).arg(joined[size_t(f * 2)]).arg(joined[size_t(f * 2 + 1)]).arg(want)));
        }
        return;
    }
    // Lossy (or resampled, or fewer bits): every slice starts where the cut
    // left the counter, behind it by the codec's own delay, which is the same
    // in every file; a lost or repeated block at a cut would move that
    // slice's lag by the block's length.
    qInfo().noquote() << ext << "lags" << lags;
    QVERIFY2(lags.first() != kNoLag, "no wrap of the counter found in the first slice");
    for (int i = 1; i < lags.size(); ++i)
        QVERIFY2(std::abs(lags.at(i) - lags.first()) <= kLossyLagTolerance,
                 qPrintable(QStringLiteral("slice %1 lags %2 frames, the first %3").arg(i).arg(lags.at(i)).arg(lags.first())));
}

// The session's total, which the recording's summary shows, is what its closed
// files take on disk: the encoded sound with headers, index and trailer.
void TestTimeSlices::sessionTotalIsTheFilesOnDisk()
{
    QFETCH(QString, ext);
    QVERIFY2(!ext.isEmpty(), "a format every recorder needs is not offered by the installed FFmpeg");
    QTemporaryDir dir;
    SessionSpec spec;
    spec.ext = ext;
    spec.sliceMode = Recorder::SliceByTime;
    spec.sliceSeconds = kSliceSeconds;
    const SessionResult r = runSession(dir.path(), spec, counterFor(kSliceSeconds * 1.5));
    QVERIFY2(r.failures.isEmpty(), qPrintable(r.failures.join("; ")));
    QCOMPARE(r.files.size(), 2);
    qint64 onDisk = 0;
    for (const QString &f : r.files)
        onDisk += QFileInfo(f).size();
    QCOMPARE(r.totalBytes, onDisk);
}

QTEST_GUILESS_MAIN(TestTimeSlices)
#include "tst_time_slices.moc"
