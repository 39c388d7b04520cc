// The "transcribe" pipeline's voice gate and pusher: .srt files written from
// real recognition (libwhisper.so and the tiny model), one per audio file,
// timed from each file's start.
#include "support/MCsTinyWhisperModel.h"
#include "support/VoiceTestFormats.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/capture/helpers/MCsPcmBuffer.h"
#include "recorder/pipeline/MCsAudioWebtrcProcessEngine4OneThread.h"
#include "recorder/pipeline/MCsPL_Frame2FileSearchTool.h"
#include "recorder/voice/InferWorker.h"
#include "recorder/voice/MCsPLVoiceToTextPusher.h"
#include "recorder/voice/MCsPL_BasicWebrtc4Voice2TextProcessor.h"
#include "recorder/voice/MCsVoice2TextController.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using VoiceTestFormats::stereo48k;

namespace {
constexpr int kRate = 48000;

QByteArray pcmMs(int ms, char fill = 3)
{
    QByteArray pcm(qsizetype(kRate) * 4 * ms / 1000, 0);
    for (int i = 0; i < pcm.size(); i += 32)
        pcm[i] = fill;
    return pcm;
}
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}
} // namespace

class TestVoicePusher : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_model;

private slots:
    void initTestCase()
    {
        m_model = m_dir.filePath(QStringLiteral("tiny.bin"));
        QVERIFY(MCsTinyWhisperModel::write(m_model));
    }

    void formatSrtTime_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00:00,000";
        QTest::newRow("just under a minute") << qint64(59999) << "00:00:59,999";
        QTest::newRow("1h 2m 3s 4ms") << qint64(3723004) << "01:02:03,004";
        QTest::newRow("100 hours") << qint64(360000000) << "100:00:00,000";
    }
    void formatSrtTime()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(::formatSrtTime(ms), text);
    }

    void gatePassesChunksAndZeroesSilentOnes()
    {
        MCsPL_BasicWebrtc4Voice2TextProcessor none(nullptr);
        QCOMPARE(none.process(0, 10, nullptr, NoCommand, false, pcmMs(10), stereo48k()).resultType, qint32(ResultIgnore));

        MCsPL_BasicWebrtc4Voice2TextProcessor gate(
            new MCsAudioWebtrcProcessEngine4OneThread(false, false, 0, false, 0, false, true, 0, false));
        MCsPcmBuffer cmd;
        cmd.controlCommand = StartWithNewFile;
        QVERIFY(!gate.accepts(cmd));
        cmd.controlCommand = NoCommand;
        QVERIFY(gate.accepts(cmd));
        const auto loud = gate.process(480, 480, nullptr, NoCommand, false, pcmMs(10), stereo48k());
        QCOMPARE(loud.resultType, qint32(ResultOk));
        QCOMPARE(loud.data, pcmMs(10));
        const auto quiet = gate.process(960, 480, nullptr, NoCommand, true, pcmMs(10), stereo48k());
        QVERIFY(quiet.silent);
        QCOMPARE(quiet.data, QByteArray(pcmMs(10).size(), 0));
        QCOMPARE(quiet.frameIdx, 960);
    }

    void pusherWithoutControllerFailsItem()
    {
        MCsPLVoiceToTextPusher pusher(QSharedPointer<MCsPL_Frame2FileSearchTool>::create(), nullptr);
        const auto r = pusher.process(0, 480, nullptr, NoCommand, false, pcmMs(10), stereo48k());
        QCOMPARE(r.resultType, qint32(ResultFailed));
        QCOMPARE(r.message, QStringLiteral("No Voice2TextController"));
        const auto s = pusher.process(0, 480, nullptr, NoCommand, true, pcmMs(10), stereo48k());
        QCOMPARE(s.resultType, qint32(ResultOk));
        QVERIFY(s.silent);
    }

    // Two 10 s files back to back; chunks of 5 s, the second one silent and so
    // never decoded, the third starting at 8.5 s: its segment (0..2 s of the
    // chunk) spans the file boundary and lands in both files, each clipped
    // and timed from its own file's start. Stale .srt files are replaced.
    void writesOneSrtPerFileTimedFromEachFile()
    {
        MCsVoice2TextController controller(QStringLiteral(MCS_BINARY_DIR "/bin"));
        QSignalSpy init(&controller, &MCsVoice2TextController::initFinished);
        controller.initAsync(m_model, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!init.isEmpty(), 240000);
        QVERIFY(init.first().at(0).toBool());

        auto map = QSharedPointer<MCsPL_Frame2FileSearchTool>::create();
        const QString a = m_dir.filePath(QStringLiteral("rec_a.wav"));
        const QString b = m_dir.filePath(QStringLiteral("rec_b.wav"));
        for (const QString &p : {a, b}) {
            QFile f(p.left(p.size() - 3) + QStringLiteral("srt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("1\n00:59:00,000 --> 00:59:01,000\nstale cue of an older recording\n\n");
        }

        for (int run = 0; run < 2; ++run) {
            map->clear();
            MCsPLVoiceToTextPusher pusher(map, &controller);
            pusher.reset();
            QVERIFY(controller.start(QStringLiteral("en"), stereo48k()));
            QSignalSpy segs(&controller, &MCsVoice2TextController::segmentReady);
            pusher.process(0, 5 * kRate, nullptr, NoCommand, false, pcmMs(5000), stereo48k());
            pusher.process(5 * kRate, int(3.5 * kRate), nullptr, NoCommand, true, QByteArray(int(3.5 * kRate) * 4, 0),
                           stereo48k());
            pusher.process(int(8.5 * kRate), 5 * kRate, nullptr, NoCommand, false, pcmMs(5000), stereo48k());
            QTRY_VERIFY_WITH_TIMEOUT(segs.size() >= 2, 240000);
            // Nothing is mapped yet: the segments wait for their files.
            QVERIFY(readAll(b.left(b.size() - 3) + QStringLiteral("srt"))
                        .contains(run == 0 ? QLatin1String("stale") : QLatin1String("00:00:00,500")));
            map->addFileRange(0, 10 * kRate, a);
            map->addFileRange(10 * kRate, 20 * kRate, b);
            {
                QMutexLocker lock(&controller.mutex());
                controller.workerLocked()->clearQueue();
            }
            pusher.onStop();

            const QString text = QString::fromUtf8(MCsTinyWhisperModel::kText).trimmed();
            QCOMPARE(readAll(a.left(a.size() - 3) + QStringLiteral("srt")),
                     QStringLiteral("1\n00:00:00,000 --> 00:00:02,000\n%1\n\n"
                                    "2\n00:00:08,500 --> 00:00:10,000\n%1\n\n").arg(text));
            QCOMPARE(readAll(b.left(b.size() - 3) + QStringLiteral("srt")),
                     QStringLiteral("1\n00:00:00,000 --> 00:00:00,500\n%1\n\n").arg(text));
            // The second run has the first run's segments in the worker's
            // results too: they must not show up again.
        }
    }

    // 6 s files, each mapped only when the encoder closes it, some time after
    // the segments of its audio were recognised. A segment that crosses a
    // cut is written into the file it starts in at once, and its rest goes
    // into the next file as soon as that file is mapped: at the next segment
    // or when the recording stops. The rest of a segment beyond the last file
    // is clipped away without losing or dropping anything else.
    void segmentAcrossACutReachesBothFilesWhenTheNextIsMappedLater()
    {
        MCsVoice2TextController controller(QStringLiteral(MCS_BINARY_DIR "/bin"));
        QSignalSpy init(&controller, &MCsVoice2TextController::initFinished);
        controller.initAsync(m_model, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!init.isEmpty(), 240000);
        QVERIFY(init.first().at(0).toBool());

        // New subtitle files go to the output folder, beside their audio.
        MCsAppSettings::instance().setOutputDirectory(m_dir.path());
        auto map = QSharedPointer<MCsPL_Frame2FileSearchTool>::create();
        QStringList audio, srt;
        for (const char *name : {"S_0000.wav", "S_0001.wav", "S_0002.wav"}) {
            audio << m_dir.filePath(QString::fromLatin1(name));
            srt << audio.last().left(audio.last().size() - 3) + QStringLiteral("srt");
            QFile::remove(srt.last());
        }
        const QString text = QString::fromUtf8(MCsTinyWhisperModel::kText).trimmed();
        auto cue = [&text](int n, const char *from, const char *to) {
            return QStringLiteral("%1\n%2 --> %3\n%4\n\n").arg(n).arg(QLatin1String(from), QLatin1String(to), text);
        };

        MCsPLVoiceToTextPusher pusher(map, &controller);
        pusher.reset();
        QVERIFY(controller.start(QStringLiteral("en"), stereo48k()));
        // Each decoded chunk gives one segment over its first 2 s: 0-2 s and
        // 5-7 s, the second crossing the cut at 6 s.
        pusher.process(0, 5 * kRate, nullptr, NoCommand, false, pcmMs(5000), stereo48k());
        pusher.process(5 * kRate, 5 * kRate, nullptr, NoCommand, false, pcmMs(5000), stereo48k());
        map->addFileRange(0, 6 * kRate, audio[0]);
        QTRY_COMPARE_WITH_TIMEOUT(readAll(srt[0]),
                                  cue(1, "00:00:00,000", "00:00:02,000") + cue(2, "00:00:05,000", "00:00:06,000"),
                                  240000);
        QVERIFY(!QFile::exists(srt[1]));

        // The second file is closed; the next segment (11-13 s, crossing the
        // cut at 12 s) brings the first one's rest into it.
        map->addFileRange(6 * kRate, 12 * kRate, audio[1]);
        pusher.process(10 * kRate, kRate, nullptr, NoCommand, true, QByteArray(kRate * 4, 0), stereo48k());
        pusher.process(11 * kRate, 5 * kRate, nullptr, NoCommand, false, pcmMs(5000), stereo48k());
        QTRY_VERIFY_WITH_TIMEOUT(readAll(srt[1]).contains(QLatin1String("00:00:05,000 --> 00:00:06,000")), 240000);
        QCOMPARE(readAll(srt[1]),
                 cue(1, "00:00:00,000", "00:00:01,000") + cue(2, "00:00:05,000", "00:00:06,000"));
        QVERIFY(!QFile::exists(srt[2]));

        // The recording stops at 12.5 s: its last file gets the rest up to
        // its end; nothing is reported dropped.
        map->addFileRange(12 * kRate, int(12.5 * kRate), audio[2]);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("dropped|timed out")));
        pusher.onStop();
        QCOMPARE(readAll(srt[2]), cue(1, "00:00:00,000", "00:00:00,500"));
        QCOMPARE(readAll(srt[0]),
                 cue(1, "00:00:00,000", "00:00:02,000") + cue(2, "00:00:05,000", "00:00:06,000"));
        QCOMPARE(readAll(srt[1]),
                 cue(1, "00:00:00,000", "00:00:01,000") + cue(2, "00:00:05,000", "00:00:06,000"));
    }
};

QTEST_GUILESS_MAIN(TestVoicePusher)
#include "tst_voice_pusher.moc"
