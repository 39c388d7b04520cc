/*
 * Decides whether a speech model can be loaded with the chosen language and device. The checks run
 * in a fixed order, and the first failure returns with ok false and its message, so later steps
 * can rely on the earlier ones. Memory is judged last and only adds warnings, leaving ok true.
 * File sizes are read from disk on every call, and no state is kept between calls.
 */
#include "recorder/dialogs/MCsV2tRequirementCheck.h"

#include "platform/system/MCsSystemMemory.h"
#include "recorder/app/MCsAppPaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {
// Estimated memory need per megabyte of model file: a 100 MB file counts as 150 MB.
constexpr double kModelMemoryFactor = 1.5;
// Every whisper model file opens with the ggml magic 0x67676d6c, stored
// little-endian; whisper refuses anything else ("bad magic").
constexpr char kModelMagic[] = {'l', 'm', 'g', 'g'};
constexpr int kMegabyteShift = 20;

// QFileInfo gives size 0 for a missing file, so a loaded model whose file has since gone takes
// nothing off the estimate.
double sizeInMegabytes(const QString &path)
{
    return double(QFileInfo(path).size()) / 1024.0 / 1024.0;
}

bool hasModelMagic(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The length is passed explicitly because kModelMagic has no terminating zero. A file shorter
    // than four bytes yields a shorter array and fails the comparison.
    return file.read(sizeof kModelMagic) == QByteArray(kModelMagic, sizeof kModelMagic);
}

void appendWarning(MCsV2tRequirementCheck &r, const QString &text)
{
    r.warning = r.warning.isEmpty() ? text : r.warning + QStringLiteral("\n\n") + text;
}
} // namespace

MCsV2tRequirementCheck CheckVoiceToTextRequirements(const QString &modelPath, const QString &language,
                                                    int gpuDevice, const MCsV2tEnvironment *environment)
{
    MCsV2tRequirementCheck r;
    // The codes come from uiLanguageCodes(), so this check also works with a null environment.
    if (language.isEmpty() || !uiLanguageCodes().contains(language)) {
        r.ok = false;
        r.error = QCoreApplication::translate("MCsSettingsDialog", "Voice-to-Text language is not selected or invalid.");
        return r;
    }
    if (modelPath.isEmpty()) {
        r.ok = false;
        r.error = QCoreApplication::translate("MCsSettingsDialog", "Voice-to-Text model path is empty.");
        return r;
    }
    if (!QFileInfo(modelPath).isFile()) {
        r.ok = false;
        r.error = QCoreApplication::translate("MCsSettingsDialog", "Voice-to-Text model file does not exist.");
        return r;
    }
    if (!hasModelMagic(modelPath)) {
        r.ok = false;
        r.error = QCoreApplication::translate("MCsSettingsDialog",
                                              "Voice-to-Text model file cannot be read as a whisper model.");
        return r;
    }
    if (!environment)
        return r;

    // -1 is the list's "(None)" entry: the model runs on the CPU, which is a
    // valid (if slow) choice, so only an index past the device list fails.
    const int count = int(environment->gpus.size());
    // Guards the at(gpuDevice) calls below: with two devices, -1, 0 and 1 pass. The value is a
    // position in gpus, not the device's index field.
    if (gpuDevice < -1 || gpuDevice >= count) {
        r.ok = false;
        r.error = QCoreApplication::translate("MCsSettingsDialog", "Selected GPU device ID (%1) is invalid. Total available devices: %2.")
                      .arg(gpuDevice)
                      .arg(count);
        return r;
    }

    // Zero stands for the CPU choice or no reported free memory, and skips the GPU warning.
    const quint64 freeMB = gpuDevice >= 0 ? environment->gpus.at(gpuDevice).freeBytes >> kMegabyteShift : 0;
    const quint64 availMB = MCsSystemMemory::availablePhysicalBytes() >> kMegabyteShift;
    qint64 requirement = qint64(sizeInMegabytes(modelPath) * kModelMemoryFactor);
    // The loaded model's share is credited: 200 MB replacing 100 MB needs 300 - 150 = 150 MB. A
    // larger loaded model clamps this to 0, which silences both warnings.
    if (!environment->loadedModelPath.isEmpty())
        requirement = qMax<qint64>(0, requirement
                                          - qint64(sizeInMegabytes(environment->loadedModelPath) * kModelMemoryFactor));

    if (freeMB > 0 && requirement > 0 && freeMB < quint64(requirement))
        appendWarning(r, QCoreApplication::translate("MCsSettingsDialog", "Available free GPU memory (%1 MB) on device \"%2\" may be insufficient for the selected "
                            "Voice-to-Text model (estimated requirement: %3 MB).\n\nThe model may fail to load or run "
                            "properly.")
                             .arg(freeMB)
                             .arg(environment->gpus.at(gpuDevice).description)
                             .arg(requirement));
    // Checked for GPU choices too, so one result can carry both warnings.
    if (availMB > 0 && requirement > 0 && availMB < quint64(requirement))
        appendWarning(r, QCoreApplication::translate("MCsSettingsDialog", "Available system memory (%1 MB) may be insufficient for the selected Voice-to-Text model "
                            "(estimated requirement: %2 MB).\n\nThe model may fail to load or run properly.")
                             .arg(availMB)
                             .arg(requirement));
    return r;
}
