/*
 * Builds the translated sentence for each way a capture can end or fail to start; a text that
 * varies gets its detail or device description through the %1 placeholder, so translations can
 * move it.
 */
#include "recorder/capture/sources/MCsCaptureEndTexts.h"

QString MCsCaptureEndTexts::pcSoundEnded(MCsLoopbackStream::EndCause cause, const QString &detail)
{
    switch (cause) {
    case MCsLoopbackStream::EndCause::EndpointRemoved:
        return tr("PC sound capture stopped: the output device was removed");
    case MCsLoopbackStream::EndCause::ServerGone:
        return tr("PC sound capture stopped: the sound server went away");
    case MCsLoopbackStream::EndCause::ReadFailed:
        return tr("PC sound capture stopped: reading failed");
    // Leaves the switch for the general sentence below, the one ending here that shows detail; the
    // three causes above return first and ignore it.
    case MCsLoopbackStream::EndCause::Failed:
        break;
    }
    return tr("PC sound capture stopped: %1").arg(detail);
}

QString MCsCaptureEndTexts::pcSoundNotStarted(const QString &detail)
{
    return tr("Cannot capture PC sound: %1").arg(detail);
}

QString MCsCaptureEndTexts::microphoneGone(const QString &description)
{
    return tr("Microphone capture stopped: %1 is no longer available").arg(description);
}

QString MCsCaptureEndTexts::microphoneServerGone()
{
    return tr("Microphone capture stopped: the sound server went away");
}

QString MCsCaptureEndTexts::serverGone()
{
    return tr("Capture stopped: the sound server went away");
}
