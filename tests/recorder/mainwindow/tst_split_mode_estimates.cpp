// The split-mode note's estimates: how long a file of a size limit records,
// how large a file of a time limit grows and how long a whole run of a total
// output limit lasts, for each kind of output format.
#include "recorder/app/MCsAppSettings.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsSplitModeEstimator.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

namespace {
// Fills only the encoding facts. The limit fields and the capture format keep their defaults, so a
// test that needs them sets them on the returned value, as notes() and captureFallbacks() do. In
// the rows below, kind 0 goes with lossy codecs, 1 with lossless compressed ones and 2 with
// uncompressed PCM; a bitrate of -1 means that none is known.
MCsSplitNoteInputs inputs(const QString &format, const QString &encoder, const QString &muxer, int kind, int bitrate,
                          bool vbr, int rate, int channels)
{
    MCsSplitNoteInputs in;
    in.format = format;
    in.encoder = encoder;
    in.muxer = muxer;
    in.codecKind = kind;
    in.bitrate = bitrate;
    in.vbr = vbr;
    in.sampleRate = rate;
    in.channels = channels;
    return in;
}

// Follows the first part of the note in each expected text, before the <br> lines about stopping
// and the total limit. The leading space belongs to the text, since the rows join the parts
// without adding one.
const QString kNoteTail = QStringLiteral(
    " To modify this, please click \"Settings\" -> \"File Length Limitation\" -> \"Limitation type\" to make changes.");
} // namespace

// Compares whole English sentences, so a changed wording, rounding or unit fails here as much as a
// changed formula. The tests share the installed language and the settings singleton, so a test
// that switches language has to switch it back for those that follow.
class TestSplitModeEstimates : public QObject
{
    Q_OBJECT
private slots:
    // As the program starts: the English texts with their plural forms.
    void initTestCase() { MCsPurlwavePro::applyLanguage(QStringLiteral("en")); }

    // Durations come from bytes * 8 / bitrate, sizes from seconds * bitrate / 8. The bitrate is
    // decimal (128 kbps is 128000 bits per second), while KB and MB are binary (1024 and 1048576
    // bytes).
    void estimates_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QString>("muxer");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("bitrate");
        QTest::addColumn<bool>("vbr");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("what"); // "file" bytes, "total" bytes, "size" seconds
        // The values streamed into a row must have exactly the column's type and order, hence the
        // qint64 casts on the plain numbers below.
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("text");

        const qint64 tenMiB = 10240LL * 1024;
        // 10485760 bytes * 8 / 128000 = 655.36 s, shown as 10:55.
        QTest::newRow("mp3 cbr, size limit") << "MP3" << "libmp3lame" << "mp3" << 0 << 128000 << false << 48000 << 2
            << "file" << tenMiB << "With the current settings (128 kbps), each file records about 10:55.";
        // VBR is taken as 25% to 140% of the nominal bitrate, here 32000 to 179200. The higher
        // bitrate gives the shorter time, so it supplies the first number: 83886080 bits / 179200
        // = 468 s (07:48), and / 32000 = 2621 s (43:41).
        QTest::newRow("mp3 vbr, size limit") << "MP3" << "libmp3lame" << "mp3" << 0 << 128000 << true << 48000 << 2
            << "file" << tenMiB
            << "With the current settings (VBR ~128 kbps), each file records approximately 07:48 to 43:41.";
        // For sizes the order is the other way round, the low bitrate coming first: 32000 * 60 / 8
        // = 240000 bytes (234.38 KB) and 179200 * 60 / 8 = 1344000 bytes (1.28 MB). Each end picks
        // its own unit.
        QTest::newRow("mp3 vbr, time limit") << "MP3" << "libmp3lame" << "mp3" << 0 << 128000 << true << 48000 << 2
            << "size" << qint64(60) << "The estimated size of each file is approximately 234.38 KB to 1.28 MB.";
        QTest::newRow("mp3 cbr, time limit") << "MP3" << "libmp3lame" << "mp3" << 0 << 128000 << false << 48000 << 2
            << "size" << qint64(60) << "The estimated size of each file is about 937.50 KB.";
        // 838860800 bits / 128000 = 6553.6 s. Seconds are cut off, not rounded, which gives :13
        // and not :14; the hours appear once the duration reaches one hour.
        QTest::newRow("mp3 cbr, total limit") << "MP3" << "libmp3lame" << "mp3" << 0 << 128000 << false << 48000 << 2
            << "total" << qint64(100) * 1048576 << "Estimated total duration is about 01:49:13.";
        QTest::newRow("mp3 vbr, total limit") << "MP3" << "libmp3lame" << "mp3" << 0 << 128000 << true << 48000 << 2
            << "total" << tenMiB << "Estimated total duration is approximately 07:48 to 43:41 (VBR 128 kbps).";
        // AAC is estimated below its nominal bitrate, at 55% to 75%: 128000 becomes 70400 to
        // 96000, printed as 70~96 kbps. That gives 873 s (14:33) to 1191 s (19:51).
        QTest::newRow("aac stereo, size limit") << "M4A" << "aac" << "ipod" << 0 << 128000 << false << 48000 << 2
            << "file" << tenMiB
            << "With the current settings (M4A average bitrate about 70~96 kbps, depends on audio content), each file "
               "records approximately 14:33 to 19:51.";
        QTest::newRow("aac stereo, time limit") << "M4A" << "aac" << "ipod" << 0 << 128000 << false << 48000 << 2
            << "size" << qint64(60)
            << "The estimated size of each file is approximately 515.63 KB to 703.13 KB (M4A average bitrate depends "
               "on audio content).";
        QTest::newRow("aac stereo, total limit") << "AAC" << "aac" << "adts" << 0 << 128000 << false << 48000 << 2
            << "total" << tenMiB
            << "Estimated total duration is approximately 14:33 to 19:51 (70~96 kbps average bitrate, depends on "
               "audio content).";
        // PCM needs no bitrate: 48000 Hz * 2 channels * 2 bytes = 192000 bytes per second, so 60 s
        // take 11520000 bytes, or 10.99 MB.
        QTest::newRow("wav s16 48k stereo, time limit") << "WAV" << "pcm_s16le" << "wav" << 2 << -1 << false << 48000
            << 2 << "size" << qint64(60) << "The estimated size of each file is about 10.99 MB.";
        QTest::newRow("wav s16 48k stereo, size limit") << "WAV" << "pcm_s16le" << "wav" << 2 << -1 << false << 48000
            << 2 << "file" << tenMiB
            << "With the current settings (WAV 48000 Hz / 2 ch, 1536 kbps), each file records about 00:54.";
        // 1048576 / 192000 = 5.46 s, cut to 00:05. The 1536 kbps in the text is 192000 * 8 / 1000.
        QTest::newRow("wav s16 48k stereo, total 1 MB") << "WAV" << "pcm_s16le" << "wav" << 2 << -1 << false << 48000
            << 2 << "total" << qint64(1048576)
            << "Estimated total duration is about 00:05 (WAV 48000 Hz / 2 ch, 1536 kbps).";
        // The capture format is unset here, so the sample width has to follow from the encoder:
        // 44100 * 1 channel * 3 bytes = 132300 bytes per second, and 3600 s of that are 454.22 MB.
        QTest::newRow("wav s24 mono, time limit") << "WAV" << "pcm_s24le" << "wav" << 2 << -1 << false << 44100 << 1
            << "size" << qint64(3600) << "The estimated size of each file is about 454.22 MB.";
        // Lossless sizes are a range of fractions of the PCM size. 176400 bytes per second over 60
        // s are 10.09 MB; 0.28 and 0.6 of that are 2.83 MB and 6.06 MB.
        QTest::newRow("flac 44.1k stereo, time limit") << "FLAC" << "flac" << "flac" << 1 << -1 << false << 44100 << 2
            << "size" << qint64(60)
            << "The estimated size of each file is approximately 2.83 MB to 6.06 MB (depending on audio content).";
        // The same fractions turned into time: 10485760 / 176400 = 59.4 s of plain PCM, divided by
        // 0.6 (99 s, 01:39) and by 0.28 (212 s, 03:32).
        QTest::newRow("flac 44.1k stereo, size limit") << "FLAC" << "flac" << "flac" << 1 << -1 << false << 44100 << 2
            << "file" << tenMiB
            << "With the current settings (FLAC lossless, 44100 Hz / 2 ch), each file records approximately 01:39 to "
               "03:32 (depending on audio content).";
        QTest::newRow("flac total") << "FLAC" << "flac" << "flac" << 1 << -1 << false << 44100 << 2
            << "total" << tenMiB
            << "Estimated total duration is approximately 01:39 to 03:32 (FLAC lossless, depends on audio content).";
        // The expected ends are 0.15 and 0.28 of 9600000 bytes, which is 48000 Hz * 2 channels * 1
        // byte * 100 s. The fractions differ from those of FLAC.
        QTest::newRow("tta ratios and 8 bits") << "TTA" << "tta" << "tta" << 1 << -1 << false << 48000 << 2
            << "size" << qint64(100)
            << "The estimated size of each file is approximately 1.37 MB to 2.56 MB (depending on audio content).";
        // On the same 9600000 bytes the ends are 0.16 and 0.26, so each lossless codec here has
        // its own pair of fractions.
        QTest::newRow("wavpack ratios") << "WV" << "wavpack" << "wv" << 1 << -1 << false << 48000 << 2
            << "size" << qint64(100)
            << "The estimated size of each file is approximately 1.46 MB to 2.38 MB (depending on audio content).";
        // With a bitrate of -1 a lossy format has nothing to calculate from, so the text says what
        // the result depends on instead of giving a number. The next two rows check the same for
        // both kinds of duration.
        QTest::newRow("lossy without bitrate, size") << "OPUS" << "libopus" << "opus" << 0 << -1 << false << 48000 << 2
            << "size" << qint64(60) << "The file size depends on the actual encoded bitrate.";
        QTest::newRow("lossy without bitrate, file") << "OPUS" << "libopus" << "opus" << 0 << -1 << false << 48000
            << 2 << "file" << tenMiB
            << "With the current settings (OPUS format), the per-file recording time depends on the actual encoded "
               "bitrate.";
        QTest::newRow("lossy without bitrate, total") << "OPUS" << "libopus" << "opus" << 0 << -1 << false << 48000
            << 2 << "total" << tenMiB << "Total duration depends on the actual encoded bitrate.";
        // A zero amount gives a message of its own, not a duration of 00:00 or a size of 0 KB,
        // even though the bitrate is known.
        QTest::newRow("no bytes") << "MP3" << "libmp3lame" << "mp3" << 0 << 128000 << false << 48000 << 2
            << "file" << qint64(0) << "Unable to estimate the recording duration.";
        QTest::newRow("no seconds") << "MP3" << "libmp3lame" << "mp3" << 0 << 128000 << false << 48000 << 2
            << "size" << qint64(0) << "Unable to estimate the file size.";
    }
    void estimates()
    {
        QFETCH(QString, format);
        QFETCH(QString, encoder);
        QFETCH(QString, muxer);
        QFETCH(int, kind);
        QFETCH(int, bitrate);
        QFETCH(bool, vbr);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(QString, what);
        QFETCH(qint64, amount);
        QFETCH(QString, text);
        const MCsSplitModeEstimator e(inputs(format, encoder, muxer, kind, bitrate, vbr, rate, channels));
        // The amount is in seconds for "size" and in bytes otherwise. The flag of
        // estimateDurationText picks the wording for the whole session instead of for each file.
        if (what == QLatin1String("size"))
            QCOMPARE(e.estimateFileSizeText(double(amount)), text);
        else
            QCOMPARE(e.estimateDurationText(amount, what == QLatin1String("total")), text);
    }

    // Checks the bitrates behind the sentences directly, in bits per second, where an error cannot
    // disappear in the rounding of the text.
    void bitrateRanges_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<int>("bitrate");
        QTest::addColumn<bool>("vbr");
        QTest::addColumn<int>("channels");
        QTest::addColumn<qint64>("lo");
        QTest::addColumn<qint64>("hi");
        QTest::newRow("aac stereo cbr") << "M4A" << "aac" << 128000 << false << 2 << qint64(70400) << qint64(96000);
        // 55% and 75% of 64000. Mono may go below 64000, unlike the stereo case in the next row.
        QTest::newRow("aac mono 64k") << "M4A" << "aac" << 64000 << false << 1 << qint64(35200) << qint64(48000);
        // The plain percentages would give 35200 to 48000, but stereo AAC is not estimated below
        // 64000, so both ends meet there.
        QTest::newRow("aac stereo 64k floor") << "AAC" << "aac" << 64000 << false << 2 << qint64(64000) << qint64(64000);
        // VBR widens the AAC range: the upper end is 96000 * 1.15 = 110400, and the lower end lies
        // at the 64000 of the row above.
        QTest::newRow("aac stereo vbr") << "M4A" << "aac" << 128000 << true << 2 << qint64(64000) << qint64(110400);
        QTest::newRow("mp3 cbr") << "MP3" << "libmp3lame" << 128000 << false << 2 << qint64(128000) << qint64(128000);
        QTest::newRow("mp3 vbr") << "MP3" << "libmp3lame" << 128000 << true << 2 << qint64(32000) << qint64(179200);
        // An unknown bitrate stays -1 at both ends and is not scaled by any percentage.
        QTest::newRow("no bitrate") << "MP3" << "libmp3lame" << -1 << false << 2 << qint64(-1) << qint64(-1);
    }
    void bitrateRanges()
    {
        QFETCH(QString, format);
        QFETCH(QString, encoder);
        QFETCH(int, bitrate);
        QFETCH(bool, vbr);
        QFETCH(int, channels);
        QFETCH(qint64, lo);
        QFETCH(qint64, hi);
        const auto range = MCsSplitModeEstimator(inputs(format, encoder, QString(), 0, bitrate, vbr, 48000, channels))
                               .bitrateRange();
        QCOMPARE(range.first, lo);
        QCOMPARE(range.second, hi);
    }

    // Capture parameters come from the settings, else from the capture
    // device, else 48000 Hz stereo 16-bit.
    void captureFallbacks()
    {
        // A rate and channel count of 0, an empty encoder and an unset capture format leave only
        // the last fallback: 48000 * 2 * 2 = 192000 bytes per second.
        MCsSplitNoteInputs in = inputs("WAV", "", "", 2, -1, false, 0, 0);
        QCOMPARE(MCsSplitModeEstimator(in).pcmBytesPerSecond(), 192000.0);
        // The settings values in the input are still 0, so the capture device's format now
        // decides: 16000 Hz * 1 channel * 32 bits = 512 kbps.
        in.capture.setSampleRate(16000);
        in.capture.setChannelCount(1);
        in.capture.setSampleFormat(QAudioFormat::Float);
        const MCsSplitModeEstimator e(in);
        QCOMPARE(e.rate(), 16000);
        QCOMPARE(e.channels(), 1);
        QCOMPARE(e.bits(), 32);
        QCOMPARE(e.pcmKbps(), qint64(512));
    }

    // A limitType of 0 limits each file by time and 1 by size; other values mean no slices. An
    // fflMode of 0 stops the recording at the per-file limit, 1 goes on in a new file.
    void notes_data()
    {
        QTest::addColumn<int>("limitType");
        QTest::addColumn<int>("fflMode");
        QTest::addColumn<bool>("totalLimit");
        QTest::addColumn<int>("totalMB");
        QTest::addColumn<QString>("note");
        const QString sizeHead = QStringLiteral(
            "Note: The current splitting mode is that each file cannot exceed <b>10.00 MB</b>. <b>With the current "
            "settings (128 kbps), each file records about 10:55.</b>");
        // 90 s at 128000 bits per second are 1440000 bytes, or 1.37 MB.
        const QString timeHead = QStringLiteral(
            "Note: The current splitting mode is that each file cannot exceed <b>90 seconds</b>. <b>With the current "
            "settings, each file records up to 01:30. The estimated size of each file is about 1.37 MB.</b>");
        QTest::newRow("size limit, new files") << 1 << 1 << false << 0 << sizeHead + kNoteTail;
        QTest::newRow("time limit, new files") << 0 << 1 << false << 0 << timeHead + kNoteTail;
        QTest::newRow("size limit, stop") << 1 << 0 << false << 0
            << sizeHead + kNoteTail + "<br>Recording will stop when a single file reaches <b>10.00 MB</b>.";
        // A total of 0 is raised to 1 MB before it is named or used: 8388608 bits / 128000 = 65.5
        // s, shown as 01:05.
        QTest::newRow("total limit 0 MB counts as 1") << 1 << 1 << true << 0
            << sizeHead + kNoteTail
                   + "<br>Total output for this session is limited to <b>1 MB</b>. Estimated total duration is about "
                     "01:05.";
        // The closing sentence about whichever limit comes first belongs only where both can end
        // the recording. The row above has a total limit too, but goes on in new files and lacks
        // it.
        QTest::newRow("stop and total") << 0 << 0 << true << 20
            << timeHead + kNoteTail
                   + "<br>Recording will stop when a single file reaches <b>90 seconds</b>.<br>Total output for this "
                     "session is limited to <b>20 MB</b>. Estimated total duration is about 21:50.<br>The recording "
                     "stops when either limit is reached first.";
        // Without slices there is no per-file limit to name or to stop at;
        // the session's total limit still holds.
        const QString unsliced = QStringLiteral(
            "Note: The current splitting mode does not split recordings: each recording is written to one file.");
        QTest::newRow("no slices") << 2 << 1 << false << 0 << unsliced + kNoteTail;
        QTest::newRow("no slices, stop at the limit") << 2 << 0 << false << 0 << unsliced + kNoteTail;
        QTest::newRow("no slices, total limit") << 2 << 0 << true << 20
            << unsliced + kNoteTail
                   + "<br>Total output for this session is limited to <b>20 MB</b>. Estimated total duration is about "
                     "21:50.";
        // A limit type outside the known values is treated like 2, not like a time or size limit.
        QTest::newRow("unknown kind, no slices") << 7 << 1 << false << 0 << unsliced + kNoteTail;
    }
    void notes()
    {
        QFETCH(int, limitType);
        QFETCH(int, fflMode);
        QFETCH(bool, totalLimit);
        QFETCH(int, totalMB);
        QFETCH(QString, note);
        // Both per-file limits are set for every row, so a note that used the wrong one would show
        // its value.
        MCsSplitNoteInputs in = inputs("MP3", "libmp3lame", "mp3", 0, 128000, false, 48000, 2);
        in.limitType = limitType;
        in.limitSizeKB = 10240;
        in.limitTimeSeconds = 90;
        in.fflMode = fflMode;
        in.totalLimit = totalLimit;
        in.totalLimitMB = totalMB;
        QCOMPARE(MCsSplitModeEstimator(in).noteText(), note);
    }

    // The installed FFmpeg's facts reach the note: WAV is uncompressed PCM.
    void realFormatFacts()
    {
        // Goes through the settings and not through inputs(), to check that the codec kind and
        // encoder are found from the format alone. The lower-case "wav" must come out as "WAV".
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setOutputFormat(QStringLiteral("wav"));
        s.setSampleRate(48000);
        s.setChannels(2);
        const MCsSplitNoteInputs in = MCsSplitNoteInputs::fromSettings(s, QAudioFormat());
        QCOMPARE(in.format, QStringLiteral("WAV"));
        QCOMPARE(in.codecKind, 2);
        QVERIFY(in.encoder.startsWith(QLatin1String("pcm_")));
        // Only the encoder's prefix is checked above; this size also fixes the width at 16 bits,
        // as 24 bits would give 16.48 MB.
        QCOMPARE(MCsSplitModeEstimator(in).estimateFileSizeText(60),
                 QStringLiteral("The estimated size of each file is about 10.99 MB."));
    }

    // In Arabic every number in the note stays before its Latin unit
    // ("192 kbps", "10.00 MB", "48000 Hz"), as the note is laid out right to left.
    void arabicNoteKeepsNumbersBeforeUnits_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("limitType");
        QTest::newRow("mp3, size limit") << 0 << 1;
        QTest::newRow("mp3, time limit") << 0 << 0;
        QTest::newRow("wav, size limit") << 2 << 1;
    }
    void arabicNoteKeepsNumbersBeforeUnits()
    {
        QFETCH(int, kind);
        QFETCH(int, limitType);
        MCsPurlwavePro::applyLanguage(QStringLiteral("ar"));
        // Runs even when a failed check returns early, so later rows and tests do not inherit
        // Arabic.
        const auto restore = qScopeGuard([] { MCsPurlwavePro::applyLanguage(QStringLiteral("en")); });
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        MCsSplitNoteInputs in = kind == 2 ? inputs("WAV", "pcm_s16le", "wav", 2, 0, false, 48000, 2)
                                          : inputs("MP3", "libmp3lame", "mp3", 0, 192000, false, 48000, 2);
        in.limitType = limitType;
        in.limitSizeKB = 5120;
        in.limitTimeSeconds = 90;
        in.fflMode = 0;
        in.totalLimit = true;
        in.totalLimitMB = 20;
        // The note is HTML. Going through a document removes the tags, so positions found in the
        // text are positions in the layout too.
        QTextDocument rich;
        rich.setHtml(MCsSplitModeEstimator(in).noteText());
        const QString text = rich.toPlainText();
        QTextLayout layout(text);
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Wide enough that the note does not wrap, so one line can answer for the position of
        // every match.
        line.setLineWidth(100000);
        layout.endLayout();
        static const QRegularExpression withUnit(QStringLiteral("(\\d[\\d.]*) (kbps|MB|KB|Hz|ch)\\b"));
        int found = 0;
        for (auto it = withUnit.globalMatch(text); it.hasNext(); ++found) {
            const QRegularExpressionMatch m = it.next();
            // Positions are visual, from the left: a number that the bidirectional layout moved
            // behind its unit would have the larger x. The unit is measured after its first
            // letter, because at the border between two directions a cursor can have two places.
            QVERIFY2(line.cursorToX(m.capturedStart(1)) < line.cursorToX(m.capturedStart(2) + 1),
                     qPrintable(m.captured(0) + QStringLiteral(" in ") + text));
        }
        // Without this a text in which the pattern matches nothing would pass, as the loop would
        // check nothing.
        QVERIFY2(found >= 2, qPrintable(text));
    }
};

QTEST_MAIN(TestSplitModeEstimates)
#include "tst_split_mode_estimates.moc"
