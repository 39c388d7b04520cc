// How the recorder's settings become a recording's encoder and pre-processor.
#include <QtTest>

#include "recorder/app/MCsAppSettings.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/pipeline/MCsPLRecordingSetup.h"

class TestRecordingSetup : public QObject
{
    Q_OBJECT
private slots:
    void encoderConfig_data();
    void encoderConfig();
    void slicingAndLimits_data();
    void slicingAndLimits();
    void preprocessorRules();
};

void TestRecordingSetup::encoderConfig_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<bool>("knownToFfmpeg");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("kbps");
    QTest::newRow("MP3 192k") << "MP3" << 192000 << true << "mp3" << 192;
    QTest::newRow("FLAC, bit rate rounds down") << "FLAC" << 128999 << true << "flac" << 128;
    QTest::newRow("WAV") << "WAV" << 64000 << true << "wav" << 64;
}

void TestRecordingSetup::encoderConfig()
{
    QFETCH(QString, format);
    QFETCH(int, bitrate);
    QFETCH(bool, knownToFfmpeg);
    QFETCH(QString, extension);
    QFETCH(int, kbps);
    MCsAppSettings &s = MCsAppSettings::instance();
    s.setOutputFormat(format);
    s.setAudioBitrate(bitrate);
    s.setSampleRate(44100);
    s.setChannels(1);
    s.setVbrEnabled(true);
    const MCsPLEncoderConfig c = MCsPLRecordingSetup::encoderConfig(s);
    QCOMPARE(!c.formatName.isEmpty() && c.formatName == getFfmpegFormatName(format), knownToFfmpeg);
    QCOMPARE(c.extension, extension);
    QCOMPARE(c.bitrateKbps, kbps);
    QCOMPARE(c.sampleRate, 44100);
    QCOMPARE(c.channels, 1);
    QVERIFY(c.variableBitrate);
}

void TestRecordingSetup::slicingAndLimits_data()
{
    QTest::addColumn<int>("limitType");
    QTest::addColumn<int>("sizeKB");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("fflMode");
    QTest::addColumn<bool>("totalOn");
    QTest::addColumn<int>("totalMB");
    QTest::addColumn<qint64>("sliceBytes");
    QTest::addColumn<bool>("newFile");
    QTest::addColumn<qint64>("sessionMB");
    QTest::newRow("by time, new file") << 0 << 5120 << 180 << 1 << false << 0 << qint64(5120) * 1024 << true << qint64(0);
    QTest::newRow("by size, then stop") << 1 << 300 << 60 << 0 << false << 50 << qint64(300) * 1024 << false << qint64(0);
    QTest::newRow("total limit on") << 2 << 1 << 1 << 1 << true << 500 << qint64(1024) << true << qint64(500);
    // Switched on with no size: the smallest limit, not none.
    QTest::newRow("total limit on, 0 MB") << 2 << 1 << 1 << 1 << true << 0 << qint64(1024) << true << qint64(1);
}

void TestRecordingSetup::slicingAndLimits()
{
    QFETCH(int, limitType);
    QFETCH(int, sizeKB);
    QFETCH(int, seconds);
    QFETCH(int, fflMode);
    QFETCH(bool, totalOn);
    QFETCH(int, totalMB);
    QFETCH(qint64, sliceBytes);
    QFETCH(bool, newFile);
    QFETCH(qint64, sessionMB);
    MCsAppSettings &s = MCsAppSettings::instance();
    s.setOutputDirectory(QStringLiteral("/tmp/out"));
    s.setFilePrefix(QStringLiteral("rec_"));
    s.setNamingConvention(QStringLiteral("[YYYY-MM-DD]"));
    s.setLimitType(limitType);
    s.setLimitSizeKB(sizeKB);
    s.setLimitTimeSeconds(seconds);
    s.setFflMode(fflMode);
    s.setLimitOutputFolderTotalSize(totalOn);
    s.setLimitOutputFolderTotalSizeMB(totalMB);
    auto map = QSharedPointer<MCsPL_Frame2FileSearchTool>::create();
    const MCsPLEncoderParams p = MCsPLRecordingSetup::encoderParams(s, map);
    QCOMPARE(p.outputDir, QStringLiteral("/tmp/out"));
    QCOMPARE(p.filePrefix, QStringLiteral("rec_"));
    QCOMPARE(p.namingTemplate, QStringLiteral("[YYYY-MM-DD]"));
    QCOMPARE(p.sliceMode, limitType);
    QCOMPARE(p.sliceBytes, sliceBytes);
    QCOMPARE(p.sliceSeconds, double(seconds));
    QCOMPARE(p.newFileAfterSlice, newFile);
    QCOMPARE(p.sessionLimitMB, sessionMB);
    QCOMPARE(p.frameMap, map);
}

void TestRecordingSetup::preprocessorRules()
{
    MCsAppSettings &s = MCsAppSettings::instance();
    s.setSilenceThresholdDb(31);
    s.setEnableStopAfterNMinutes(true);
    s.setStopAfterNMinutes(45);
    s.setPauseAfterSilenceEnabled(true);
    s.setPauseAfterSilenceSec(7);
    s.setPauseAfterNSecondsRestartMode(MCsPL_ManagerPreprocessor::kRestartModeNewFile);
    s.setStopAfterSilenceEnabled(false);
    s.setStopAfterSilenceSec(90);
    const MCsPLPreprocessorParams p = MCsPLRecordingSetup::preprocessorParams(s);
    QCOMPARE(p.silenceThresholdDb, 31);
    QVERIFY(p.durationLimitOn);
    QCOMPARE(p.durationLimitMinutes, 45);
    QVERIFY(p.pauseAfterSilenceOn);
    QCOMPARE(p.pauseAfterSilenceSec, 7);
    QCOMPARE(p.pauseRestartMode, MCsPL_ManagerPreprocessor::kRestartModeNewFile);
    QVERIFY(!p.stopAfterSilenceOn);
    QCOMPARE(p.stopAfterSilenceSec, 90);
}

QTEST_GUILESS_MAIN(TestRecordingSetup)
#include "tst_recording_setup.moc"
