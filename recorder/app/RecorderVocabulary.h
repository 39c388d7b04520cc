#pragma once

#include <QLatin1String>
#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Recorder {

// The recorder's own words: what a recording takes its sound from, the kinds
// of output codecs, how files are sliced, the microphone's share of a mix,
// the prefix of a met stop condition and the output-format rule. The
// settings, the capture graph, the pipelines, the dialogs and the window all
// spell them from here. Constants and pure functions only; any thread.

// What a recording takes its sound from, with the values stored on disk
// under "RecordFromType". The capture collector counts its modes its own
// way; MCsWindowDevices converts between the two, and nothing else does.
enum class RecordFrom : int {
    PCSoundsAndMicrophone = 0,
    PCSoundsOnly = 1,
    MicrophoneOnly = 2,
};
inline constexpr RecordFrom kDefaultRecordFrom = RecordFrom::PCSoundsOnly;
inline constexpr int kRecordFromCount = 3;

inline constexpr int storedValue(RecordFrom r) { return static_cast<int>(r); }
inline constexpr bool isStoredRecordFrom(int value) { return value >= 0 && value < kRecordFromCount; }
// The choice for a stored value; false for a value no choice has.
inline constexpr bool recordFromStored(int value, RecordFrom *out)
{
    if (!isStoredRecordFrom(value))
        return false;
    *out = static_cast<RecordFrom>(value);
    return true;
}
inline constexpr bool recordsPCSound(RecordFrom r) { return r != RecordFrom::MicrophoneOnly; }
inline constexpr bool recordsMicrophone(RecordFrom r) { return r != RecordFrom::PCSoundsOnly; }

// The kind of an output format's codec, as the format list reports it.
enum CodecKind : int {
    CodecLossy = 0, // also an unknown format
    CodecLossless = 1,
    CodecUncompressedPcm = 2,
};

// Which limit starts the next file ("LimitType"); a recording without
// slices uses SliceNone.
enum SliceMode : int {
    SliceByTime = 0,
    SliceBySize = 1,
    SliceNone = 2,
};

// What happens when a slice is full ("FflMode").
enum FullSliceAction : int {
    StopAtFullSlice = 0,
    NewFileAtFullSlice = 1,
};

// The microphone's share of a mixed recording ("MicMergeRatio"); the PC
// sound gets the rest. Neither side may vanish from the mix.
inline constexpr float kMinMicShare = 0.05f;
inline constexpr float kMaxMicShare = 0.95f;
inline constexpr float kDefaultMicShare = 0.5f;
// A stored text that is no number reads as NaN; it takes the lower bound
// rather than passing through the clamp.
inline float clampMicShare(float share)
{
    return std::isnan(share) ? kMinMicShare : std::clamp(share, kMinMicShare, kMaxMicShare);
}

// A stage that stops the recording because a stop condition was met (a size,
// time or silence limit) reports "MeetLimitationAndStop|<detail>"; any other
// reason is a failure.
inline constexpr QLatin1String kLimitPrefix("MeetLimitationAndStop");
inline QString limitReason(const QString &detail) { return kLimitPrefix + QLatin1Char('|') + detail; }
inline bool isLimitReason(const QString &reason) { return reason.startsWith(kLimitPrefix); }
// A failure of the file system a user can act on (a full disk, a name too
// long): "FileSystemFailure|" and the text to show; the window says it as it
// is instead of the generic processing failure.
inline constexpr QLatin1String kFileSystemPrefix("FileSystemFailure");
inline QString fileSystemReason(const QString &detail) { return kFileSystemPrefix + QLatin1Char('|') + detail; }
inline bool isFileSystemReason(const QString &reason) { return reason.startsWith(kFileSystemPrefix); }
inline QString fileSystemDetail(const QString &reason) { return reason.mid(kFileSystemPrefix.size() + 1); }

// The detail of a limit reason: every "MeetLimitationAndStop|" removed.
inline QString limitDetail(const QString &reason)
{
    QString detail = reason;
    detail.remove(kLimitPrefix + QLatin1Char('|'));
    return detail;
}

// The per-file length limits a user can choose in the settings dialog; a
// stored value outside them is no choice (it would start a file per block).
constexpr int kMinLimitTimeSeconds = 1;
constexpr int kMaxLimitTimeSeconds = 86400;
constexpr int kMinLimitSizeKB = 1;
constexpr int kMaxLimitSizeKB = 1990000016;

// The main window's bit rate, in bit/s, for a newly chosen output format,
// given the rates its encoder offers: -1 (automatic) when it offers none; the
// stored rate when offered; else the largest offered. Going through a format
// without rates (FLAC, WAV) and back must not leave the user with the
// smallest rate of the next lossy format.
inline int outputBitrate(const QList<int> &offered, int stored)
{
    if (offered.isEmpty())
        return -1;
    if (offered.contains(stored))
        return stored;
    return *std::max_element(offered.cbegin(), offered.cend());
}

// The settings dialog's pick from its bit-rate list: nothing stored (<= 0)
// selects the first item; else the stored rate, or the positive offered rate
// closest to it (the first of equally close ones in list order). -1 when the
// list has no positive rate to choose.
inline int nearestBitrate(const QList<int> &offered, int stored)
{
    if (offered.isEmpty())
        return -1;
    if (stored <= 0)
        return offered.first();
    if (offered.contains(stored))
        return stored;
    int best = -1;
    qint64 bestDistance = -1;
    for (int rate : offered) {
        if (rate <= 0)
            continue;
        const qint64 d = std::llabs(qint64(rate) - stored);
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = rate;
        }
    }
    return best;
}

} // namespace Recorder
