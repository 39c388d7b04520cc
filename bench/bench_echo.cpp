// Echo suppression of the recorder's microphone path in a room made by a
// private PulseAudio server: what the speaker plays comes back into the
// microphone 60 ms later, near-end speech is played into the microphone on
// its own. Each run starts the capture path ("PC sounds and Mic", echo
// cancellation on), plays far-end speech, then near-end speech, and compares
// the microphone path with the raw microphone; then the far-end speech again
// with the near-end speech joining in while it plays (double talk), whose
// level is compared with the near end's level alone. The server's own
// canceller (module-echo-cancel, WebRTC) listens to the same signals at the
// same time.
// Usage: bench_echo [runs, default 10] [room echo delay in ms, default 60]

#include "recorder/capture/support/PulseEchoRoom.h"
#include "recorder/capture/support/PulseTestAudio.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr int kDefaultRuns = 10;
constexpr double kBelowServerMedianDb = 3.0; // no run more than this above the server's median
constexpr double kNearChangeDb = 3.0;        // near-end speech level kept within this
constexpr double kEchoGoalDb = -25.0;        // echo removed at least this much, far end alone

bool fixture(const QString &command, const QString &dir)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(MCS_SOURCE_DIR "/scripts/pulse-fixture.sh"), {command, dir});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void printRange(const char *what, const QList<double> &v)
{
    const double lo = *std::min_element(v.begin(), v.end());
    const double hi = *std::max_element(v.begin(), v.end());
    std::printf("bench_echo: %-34s min %6.1f  median %6.1f  max %6.1f dB\n", what, lo, PulseEchoRoom::median(v), hi);
}
} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : kDefaultRuns;
    const int roomDelayMs = argc > 2 ? std::max(1, atoi(argv[2])) : PulseEchoRoom::kRoomDelayMs;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // The server must be known before the multimedia backend starts.
    qputenv("PULSE_SERVER", QStringLiteral("unix:%1/native").arg(dir.path()).toUtf8());
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    if (!fixture(QStringLiteral("start"), dir.path())) {
        std::fprintf(stderr, "bench_echo: the private sound server did not start\n");
        return 1;
    }
    int rc = 1;
    const int room = PulseEchoRoom::loadRoom(roomDelayMs);
    const int server = PulseEchoRoom::loadServerCanceller();
    PulseEchoRoom::RunSignals sig;
    sig.farSpeech = PulseTestAudio::speech(
        QStringLiteral("Recording the sound of the computer and a microphone at the same time needs the echo of "
                       "the speakers removed from the voice. The quick brown fox jumps over the lazy dog, and the "
                       "lazy dog does not mind at all. This sentence goes on long enough to let the echo "
                       "canceller learn the room and keep the echo out of the recording."),
        48000, 2);
    sig.nearSpeech = PulseTestAudio::speech(
        QStringLiteral("Hello, this is the person at the microphone, speaking while the computer is quiet."), 48000, 2);
    if (room < 0 || server < 0 || sig.farSpeech.isEmpty() || sig.nearSpeech.isEmpty()) {
        std::fprintf(stderr, "bench_echo: room %d, server canceller %d, speech %lld/%lld bytes: cannot run\n", room,
                     server, qint64(sig.farSpeech.size()), qint64(sig.nearSpeech.size()));
    } else {
        PulseEchoRoom::RunOptions options;
        options.compareWithServer = true;
        options.doubleTalk = true;
        std::printf("bench_echo: room: speaker monitor -> microphone feed, %d ms; far speech %.1f s, near %.1f s\n",
                    roomDelayMs, sig.farSpeech.size() / 192000.0, sig.nearSpeech.size() / 192000.0);
        std::printf("bench_echo: run   echo dB (ours / server)   near dB (ours / server)   "
                    "echo after PC sound ms (1st/2nd half)  told (measured, held)  APM far lead [min..max] ms  est.  silent\n");
        QList<double> ours, theirs, oursNear, theirsNear, oursTalk, theirsTalk, oursAfter, theirsAfter, nearOverEcho;
        for (int i = 0; i < runs; ++i) {
            const PulseEchoRoom::RunResult r = PulseEchoRoom::run(sig, options);
            if (!r.ok) {
                std::printf("bench_echo: %3d   failed: %s\n", i + 1, qPrintable(r.error));
                continue;
            }
            ours << r.echoDb;
            theirs << r.serverEchoDb;
            oursNear << r.nearDb;
            theirsNear << r.serverNearDb;
            oursTalk << r.doubleTalkNearDb;
            theirsTalk << r.serverDoubleTalkNearDb;
            oursAfter << r.afterTalkEchoDb;
            nearOverEcho << r.nearOverEchoDb;
            theirsAfter << r.serverAfterTalkEchoDb;
            std::printf("bench_echo: %3d   %6.1f / %6.1f           %5.1f / %5.1f            %4d / %4d"
                        "                          %3d (%4d, %3d)   %5.0f [%.0f..%.0f]            %4d   %d\n",
                        i + 1, r.echoDb, r.serverEchoDb, r.nearDb, r.serverNearDb, r.echoOffsetFirstMs,
                        r.echoOffsetSecondMs, r.toldDelayMs, r.measuredDelayMs, r.farHoldMs, r.farLeadStartMs, r.farLeadMinMs, r.farLeadMaxMs,
                        r.estimatedDelayMs, r.silentFarFrames);
            std::printf("bench_echo: %3d   double talk: near dB against near alone (ours / server) %5.1f / %5.1f;"
                        "  echo after it, far end alone %6.1f / %6.1f;  near over echo at the microphone %5.1f\n",
                        i + 1, r.doubleTalkNearDb, r.serverDoubleTalkNearDb, r.afterTalkEchoDb, r.serverAfterTalkEchoDb,
                        r.nearOverEchoDb);
            std::fflush(stdout);
        }
        if (!ours.isEmpty()) {
            printRange("echo suppression, recorder", ours);
            printRange("echo suppression, server", theirs);
            printRange("near speech change, recorder", oursNear);
            printRange("near speech change, server", theirsNear);
            printRange("double talk near change, recorder", oursTalk);
            printRange("double talk near change, server", theirsTalk);
            printRange("echo after double talk, recorder", oursAfter);
            printRange("echo after double talk, server", theirsAfter);
            printRange("near over echo at the microphone", nearOverEcho);
            const double serverMedian = PulseEchoRoom::median(theirs);
            const double worst = *std::max_element(ours.begin(), ours.end());
            double nearWorst = 0;
            for (double d : oursNear)
                nearWorst = std::max(nearWorst, std::abs(d));
            const bool medianOk = PulseEchoRoom::median(ours) <= serverMedian;
            const bool worstOk = worst <= serverMedian + kBelowServerMedianDb;
            const bool nearOk = nearWorst <= kNearChangeDb;
            double talkWorst = 0;
            for (double d : oursTalk)
                talkWorst = std::max(talkWorst, std::abs(d));
            const bool talkOk = talkWorst <= kNearChangeDb;
            const bool echoOk = worst <= kEchoGoalDb
                && *std::max_element(oursAfter.begin(), oursAfter.end()) <= kEchoGoalDb;
            std::printf("bench_echo: goals: median at least the server's: %s; every run within %.0f dB of the "
                        "server's median: %s; near speech within %.0f dB: %s; near speech in double talk within "
                        "%.0f dB of it alone: %s; echo %.0f dB or more over the far end alone: %s (%d of %d runs "
                        "measured)\n",
                        medianOk ? "met" : "MISSED", kBelowServerMedianDb, worstOk ? "met" : "MISSED", kNearChangeDb,
                        nearOk ? "met" : "MISSED", kNearChangeDb, talkOk ? "met" : "MISSED", -kEchoGoalDb,
                        echoOk ? "met" : "MISSED", int(ours.size()), runs);
            rc = 0;
        }
    }
    if (server >= 0)
        PulseTestAudio::unloadModule(server);
    if (room >= 0)
        PulseTestAudio::unloadModule(room);
    fixture(QStringLiteral("stop"), dir.path());
    return rc;
}
