// How the window judges and words a recording's end: a scheduled run that
// wrote no file ends as a reported error (its own message kept), one that
// wrote files keeps the stop's outcome, and the log entry counts the files'
// length as FFmpeg reads them, or the encoder's count when one cannot be read;
// the reasons a lost source gives are in the interface language.
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/capture/sources/MCsCaptureEndTexts.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsRecordingTexts.h"
#include "recorder/pipeline/MCsPL_ManagerPreprocessor.h"

#include <QGlyphRun>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTextLayout>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <iterator>

namespace {
// Whether piece, found in text laid out as one right-to-left line, shows left
// to right in one piece: the glyph of each of its characters right of the
// one before.
bool readsLeftToRight(const QString &text, const QString &piece)
{
    const int at = text.indexOf(piece);
    if (at < 0)
        return false;
    QTextLayout layout(text, QGuiApplication::font());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(4000);
    layout.endLayout();
    qreal before = -1;
    for (int i = at; i < at + piece.size(); ++i) {
        if (piece.at(i - at).isSpace())
            continue;
        const QList<QGlyphRun> runs = layout.glyphRuns(i, 1);
        if (runs.isEmpty() || runs.first().positions().isEmpty())
            return false;
        const qreal x = runs.first().positions().first().x();
        if (x <= before)
            return false;
        before = x;
    }
    return true;
}
// Each reason a lost source gives, with the outside words it carries.
struct LossReason
{
    const char *name;
    QString (*text)();
    const char *kept; // what must survive the translation ("" for nothing)
};
const LossReason kLossReasons[] = {
    {"output device removed",
     [] { return MCsCaptureEndTexts::pcSoundEnded(MCsLoopbackStream::EndCause::EndpointRemoved, QString()); }, ""},
    {"server gone under PC sound",
     [] { return MCsCaptureEndTexts::pcSoundEnded(MCsLoopbackStream::EndCause::ServerGone, QString()); }, ""},
    {"PC sound unreadable",
     [] { return MCsCaptureEndTexts::pcSoundEnded(MCsLoopbackStream::EndCause::ReadFailed, QStringLiteral("Bad state")); },
     ""},
    {"PC sound failed by the server",
     [] { return MCsCaptureEndTexts::pcSoundEnded(MCsLoopbackStream::EndCause::Failed, QStringLiteral("Bad state")); },
     "Bad state"},
    {"PC sound not started",
     [] { return MCsCaptureEndTexts::pcSoundNotStarted(QStringLiteral("no output device to record from")); },
     "no output device to record from"},
    {"microphone gone", [] { return MCsCaptureEndTexts::microphoneGone(QStringLiteral("USB Mic 2")); }, "USB Mic 2"},
    {"server gone under the microphone", [] { return MCsCaptureEndTexts::microphoneServerGone(); }, ""},
    {"server gone", [] { return MCsCaptureEndTexts::serverGone(); }, ""},
};
} // namespace

class TestRecordingTexts : public QObject
{
    Q_OBJECT
private slots:
    // As the program starts: the English texts with their plural forms.
    void initTestCase() { MCsPurlwavePro::applyLanguage(QStringLiteral("en")); }

    void ending_data()
    {
        QTest::addColumn<bool>("unattended");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("stopError");
        QTest::addColumn<bool>("stopShow");
        QTest::addColumn<QString>("stopMessage");
        QTest::addColumn<bool>("isError");
        QTest::addColumn<bool>("show");
        QTest::addColumn<QString>("message");
        const QStringList one{QStringLiteral("/tmp/a.mp3")};
        const QString none = QStringLiteral("No audio file was written.");
        QTest::newRow("user, files") << false << one << false << false << "" << false << false << "";
        QTest::newRow("user, no file keeps the outcome") << false << QStringList() << false << true << "limit"
                                                         << false << true << "limit";
        QTest::newRow("scheduled, files") << true << one << false << true << "limit" << false << true << "limit";
        QTest::newRow("scheduled, no file") << true << QStringList() << false << false << "" << true << true << none;
        QTest::newRow("scheduled, no file after an error")
            << true << QStringList() << true << true << "lost" << true << true << "lost\n\n" + none;
    }
    void ending()
    {
        QFETCH(bool, unattended);
        QFETCH(QStringList, files);
        QFETCH(bool, stopError);
        QFETCH(bool, stopShow);
        QFETCH(QString, stopMessage);
        MCsRecordingOutcome stop;
        stop.files = files;
        stop.isError = stopError;
        stop.showMessage = stopShow;
        stop.message = stopMessage;
        const MCsRecordingTexts::Ending e = MCsRecordingTexts::ending(stop, unattended);
        QTEST(e.isError, "isError");
        QTEST(e.showMessage, "show");
        QTEST(e.message, "message");
    }

    void statusLine_data()
    {
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("paused");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("line");
        QTest::newRow("idle") << true << true << int(PausedBySilence) << "";
        QTest::newRow("paused by the user") << false << true << int(NotPaused) << "<b style=\"color:blue\">Paused</b>";
        QTest::newRow("recording") << false << false << int(NotPaused) << "<b style=\"color:green\">Recording</b>";
        QTest::newRow("paused by silence") << false << false << int(PausedBySilence)
                                           << "<b style=\"color:blue\">Record Paused</b>";
    }
    void statusLine()
    {
        QFETCH(bool, idle);
        QFETCH(bool, paused);
        QFETCH(int, state);
        QTEST(MCsRecordingTexts::statusLine(idle, paused, state), "line");
    }

    // A failure the user can fix (a full disk, a name too long) is said as
    // it is; any other stays the generic processing failure, which says the
    // recording stopped.
    void pipelineFailure_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        QTest::newRow("disk full") << Recorder::fileSystemReason("The disk is full: /rec/a.wav")
                                   << "The disk is full: /rec/a.wav";
        QTest::newRow("name too long") << Recorder::fileSystemReason("The file name is too long: /rec/aaa.wav")
                                       << "The file name is too long: /rec/aaa.wav";
        // The program goes on and the next recording may work: no advice to
        // restart or update it.
        QTest::newRow("other") << "av_audio_fifo_write failed"
                               << "A serious error occurred in the processing workflow! The recording has stopped."
                                  "\n\nEncoder, av_audio_fifo_write failed";
        QTest::newRow("encoder that does not open") << "Failed to open codec: Invalid argument"
                               << "A serious error occurred in the processing workflow! The recording has stopped."
                                  "\n\nEncoder, Failed to open codec: Invalid argument";
    }
    void pipelineFailure()
    {
        QFETCH(QString, reason);
        QFETCH(QString, message);
        QCOMPARE(MCsRecordingTexts::pipelineFailed(QStringLiteral("Encoder"), reason), message);
    }

    void lengthFromTheFiles()
    {
        MCsRecordingOutcome stop;
        stop.seconds = 7.5;
        QCOMPARE(MCsRecordingTexts::filesSeconds(stop), 7.5); // no file
        stop.files = {QStringLiteral("/nonexistent/a.mp3")};
        QCOMPARE(MCsRecordingTexts::filesSeconds(stop), 7.5); // unreadable: the encoder's count

        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty())
            QSKIP("ffmpeg is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString wav = dir.filePath(QStringLiteral("two.wav"));
        QCOMPARE(QProcess::execute(ffmpeg, {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"),
                                            QStringLiteral("lavfi"), QStringLiteral("-i"),
                                            QStringLiteral("anullsrc=r=48000:cl=stereo"), QStringLiteral("-t"),
                                            QStringLiteral("2"), wav}),
                 0);
        stop.files = {wav, wav};
        QCOMPARE(qRound(MCsRecordingTexts::filesSeconds(stop) * 10), 40);
        QVERIFY(MCsRecordingTexts::stoppedEntry(stop).startsWith(QStringLiteral("Recording stopped. 2 files.")));
    }

    // The entry of a recording's end: the files written, then, when it ended
    // in an error, the reason on the same line; an error with no file is the
    // reason alone, no file without an error says that none was written.
    void endedEntry_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("isError");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("entry");
        const QString stopped = QStringLiteral("Recording stopped. 2 files. Duration 00:03. Total 52.88 KB.");
        QTest::newRow("files, no error") << 2 << false << "" << stopped;
        QTest::newRow("files, a note is no error") << 2 << false << "limit" << stopped;
        QTest::newRow("files, full disk") << 2 << true << "The disk is full: /rec/a.wav"
                                          << stopped + " The disk is full: /rec/a.wav";
        QTest::newRow("no file, error on lines") << 0 << true << "Failed:\n\nrecording, why"
                                                 << "Failed: recording, why";
        // Stopped before anything was written: the entry says so.
        QTest::newRow("no file, no error") << 0 << false << "" << "No audio file was written.";
    }
    void endedEntry()
    {
        QFETCH(int, files);
        QFETCH(bool, isError);
        QFETCH(QString, message);
        QFETCH(QString, entry);
        MCsRecordingOutcome stop;
        for (int i = 0; i < files; ++i)
            stop.files << QStringLiteral("/nonexistent/%1.wav").arg(i);
        stop.seconds = 3;
        stop.bytes = 54149;
        const MCsRecordingTexts::Ending ending{isError, true, message};
        QCOMPARE(MCsRecordingTexts::endedEntry(stop, ending), entry);
    }

    // In Arabic the activity entries keep a folder's slashes where they are
    // ("/home/…/Music/", not "home/…/Music//") and a size's number before its
    // unit ("52.88 KB", not "KB 52.88"), inside the right-to-left sentence.
    void rightToLeftEntriesKeepFoldersAndSizes()
    {
        auto restore = qScopeGuard([] { MCsPurlwavePro::applyLanguage(QStringLiteral("en")); });
        MCsPurlwavePro::applyLanguage(QStringLiteral("ar"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        for (const QString &folder : {QStringLiteral("/home/user/Music/"), QStringLiteral("/srv/rec 2026/[a] b")}) {
            const QString entry = MCsRecordingTexts::startedEntry(folder);
            QVERIFY2(entry != QStringLiteral("Recording started in %1.").arg(folder), qPrintable(entry)); // translated
            QVERIFY2(readsLeftToRight(entry, folder), qPrintable(entry));
        }
        MCsRecordingOutcome stop;
        stop.seconds = 3;
        stop.bytes = 54149;
        const QString entry = MCsRecordingTexts::stoppedEntry(stop);
        QVERIFY2(readsLeftToRight(entry, QStringLiteral("52.88 KB")), qPrintable(entry));
        QVERIFY2(readsLeftToRight(entry, QStringLiteral("00:03")), qPrintable(entry));
    }

    // Why a source was lost reads in the interface language, whichever part
    // of capture noticed the loss, and keeps the device's or the server's
    // own words it carries: every reason, in German and in Japanese.
    void lostSourceReasonsAreTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("reason");
        for (const char *language : {"de", "ja"})
            for (int r = 0; r < int(std::size(kLossReasons)); ++r)
                QTest::addRow("%s, %s", language, kLossReasons[r].name) << QString::fromLatin1(language) << r;
    }
    void lostSourceReasonsAreTranslated()
    {
        QFETCH(QString, language);
        QFETCH(int, reason);
        const LossReason &r = kLossReasons[reason];
        auto restore = qScopeGuard([] { MCsPurlwavePro::applyLanguage(QStringLiteral("en")); });
        MCsPurlwavePro::applyLanguage(QStringLiteral("en"));
        const QString english = r.text();
        const QString englishBox = MCsRecordingTexts::sourceLost(english);
        MCsPurlwavePro::applyLanguage(language);
        const QString translated = r.text();
        QVERIFY2(!translated.isEmpty() && translated != english, qPrintable(translated));
        QVERIFY2(translated.contains(QLatin1String(r.kept)), qPrintable(translated));
        const QString box = MCsRecordingTexts::sourceLost(translated);
        QVERIFY2(box.contains(translated) && box != englishBox, qPrintable(box));
    }
};

QTEST_MAIN(TestRecordingTexts)
#include "tst_recording_texts.moc"
