// Recordings with voice-to-text through the real session: the pre-processor,
// the file encoder, the voice gate and the subtitle writer on their pipeline
// threads, recognised by libwhisper.so with the tiny model. The PCM is made
// here and handed over as the window's pump does, so what the subtitles say
// can be laid against what was played: cues follow each file's own time
// across a silence pause, and a recording never takes over the subtitle file
// of another one.
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/codec/MCsAudioFileProbe.h"
#include "recorder/mainwindow/MCsRecordingSession.h"
#include "recorder/voice/MCsVoice2TextController.h"
#include "support/MCsTinyWhisperModel.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {
constexpr int kRate = 48000;
constexpr int kBlockMs = 50; // the window's pump
constexpr int kRestartSameFile = 1;
constexpr int kWaitMs = 600000; // decoding competes for the CPU on a loaded machine

QAudioFormat captureFormat()
{
    QAudioFormat f;
    f.setSampleRate(kRate);
    f.setChannelCount(2);
    f.setSampleFormat(QAudioFormat::Int16);
    return f;
}

// One stretch of the played sound: a 440 Hz tone or digital silence.
struct Piece
{
    int ms;
    bool tone;
};

QByteArray block(qint64 firstFrame, bool tone)
{
    const int frames = kRate * kBlockMs / 1000;
    QByteArray pcm(frames * 4, 0);
    if (tone) {
        for (int i = 0; i < frames; ++i) {
            const qint16 v = qint16(16000 * std::sin(2 * M_PI * 440.0 * double(firstFrame + i) / kRate));
            qToLittleEndian<qint16>(v, pcm.data() + 4 * i);
            qToLittleEndian<qint16>(v, pcm.data() + 4 * i + 2);
        }
    }
    return pcm;
}

struct Cue
{
    qint64 startMs;
    qint64 endMs;
};

qint64 parseTime(const QString &t)
{
    const QStringList p = t.split(QRegularExpression(QStringLiteral("[:,]")));
    return p.size() == 4 ? ((p[0].toLongLong() * 60 + p[1].toLongLong()) * 60 + p[2].toLongLong()) * 1000
                               + p[3].toLongLong()
                         : -1;
}

QList<Cue> cuesOf(const QString &srt)
{
    QFile f(srt);
    QList<Cue> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    static const QRegularExpression line(QStringLiteral("^(\\d+:\\d\\d:\\d\\d,\\d{3}) --> (\\d+:\\d\\d:\\d\\d,\\d{3})$"),
                                         QRegularExpression::MultilineOption);
    auto it = line.globalMatch(QString::fromUtf8(f.readAll()));
    while (it.hasNext()) {
        const auto m = it.next();
        out.append({parseTime(m.captured(1)), parseTime(m.captured(2))});
    }
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString srtBeside(const QString &audio)
{
    const QFileInfo fi(audio);
    return fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".srt");
}
} // namespace

class TestVoiceRecordingSession : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    QString m_model;
    MCsVoice2TextController *m_voice = nullptr;

    static QString cueText(qint64 fromMs, qint64 toMs)
    {
        auto t = [](qint64 ms) {
            return QStringLiteral("%1:%2:%3,%4")
                .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
                .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
                .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
                .arg(ms % 1000, 3, 10, QLatin1Char('0'));
        };
        return t(fromMs) + QStringLiteral(" --> ") + t(toMs);
    }

    // Records the pieces as one recording and returns its audio files.
    // afterPiece, when given, runs after each piece has been handed over; a
    // false return ends the recording there.
    QStringList record(const QList<Piece> &pieces, const std::function<bool(int)> &afterPiece = {})
    {
        MCsRecordingSession session(m_voice);
        QSignalSpy finished(&session, &MCsRecordingSession::finished);
        if (!session.start(captureFormat(), false) || !session.transcribes())
            return {QStringLiteral("<not started>")};
        qint64 frame = 0;
        for (const Piece &p : pieces) {
            for (int ms = 0; ms < p.ms; ms += kBlockMs) {
                session.push(block(frame, p.tone), captureFormat());
                frame += kRate * kBlockMs / 1000;
                QCoreApplication::processEvents();
            }
            if (afterPiece && !afterPiece(int(&p - pieces.constData())))
                break;
        }
        session.requestStop(false, false, QString());
        if (!finished.wait(kWaitMs) && finished.isEmpty())
            return {QStringLiteral("<not finished>")};
        return finished.first().at(0).value<MCsRecordingOutcome>().files;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_model = m_tmp.filePath(QStringLiteral("ggml-tiny-test.bin"));
        QString error;
        QVERIFY2(MCsTinyWhisperModel::write(m_model, &error), qPrintable(error));
        m_voice = new MCsVoice2TextController(QStringLiteral(MCS_BINARY_DIR "/bin"), this);
        QSignalSpy init(m_voice, &MCsVoice2TextController::initFinished);
        m_voice->initAsync(m_model, 0);
        QVERIFY(init.wait(kWaitMs) || !init.isEmpty());
        QVERIFY2(init.first().at(0).toBool(), qPrintable(init.first().at(1).toString()));

        MCsAppSettings &s = MCsAppSettings::instance();
        s.setSampleRate(kRate);
        s.setChannels(2);
        s.setLimitType(Recorder::SliceNone);
        s.setFilePrefix(QString());
        s.setNamingConvention(QStringLiteral("talk"));
        s.setVoiceToTextEnabled(true);
        s.setVoiceToTextLanguage(QStringLiteral("en"));
        s.setPauseAfterSilenceEnabled(false);
        s.setStopAfterSilenceEnabled(false);
        s.setEnableStopAfterNMinutes(false);
    }

    // 6 s of tone, 3 s of silence, 6 s of tone with a pause after 1 s of
    // silence into the same file: the file holds 1 s of the silence, the
    // rest is cut out. The second tone's first cue starts where that tone
    // starts in the file, and no cue reaches past the file's end.
    void cuesFollowTheFileAcrossASilencePause()
    {
        QTemporaryDir out;
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setOutputDirectory(out.path());
        s.setOutputFormat(QStringLiteral("WAV"));
        s.setPauseAfterSilenceEnabled(true);
        s.setPauseAfterSilenceSec(1);
        s.setPauseAfterNSecondsRestartMode(kRestartSameFile);
        const QStringList files = record({{6000, true}, {3000, false}, {6000, true}});
        s.setPauseAfterSilenceEnabled(false);
        QCOMPARE(files.size(), 1);
        QVERIFY2(QFileInfo::exists(files.first()), qPrintable(files.first()));

        // Decoded length: both tones and the silence before the pause.
        const qint64 fileMs = MCsAudioFileProbe::probe(files.first()).durationMs;
        const qint64 keptSilenceMs = fileMs - 12000;
        // (voice detection may hold on a little after the tone ends)
        QVERIFY2(keptSilenceMs >= 900 && keptSilenceMs <= 1500, qPrintable(QString::number(fileMs)));

        const QList<Cue> cues = cuesOf(srtBeside(files.first()));
        QVERIFY2(cues.size() >= 3, readAll(srtBeside(files.first())));
        bool secondToneCue = false;
        for (const Cue &c : cues) {
            QVERIFY2(c.startMs >= 0 && c.startMs < c.endMs && c.endMs <= fileMs,
                     qPrintable(QStringLiteral("%1-%2 in a file of %3 ms").arg(c.startMs).arg(c.endMs).arg(fileMs)));
            // The recogniser's segment starts with its chunk; a chunk starts
            // with the first sound after the pause.
            secondToneCue = secondToneCue || c.startMs == 6000 + keptSilenceMs;
        }
        QVERIFY2(secondToneCue, readAll(srtBeside(files.first())));
        QVERIFY2(cues.first().startMs == 0, readAll(srtBeside(files.first())));
    }

    // 6 s slices. The recogniser's segment of the second 5 s chunk (5-7 s)
    // crosses the first cut; it is recognised while the second file is still
    // being written (the recording waits here until the first file's
    // subtitles show its first part). Its rest still reaches the second
    // file's subtitles, from that file's start, once that file is closed.
    void segmentAcrossASliceCutReachesBothFiles()
    {
        QTemporaryDir out;
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setOutputDirectory(out.path());
        s.setOutputFormat(QStringLiteral("WAV"));
        s.setLimitType(Recorder::SliceByTime);
        s.setLimitTimeSeconds(6);
        s.setFflMode(Recorder::NewFileAtFullSlice);
        const QString firstPart = cueText(5000, 6000);
        bool sawFirstPartAlone = false;
        const QStringList files = record({{10000, true}, {3500, true}}, [&](int piece) {
            if (piece != 0)
                return true;
            // Only the first file is closed yet: its subtitles get the
            // crossing segment's first part, the second file nothing so far.
            const bool arrived = QTest::qWaitFor(
                [&] {
                    for (const QFileInfo &fi : QDir(out.path()).entryInfoList({QStringLiteral("*.srt")}, QDir::Files)) {
                        if (QString::fromUtf8(readAll(fi.filePath())).contains(firstPart))
                            return true;
                    }
                    return false;
                },
                kWaitMs);
            sawFirstPartAlone = arrived && QDir(out.path()).entryList({QStringLiteral("*.srt")}, QDir::Files).size() == 1;
            return arrived;
        });
        s.setLimitType(Recorder::SliceNone);
        QVERIFY(sawFirstPartAlone);
        QCOMPARE(files.size(), 3);
        const QString first = QString::fromUtf8(readAll(srtBeside(files[0])));
        const QString second = QString::fromUtf8(readAll(srtBeside(files[1])));
        QVERIFY2(first.contains(cueText(0, 2000)) && first.contains(firstPart), qPrintable(first));
        QVERIFY2(cuesOf(srtBeside(files[0])).size() == 2, qPrintable(first));
        // The rest of 5-7 s, and the part of 10-12 s up to the second cut.
        QVERIFY2(second.startsWith(QStringLiteral("1\n") + cueText(0, 1000) + QLatin1Char('\n')), qPrintable(second));
        QVERIFY2(second.contains(QStringLiteral("2\n") + cueText(4000, 6000) + QLatin1Char('\n')), qPrintable(second));
    }

    // The same name pattern (no time in it) on one day for two formats: the
    // second recording must not take the first one's name without its
    // extension, or both would share one .srt and the second would wipe the
    // first one's subtitles.
    void recordingsNeverShareASubtitleFile()
    {
        QTemporaryDir out;
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setOutputDirectory(out.path());
        s.setOutputFormat(QStringLiteral("MP3"));
        const QStringList first = record({{6000, true}});
        QCOMPARE(first.size(), 1);
        QVERIFY2(QFileInfo::exists(first.first()), qPrintable(first.first()));
        const QString firstSrt = srtBeside(first.first());
        const QByteArray firstSubtitles = readAll(firstSrt);
        QVERIFY2(!cuesOf(firstSrt).isEmpty(), firstSubtitles);

        s.setOutputFormat(QStringLiteral("WAV"));
        const QStringList second = record({{11000, true}});
        QCOMPARE(second.size(), 1);
        QVERIFY2(QFileInfo::exists(second.first()), qPrintable(second.first()));
        QVERIFY(second.first().endsWith(QLatin1String(".wav")));
        QVERIFY2(QFileInfo(second.first()).completeBaseName() != QFileInfo(first.first()).completeBaseName(),
                 qPrintable(second.first()));
        QCOMPARE(readAll(firstSrt), firstSubtitles); // untouched
        const QList<Cue> secondCues = cuesOf(srtBeside(second.first()));
        QVERIFY2(secondCues.size() >= 2, readAll(srtBeside(second.first())));
        QVERIFY(QFileInfo::exists(first.first()));

        // A subtitle file left behind without its audio keeps its name too.
        QFile::remove(first.first());
        s.setOutputFormat(QStringLiteral("MP3"));
        const QStringList third = record({{6000, true}});
        QCOMPARE(third.size(), 1);
        QVERIFY2(QFileInfo::exists(third.first()), qPrintable(third.first()));
        QVERIFY(srtBeside(third.first()) != firstSrt);
        QCOMPARE(readAll(firstSrt), firstSubtitles);
    }
};

QTEST_GUILESS_MAIN(TestVoiceRecordingSession)
#include "tst_voice_recording_session.moc"
