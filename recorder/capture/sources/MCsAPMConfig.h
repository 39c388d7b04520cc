#pragma once

// Settings of the microphone audio processor (echo cancellation, noise
// suppression, gain control, high-pass filter, voice detection). Plain value.
struct MCsAPMConfig
{
    bool echoCancellation = true;
    int echoSuppressionLevel = 2;   // 0 low, 1 moderate, other high
    bool noiseSuppression = true;
    int noiseSuppressionLevel = 0;  // 0 low, 1 moderate, 2 high, other very high
    bool gainControl = false;       // adaptive digital
    int targetLevelDbfs = 6;
    int preGainDb = 0;              // applied to near samples before processing
    bool limiter = true;
    bool highPassFilter = true;
    bool voiceDetection = false;
    int voiceLikelihood = 0;        // 0 very low, 1 low, 2 moderate, 3 high
    int streamDelayMs = 50;         // also the expected lead of near over far timestamps
    int frameDurationMs = 10;
};
