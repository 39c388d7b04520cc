#pragma once
#include <QList>
#include <QString>

struct AVCodec;

// One output file format the recorder can write: derived from the installed
// FFmpeg's muxers (see getSupportedAudioFileFormats). The list and its lookups
// are built once, on first use, and are meant to be called from the GUI thread.
struct MCsAudioFileFormat
{
    QString extUpper;     // "MP3", "M4A": unique name of the format
    QString description;  // muxer long name, else its name, else "Unknown"
    QString ffmpegName;   // muxer short name
    QString encoderName;  // encoder FFmpeg picks for the muxer's default audio codec
    int codecType = 0;    // a Recorder::CodecKind
};

QList<MCsAudioFileFormat> getSupportedAudioFileFormats();
bool isSupportedAudioFileFormat(const QString &ext);
// Whether a recording can write the format: one of the list, or one of the
// video containers the list leaves out (MP4 and its family, which a task may
// still name) that FFmpeg writes as one file; false for "bogusfmt", "../../x",
// and for what writes a manifest and segments ("MPD", "hls") or no file.
bool isWritableAudioFileFormat(const QString &format);
// The words for a format that the window's list or isWritableAudioFileFormat
// refuses, the same wherever the name comes from (the window's list, the
// settings file, a scheduled task), in the interface language.
QString unsupportedAudioFileFormatText();
// The same words followed by the refused name on a line of its own, where
// the name is not otherwise in view (a stored format the list does not hold).
QString unsupportedAudioFileFormatText(const QString &name);
QString getFfmpegFormatName(const QString &format);
int getCodecTypeOfFormat(const QString &format);
QList<int> getSupportedBitrates(const QString &format);
QList<int> getSupportedSampleRates(const QString &format);
QList<int> getSupportedChannelCounts(const QString &format);
bool isVbrSupported(const QString &format);
const AVCodec *findEncoderForFormat(const QString &name);
