#pragma once
#include "recorder/pipeline/MCsPL_AudioFileAutoEncoder.h"
#include "recorder/pipeline/MCsPL_ManagerPreprocessor.h"

#include <QDateTime>
#include <QString>

class MCsAppSettings;

// How the recorder's settings become a recording's encoder and pre-processor:
// the output format, bit rate and slicing rules, the session size limit and
// the silence and duration rules. Stateless; any thread (the settings object
// guards its own values).
namespace MCsPLRecordingSetup {

// The output format: FFmpeg name of the chosen format (its lower-case name
// when FFmpeg knows none), extension, kbit/s, rate, channels and VBR.
MCsPLEncoderConfig encoderConfig(const MCsAppSettings &settings);
// The encoder of one recording into the settings' output folder; frameMap
// collects which file each frame went to.
MCsPLEncoderParams encoderParams(const MCsAppSettings &settings,
                                 const QSharedPointer<MCsPL_Frame2FileSearchTool> &frameMap);
MCsPLPreprocessorParams preprocessorParams(const MCsAppSettings &settings);
// Why the settings' file prefix and naming pattern give a file name no file
// system takes (more than 255 bytes with the longer of the audio and the
// subtitle extension) for a recording started at `start`; empty when they fit.
QString fileNameProblem(const MCsAppSettings &settings, const QDateTime &start);

} // namespace MCsPLRecordingSetup
