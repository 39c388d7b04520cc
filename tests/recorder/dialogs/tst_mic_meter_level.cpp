// The recording-source dialog's microphone meter: the row's volume scales
// the input's level before the meter's top caps it, as the volume scales the
// samples that are recorded, so a loud input at a lowered volume reads as
// loud as it records (not the capped level lowered).
#include "recorder/dialogs/MCsRecordSettingsDialog.h"

#include <QAudioFormat>
#include <QtEndian>
#include <QtTest>

#include <cmath>

namespace {
// A block of constant samples (its level is the value's), 480 stereo frames.
QByteArray constantBlock(QAudioFormat::SampleFormat sampleFormat, double value)
{
    constexpr int kSamples = 480 * 2;
    QByteArray pcm;
    for (int i = 0; i < kSamples; ++i) {
        if (sampleFormat == QAudioFormat::Int16) {
            const qint16 v = qint16(std::lround(value * 32767.0));
            char b[2];
            qToLittleEndian(v, b);
            pcm.append(b, 2);
        } else {
            const float v = float(value);
            char b[4];
            qToLittleEndian(v, b);
            pcm.append(b, 4);
        }
    }
    return pcm;
}
} // namespace

class TestMicMeterLevel : public QObject
{
    Q_OBJECT
private slots:
    void levelScaledThenCapped_data()
    {
        QTest::addColumn<int>("sampleFormat");
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<double>("volume");
        QTest::addColumn<double>("level");
        const int i16 = QAudioFormat::Int16;
        const int f32 = QAudioFormat::Float;
        // The meter's gain is 2.1: an amplitude of 0.2 reads 0.42 at full volume.
        QTest::newRow("quiet, full volume") << i16 << 0.2 << 1.0 << 0.42;
        QTest::newRow("quiet, half volume") << i16 << 0.2 << 0.5 << 0.21;
        QTest::newRow("loud, full volume: capped") << i16 << 0.8 << 1.0 << 1.0;
        // Capped first, these read 0.50 and 0.30.
        QTest::newRow("loud, half volume") << i16 << 0.8 << 0.5 << 0.84;
        QTest::newRow("loud, 30 % volume") << i16 << 0.8 << 0.3 << 0.504;
        QTest::newRow("loud float, half volume") << f32 << 0.8 << 0.5 << 0.84;
        QTest::newRow("too loud even at half volume: capped") << f32 << 1.0 << 0.5 << 1.0;
        QTest::newRow("silence") << i16 << 0.0 << 1.0 << 0.0;
        QTest::newRow("volume off") << i16 << 0.8 << 0.0 << 0.0;
        QTest::newRow("a volume below zero counts as off") << f32 << 0.8 << -0.5 << 0.0;
    }
    void levelScaledThenCapped()
    {
        QFETCH(int, sampleFormat);
        QFETCH(double, amplitude);
        QFETCH(double, volume);
        QFETCH(double, level);
        QAudioFormat format;
        format.setSampleRate(48000);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::SampleFormat(sampleFormat));
        const double got = MCsRecordSettingsDialog::micMeterLevel(
            format, constantBlock(format.sampleFormat(), amplitude), volume);
        // The meter shows whole percent steps.
        QVERIFY2(std::abs(got - level) <= 0.011, qPrintable(QStringLiteral("%1, not %2").arg(got).arg(level)));
        QVERIFY(got >= 0.0 && got <= 1.0);
    }
};

QTEST_GUILESS_MAIN(TestMicMeterLevel)
#include "tst_mic_meter_level.moc"
