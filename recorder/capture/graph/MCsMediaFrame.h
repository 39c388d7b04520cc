#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <memory>

// Base of everything that travels through a graph port. A producer fills a
// frame completely before emitting it; afterwards consumers on any thread only
// read it, so frames carry no lock and are shared, never copied.
class MCsMediaFrame
{
public:
    enum Kind { AudioKind = 0, VideoKind = 1 };

    virtual ~MCsMediaFrame() = default;
    virtual int type() const = 0;

    QString id;              // producer's label: node id, node id + stage suffix, or "silence"
    qint64 ptsNs = 0;        // presentation time on the graph clock
    qint64 durationNs = 0;
    bool hasVoice = false;   // set by the microphone processor's voice detection
};

using MCsMediaFramePtr = std::shared_ptr<MCsMediaFrame>;

Q_DECLARE_METATYPE(MCsMediaFramePtr)
