#pragma once
#include "recorder/dialogs/MCsV2tRequirementCheck.h"

class MCsVoice2TextController;

// Fills the settings dialog's plain voice-to-text record from the speech
// controller: local model files (the program's and the user's model folders),
// GPU devices, the loaded model and the languages. Interface thread.
class MCsV2tEnvironmentBuilder
{
public:
    // A null controller gives the models and languages only (no devices).
    static MCsV2tEnvironment build(MCsVoice2TextController *controller);
};
