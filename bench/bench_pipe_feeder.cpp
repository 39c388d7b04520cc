// Feeds a sound server's pipe source as a hardware microphone delivers: a
// sine tone (s16le, 48 kHz, stereo) written in blocks of a fixed length at the
// pace of real time. bench_sources starts it for its device-like microphone.
// Usage: bench_pipe_feeder <fifo> <frequency Hz> <seconds> <block ms>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <fifo> <frequency Hz> <seconds> <block ms>\n", argv[0]);
        return 2;
    }
    const double frequency = std::atof(argv[2]);
    const double seconds = std::atof(argv[3]);
    const int blockMs = std::max(1, std::atoi(argv[4]));
    constexpr int kRate = 48000;
    constexpr int kChannels = 2;
    constexpr double kPi = 3.14159265358979323846;
    std::signal(SIGPIPE, SIG_IGN);
    const int fd = ::open(argv[1], O_WRONLY);
    if (fd < 0) {
        std::perror("bench_pipe_feeder: open");
        return 1;
    }
    const long frames = long(kRate) * blockMs / 1000;
    std::vector<int16_t> block(size_t(frames * kChannels));
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    const long blocks = long(seconds * 1000.0 / blockMs);
    for (long b = 0; b < blocks; ++b) {
        for (long i = 0; i < frames; ++i) {
            const double t = double(b * frames + i) / kRate;
            const auto v = int16_t(std::lrint(0.4 * 32767.0 * std::sin(2.0 * kPi * frequency * t)));
            block[size_t(i * kChannels)] = block[size_t(i * kChannels + 1)] = v;
        }
        const char *p = reinterpret_cast<const char *>(block.data());
        size_t left = block.size() * sizeof(int16_t);
        while (left > 0) {
            const ssize_t n = ::write(fd, p, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return 0; // the source went away
            p += n;
            left -= size_t(n);
        }
        next.tv_nsec += long(blockMs) * 1000000L;
        while (next.tv_nsec >= 1000000000L) {
            next.tv_nsec -= 1000000000L;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
    }
    ::close(fd);
    return 0;
}
