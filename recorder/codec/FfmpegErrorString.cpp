/*
 * Turns an FFmpeg error code into a QString through a small stack buffer.
 */
#include "recorder/codec/FfmpegErrorString.h"
extern "C" {
#include <libavutil/error.h>
}

QString FfmpegErrorString(int errorCode)
{
    char buffer[64] = {0};
    av_strerror(errorCode, buffer, sizeof(buffer));
    buffer[sizeof(buffer) - 1] = '\0';
    return QString::fromUtf8(buffer);
}
