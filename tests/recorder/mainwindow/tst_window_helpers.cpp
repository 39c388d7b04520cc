// The small rules that every recording relies on: how much PCM a duration
// is, the text of a met stop condition, the bounded wait for the speech
// recogniser, the device fall-backs, the stored capture mode and the exit
// code that the run reports leave.
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/mainwindow/MCsRecordingSession.h"
#include "recorder/mainwindow/MCsRunReport.h"
#include "recorder/mainwindow/MCsWindowDevices.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QtTest>

namespace {
// "id" or "id*" (virtual) entries.
QList<DeviceInfo> devices(const QStringList &specs)
{
    // Turns the short specs of the test tables into device entries, in the order given, since the
    // fall-backs tested below depend on which entry comes first.
    QList<DeviceInfo> out;
    // Each spec is taken by value because the loop strips its star, while the list passed in is
    // const.
    for (QString spec : specs) {
        DeviceInfo d;
        // The name has to be chosen while the star is still there: "v*" becomes id "v" named
        // "Virtual Cable", "a" becomes id "a" named "Speaker".
        d.name = spec.endsWith(QLatin1Char('*')) ? QStringLiteral("Virtual Cable") : QStringLiteral("Speaker");
        spec.remove(QLatin1Char('*'));
        d.id = spec;
        out.append(d);
    }
    return out;
}

// The test's own rule for a virtual device, handed to both choosers. It matches the very name that
// devices() gives to starred specs, so the two literals must change together.
bool markedVirtual(const DeviceInfo &d) { return d.name == QLatin1String("Virtual Cable"); }
} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and the suffix _data; the
// others run once. Nothing here builds a window or opens a device: the rules are called as static
// or free functions with made-up input.
class TestWindowHelpers : public QObject
{
    Q_OBJECT
private slots:
    void bytesForDurationCountsMilliseconds_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("sampleFormat");
        QTest::addColumn<int>("ms");
        QTest::addColumn<qint64>("bytes");
        // 50 ms at 48000 Hz is 2400 frames; times 2 channels and 2 bytes a sample, that makes 9600
        // bytes.
        QTest::newRow("48k stereo s16, 50 ms") << 48000 << 2 << int(QAudioFormat::Int16) << 50 << qint64(9600);
        // The same 2400 frames with 4-byte samples, hence twice the bytes.
        QTest::newRow("48k stereo float, 50 ms") << 48000 << 2 << int(QAudioFormat::Float) << 50 << qint64(19200);
        QTest::newRow("16k mono s16, 50 ms") << 16000 << 1 << int(QAudioFormat::Int16) << 50 << qint64(1600);
        // 44100 Hz is not a whole number of frames per millisecond, but 50 ms is exactly 2205
        // frames, times 4 bytes is 8820. Rounding the frames per millisecond down to 44 first
        // would give 8800.
        QTest::newRow("44.1k stereo s16, 50 ms") << 44100 << 2 << int(QAudioFormat::Int16) << 50 << qint64(8820);
        QTest::newRow("48k stereo s16, 200 ms") << 48000 << 2 << int(QAudioFormat::Int16) << 200 << qint64(38400);
        // A format without a rate has no duration to count, so the answer is 0 bytes.
        QTest::newRow("no rate") << 0 << 2 << int(QAudioFormat::Int16) << 50 << qint64(0);
    }
    void bytesForDurationCountsMilliseconds()
    {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, sampleFormat);
        QFETCH(int, ms);
        QFETCH(qint64, bytes);
        QAudioFormat f;
        f.setSampleRate(rate);
        f.setChannelCount(channels);
        f.setSampleFormat(QAudioFormat::SampleFormat(sampleFormat));
        QCOMPARE(MCsRecordingSession::bytesForDuration(f, ms), bytes);
    }

    void limitDetail_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("detail");
        QTest::newRow("with bar") << "MeetLimitationAndStop|Slice limit reached." << "Slice limit reached.";
        // The marker is dropped only together with its bar; alone it stays, so the detail is not
        // empty.
        QTest::newRow("without bar") << "MeetLimitationAndStop" << "MeetLimitationAndStop";
        // Each marker with its bar goes, not just the first; the space between "a" and "b" comes
        // from the input.
        QTest::newRow("twice") << "MeetLimitationAndStop|a MeetLimitationAndStop|b" << "a b";
    }
    void limitDetail()
    {
        QFETCH(QString, reason);
        QFETCH(QString, detail);
        QCOMPARE(Recorder::limitDetail(reason), detail);
    }

    // The bit rate the main window stores when the output format changes:
    // the stored rate when offered, else the format's largest.
    void outputBitrate_data()
    {
        QTest::addColumn<QList<int>>("offered");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("chosen");
        const QList<int> mp3{32000, 64000, 128000, 160000, 320000};
        QTest::newRow("offered: kept") << mp3 << 160000 << 160000;
        // 128000 would be closer to 130000, but this rule does not look for the closest rate;
        // nearestBitrate below does.
        QTest::newRow("not offered: the largest") << mp3 << 130000 << 320000;
        QTest::newRow("above all: the largest") << mp3 << 500000 << 320000;
        QTest::newRow("none stored: the largest") << mp3 << -1 << 320000;
        QTest::newRow("nothing stored: the largest") << mp3 << 0 << 320000;
        // The largest is found by value: neither the first entry (128000) nor the last (64000)
        // will do.
        QTest::newRow("unsorted list: the largest") << QList<int>{128000, 320000, 64000} << -1 << 320000;
        // With nothing offered, the stored 128000 is not kept either; -1 stands for automatic.
        QTest::newRow("format without rates: automatic") << QList<int>{} << 128000 << -1;
    }
    void outputBitrate()
    {
        QFETCH(QList<int>, offered);
        QFETCH(int, stored);
        QFETCH(int, chosen);
        QCOMPARE(Recorder::outputBitrate(offered, stored), chosen);
    }

    // The settings dialog's pick from its list: the first item without a
    // stored rate, else the stored or the closest one.
    void nearestBitrate_data()
    {
        QTest::addColumn<QList<int>>("offered");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("chosen");
        const QList<int> mp3{32000, 64000, 128000, 160000, 320000};
        QTest::newRow("offered: kept") << mp3 << 160000 << 160000;
        QTest::newRow("not offered: the closest") << mp3 << 130000 << 128000;
        // 144000 is 16000 away from both 128000 and 160000, so the order of the list decides.
        QTest::newRow("equally close: the first in the list") << mp3 << 144000 << 128000;
        // The same tie with the list turned round gives 160000, which shows that position and not
        // the smaller rate wins.
        QTest::newRow("equally close, list descending") << QList<int>{160000, 128000} << 144000 << 160000;
        QTest::newRow("above all: the largest") << mp3 << 500000 << 320000;
        QTest::newRow("none stored: the first") << mp3 << -1 << 32000;
        QTest::newRow("nothing stored: the first") << mp3 << 0 << 32000;
        QTest::newRow("format without rates") << QList<int>{} << 128000 << -1;
    }
    void nearestBitrate()
    {
        QFETCH(QList<int>, offered);
        QFETCH(int, stored);
        QFETCH(int, chosen);
        QCOMPARE(Recorder::nearestBitrate(offered, stored), chosen);
    }

    // The recogniser must be waited for while it is busy OR has queued audio:
    // a busy engine with an empty queue is still writing the last segment.
    void recognitionWaitCoversBusyOrQueued_data()
    {
        // Both times count from the start of the timer; 0 means the condition never holds, as
        // elapsed() is never below 0.
        QTest::addColumn<int>("busyUntilMs");
        QTest::addColumn<int>("queuedUntilMs");
        QTest::newRow("busy, queue empty") << 300 << 0;
        QTest::newRow("idle engine, queue left") << 0 << 300;
        // The engine goes idle at 200 ms with audio still queued until 350 ms, so a wait that
        // ended with the first condition would return too early.
        QTest::newRow("both") << 200 << 350;
    }
    void recognitionWaitCoversBusyOrQueued()
    {
        QFETCH(int, busyUntilMs);
        QFETCH(int, queuedUntilMs);
        QElapsedTimer t;
        t.start();
        const bool drained = MCsRecordingSession::waitForRecognition(
            [&] { return t.elapsed() < busyUntilMs; }, [&] { return t.elapsed() < queuedUntilMs ? 3 : 0; });
        QVERIFY(drained);
        // Only a lower bound, as a slow machine may take longer; a shorter time would mean that
        // one of the two conditions was ignored.
        QVERIFY(t.elapsed() >= std::max(busyUntilMs, queuedUntilMs));
    }

    void recognitionWaitIsBounded()
    {
        QElapsedTimer t;
        t.start();
        // Neither condition ever clears, so only the limit of 400 ms can end this wait, and false
        // tells the caller that the recogniser was not done.
        const bool drained = MCsRecordingSession::waitForRecognition([] { return true; }, [] { return 1; }, 400, 100);
        QVERIFY(!drained);
        QVERIFY(t.elapsed() >= 400);
        // Bounded, not fast: an unbounded wait would never return at all.
        QVERIFY(t.elapsed() < 60000);
    }

    // The exit code the run reports leave: a failure the service did not
    // take (refused, or never sent) ends the program with a non-zero code,
    // which stays; a success it did not take, or a failure it took, does not.
    void unreportedFailureSetsTheExitCode()
    {
        bool taken = true;
        // The reporter holds a reference to the flag, so each later assignment to it changes the
        // answer without installing another reporter.
        MCsRunReport::setReporter([&taken](const MCsRunResult &) { return taken; });
        // Declared after the flag, the guard runs before the flag is gone, also when a failed
        // check returns early; otherwise the reporter would be left with a dangling reference.
        const auto restore = qScopeGuard([] { MCsRunReport::setReporter({}); });
        // The exit code is shared by the whole program and stays once set, so this holds only as
        // long as no earlier slot leaves a failure untaken.
        QCOMPARE(MCsRunReport::exitCode(), 0);
        QVERIFY(MCsRunReport::report(MCsRunReport::outcome(QStringLiteral("r1"), true, QStringLiteral("failed"))));
        QCOMPARE(MCsRunReport::exitCode(), 0);
        taken = false;
        QVERIFY(!MCsRunReport::report(MCsRunReport::outcome(QStringLiteral("r2"), false, QStringLiteral("done"))));
        QCOMPARE(MCsRunReport::exitCode(), 0);
        QVERIFY(!MCsRunReport::report(MCsRunReport::outcome(QStringLiteral("r3"), true, QStringLiteral("failed"))));
        QCOMPARE(MCsRunReport::exitCode(), MCsRunReport::kUnreportedFailureExitCode);
        // With a constant of 0 the comparison above would pass without proving anything.
        QVERIFY(MCsRunReport::kUnreportedFailureExitCode != 0);
        taken = true;
        QVERIFY(MCsRunReport::report(MCsRunReport::outcome(QStringLiteral("r4"), false, QStringLiteral("done"))));
        QCOMPARE(MCsRunReport::exitCode(), MCsRunReport::kUnreportedFailureExitCode);
    }

    void deviceFallbacks_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("defaultId");
        QTest::addColumn<QString>("mic");     // chosen microphone id, empty for none
        QTest::addColumn<QString>("output");  // chosen output id
        QTest::newRow("stored one present") << QStringList{"a", "b"} << "b" << "a" << "b" << "b";
        // The virtual "v" is passed over although it comes first, and "a" wins over the system
        // default "b".
        QTest::newRow("stored one gone: first real") << QStringList{"v*", "a", "b"} << "gone" << "b" << "a" << "a";
        QTest::newRow("nothing stored: first real") << QStringList{"v*", "a"} << "" << "v" << "a" << "a";
        QTest::newRow("stored virtual one is kept") << QStringList{"v*", "a"} << "v" << "a" << "v" << "v";
        // Without a real device the default "w" is preferred to the first entry "v".
        QTest::newRow("all virtual: the default") << QStringList{"v*", "w*"} << "gone" << "w" << "w" << "w";
        // Here the two choosers part: the microphone must be an entry of the list, so it falls to
        // the first, while the output is only an id and may be the default "x" that the list
        // lacks.
        QTest::newRow("all virtual, default unknown") << QStringList{"v*", "w*"} << "" << "x" << "v" << "x";
        // No microphone can be chosen from an empty list, but the output keeps the stored id
        // instead of taking the default.
        QTest::newRow("no devices") << QStringList{} << "gone" << "x" << "" << "gone";
    }
    void deviceFallbacks()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, stored);
        QFETCH(QString, defaultId);
        QFETCH(QString, mic);
        QFETCH(QString, output);
        const QList<DeviceInfo> entries = devices(list);
        const int index = MCsWindowDevices::chooseMicrophone(entries, stored, defaultId, markedVirtual);
        // The microphone comes back as an index, negative for none; that is turned into an empty
        // id, so one table serves both choosers.
        QCOMPARE(index >= 0 ? entries.at(index).id : QString(), mic);
        QCOMPARE(MCsWindowDevices::chooseOutput(entries, stored, defaultId, markedVirtual), output);
    }

    void recordFromType_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("type");
        // These numbers are what the settings store, so renumbering them would give existing
        // settings another meaning.
        QTest::newRow("PC sounds and microphone") << int(MCsAudioInputSourceDataCollector::MicAndPC) << 0;
        QTest::newRow("PC sounds only") << int(MCsAudioInputSourceDataCollector::PCOnly) << 1;
        QTest::newRow("microphone only") << int(MCsAudioInputSourceDataCollector::MicOnly) << 2;
    }
    void recordFromType()
    {
        QFETCH(int, mode);
        QFETCH(int, type);
        const auto m = MCsAudioInputSourceDataCollector::Mode(mode);
        QCOMPARE(MCsWindowDevices::recordFromType(m), type);
        // The same row is checked in the other direction, so the two functions stay each other's
        // inverse.
        QCOMPARE(MCsWindowDevices::modeForRecordFromType(type), m);
    }
    void recordFromTypeOutOfRange()
    {
        QCOMPARE(MCsWindowDevices::recordFromType(MCsAudioInputSourceDataCollector::None), -1);
        // 3 is the first number past the valid 0 to 2. The -1 below is what None itself maps to,
        // so None also survives the way there and back.
        QCOMPARE(MCsWindowDevices::modeForRecordFromType(3), MCsAudioInputSourceDataCollector::None);
        QCOMPARE(MCsWindowDevices::modeForRecordFromType(-1), MCsAudioInputSourceDataCollector::None);
    }
};

QTEST_MAIN(TestWindowHelpers)
#include "tst_window_helpers.moc"
