#pragma once

#include "platform/audio/MCsPlaybackStream.h"

#include <QAudioFormat>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QIODevice;

// The player's sound output: feeds PCM read from a device (the decoder's
// ring) to a playback stream on the default output and says how much of it
// has been heard. Lives on the GUI thread; failed is emitted there.
class MCsPlayerOutput : public QObject
{
    Q_OBJECT
public:
    // How often the source is read into the stream: well inside the stream's
    // target latency, so the server never runs dry while the source has data.
    static constexpr int kFeedIntervalMs = 10;

    MCsPlayerOutput(const QAudioFormat &format, QObject *parent = nullptr);
    ~MCsPlayerOutput() override;

    // Connects to the sound server (fresh each time, so an output opened after
    // a restart of the server works); false with errorText().
    bool open();
    // Plays what source gives from now on (nothing is read before).
    void start(QIODevice *source);
    // Stops at once, dropping what the server still holds; no failed() after.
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
    void feed();

    QAudioFormat m_format;
    std::unique_ptr<MCsPlaybackStream> m_stream;
    QPointer<QIODevice> m_source;
    QTimer m_feedTimer;
    QByteArray m_chunk;
    QString m_error;
    // Bumped by open and stop, so a failure reported by an earlier stream does nothing.
    int m_generation = 0;
};
