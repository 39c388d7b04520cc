#pragma once
#include <QByteArray>
#include <QString>

// What is known of a file whose writing failed (a full disk): the bytes that
// reached the disk whole, ending on a packet, page or fragment boundary, and
// what they hold.
struct MCsDamagedAudioFile
{
    QString path;
    QByteArray muxerName;  // FFmpeg's name of the muxer that wrote it
    qint64 intactBytes = 0; // header and every packet flushed before the failure
    qint64 intactSamples = 0; // per channel, in the encoder's rate, inside intactBytes
    QByteArray pcmMd5;     // FLAC: MD5 of those samples as FLAC sums them; empty: unknown
};

// Makes a file whose writing failed state what it holds, in place and
// without needing free space: cuts what followed the last whole packet and
// rewrites the sizes and counts the header announced (WAV, Wave64, AIFF, AU
// and CAF sizes, FLAC total samples and MD5, MP3 Xing/LAME frame count, size,
// TOC and checksums). Fragmented MP4 (M4A) and Ogg need only the cut: their
// fragments and pages carry their own lengths; so do raw streams (AAC, AC3,
// MP2). Other containers are only cut: a length their header would have got
// at the end stays unset, and players read the packets to the end.
// Any thread; touches only the file.
class MCsAudioFileMender
{
public:
    // False with error set (a text for the log) when the file could not be
    // read or rewritten; the file is then at least cut where it was intact.
    static bool mend(const MCsDamagedAudioFile &file, QString *error = nullptr);
};
