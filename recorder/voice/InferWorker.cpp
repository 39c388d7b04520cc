/*
 * Runs the transcription loop: other threads put PCM chunks into the queue, and process() takes
 * them out one at a time, decodes them through the adapter and publishes timed segments. The
 * accepting, running and terminating flags steer the loop, and a change to them needs a wake so
 * that a sleeping loop notices. One mutex guards flags, queue, counters and results, but it is
 * released while decoding and emitting. Segments go out singly through segmentReady, and the whole
 * list again through stopped when the loop goes idle or ends.
 */
#include "recorder/voice/InferWorker.h"

#include "recorder/capture/helpers/MCsPcmMeasures.h"
#include "recorder/voice/MCsVoiceEngineAdapter.h"

#include <QDebug>
#include <QMutexLocker>

InferWorker::InferWorker(std::shared_ptr<MCsVoiceEngineAdapter> adapter) : m_adapter(std::move(adapter)) {}

InferWorker::~InferWorker()
{
    QMutexLocker lock(&mutex);
    accepting = false;
    running = false;
    terminating = true;
    queue.clear();
    wake.wakeAll();
}

// Also stops the worker: with running false the loop goes idle at its next check, and results of a
// chunk still being decoded are discarded. Results already collected stay in allResults.
void InferWorker::clearQueue()
{
    QMutexLocker lock(&mutex);
    accepting = false;
    running = false;
    queue.clear();
    wake.wakeAll();
}

int InferWorker::queueSize()
{
    QMutexLocker lock(&mutex);
    return int(queue.size());
}

bool InferWorker::enqueue(const QByteArray &pcm)
{
    QMutexLocker lock(&mutex);
    if (!accepting || !running)
        return false;
    queue.append(pcm);
    wake.wakeOne();
    return true;
}

// A chunk leaves the queue and sets decoding under one lock, so there is no moment in between at
// which this returns false.
bool InferWorker::hasWork()
{
    QMutexLocker lock(&mutex);
    return decoding || !queue.isEmpty();
}

QList<MCsVoiceSegment> InferWorker::allResultsCopy()
{
    QMutexLocker lock(&mutex);
    return allResults;
}

void InferWorker::process()
{
    qDebug() << "voice2Text controller process started OK !";
    QStringList history;
    // Locks the mutex itself, which is not recursive, so callers must have released it first. The
    // signal goes out unlocked, from a copy.
    auto emitStopped = [this] {
        QList<MCsVoiceSegment> copy;
        {
            QMutexLocker lock(&mutex);
            copy = allResults;
        }
        emit stopped(copy);
    };
    for (;;) {
        // Idle until started or told to end.
        {
            QMutexLocker lock(&mutex);
            while (!running && !terminating)
                wake.wait(&mutex);
            if (terminating) {
                lock.unlock();
                qDebug() << "Voice2TextController terminating, exiting process loop.";
                emitStopped();
                return;
            }
        }
        // Running: take chunks until stopped.
        for (;;) {
            QByteArray chunk;
            QAudioFormat fmt;
            QString lang;
            qint64 offsetMs = 0;
            quint64 sessionId = 0;
            {
                QMutexLocker lock(&mutex);
                if (!running) {
                    lock.unlock();
                    qDebug() << "Voice2TextController stopped, entering idle state.";
                    emitStopped();
                    break;
                }
                bool leaveIdle = false;
                while (queue.isEmpty()) {
                    if (terminating) {
                        lock.unlock();
                        qDebug() << "Voice2TextController terminating during processing, exiting.";
                        emitStopped();
                        return;
                    }
                    wake.wait(&mutex);
                    // A stop during the wait leads back to idle; a terminate goes round once more
                    // and exits through the check above.
                    if (!running && !terminating) {
                        leaveIdle = true;
                        break;
                    }
                }
                if (leaveIdle) {
                    lock.unlock();
                    qDebug() << "Voice2TextController stopped (post-wait), entering idle state.";
                    emitStopped();
                    break;
                }
                chunk = queue.takeFirst();
                decoding = true;
                fmt = format;
                lang = language;
                sessionId = session;
            }
            // Whatever way this chunk's turn ends, it is no longer in flight.
            struct DecodingDone
            {
                InferWorker *w;
                // Declared outside the locked blocks below, so their locks are released before
                // this takes the mutex. It also runs after the segmentReady signals, so hasWork()
                // stays true until they have been emitted.
                ~DecodingDone()
                {
                    QMutexLocker lock(&w->mutex);
                    w->decoding = false;
                }
            } decodingDone{this};
            if (chunk.isEmpty())
                continue;
            qDebug().noquote() << QStringLiteral("Got %1 bytes voice buffer!").arg(chunk.size());
            if (fmt.bytesPerFrame() < 1 || fmt.sampleRate() < 1 || fmt.channelCount() < 1) {
                qWarning() << "Invalid audio format!";
                // Clears running as well, so the continue leads to the stop check and the loop
                // goes idle.
                clearQueue();
                continue;
            }
            const qint64 frames = chunk.size() / fmt.bytesPerFrame();
            {
                QMutexLocker lock(&mutex);
                // Counted before decoding, so a chunk whose results are dropped still moves the
                // clock on. With 32000 frames before it at 16000 Hz, a chunk starts at 2000 ms.
                const qint64 before = receivedFrames;
                receivedFrames += frames;
                offsetMs = qint64(double(before) * 1000.0 / double(fmt.sampleRate()));
            }
            qDebug().noquote() << QStringLiteral("   |-- Got %1 ms voice data!")
                                      .arg(bytesToMilliseconds(chunk.size(), fmt), 0, 'f', 2);
            {
                QMutexLocker lock(&mutex);
                if (!running || terminating) {
                    qDebug() << "Not running or terminating before inference, skipping buffer.";
                    continue;
                }
            }
            // The last 20 segment texts, one per line, give the engine context for this chunk.
            while (history.size() > kPromptHistory)
                history.removeFirst();
            const QString prompt = history.join(QLatin1Char('\n'));
            const QByteArray langUtf8 = lang.toUtf8();
            // Decoding runs without the mutex, so chunks can be queued and flags changed
            // meanwhile; that is why the flags are checked again afterwards.
            const QList<MCsVoiceSegment> segs = m_adapter->transcribe(fmt, chunk, prompt, langUtf8.constData(), false);
            QList<MCsVoiceSegment> output;
            {
                QMutexLocker lock(&mutex);
                if (!running || terminating) {
                    qDebug() << "Not running or terminating after inference, skipping results.";
                    if (terminating) {
                        lock.unlock();
                        emitStopped();
                        return;
                    }
                    continue;
                }
                qDebug().noquote() << QStringLiteral("   |-- Got %1 text result!").arg(segs.size());
                for (const auto &s : segs) {
                    MCsVoiceSegment out = s;
                    // The engine counts from the start of the chunk: with an offset of 2000 ms, a
                    // segment at 500 ms is stored at 2500 ms.
                    out.startMs = offsetMs + s.startMs;
                    out.endMs = offsetMs + s.endMs;
                    out.session = sessionId;
                    allResults.append(out);
                    output.append(out);
                }
            }
            // Emitted after unlocking, so a directly connected slot may call methods that take the
            // mutex.
            for (const auto &s : output) {
                history.append(s.text);
                emit segmentReady(s);
            }
        }
    }
}
