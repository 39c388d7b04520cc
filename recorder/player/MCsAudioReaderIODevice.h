#pragma once

#include <QByteArray>
#include <QIODevice>

// Write-only device that hands every block written to it on as a signal (the
// target of a QAudioSource whose data is shown, not stored). Lives on the
// thread that writes it; the signal is emitted there.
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
