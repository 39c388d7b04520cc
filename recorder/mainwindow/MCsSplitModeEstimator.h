#pragma once

#include "recorder/app/RecorderVocabulary.h"

#include <QAudioFormat>
#include <QCoreApplication>
#include <QString>

class MCsAppSettings;

// What the split-mode note is computed from: the output format's facts, the
// stored encoder and file-limit settings and the capture format. A plain
// value; fromSettings fills it on the GUI thread.
struct MCsSplitNoteInputs
{
    QString format;        // upper-case format name ("MP3")
    QString muxer;         // lower-case muxer name, empty when the format is unknown
    QString encoder;       // lower-case encoder name, empty when the format is unknown
    int codecKind = Recorder::CodecLossy;
    int bitrate = -1;      // bits per second; -1 without a bitrate list
    bool vbr = false;
    int sampleRate = 0;    // 0 or less: the capture device's rate
    int channels = 0;      // 0 or less: the capture device's channel count
    QAudioFormat capture;  // the capture device's preferred format
    int limitType = Recorder::SliceBySize; // anything else: no limit
    int limitTimeSeconds = 0;
    int limitSizeKB = 0;
    int fflMode = Recorder::NewFileAtFullSlice;
    bool totalLimit = false;
    int totalLimitMB = 0;

    static MCsSplitNoteInputs fromSettings(const MCsAppSettings &s, const QAudioFormat &capture);
};

// Estimates how long a file records or how large it grows under the current
// format and limit, and builds the main window's split-mode note from that.
// Stateless apart from its inputs; any thread (texts use the window's
// translation context).
class MCsSplitModeEstimator
{
    Q_DECLARE_TR_FUNCTIONS(MCsPurlwavePro)
public:
    explicit MCsSplitModeEstimator(const MCsSplitNoteInputs &in);

    bool aacFamily() const;
    bool tta() const;
    bool wavPack() const;
    bool caf() const;
    int rate() const;
    int channels() const;
    int bits() const;
    double pcmBytesPerSecond() const;
    qint64 pcmKbps() const;
    // (lo, hi) bits per second; (-1, -1) without a usable bitrate.
    QPair<qint64, qint64> bitrateRange() const;
    static QString kbpsText(qint64 lo, qint64 hi);

    QString estimateDurationText(qint64 bytes, bool total) const;
    QString estimateFileSizeText(double seconds) const;
    QString noteText() const;

private:
    QPair<double, double> losslessRatios() const;
    MCsSplitNoteInputs m_in;
};
