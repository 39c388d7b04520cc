#pragma once
#include "recorder/pipeline/MCsPL_AudioFileAutoEncoder.h"
#include "recorder/pipeline/MCsPL_Frame2FileSearchTool.h"
#include "recorder/pipeline/MCsPL_ManagerPreprocessor.h"

#include <QSharedPointer>
#include <QStringList>
#include <functional>

constexpr int kSessionRate = 48000;
constexpr int kBlockFrames = kSessionRate / 20; // the main window's 50 ms pump
constexpr int kRecordingChunkBytes = 4 * int(kSessionRate * 0.2);

struct SessionResult
{
    QStringList files;
    QList<MCsPL_Frame2FileSearchTool::Entry> map;
    QStringList failures; // "<pipeline>:<reason>"
    QStringList ignores;
    qint64 pushedFrames = 0;
    qint64 totalBytes = 0; // the encoder's session total
};

struct SessionSpec
{
    QString ext = "MP3";
    int sliceMode = 2;
    qint64 sliceBytes = 0;
    double sliceSeconds = 0;
    int fflMode = 1;
    qint64 limitMB = 0;
    QString prefix;
    QString namingTemplate = "[YYYY-MM-DD][hh-mm-ss]";
    QSharedPointer<MCsPL_ManagerPreprocessor> pre;
};

// Block i of a session (the session's frames so far given), empty to end it.
using BlockFn = std::function<QByteArray(int i, qint64 firstFrame, const QAudioFormat &format)>;

// Encoder settings as the main window makes them for a format: 48 kHz stereo
// where the format offers it, else the closest it offers.
MCsPLEncoderConfig encoderConfigFor(const QString &ext);

// Runs a session as the main window does: manager, "recording" pipeline with
// the encoder, 50 ms blocks pushed as fast as accepted, then stopAll.
SessionResult runSession(const QString &dir, const SessionSpec &spec, const BlockFn &block);
BlockFn toneFor(double seconds);

// Samples an encoder may add or drop per file: one frame plus its priming,
// which containers without a delay field cannot trim.
qint64 encoderSlackSamples(const MCsPLEncoderConfig &config);
