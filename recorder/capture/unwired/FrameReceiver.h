#pragma once

#include "recorder/capture/graph/MCsMediaFrame.h"

#include <QList>
#include <QMutex>
#include <QObject>

// Observer that keeps every audio frame handed to onFrame (for example from an
// output node's frameReceived). onFrame runs on the receiver's thread when
// connected across threads; frames() may be called from any thread.
class FrameReceiver : public QObject
{
    Q_OBJECT
public:
    explicit FrameReceiver(QObject *parent = nullptr);

    QList<MCsMediaFramePtr> frames() const;

public slots:
    void onFrame(MCsMediaFramePtr frame);

private:
    mutable QMutex m_mutex;
    QList<MCsMediaFramePtr> m_frames;
};
