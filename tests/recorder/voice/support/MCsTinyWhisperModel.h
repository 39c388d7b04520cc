#pragma once
#include <QString>

// Writes a tiny whisper model in the ggml file layout (magic, hyper-parameters,
// mel filters, vocabulary, tensors) for tests and benchmarks. The weights are
// small random numbers, except for a hand-made decoder that always answers a
// chunk with "<|0.00|> hello world <|2.00|> <|endoftext|>", so every decoded
// window yields one segment of known text and times. About 7 MB; loads and
// decodes a 5 s chunk in well under a second on a CPU.
namespace MCsTinyWhisperModel {
inline constexpr const char *kText = " hello world";
inline constexpr int kSegmentEndMs = 2000;

// Sizes of the network. The default is the small test model; tinyShape()
// has the layer widths and counts of a real "tiny" model (about 75 MB), so a
// benchmark spends its time in the encoder and decoder as a real model would,
// while the hand-made decoder still answers every window the same way.
struct Shape
{
    int state = 64;
    int heads = 2;
    int audioLayers = 4;
    int textLayers = 1;
};
inline Shape tinyShape() { return Shape{384, 6, 4, 4}; }

bool write(const QString &path, QString *error = nullptr);
bool write(const QString &path, const Shape &shape, QString *error = nullptr);
}
