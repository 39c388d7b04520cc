#pragma once

#include "platform/audio/MCsPlaybackStream.h"

#include <QAudioFormat>
#include <QObject>

#include <memory>

class MCsAudioRingBufferDevice;

// The player's sound output: plays PCM taken from the decoder's ring on a
// playback stream on the default output and says how much of it has been
// heard. Lives on the GUI thread; failed is emitted there. The ring is read on
// the stream's own event thread, at the server's request, so the sound goes on
// whole while the GUI thread is busy (a window being drawn, a dialog opening).
class MCsPlayerOutput : public QObject
{
    Q_OBJECT
public:
    MCsPlayerOutput(const QAudioFormat &format, QObject *parent = nullptr);
    ~MCsPlayerOutput() override;

    // Connects to the sound server (fresh each time, so an output opened after
    // a restart of the server works); false with errorText().
    bool open();
    // Plays what ring gives from now on. The ring must outlive the output's
    // stop() (or its destruction): it is read on another thread until then.
    void start(MCsAudioRingBufferDevice *ring);
    // Stops at once, dropping what the server still holds; no failed() after,
    // and the ring is not read any more once this returns.
    void stop();

    // Time of sound heard since start.
    qint64 processedUSecs();
    // Time handed to the server and not yet heard.
    qint64 pendingUSecs();
    QString errorText() const { return m_error; }

signals:
    // The output stopped working (device removed, server gone).
    void failed(const QString &reason);

private:
    QAudioFormat m_format;
    std::unique_ptr<MCsPlaybackStream> m_stream;
    QString m_error;
    // Bumped by open and stop, so a failure reported by an earlier stream does nothing.
    int m_generation = 0;
};
