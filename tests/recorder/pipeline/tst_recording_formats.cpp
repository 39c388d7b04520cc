// 70 s of PCM in 50 ms blocks through the manager into every format the
// installed FFmpeg offers, sliced by time and by size; every file is decoded.
#include <QtTest>

#include "recorder/codec/MCsAudioFileFormat.h"
#include "support/OfferedFormatRows.h"
#include "support/PipelineSession.h"
#include "support/PipelineTestSupport.h"

namespace {
constexpr double kSeconds = 70.0;
constexpr double kSliceSeconds = 20.0;

// Decodes every file and checks names, stream shape, the sum of durations and
// the frame map; returns the decoded seconds of each file.
QList<double> verifySession(const SessionResult &r, const QString &dir, const QString &ext)
{
    QList<double> seconds;
    const MCsPLEncoderConfig config = encoderConfigFor(ext);
    [&] {
        QVERIFY2(r.failures.isEmpty(), qPrintable(r.failures.join("; ")));
        QCOMPARE(r.pushedFrames, qint64(kSeconds * kSessionRate));
        const QRegularExpression name(
            QStringLiteral(R"(^rec_\[\d{4}-\d{2}-\d{2}\]\[\d{2}-\d{2}-\d{2}\]_(\d{4})\.%1$)").arg(ext.toLower()));
        double total = 0;
        const double slack = double(encoderSlackSamples(config)) / config.sampleRate;
        for (int i = 0; i < r.files.size(); ++i) {
            const QString path = r.files[i];
            const auto m = name.match(QFileInfo(path).fileName());
            QVERIFY2(m.hasMatch(), qPrintable(path));
            QCOMPARE(m.captured(1).toInt(), i);
            QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(dir).absoluteFilePath());
            const DecodedAudio d = decodeAudioFile(path);
            QVERIFY2(d.ok, qPrintable(path + ": " + d.error));
            QCOMPARE(d.channels, config.channels);
            QCOMPARE(d.sampleRate, config.sampleRate);
            total += d.seconds();
            seconds << d.seconds();
        }
        QVERIFY2(std::abs(total - kSeconds) <= slack * r.files.size() + 1e-6,
                 qPrintable(QStringLiteral("decoded %1 s of %2 s, allowed %3 s per file")
                                .arg(total).arg(kSeconds).arg(slack)));
        // The frame map covers the recording without gaps or overlaps.
        QCOMPARE(r.map.size(), r.files.size());
        qint64 expected = 0;
        for (int i = 0; i < r.map.size(); ++i) {
            QCOMPARE(r.map[i].path, r.files[i]);
            QCOMPARE(r.map[i].first, expected);
            expected = r.map[i].end;
        }
        QCOMPARE(expected, r.pushedFrames);
    }();
    return seconds;
}
} // namespace

class TestRecordingFormats : public QObject
{
    Q_OBJECT
private slots:
    void slicesDecodeAndAddUp_data();
    void slicesDecodeAndAddUp();
};

void TestRecordingFormats::slicesDecodeAndAddUp_data()
{
    addEveryOfferedFormatRows();
}

void TestRecordingFormats::slicesDecodeAndAddUp()
{
    QFETCH(QString, ext);
    QVERIFY2(!ext.isEmpty(), "a format every recorder needs is not offered by the installed FFmpeg");
    const MCsPLEncoderConfig config = encoderConfigFor(ext);
    const double frameSeconds = double(encoderSlackSamples(config)) / config.sampleRate;

    // By time: 20 s slices, cut at the first 200 ms chunk that reaches 20 s.
    QTemporaryDir timeDir;
    SessionSpec byTime;
    byTime.ext = ext;
    byTime.prefix = "rec_";
    byTime.sliceMode = 0;
    byTime.sliceSeconds = kSliceSeconds;
    const SessionResult t = runSession(timeDir.path(), byTime, toneFor(kSeconds));
    const QList<double> timeSeconds = verifySession(t, timeDir.path(), ext);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(t.files.size(), 4);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(timeSeconds[i] >= kSliceSeconds - frameSeconds && timeSeconds[i] <= kSliceSeconds + 0.2 + frameSeconds,
                 qPrintable(QString::number(timeSeconds[i])));

    // By size: a third of what the whole recording took in this format.
    qint64 totalBytes = 0;
    for (const QString &f : t.files)
        totalBytes += QFileInfo(f).size();
    QTemporaryDir sizeDir;
    SessionSpec bySize = byTime;
    bySize.sliceMode = 1;
    bySize.sliceBytes = totalBytes / 3;
    const SessionResult s = runSession(sizeDir.path(), bySize, toneFor(kSeconds));
    verifySession(s, sizeDir.path(), ext);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(s.files.size() >= 3 && s.files.size() <= 5, qPrintable(QString::number(s.files.size())));
}

QTEST_GUILESS_MAIN(TestRecordingFormats)
#include "tst_recording_formats.moc"
