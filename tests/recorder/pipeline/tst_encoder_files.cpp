// File naming, collisions, unsafe names and the session's file list of the encoder;
// the output format list; the frame-to-file map.
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include "recorder/app/RecorderVocabulary.h"

#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/pipeline/MCsPL_AudioFileAutoEncoder.h"
#include "recorder/pipeline/MCsPL_Frame2FileSearchTool.h"
#include "support/PipelineTestSupport.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {
// Feeds generated tone blocks to the recording encoder and checks which files appear, what they
// decode to and what the session reports about them. An encoder case fills in the parameters,
// calls onStart, pushes blocks or bare commands, calls onStop and then looks at the finished
// files. The frame map is tested both through the encoder, which fills a map shared with the test,
// and directly with hand-made ranges. Name, extension and format queries are plain calls that need
// no recording. Each case builds its own objects and folders, so no state passes between them.
MCsPLEncoderConfig wavConfig()
{
    MCsPLEncoderConfig c;
    c.formatName = getFfmpegFormatName("WAV");
    c.extension = "wav";
    c.sampleRate = 48000;
    c.channels = 2;
    return c;
}

// A WAV encoder into dir that never slices; the cases set what they vary.
MCsPLEncoderParams wavInto(const QString &dir)
{
    MCsPLEncoderParams p;
    p.config = wavConfig();
    p.outputDir = dir;
    p.sliceMode = MCsPLEncoderParams::kSliceNone;
    return p;
}

// The caller picks the pipeline position, so a jump between two calls stands for frames that were
// dropped on the way. The result is returned unchecked because some cases expect a failure.
MCsPLIAudioProcessorResultPack pushTone(MCsPL_AudioFileAutoEncoder &enc, qint64 first, int frames)
{
    const QAudioFormat f = pcmFormat();
    return enc.process(first, frames, nullptr, NoCommand, false, toneBlock(first, frames, f), f);
}
} // namespace

// Qt Test finds the cases as private slots and runs a slot named X_data first to supply the rows
// for X, so both names of such a pair must change together.
class TestEncoderFiles : public QObject
{
    Q_OBJECT
private slots:
    void baseNames_data();
    void baseNames();
    void extensions_data();
    void extensions();
    void collisionSuffixes();
    void unsafeNamesStayInsideOutputFolder_data();
    void unsafeNamesStayInsideOutputFolder();
    void failedOpenIsNotListed();
    void fullDiskEndsWithItsReason();
    void nameTooLongEndsWithItsReason();
    void commandsCloseAndOpenFiles();
    void formatChangeStartsNewFile();
    void formatList();
    void formatQueries_data();
    void formatQueries();
    void frameMap();
    void droppedFramesAreGapsOfTheFile();
};

void TestEncoderFiles::baseNames_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("tmpl");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty template") << "" << "" << 0 << "20240305_140709_0000";
    // Square brackets are ordinary text here and stay in the name; the index is padded to four
    // digits, so 3 becomes 0003.
    QTest::newRow("default template") << "" << "[YYYY-MM-DD][hh-mm-ss]" << 3 << "[2024-03-05][14-07-09]_0003";
    QTest::newRow("prefix") << "Meeting " << "YYYY" << 12 << "Meeting 2024_0012";
    // Upper-case MM is the month and lower-case mm the minute: 14:07 on 5 March gives 07-03.
    QTest::newRow("case-sensitive") << "" << "mm-MM" << 0 << "07-03_0000";
    QTest::newRow("other text untouched") << "" << "Rec-YYYY x" << 0 << "Rec-2024 x_0000";
    QTest::newRow("slash in template") << "" << "a/b/YYYY" << 0 << "a_b_2024_0000";
    // Each slash becomes an underscore and the dots at the very front are dropped, so ../../2024
    // ends up as _.._2024.
    QTest::newRow("dot-dot prefix") << "../../" << "YYYY" << 0 << "_.._2024_0000";
    QTest::newRow("hidden name") << "" << ".YYYY" << 0 << "2024_0000";
    QTest::newRow("dots only prefix") << "..." << ".hh" << 0 << "14_0000";
    // Only dots at the front of the joined name are dropped. Stripping the template by itself
    // would give a.2024 instead of a...2024.
    QTest::newRow("dots inside kept") << "a." << "..YYYY" << 0 << "a...2024_0000";
    // Each of the seven characters after the bracket turns into its own underscore; the eighth
    // underscore is the one before the index.
    QTest::newRow("reserved characters") << "" << "../../x/[YYYY]:*?<>|\"" << 0 << "_.._x_[2024]________0000";
    QTest::newRow("backslash") << "x\\..\\" << "" << 1 << "x_.._20240305_140709_0001";
    QTest::newRow("terminal escape and line break")
        << "" << QString::fromUtf8("a\x01\x1b[31m\nb") << 0 << "a__[31m_b_0000";
    // Three control characters, two from the prefix and one from the template, give three
    // underscores: the replacement covers the joined text and does not merge neighbours.
    QTest::newRow("tab, delete, C1 control") << QString::fromUtf8("x\t\x7f") << QString(QChar(0x85)) + "YYYY" << 2
                                             << "x___2024_0002";
    // U+202E makes the text after it display reversed, so a name that kept it could appear to have
    // another extension.
    QTest::newRow("right-to-left override")
        << "" << QString(QChar(0x202E)) + "3pm.exe" << 0 << "_3pm.exe_0000";
    // The three marks and the embedding give four underscores before the year; the two isolates
    // give two after it, followed by the one before the index.
    QTest::newRow("marks, embeddings and isolates")
        << QString(QChar(0x200E)) + QChar(0x200F) + QChar(0x061C) << QString(QChar(0x202A)) + "YYYY" + QChar(0x2066)
               + QChar(0x2069)
        << 0 << "____2024___0000";
    QTest::newRow("letters of other scripts kept") << QString::fromUtf8("会议 ") << QString::fromUtf8("اجتماع-YYYY") << 0
                                                   << QString::fromUtf8("会议 اجتماع-2024_0000");
}

void TestEncoderFiles::baseNames()
{
    QFETCH(QString, prefix);
    QFETCH(QString, tmpl);
    QFETCH(int, index);
    QFETCH(QString, expected);
    // The parts all differ, so a mixed-up token shows in the result. The single digits prove zero
    // padding and hour 14 proves the 24-hour clock.
    const QDateTime start(QDate(2024, 3, 5), QTime(14, 7, 9));
    QCOMPARE(MCsPL_AudioFileAutoEncoder::baseFileName(prefix, tmpl, start, index), expected);
}

void TestEncoderFiles::extensions_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // A given extension wins over the format name and keeps its letter case.
    QTest::newRow("kept") << "M4A" << "ipod" << "M4A";
    QTest::newRow("pcm") << "pcm" << "" << "wav";
    QTest::newRow("PCM") << "PCM" << "" << "wav";
    // Characters that do not belong in an extension are removed, not replaced as in base names, so
    // a.b becomes ab.
    QTest::newRow("dot") << "a.b" << "" << "ab";
    QTest::newRow("nothing left") << "--" << "" << "bin";
    // The format name is used only when no extension is given; the row above, with neither left,
    // falls back to bin.
    QTest::newRow("from format") << "" << "mp3" << "mp3";
    QTest::newRow("separator") << "../x" << "" << "x";
}

void TestEncoderFiles::extensions()
{
    QFETCH(QString, ext);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(MCsPL_AudioFileAutoEncoder::fileExtension(ext, format), expected);
}

void TestEncoderFiles::collisionSuffixes()
{
    QTemporaryDir dir;
    MCsPLEncoderParams params = wavInto(dir.path());
    // Without a date token the file name is known in advance: name_0000.wav.
    params.namingTemplate = "name";
    MCsPL_AudioFileAutoEncoder enc(params);
    enc.onStart();
    // The names are taken after onStart but before the first block. That is early enough because
    // the encoder opens its file when data arrives, and it must then step past both to the suffix
    // _2.
    for (const QString &taken : {"name_0000.wav", "name_0000_1.wav"}) {
        QFile f(dir.filePath(taken));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    QCOMPARE(pushTone(enc, 0, 4800).resultType, qint32(ResultOk));
    enc.onStop();
    QCOMPARE(enc.sessionFiles(), QStringList{dir.filePath("name_0000_2.wav")});
    // The file that was there first must still hold its own bytes, which shows that it was neither
    // truncated nor overwritten.
    QFile kept(dir.filePath("name_0000.wav"));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("keep"));
    QCOMPARE(decodeAudioFile(enc.sessionFiles().first()).samples, qint64(4800));
}

void TestEncoderFiles::unsafeNamesStayInsideOutputFolder_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("tmpl");
    QTest::newRow("parent prefix") << "../" << "YYYY";
    QTest::newRow("deep parent template") << "" << "../../../tmp/evil-YYYY";
    QTest::newRow("absolute template") << "" << "/tmp/evil";
    QTest::newRow("dot-dot only") << ".." << "";
}

void TestEncoderFiles::unsafeNamesStayInsideOutputFolder()
{
    QFETCH(QString, prefix);
    QFETCH(QString, tmpl);
    QTemporaryDir parent;
    // The output folder sits one level below the temporary one and does not exist yet, so the
    // encoder has to create it, and a name that climbs one level would land in the parent, where
    // the last checks look.
    const QString out = parent.filePath("out");
    MCsPLEncoderParams params = wavInto(out);
    params.filePrefix = prefix;
    params.namingTemplate = tmpl;
    MCsPL_AudioFileAutoEncoder enc(params);
    enc.onStart();
    QCOMPARE(pushTone(enc, 0, 4800).resultType, qint32(ResultOk));
    enc.onStop();
    QCOMPARE(enc.sessionFiles().size(), 1);
    QCOMPARE(QFileInfo(enc.sessionFiles().first()).absolutePath(), QFileInfo(out).absoluteFilePath());
    // Only plain files are listed, so the output folder itself does not count.
    QCOMPARE(QDir(parent.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(decodeAudioFile(enc.sessionFiles().first()).ok);
}

void TestEncoderFiles::failedOpenIsNotListed()
{
    QTemporaryDir dir;
    // A plain file where the output folder should be: nothing can be created.
    const QString blocked = dir.filePath("blocked");
    // Opening for writing creates the file; it only has to exist, so it is closed again empty.
    QFile f(blocked);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    MCsPLEncoderParams params = wavInto(blocked);
    MCsPL_AudioFileAutoEncoder enc(params);
    enc.onStart();
    const auto r = pushTone(enc, 0, 4800);
    QCOMPARE(r.resultType, qint32(ResultFailed));
    QVERIFY2(r.message.startsWith("Failed to open output file: "), qPrintable(r.message));
    QCOMPARE(enc.sessionFiles(), QStringList());
    enc.onStop();
    QCOMPARE(enc.sessionTotalBytes(), qint64(0));
}

// A full disk ends the recording with what happened, not as a processing
// fault: a small tmpfs fills up under a WAV file.
void TestEncoderFiles::fullDiskEndsWithItsReason()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString mountPoint = dir.filePath("small");
    QVERIFY(QDir().mkpath(mountPoint));
    // 64 KiB hold about a third of a second of 48 kHz stereo.
    if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mountPoint}) != 0)
        QSKIP("mounting a small tmpfs is not allowed here (needs root)");
    // Locals are destroyed in reverse order: the encoder below goes first, then this guard
    // unmounts, then the temporary folder is removed. Declared after the encoder, the guard would
    // run while a file might still be open, and the unmount could fail as busy. It also runs when
    // a check returns early.
    auto unmount = qScopeGuard([&] { QProcess::execute("umount", {mountPoint}); });
    MCsPL_AudioFileAutoEncoder enc(wavInto(mountPoint));
    enc.onStart();
    MCsPLIAudioProcessorResultPack r;
    constexpr int kBlockFrames = 4800;
    constexpr int kMaxBlocks = 100; // 10 s: far more than fits
    // Stops at the first failure and keeps that result in r. If all 100 blocks succeeded, r would
    // still be ResultOk and the check after the loop would fail.
    for (int i = 0; i < kMaxBlocks; ++i) {
        r = pushTone(enc, qint64(i) * kBlockFrames, kBlockFrames);
        if (r.resultType != ResultOk)
            break;
    }
    QCOMPARE(r.resultType, qint32(ResultFailed));
    QVERIFY2(Recorder::isFileSystemReason(r.message), qPrintable(r.message));
    QVERIFY2(Recorder::fileSystemDetail(r.message).startsWith("The disk is full: " + mountPoint + "/"),
             qPrintable(r.message));
    enc.onStop();
}

// A name longer than the file system takes (here from a 300-byte pattern)
// ends the recording saying so, with nothing listed as written.
void TestEncoderFiles::nameTooLongEndsWithItsReason()
{
    QTemporaryDir dir;
    MCsPLEncoderParams params = wavInto(dir.path());
    params.namingTemplate = QString(300, QLatin1Char('a'));
    MCsPL_AudioFileAutoEncoder enc(params);
    enc.onStart();
    const auto r = pushTone(enc, 0, 4800);
    QCOMPARE(r.resultType, qint32(ResultFailed));
    QVERIFY2(Recorder::isFileSystemReason(r.message), qPrintable(r.message));
    QVERIFY2(Recorder::fileSystemDetail(r.message).startsWith("The file name is too long: "), qPrintable(r.message));
    QCOMPARE(enc.sessionFiles(), QStringList());
    enc.onStop();
    // The folder must be empty too: the failed open leaves no partial file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestEncoderFiles::commandsCloseAndOpenFiles()
{
    QTemporaryDir dir;
    // The test holds the map together with the encoder parameters, so it can read the ranges after
    // the stop.
    auto map = QSharedPointer<MCsPL_Frame2FileSearchTool>::create();
    MCsPLEncoderParams params = wavInto(dir.path());
    params.frameMap = map;
    MCsPL_AudioFileAutoEncoder enc(params);
    enc.onStart();
    const QAudioFormat f = pcmFormat();
    QCOMPARE(pushTone(enc, 0, 4800).resultType, qint32(ResultOk));
    // A command can come without audio: position -1, zero frames and an empty block.
    QCOMPARE(enc.process(-1, 0, nullptr, StopAndCloseCurrentFile, false, {}, f).resultType, qint32(ResultOk));
    QCOMPARE(enc.sessionFiles().size(), 1);
    // Data without StartWithNewFile opens the next file by itself.
    QCOMPARE(pushTone(enc, 9600, 4800).resultType, qint32(ResultOk));
    QCOMPARE(enc.process(-1, 0, nullptr, StartWithNewFile, false, {}, f).resultType, qint32(ResultOk));
    // A file that got no data keeps no range in the map.
    enc.onStop();
    // The third file was opened by the command alone. It is listed in the session although it
    // holds no audio, so there are three files but only two map entries.
    const QStringList files = enc.sessionFiles();
    QCOMPARE(files.size(), 3);
    QVERIFY(files[0].endsWith("_0000.wav") && files[1].endsWith("_0001.wav") && files[2].endsWith("_0002.wav"));
    const auto entries = map->entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].first, qint64(0));
    QCOMPARE(entries[0].end, qint64(4800));
    QCOMPARE(entries[1].first, qint64(9600));
    QCOMPARE(entries[1].end, qint64(14400));
    // Two blocks of 4800 frames at 48 kHz make 0.2 s; the skipped frames 4800 to 9600 do not count
    // as recorded time.
    QCOMPARE(enc.sessionTotalSeconds(), 0.2);
}

void TestEncoderFiles::formatChangeStartsNewFile()
{
    QTemporaryDir dir;
    MCsPLEncoderParams params = wavInto(dir.path());
    MCsPL_AudioFileAutoEncoder enc(params);
    enc.onStart();
    QCOMPARE(pushTone(enc, 0, 4800).resultType, qint32(ResultOk));
    // The input changes to 44.1 kHz mono while the configured output stays 48 kHz stereo. The 4410
    // frames last 0.1 s, so the second file should hold about 4800 frames; the 2 ms tolerance
    // leaves 96 frames for the resampling.
    const QAudioFormat mono = pcmFormat(44100, 1);
    QCOMPARE(enc.process(4800, 4410, nullptr, NoCommand, false, toneBlock(0, 4410, mono), mono).resultType,
             qint32(ResultOk));
    enc.onStop();
    QCOMPARE(enc.sessionFiles().size(), 2);
    const DecodedAudio second = decodeAudioFile(enc.sessionFiles()[1]);
    QCOMPARE(second.sampleRate, 48000);
    QCOMPARE(second.channels, 2);
    QVERIFY(std::abs(second.seconds() - 0.1) < 0.002);
}

void TestEncoderFiles::formatList()
{
    const QList<MCsAudioFileFormat> list = getSupportedAudioFileFormats();
    QStringList names;
    for (const auto &f : list)
        names << f.extUpper;
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(names, sorted);
    // A set drops duplicates, so equal sizes mean that no format is listed twice.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const QString &must : {"MP3", "M4A", "AAC", "FLAC", "WAV", "OGG"})
        QVERIFY2(names.contains(must), qPrintable(must));
    for (const QString &never : {"MP4", "MKV", "OPUS", "WAVE", "MOV", "NULL", "S16LE", "PCM"})
        QVERIFY2(!names.contains(never), qPrintable(never));
    for (const auto &f : list) {
        // Every entry must really be writable and readable by this FFmpeg.
        const AVCodec *enc = avcodec_find_encoder_by_name(f.encoderName.toUtf8().constData());
        QVERIFY2(enc, qPrintable(f.extUpper));
        // The decoder is looked up by codec id, not by name, because FFmpeg's encoder and decoder
        // for one codec can have different names. The check above must come first, since enc is
        // dereferenced here.
        QVERIFY(avcodec_find_decoder(enc->id));
    }
}

void TestEncoderFiles::formatQueries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("supported");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("bitrateCount");
    QTest::addColumn<QList<int>>("channels");
    QTest::addColumn<bool>("vbr");
    QTest::newRow("wav, blanks and case") << "  wav " << true << 2 << 0 << QList<int>{1, 2, 4, 6, 8} << false;
    // Only the supported column matters in this row; the test returns before it reads the others.
    QTest::newRow("leading dots") << "..mp3" << true << 0 << 0 << QList<int>{1, 2} << false;
    QTest::newRow("mp3") << "MP3" << true << 0 << 14 << QList<int>{1, 2} << true;
    QTest::newRow("flac") << "flac" << true << 1 << 0 << QList<int>{1, 2, 4, 6, 8} << false;
    // An unknown name still gets default answers, including the same kind as MP3, so these queries
    // cannot tell whether a format is supported.
    QTest::newRow("unlisted") << "XYZ" << false << 0 << 11 << QList<int>{1, 2} << false;
}

void TestEncoderFiles::formatQueries()
{
    QFETCH(QString, name);
    QFETCH(bool, supported);
    QFETCH(int, kind);
    QFETCH(int, bitrateCount);
    QFETCH(QList<int>, channels);
    QFETCH(bool, vbr);
    QCOMPARE(isSupportedAudioFileFormat(name), supported);
    if (name.startsWith(".."))
        return; // the dots are accepted only by the support check
    QCOMPARE(getCodecTypeOfFormat(name), kind);
    QCOMPARE(getSupportedBitrates(name).size(), bitrateCount);
    QCOMPARE(getSupportedChannelCounts(name), channels);
    QCOMPARE(isVbrSupported(name), vbr);
    // The 14 sample rates are checked only for the WAV and FLAC rows, whose kind is not 0.
    if (kind != 0)
        QCOMPARE(getSupportedSampleRates(name).size(), 14);
}

void TestEncoderFiles::frameMap()
{
    MCsPL_Frame2FileSearchTool map;
    // A range whose end lies before its start is ignored.
    map.addFileRange(100, 50, "x");
    QVERIFY(map.entries().isEmpty());
    map.addFileRange(0, 10, "a");
    map.addFileRange(20, 30, "b");
    // Ranges and queries include their start but not their end: "a" stops before frame 10 and "b"
    // begins at 20, so neither meets 10 to 20.
    QCOMPARE(map.findFiles(10, 20), QStringList());
    // Adding a known path again widens its entry. With the end at 11, frame 10 belongs to "a" and
    // the same query finds it.
    map.addFileRange(0, 11, "a");
    QCOMPARE(map.findFiles(10, 20), QStringList{"a"});
    // A separate range of the same path also joins the existing entry, which now runs from 0 to 50
    // around "b".
    map.addFileRange(40, 50, "a");
    QCOMPARE(map.entries().size(), 2);
    QCOMPARE(map.entries()[0].end, qint64(50));
    QCOMPARE(map.findFiles(25, 45), (QStringList{"a", "b"}));
    // An empty query finds nothing, even though frame 5 lies inside "a".
    QCOMPARE(map.findFiles(5, 5), QStringList());
    // The null check turns a missing encoder into a failed comparison instead of a crash.
    QCOMPARE(findEncoderForFormat("WMA") ? QString(findEncoderForFormat("WMA")->name) : QString(), QString("wmav2"));
    QVERIFY(!findEncoderForFormat(""));
}

// Blocks the pre-processor dropped during a silence pause leave the file's
// pipeline range with a hole: the map keeps it, so the file's own time of a
// pipeline frame skips it.
void TestEncoderFiles::droppedFramesAreGapsOfTheFile()
{
    QTemporaryDir dir;
    auto map = QSharedPointer<MCsPL_Frame2FileSearchTool>::create();
    MCsPLEncoderParams params = wavInto(dir.path());
    params.frameMap = map;
    MCsPL_AudioFileAutoEncoder enc(params);
    enc.onStart();
    QCOMPARE(pushTone(enc, 0, 4800).resultType, qint32(ResultOk));
    QCOMPARE(pushTone(enc, 4800, 4800).resultType, qint32(ResultOk));
    // 9600..19200 dropped, then two more blocks, the second after another hole.
    QCOMPARE(pushTone(enc, 19200, 4800).resultType, qint32(ResultOk));
    QCOMPARE(pushTone(enc, 28800, 2400).resultType, qint32(ResultOk));
    enc.onStop();
    // Three blocks of 4800 frames and one of 2400 make 16800 samples; the holes are not filled
    // with silence.
    QCOMPARE(decodeAudioFile(enc.sessionFiles().first()).samples, qint64(16800));
    const auto entries = map->entries();
    QCOMPARE(entries.size(), 1);
    const MCsPL_Frame2FileSearchTool::Entry &e = entries.first();
    QCOMPARE(e.first, qint64(0));
    // The range ends where the last block does, 28800 + 2400, so it is longer than the audio by
    // the two gaps of 9600 and 4800 frames.
    QCOMPARE(e.end, qint64(31200));
    QCOMPARE(e.gaps.size(), 2);
    QCOMPARE(e.gaps[0].first, qint64(9600));
    QCOMPARE(e.gaps[0].end, qint64(19200));
    QCOMPARE(e.gaps[1].first, qint64(24000));
    QCOMPARE(e.gaps[1].end, qint64(28800));
    // Pairs of pipeline frame and expected file frame. Frame 20000 lies past the first gap and
    // gives 20000 - 9600 = 10400; frame 15000 lies inside it and stays at 9600, where the gap
    // began. Positions outside the range are held at 0 and at 31200 - 14400 = 16800.
    const QList<QPair<qint64, qint64>> fileFrames = {
        {-5, 0},         {0, 0},          {9000, 9000},   {9600, 9600},  {15000, 9600},
        {19200, 9600},   {20000, 10400},  {24000, 14400}, {28800, 14400}, {31200, 16800},
        {99999, 16800}};
    for (const auto &[pipelineFrame, fileFrame] : fileFrames)
        QCOMPARE(MCsPL_Frame2FileSearchTool::fileFrameAt(e, pipelineFrame), fileFrame);

    // Two ranges of one path: what lies between them is a gap as well.
    MCsPL_Frame2FileSearchTool two;
    two.addFileRange(0, 10, "a", {{2, 4}});
    two.addFileRange(20, 30, "a", {{25, 40}});
    const auto joined = two.entries();
    QCOMPARE(joined.size(), 1);
    QCOMPARE(joined[0].first, qint64(0));
    QCOMPARE(joined[0].end, qint64(30));
    // The given gaps (the second clipped to its range) and the hole between.
    QList<QPair<qint64, qint64>> gaps;
    // Plain pairs let the whole gap list be compared at once, order included.
    for (const auto &g : joined[0].gaps)
        gaps.append({g.first, g.end});
    QCOMPARE(gaps, (QList<QPair<qint64, qint64>>{{2, 4}, {10, 20}, {25, 30}}));
    // The end of the joined range, less gaps of 2, 10 and 5 frames, gives 30 - 17 = 13.
    QCOMPARE(MCsPL_Frame2FileSearchTool::fileFrameAt(joined[0], 30), qint64(13));
}

// This main creates a QCoreApplication, so the test runs without a display. The .moc include after
// it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestEncoderFiles)
#include "tst_encoder_files.moc"
