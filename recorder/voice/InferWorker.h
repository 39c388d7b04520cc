#pragma once
#include "recorder/voice/MCsVoiceSegment.h"

#include <QAudioFormat>
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QWaitCondition>

#include <memory>

class MCsVoiceEngineAdapter;

// Takes PCM chunks from its queue and transcribes them one after the other,
// timing segments from the start of the audio received since the last start.
// Lives on the controller's inference thread; the public fields are guarded by
// `mutex` and may be touched from any thread holding it.
class InferWorker : public QObject
{
    Q_OBJECT
public:
    // Keeps the engine alive for as long as the worker exists.
    explicit InferWorker(std::shared_ptr<MCsVoiceEngineAdapter> adapter);
    ~InferWorker() override;

    void clearQueue();
    int queueSize();
    // Appends a chunk when the worker accepts and runs; false when dropped.
    bool enqueue(const QByteArray &pcm);
    QList<MCsVoiceSegment> allResultsCopy();
    // Chunks queued or being decoded: false once everything handed over has its results.
    bool hasWork();

    QMutex mutex;
    QWaitCondition wake;
    QString language;
    QList<QByteArray> queue;
    bool accepting = false;
    bool running = false;
    bool terminating = false;
    // A chunk has been taken from the queue and its results are not in yet.
    bool decoding = false;
    QAudioFormat format;
    qint64 receivedFrames = 0;
    quint64 session = 0;
    QList<MCsVoiceSegment> allResults;

    static constexpr int kPromptHistory = 20;

signals:
    void segmentReady(const MCsVoiceSegment &seg);
    void stopped(const QList<MCsVoiceSegment> &allResults);

public slots:
    void process();

private:
    std::shared_ptr<MCsVoiceEngineAdapter> m_adapter;
};
