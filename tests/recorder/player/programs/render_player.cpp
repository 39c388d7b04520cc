// Renders the built-in player playing the first of a few files to a PNG, for
// the README's picture (scripts/screenshot-player.sh runs it under a virtual X
// server with the test sound server and writes the files it plays).
//
//   render_player <output.png> <audio file>...
#include "recorder/player/MCsAudioPlayerDialog.h"

#include <QApplication>
#include <QTest>

#include <cstdio>

namespace {
constexpr int kStartWaitMs = 20000;
// Long enough for the waveform and the subtitle to show something.
constexpr int kPlayMs = 2600;
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_player <output.png> <audio file>...\n");
        return 2;
    }
    QStringList files;
    for (int i = 2; i < argc; ++i)
        files << QString::fromLocal8Bit(argv[i]);
    MCsAudioPlayerDialog player(nullptr, files);
    player.m_dockEnabled = false;
    player.show();
    player.onBtnPlayClicked();
    if (!QTest::qWaitFor([&] { return player.isPlaying() && player.positionMs() > 0; }, kStartWaitMs)) {
        std::fprintf(stderr, "the player did not start\n");
        return 1;
    }
    QTest::qWait(kPlayMs);
    const QString path = QString::fromLocal8Bit(argv[1]);
    const bool ok = player.grab().save(path);
    player.stopPlayback(true);
    if (!ok) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
