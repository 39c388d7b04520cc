#pragma once

#include <QByteArray>
#include <QIODevice>

// A write-only device a QAudioSource records into: every block written is
// handed on through audioDataReady and then dropped. Lives on the thread of
// its owner; audioDataReady is emitted on the thread that writes (the audio
// source's), so receivers connect directly and only do thread-safe work.
class MCsMeterSinkDevice : public QIODevice
{
    Q_OBJECT
public:
    explicit MCsMeterSinkDevice(QObject *parent = nullptr);

signals:
    void audioDataReady(const QByteArray &data);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;
};
