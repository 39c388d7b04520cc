#pragma once
#include <QList>
#include <QMetaType>
#include <QString>

// One recognised piece of text with its times in milliseconds. A plain value
// that crosses threads in queued signals (MCsVoice2TextController::Segment).
struct MCsVoiceSegment
{
    QString text;
    qint64 startMs = 0;
    qint64 endMs = 0;
    bool speakerTurnNext = false;
    // Which recognition session (controller start) produced it; lets a
    // subtitle writer keep only the current recording's segments.
    quint64 session = 0;
};
Q_DECLARE_METATYPE(MCsVoiceSegment)
Q_DECLARE_METATYPE(QList<MCsVoiceSegment>)
