// How the recorder's settings become a recording's encoder and pre-processor.
#include <QtTest>

#include "recorder/app/MCsAppSettings.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/pipeline/MCsPLRecordingSetup.h"
#include "support/PipelineTestSupport.h"

#include <QSettings>
#include <QTemporaryDir>

namespace {
// These two names must reach both setStoreNames and the QSettings objects opened directly below,
// or the tests would clear and fill one store while the settings object read another.
const char *const kOrg = "Vaskel Laboratory";
const char *const kApp = "PurlwaveXRecordingSetupTest";
} // namespace

// The slots share one MCsAppSettings instance, and nothing resets it between slots or data rows. A
// value set by an earlier slot stays until a setter or load() replaces it, so a test has to set
// each setting its checks depend on.
class TestRecordingSetup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void encoderConfig_data();
    void encoderConfig();
    void slicingAndLimits_data();
    void slicingAndLimits();
    void preprocessorRules();
    void storedLimitThatWouldSliceEveryBlock_data();
    void storedLimitThatWouldSliceEveryBlock();
    void fileNameTooLong_data();
    void fileNameTooLong();
    void taskTagsNameOnlyScheduledRuns_data();
    void taskTagsNameOnlyScheduledRuns();
};

void TestRecordingSetup::initTestCase()
{
    // A store of this test's own, before the settings object reads one.
    MCsAppSettings::setStoreNames(QLatin1String(kOrg), QLatin1String(kApp));
    // Keys left by a run that ended before cleanupTestCase would otherwise be picked up by the
    // load() below.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(kOrg), QLatin1String(kApp)).clear();
    MCsAppSettings::instance().load();
}

void TestRecordingSetup::cleanupTestCase()
{
    // storedLimitThatWouldSliceEveryBlock writes to this store directly, so its last row would
    // outlive the test program without this.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(kOrg), QLatin1String(kApp)).clear();
}

void TestRecordingSetup::encoderConfig_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<bool>("knownToFfmpeg");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("kbps");
    QTest::newRow("MP3 192k") << "MP3" << 192000 << true << "mp3" << 192;
    // Integer division by 1000: 128999 gives 128, not the nearest value, 129.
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
    // Rate, channels and VBR are the same for every row; only the format and bit rate vary.
    s.setSampleRate(44100);
    s.setChannels(1);
    s.setVbrEnabled(true);
    const MCsPLEncoderConfig c = MCsPLRecordingSetup::encoderConfig(s);
    // The check for a non-empty name matters: if the lookup and the config both gave an empty
    // name, a plain comparison would call them equal and count the format as known.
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
    // The size limit is expected in bytes even though this row slices by time: 5120 KB becomes
    // 5242880. Size and time are both carried over, and the mode says which one counts.
    QTest::newRow("by time, new file") << 0 << 5120 << 180 << 1 << false << 0 << qint64(5120) * 1024 << true << qint64(0);
    // The total limit is off here, so the stored 50 MB must not leak through; a session limit of 0
    // stands for none.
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
    // No encoder is opened in this test, so the path is only compared and never written to.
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
    // The setting's number is passed on unchanged, so the values of the limit type and of the
    // encoder's slice mode have to stay in step.
    QCOMPARE(p.sliceMode, limitType);
    QCOMPARE(p.sliceBytes, sliceBytes);
    QCOMPARE(p.sliceSeconds, double(seconds));
    QCOMPARE(p.newFileAfterSlice, newFile);
    QCOMPARE(p.sessionLimitMB, sessionMB);
    // Shared pointers compare by address, so this proves that the encoder fills the caller's own
    // map and not a copy.
    QCOMPARE(p.frameMap, map);
}

void TestRecordingSetup::preprocessorRules()
{
    MCsAppSettings &s = MCsAppSettings::instance();
    // The numbers in this test all differ (31, 45, 7, 90), so two fields swapped in the mapping
    // would show up.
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
    // A rule that is switched off still carries its seconds; the flag alone decides whether it
    // applies.
    QVERIFY(!p.stopAfterSilenceOn);
    QCOMPARE(p.stopAfterSilenceSec, 90);
}

// A stored file length no user could have chosen loads as the default, so a
// recording from such a store writes one file instead of one per block.
void TestRecordingSetup::storedLimitThatWouldSliceEveryBlock_data()
{
    QTest::addColumn<int>("limitType");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("stored");
    // The enum is cast because the column is declared as int, and Qt Test insists that the type of
    // a value matches its column exactly.
    QTest::newRow("by time, 0 s") << int(Recorder::SliceByTime) << "LimitTimeSeconds" << 0;
    QTest::newRow("by time, -1 s") << int(Recorder::SliceByTime) << "LimitTimeSeconds" << -1;
    QTest::newRow("by size, -1 KB") << int(Recorder::SliceBySize) << "LimitSizeKB" << -1;
    QTest::newRow("by size, 0 KB") << int(Recorder::SliceBySize) << "LimitSizeKB" << 0;
}

void TestRecordingSetup::storedLimitThatWouldSliceEveryBlock()
{
    QFETCH(int, limitType);
    QFETCH(QString, key);
    QFETCH(int, stored);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    {
        // The raw value goes straight into the store, past the setters, so that load() is what has
        // to deal with it. The inner scope closes this object before the settings are read.
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(kOrg), QLatin1String(kApp));
        // Clears the key of the row before; otherwise a bad time limit would still be there when
        // the size rows run.
        store.clear();
        store.setValue(QStringLiteral("Audio/OutputFormat"), QStringLiteral("WAV"));
        store.setValue(QStringLiteral("Audio/OutputDirectory"), out.path());
        store.setValue(QStringLiteral("Audio/LimitType"), limitType);
        store.setValue(QStringLiteral("Audio/FflMode"), 1); // a new file after each slice
        store.setValue(QStringLiteral("Audio/") + key, stored);
        store.sync();
    }
    MCsAppSettings &s = MCsAppSettings::instance();
    s.load();
    MCsPL_AudioFileAutoEncoder enc(MCsPLRecordingSetup::encoderParams(s, {}));
    enc.onStart();
    // Three seconds in blocks of 100 ms.
    constexpr int kBlockFrames = 4800;
    const QAudioFormat f = pcmFormat();
    // Thirty blocks of 4800 frames at 4 bytes a frame are 576000 bytes. The default limits have to
    // lie above that and above three seconds for a single file to result.
    for (int i = 0; i < 30; ++i) {
        const qint64 first = qint64(i) * kBlockFrames;
        QCOMPARE(enc.process(first, kBlockFrames, nullptr, NoCommand, false, toneBlock(first, kBlockFrames, f), f)
                     .resultType,
                 qint32(ResultOk));
    }
    enc.onStop();
    QCOMPARE(enc.sessionFiles().size(), 1);
    // Counts what is really on disk, which also catches a file the encoder made but did not list.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 1);
}

// A prefix and naming pattern that give a file name of more than 255 bytes
// (the number and the extension included) are refused before a recording.
void TestRecordingSetup::fileNameTooLong_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("refused");
    // "_0000" and ".wav" add 9 bytes.
    QTest::newRow("255 bytes in all") << "WAV" << "" << QString(246, QLatin1Char('a')) << false;
    // 247 + 9 = 256, one byte over the limit.
    QTest::newRow("256 bytes in all") << "WAV" << "" << QString(247, QLatin1Char('a')) << true;
    QTest::newRow("a 256-byte pattern") << "MP3" << "" << QString(256, QLatin1Char('a')) << true;
    // The pattern alone would fit (240 + 9 = 249); the ten bytes of prefix bring it to 259.
    QTest::newRow("the prefix counts") << "WAV" << QString(10, QLatin1Char('p')) << QString(240, QLatin1Char('a'))
                                       << true;
    // This letter takes two bytes in UTF-8: 124 * 2 + 9 = 257 bytes, though the name has only 133
    // characters.
    QTest::newRow("bytes, not characters") << "WAV" << "" << QString(124, QChar(0x00E9)) << true;
    // 100 * 2 + 9 = 209 bytes, so non-ASCII letters alone are no ground for refusal.
    QTest::newRow("short multi-byte name") << "WAV" << "" << QString(100, QChar(0x00E9)) << false;
    // "_0000" and ".flac" add 10 bytes, so the 246 letters that just fit as WAV come to 256 here.
    QTest::newRow("FLAC's longer extension") << "FLAC" << "" << QString(246, QLatin1Char('a')) << true;
}

void TestRecordingSetup::fileNameTooLong()
{
    QFETCH(QString, format);
    QFETCH(QString, prefix);
    QFETCH(QString, pattern);
    QFETCH(bool, refused);
    MCsAppSettings &s = MCsAppSettings::instance();
    s.setOutputFormat(format);
    s.setFilePrefix(prefix);
    s.setNamingConvention(pattern);
    // None of the patterns holds a date or time tag, so this moment has no effect on the length.
    const QDateTime start(QDate(2026, 12, 15), QTime(10, 30, 0));
    const QString problem = MCsPLRecordingSetup::fileNameProblem(s, start);
    if (refused)
        QVERIFY2(problem.startsWith(QStringLiteral("The file name is too long: ")), qPrintable(problem));
    else
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// A scheduled run's files are named by its task (the name made safe for a
// file name) and their number; a recording started by hand with the same
// pattern keeps the tags as text, as it always has.
void TestRecordingSetup::taskTagsNameOnlyScheduledRuns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("scheduled");
    QTest::addColumn<QStringList>("files");
    // A [Counter] tag puts the number where it stands, and no "_0000" is added at the end. The
    // slash and the question mark of the task name each become an underscore.
    QTest::newRow("scheduled: name and counter")
        << "[TaskName]-[Counter]" << true << QStringList{"Morning_news_-0000.wav", "Morning_news_-0001.wav"};
    QTest::newRow("by hand: name and counter") << "[TaskName]-[Counter]" << false
                                               << QStringList{"[TaskName]-[Counter]_0000.wav",
                                                              "[TaskName]-[Counter]_0001.wav"};
    // Without [Counter] the number is appended as usual. The double underscore is the replaced
    // question mark followed by the separator of "_0000".
    QTest::newRow("scheduled: name only")
        << "rec [TaskName]" << true << QStringList{"rec Morning_news__0000.wav", "rec Morning_news__0001.wav"};
    QTest::newRow("by hand: name only") << "rec [TaskName]" << false
                                        << QStringList{"rec [TaskName]_0000.wav", "rec [TaskName]_0001.wav"};
    QTest::newRow("scheduled: counter only") << "c[Counter]" << true << QStringList{"c0000.wav", "c0001.wav"};
    QTest::newRow("by hand: counter only") << "c[Counter]" << false
                                           << QStringList{"c[Counter]_0000.wav", "c[Counter]_0001.wav"};
}

void TestRecordingSetup::taskTagsNameOnlyScheduledRuns()
{
    QFETCH(QString, pattern);
    QFETCH(bool, scheduled);
    QFETCH(QStringList, files);
    QTemporaryDir out;
    QVERIFY(out.isValid());
    // The name is set for the rows started by hand as well, so they show that the scheduled flag,
    // not a missing name, keeps the tags as text.
    MCsPLRecordingSetup::setScheduledTaskName(QStringLiteral("Morning/news?"));
    MCsAppSettings &s = MCsAppSettings::instance();
    s.setOutputFormat(QStringLiteral("WAV"));
    s.setOutputDirectory(out.path());
    s.setFilePrefix(QString());
    s.setNamingConvention(pattern);
    s.setLimitType(Recorder::SliceBySize);
    // 40 KB is 40960 bytes and a block is 19200, so three blocks (57600 bytes) already pass the
    // limit and the second file comes early.
    s.setLimitSizeKB(40);
    s.setFflMode(1); // a new file after each slice
    s.setLimitOutputFolderTotalSize(false);
    // The same flag goes to the name check and to encoderParams, so the name that is checked is
    // the one that will be written.
    QVERIFY(MCsPLRecordingSetup::fileNameProblem(s, QDateTime::currentDateTime(), scheduled).isEmpty());
    MCsPL_AudioFileAutoEncoder enc(MCsPLRecordingSetup::encoderParams(s, {}, scheduled));
    enc.onStart();
    // Blocks of 100 ms until the second file is open.
    constexpr int kBlockFrames = 4800;
    const QAudioFormat f = pcmFormat();
    // Stops as soon as the second file is listed, since a third would break the exact comparison
    // below. The bound of 100 blocks ends the loop if slicing never happens.
    for (int i = 0; i < 100 && enc.sessionFiles().size() < files.size(); ++i) {
        const qint64 first = qint64(i) * kBlockFrames;
        QCOMPARE(enc.process(first, kBlockFrames, nullptr, NoCommand, false, toneBlock(first, kBlockFrames, f), f)
                     .resultType,
                 qint32(ResultOk));
    }
    enc.onStop();
    // Sorted by name, so the order in which the directory returns its entries cannot matter; the
    // list must match with nothing extra.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files, QDir::Name), files);
}

// The guiless main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestRecordingSetup)
#include "tst_recording_setup.moc"
