#pragma once

#include "platform/audio/MCsCaptureEndpoint.h"
#include "platform/audio/MCsRenderEndpoint.h"

#include <QList>
#include <QStringList>

// Render endpoints (sinks) and capture sources of the sound server, listed on
// demand. Every call opens a short connection of its own, so the functions are
// safe on any thread; they keep no state between calls.
class MCsAudioEndpoints
{
public:
    // Every sink with its formats; empty (and error text) when the server
    // cannot be reached.
    static QList<MCsRenderEndpoint> listRenderEndpoints(QString *error = nullptr);
    // Name of the default sink; empty when there is none or no server.
    static QString defaultRenderEndpointId();
    // Whether the sound server answers now: one connection attempt, made
    // and ended within the call.
    static bool serverAnswers();
    // Every source that is not a sink's monitor (microphones and other
    // inputs); empty (and error text) when the server cannot be reached.
    static QList<MCsCaptureEndpoint> listCaptureEndpoints(QString *error = nullptr);
    // Name of the default source; empty when there is none or no server.
    static QString defaultCaptureEndpointId();
    // Names of every source that records a sink's output (a "monitor"); a
    // microphone list must leave these out.
    static QStringList monitorSourceNames();
    // The server converts any valid stream format to and from the sink's own,
    // so a candidate is usable whenever the server accepts it as a stream format.
    static bool isStreamFormatSupported(const MCsPcmStreamFormat &format);
};
