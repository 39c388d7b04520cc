/*
 * Checks the player's subtitles from text to label: reading a time stamp, splitting a file into
 * cues, choosing the file that belongs to a track, and showing the cue for a position. The parsing
 * tests call static functions on plain strings. The others write audio and subtitle files with the
 * same base name into a temporary directory, open a player on them and feed it positions directly,
 * so nothing has to play and no clock is involved.
 */
#include "support/PlayerTestMedia.h"

#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/player/MCsAudioPlayerDialogForm.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace PlayerTestMedia;
using Cue = MCsAudioPlayerDialog::SubtitleCue;

class TestSubtitles : public QObject
{
    Q_OBJECT
private:
    // Shared by all tests and rows, so a subtitle file left here would be found again by a later
    // player on the same track name.
    QTemporaryDir m_dir;

    // Creates the track on first use and returns the same file afterwards, so rows can ask for one
    // name repeatedly.
    QString audio(const QString &name)
    {
        const QString p = m_dir.filePath(name);
        if (!QFileInfo::exists(p))
            writeFile(p, wavBytes(WavSpec{}, sine16(48000, 2, 440, 0.2)));
        return p;
    }
    void text(const QString &name, const QByteArray &content) { QVERIFY(writeFile(m_dir.filePath(name), content)); }

private slots:
    void times_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("ms");
        // 1 min 2 s 345 ms is 60000 + 2000 + 345 = 62345.
        QTest::newRow("SubRip") << "00:01:02,345" << qint64(62345);
        QTest::newRow("one fraction digit is tenths") << "00:00:01.5" << qint64(1500);
        QTest::newRow("two fraction digits") << "00:00:01,25" << qint64(1250);
        // Digits past the third are cut: .2345 counts as 234 ms.
        QTest::newRow("four fraction digits") << "00:00:01,2345" << qint64(1234);
        QTest::newRow("WebVTT without hours") << "01:02.500" << qint64(62500);
        QTest::newRow("WebVTT with cue settings") << " 00:00:05.000 align:start line:0" << qint64(5000);
        QTest::newRow("hours") << "1:00:00.000" << qint64(3600000);
        // Unreadable text gives 0, the same value as a real time of zero.
        QTest::newRow("no time") << "soon" << qint64(0);
    }
    void times()
    {
        QFETCH(QString, text);
        QFETCH(qint64, ms);
        QCOMPARE(MCsAudioPlayerDialog::parseSrtTime(text), ms);
    }

    void cueTables_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("expected"); // start-end:text, cues separated by '|'
        QTest::newRow("SubRip as the recorder writes it")
            << "1\n00:00:01,000 --> 00:00:02,500\nHello\n\n2\n00:00:03,000 --> 00:00:04,000\nWorld\n\n"
            << "1000-2500:Hello|3000-4000:World";
        QTest::newRow("CRLF line ends")
            << "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nWorld\r\n"
            << "1000-2500:Hello|3000-4000:World";
        QTest::newRow("number 12, and a block without number")
            << "12\n00:00:01,000 --> 00:00:02,500\nA\n\n00:00:05,000 --> 00:00:06,000\nB\n"
            << "1000-2500:A|5000-6000:B";
        QTest::newRow("two-line cue") << "1\n00:00:01,000 --> 00:00:02,000\nline one\nline two\n"
                                      << "1000-2000:line one\nline two";
        // The WEBVTT header is a block without a time line and must not become a cue. The end time
        // 00:01:01.5 gives 61500, with the setting after it ignored.
        QTest::newRow("WebVTT, times with and without hours")
            << "WEBVTT\n\n00:01.000 --> 00:02.500\nShort\n\n00:01:00.250 --> 00:01:01.5 align:start\nLong\n"
            << "1000-2500:Short|60250-61500:Long";
        // Block 1 lacks a proper arrow, block 2 has no text and block 3 has two arrows. Each is
        // dropped on its own, so block 4 is still read.
        QTest::newRow("malformed blocks skipped")
            << "1\n00:00:01,000 -> 00:00:02,000\nno arrow\n\n2\n00:00:03,000 --> 00:00:04,000\n\n"
               "3\n00:00:05,000 --> 00:00:06,000 --> x\nthree parts\n\n4\n00:00:07,000 --> 00:00:08,000\nok\n"
            << "7000-8000:ok";
    }
    void cueTables()
    {
        QFETCH(QString, content);
        QFETCH(QString, expected);
        QStringList got;
        for (const Cue &c : MCsAudioPlayerDialog::parseSubtitleText(content))
            got.append(QStringLiteral("%1-%2:%3").arg(c.startMs).arg(c.endMs).arg(c.text));
        QCOMPARE(got.join(QLatin1Char('|')), expected);
    }

    // The label follows a position sequence (as the progress clock drives it).
    void followsPosition_data()
    {
        QTest::addColumn<QByteArray>("srt");
        QTest::addColumn<QString>("steps"); // ms=text;...
        const QByteArray close = "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:02,050 --> 00:00:03,000\nB\n";
        const QByteArray apart = "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:05,000 --> 00:00:06,000\nB\n";
        // A cue stays a little past its end: A ends at 2000 and still shows at 2030, but B takes
        // over at its start, 2050, without waiting for that tail. B ends at 3000, shows at 3079
        // and is gone at 3100.
        QTest::newRow("close cues") << close << "500=;1500=A;2030=A;2050=B;3079=B;3100=";
        // The last steps go backwards, from B into A and then to 900, before the first cue, where
        // the label must be empty.
        QTest::newRow("gap beyond the window") << apart << "1500=A;2079=A;2100=;5500=B;1500=A;900=";
        QTest::newRow("seek back into an earlier cue") << apart << "5500=B;1200=A;4000=";
    }
    void followsPosition()
    {
        QFETCH(QByteArray, srt);
        QFETCH(QString, steps);
        const QString track = audio(QStringLiteral("talk.wav"));
        // Has to be on disk before the player is built, because its constructor already loads the
        // cues for the first track.
        text(QStringLiteral("talk.srt"), srt);
        MCsAudioPlayerDialog player(nullptr, {track});
        QLabel *label = player.form()->lblSubtitle;
        QCOMPARE(player.cues().size(), 2);
        // With cues loaded but no position given yet, the label is empty; "No subtitle" is kept
        // for tracks without cues.
        QCOMPARE(label->text(), QString());
        for (const QString &step : steps.split(QLatin1Char(';'))) {
            // "500=" splits into "500" and an empty string, so kv.at(1) exists and means that no
            // text is expected.
            const QStringList kv = step.split(QLatin1Char('='));
            player.updateSubtitleForPosition(kv.at(0).toLongLong());
            QVERIFY2(label->text() == kv.at(1), qPrintable(step + " gave " + label->text()));
        }
        QFile::remove(m_dir.filePath(QStringLiteral("talk.srt")));
    }

    void subtitleFileChoice()
    {
        // A WebVTT file is used when there is no .srt; the .srt wins when both exist.
        const QString track = audio(QStringLiteral("lecture.wav"));
        text(QStringLiteral("lecture.vtt"), "WEBVTT\n\n00:01.000 --> 00:02.000\nfrom vtt\n");
        MCsAudioPlayerDialog player(nullptr, {track});
        QCOMPARE(player.cues().size(), 1);
        QCOMPARE(player.cues().first().startMs, qint64(1000));
        player.updateSubtitleForPosition(1500);
        QCOMPARE(player.form()->lblSubtitle->text(), QStringLiteral("from vtt"));

        text(QStringLiteral("lecture.srt"), "1\n00:00:01,000 --> 00:00:02,000\nfrom srt\n");
        // The .srt appeared after the player had loaded the track, so the files must be looked up
        // again. Both cues cover 1000 to 2000 ms, so only the text tells which file won.
        player.loadSubtitleForTrack(track);
        player.updateSubtitleForPosition(1500);
        QCOMPARE(player.form()->lblSubtitle->text(), QStringLiteral("from srt"));

        // No subtitle file, or one without a cue: "No subtitle", left alone on later ticks.
        const QString bare = audio(QStringLiteral("bare.wav"));
        player.setFileList({bare});
        QCOMPARE(player.form()->lblSubtitle->text(), QStringLiteral("No subtitle"));
        // 1500 lies inside the previous track's cue, so "from srt" would come back here if the old
        // cues had survived the change of track.
        player.updateSubtitleForPosition(1500);
        QCOMPARE(player.form()->lblSubtitle->text(), QStringLiteral("No subtitle"));
        text(QStringLiteral("bare.srt"), "nothing useful\n");
        // Here the file exists but yields no cue, which must end in the same state as having no
        // file.
        player.loadSubtitleForTrack(bare);
        QVERIFY(player.cues().isEmpty());
        QCOMPARE(player.form()->lblSubtitle->text(), QStringLiteral("No subtitle"));
    }
};

// The player is a widget, so this needs the full application object, though the dialog is never
// shown.
QTEST_MAIN(TestSubtitles)
#include "tst_subtitles.moc"
