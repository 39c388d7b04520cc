/*
 * Gathers model files, language codes, GPU devices and the loaded model's path into one plain
 * record, for checks that should not query the controller themselves.
 */
#include "recorder/mainwindow/MCsV2tEnvironmentBuilder.h"

#include "recorder/app/MCsAppPaths.h"
#include "recorder/voice/MCsVoice2TextController.h"

MCsV2tEnvironment MCsV2tEnvironmentBuilder::build(MCsVoice2TextController *controller)
{
    MCsV2tEnvironment env;
    for (const MCsLocalModelFile &m : MCsVoice2TextController::listLocalModels())
        env.models.append({m.fileName, m.absoluteFilePath, m.size});
    env.supportedLanguages = supportedLanguageCodes();
    if (!controller)
        return env;
    env.loadedModelPath = controller->isInitialized() ? controller->modelPath() : QString();
    const MCsGpuDeviceQuery query = controller->queryGpuDevices();
    env.gpuQueryError = query.error;
    // Negative memory figures become 0 first; cast straight to quint64, -1 would turn into a huge
    // amount.
    for (const MCsGpuDeviceInfo &d : query.devices)
        env.gpus.append({d.index, d.description, quint64(qMax<qint64>(0, d.freeBytes)),
                         quint64(qMax<qint64>(0, d.totalBytes))});
    return env;
}
