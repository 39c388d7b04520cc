// How long the PC-sound stream takes to deliver its first block after start,
// on the sound server PULSE_SERVER names (start one with
// scripts/pulse-fixture.sh or scripts/pipewire-fixture.sh). Each round opens
// the stream on the sink, starts it, waits for the first block and closes it
// again; a gap between rounds longer than the server's idle-suspend time
// (PipeWire's session manager suspends an idle node after 5 s) measures a
// start on a suspended sink. Prints every round and the median and worst.
// Usage: bench_loopback_start [rounds, default 10] [gap between rounds in ms,
//        default 0] [sink, default mcs_speaker]

#include "platform/audio/MCsLoopbackStream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {
constexpr int kGiveUpMs = 30000;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rounds = args.size() > 1 ? args.at(1).toInt() : 10;
    const int gapMs = args.size() > 2 ? args.at(2).toInt() : 0;
    const QString sink = args.size() > 3 ? args.at(3) : QStringLiteral("mcs_speaker");
    std::vector<qint64> delays;
    for (int r = 0; r < rounds; ++r) {
        if (r > 0 && gapMs > 0)
            QThread::msleep(gapMs);
        MCsLoopbackStream stream;
        std::atomic<qint64> firstMs{-1};
        QElapsedTimer clock;
        stream.setPacketCallback([&](const char *, qint64, bool) {
            qint64 expected = -1;
            firstMs.compare_exchange_strong(expected, clock.elapsed());
        });
        QElapsedTimer openClock;
        openClock.start();
        if (!stream.open(sink, MCsPcmStreamFormat{48000, 2, MCsPcmStreamFormat::Sample::Int16})) {
            std::fprintf(stderr, "open failed: %s\n", qPrintable(stream.lastError()));
            return 1;
        }
        const qint64 openMs = openClock.elapsed();
        clock.start();
        if (!stream.start()) {
            std::fprintf(stderr, "start failed: %s\n", qPrintable(stream.lastError()));
            return 1;
        }
        while (firstMs.load() < 0 && clock.elapsed() < kGiveUpMs)
            QThread::msleep(1);
        stream.close();
        const qint64 d = firstMs.load();
        std::printf("round %d: open %lld ms, first block %lld ms after start\n", r + 1, (long long)openMs,
                    (long long)d);
        delays.push_back(d < 0 ? kGiveUpMs : d);
    }
    std::sort(delays.begin(), delays.end());
    std::printf("first block after start: median %lld ms, worst %lld ms (%d rounds, %d ms apart)\n",
                (long long)delays[delays.size() / 2], (long long)delays.back(), rounds, gapMs);
    return 0;
}
