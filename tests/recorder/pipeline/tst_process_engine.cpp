// The voice-activity engine on real WebRTC processing: whole 10 ms chunks and
// a zero-padded tail cut back to the input's size, refused rates and formats
// with their error texts and signal, the float path and its fall-back to the
// 16-bit path, and the voice verdict with detection off.
#include "recorder/pipeline/MCsAudioWebtrcProcessEngine4OneThread.h"

#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <cstring>

namespace {
QAudioFormat fmt(int rate, int channels, QAudioFormat::SampleFormat sf)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(sf);
    return f;
}

QByteArray tone16(int samples, int rate)
{
    QByteArray out(samples * 2, Qt::Uninitialized);
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(8000 * std::sin(2 * M_PI * 440.0 * i / rate)), out.data() + i * 2);
    return out;
}

QByteArray toneFloat(int frames, int channels, int rate)
{
    QByteArray out(frames * channels * 4, Qt::Uninitialized);
    float *p = reinterpret_cast<float *>(out.data());
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            p[i * channels + c] = 0.25f * float(std::sin(2 * M_PI * 440.0 * i / rate));
    return out;
}

// Voice detection off, everything else off: the engine only splits and joins.
std::unique_ptr<MCsAudioWebtrcProcessEngine4OneThread> plainEngine()
{
    return std::make_unique<MCsAudioWebtrcProcessEngine4OneThread>(false, false, 0, false, 0, false, false, 0);
}
}

class TestProcessEngine : public QObject
{
    Q_OBJECT
private slots:
    void chunksAndTail_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::newRow("five whole chunks") << 800 << 16000 << 1;
        QTest::newRow("five chunks and a padded tail") << 850 << 16000 << 1;
        // The largest frame the module takes: 3840 samples in 10 ms.
        QTest::newRow("48 kHz, 8 channels") << 48000 * 8 / 50 << 48000 << 8;
    }
    void chunksAndTail()
    {
        QFETCH(int, samples);
        QFETCH(int, rate);
        QFETCH(int, channels);
        auto engine = plainEngine();
        const QByteArray out = engine->process(tone16(samples, rate), fmt(rate, channels, QAudioFormat::Int16));
        QCOMPARE(out.size(), samples * 2);
        QVERIFY(engine->lastError().isEmpty());
        QVERIFY(engine->hasVoice()); // detection off: every processed chunk counts as voice
    }

    void refusals_data()
    {
        QTest::addColumn<QAudioFormat>("format");
        QTest::addColumn<QByteArray>("pcm");
        QTest::addColumn<QString>("error");
        QTest::newRow("50 Hz") << fmt(50, 1, QAudioFormat::Int16) << QByteArray(100, 1)
                               << "Unsupported sample rate: 50";
        QTest::newRow("no channels") << fmt(16000, 0, QAudioFormat::Int16) << QByteArray(100, 1)
                                     << "Invalid input format channels/sampleRate/bytesPerFrame";
        QTest::newRow("empty 16-bit input") << fmt(16000, 1, QAudioFormat::Int16) << QByteArray()
                                            << "PCM conversion failed: Empty input";
        QTest::newRow("half a sample") << fmt(16000, 1, QAudioFormat::Int16) << QByteArray(1, 1)
                                       << "PCM conversion failed: Invalid input size";
        // A 10 ms frame of these is larger than the module's 3840-sample frame.
        QTest::newRow("96 kHz, 6 channels") << fmt(96000, 6, QAudioFormat::Int16) << QByteArray(96000 * 6 * 2 / 50, 1)
                                            << "Unsupported format for 16-bit processing: 96000 Hz, 6 channels (a "
                                               "10 ms frame holds at most 3840 samples)";
        QTest::newRow("192 kHz, 3 channels") << fmt(192000, 3, QAudioFormat::Int16) << QByteArray(192000 * 3 * 2 / 50, 1)
                                             << "Unsupported format for 16-bit processing: 192000 Hz, 3 channels (a "
                                                "10 ms frame holds at most 3840 samples)";
    }
    void refusals()
    {
        QFETCH(QAudioFormat, format);
        QFETCH(QByteArray, pcm);
        QFETCH(QString, error);
        auto engine = plainEngine();
        QSignalSpy errors(engine.get(), &MCsAudioWebtrcProcessEngine4OneThread::processingError);
        if (error.startsWith("PCM conversion failed"))
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^process: sr=16000 ch=1 bytes=\\d+ useFloat=N "
                                                                "PCM conversion to int16 failed:"));
        QVERIFY(engine->process(pcm, format).isEmpty());
        QCOMPARE(engine->lastError(), error);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), error);
    }

    // 48 kHz stereo float runs on the float path: float samples come back.
    void floatPath()
    {
        auto engine = std::make_unique<MCsAudioWebtrcProcessEngine4OneThread>(false, true, 1, false, 0, true, true, 1);
        const QByteArray in = toneFloat(960 + 100, 2, 48000);
        const QByteArray out = engine->process(in, fmt(48000, 2, QAudioFormat::Float));
        QCOMPARE(out.size(), in.size());
        QVERIFY(engine->lastError().isEmpty());
        const float *p = reinterpret_cast<const float *>(out.constData());
        float peak = 0;
        for (int i = 0; i < out.size() / 4; ++i)
            peak = std::max(peak, std::fabs(p[i]));
        QVERIFY(peak > 0.01f && peak < 1.0f);
    }

    // Float input with no data: the float path cannot parse it, says so, and
    // the 16-bit path answers with its own refusal.
    void emptyFloatFallsBack()
    {
        auto engine = plainEngine();
        QSignalSpy errors(engine.get(), &MCsAudioWebtrcProcessEngine4OneThread::processingError);
        QTest::ignoreMessage(QtDebugMsg, "process: sr=48000 ch=2 bytes=0 useFloat=Y Float path failed, falling back "
                                         "to int16 path. lastError: Failed to parse float input");
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("useFloat=Y PCM conversion to int16 failed: Empty input"));
        QVERIFY(engine->process(QByteArray(), fmt(48000, 2, QAudioFormat::Float)).isEmpty());
        QCOMPARE(errors.count(), 2);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Failed to parse float input"));
        QCOMPARE(engine->lastError(), QStringLiteral("PCM conversion failed: Empty input"));
    }
};

QTEST_GUILESS_MAIN(TestProcessEngine)
#include "tst_process_engine.moc"
