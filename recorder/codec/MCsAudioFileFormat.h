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
// Whether a recording can write the format at all: one of the list, or a name
// FFmpeg has a muxer for (the list leaves out the MP4 family's video
// containers, which a task may still name); false for "bogusfmt", "../../x".
bool isWritableAudioFileFormat(const QString &format);
// The words for a format that the window's list or isWritableAudioFileFormat
// refuses, the same wherever the name comes from (the window's list, the
// settings file, a scheduled task), in the interface language.
QString unsupportedAudioFileFormatText();
QString getFfmpegFormatName(const QString &format);
int getCodecTypeOfFormat(const QString &format);
QList<int> getSupportedBitrates(const QString &format);
QList<int> getSupportedSampleRates(const QString &format);
QList<int> getSupportedChannelCounts(const QString &format);
bool isVbrSupported(const QString &format);
const AVCodec *findEncoderForFormat(const QString &name);
