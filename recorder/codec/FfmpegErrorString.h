#pragma once
#include <QString>

// FFmpeg's own text for an error code (at most 63 bytes). Any thread.
QString FfmpegErrorString(int errorCode);
