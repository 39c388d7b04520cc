/*
 * Drives the WAV fallback decoder from generated files and checks its header parsing, its sample
 * values and its reaction to seek, pause and abort. WAV bytes are built in memory, then parsed
 * directly or written to a temporary folder and decoded. Decoding runs on a second thread that
 * fills a ring; the test thread drains it through decode(), or leaves it unread in the pause test
 * to see how far the writer gets. A running decoder is steered through the atomics abort, paused
 * and seek and through the ring itself, while plain results such as positions are read after the
 * thread has finished.
 */
#include "support/PlayerTestMedia.h"

#include "recorder/codec/MCsAudioRingBufferDevice.h"
#include "recorder/codec/MCsWavPcmFallbackDecoder.h"

#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cmath>

using namespace PlayerTestMedia;

namespace {
QAudioFormat outFormat(QAudioFormat::SampleFormat f, int rate = 48000, int channels = 2)
{
    QAudioFormat fmt;
    fmt.setSampleFormat(f);
    fmt.setSampleRate(rate);
    fmt.setChannelCount(channels);
    return fmt;
}

// What one decode() run produced. The decoder thread fills it without a lock, so it may be read
// only after that thread has been joined.
struct Decoded
{
    bool ok = false;
    QString error;
    QByteArray pcm;
    QList<qint64> positions;
};

// Runs the decoder on its own thread (like the player's worker) while this
// thread reads the ring like the audio sink.
Decoded decode(const QString &path, const QAudioFormat &fmt, qint64 seekMs = -1)
{
    MCsAudioRingBufferDevice ring;
    ring.setCapacity();
    ring.open(QIODevice::ReadWrite);
    std::atomic<bool> abort{false};
    std::atomic<bool> paused{false};
    std::atomic<qint64> seek{seekMs};
    qint64 last = -1;
    Decoded d;
    MCsWavPcmFallbackDecoder decoder;
    QThread *t = QThread::create([&] {
        d.ok = decoder.decodeToRing(path, &ring, fmt, abort, paused, seek, last,
                                    [&](qint64 ms) { d.positions.append(ms); }, d.error);
        // Set after success and failure alike; without it the read loop might never see the ring
        // at its end, for instance when the header is rejected and no byte was written.
        ring.setEof(true);
    });
    t->start();
    QByteArray buf(65536, '\0');
    // The order of the two tests matters: once the thread has finished nothing more can be
    // written, so an empty ring is then final. An empty ring alone may just mean that the reader
    // is ahead. Steady reading also makes room for a writer that waits on a full ring.
    while (!(t->isFinished() && ring.atEnd())) {
        const qint64 n = ring.read(buf.data(), buf.size());
        if (n > 0)
            d.pcm.append(buf.constData(), int(n));
    }
    t->wait();
    delete t;
    return d;
}

// Largest difference over the common length. A missing tail goes unnoticed and empty input gives
// 0, so callers must check the size first.
double maxFloatError(const QByteArray &got, const QByteArray &want)
{
    const auto *g = reinterpret_cast<const float *>(got.constData());
    const auto *w = reinterpret_cast<const float *>(want.constData());
    const int n = int(std::min(got.size(), want.size()) / 4);
    double err = 0;
    for (int i = 0; i < n; ++i)
        err = std::max(err, double(std::fabs(g[i] - w[i])));
    return err;
}
} // namespace

class TestWavFallback : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    void canHandle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("handled");
        QTest::newRow("upper case") << "song.WAV" << true;
        QTest::newRow("dots in the name") << "a.b.wav" << true;
        QTest::newRow("wave") << "song.wave" << false;
        QTest::newRow("wav data named bin") << "song.bin" << false;
    }
    void canHandle()
    {
        QFETCH(QString, name);
        QFETCH(bool, handled);
        QCOMPARE(MCsWavPcmFallbackDecoder().canHandle(path(name)), handled);
    }

    // The later rows share one WavSpec that carries its state from row to row: channels goes back
    // to 2 before bits becomes 24, and bits back to 16 before the tag changes. A row inserted
    // between them inherits whatever the previous one left.
    void headerErrors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QByteArray pcm = sine16(8000, 1, 440, 0.1);
        WavSpec s;
        QTest::newRow("40 bytes") << wavBytes(s, pcm).left(40) << "WAV header too small";
        QByteArray rifx = wavBytes(s, pcm);
        rifx.replace(0, 4, "RIFX");
        QTest::newRow("big-endian RIFX") << rifx << "Not a RIFF WAV (RIFF/RIFX missing)";
        QByteArray avi = wavBytes(s, pcm);
        avi.replace(8, 4, "AVI ");
        QTest::newRow("not WAVE") << avi << "Not a WAVE file (WAVE missing)";
        QByteArray noFmt = wavBytes(s, pcm);
        // Offset 12 is the first chunk id after RIFF, size and WAVE. Renamed, the chunk is skipped
        // as unknown and the parser reaches the data chunk with no format.
        noFmt.replace(12, 4, "junk");
        QTest::newRow("data without fmt") << noFmt << "WAV missing fmt chunk";
        // The explicit lengths keep the zero bytes that a plain C string would end at. 20 + 14 + 8
        // + 16 gives 58 bytes, enough to pass the length check that stops the 40-byte row.
        QByteArray shortFmt("RIFF\0\0\0\0WAVEfmt \x0e\0\0\0", 20);
        shortFmt += QByteArray(14, '\x01') + QByteArray("data\0\0\0\0", 8) + QByteArray(16, '\0');
        QTest::newRow("fmt of 14 bytes") << shortFmt << "fmt chunk too small";
        s.channels = 9;
        QTest::newRow("9 channels") << wavBytes(s, pcm) << "Invalid channel count";
        s.channels = 2;
        s.bits = 24;
        QTest::newRow("24-bit PCM") << wavBytes(s, pcm) << "Unsupported bitsPerSample (fallback supports 16/32)";
        s.bits = 16;
        s.tag = 2;
        QTest::newRow("ADPCM") << wavBytes(s, pcm) << "Unsupported WAV audioFormat=2";
        // With tag 0xFFFE the real format is the sub-format, so the error names 2 and not 65534.
        s.tag = 0xFFFE;
        s.subFormat = 2;
        QTest::newRow("extensible ADPCM") << wavBytes(s, pcm) << "Unsupported WAV audioFormat=2";
    }
    void headerErrors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        MCsWavPcmFallbackDecoder::WavHeaderInfo info;
        QString text;
        QVERIFY(!MCsWavPcmFallbackDecoder::parseWavHeader(bytes, info, text));
        QCOMPARE(text, error);
        // Through the decoder the parser's text is prefixed.
        QVERIFY(writeFile(path("bad.wav"), bytes));
        const Decoded d = decode(path("bad.wav"), outFormat(QAudioFormat::Float));
        QVERIFY(!d.ok);
        QCOMPARE(d.error, QStringLiteral("parseWavHeader failed: ") + error);
    }

    void headerLayout()
    {
        // A LIST chunk of odd size before "fmt ": skipped with its pad byte.
        WavSpec s;
        s.beforeFmt = QByteArray("LIST\x05\0\0\0abcde\0", 14);
        const QByteArray bytes = wavBytes(s, sine16(48000, 2, 440, 0.01));
        MCsWavPcmFallbackDecoder::WavHeaderInfo info;
        QString text;
        QVERIFY2(MCsWavPcmFallbackDecoder::parseWavHeader(bytes, info, text), qPrintable(text));
        QCOMPARE(info.channels, 2);
        QCOMPARE(info.sampleRate, 48000);
        QCOMPARE(info.bitsPerSample, 16);
        // RIFF header 12, LIST chunk 14, fmt header 8 and body 16, data header 8: 58 in all. A
        // parser that ignored the pad byte would look for the fmt chunk one byte early.
        QCOMPARE(info.dataOffset, qint64(12 + 14 + 8 + 16 + 8));
        QCOMPARE(info.dataSize, qint64(480 * 4));
    }

    // The three layouts the decoder reads, compared sample by sample with what
    // was written (same rate in and out, so the resampler only converts).
    void decodesSamples_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("subFormat");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("outFormat");
        QTest::newRow("16-bit PCM to float") << 1 << 1 << 16 << int(QAudioFormat::Float);
        QTest::newRow("32-bit float to float") << 3 << 3 << 32 << int(QAudioFormat::Float);
        QTest::newRow("extensible 32-bit float to float") << 0xFFFE << 3 << 32 << int(QAudioFormat::Float);
        QTest::newRow("extensible 32-bit float to Int16") << 0xFFFE << 3 << 32 << int(QAudioFormat::Int16);
        QTest::newRow("extensible 16-bit PCM to float") << 0xFFFE << 1 << 16 << int(QAudioFormat::Float);
    }
    void decodesSamples()
    {
        QFETCH(int, tag);
        QFETCH(int, subFormat);
        QFETCH(int, bits);
        QFETCH(int, outFormat);
        const double seconds = 0.5;
        WavSpec s;
        s.tag = quint16(tag);
        s.subFormat = quint16(subFormat);
        s.bits = bits;
        // subFormat is filled in for the plain tags too, so it alone tells float from integer in
        // every row.
        const bool isFloat = subFormat == 3;
        const QByteArray samples = isFloat ? sineFloat(48000, 2, 997, seconds) : sine16(48000, 2, 997, seconds);
        QVERIFY(writeFile(path("tone.wav"), wavBytes(s, samples)));
        const auto fmt = QAudioFormat::SampleFormat(outFormat);
        // The fetched column hides the helper of the same name, hence the :: in front.
        const Decoded d = decode(path("tone.wav"), ::outFormat(fmt));
        QVERIFY2(d.ok, qPrintable(d.error));
        const int frames = int(48000 * seconds);
        // Of 24000 frames at least 23936 must come out: 191488 to 192000 bytes as float, 95744 to
        // 96000 as Int16.
        const int bytesPerSample = fmt == QAudioFormat::Int16 ? 2 : 4;
        // The resampler may hold back a few samples at the end.
        QVERIFY2(d.pcm.size() >= (frames - 64) * 2 * bytesPerSample, qPrintable(QString::number(d.pcm.size())));
        QVERIFY(d.pcm.size() <= frames * 2 * bytesPerSample);
        const QByteArray want = fmt == QAudioFormat::Int16 ? sine16(48000, 2, 997, seconds)
                                                           : sineFloat(48000, 2, 997, seconds);
        if (fmt == QAudioFormat::Int16) {
            const auto *g = reinterpret_cast<const qint16 *>(d.pcm.constData());
            const auto *w = reinterpret_cast<const qint16 *>(want.constData());
            int maxErr = 0;
            for (int i = 0; i < d.pcm.size() / 2; ++i)
                maxErr = std::max(maxErr, std::abs(g[i] - w[i]));
            QVERIFY2(maxErr <= 2, qPrintable(QString::number(maxErr)));
        } else {
            // 1e-3 is about 33 steps of 16-bit audio, wide enough for rounding in the conversion.
            const double err = maxFloatError(d.pcm, want);
            // 32-bit integers read as float (or the reverse) would be noise.
            QVERIFY2(err < 1e-3, qPrintable(QString::number(err)));
        }
        // Positions are reported every 50 ms or more, ending near the end.
        QVERIFY(!d.positions.isEmpty());
        for (int i = 1; i < d.positions.size(); ++i)
            QVERIFY(d.positions.at(i) - d.positions.at(i - 1) >= 50);
        QVERIFY(std::abs(d.positions.last() - 500) <= 50);
    }

    void sixChannelsStayInPlace()
    {
        WavSpec s;
        s.channels = 6;
        QByteArray samples(48000 * 6 * 2 / 4, '\0');
        auto *p = reinterpret_cast<qint16 *>(samples.data());
        for (int i = 0; i < samples.size() / 2; ++i)
            p[i] = qint16((i % 6 + 1) * 1000);
        QVERIFY(writeFile(path("six.wav"), wavBytes(s, samples)));
        const Decoded d = decode(path("six.wav"), outFormat(QAudioFormat::Float, 48000, 6));
        QVERIFY2(d.ok, qPrintable(d.error));
        const auto *f = reinterpret_cast<const float *>(d.pcm.constData());
        const int frames = int(d.pcm.size() / 4 / 6);
        // Without this floor an empty result would pass, since the loop would not run.
        QVERIFY(frames > 10000);
        // Neighbouring channels lie 1000 / 32768, about 0.03, apart. That is thirty times the
        // tolerance, so two swapped channels or a downmix would fail.
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < 6; ++c)
                QVERIFY(std::fabs(f[i * 6 + c] - (c + 1) * 1000 / 32768.0f) < 1e-3f);
    }

    void seekAndShortData()
    {
        // 2 s of a level that rises every second, so a seek shows where reading began.
        WavSpec s;
        s.rate = 44100;
        // Used for its length; the loop overwrites every sample. i / 2 is the frame number, so the
        // level changes at frame 44100, one second in.
        QByteArray samples = sine16(44100, 2, 0, 2.0);
        auto *p = reinterpret_cast<qint16 *>(samples.data());
        for (int i = 0; i < samples.size() / 2; ++i)
            p[i] = qint16(i / 2 < 44100 ? 1000 : 2000);
        QByteArray bytes = wavBytes(s, samples);
        QVERIFY(writeFile(path("steps.wav"), bytes));
        Decoded d = decode(path("steps.wav"), outFormat(QAudioFormat::Int16, 44100, 2), 1500);
        QVERIFY2(d.ok, qPrintable(d.error));
        QCOMPARE(d.positions.first(), qint64(1500));
        // Half a second is left after 1500 ms: 22050 frames of 4 bytes, 88200 bytes. The margin of
        // 512 bytes is 128 frames.
        QVERIFY2(std::abs(d.pcm.size() - 44100 * 2 * 2 / 2) < 512, qPrintable(QString::number(d.pcm.size())));
        // Sample 100 belongs to frame 50. Reading from the start of the file would give 1000 here.
        QCOMPARE(reinterpret_cast<const qint16 *>(d.pcm.constData())[100], qint16(2000));

        // Beyond the end: nothing is played and decoding ends normally.
        d = decode(path("steps.wav"), outFormat(QAudioFormat::Int16, 44100, 2), 60000);
        QVERIFY(d.ok);
        QVERIFY(d.pcm.size() < 64);

        // A data chunk declaring more than the file holds plays what is there.
        QVERIFY(writeFile(path("cut.wav"), bytes.left(bytes.size() / 2)));
        d = decode(path("cut.wav"), outFormat(QAudioFormat::Int16, 44100, 2));
        QVERIFY(d.ok);
        // The whole file has 44 + 352800 bytes; its half, 176422, leaves 176378 bytes of samples,
        // and output in the source format has the same size.
        QVERIFY(std::abs(d.pcm.size() - (bytes.size() / 2 - 44)) < 512);
    }

    void pauseHoldsAndAbortEnds()
    {
        WavSpec s;
        QVERIFY(writeFile(path("long.wav"), wavBytes(s, sine16(48000, 2, 440, 3.0))));
        MCsAudioRingBufferDevice ring;
        ring.setCapacity();
        ring.open(QIODevice::ReadWrite);
        std::atomic<bool> abort{false};
        std::atomic<bool> paused{true};
        std::atomic<qint64> seek{-1};
        qint64 last = -1;
        QString error;
        bool ok = false;
        QList<qint64> positions;
        QThread *t = QThread::create([&] {
            ok = MCsWavPcmFallbackDecoder().decodeToRing(path("long.wav"), &ring, outFormat(QAudioFormat::Float),
                                                         abort, paused, seek, last,
                                                         [&](qint64 ms) { positions.append(ms); }, error);
        });
        t->start();
        QTest::qWait(200);
        QCOMPARE(ring.bytesAvailable(), 0);
        // A seek asked for while paused is carried out once the pause ends.
        seek = 2000;
        QTest::qWait(50);
        // Still 2000: a paused decoder leaves the request in the atomic instead of taking it
        // early.
        QCOMPARE(seek.load(), qint64(2000));
        paused = false;
        QTRY_VERIFY_WITH_TIMEOUT(t->isFinished(), 10000);
        QVERIFY(ok);
        QCOMPARE(positions.first(), qint64(2000));
        // From 2 s to the end at 3 s is 48000 frames of 8 bytes, 384000 bytes. Nobody reads here,
        // so they must all fit the ring; otherwise the writer would block and the thread would not
        // finish.
        QVERIFY(std::abs(ring.bytesAvailable() - 48000 * 8) < 1024);
        delete t;

        // Abort while the writer waits on a full ring: the ring stop releases it.
        QVERIFY(writeFile(path("ten.wav"), wavBytes(s, sine16(48000, 2, 440, 30.0))));
        ring.clear();
        abort = false;
        t = QThread::create([&] {
            ok = MCsWavPcmFallbackDecoder().decodeToRing(path("ten.wav"), &ring, outFormat(QAudioFormat::Float),
                                                         abort, paused, seek, last, [](qint64) {}, error);
        });
        t->start();
        // 30 s of stereo float is 11520000 bytes. The ring is full long before that, so the writer
        // is caught waiting and not finished.
        QTRY_COMPARE_WITH_TIMEOUT(ring.bytesAvailable(), MCsAudioRingBufferDevice::kPlayerCapacity, 10000);
        // Set before the ring is stopped, so that the writer, once released, already finds the
        // abort.
        abort = true;
        ring.stop();
        QVERIFY(t->wait(5000));
        // An abort counts as a normal end, not as an error.
        QVERIFY(ok);
        delete t;
    }
};

QTEST_GUILESS_MAIN(TestWavFallback)
#include "tst_wav_fallback.moc"
