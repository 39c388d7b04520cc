// The exit-time abort inside libpulse, shown without any of the recorder's
// code: Qt Multimedia's PulseAudio backend is started (QMediaDevices follows
// the server's devices), the application ends, and the process either returns
// from main as usual ("return": Qt's process-wide sound-server connection is
// torn down among the global destructors while its event thread runs) or
// leaves through MCsAudioProcessExit ("leave", what PurlwaveX and the sound tests
// do). scripts/exit-soak.sh engine runs it many times while other clients
// keep the server busy and counts the aborts of each way.
// Usage: bench_audio_exit return|leave

#include "platform/audio/MCsAudioProcessExit.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {
constexpr int kRunMs = 50;

int runOnce(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QMediaDevices devices;
    const auto outputs = QMediaDevices::audioOutputs();
    Q_UNUSED(outputs);
    QTimer::singleShot(kRunMs, &app, &QCoreApplication::quit);
    return app.exec();
}
} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2 || (std::strcmp(argv[1], "return") != 0 && std::strcmp(argv[1], "leave") != 0)) {
        std::fprintf(stderr, "usage: bench_audio_exit return|leave\n");
        return 2;
    }
    const bool leave = std::strcmp(argv[1], "leave") == 0;
    const int exitCode = runOnce(argc, argv);
    if (leave)
        MCsAudioProcessExit::leave(exitCode);
    return exitCode;
}
