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
bool write(const QString &path, QString *error = nullptr);
}
