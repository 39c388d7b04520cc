/*
 * Hands each non-empty block written to it on as a copied byte array and refuses every read.
 */
#include "recorder/dialogs/MCsMeterSinkDevice.h"

MCsMeterSinkDevice::MCsMeterSinkDevice(QObject *parent)
    : QIODevice(parent)
{
}

qint64 MCsMeterSinkDevice::readData(char *, qint64)
{
    return -1;
}

qint64 MCsMeterSinkDevice::writeData(const char *data, qint64 size)
{
    if (size > 0)
        emit audioDataReady(QByteArray(data, int(size)));
    return size;
}
