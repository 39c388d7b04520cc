#pragma once

#include <QByteArray>
#include <QIODevice>

// Write-only device that hands every block written to it on as a signal and
// keeps nothing: the target of a QAudioSource whose data is shown, not stored
// (the recording-source dialog's microphone meters). audioDataReady is emitted
// on the thread that writes (the audio source's), so receivers connect
// directly and only do thread-safe work, or queue.
class MCsAudioReaderIODevice : public QIODevice
{
    Q_OBJECT
public:
    explicit MCsAudioReaderIODevice(QObject *parent = nullptr) : QIODevice(parent) {}
    ~MCsAudioReaderIODevice() override;

signals:
    void audioDataReady(const QByteArray &data);

protected:
    qint64 readData(char *, qint64) override { return 0; }
    qint64 writeData(const char *data, qint64 len) override;
};
