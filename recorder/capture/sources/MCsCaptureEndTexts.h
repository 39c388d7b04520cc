#pragma once

#include "platform/audio/MCsLoopbackStream.h"

#include <QCoreApplication>
#include <QString>

// Why the capture of a source ended, in the interface language: the reasons
// the window shows and logs when a lost source ends a recording. The sound
// layer only says what happened (MCsLoopbackStream::EndCause); these are its
// words for the user. Stateless; any thread (translating is thread-safe, so
// the capture threads word their own end).
class MCsCaptureEndTexts
{
    Q_DECLARE_TR_FUNCTIONS(MCsCaptureEndTexts)
public:
    // PC sound capture that ended by itself; detail: the server's words for
    // a failure of its own (the other causes say it all).
    static QString pcSoundEnded(MCsLoopbackStream::EndCause cause, const QString &detail);
    // PC sound capture that could not be set up; detail: the sound layer's words.
    static QString pcSoundNotStarted(const QString &detail);
    // The microphone's source left (unplugged, or its stream ended).
    static QString microphoneGone(const QString &description);
    static QString microphoneServerGone();
    // The sound server went away, whichever source noticed first.
    static QString serverGone();
};
