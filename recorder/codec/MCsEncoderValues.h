#pragma once
#include "recorder/codec/MCsAudioFileWriter.h"

#include <QList>
#include <QString>

class MCsAppSettings;

// The encoder values of one output format as the settings keep them, the
// values a change to a format stores (the main window's and the settings
// dialog's alike) and which value keeps a format's encoder from opening.
// Opens the real encoders (no file); their answers are kept for the process.
// Interface thread (the format lists are built there).
struct MCsEncoderValues
{
    // How a format change picks its bit rate from the format's list when the
    // stored one is not in it: the main window takes the largest, the
    // settings dialog the nearest.
    enum class BitratePick { KeepOrLargest, Nearest };
    // The value a format's encoder does not take.
    enum class Fault { None, Bitrate, SampleRate, Channels, Other };
    // What the caller's lists offer for the format.
    struct Offer
    {
        QList<int> bitrates;
        QList<int> sampleRates;
        QList<int> channelCounts;
    };

    QString format;       // "OGG", "MP3": the settings' "OutputFormat"
    int bitrate = -1;     // bit/s; -1: the encoder's own (formats without a list)
    int sampleRate = 0;   // Hz; 0: none (a stored one no int holds)
    int channels = 0;
    bool variableBitrate = false;

    static MCsEncoderValues fromSettings(const MCsAppSettings &settings);
    void toSettings(MCsAppSettings &settings) const;
    // What the recording's file writer is given for these values.
    MCsAudioEncodeSettings encodeSettings() const;
    // Whether the format's encoder opens with these values as a recording
    // opens it; error: FFmpeg's reason when it does not.
    bool opens(QString *error = nullptr) const;
    // Which value the encoder does not take: a sample rate or channel count
    // the format does not offer, else the bit rate at this rate and channel
    // count (Other for a format without bit rates); None when it opens.
    Fault fault(QString *error = nullptr) const;

    // The values for `format` by the caller's rule: a stored value that the
    // offer holds is kept, else the offer's largest (bit rate: as `how`
    // says); variable bit rate only where the format has it. An empty offer
    // list keeps the stored value.
    static MCsEncoderValues pick(const QString &format, const MCsEncoderValues &stored, const Offer &offer,
                                 BitratePick how);
    // What a change to `format` stores: pick()'s values when the encoder opens
    // with them; else the offered bit rate nearest to the picked one that it
    // takes at the picked rate and channels; else the format's own rate and
    // channels: the largest offered that it takes, with the bit rate nearest
    // to the picked one there. When nothing opens, pick()'s values (a
    // recording refuses them before it starts).
    static MCsEncoderValues forFormatChange(const QString &format, const MCsEncoderValues &stored,
                                            const Offer &offer, BitratePick how);

    bool operator==(const MCsEncoderValues &o) const
    {
        return format == o.format && bitrate == o.bitrate && sampleRate == o.sampleRate && channels == o.channels
            && variableBitrate == o.variableBitrate;
    }
    bool operator!=(const MCsEncoderValues &o) const { return !(*this == o); }
};
