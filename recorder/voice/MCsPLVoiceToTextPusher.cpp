/*
 * Turns recognised speech into .srt files that lie beside the recorded audio files. process()
 * hands audible chunks to the inference worker and notes where each sits in the recording;
 * segments come back in the recogniser's time, are moved to the recording's time and wait in
 * m_pending until the file map knows their audio file. writeEntry then clips them to that file and
 * writes the cue. The intake mutex guards only what process() shares with the segment side:
 * format, session and handed chunks. onStop drains recognition first and file mappings second, and
 * reset() prepares for the next recording.
 */
#include "recorder/voice/MCsPLVoiceToTextPusher.h"

#include "recorder/app/MCsAppPaths.h"
#include "recorder/pipeline/MCsPL_Frame2FileSearchTool.h"
#include "recorder/voice/InferWorker.h"
#include "recorder/voice/MCsVoice2TextController.h"
#include "recorder/voice/MCsVoiceEngineAdapter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

namespace {
constexpr int kSleepMs = 10;
// Counted in rounds of kSleepMs: 100 rounds are about 1 s and the 200 below about 2 s, plus the
// time the handled events take.
constexpr int kSettleRounds = 100;
constexpr int kFlushRounds = 200;

// Handling events while waiting lets queued signals arrive, so slots of this object may run inside
// this call and change its state, m_pending included.
void sleepAndProcessEvents()
{
    QThread::msleep(kSleepMs);
    QCoreApplication::processEvents();
}
} // namespace

// Expects a time that is not negative. 3723045 ms gives 1 h, 62 - 60 = 2 min, 3723 - 3720 = 3 s
// and 45 ms, so "01:02:03,045".
QString formatSrtTime(qint64 ms)
{
    const qint64 hours = ms / 3600000;
    const qint64 minutes = ms / 60000 - hours * 60;
    const qint64 seconds = ms / 1000 - (ms / 60000) * 60;
    const qint64 millis = ms % 1000;
    return QStringLiteral("%1:%2:%3,%4")
        .arg(hours, 2, 10, QLatin1Char('0'))
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(millis, 3, 10, QLatin1Char('0'));
}

// The controller may be null: no segments arrive then, and process() reports a failure for audible
// audio.
MCsPLVoiceToTextPusher::MCsPLVoiceToTextPusher(QSharedPointer<MCsPL_Frame2FileSearchTool> fileMap,
                                               MCsVoice2TextController *controller)
    : m_fileMap(std::move(fileMap)), m_controller(controller)
{
    if (m_controller) {
        connect(m_controller, &MCsVoice2TextController::segmentReady, this, &MCsPLVoiceToTextPusher::onSegmentReady);
        connect(m_controller, &MCsVoice2TextController::receivingStopped, this,
                &MCsPLVoiceToTextPusher::onReceivingStopped);
    }
}

MCsPLVoiceToTextPusher::~MCsPLVoiceToTextPusher()
{
    closeCurrent();
    m_fileMap.reset();
}

// Fills format even when it returns false; it is then a default QAudioFormat, whose sample rate
// callers reject as not positive.
bool MCsPLVoiceToTextPusher::formatKnown(QAudioFormat *format) const
{
    QMutexLocker lock(&m_intakeMutex);
    if (format)
        *format = m_format;
    return m_formatSet;
}

// Passes the audio on unchanged and, if it is not silent, queues it for recognition. A worker that
// is not accepting is no failure: the chunk is then neither queued nor noted, and the pipeline
// goes on.
MCsPLIAudioProcessorResultPack MCsPLVoiceToTextPusher::process(qint64 frameIdx, int frameCount, void *, int,
                                                               bool silent, const QByteArray &data,
                                                               const QAudioFormat &format)
{
    int rate = 0;
    {
        QMutexLocker lock(&m_intakeMutex);
        // The first chunk, silent or not, fixes the format by which later frame and time
        // conversions are done, until reset().
        if (!m_formatSet) {
            m_format = format;
            m_formatSet = true;
        }
        rate = m_format.sampleRate();
    }
    qDebug() << "[process] frame range:" << frameIdx << "-" << frameIdx + frameCount << "ms range:"
             << frameToMs(frameIdx, rate) << "-" << frameToMs(frameIdx + frameCount, rate);
    if (silent) {
        qDebug() << "Input audio data is silent, ignoring for ASR.";
        return makeDataResult(data, frameIdx, frameCount, true, format);
    }
    if (!m_controller) {
        MCsPLIAudioProcessorResultPack r;
        r.resultType = ResultFailed;
        r.message = QStringLiteral("No Voice2TextController");
        return r;
    }
    {
        // Locks are taken in the order controller, worker, intake; other code needing more than
        // one must keep to it to avoid a deadlock.
        QMutexLocker clock(&m_controller->mutex());
        if (InferWorker *worker = m_controller->workerLocked()) {
            QMutexLocker wlock(&worker->mutex);
            if (worker->accepting && worker->running) {
                // Appended directly because enqueue() would lock the worker's mutex a second time.
                // That mutex stays held until the chunk is noted in m_handed, so the worker cannot
                // take it, and no segment of it can arrive, before its place is known.
                worker->queue.append(data);
                worker->wake.wakeOne();
                // Remember where this chunk sits on both timelines: the
                // recogniser only counts audio it was given, while silent
                // chunks still take time in the recorded files.
                const int bpf = format.bytesPerFrame();
                QMutexLocker lock(&m_intakeMutex);
                if (!m_sessionSet) {
                    m_session = worker->session;
                    m_sessionSet = true;
                }
                const qint64 frames = bpf > 0 ? data.size() / bpf : 0;
                // Say 16000 frames are handed over, 16000 silent ones follow and then 16000 more
                // are handed over: the second entry is {16000, 32000, 16000}, since the recogniser
                // never saw the silence.
                m_handed.append({m_recognizerFrames, frameIdx, frames});
                m_recognizerFrames += frames;
            }
        }
    }
    return makeDataResult(data, frameIdx, frameCount, false, format);
}

// May be called with nothing open. The path stays in m_openedThisRecording, so a later cue for the
// same file appends instead of wiping it.
void MCsPLVoiceToTextPusher::closeCurrent()
{
    if (m_stream)
        m_stream->flush();
    // The stream points at the file, so it has to go before the file does.
    m_stream.reset();
    if (m_file) {
        m_file->flush();
        m_file->close();
    }
    m_file.reset();
    m_currentPath.clear();
}

// Forgets the whole recording. Only the intake fields are locked; the others are used without a
// lock by the segment handling, so this must not run beside it.
void MCsPLVoiceToTextPusher::reset()
{
    closeCurrent();
    m_nextEntry = 1;
    {
        QMutexLocker lock(&m_intakeMutex);
        m_format = QAudioFormat();
        m_formatSet = false;
        m_sessionSet = false;
        m_session = 0;
        m_recognizerFrames = 0;
        m_handed.clear();
    }
    m_latestEndMs = -1;
    m_pending.clear();
    m_openedThisRecording.clear();
    m_seenKeys.clear();
}

// Finds the handed chunk in which the segment starts and shifts the segment by that chunk's place
// in the recording. False when the session differs or no chunk holds the start; out is then left
// alone.
bool MCsPLVoiceToTextPusher::toPipelineTime(const MCsVoiceSegment &seg, MCsVoiceSegment *out) const
{
    QMutexLocker lock(&m_intakeMutex);
    const int rate = m_format.sampleRate();
    // Segments of an earlier recording (same worker, earlier start) are not ours.
    if (!m_sessionSet || seg.session != m_session || rate <= 0)
        return false;
    const qint64 startFrame = msToFrame(seg.startMs, rate);
    const qint64 endFrame = msToFrame(seg.endMs, rate);
    for (const HandedChunk &c : m_handed) {
        if (startFrame >= c.recognizerFrame && startFrame < c.recognizerFrame + c.frames) {
            // whisper decodes each chunk on its own: a segment never reaches past its chunk.
            const qint64 endInChunk = qMin(endFrame - c.recognizerFrame, c.frames);
            *out = seg;
            // With the chunk {16000, 32000, 16000} at 16000 Hz, a segment at 1500-2200 ms covers
            // frames 24000-35200. Its start becomes 32000 + 8000 = 40000, or 2500 ms; its end is
            // cut to the chunk's 16000 frames, so 48000, or 3000 ms.
            out->startMs = frameToMs(c.pipelineFrame + (startFrame - c.recognizerFrame), rate);
            out->endMs = frameToMs(c.pipelineFrame + endInChunk, rate);
            return true;
        }
    }
    return false;
}

void MCsPLVoiceToTextPusher::onSegmentReady(const MCsVoiceSegment &seg)
{
    qDebug() << "[segmentReady] " << "ms range:" << seg.startMs << "-" << seg.endMs << "text:" << seg.text;
    if (!formatKnown()) {
        qWarning() << "Format not yet recorded, cannot process segment.";
        return;
    }
    // The same segment can come in by signal and again in the full lists replayed on stop. Session
    // and recogniser times identify it, so it is written once.
    const QString key = QStringLiteral("%1:%2:%3").arg(seg.session).arg(seg.startMs).arg(seg.endMs);
    if (m_seenKeys.contains(key))
        return;
    MCsVoiceSegment placed;
    if (!toPipelineTime(seg, &placed)) {
        qDebug() << "[segmentReady] segment is not from this recording's audio, skipped";
        return;
    }
    // Entered only once the segment has been placed, so one that could not be placed yet may be
    // offered again.
    m_seenKeys.insert(key);
    if (seg.endMs > m_latestEndMs)
        m_latestEndMs = seg.endMs;
    acceptSegment(placed);
}

void MCsPLVoiceToTextPusher::acceptSegment(const MCsVoiceSegment &pipelineSeg)
{
    m_pending.append({pipelineSeg, false});
    tryFlushPendingSegments();
}

// Writes what can be written and returns true when nothing is left waiting. False also covers an
// unknown format or no file map; the segments then stay for a later call.
bool MCsPLVoiceToTextPusher::tryFlushPendingSegments()
{
    if (m_pending.isEmpty())
        return true;
    QAudioFormat fmt;
    formatKnown(&fmt);
    const int rate = fmt.sampleRate();
    if (rate <= 0 || !m_fileMap)
        return false;
    int pick = -1;
    QString fallback;
    // Searched from the newest back: files are mapped in recording order, so once a segment has
    // its file, waiting longer brings nothing for those before it.
    for (int i = int(m_pending.size()) - 1; i >= 0; --i) {
        const MCsVoiceSegment &seg = m_pending[i].seg;
        const qint64 s = msToFrame(seg.startMs, rate), e = msToFrame(seg.endMs, rate);
        if (s >= 0 && s < e) {
            const QStringList files = m_fileMap->findFiles(s, e);
            if (!files.isEmpty()) {
                pick = i;
                fallback = files.first();
                break;
            }
        }
    }
    if (pick < 0)
        return false;
    // Everything up to the picked segment is settled in this call; later ones have no file yet and
    // remain pending.
    const QList<PendingSegment> taken = m_pending.mid(0, pick + 1);
    m_pending.erase(m_pending.begin(), m_pending.begin() + pick + 1);
    const auto entries = m_fileMap->entries();
    // Files are mapped as the encoder closes them, in recording order: what
    // lies beyond the last mapped frame belongs to a file still being written.
    qint64 mappedEnd = -1;
    for (const auto &entry : entries)
        mappedEnd = qMax(mappedEnd, entry.end);
    QList<PendingSegment> tails;
    for (const PendingSegment &p : taken) {
        const MCsVoiceSegment &seg = p.seg;
        const qint64 s = msToFrame(seg.startMs, rate), e = msToFrame(seg.endMs, rate);
        if (s >= 0 && s < e && !m_fileMap->findFiles(s, e).isEmpty()) {
            processSegmentToFiles(seg);
            if (e > mappedEnd && s < mappedEnd) {
                // The rest goes into the next file once that one is mapped.
                // Its start is rounded up so that it never reaches back into
                // the file just written.
                PendingSegment tail{seg, true};
                // At 44100 Hz and a mapped end of 100000 frames the exact time is 2267.57 ms.
                // Rounding down to 2267 would give frame 99974, inside the written file; 2268
                // gives 100018, past its end.
                tail.seg.startMs = (mappedEnd * 1000 + rate - 1) / rate;
                if (tail.seg.startMs < tail.seg.endMs) {
                    qDebug() << "[tryFlushPendingSegments] segment reaches beyond the mapped files, keeping ms"
                             << tail.seg.startMs << "-" << tail.seg.endMs << "for the next file";
                    tails.append(tail);
                }
            }
            continue;
        }
        if (p.tail) {
            // The rest of a segment that fell between two files: no file holds it.
            qDebug() << "[tryFlushPendingSegments] part of a segment between files dropped:" << seg.startMs << "-"
                     << seg.endMs << seg.text;
            continue;
        }
        qDebug() << "[tryFlushPendingSegments] segment has no matching file," << "using fallback file:" << fallback;
        for (const auto &entry : entries) {
            if (entry.path == fallback && entry.first >= 0) {
                writeEntry(seg, entry, rate);
                break;
            }
        }
    }
    // Tails belong to audio before the segments still waiting, so they go in front to keep the
    // list in time order.
    m_pending = tails + m_pending;
    return m_pending.isEmpty();
}

// Tails do not count: their segment has already been written up to the end of its file, and there
// may be no next file, so onStop would wait in vain.
bool MCsPLVoiceToTextPusher::segmentsAwaitFiles() const
{
    for (const PendingSegment &p : m_pending) {
        if (!p.tail)
            return true;
    }
    return false;
}

void MCsPLVoiceToTextPusher::dropTailsBeyondLastFile()
{
    // The recording has ended and its last file is mapped: a tail that found
    // no file lies after the end of the recording. Its text is already in the
    // last file, clipped to that file's end.
    for (qsizetype i = 0; i < m_pending.size();) {
        if (m_pending[i].tail) {
            const MCsVoiceSegment &s = m_pending[i].seg;
            qDebug() << "VoiceToTextPusher onStop: part after the last file clipped:" << s.startMs << "-" << s.endMs
                     << s.text;
            // The next element moves into this position, so the index stays.
            m_pending.removeAt(i);
        } else {
            ++i;
        }
    }
}

// A segment that spans several mapped files gets a cue in each of them, clipped to that file by
// writeEntry.
void MCsPLVoiceToTextPusher::processSegmentToFiles(const MCsVoiceSegment &seg)
{
    QAudioFormat fmt;
    formatKnown(&fmt);
    const int rate = fmt.sampleRate();
    const qint64 s = msToFrame(seg.startMs, rate), e = msToFrame(seg.endMs, rate);
    if (s < 0 || s >= e) {
        qWarning() << "[processSegmentToFiles] Invalid frame range for segment:" << seg.text << "frame range:" << s
                   << "-" << e;
        return;
    }
    const QStringList files = m_fileMap->findFiles(s, e);
    if (files.isEmpty()) {
        qWarning() << "[processSegmentToFiles] No audio file found for segment:" << seg.text << "frame range:" << s
                   << "-" << e << "ms range:" << seg.startMs << "-" << seg.endMs;
        return;
    }
    // findFiles gives paths only; the frame ranges needed for clipping come from the map's
    // entries.
    const auto entries = m_fileMap->entries();
    for (const QString &file : files) {
        bool found = false;
        for (const auto &entry : entries) {
            if (entry.path != file || entry.first < 0)
                continue;
            found = true;
            const qint64 fs = frameToMs(entry.first, rate), fe = frameToMs(entry.end, rate);
            qDebug() << "[processSegmentToFiles] file:" << file << "fileStartFrame:" << entry.first
                     << "fileEndFrame:" << entry.end << "fileAbsoluteStartMs:" << fs << "fileAbsoluteEndMs:" << fe;
            writeEntry(seg, entry, rate);
            break;
        }
        if (!found)
            qWarning() << "[processSegmentToFiles] Mapping not found for file:" << file;
    }
}

// Clips the segment to the file, converts it to the file's own time and appends one cue. Nothing
// is written if no time is left after clipping or after taking out dropped silence.
void MCsPLVoiceToTextPusher::writeEntry(const MCsVoiceSegment &seg, const MCsPL_Frame2FileSearchTool::Entry &entry,
                                        int rate)
{
    const QString &audioFile = entry.path;
    const qint64 fileStartMs = frameToMs(entry.first, rate);
    const qint64 fileEndMs = frameToMs(entry.end, rate);
    const qint64 start = qMax(seg.startMs, fileStartMs);
    const qint64 end = qMin(seg.endMs, fileEndMs);
    if (start >= end) {
        qWarning() << "Segment does not overlap with file after clipping:" << "file:" << audioFile << "seg ms:"
                   << seg.startMs << "-" << seg.endMs << "file ms:" << fileStartMs << "-" << fileEndMs;
        return;
    }
    // Cues follow the file's own time: audio a silence pause dropped from the
    // file before a moment does not count towards it.
    auto droppedMsBefore = [&](qint64 ms) {
        // Frames of the recording since the file's start, minus the frames the file really holds
        // up to that moment. The bound keeps moments outside the file at its edges.
        const qint64 frame = msToFrame(ms, rate);
        const qint64 dropped =
            (qBound(entry.first, frame, entry.end) - entry.first) - MCsPL_Frame2FileSearchTool::fileFrameAt(entry, frame);
        return frameToMs(dropped, rate);
    };
    // For a file starting at 10000 ms with 3000 ms of silence dropped before the segment,
    // 20000-22000 ms becomes 7000-9000 ms. Start and end are corrected separately, since a pause
    // may lie between them.
    const qint64 cueStart = start - fileStartMs - droppedMsBefore(start);
    const qint64 cueEnd = end - fileStartMs - droppedMsBefore(end);
    if (cueStart >= cueEnd) {
        qWarning() << "Segment lies only in audio the file does not hold (silence pause):" << "file:" << audioFile
                   << "seg ms:" << seg.startMs << "-" << seg.endMs;
        return;
    }
    const QString path = subtitlePathForAudio(audioFile);
    // One .srt is open at a time; a cue for another audio file closes it and opens that file's
    // own.
    if (!m_file || path != m_currentPath) {
        closeCurrent();
        auto file = std::make_unique<QFile>(path);
        // The first opening in a recording starts the file afresh (an older
        // .srt of the same name must not keep its cues); later openings of
        // the same file in this recording append.
        const bool fresh = !m_openedThisRecording.contains(path);
        const QIODevice::OpenMode mode =
            QIODevice::WriteOnly | QIODevice::Text | (fresh ? QIODevice::Truncate : QIODevice::Append);
        // The cue is lost, but nothing is marked as open or opened, so the next cue tries again
        // and still starts the file afresh.
        if (!file->open(mode)) {
            qWarning() << "Failed to open srt file:" << path;
            return;
        }
        m_openedThisRecording.insert(path);
        m_file = std::move(file);
        m_stream = std::make_unique<QTextStream>(m_file.get());
        m_stream->setEncoding(QStringConverter::Utf8);
        m_stream->setGenerateByteOrderMark(false);
        m_currentPath = path;
        m_nextEntry = 1;
    }
    QTextStream &out = *m_stream;
    out << m_nextEntry << "\n"
        << formatSrtTime(cueStart) << " --> " << formatSrtTime(cueEnd) << "\n"
        << seg.text.trimmed() << "\n\n";
    // Hands each cue to the file at once, so finished cues do not sit in the stream's buffer until
    // closing.
    out.flush();
    ++m_nextEntry;
}

// Catches segments whose signal was missed. Those without a mapped file stay pending, and writing
// them later reopens the .srt.
void MCsPLVoiceToTextPusher::onReceivingStopped(const QList<MCsVoiceSegment> &allResults)
{
    qDebug() << "[receivingStopped] total segments:" << allResults.size();
    for (const auto &s : allResults)
        qDebug() << "  seg:" << s.startMs << "-" << s.endMs << s.text;
    for (const auto &s : allResults)
        onSegmentReady(s); // already written ones are recognised by their key
    closeCurrent();
}

// Ends the recording's subtitles in a fixed order: wait for recognition, let late signals arrive,
// replay all results, wait for file mappings, then drop what remains and close. It blocks its
// caller meanwhile but keeps handling events.
void MCsPLVoiceToTextPusher::onStop()
{
    qDebug() << "VoiceToTextPusher onStop: waiting for inference to finish...";
    // Progress is a chunk leaving the queue or a result arriving; busy also
    // covers the last chunk, flushed by the pipeline as it stops, which may
    // still be queued: its subtitles belong to this recording too.
    struct Progress {
        bool busy = false;
        int queued = 0;
        int results = 0;
        // Leaves out busy, which stays true throughout a stalled decode and says nothing about
        // progress.
        bool operator==(const Progress &o) const { return queued == o.queued && results == o.results; }
    };
    auto progress = [this] {
        Progress p;
        if (!m_controller)
            return p;
        QMutexLocker lock(&m_controller->mutex());
        InferWorker *worker = m_controller->workerLocked();
        if (worker) {
            p.queued = worker->queueSize();
            p.results = int(worker->allResultsCopy().size());
        }
        // The worker may have nothing left while the engine is still at work, so both are asked.
        p.busy = (worker && worker->hasWork()) || (m_controller->adapter() && m_controller->adapter()->isBusy());
        return p;
    };
    QElapsedTimer stalled;
    stalled.start();
    bool aborted = false;
    Progress last = progress();
    while (last.busy) {
        sleepAndProcessEvents();
        const Progress now = progress();
        // The limit applies to time without progress, not to the total, so a long backlog may take
        // as long as it needs while chunks keep finishing.
        if (!(now == last))
            stalled.restart();
        last = now;
        if (!last.busy)
            break;
        // The first stall aborts the engine and restarts the timer; a second full period without
        // progress gives up, so a hung engine cannot hold up the stop for ever.
        if (!aborted && stalled.elapsed() > kStalledDecodeMs) {
            qWarning() << "VoiceToTextPusher onStop: recognition made no progress for" << kStalledDecodeMs
                       << "ms, aborting it";
            m_controller->adapter()->abort();
            aborted = true;
            stalled.restart();
        } else if (aborted && stalled.elapsed() > kStalledDecodeMs) {
            qWarning() << "VoiceToTextPusher onStop: recognition did not end after its abort, closing anyway";
            break;
        }
    }
    // Recognition is done, but its last signals and the closing of the last audio file may still
    // be waiting in the event loop.
    for (int i = 0; i < kSettleRounds; ++i)
        sleepAndProcessEvents();
    QList<MCsVoiceSegment> all;
    if (m_controller) {
        // Only the copy is made under the lock; writing subtitles happens after its release.
        QMutexLocker lock(&m_controller->mutex());
        if (InferWorker *worker = m_controller->workerLocked())
            all = worker->allResultsCopy();
    }
    qDebug() << "[receivingStopped] total segments:" << all.size();
    for (const auto &s : all)
        onSegmentReady(s);
    qDebug() << "VoiceToTextPusher onStop: inference finished.";
    tryFlushPendingSegments();
    if (segmentsAwaitFiles()) {
        qDebug() << "VoiceToTextPusher onStop: flushing pending segments," << m_pending.size()
                 << "remaining, waiting up to 2s...";
        // Handling events in each round gives the file map a chance to learn of files just closed,
        // and the loop ends as soon as only tails are left.
        for (int attempt = 1; attempt <= kFlushRounds; ++attempt) {
            sleepAndProcessEvents();
            tryFlushPendingSegments();
            if (!segmentsAwaitFiles()) {
                qDebug() << "VoiceToTextPusher onStop: all pending segments flushed" << "after" << attempt * kSleepMs
                         << "ms";
                break;
            }
        }
    }
    dropTailsBeyondLastFile();
    if (!m_pending.isEmpty()) {
        qWarning() << "VoiceToTextPusher onStop: timed out waiting for file mappings," << m_pending.size()
                   << "segments dropped:";
        for (const auto &p : m_pending)
            qWarning() << "  dropped seg:" << p.seg.startMs << "-" << p.seg.endMs << p.seg.text;
        // Cleared so that these segments cannot end up in the next recording's files.
        m_pending.clear();
    }
    qDebug() << "VoiceToTextPusher onStop: closing Current SRT...";
    closeCurrent();
}
