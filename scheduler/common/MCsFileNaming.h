#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// How a recording's files are named from a prefix, a naming pattern, the
// recording's start and the file's number, and the one rule for names too
// long for a file system. Shared by the recorder (which names the files), the
// service (which refuses a task whose pattern gives such names) and the
// manager (which says so before saving). Stateless; any thread.
namespace MCsFileNaming {

// The longest file name, in bytes of UTF-8, of the file systems a recording
// goes to (NAME_MAX of ext4, XFS, Btrfs, tmpfs).
inline constexpr int kMaxFileNameBytes = 255;
// Beside every recording may come its subtitle file, named the same.
inline constexpr const char *kSubtitleExtension = "srt";
// The tags a scheduled run's pattern may hold besides the date and time
// letters: the task's name and the file's number.
inline constexpr const char *kTaskNameTag = "[TaskName]";
inline constexpr const char *kCounterTag = "[Counter]";
// The file number's width ("0000", "0001", ...).
inline constexpr int kIndexDigits = 4;

// The file name without extension of file number `index` of a recording
// started at `start`. An empty pattern gives "yyyyMMdd_hhmmss_NNNN"; otherwise
// every YYYY, MM, DD, hh, mm, ss (case-sensitive, in that order) becomes the
// date or time, all other text stays, and "_NNNN" (the index) is added.
// `taskName` is given only for a run of a scheduled task: then [TaskName]
// becomes the task's name and [Counter] the index, and a pattern holding
// [Counter] gets no "_NNNN" (the number is in the name already). Recordings
// started by hand keep these tags as text.
// The result is made safe (safeName) with the prefix in front.
QString baseName(const QString &prefix, const QString &pattern, const QDateTime &start, int index,
                 const std::optional<QString> &taskName = std::nullopt);

// A name that stays in its folder and shows as what it is: path separators
// and : * ? " < > | become "_", as do control characters and the marks that
// reorder text on screen; NUL is removed and leading dots are dropped.
QString safeName(const QString &name);

// The format a task's output format names, as the recorder takes it: the
// name before a "-" ("FLAC - Free Lossless Audio Codec" is FLAC), trimmed;
// empty when the task leaves the format to the recorder.
QString formatName(const QString &outputFormat);

// The extension used for files: letters and digits of `extension` (or of
// `formatName` when it is empty), "bin" when nothing is left, "wav" for "pcm".
QString fileExtension(const QString &extension, const QString &formatName);

// The rule for names too long for the file system. The date and time letters
// and the file number have fixed widths, so the first file's name is as long
// as any of the recording's; it is counted with the longer of the audio
// extension and the subtitle one. Empty when it fits in kMaxFileNameBytes,
// else that name with its extension.
QString tooLongName(const QString &prefix, const QString &pattern, const QDateTime &start,
                    const std::optional<QString> &taskName, const QString &audioExtension);
// tooLongName as a refusal: "The file name is too long: <name>"; empty when
// the name fits.
QString tooLongRefusal(const QString &prefix, const QString &pattern, const QDateTime &start,
                       const std::optional<QString> &taskName, const QString &audioExtension);

// The refusal text for a name; `lead` is the translated "The file name is
// too long" where the caller shows it in the interface language.
QString tooLongText(const QString &name, const QString &lead = QString());

// The same rule for a task as the service stores it ("name", "paramsJson"):
// a custom output pattern whose files would get names over the limit. The
// task's own output format gives the extension; a task without one is
// counted with the shortest the recorder could use (the subtitle extension),
// and the recorder's prefix, which only it knows, is checked when it starts.
// Empty when the task names its files within the limit or leaves the naming
// to the recorder.
QString checkTaskFileName(const QJsonObject &task, const QDateTime &now = QDateTime::currentDateTime());

} // namespace MCsFileNaming
