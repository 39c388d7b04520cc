#pragma once
// The output file formats moved to the codec library; this name stays for the
// recorder's window code, which still includes it from here.
#include "recorder/codec/MCsAudioFileFormat.h"
