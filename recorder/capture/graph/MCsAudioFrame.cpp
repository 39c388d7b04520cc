#include "recorder/capture/graph/MCsAudioFrame.h"

#include <limits>

namespace {
const QString kSilenceFrameId = QStringLiteral("silence");
constexpr qint64 kNsPerSecond = 1000000000LL;
}

MCsAudioFrame::MCsAudioFrame(const MCsAudioFormat &fmt, qint64 count)
    : format(fmt), sampleCount(count)
{
    if (fmt.sampleRate <= 0 || fmt.channels <= 0 || fmt.bitsPerSample <= 0 || count <= 0)
        return;
    const qint64 bytes = qint64(fmt.channels) * (fmt.bitsPerSample / 8) * count;
    // One frame stays below 2 GiB: QByteArray and the consumers index it with int.
    if (bytes > std::numeric_limits<int>::max())
        return;
    samples = QByteArray(int(bytes), '\0');
    durationNs = count * kNsPerSecond / fmt.sampleRate;
}

std::shared_ptr<MCsAudioFrame> MCsAudioFrame::createSilence(const MCsAudioFormat &fmt, qint64 count)
{
    if (fmt.sampleRate <= 0 || fmt.channels <= 0 || fmt.bitsPerSample <= 0 || count <= 0)
        return nullptr;
    auto frame = std::make_shared<MCsAudioFrame>(fmt, count);
    frame->id = kSilenceFrameId;
    frame->ptsNs = 0;
    // 8-bit PCM is unsigned: its silence is the mid value, not zero bytes.
    if (fmt.bitsPerSample == 8 && !fmt.isFloat)
        frame->samples.fill(char(0x80));
    return frame;
}
