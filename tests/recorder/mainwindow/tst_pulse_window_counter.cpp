// The window's start and stop edges checked sample by sample: a counter
// (each sample one more than the last) plays into the speaker sink while the
// window records PC sound to WAV, started by the button or the hot key and
// ended by the button, the hot key or a stop condition. From its first sound
// to its last sample the file must hold the counter with nothing lost,
// repeated or filled in, and it must reach the moment of the stop.
#include "recorder/app/MCsAppSettings.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsWaveformReverseWidget.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"
#include "tests/support/CounterSignal.h"
#include "tests/support/SoundTestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
using CounterSignal::kChannels;
using CounterSignal::kRate;
constexpr int kCounterLow = CounterSignal::kLow;
constexpr int kCounterSpan = CounterSignal::kSpan;
constexpr int kSignalSeconds = 60;       // played anew for each case
constexpr int kRecordSeconds = 10;       // from the start to the stop (MCS_COUNTER_SECONDS sets another)
constexpr int kStopConditionSeconds = 6; // the slice length that ends the "stop condition" case
constexpr int kMaxBreaksShown = 6;
// On PipeWire the streams of one server break independently of each other
// when the machine is loaded (a plain capture of the monitor too): breaks the
// recording may have beyond its reference's.
constexpr int kPipeWireBreakAllowance = 2;
// The file may be this much shorter than the time between the start's end
// and the stop's start: what the sound server, the capture's hand-over and
// the mixer's wait for a late block still held when the stop came, on a
// loaded machine. A lost last second lies well outside.
constexpr int kEndSlackMs = 750;

enum class StopBy { Button, HotKey, Condition };

int recordSeconds()
{
    const int seconds = qEnvironmentVariableIntValue("MCS_COUNTER_SECONDS");
    return seconds > 0 ? seconds : kRecordSeconds;
}

// A raw capture of interleaved s16 stereo.
std::vector<qint16> readRaw(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pcm = f.readAll();
    std::vector<qint16> out(size_t(pcm.size() / 2));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = qFromLittleEndian<qint16>(pcm.constData() + 2 * i);
    return out;
}

// A place where the counter does not go on by one: `span` frames that do
// not continue it (silence, other values, channels that disagree), then
// `after` where `before` + 1 was due. At the file's start `before` is unset
// and `span` counts what came before the counter.
struct CounterBreak
{
    qint64 frame = 0;
    int before = kNoValue;
    int after = 0;
    qint64 span = 0;
    bool silent = false; // the span is digital silence
    static constexpr int kNoValue = kCounterLow - 1;
};

struct CounterCheck
{
    qint64 frames = 0;
    QList<CounterBreak> breaks; // the start's, if any, first
};

// Follows the counter from the first frame to the file's end.
CounterCheck followCounter(const std::vector<qint16> &s)
{
    CounterCheck c;
    c.frames = qint64(s.size()) / kChannels;
    auto at = [&](qint64 f, int ch) { return int(s[size_t(f * kChannels + ch)]); };
    auto agrees = [&](qint64 f) { return at(f, 0) == at(f, 1); };
    // Frame f holds the counter and frame f + 1 goes on from it.
    auto onCounter = [&](qint64 f) {
        return f + 1 < c.frames && agrees(f) && agrees(f + 1) && at(f + 1, 0) == CounterSignal::next(at(f, 0));
    };
    auto resume = [&](qint64 f) {
        while (f < c.frames && !onCounter(f))
            ++f;
        return f;
    };
    auto silentSpan = [&](qint64 from, qint64 to) {
        for (qint64 f = from; f < to; ++f)
            if (at(f, 0) != 0 || at(f, 1) != 0)
                return false;
        return true;
    };
    qint64 good = resume(0);
    if (good > 0)
        c.breaks.append({0, CounterBreak::kNoValue, good < c.frames ? at(good, 0) : 0, good, silentSpan(0, good)});
    for (qint64 f = good + 1; f < c.frames; ++f) {
        if (agrees(f) && at(f, 0) == CounterSignal::next(at(good, 0))) {
            good = f;
            continue;
        }
        const qint64 next = resume(f);
        CounterBreak b;
        b.frame = f;
        b.before = at(good, 0);
        b.after = next < c.frames ? at(next, 0) : 0;
        b.span = next - f;
        b.silent = silentSpan(f, next);
        c.breaks.append(b);
        if (next >= c.frames)
            break;
        good = next;
        f = next;
    }
    return c;
}

QString describe(const CounterBreak &b)
{
    const QString at = QStringLiteral("%1 s: ").arg(double(b.frame) / kRate, 0, 'f', 3);
    const QString span = QStringLiteral("%1 frames of %2").arg(b.span).arg(b.silent ? "silence" : "other values");
    if (b.before == CounterBreak::kNoValue)
        return at + span + QStringLiteral(" first");
    const int jump = ((b.after - b.before) % kCounterSpan + kCounterSpan) % kCounterSpan;
    return at + QStringLiteral("%1 after %2 (%3 frames on)").arg(b.after).arg(b.before).arg(jump)
        + (b.span ? QStringLiteral(", ") + span + QStringLiteral(" between") : QString());
}

// The breaks of `recording` that the reference capture does not share: the
// sound server itself loses or fills blocks when the machine is loaded (the
// player underruns), and a capture beside the recording sees those too.
QList<CounterBreak> recordersOwn(const CounterCheck &recording, const CounterCheck &reference)
{
    QList<CounterBreak> own;
    for (const CounterBreak &b : recording.breaks) {
        const bool shared = std::any_of(reference.breaks.begin(), reference.breaks.end(), [&](const CounterBreak &r) {
            return r.after == b.after && (b.before == CounterBreak::kNoValue ? r.span > 0 : r.before == b.before);
        });
        if (!shared)
            own.append(b);
    }
    return own;
}

QStringList audioFiles(const QString &dir)
{
    QStringList out;
    for (const QFileInfo &fi : QDir(dir).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        out << fi.absoluteFilePath();
    return out;
}
} // namespace

class TestPulseWindowCounter : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    QString m_signal;
    std::unique_ptr<QProcess> m_player;

    static void pressHotKey(MCsPurlwavePro &w)
    {
        QTest::keyClick(&w, Qt::Key_F9, Qt::ControlModifier);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_signal = m_tmp.filePath(QStringLiteral("counter.raw"));
        QFile f(m_signal);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.write(CounterSignal::pcm(kSignalSeconds)) > 0);
        f.close();

        MCsAppSettings &s = MCsAppSettings::instance();
        recordSpeakerAsWav(kSpeaker, Recorder::SliceNone, kRate, kChannels);
        s.setHotkeyModifierStartStop(QStringLiteral("ctrl"));
        s.setHotkeyStartStop(QStringLiteral("F9"));
    }

    void init()
    {
        clearEndedEventLoop();
        m_player = playRawInto(kSpeaker, m_signal);
        QVERIFY(m_player->waitForStarted(5000));
    }

    void cleanup()
    {
        stopPlayer(m_player);
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setLimitType(Recorder::SliceNone);
        s.setFflMode(Recorder::NewFileAtFullSlice);
    }

    void counterReachesTheFileEnd_data()
    {
        QTest::addColumn<bool>("startByHotKey");
        QTest::addColumn<int>("stopBy");
        QTest::newRow("button") << false << int(StopBy::Button);
        QTest::newRow("hot key") << true << int(StopBy::HotKey);
        QTest::newRow("stop condition") << false << int(StopBy::Condition);
    }
    void counterReachesTheFileEnd()
    {
        QFETCH(bool, startByHotKey);
        QFETCH(int, stopBy);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString folder = freshOutputFolder(m_tmp, tag);
        MCsAppSettings &s = MCsAppSettings::instance();
        if (StopBy(stopBy) == StopBy::Condition) {
            // One full slice ends the recording.
            s.setLimitType(Recorder::SliceByTime);
            s.setLimitTimeSeconds(kStopConditionSeconds);
            s.setFflMode(Recorder::StopAtFullSlice);
        }

        MCsPurlwavePro w(false, false, QString());
        BoxCatcher boxes;
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        MCsPurlwaveProForm *ui = w.form();
        auto *wave = dynamic_cast<MCsWaveformReverseWidget *>(w.waveform());
        QVERIFY(wave);
        QTRY_VERIFY_WITH_TIMEOUT(waveformShowsSound(*wave), 20000);

        // The reference: a plain capture of the same monitor from before the
        // start to after the stop.
        const QString referencePath = m_tmp.filePath(tag + QStringLiteral(".raw"));
        QProcess reference;
        reference.setStandardOutputFile(referencePath);
        reference.start(QStringLiteral("parec"), {QStringLiteral("-d"), QLatin1String(kSpeaker) + QStringLiteral(".monitor"),
                                                  QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
                                                  QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=25"),
                                                  QStringLiteral("--raw")});
        QVERIFY(reference.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(referencePath).size() > 0, 20000);

        if (startByHotKey)
            pressHotKey(w);
        else
            ui->btnContinue->click();
        QElapsedTimer recording;
        recording.start();
        QVERIFY(!w.isIdle());

        switch (StopBy(stopBy)) {
        case StopBy::Button:
            QTest::qWait(recordSeconds() * 1000);
            ui->btnStop->click();
            break;
        case StopBy::HotKey:
            QTest::qWait(recordSeconds() * 1000);
            pressHotKey(w);
            break;
        case StopBy::Condition:
            QTRY_VERIFY_WITH_TIMEOUT(w.isStopping() || w.isIdle(), 60000);
            break;
        }
        const qint64 recordedMs = recording.elapsed();
        QVERIFY(w.isStopping() || w.isIdle());
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), 30000);
        QTest::qWait(300); // the reference takes in the stop's last blocks too
        reference.terminate();
        QVERIFY(reference.waitForFinished(5000));
        if (StopBy(stopBy) == StopBy::Condition) {
            QTRY_COMPARE(boxes.texts.size(), 1);
            QVERIFY2(boxes.texts.first().contains(QStringLiteral("stopping condition")), qPrintable(boxes.texts.first()));
        } else {
            QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
        }

        const QStringList files = audioFiles(folder);
        QCOMPARE(files.size(), 1);
        const std::vector<qint16> samples = CounterSignal::decodeFile(files.first());
        QVERIFY(!samples.empty());
        const CounterCheck rec = followCounter(samples);
        const CounterCheck ref = followCounter(readRaw(referencePath));
        QVERIFY2(ref.frames > rec.frames, qPrintable(QStringLiteral("reference %1 frames, recording %2")
                                                         .arg(ref.frames).arg(rec.frames)));
        const QList<CounterBreak> own = recordersOwn(rec, ref);
        QStringList shown;
        for (const CounterBreak &b : own.mid(0, kMaxBreaksShown))
            shown << describe(b);
        const bool pipeWire = qgetenv("MCS_SOUND_SERVER") == "pipewire";
        // A silence first is never excused on PipeWire: the source delivered before the start.
        const bool lateStart = !own.isEmpty() && own.first().before == CounterBreak::kNoValue;
        const int allowed = pipeWire && !lateStart ? kPipeWireBreakAllowance : 0;
        QVERIFY2(own.size() <= allowed,
                 qPrintable(QStringLiteral("%1 breaks of the recording's own (%2 in the reference) in %3 s: %4")
                                .arg(own.size())
                                .arg(ref.breaks.size())
                                .arg(double(rec.frames) / kRate, 0, 'f', 3)
                                .arg(shown.join(QStringLiteral("; ")))));

        // It reaches the stop: a stop condition ends at the full slice, the
        // button and the hot key with what was captured before them.
        if (StopBy(stopBy) == StopBy::Condition) {
            QCOMPARE(rec.frames, qint64(kStopConditionSeconds) * kRate);
        } else {
            const qint64 fileMs = rec.frames * 1000 / kRate;
            QVERIFY2(fileMs >= recordedMs - kEndSlackMs,
                     qPrintable(QStringLiteral("%1 ms in the file, %2 ms between start and stop")
                                    .arg(fileMs)
                                    .arg(recordedMs)));
        }
    }
};

MCS_SOUND_TEST_MAIN(TestPulseWindowCounter)
#include "tst_pulse_window_counter.moc"
