// The mixed capture device: one mixing step with known microphone samples
// (format conversion, the silent loopback slot, a late input whose bytes
// follow in the next step, a conversion it cannot do), and the whole device
// on the private sound server delivering PC sound through QIODevice reads in
// real time at the automatic gain's loudness.
#include "recorder/capture/unwired/MCsMixedCaptureDevice.h"
#include "recorder/capture/unwired/MCsPcmMixer.h"
#include "recorder/capture/sources/MCsWasapiLoopbackCapture.h"
#include "recorder/capture/support/PulseTestAudio.h"

#include <QAudioSource>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include "tests/support/SoundTestMain.h"

using namespace PulseTestAudio;

namespace {
QAudioFormat qfmt(int rate, int channels, QAudioFormat::SampleFormat sf)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(sf);
    return f;
}

QAudioDevice micDevice()
{
    for (const QAudioDevice &d : QMediaDevices::audioInputs())
        if (d.id() == QByteArray(kMicSource))
            return d;
    return {};
}

QByteArray constant16(int frames, int channels, int value)
{
    QByteArray out(frames * channels * 2, Qt::Uninitialized);
    for (int i = 0; i < frames * channels; ++i)
        qToLittleEndian<qint16>(qint16(value), out.data() + i * 2);
    return out;
}

QList<int> values16(const QByteArray &bytes)
{
    QList<int> out;
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        out.append(qFromLittleEndian<qint16>(bytes.constData() + i));
    return out;
}

// What the device's automatic gain makes of a block whose only non-zero
// values are `loud` values of v among n (the other input being silent).
int scaled(int v, int loud, int n)
{
    const float rms = std::sqrt(float(double(v) * v * loud / n));
    const float g = computeMixGain(rms, float(std::abs(v)), 32767.0f, MCsPcmMixOptions());
    return int(std::nearbyint(double(v) * g));
}
}

class TestPulseMixedCaptureDevice : public QObject
{
    Q_OBJECT
private slots:
    // Microphone only (the loopback has negotiated nothing): its block is
    // converted to the output format and summed with a silent loopback slot.
    void microphoneStepThroughReads_data()
    {
        QTest::addColumn<int>("micFrames");
        QTest::addColumn<int>("stepFrames");
        QTest::newRow("all frames present") << 960 << 960;
        QTest::newRow("late microphone: half a step") << 480 << 960;
        QTest::newRow("more than a step: the rest waits") << 1500 << 960;
    }
    void microphoneStepThroughReads()
    {
        QFETCH(int, micFrames);
        QFETCH(int, stepFrames);
        QAudioSource mic(micDevice(), qfmt(48000, 1, QAudioFormat::Int16));
        MCsWasapiLoopbackCapture loopback(qfmt(48000, 2, QAudioFormat::Int16));
        MCsMixedCaptureDevice device(&mic, &loopback, qfmt(48000, 2, QAudioFormat::Int16));
        QVERIFY(device.open(QIODevice::ReadOnly));
        device.appendMicrophoneData(constant16(micFrames, 1, 2000));
        device.appendLoopbackData("ignored-without-format", 22);

        QVERIFY(device.mixFrames(stepFrames));
        QCOMPARE(device.bytesAvailable(), qint64(stepFrames) * 4);
        const QList<int> first = values16(device.read(stepFrames * 4));
        const int present = std::min(micFrames, stepFrames);
        const int v = scaled(2000, present * 2, stepFrames * 2);
        QCOMPARE(first.mid(0, present * 2), QList<int>(present * 2, v));
        QCOMPARE(first.mid(present * 2), QList<int>((stepFrames - present) * 2, 0));

        // A late input loses nothing: what arrives afterwards follows in the
        // next step, and the stream grows by whole steps regardless.
        device.appendMicrophoneData(constant16(100, 1, -2000));
        QVERIFY(device.mixFrames(stepFrames));
        const QList<int> second = values16(device.readAll());
        QCOMPARE(second.size(), stepFrames * 2);
        const int carried = std::max(0, micFrames - stepFrames);
        QCOMPARE(second.mid(0, carried * 2).count(0), 0);
        QCOMPARE(second.at(carried * 2) < 0, true);
        QCOMPARE(second.mid((carried + 100) * 2), QList<int>((stepFrames - carried - 100) * 2, 0));
    }

    void nothingToMix_data()
    {
        QTest::addColumn<bool>("withMic");
        QTest::addColumn<QAudioFormat>("micFormat");
        QTest::addColumn<QAudioFormat>("output");
        QTest::addColumn<bool>("mixes");
        QTest::newRow("no input, no format") << false << QAudioFormat() << QAudioFormat() << false;
        QTest::newRow("no input, format given: silence")
            << false << QAudioFormat() << qfmt(16000, 1, QAudioFormat::Int16) << true;
        // 32-bit integer microphone samples cannot be converted: silent step.
        QTest::newRow("unconvertible microphone")
            << true << qfmt(48000, 1, QAudioFormat::Int32) << qfmt(48000, 1, QAudioFormat::Int16) << true;
    }
    void nothingToMix()
    {
        QFETCH(bool, withMic);
        QFETCH(QAudioFormat, micFormat);
        QFETCH(QAudioFormat, output);
        QFETCH(bool, mixes);
        QAudioSource mic(micDevice(), micFormat);
        MCsMixedCaptureDevice device(withMic ? &mic : nullptr, nullptr, output);
        QVERIFY(device.open(QIODevice::ReadOnly));
        device.appendMicrophoneData(QByteArray(4 * 160, '\x40'));
        QCOMPARE(device.mixFrames(160), mixes);
        QCOMPARE(device.mixFrames(0), false);
        const QByteArray got = device.readAll();
        QCOMPARE(got.size(), mixes ? 160 * 2 : 0);
        QCOMPARE(got.count('\0'), got.size());
    }

    // The whole device: microphone and PC sound captured, mixed in real time
    // and read through QIODevice; the tone reaches the reader at 18 % RMS.
    void deliversMixedCaptureInRealTime()
    {
        QAudioSource mic(micDevice(), qfmt(48000, 1, QAudioFormat::Int16));
        MCsWasapiLoopbackCapture loopback(qfmt(48000, 2, QAudioFormat::Int16));
        MCsMixedCaptureDevice device(&mic, &loopback);
        QByteArray got;
        QElapsedTimer sinceStart;
        sinceStart.start();
        connect(&device, &QIODevice::readyRead, this, [&] { got.append(device.readAll()); });
        // The capture's sender asks for above-normal priority; whether the
        // system grants it or not, the capture goes on.
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression("sender thread priority (raised above normal|above normal refused)"));
        QVERIFY(device.startCapture(QLatin1String(kSpeakerSink)));
        QVERIFY(!device.startCapture(QLatin1String(kSpeakerSink)));
        QTRY_VERIFY_WITH_TIMEOUT(loopback.actualFormat().sampleRate() > 0, 10000);
        QCOMPARE(device.effectiveOutputFormat(), qfmt(48000, 2, QAudioFormat::Int16));
        QElapsedTimer running;
        running.start();
        const qint64 before = device.producedFrames();
        auto player = play(QLatin1String(kSpeakerSink), tone(48000, 2, 1000.0, 2.0, 0.5), 48000, 2, 200);
        QVERIFY(player);
        QVERIFY(player->waitForFinished(60000));
        QTest::qWait(500);
        const double seconds = running.nsecsElapsed() / 1e9;
        QTRY_VERIFY_WITH_TIMEOUT(device.producedFrames() - before >= qint64(seconds * 48000 * 0.9), 10000);
        device.stopCapture();
        QVERIFY(!device.isOpen());
        QVERIFY(!device.isCapturing());
        QVERIFY(!loopback.isCapturing());

        // Paced by the clock, not by the inputs: never ahead of real time.
        const qint64 produced = device.producedFrames();
        QVERIFY2(produced <= sinceStart.nsecsElapsed() * 48000 / 1000000000 + 1, qPrintable(QString::number(produced)));
        QCOMPARE(got.size() % 4, 0);

        // Loud 20 ms windows carry the tone at the automatic gain's 18 %.
        QList<double> loud;
        constexpr int kWindow = 960 * 4;
        for (int off = 0; off + kWindow <= got.size(); off += kWindow) {
            const double r = rms16(got.mid(off, kWindow));
            if (r > 0.05)
                loud.append(r);
        }
        QVERIFY2(loud.size() >= 50, qPrintable(QString::number(loud.size())));
        std::sort(loud.begin(), loud.end());
        const double median = loud.at(loud.size() / 2);
        QVERIFY2(std::fabs(median - 0.18) < 0.02, qPrintable(QString::number(median)));
    }
};

MCS_SOUND_TEST_GUILESS_MAIN(TestPulseMixedCaptureDevice)
#include "tst_pulse_mixed_capture_device.moc"
