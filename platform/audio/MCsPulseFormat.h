/*
 * Translates sample formats between the two types one value at a time, and builds whole specs on
 * top of that. Four formats have a counterpart, the multi-byte ones as little-endian; whatever
 * else comes in turns into PA_SAMPLE_INVALID or Unknown without an error, so callers have to look
 * at the result.
 */
#pragma once

// Conversions between MCsPcmStreamFormat and the sound server's sample spec;
// include only from platform/*.cpp (it pulls in the server's headers).

#include "platform/audio/MCsPcmStreamFormat.h"

#include <pulse/sample.h>

inline pa_sample_format_t toPulseSample(MCsPcmStreamFormat::Sample s)
{
    switch (s) {
    case MCsPcmStreamFormat::Sample::UInt8: return PA_SAMPLE_U8;
    case MCsPcmStreamFormat::Sample::Int16: return PA_SAMPLE_S16LE;
    case MCsPcmStreamFormat::Sample::Int32: return PA_SAMPLE_S32LE;
    case MCsPcmStreamFormat::Sample::Float32: return PA_SAMPLE_FLOAT32LE;
    default: return PA_SAMPLE_INVALID;
    }
}

inline MCsPcmStreamFormat::Sample fromPulseSample(pa_sample_format_t f)
{
    switch (f) {
    case PA_SAMPLE_U8: return MCsPcmStreamFormat::Sample::UInt8;
    case PA_SAMPLE_S16LE: return MCsPcmStreamFormat::Sample::Int16;
    case PA_SAMPLE_S32LE: return MCsPcmStreamFormat::Sample::Int32;
    case PA_SAMPLE_FLOAT32LE: return MCsPcmStreamFormat::Sample::Float32;
    default: return MCsPcmStreamFormat::Sample::Unknown;
    }
}

inline pa_sample_spec toPulseSpec(const MCsPcmStreamFormat &f)
{
    pa_sample_spec spec;
    spec.format = toPulseSample(f.sample);
    spec.rate = f.sampleRate > 0 ? static_cast<uint32_t>(f.sampleRate) : 0;
    // The server's field is 8 bits wide: without the upper bound, 257 channels would wrap to 1 and
    // pass as mono. Zero makes the spec invalid instead.
    spec.channels = f.channels > 0 && f.channels <= 255 ? static_cast<uint8_t>(f.channels) : 0;
    return spec;
}

inline MCsPcmStreamFormat fromPulseSpec(const pa_sample_spec &spec)
{
    MCsPcmStreamFormat f;
    f.sampleRate = static_cast<int>(spec.rate);
    f.channels = spec.channels;
    f.sample = fromPulseSample(spec.format);
    return f;
}
