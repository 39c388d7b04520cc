// What the activity log keeps of a recording's end, with the real window,
// capture, pipelines and FFmpeg encoder on the private sound server: a
// recording that ends in an error (a full disk, an encoder that refuses the
// stored settings), started by hand or by a scheduled run, leaves a failed
// entry with the reason, and its box opens over a window that already shows
// the recording stopped; a recording that ends well names the total its files
// take on disk, in every common format; one stopped before any file was
// written says so.
#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/MCsUserOpLogManager.h"
#include "recorder/capture/helpers/MCsPcmMeasures.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsRunReport.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"
#include "recorder/widgets/MCsBidiText.h"
#include "recorder/widgets/MCsElidedLabel.h"
#include "tests/support/SoundTestMain.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
constexpr int kIdleTimeoutMs = 30000;
// Long enough that every format has written more than its header.
constexpr int kRecordMs = 2000;
// A tmpfs this small fills in well under a second of 48 kHz stereo WAV.
constexpr const char *kSmallDiskSize = "size=64k";

// The stored output settings a case changes, put back when it ends.
struct StoredFormat
{
    QString format;
    int sampleRate;
    int channels;
    int bitrate;
    bool vbr;

    static StoredFormat current()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        return {s.outputFormat(), s.sampleRate(), s.channels(), s.audioBitrate(), s.vbrEnabled()};
    }
    void store() const
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setOutputFormat(format);
        s.setSampleRate(sampleRate);
        s.setChannels(channels);
        s.setAudioBitrate(bitrate);
        s.setVbrEnabled(vbr);
    }
};

// The log's entries appended since `since`, oldest first.
QList<MCsUserOpLogViewItem> entriesSince(const QDateTime &since)
{
    QList<MCsUserOpLogViewItem> out;
    for (const MCsUserOpLogViewItem &e : MCsUserOpLogManager::instance().recent(1000))
        if (e.localTime >= since)
            out << e;
    return out;
}

qint64 sizeOnDisk(const QStringList &files)
{
    qint64 total = 0;
    for (const QString &f : files)
        total += QFileInfo(f).size();
    return total;
}
} // namespace

class TestPulseRecordingEndLog : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    std::unique_ptr<QProcess> m_player;
    QList<MCsRunResult> m_reports;
    StoredFormat m_stored{};

private slots:
    void init()
    {
        clearEndedEventLoop();
        m_reports.clear();
    }

    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        const QString raw = m_tmp.filePath(QStringLiteral("tone.raw"));
        QVERIFY(writeToneRaw(raw, 120, 440, 0.5));
        m_player = playRawInto(kSpeaker, raw);
        QVERIFY(m_player->waitForStarted(5000));
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setRecordFromType(1); // PC sounds only
        s.setOutputAudioPCDevID(QLatin1String(kSpeaker));
        s.setLimitType(2);      // no slices
        s.setVoiceToTextEnabled(false);
        StoredFormat{QStringLiteral("WAV"), 48000, 2, 192000, false}.store();
        m_stored = StoredFormat::current();
        MCsRunReport::setReporter([this](const MCsRunResult &r) {
            m_reports << r;
            return true;
        });
    }

    void cleanupTestCase()
    {
        stopPlayer(m_player);
        MCsRunReport::setReporter({});
    }

    void cleanup()
    {
        m_stored.store();
    }

    // A recording that ends in an error is logged as failed, with the reason
    // the user was shown (by hand) or the service was told (scheduled run);
    // no entry of it reads as a success.
    void failedRecordingIsLoggedAsFailed_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<bool>("scheduled");
        QTest::newRow("full disk, by hand") << true << false;
        QTest::newRow("full disk, scheduled run") << true << true;
        QTest::newRow("encoder refuses the settings, by hand") << false << false;
        QTest::newRow("encoder refuses the settings, scheduled run") << false << true;
    }
    void failedRecordingIsLoggedAsFailed()
    {
        QFETCH(bool, fullDisk);
        QFETCH(bool, scheduled);
        const QString folder = freshOutputFolder(
            m_tmp, QStringLiteral("%1-%2").arg(fullDisk ? "full" : "refused", scheduled ? "run" : "hand"));
        bool mounted = false;
        auto unmount = qScopeGuard([&] {
            if (mounted)
                QProcess::execute(QStringLiteral("umount"), {folder});
        });
        if (fullDisk) {
            mounted = QProcess::execute(QStringLiteral("mount"),
                                        {"-t", "tmpfs", "-o", kSmallDiskSize, "tmpfs", folder}) == 0;
            if (!mounted)
                QSKIP("mounting a small tmpfs is not allowed here (needs root)");
        } else {
            // Vorbis takes no 500 kbit/s for 8 kHz mono.
            StoredFormat{QStringLiteral("OGG"), 8000, 1, 500000, false}.store();
        }
        const QDateTime since = QDateTime::currentDateTime().addMSecs(-1);
        QStringList shown;
        QStringList windowBehindBox;
        QString lineShown;
        {
            MCsPurlwavePro w(false, false, scheduled ? QStringLiteral("run-failed") : QString());
            w.form()->edtDirectory->setText(folder);
            BoxCatcher boxes;
            boxes.whileOpen = [&](QMessageBox *) {
                // The box about the end opens over a window that shows the
                // recording stopped: no "Recording" status, Start offered, clock reset.
                windowBehindBox << QStringLiteral("status '%1', idle %2, clock %3")
                                       .arg(w.form()->m_recordingStatus->text())
                                       .arg(w.isIdle())
                                       .arg(w.elapsedLabel() ? w.elapsedLabel()->text() : QString());
            };
            if (scheduled)
                w.startRecordingAsAuto();
            else
                w.form()->btnContinue->click();
            QTRY_VERIFY_WITH_TIMEOUT(!entriesSince(since).isEmpty() && !entriesSince(since).last().success,
                                     kIdleTimeoutMs);
            QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kIdleTimeoutMs);
            QTest::qWait(200);
            shown = boxes.texts;
            lineShown = w.form()->lblLogLine2->fullText();
        }
        // What the user read or the service was told is the reason.
        QString reason;
        if (scheduled) {
            QVERIFY2(shown.isEmpty(), qPrintable(shown.join(QLatin1Char('|'))));
            QCOMPARE(m_reports.size(), 1);
            QCOMPARE(m_reports.first().runId, QStringLiteral("run-failed"));
            QCOMPARE(m_reports.first().code, MCsRunReport::kRunFailureCode);
            QCOMPARE(m_reports.first().status, QString::fromLatin1(MCsRunReport::kFailureText));
            reason = m_reports.first().message;
        } else {
            QVERIFY(m_reports.isEmpty());
            QCOMPARE(shown.size(), 1);
            reason = shown.first();
            QCOMPARE(windowBehindBox, QStringList{QStringLiteral("status '', idle 1, clock 00:00:00.00")});
        }
        if (fullDisk)
            QVERIFY2(reason.startsWith(QStringLiteral("The disk is full: ") + folder), qPrintable(reason));
        QVERIFY(!reason.trimmed().isEmpty());

        const QList<MCsUserOpLogViewItem> entries = entriesSince(since);
        const MCsUserOpLogViewItem &last = entries.last();
        QVERIFY2(!last.success, qPrintable(last.event));
        QCOMPARE(last.module, scheduled ? QStringLiteral("Schedule") : QStringLiteral("Manual"));
        QVERIFY2(last.event.simplified().contains(reason.simplified()),
                 qPrintable(last.event + QStringLiteral(" | ") + reason));
        for (const MCsUserOpLogViewItem &e : entries)
            QVERIFY2(!(e.success && e.event.startsWith(QStringLiteral("Recording stopped."))), qPrintable(e.event));
        // The window's activity line marks it failed.
        QVERIFY2(lineShown.endsWith(QStringLiteral("\u2716")), qPrintable(lineShown));
    }

    // Started and stopped at once by hand, before anything reached a file:
    // the activity list does not end on "Recording started" while the window
    // is idle; the next entry says that no audio file was written. A stop
    // keeps what was captured up to it, so a recording that took in a block
    // in that instant wrote a file: it is tried again until one wrote none.
    void stoppedBeforeAnyFileSaysSo()
    {
        constexpr int kAttempts = 20;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const QString folder = freshOutputFolder(m_tmp, QStringLiteral("at-once-%1").arg(attempt));
            const QDateTime since = QDateTime::currentDateTime().addMSecs(-1);
            QStringList files;
            QString lineShown;
            {
                MCsPurlwavePro w(false, false, QString());
                w.form()->edtDirectory->setText(folder);
                BoxCatcher boxes;
                w.form()->btnContinue->click();
                QVERIFY(!w.isIdle());
                w.stopRecording(false, false, QString());
                QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kIdleTimeoutMs);
                QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
                files = w.lastRecordedFiles();
                lineShown = w.form()->lblLogLine2->fullText();
            }
            if (!files.isEmpty() || !QDir(folder).entryList(QDir::Files).isEmpty())
                continue;
            const QList<MCsUserOpLogViewItem> entries = entriesSince(since);
            QVERIFY(!entries.isEmpty());
            QVERIFY2(entries.first().event.startsWith(QStringLiteral("Recording started")),
                     qPrintable(entries.first().event));
            const MCsUserOpLogViewItem &last = entries.last();
            QCOMPARE(last.event, QStringLiteral("No audio file was written."));
            QCOMPARE(last.module, QStringLiteral("Manual"));
            // No recording was made: not marked as one that was.
            QVERIFY(!last.success);
            QVERIFY2(lineShown.contains(QStringLiteral("No audio file was written.")), qPrintable(lineShown));
            return;
        }
        QFAIL("every recording stopped at once took in sound before its stop");
    }

    // The total in the entry of a recording that ended well is what its files
    // take on disk (headers, index and trailer with the encoded sound).
    void totalIsTheFilesSizeOnDisk_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("bitrate");
        for (const char *f : {"WAV", "FLAC", "MP3", "M4A", "AAC", "OGG"})
            QTest::newRow(f) << QString::fromLatin1(f) << 128000;
    }
    void totalIsTheFilesSizeOnDisk()
    {
        QFETCH(QString, format);
        QFETCH(int, bitrate);
        const QString folder = freshOutputFolder(m_tmp, QStringLiteral("total-") + format);
        StoredFormat{format, 48000, 2, bitrate, false}.store();
        const QDateTime since = QDateTime::currentDateTime().addMSecs(-1);
        QStringList files;
        {
            MCsPurlwavePro w(false, false, QString());
            w.form()->edtDirectory->setText(folder);
            BoxCatcher boxes;
            w.form()->btnContinue->click();
            QVERIFY(!w.isIdle());
            QTest::qWait(kRecordMs);
            w.stopRecording(false, false, QString());
            QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kIdleTimeoutMs);
            QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
            files = w.lastRecordedFiles();
        }
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().endsWith(QLatin1Char('.') + format.toLower()));
        const QString total =
            MCsBidiText::numberWithUnit(formatFileSize(sizeOnDisk(files), interfaceDecimalPoint()));
        QString stopped;
        for (const MCsUserOpLogViewItem &e : entriesSince(since))
            if (e.event.startsWith(QStringLiteral("Recording stopped.")))
                stopped = e.event;
        QVERIFY2(stopped.contains(QStringLiteral("Total %1.").arg(total)),
                 qPrintable(stopped + QStringLiteral(" | on disk: ") + total));
    }
};

MCS_SOUND_TEST_MAIN(TestPulseRecordingEndLog)
#include "tst_pulse_recording_end_log.moc"
