#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the voice-to-text checks and lists need to know about the speech
// engine: its GPUs, the loaded model, the model files and languages it has.
// Filled by whoever owns the engine; a plain value, any thread.
struct MCsV2tGpuDevice
{
    int index = 0;
    QString description;
    quint64 freeBytes = 0;
    quint64 totalBytes = 0;
};

struct MCsV2tModelFile
{
    QString fileName;
    QString absolutePath;
    qint64 sizeBytes = 0;
};

struct MCsV2tEnvironment
{
    QList<MCsV2tGpuDevice> gpus;
    QString gpuQueryError;      // why the device query found nothing; may be empty
    QString loadedModelPath;    // empty when no model is loaded
    QList<MCsV2tModelFile> models; // ordered by size
    QStringList supportedLanguages;
};

// The outcome of checking a voice-to-text choice: ok false with the reason in
// error, or ok true with zero or more memory warnings joined by a blank line.
struct MCsV2tRequirementCheck
{
    bool ok = true;
    QString error;
    QString warning;
};

// Checks a model path, recognition language and GPU index (-1: run on the CPU)
// against the engine's environment; without one (null) only the language and
// the model file are checked. Interface thread (reads files and memory).
MCsV2tRequirementCheck CheckVoiceToTextRequirements(const QString &modelPath, const QString &language,
                                                    int gpuDevice, const MCsV2tEnvironment *environment);
