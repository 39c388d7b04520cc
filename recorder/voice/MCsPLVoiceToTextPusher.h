#pragma once
#include "recorder/pipeline/MCsPLIAudioProcessor.h"
#include "recorder/pipeline/MCsPL_Frame2FileSearchTool.h"
#include "recorder/voice/MCsVoiceSegment.h"

#include <QAudioFormat>
#include <QFile>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QTextStream>

#include <memory>

class MCsVoice2TextController;

// SubRip time "HH:MM:SS,mmm" of a time in milliseconds.
QString formatSrtTime(qint64 ms);

// Last stage of the "transcribe" pipeline: hands each non-silent chunk to the
// recognition worker and writes the recognised segments into one .srt per
// recorded audio file, timed from that file's start. process() runs on the
// pipeline's worker thread; everything else on the GUI thread, where it lives.
class MCsPLVoiceToTextPusher : public QObject, public MCsPLAudioProcessorBase
{
    Q_OBJECT
public:
    // onStop waits for recognition as long as it makes progress: a slow or
    // busy machine still gets the subtitles of the recording's tail. Only a
    // decode that finishes nothing for this long is taken as hung and aborted.
    static constexpr int kStalledDecodeMs = 120000;

    MCsPLVoiceToTextPusher(QSharedPointer<MCsPL_Frame2FileSearchTool> fileMap, MCsVoice2TextController *controller);
    ~MCsPLVoiceToTextPusher() override;

    bool accepts(const MCsPcmBuffer &) const override { return true; }
    MCsPLIAudioProcessorResultPack process(qint64 frameIdx, int frameCount, void *context, int command, bool silent,
                                           const QByteArray &data, const QAudioFormat &format) override;
    void reset() override;
    void onStart() override { reset(); }
    void onStop() override;

public slots:
    void onSegmentReady(const MCsVoiceSegment &seg);
    void onReceivingStopped(const QList<MCsVoiceSegment> &allResults);

private:
    // A chunk handed to recognition: where it starts in the recogniser's own
    // timeline (frames received) and in the pipeline's.
    struct HandedChunk
    {
        qint64 recognizerFrame = 0;
        qint64 pipelineFrame = 0;
        qint64 frames = 0;
    };
    // A segment waiting for its file. A tail is the part of a segment beyond
    // the files mapped when the rest of it was written: it waits for the next
    // file, and at the recording's end it is clipped away, not lost.
    struct PendingSegment
    {
        MCsVoiceSegment seg;
        bool tail = false;
    };

    bool formatKnown(QAudioFormat *format = nullptr) const;
    bool toPipelineTime(const MCsVoiceSegment &seg, MCsVoiceSegment *out) const;
    void acceptSegment(const MCsVoiceSegment &pipelineSeg);
    bool tryFlushPendingSegments();
    bool segmentsAwaitFiles() const;
    void dropTailsBeyondLastFile();
    void processSegmentToFiles(const MCsVoiceSegment &seg);
    void writeEntry(const MCsVoiceSegment &seg, const MCsPL_Frame2FileSearchTool::Entry &entry, int rate);
    void closeCurrent();
    qint64 msToFrame(qint64 ms, int rate) const { return rate > 0 ? qint64(rate) * ms / 1000 : -1; }
    qint64 frameToMs(qint64 frame, int rate) const { return rate > 0 ? frame * 1000 / rate : 0; }

    QSharedPointer<MCsPL_Frame2FileSearchTool> m_fileMap;
    MCsVoice2TextController *m_controller;

    mutable QMutex m_intakeMutex; // guards the fields written by process()
    QAudioFormat m_format;
    bool m_formatSet = false;
    quint64 m_session = 0;
    bool m_sessionSet = false;
    qint64 m_recognizerFrames = 0;
    QList<HandedChunk> m_handed;

    QString m_currentPath;
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<QTextStream> m_stream;
    qint64 m_nextEntry = 1;
    qint64 m_latestEndMs = -1;
    QList<PendingSegment> m_pending;
    QSet<QString> m_openedThisRecording;
    QSet<QString> m_seenKeys;
};
