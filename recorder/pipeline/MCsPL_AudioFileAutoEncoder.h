#pragma once
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/codec/MCsAudioFileWriter.h"
#include "recorder/pipeline/MCsPLIAudioProcessor.h"
#include "recorder/pipeline/MCsPL_Frame2FileSearchTool.h"

#include <QDateTime>
#include <QMutex>
#include <QSharedPointer>
#include <QStringList>

#include <optional>


// Output format of the recorded files.
struct MCsPLEncoderConfig
{
    QString formatName;       // FFmpeg name, tried as encoder and as muxer name
    QString extension;        // file extension without the dot
    int bitrateKbps = 64;
    int sampleRate = 16000;
    int channels = 1;
    bool variableBitrate = false;
};

// Everything the encoder is built from, by name.
struct MCsPLEncoderParams
{
    MCsPLEncoderConfig config;
    QString outputDir;          // created when missing; empty: the default output folder
    QString filePrefix;
    QString namingTemplate;
    int sliceMode = kSliceNone; // which limit starts the next file
    qint64 sliceBytes = 0;      // with kSliceBySize
    double sliceSeconds = 0.0;  // with kSliceByTime
    bool newFileAfterSlice = true; // false: a reached slice limit ends the recording
    qint64 sessionLimitMB = 0;  // 0: no limit on the session's total size
    QSharedPointer<MCsPL_Frame2FileSearchTool> frameMap;
    QString language;
    // The task's name in a scheduled run, which names its files through the
    // pattern's [TaskName] and [Counter]; absent for a recording by hand.
    std::optional<QString> taskName;

    static constexpr int kSliceByTime = Recorder::SliceByTime;
    static constexpr int kSliceBySize = Recorder::SliceBySize;
    static constexpr int kSliceNone = Recorder::SliceNone;
};

// Last stage of the "recording" pipeline: encodes PCM into sliced, named audio
// files through FFmpeg. process() runs on the pipeline's worker thread; the
// constructor, reset/onStart/onStop and the session accessors on the owner's
// thread. One mutex guards everything, so the accessors may be called anytime.
class MCsPL_AudioFileAutoEncoder : public MCsPLAudioProcessorBase
{
public:
    MCsPL_AudioFileAutoEncoder(const MCsPLEncoderConfig &config, const QString &outputDir,
                               const QString &filePrefix, const QString &namingTemplate, int sliceMode,
                               qint64 sliceBytes, double sliceSeconds, int newFileAfterSlice,
                               qint64 sessionLimitMB,
                               QSharedPointer<MCsPL_Frame2FileSearchTool> frameMap = {},
                               const QString &language = QString());
    explicit MCsPL_AudioFileAutoEncoder(const MCsPLEncoderParams &params);
    ~MCsPL_AudioFileAutoEncoder() override;

    bool accepts(const MCsPcmBuffer &) const override { return true; }
    MCsPLIAudioProcessorResultPack process(qint64 frameIdx, int frameCount, void *context, int command,
                                           bool silent, const QByteArray &data,
                                           const QAudioFormat &format) override;
    void reset() override;
    void onStart() override;
    void onStop() override;
    QString lastError() const override;

    QStringList sessionFiles() const;
    // What the session's closed files take on disk.
    qint64 sessionTotalBytes() const;
    double sessionTotalSeconds() const;
    QString outputDirectory() const { return m_outputDir; }

    // The file name a session started at `start` gives its file number `index`
    // (without collision suffix and extension); path separators and
    // : * ? " < > |, control characters and bidirectional-text marks become
    // "_", leading dots are dropped. `taskName` is a scheduled run's (see
    // MCsFileNaming::baseName).
    static QString baseFileName(const QString &prefix, const QString &namingTemplate,
                                const QDateTime &start, int index,
                                const std::optional<QString> &taskName = std::nullopt);
    // The extension used for files: letters and digits of `extension` (or of
    // `formatName`), "bin" when nothing is left, "wav" for "pcm".
    static QString fileExtension(const QString &extension, const QString &formatName);

private:
    bool openNewFile(const QAudioFormat &inputFormat);
    void closeCurrentFile();
    bool writeSamples(const QByteArray &pcm, const QAudioFormat &format, qint64 frameIdx, qint64 frameCount);
    bool sliceCheck();
    // PCM frames of `format` in one time slice; 0 when not slicing by time.
    qint64 timeSliceFrames(const QAudioFormat &format) const;
    QString choosePath();

    const MCsPLEncoderConfig m_config;
    QString m_outputDir;
    const QString m_prefix;
    const QString m_template;
    const int m_sliceMode;
    const qint64 m_sliceBytes;
    const double m_sliceSeconds;
    const int m_newFileAfterSlice;
    const qint64 m_sessionLimitMB;
    const QSharedPointer<MCsPL_Frame2FileSearchTool> m_map;
    std::optional<QString> m_taskName; // set once, before the first file

    mutable QMutex m_mutex;
    QDateTime m_sessionStart;
    int m_fileIndex = 0;
    QStringList m_sessionFiles;
    qint64 m_totalBytes = 0;
    double m_totalSeconds = 0.0;
    bool m_limitReached = false;
    QAudioFormat m_inputFormat;

    MCsAudioFileWriter m_writer; // the current file
    qint64 m_fileFrames = 0;  // PCM frames of the input written into the current file
    qint64 m_firstFrame = -1;
    qint64 m_endFrame = -1;
    QList<MCsPL_Frame2FileSearchTool::Gap> m_gaps; // pipeline frames inside the range not written
};
