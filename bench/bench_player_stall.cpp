// The player's sound at the speaker while its window's thread is blocked, on
// the sound server PULSE_SERVER names (start one with scripts/pulse-fixture.sh
// or scripts/pipewire-fixture.sh; the speaker is the sink mcs_speaker). A
// sample counter is played and the speaker's monitor recorded; the window's
// thread is blocked once for each length given, a second apart. Prints the
// breaks heard (silence, missing values) and the wake-ups per second of the
// player's process and of its sound-output thread while it played.
// Usage: bench_player_stall [stall ms ...] (default 300 1000 3000)

#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/player/MCsAudioPlayerDialogForm.h"
#include "support/PlayerTestMedia.h"
#include "tests/support/CounterSignal.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstdio>

using namespace PlayerTestMedia;

namespace {
constexpr int kGapBetweenStallsMs = 1000;
constexpr int kLeadInMs = 1000;
constexpr int kMinSilentFrames = 48;

// Context switches (voluntary and not) of one thread or, summed, of the process.
qint64 switches(const QString &statusPath)
{
    QFile f(statusPath);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    qint64 n = 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            n += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    return n;
}

struct Wakeups
{
    qint64 process = 0;
    qint64 output = 0; // the sound output's event thread
};

Wakeups wakeups()
{
    Wakeups w;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const qint64 n = switches(tasks.filePath(tid + "/status"));
        w.process += n;
        QFile comm(tasks.filePath(tid + "/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "mcs-playback")
            w.output += n;
    }
    return w;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QApplication app(argc, argv);
    QList<int> stalls;
    for (const QString &a : app.arguments().mid(1))
        stalls << a.toInt();
    if (stalls.isEmpty())
        stalls = {300, 1000, 3000};
    int totalMs = kLeadInMs;
    for (const int s : stalls)
        totalMs += s + kGapBetweenStallsMs;
    const int seconds = totalMs / 1000 + 2;

    QTemporaryDir dir;
    const QString path = dir.filePath("counter.wav");
    if (!writeFile(path, wavBytes(WavSpec(), CounterSignal::pcm(seconds)))) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    MCsAudioPlayerDialog player(nullptr, {path});
    player.form()->cmbPlayMode->setCurrentIndex(MCsAudioPlayerDialog::PlayAllOnce);
    // Two recordings: what the player did is in both at the same place, while
    // a recording that breaks (PipeWire's monitor, on a loaded machine) does so on its own.
    MonitorRecording monitor(dir.filePath("monitor.raw"));
    MonitorRecording reference(dir.filePath("reference.raw"));
    if (!monitor.start() || !reference.start()) {
        std::fprintf(stderr, "cannot record mcs_speaker.monitor (is a test sound server running?)\n");
        return 1;
    }
    player.onBtnPlayClicked();
    QElapsedTimer clock;
    clock.start();
    while (player.positionMs() < kLeadInMs / 2 && clock.elapsed() < 15000)
        QTest::qWait(10);
    const Wakeups before = wakeups();
    QElapsedTimer played;
    played.start();
    QTest::qWait(kLeadInMs / 2);
    for (const int s : stalls) {
        QThread::msleep(s);
        QTest::qWait(kGapBetweenStallsMs);
    }
    const Wakeups after = wakeups();
    const double secs = played.elapsed() / 1000.0;
    player.onBtnPauseClicked();
    QTest::qWait(500);
    const CounterTrace trace = traceCounter(monitor.stop(), kMinSilentFrames);
    const CounterTrace second = traceCounter(reference.stop(), kMinSilentFrames);
    const QList<CounterTrace::Break> common = commonBreaks(trace, second, CounterSignal::kRate / 100);

    std::printf("stalls of the window's thread (ms):");
    for (const int s : stalls)
        std::printf(" %d", s);
    std::printf("\nheard at the speaker: %s\nsecond recording: %s\nbreaks in both: %lld\n",
                qPrintable(describe(trace, CounterSignal::kRate)), qPrintable(describe(second, CounterSignal::kRate)),
                static_cast<long long>(common.size()));
    std::printf("wake-ups per second while playing: process %.0f, sound-output thread %.0f\n",
                (after.process - before.process) / secs, (after.output - before.output) / secs);
    return common.isEmpty() ? 0 : 2;
}
