/*
 * Drives the audio player dialog the way a user would, through its buttons, list rows and modal
 * boxes, and compares the texts, files and geometry that result. Sample recordings of known
 * lengths are made once at the start, and later tests list them or copy them into a folder of
 * their own before changing anything. A modal dialog blocks the call that opens it, so whatever
 * answers it has to be armed on a timer before that call. Tests that change the application's
 * language or layout direction put it back through a scope guard, since both are shared by the
 * whole process.
 */
#include "support/PlayerTestMedia.h"

#include "recorder/app/MCsAppSettings.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/player/MCsAudioPlayerDialogForm.h"
#include "recorder/player/MCsBatchRenameDialog.h"
#include "recorder/player/MCsBatchRenamer.h"
#include "recorder/player/MCsFilePropertyDialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

#include <numeric>

using namespace PlayerTestMedia;

namespace {
// Reads the rows as the list widget shows them, so number, name and length are compared as one
// text, order included.
QStringList rowTexts(MCsAudioPlayerDialog &p)
{
    QStringList t;
    for (int i = 0; i < p.form()->listFiles->count(); ++i)
        t.append(p.form()->listFiles->item(i)->text());
    return t;
}

// A file that cannot be opened and an empty file both give an empty array, so a caller that
// expects empty content also checks the result of the call that wrote it.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the batch-rename dialog once it is up: picks the batch, types the name, presses OK.
void answerRename(const QString &batch, const QString &newName)
{
    // Must be called before the rename dialog opens: the timer fires inside that dialog's own
    // event loop. If another window, or none, is the active modal one after 100 ms, the helper
    // arms itself again and tries later.
    QTimer::singleShot(100, [batch, newName] {
        auto *d = qobject_cast<MCsBatchRenameDialog *>(QApplication::activeModalWidget());
        if (!d)
            return answerRename(batch, newName);
        // The batch is picked by its button's exact text, letter case included, so "Talk" does not
        // select "talk".
        for (QAbstractButton *b : d->buttonGroup()->buttons())
            if (b->text() == batch)
                b->click();
        d->nameEdit()->setText(newName);
        d->buttonBox()->button(QDialogButtonBox::Ok)->click();
    });
}
} // namespace

// Qt Test runs initTestCase first and then the other slots in order, feeding each test that has a
// "_data" twin one row at a time. The object lives through the whole run, so the temporary folder
// and the sample files are shared by all tests and must not be renamed or deleted by one of them.
class TestPlayerPlaylist : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    // Paths of the sample files, filled in by initTestCase. The last one names a file that holds
    // no audio.
    QString m_a, m_b, m_c, m_d, m_corrupt;

    QString file(const QString &name) const { return m_dir.filePath(name); }
    // Fresh copies of the sample recordings in their own folder.
    QString series(const QString &folder, const QStringList &names)
    {
        QDir().mkpath(file(folder));
        for (const QString &n : names) {
            // The copy's content follows its extension: names ending in ".mp3" get the 3 s MP3,
            // all others the 2 s WAV. A copied MP3 therefore shows a length of 0:03.
            const QString src = n.endsWith(QLatin1String(".mp3")) ? m_b : m_a;
            // QFile::copy does not replace an existing file, so a folder used for several data
            // rows has to be removed between them to get fresh copies.
            QFile::copy(src, file(folder + "/" + n));
        }
        return file(folder);
    }

private slots:
    void initTestCase()
    {
        m_a = file("a_take.wav");
        // The capital B tells the two sort orders apart: by lower-case name it falls between
        // a_take and c_take, by character code it would come before both.
        m_b = file("B_take.mp3");
        m_c = file("c_take.flac");
        m_d = file("d_take.wav");
        QVERIFY(ffmpegTone(m_a, 440, 2.0));
        QVERIFY(ffmpegTone(m_b, 440, 3.0, {"-b:a", "128k"}));
        QVERIFY(ffmpegTone(m_c, 440, 1.0));
        // Longer than a minute, so that rows and totals have to carry seconds into minutes. Mono
        // at 8 kHz keeps the 65 s file small.
        QVERIFY(ffmpegTone(m_d, 440, 65.0, {"-ac", "1", "-ar", "8000"}));
        m_corrupt = file("z_broken.mp3");
        // 4000 equal bytes under an .mp3 name: the file exists and so gets a row, but no length
        // can be read from it.
        QVERIFY(writeFile(m_corrupt, QByteArray(4000, 'x')));
    }

    void formatTime_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // 3599 s is the last whole second written without hours. One second more gives "1:00:00",
        // with minutes padded to two digits, while 65 s gives "1:05" with the minutes unpadded.
        // Negative input is shown as zero.
        QTest::newRow("59:59") << qint64(3599000) << "59:59";
        QTest::newRow("one hour") << qint64(3600000) << "1:00:00";
        QTest::newRow("65 s") << qint64(65000) << "1:05";
        QTest::newRow("negative") << qint64(-5) << "0:00";
    }
    void formatTime()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(MCsAudioPlayerDialog::formatTime(ms), text);
    }

    void listTextsTotalsAndButtons()
    {
        MCsAudioPlayerDialog p(nullptr, {});
        // Blank, missing and folder entries are skipped; duplicates stay; sorted by lower-case name.
        p.setFileList({m_d, "  ", file("missing.wav"), m_dir.path(), m_corrupt, m_b, m_a, m_a});
        // Eight entries go in and five come out: the blank, the missing file and the folder are
        // dropped, while the unreadable file keeps a numbered row marked as an error.
        QCOMPARE(rowTexts(p), QStringList({"1. a_take.wav  0:02", "2. a_take.wav  0:02", "3. B_take.mp3  0:03",
                                           "4. d_take.wav  1:05", "5. z_broken.mp3  [File Error]"}));
        // 2 + 2 + 3 + 65 = 72 s, which is 1:12. The duplicate counts twice and the unreadable file
        // adds nothing.
        QCOMPARE(p.form()->lblTotalDuration->text(), QStringLiteral("Total: 1:12"));
        QCOMPARE(p.currentRow(), 0);
        QCOMPARE(p.form()->lblNowPlaying->text(), QStringLiteral("a_take.wav"));
        QVERIFY(p.form()->btnNext->isEnabled());
        const MCsAudioPlayerDialog::CachedTrackInfo *mp3 = p.cachedTrack(m_b);
        QVERIFY(mp3 && mp3->probed);
        QCOMPARE(mp3->sampleRate, 48000);
        QCOMPARE(mp3->channels, 2);
        // The encoder was asked for 128 kbps. The tolerance of 8 allows for a probed figure that
        // is not exactly that.
        QVERIFY(std::abs(mp3->bitrateKbps - 128) <= 8);

        p.setFileList({m_c});
        // With a single row there is nowhere to go, so both buttons are off.
        QVERIFY(!p.form()->btnNext->isEnabled());
        QVERIFY(!p.form()->btnPrev->isEnabled());
        // Leaves out the first field, the bit rate, because for FLAC it depends on how well the
        // tone compresses.
        QCOMPARE(p.form()->lblTrackInfo->text().section(" | ", 1), QStringLiteral("48.0 kHz | stereo"));

        // Clicking another row while stopped shows it, but Play would start the current one.
        p.setFileList({m_a, m_b});
        // Moves only the list's highlight. The dialog keeps its own current row, which is why
        // currentRow() still gives 0 while the label already names the second file.
        p.form()->listFiles->setCurrentRow(1);
        QCOMPARE(p.form()->lblNowPlaying->text(), QStringLiteral("B_take.mp3"));
        QCOMPARE(p.currentRow(), 0);
    }

    void removeKeepsNumbersAndTotalTrue()
    {
        MCsAudioPlayerDialog p(nullptr, {m_a, m_b, m_c});
        p.selectRow(2, true); // c is current
        p.form()->listFiles->setCurrentRow(0);
        p.form()->btnRemove->click();
        // The rows are renumbered from 1 after the removal, and the current track c moves from row
        // 2 to row 1 without changing its path.
        QCOMPARE(rowTexts(p), QStringList({"1. B_take.mp3  0:03", "2. c_take.flac  0:01"}));
        QCOMPARE(p.form()->lblTotalDuration->text(), QStringLiteral("Total: 0:04"));
        // Compared in whole seconds, since a probed length may run some milliseconds over the
        // nominal 3 s + 1 s.
        QCOMPARE(p.totalMs() / 1000, qint64(4));
        QCOMPARE(p.currentRow(), 1);
        QCOMPARE(p.currentFilePath(), m_c);

        // Removing the current row leaves no current row.
        p.form()->listFiles->setCurrentRow(1);
        p.form()->btnRemove->click();
        QCOMPARE(rowTexts(p), QStringList({"1. B_take.mp3  0:03"}));
        // No neighbour takes the place of the removed track: the current row becomes -1 and
        // playback is stopped, although one row is left.
        QCOMPARE(p.currentRow(), -1);
        QVERIFY(!p.isPlaying());
        QCOMPARE(p.form()->lblTotalDuration->text(), QStringLiteral("Total: 0:03"));
    }

    void addKeepsTheCurrentTrack()
    {
        MCsAudioPlayerDialog p(nullptr, {m_b, m_d});
        p.selectRow(1, true); // d
        // B_take.mp3 is already listed and does not get a second row here, whereas setFileList
        // keeps duplicates.
        p.addFiles({m_c, m_a, m_b});
        QCOMPARE(rowTexts(p), QStringList({"1. a_take.wav  0:02", "2. B_take.mp3  0:03", "3. c_take.flac  0:01",
                                           "4. d_take.wav  1:05"}));
        // The two new names sort before d_take, so the current track moves from row 1 to row 3.
        // The dialog's row, its path and the list's highlight all have to follow it.
        QCOMPARE(p.currentRow(), 3);
        QCOMPARE(p.currentFilePath(), m_d);
        QCOMPARE(p.form()->listFiles->currentRow(), 3);

        // Adding to an empty list selects row 0.
        MCsAudioPlayerDialog empty(nullptr, {});
        empty.addFiles({m_c, m_a});
        QCOMPARE(empty.currentRow(), 0);
        // Row 0 is taken after sorting, so the current file is a_take although c_take was passed
        // first.
        QCOMPARE(empty.currentFilePath(), m_a);
    }

    void playlistsSaveAndLoad()
    {
        MCsAudioPlayerDialog p(nullptr, {m_b, m_a});
        const QString list = file("list.txt");
        QVERIFY(p.savePlaylist(list));
        // One path per line in the playlist's sorted order, not in the order passed to the
        // constructor, with a line end after the last one too.
        QCOMPARE(readAll(list), (m_a + "\n" + m_b + "\n").toUtf8());

        // Blank lines and spaces are dropped; a file that no longer exists is left out.
        QVERIFY(writeFile(list, ("\n  " + m_c + "  \n\n" + file("gone.mp3") + "\n" + m_a + "\r\n").toUtf8()));
        QVERIFY(p.loadPlaylist(list));
        // The list names c before a, but loading sorts as well. The "\r" of a Windows line end
        // must not stay on the path, or a_take.wav would not be found.
        QCOMPARE(p.playlistPaths(), QStringList({m_a, m_c}));

        // Collects the texts of the message boxes from here on. Without it each failing call below
        // would wait for somebody to close its box.
        BoxCloser boxes;
        QVERIFY(!p.loadPlaylist(file("no/such/list.txt")));
        QVERIFY(!p.savePlaylist(file("no/such/list.txt")));
        QCOMPARE(boxes.texts.size(), 2);
        QVERIFY(boxes.texts.at(0).startsWith("Failed to open file for reading: "));
        QVERIFY(boxes.texts.at(1).startsWith("Failed to open file for writing: "));
        // A failed load leaves the playlist as it was, so the file has to be opened before the old
        // rows are cleared.
        QCOMPARE(p.playlistPaths(), QStringList({m_a, m_c}));

        MCsAudioPlayerDialog empty(nullptr, {});
        // Saving an empty playlist succeeds and cuts the file down to zero bytes, so none of the
        // earlier paths remain in it.
        QVERIFY(empty.savePlaylist(list));
        QCOMPARE(readAll(list), QByteArray());
    }

    // Save List: a name typed without an extension is saved with ".txt",
    // which Load List shows; a name typed with one keeps it; a typed name
    // whose ".txt" file exists asks first, and "No" keeps that file.
    void saveListAddsTheTextExtension_data()
    {
        // "typed" is the name entered in the file dialog, "written" the file expected afterwards,
        // empty when nothing may be written, and "asked" whether an overwrite question has to
        // appear.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("asked");
        QTest::newRow("no extension") << "my list" << "my list.txt" << false;
        QTest::newRow("with .txt") << "mine.txt" << "mine.txt" << false;
        QTest::newRow("existing list, not replaced") << "kept list" << QString() << true;
    }
    void saveListAddsTheTextExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(bool, asked);
        // Each data row gets its own folder, so a list saved by one row cannot set off the
        // overwrite question in another.
        const QString folder = file(QStringLiteral("lists-%1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(folder));
        const QString kept = folder + QStringLiteral("/kept list.txt");
        QVERIFY(writeFile(kept, "old\n"));
        MCsAudioPlayerDialog p(nullptr, {m_b, m_a});
        QStringList questions;
        bool typedIn = false;
        QTimer driver;
        driver.setInterval(50);
        // The click on Save List returns only after the file dialog has closed, so this timer does
        // the user's part from inside the dialog's event loop. Each tick looks at the topmost
        // modal window: an overwrite question is answered with No, and a file dialog first gets
        // the name and, if it is still there on a later tick, is cancelled.
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget *w = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                questions << box->text();
                box->done(QMessageBox::No);
            } else if (auto *d = qobject_cast<QFileDialog *>(w)) {
                if (typedIn) {
                    d->reject(); // still open after "No"
                    return;
                }
                // This is the name Qt's own widget-based file dialog gives its line edit. A native
                // system dialog has no such child to find.
                auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                QVERIFY(edit);
                edit->setText(folder + QLatin1Char('/') + typed);
                // Set before accept is queued, so the next tick that meets the file dialog cancels
                // it instead of typing the name again.
                typedIn = true;
                // Queued: the overwrite question runs its own loop inside
                // accept, and this timer must be free to answer it.
                QTimer::singleShot(0, d, [d] { static_cast<QDialog *>(d)->accept(); });
            }
        });
        driver.start();
        p.form()->btnSaveList->click();
        driver.stop();
        QVERIFY(typedIn);
        QCOMPARE(questions.size(), asked ? 1 : 0);
        // Checked for every data row: neither a refused overwrite nor saving under another name
        // may touch the list that was already there.
        QCOMPARE(readAll(kept), QByteArray("old\n"));
        if (written.isEmpty())
            return;
        QCOMPARE(readAll(folder + QLatin1Char('/') + written), (m_a + "\n" + m_b + "\n").toUtf8());
        QVERIFY(!QFileInfo::exists(folder + QLatin1Char('/') + typed + QStringLiteral(".txt.txt")));
        // What Load List's filter shows.
        QVERIFY(QDir::match(QStringLiteral("*.txt"), written));
        QStringList files = QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files);
        QVERIFY2(files.contains(written), qPrintable(files.join(QLatin1Char('|'))));
    }

    void stems_data()
    {
        // One final group of an underscore and digits is cut off, and a single digit does not
        // count as one. "Rec_20240101_120000" therefore loses only the time and keeps the date,
        // and in "a.b_07.wav" only the last dot starts the extension.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stem");
        QTest::newRow("series") << "Talk_01.mp3" << "Talk";
        QTest::newRow("single digit") << "Take_1.wav" << "Take_1";
        QTest::newRow("date and time") << "Rec_20240101_120000.mp3" << "Rec_20240101";
        QTest::newRow("dots") << "a.b_07.wav" << "a.b";
        QTest::newRow("no number") << "Notes.wav" << "Notes";
    }
    void stems()
    {
        QFETCH(QString, name);
        QFETCH(QString, stem);
        QCOMPARE(MCsBatchRenamer::stemOf("/x/" + name), stem);
    }

    void batchRenameASeries()
    {
        const QString dir = series("series", {"Talk_01.mp3", "Talk_02.mp3", "Notes.wav", "talk_03.wav"});
        QVERIFY(writeFile(dir + "/Talk_01.srt", "1\n00:00:01,000 --> 00:00:02,000\nhi\n"));
        QVERIFY(writeFile(dir + "/Talk_02.vtt", "WEBVTT\n"));
        MCsAudioPlayerDialog p(nullptr, {dir + "/Talk_01.mp3", dir + "/Notes.wav", dir + "/Talk_02.mp3",
                                         dir + "/talk_03.wav"});
        // Letter case separates batches: talk_03.wav forms a batch of its own beside Talk, so
        // renaming Talk must leave it alone.
        QCOMPARE(MCsBatchRenamer::batches(p.playlistPaths()).keys(), QStringList({"Notes", "Talk", "talk"}));
        // The spaces around the name are there to be trimmed: the files have to come out as
        // "Meeting_01.mp3", with the number part kept.
        answerRename("Talk", "  Meeting ");
        p.onBtnBatchRenameClicked();
        QVERIFY(QFileInfo::exists(dir + "/Meeting_01.mp3"));
        QVERIFY(QFileInfo::exists(dir + "/Meeting_02.mp3"));
        QVERIFY(QFileInfo::exists(dir + "/Meeting_01.srt"));
        QVERIFY(!QFileInfo::exists(dir + "/Talk_01.srt"));
        QVERIFY(QFileInfo::exists(dir + "/Talk_02.vtt")); // only .srt follows
        QVERIFY(QFileInfo::exists(dir + "/talk_03.wav")); // another batch (letter case)
        // The other entries stay in the playlist.
        QCOMPARE(p.playlistPaths(), QStringList({dir + "/Meeting_01.mp3", dir + "/Meeting_02.mp3",
                                                 dir + "/Notes.wav", dir + "/talk_03.wav"}));
    }

    void batchRenameRefusesUnsafeNames_data()
    {
        QTest::addColumn<QString>("newStem");
        // Names with a separator could move the files to another folder, so both kinds of slash
        // are refused, and so is ".." anywhere in the name, even in "a..b". A name of spaces only
        // is empty once trimmed.
        QTest::newRow("parent folder") << "../Talk";
        QTest::newRow("slash") << "sub/Talk";
        QTest::newRow("backslash") << "sub\\Talk";
        QTest::newRow("dot dot inside") << "a..b";
        QTest::newRow("blank") << "   ";
    }
    void batchRenameRefusesUnsafeNames()
    {
        QFETCH(QString, newStem);
        const QString dir = series("unsafe", {"Talk_01.mp3", "Talk_02.mp3"});
        MCsAudioPlayerDialog p(nullptr, {dir + "/Talk_01.mp3", dir + "/Talk_02.mp3"});
        BoxCloser boxes;
        answerRename("Talk", newStem);
        p.onBtnBatchRenameClicked();
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts.first().contains("No file was renamed."));
        // The refusal has to cover the whole batch: both files keep their names, and the listing
        // shows that no extra file was made.
        QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList({"Talk_01.mp3", "Talk_02.mp3"}));
        // Looks in the folder above the series, where "../Talk" would have put the files.
        QCOMPARE(QDir(file("")).entryList({"*Talk*"}), QStringList());
        QCOMPARE(p.playlistPaths(), QStringList({dir + "/Talk_01.mp3", dir + "/Talk_02.mp3"}));
        // The next data row uses the same folder name and needs fresh copies in it.
        QDir(dir).removeRecursively();
    }

    void batchRenameNeverOverwrites()
    {
        const QString dir = series("taken", {"Talk_01.mp3", "Talk_02.mp3", "Talk_03.mp3"});
        QVERIFY(writeFile(dir + "/Meeting_02.mp3", "keep me"));
        // Talk_03 has a subtitle whose new name is taken: it keeps its name, subtitle and all.
        QVERIFY(writeFile(dir + "/Talk_03.srt", "talk 3"));
        QVERIFY(writeFile(dir + "/Meeting_03.srt", "other"));
        QVERIFY(writeFile(dir + "/Talk_01.srt", "talk 1"));
        // Three outcomes in one batch: Talk_01 and its subtitle are free to move, Talk_02 is
        // blocked by an existing audio file, and Talk_03 is blocked only by an existing subtitle.
        // A recording and its subtitle move together or not at all, and one blocked file does not
        // stop the others.
        MCsAudioPlayerDialog p(nullptr, {dir + "/Talk_01.mp3", dir + "/Talk_02.mp3", dir + "/Talk_03.mp3"});
        BoxCloser boxes;
        answerRename("Talk", "Meeting");
        p.onBtnBatchRenameClicked();
        QCOMPARE(readAll(dir + "/Meeting_02.mp3"), QByteArray("keep me"));
        QCOMPARE(readAll(dir + "/Meeting_03.srt"), QByteArray("other"));
        QCOMPARE(readAll(dir + "/Talk_03.srt"), QByteArray("talk 3"));
        QCOMPARE(readAll(dir + "/Meeting_01.srt"), QByteArray("talk 1"));
        QVERIFY(QFileInfo::exists(dir + "/Talk_02.mp3"));
        QVERIFY(QFileInfo::exists(dir + "/Talk_03.mp3"));
        QVERIFY(!QFileInfo::exists(dir + "/Meeting_03.mp3"));
        // The files that kept their names stay listed under them; the file that was
        // already there is not added.
        QCOMPARE(p.playlistPaths(),
                 QStringList({dir + "/Meeting_01.mp3", dir + "/Talk_02.mp3", dir + "/Talk_03.mp3"}));
        // All refusals are gathered in a single message, which pairs each file that stayed with
        // the name that was in its way.
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts.first().contains("Talk_02.mp3: Meeting_02.mp3 already exists"));
        QVERIFY(boxes.texts.first().contains("Talk_03.mp3: Meeting_03.srt already exists"));
    }

    void batchRenameWithNothingToDo()
    {
        MCsAudioPlayerDialog p(nullptr, {});
        BoxCloser boxes;
        p.onBtnBatchRenameClicked();
        QCOMPARE(boxes.texts, QStringList({"No files available for batch rename."}));
        // Rows whose files are all gone: nothing visible happens.
        const QString dir = series("gone", {"Talk_01.mp3"});
        p.setFileList({dir + "/Talk_01.mp3"});
        // The file is deleted after the row was made, so the playlist is not empty but has nothing
        // left to rename. The count of one message below is still the one from the empty playlist.
        QFile::remove(dir + "/Talk_01.mp3");
        p.onBtnBatchRenameClicked();
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(!qobject_cast<MCsBatchRenameDialog *>(QApplication::activeModalWidget()));
    }

    void fileProperties()
    {
        MCsAudioPlayerDialog p(nullptr, {m_b});
        // The audio facts come from the player's cached probe of the file, so a player that has
        // listed it is needed first.
        const QString text = MCsFilePropertyDialog(m_b, p.cachedTrack(m_b)).text();
        const QStringList lines = text.split('\n');
        QCOMPARE(lines.at(0), QStringLiteral("[Basic Information]"));
        QCOMPARE(lines.at(1), QStringLiteral("File Name: B_take.mp3"));
        QCOMPARE(lines.at(2), "Path: " + m_b);
        QCOMPARE(lines.at(3), QStringLiteral("Size: %1 KB").arg(QFileInfo(m_b).size() / 1024.0, 0, 'f', 2));
        QVERIFY(lines.at(5).startsWith("Modified: " + QDate::currentDate().toString("yyyy-MM-dd")));
        QCOMPARE(lines.at(6), QString());
        QCOMPARE(lines.at(7), QStringLiteral("[Audio Information]"));
        QCOMPARE(lines.at(8), QStringLiteral("Duration: 0:03"));
        // Only the first digit is compared: a rate within 8 of 128 kbps lies between 120 and 136
        // and starts with 1 in any case.
        QVERIFY(lines.at(9).startsWith("Bitrate: 1"));
        QCOMPARE(lines.at(10), QStringLiteral("Sample Rate: 48000 Hz"));
        QCOMPARE(lines.at(11), QStringLiteral("Channels: 2"));

        // Never probed: basic facts only.
        const QString empty = file("empty.srt");
        QVERIFY(writeFile(empty, QByteArray()));
        const QString unprobed = MCsFilePropertyDialog(empty, nullptr).text();
        QVERIFY(unprobed.contains("Size: 0.00 KB\n"));
        QVERIFY(unprobed.endsWith("\n\n[Audio Information]\nAudio information not available.\n"));
        // 1536 / 1024 = 1.5, which shows that a KB is 1024 bytes here and that two decimals are
        // always written.
        QVERIFY(writeFile(empty, QByteArray(1536, 'x')));
        QVERIFY(MCsFilePropertyDialog(empty, nullptr).text().contains("Size: 1.50 KB\n"));

        QCOMPARE(MCsFilePropertyDialog(file("deleted.mp3"), nullptr).text(), QStringLiteral("File does not exist."));
        // 3723 s is 3600 + 120 + 3, so 1:02:03. In the third case 59.9 s is cut to 0:59, not
        // rounded up to a minute.
        QCOMPARE(MCsFilePropertyDialog::formatPropertyDuration(3723000), QStringLiteral("1:02:03"));
        QCOMPARE(MCsFilePropertyDialog::formatPropertyDuration(125000), QStringLiteral("2:05"));
        QCOMPARE(MCsFilePropertyDialog::formatPropertyDuration(59900), QStringLiteral("0:59"));
        QCOMPARE(MCsFilePropertyDialog::formatPropertyDuration(0), QStringLiteral("0:00"));
    }

    void seekBarClickJumpsThere_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left-to-right") << Qt::LeftToRight;
        QTest::newRow("right-to-left keeps the bar's order") << Qt::RightToLeft;
    }

    // A click on the seek bar goes to the clicked point, not one page step,
    // and the bar runs from the left in every language.
    void seekBarClickJumpsThere()
    {
        QFETCH(Qt::LayoutDirection, direction);
        MCsAudioPlayerDialog p(nullptr, {m_b});
        p.setLayoutDirection(direction);
        p.resize(600, p.height());
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QSlider *slider = p.form()->sliderProgress;
        QVERIFY(slider->isEnabled());
        // 30 steps for a 3 s file, so one slider unit stands for 100 ms.
        QCOMPARE(slider->maximum(), 30);
        QCOMPARE(p.seekOffset(), qint64(0));
        // Three quarters along the bar is 22.5 units, or 2250 ms. A bar mirrored for right-to-left
        // would give about 750 ms, far outside the 300 ms tolerance.
        const QPoint at(slider->width() * 3 / 4, slider->height() / 2);
        QTest::mouseClick(slider, Qt::LeftButton, {}, at);
        // 2.25 s, give or take the handle's width in slider units.
        QVERIFY2(qAbs(p.seekOffset() - 2250) <= 300, qPrintable(QString::number(p.seekOffset())));
        // The play buttons keep their order too.
        QVERIFY(p.form()->btnPrev->geometry().center().x() < p.form()->btnNext->geometry().center().x());
        QVERIFY(p.form()->lblPos->geometry().center().x() < p.form()->lblDur->geometry().center().x());
    }

    void closeAndEscapeHideWithoutLosingTheList()
    {
        // A narrow window near the screen's left edge leaves the player room on its right.
        QWidget parent;
        parent.setGeometry(50, 100, 200, 300);
        parent.show();
        MCsAudioPlayerDialog p(&parent, {m_a, m_b});
        QSignalSpy hides(&p, &MCsAudioPlayerDialog::requestHide);
        p.showWithDirectory(m_dir.path());
        QVERIFY(p.isVisible());
        // QRect::right() is the last column inside the frame. For a frame covering 50 to 249 the
        // player starts at 255, which leaves five free columns.
        QCOMPARE(p.pos().x(), parent.frameGeometry().right() + 6);
        QCOMPARE(p.pos().y(), parent.frameGeometry().top());
        p.close();
        QVERIFY(!p.isVisible());
        p.showWithDirectory(m_dir.path());
        QTest::keyClick(&p, Qt::Key_Escape);
        QVERIFY(!p.isVisible());
        // Closing the window and pressing Escape each have to send the hide request once.
        QCOMPARE(hides.count(), 2);
        // The folder passed to showWithDirectory holds more recordings than these two, so this
        // also shows that opening with a folder does not fill the playlist from it.
        QCOMPARE(p.playlistPaths().size(), 2);
    }

    // The sample rate and the speeds take the interface language's decimal
    // separator.
    void decimalsFollowTheInterfaceLanguage()
    {
        const QString before = MCsAppSettings::instance().language();
        // The guard also runs when a failed QCOMPARE returns early, so later tests do not start in
        // the wrong language.
        auto restore = qScopeGuard([before] { MCsAppSettings::instance().setLanguage(before); });
        for (const auto &[code, point] : {std::pair<QString, QString>{"de", ","}, {"en", "."}}) {
            MCsAppSettings::instance().setLanguage(code);
            // Built after the language is set, so this covers the texts made at construction. The
            // switch on a live dialog has its own test.
            MCsAudioPlayerDialog p(nullptr, {m_c});
            QCOMPARE(p.form()->lblTrackInfo->text().section(" | ", 1), QStringLiteral("48") + point + QStringLiteral("0 kHz | stereo"));
            QCOMPARE(p.form()->cmbSpeed->itemText(p.form()->cmbSpeed->currentIndex()), QStringLiteral("1") + point + QStringLiteral("0x"));
        }
    }

    // A player built in one language follows a switch to another: the speed
    // box's texts and the track line take the new decimal separator, and the
    // speed chosen stays chosen.
    void decimalsFollowALanguageSwitch()
    {
        const QString before = MCsAppSettings::instance().language();
        auto restore = qScopeGuard([before] { MCsAppSettings::instance().setLanguage(before); });
        MCsAppSettings::instance().setLanguage(QStringLiteral("de"));
        MCsAudioPlayerDialog p(nullptr, {m_c});
        QComboBox *speed = p.form()->cmbSpeed;
        // Index 3 is 1.5x, not the 1.0x a new player starts with, so a selection lost while the
        // texts are rewritten would show.
        speed->setCurrentIndex(3);
        QCOMPARE(p.speed(), 1.5);
        const auto texts = [speed] {
            QStringList t;
            for (int i = 0; i < speed->count(); ++i)
                t << speed->itemText(i);
            return t;
        };
        const QStringList english{"0.5x", "0.75x", "1.0x", "1.5x", "2.0x"};
        const QStringList german{"0,5x", "0,75x", "1,0x", "1,5x", "2,0x"};
        QCOMPARE(texts(), german);
        // The player starts in German, so going to English and then back makes both rounds a real
        // change.
        for (const auto &[code, expected] : {std::pair<QString, QStringList>{"en", english}, {"de", german}}) {
            MCsAppSettings::instance().setLanguage(code);
            // What installing the language's translator sends every widget.
            QEvent change(QEvent::LanguageChange);
            // sendEvent delivers at once, so the texts can be checked on the next line and the
            // event may live on the stack.
            QCoreApplication::sendEvent(&p, &change);
            QCOMPARE(texts(), expected);
            // Index, shown text and playback speed are checked separately, because refilling a
            // combo box can reset its selection and with it the speed.
            QCOMPARE(speed->currentIndex(), 3);
            QCOMPARE(speed->currentText(), expected.at(3));
            QCOMPARE(p.speed(), 1.5);
            const QString point = code == QLatin1String("de") ? QStringLiteral(",") : QStringLiteral(".");
            QCOMPARE(p.form()->lblTrackInfo->text().section(" | ", 1),
                     QStringLiteral("48") + point + QStringLiteral("0 kHz | stereo"));
        }
    }

    // In a right-to-left interface the track line keeps each number on the
    // left of its unit ("128 kbps | 48.0 kHz", not "kbps 128 | kHz 48.0") and
    // reads right to left, its first value (the bit rate) on the right:
    // whether the line takes the interface's direction or its own.
    void trackInfoKeepsNumbersBeforeUnitsInRightToLeft()
    {
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        // The empty playlist covers the line with "--" in place of the numbers, which has to keep
        // the same order.
        for (const QStringList &files : {QStringList{m_b}, QStringList{}}) {
            MCsAudioPlayerDialog p(nullptr, files);
            const QString text = p.form()->lblTrackInfo->text();
            // With the automatic direction Qt goes by the text itself, so the line has to carry
            // its own right-to-left direction and cannot rely on the widget's.
            for (Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LayoutDirectionAuto}) {
                QTextLayout layout(text, p.form()->lblTrackInfo->font());
                QTextOption option;
                option.setTextDirection(direction);
                layout.setTextOption(option);
                layout.beginLayout();
                QTextLine line = layout.createLine();
                // Wide enough to keep the whole text on one line, since positions are compared
                // along a single line.
                line.setLineWidth(1000);
                layout.endLayout();
                QList<qreal> unitX;
                for (const QString &unit : {QStringLiteral(" kbps"), QStringLiteral(" kHz")}) {
                    const int at = text.indexOf(unit);
                    QVERIFY2(at > 0, qPrintable(text));
                    // The number's first character: digits, a point or the "--" of no value.
                    int first = at;
                    // Walks back from the space before the unit: for "48.0 kHz" it stops at the 4.
                    // Any other character ends the number, so a separator or direction mark is not
                    // taken in.
                    while (first > 0 && (text.at(first - 1).isDigit() || text.at(first - 1) == QLatin1Char('.')
                                         || text.at(first - 1) == QLatin1Char('-')))
                        --first;
                    QVERIFY2(first < at, qPrintable(text));
                    // at is the space, so at + 1 is the unit's first letter. The number has to
                    // start to the left of it.
                    QVERIFY2(line.cursorToX(first) < line.cursorToX(at + 1), qPrintable(text + " at " + unit));
                    unitX << line.cursorToX(at + 1);
                }
                // The bit rate's unit lies right of the sample rate's, so the fields run right to
                // left while each one reads left to right inside.
                QVERIFY2(unitX.at(0) > unitX.at(1), qPrintable(text));
            }
        }
    }

    // In a right-to-left interface a playlist row reads right to left (its
    // number on the right, the length on the left) with the file name and
    // the length each in one left-to-right piece, not
    // "mp3 0:03.0000_[08-52-28][2026-12-15] .1". The now-playing line keeps
    // the name in one piece too.
    void rightToLeftRowsKeepFileNamesWhole()
    {
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        // Digits, brackets and hyphens have no strong direction of their own, so a right-to-left
        // line would reorder the pieces of this name unless it is held together.
        const QString name = QStringLiteral("[2026-12-15][08-52-28]_0000.mp3");
        const QString folder = series(QStringLiteral("rtl"), {name});
        MCsAudioPlayerDialog p(nullptr, {folder + QLatin1Char('/') + name});
        const QStringList rows = rowTexts(p);
        QCOMPARE(rows.size(), 1);
        const QString row = rows.first();
        QTextLayout layout(row, p.form()->listFiles->font());
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(2000);
        layout.endLayout();
        // Where the glyph of the character at i is drawn.
        const auto x = [&](int i) {
            const QList<QGlyphRun> runs = layout.glyphRuns(i, 1);
            return runs.isEmpty() || runs.first().positions().isEmpty() ? -1.0 : runs.first().positions().first().x();
        };
        const int at = row.indexOf(name);
        QVERIFY2(at > 0, qPrintable(row));
        // Every character has to be drawn to the right of the one before it, which holds only if
        // the whole name is a single left-to-right piece.
        for (int i = at + 1; i < at + name.size(); ++i)
            QVERIFY2(x(i) > x(i - 1), qPrintable(QStringLiteral("%1: %2 out of order").arg(row).arg(i - at)));
        // The first "1" in the row is its number. The name contains that digit as well, so the
        // check below makes sure the one found lies before the name.
        const int number = row.indexOf(QLatin1Char('1'));
        const int length = row.indexOf(QStringLiteral("0:03"));
        QVERIFY2(number >= 0 && number < at && length > at, qPrintable(row));
        QVERIFY2(x(number) > x(at + name.size() - 1), qPrintable(row + " : the number is not on the right"));
        // length + 3 is the last digit of "0:03", its rightmost character, and even that one has
        // to lie left of the name's first character.
        QVERIFY2(x(length + 3) < x(at), qPrintable(row + " : the length is not on the left"));
        QVERIFY2(x(length) < x(length + 3), qPrintable(row + " : the length is reversed"));
        QVERIFY(p.form()->lblNowPlaying->text().contains(name));
        // The label contains the name but is not equal to it: something is added around the name
        // to keep it in one piece.
        QVERIFY(p.form()->lblNowPlaying->text() != name);
    }

    // The combo boxes draw their arrow (a blue triangle in the drop-down
    // part) and the playlist's Add, Remove and Clear keep their least width.
    void comboArrowsAndListButtons()
    {
        MCsAudioPlayerDialog p(nullptr, {m_a});
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        for (QPushButton *b : {p.form()->btnAdd, p.form()->btnRemove, p.form()->btnClear}) {
            QVERIFY(b->minimumWidth() >= 55);
            QVERIFY(b->width() >= 55);
            // The fixed minimum is not enough for a longer label, so the width must also reach
            // what the button asks for.
            QVERIFY(b->width() >= b->sizeHint().width());
        }
        const QColor arrow(0x1a, 0x73, 0xe8);
        for (QComboBox *box : {p.form()->cmbSpeed, p.form()->cmbPlayMode}) {
            QStyleOptionComboBox option;
            // The combo box's own function for filling this option is protected, so the fields
            // needed to locate the arrow part are set by hand.
            option.initFrom(box);
            option.editable = box->isEditable();
            option.subControls = QStyle::SC_All;
            const QRect dropDown =
                box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
            QVERIFY2(dropDown.width() > 0, qPrintable(box->objectName()));
            const QImage picture = box->grab().toImage();
            // Blue pixels per row of the drop-down part: a downward triangle
            // narrows from its first row to its last (a bar would not).
            QList<int> rows;
            for (int y = dropDown.top(); y <= dropDown.bottom(); ++y) {
                int blue = 0;
                for (int x = dropDown.left(); x <= dropDown.right(); ++x) {
                    const QColor c = picture.pixelColor(x, y);
                    // The sum of the three channel differences lets softened edge pixels count as
                    // blue but not the background: white differs by 229 + 140 + 23 = 392.
                    if (qAbs(c.red() - arrow.red()) + qAbs(c.green() - arrow.green()) + qAbs(c.blue() - arrow.blue()) < 90)
                        ++blue;
                }
                // Rows without blue are left out, so the first and last entries are the top and
                // bottom of the triangle itself.
                if (blue > 0)
                    rows << blue;
            }
            const QString seen = QStringLiteral("%1: blue per row %2").arg(box->objectName()).arg(
                std::accumulate(rows.cbegin(), rows.cend(), QString(),
                                [](const QString &a, int n) { return a + QLatin1Char(' ') + QString::number(n); }));
            QVERIFY2(rows.size() >= 3, qPrintable(seen));
            // The top row needs at least 6 blue pixels and must exceed the bottom one by more than
            // 3: 8 down to 2 passes, an even bar of 8 and 8 does not.
            QVERIFY2(rows.first() >= 6 && rows.first() > rows.last() + 3, qPrintable(seen));
        }
    }

    void dockStaysOnScreen_data()
    {
        QTest::addColumn<bool>("ownerAtLeft");
        QTest::addColumn<bool>("dockOnRight");
        // In both rows the player is asked to dock on the side where the window touches the
        // screen's edge, so the wanted side has no room and it has to go to the other one.
        QTest::newRow("window at the left edge, player on the left") << true << false;
        QTest::newRow("window at the right edge, player on the right") << false << true;
    }

    // A window at the screen's edge must not push the docked player out of
    // the screen, where it would open invisible; with room on the other side
    // it goes there rather than over the window.
    void dockStaysOnScreen()
    {
        QFETCH(bool, ownerAtLeft);
        QFETCH(bool, dockOnRight);
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget owner;
        MCsAudioPlayerDialog p(&owner, {m_a});
        // The player's size as shown, before it docks anywhere.
        p.m_dockEnabled = false;
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        const QSize player = p.frameGeometry().size();
        // The width left for the owner when the player and the gap stand beside it. The check
        // below stops the test on a screen too narrow for both, where no placement could pass.
        const int room = avail.width() - player.width() - MCsAudioPlayerDialog::kDockGapPx - 1;
        QVERIFY2(room >= 150, qPrintable(QStringLiteral("screen %1 wide, player %2").arg(avail.width()).arg(player.width())));
        // Less than the room: the window's frame adds to its width.
        owner.resize(qMin(400, room - 50), qMin(300, avail.height() / 2));
        // right() is the last column on the screen, hence the + 1: on a screen covering 0 to 1279,
        // a window 400 wide starts at 880 and ends at 1279.
        owner.move(ownerAtLeft ? avail.left() : avail.right() - owner.width() + 1, avail.top() + 20);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        // Docking is switched on only now that both windows are exposed and their frame sizes are
        // real, and the position is then asked for directly instead of waiting for an event.
        p.m_dockEnabled = true;
        p.m_dockOnRight = dockOnRight;
        p.updateDockPosition();
        const QRect g = p.frameGeometry();
        QVERIFY2(avail.contains(g), qPrintable(QStringLiteral("player at %1,%2 %3x%4 outside %5,%6 %7x%8")
                                                   .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                                                   .arg(avail.x()).arg(avail.y()).arg(avail.width()).arg(avail.height())));
        const QRect o = owner.frameGeometry();
        // Being on the screen is not enough: pushing the player back inside could lay it over its
        // owner, so the two frames must not overlap either.
        QVERIFY2(!g.intersects(o), qPrintable(QStringLiteral("player at %1,%2 %3x%4 over the window at %5,%6 %7x%8")
                                                  .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())
                                                  .arg(o.x()).arg(o.y()).arg(o.width()).arg(o.height())));
        // It follows the window when the window moves along the edge.
        owner.move(owner.x(), owner.y() + 10);
        // The move reaches the player through events, so the condition is polled until it holds or
        // the time runs out.
        QTRY_VERIFY(avail.contains(p.frameGeometry()) && !p.frameGeometry().intersects(owner.frameGeometry()));
    }
};

// Creates a QApplication, which the widgets need before any of them is built, and then runs the
// test slots.
QTEST_MAIN(TestPlayerPlaylist)
#include "tst_player_playlist.moc"
