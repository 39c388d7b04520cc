/*
 * Copies each non-empty written block into a signal, so receivers may keep the bytes after the
 * write returns.
 */
#include "recorder/codec/MCsAudioReaderIODevice.h"

MCsAudioReaderIODevice::~MCsAudioReaderIODevice()
{
    if (isOpen())
        close();
}

qint64 MCsAudioReaderIODevice::writeData(const char *data, qint64 len)
{
    if (len <= 0)
        return 0;
    emit audioDataReady(QByteArray(data, int(len)));
    return len;
}
