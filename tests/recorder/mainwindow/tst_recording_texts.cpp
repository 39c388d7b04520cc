// How the window judges and words a recording's end: a scheduled run that
// wrote no file ends as a reported error (its own message kept), one that
// wrote files keeps the stop's outcome, and the log entry counts the files'
// length as FFmpeg reads them, or the encoder's count when one cannot be read.
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsRecordingTexts.h"
#include "recorder/pipeline/MCsPL_ManagerPreprocessor.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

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
    // it is; any other stays the generic processing failure.
    void pipelineFailure_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        QTest::newRow("disk full") << Recorder::fileSystemReason("The disk is full: /rec/a.wav")
                                   << "The disk is full: /rec/a.wav";
        QTest::newRow("name too long") << Recorder::fileSystemReason("The file name is too long: /rec/aaa.wav")
                                       << "The file name is too long: /rec/aaa.wav";
        QTest::newRow("other") << "av_audio_fifo_write failed"
                               << "A serious error occurred in the processing workflow!  The program cannot continue "
                                  "running. Please try restarting or updating the software to resolve this issue!"
                                  "\n\nEncoder, av_audio_fifo_write failed";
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
};

QTEST_MAIN(TestRecordingTexts)
#include "tst_recording_texts.moc"
