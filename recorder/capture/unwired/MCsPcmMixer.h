#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QList>
#include <QLoggingCategory>

// Settings of one mixPcmBuffers() call.
struct MCsPcmMixOptions
{
    int clipMode = 2;          // 0: no clamping (values wrap); any other value: clamp to full scale
    bool autoGain = true;      // aim the sum at targetRms
    float targetRms = 0.18f;   // share of full scale
    float minGain = 0.05f;
    float maxGain = 4.0f;
    float peakLimit = 0.98f;   // largest allowed peak, share of full scale (clamped into [0, 1])
    bool logging = false;      // write warnings and debug lines to "mcs.audio.mixer"
};

Q_DECLARE_LOGGING_CATEGORY(lcMcsPcmMixer)

// Gain that brings a sum of this rms and peak (in units of fullScale) to the
// target loudness without its peak passing the limit, within the gain bounds.
float computeMixGain(float rms, float peak, float fullScale, const MCsPcmMixOptions &options);

// Sums interleaved PCM blocks of one format (signed 16-bit or float) value by
// value into out, over the length of the shortest block, scaled by
// computeMixGain. out is empty for an unsupported format or no input. Pure
// function, any thread.
void mixPcmBuffers(QByteArray &out, const QList<QByteArray> &inputs, const QAudioFormat &format,
                   const MCsPcmMixOptions &options);
