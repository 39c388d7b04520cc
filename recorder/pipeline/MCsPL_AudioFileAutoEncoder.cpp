#include "recorder/pipeline/MCsPL_AudioFileAutoEncoder.h"

#include "recorder/app/MCsAppPaths.h"
#include "scheduler/common/MCsFileNaming.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kMaxCollisionSuffix = 9999;
constexpr qint64 kBytesPerMiB = 1048576;

QString tr(const char *text)
{
    return QCoreApplication::translate("MCsPL_AudioFileAutoEncoder", text);
}

bool sameShape(const QAudioFormat &a, const QAudioFormat &b)
{
    return a.sampleRate() == b.sampleRate() && a.channelCount() == b.channelCount()
        && a.sampleFormat() == b.sampleFormat();
}
} // namespace

MCsPL_AudioFileAutoEncoder::MCsPL_AudioFileAutoEncoder(
    const MCsPLEncoderConfig &config, const QString &outputDir, const QString &filePrefix,
    const QString &namingTemplate, int sliceMode, qint64 sliceBytes, double sliceSeconds,
    int newFileAfterSlice, qint64 sessionLimitMB, QSharedPointer<MCsPL_Frame2FileSearchTool> frameMap,
    const QString &)
    : m_config(config), m_outputDir(outputDir), m_prefix(filePrefix), m_template(namingTemplate),
      m_sliceMode(sliceMode), m_sliceBytes(sliceBytes), m_sliceSeconds(sliceSeconds),
      m_newFileAfterSlice(newFileAfterSlice), m_sessionLimitMB(sessionLimitMB), m_map(std::move(frameMap))
{
    if (m_outputDir.isEmpty())
        m_outputDir = defaultOutputDir();
    if (m_outputDir.isEmpty())
        m_outputDir = QDir::currentPath();
    m_outputDir = QDir::cleanPath(QDir(m_outputDir).absolutePath());
    QDir().mkpath(m_outputDir);
    m_sessionStart = QDateTime::currentDateTime();
}

MCsPL_AudioFileAutoEncoder::MCsPL_AudioFileAutoEncoder(const MCsPLEncoderParams &p)
    : MCsPL_AudioFileAutoEncoder(p.config, p.outputDir, p.filePrefix, p.namingTemplate, p.sliceMode, p.sliceBytes,
                                 p.sliceSeconds, p.newFileAfterSlice ? 1 : 0, p.sessionLimitMB, p.frameMap, p.language)
{
    m_taskName = p.taskName;
}

MCsPL_AudioFileAutoEncoder::~MCsPL_AudioFileAutoEncoder()
{
    QMutexLocker lock(&m_mutex);
    closeCurrentFile();
}

QString MCsPL_AudioFileAutoEncoder::lastError() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastError;
}

QStringList MCsPL_AudioFileAutoEncoder::sessionFiles() const
{
    QMutexLocker lock(&m_mutex);
    return m_sessionFiles;
}

qint64 MCsPL_AudioFileAutoEncoder::sessionTotalBytes() const
{
    QMutexLocker lock(&m_mutex);
    return m_totalBytes;
}

double MCsPL_AudioFileAutoEncoder::sessionTotalSeconds() const
{
    QMutexLocker lock(&m_mutex);
    return m_totalSeconds;
}

void MCsPL_AudioFileAutoEncoder::reset()
{
    QMutexLocker lock(&m_mutex);
    closeCurrentFile();
    m_fileIndex = 0;
    m_limitReached = false;
    m_inputFormat = QAudioFormat();
    m_lastError.clear();
    m_sessionFiles.clear();
    m_totalBytes = 0;
    m_totalSeconds = 0.0;
}

void MCsPL_AudioFileAutoEncoder::onStart()
{
    QMutexLocker lock(&m_mutex);
    m_sessionFiles.clear();
    m_sessionStart = QDateTime::currentDateTime();
    m_fileIndex = 0;
    m_totalBytes = 0;
    m_totalSeconds = 0.0;
    m_limitReached = false;
    m_inputFormat = QAudioFormat();
    m_lastError.clear();
    qDebug() << "MCsPL_AudioFileAutoEncoder: session started at:" << m_sessionStart.toString(Qt::ISODate);
}

void MCsPL_AudioFileAutoEncoder::onStop()
{
    QMutexLocker lock(&m_mutex);
    qDebug() << "MCsPL_AudioFileAutoEncoder::onStop";
    closeCurrentFile();
}

MCsPLIAudioProcessorResultPack MCsPL_AudioFileAutoEncoder::process(qint64 frameIdx, int frameCount, void *,
                                                                   int command, bool, const QByteArray &data,
                                                                   const QAudioFormat &format)
{
    QMutexLocker lock(&m_mutex);
    if (command == StopAndCloseCurrentFile) {
        closeCurrentFile();
        return makeDataResult({}, frameIdx, frameCount, false, format);
    }
    if (command == StartWithNewFile) {
        closeCurrentFile();
        if (openNewFile(format))
            return makeDataResult({}, frameIdx, frameCount, false, format);
        return makeTypedResult(ResultDataFailed, m_lastError, frameIdx, frameCount, format);
    }
    if (m_limitReached) {
        const QString msg = Recorder::isLimitReason(m_lastError) ? m_lastError : Recorder::limitReason(m_lastError);
        return makeTypedResult(ResultMeetLimitationAndStop, msg, frameIdx, frameCount, format);
    }
    if (data.isEmpty())
        return makeTypedResult(ResultPassThrough, m_lastError, frameIdx, frameCount, format);
    if (m_sessionLimitMB > 0) {
        qint64 sum = 0;
        for (const QString &path : std::as_const(m_sessionFiles)) {
            const QFileInfo fi(path);
            if (fi.exists() && fi.isFile())
                sum += fi.size();
        }
        if (sum >= m_sessionLimitMB * kBytesPerMiB) {
            m_limitReached = true;
            m_lastError = Recorder::limitReason(tr("Session size limit reached.")
                                                + QStringLiteral(" > %1 MB").arg(m_sessionLimitMB));
            return makeTypedResult(ResultMeetLimitationAndStop, m_lastError, frameIdx, frameCount, format);
        }
    }
    if (writeSamples(data, format, frameIdx, frameCount)) {
        MCsPLIAudioProcessorResultPack r = makeDataResult(data, frameIdx, frameCount, false, format);
        return r;
    }
    return makeTypedResult(ResultFailed, m_lastError, frameIdx, frameCount, format);
}

QString MCsPL_AudioFileAutoEncoder::baseFileName(const QString &prefix, const QString &namingTemplate,
                                                 const QDateTime &start, int index,
                                                 const std::optional<QString> &taskName)
{
    return MCsFileNaming::baseName(prefix, namingTemplate, start, index, taskName);
}

QString MCsPL_AudioFileAutoEncoder::fileExtension(const QString &extension, const QString &formatName)
{
    return MCsFileNaming::fileExtension(extension, formatName);
}

QString MCsPL_AudioFileAutoEncoder::choosePath()
{
    const QString name = baseFileName(m_prefix, m_template, m_sessionStart, m_fileIndex, m_taskName);
    const QString ext = fileExtension(m_config.extension, m_config.formatName);
    const QDir dir(m_outputDir);
    // A recording's subtitles are found by its name without the extension, so
    // a name is free only when nothing in the folder has that base name: not
    // X.mp3 beside a new X.wav (they would share X.srt and the new recording
    // would wipe the other's subtitles), not a subtitle file left by another.
    QSet<QString> takenBases;
    const QFileInfoList present =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : present)
        takenBases.insert(fi.completeBaseName());
    auto taken = [&](const QString &base, const QString &path) {
        return takenBases.contains(base) || QFileInfo::exists(path) || QFileInfo::exists(subtitlePathForAudio(path));
    };
    QString base = name;
    QString path = dir.filePath(QStringLiteral("%1.%2").arg(base, ext));
    for (int n = 1; taken(base, path); ++n) {
        if (n > kMaxCollisionSuffix)
            return {}; // never overwrite an existing recording
        base = QStringLiteral("%1_%2").arg(name).arg(n);
        path = dir.filePath(QStringLiteral("%1.%2").arg(base, ext));
    }
    // Refuse anything that would not land directly inside the output folder.
    const QString clean = QDir::cleanPath(path);
    if (QFileInfo(clean).absolutePath() != m_outputDir)
        return {};
    return clean;
}

bool MCsPL_AudioFileAutoEncoder::openNewFile(const QAudioFormat &inputFormat)
{
    closeCurrentFile();
    m_inputFormat = inputFormat;

    MCsAudioEncodeSettings settings;
    settings.formatName = m_config.formatName;
    settings.bitrateKbps = m_config.bitrateKbps;
    settings.sampleRate = m_config.sampleRate;
    settings.channels = m_config.channels;
    settings.variableBitrate = m_config.variableBitrate;
    if (!m_writer.prepare(settings, inputFormat)) {
        m_lastError = m_writer.lastError();
        return false;
    }
    const QString path = choosePath();
    if (path.isEmpty()) {
        m_writer.discard();
        m_lastError = tr("Failed to open output file: %1")
                          .arg(QDir(m_outputDir).filePath(baseFileName(m_prefix, m_template, m_sessionStart,
                                                                       m_fileIndex, m_taskName)));
        return false;
    }
    if (!m_writer.openFile(path)) {
        m_lastError = m_writer.lastError();
        return false;
    }
    // Only a file that really exists joins the session's list.
    m_sessionFiles.append(path);
    m_fileFrames = 0;
    m_firstFrame = -1;
    m_endFrame = -1;
    m_gaps.clear();
    ++m_fileIndex;
    qDebug() << "Session file #" << m_sessionFiles.size() << path;
    return true;
}

qint64 MCsPL_AudioFileAutoEncoder::timeSliceFrames(const QAudioFormat &format) const
{
    if (m_sliceMode != Recorder::SliceByTime || m_sliceSeconds <= 0.0 || format.sampleRate() <= 0)
        return 0;
    qint64 frames = std::llround(m_sliceSeconds * format.sampleRate());
    // The encoder's priming stays in the file's length (in its frame count,
    // and for AAC in the decoded sound too, since neither ADTS nor fragmented
    // MP4 can mark it): a slice takes that much less new sound, so that it
    // plays and reports the limit within one encoder frame.
    const int encoderRate = m_writer.encoderSampleRate();
    if (encoderRate > 0)
        frames -= std::llround(double(m_writer.primingSamples()) * format.sampleRate() / encoderRate);
    return std::max<qint64>(1, frames);
}

bool MCsPL_AudioFileAutoEncoder::writeSamples(const QByteArray &pcm, const QAudioFormat &format,
                                              qint64 frameIdx, qint64 frameCount)
{
    if (pcm.isEmpty())
        return true;
    const int frameBytes = format.bytesPerFrame();
    const qint64 frames = frameBytes > 0 ? pcm.size() / frameBytes : 0;
    // A time slice ends on the sample where it reaches its length, not at the
    // end of the item that crosses it: the rest of the item goes to the next
    // file. Items and encoder frames do not line up with the limit, and a cut
    // at item ends let every slice run one item (and the encoder's buffered
    // frame) past it.
    qint64 done = 0;
    for (;;) {
        if (!m_writer.isOpen() || !sameShape(format, m_inputFormat)) {
            if (!openNewFile(format))
                return false;
        }
        qint64 take = frames - done;
        const qint64 sliceFrames = timeSliceFrames(format);
        if (sliceFrames > 0 && frames > 0)
            take = std::min(take, std::max<qint64>(0, sliceFrames - m_fileFrames));
        // Pipeline frames and PCM frames may be counted differently (an item
        // of a test may carry no frame count): the map follows the item's own.
        const qint64 first = frames > 0 ? frameIdx + frameCount * done / frames : frameIdx;
        const qint64 end = frames > 0 ? frameIdx + frameCount * (done + take) / frames : frameIdx + frameCount;
        if (m_firstFrame == -1)
            m_firstFrame = first;
        else if (first > m_endFrame)
            m_gaps.append({m_endFrame, first}); // frames dropped by a silence pause
        m_endFrame = end;
        const QByteArray part = (done == 0 && take == frames) ? pcm : pcm.mid(int(done * frameBytes), int(take * frameBytes));
        if (!m_writer.write(part)) {
            m_lastError = m_writer.lastError();
            return false;
        }
        m_fileFrames += take;
        done += take;
        if (!sliceCheck())
            return false;
        if (done >= frames || frames == 0)
            return true;
    }
}

bool MCsPL_AudioFileAutoEncoder::sliceCheck()
{
    const qint64 bytes = m_writer.bytesWritten();
    const double seconds = m_writer.secondsWritten();
    const qint64 sliceFrames = timeSliceFrames(m_inputFormat);
    const bool timeDue = sliceFrames > 0 ? m_fileFrames >= sliceFrames : seconds >= m_sliceSeconds;
    const bool due = (m_sliceMode == Recorder::SliceByTime && timeDue)
                     || (m_sliceMode == Recorder::SliceBySize && bytes >= m_sliceBytes);
    if (!due)
        return true;
    qDebug() << "Slice triggered: mode=" << m_sliceMode << "bytes=" << bytes << "sec=" << seconds
             << "frames=" << m_fileFrames;
    if (m_newFileAfterSlice != 0) {
        // The next file opens with the next sample: a recording that stops
        // right at a cut leaves no empty file behind.
        closeCurrentFile();
        return true;
    }
    closeCurrentFile();
    m_limitReached = true;
    m_lastError = Recorder::limitReason(tr("Slice limit reached."));
    return false;
}

void MCsPL_AudioFileAutoEncoder::closeCurrentFile()
{
    if (m_writer.isOpen()) {
        const QString path = m_writer.path();
        m_writer.finish();
        const qint64 packetBytes = m_writer.bytesWritten();
        const double seconds = m_writer.secondsWritten();
        m_writer.discard(); // closes the file: its size is final only now
        // The session's total is what the files take on disk: headers, index
        // and trailer included, which the packets alone leave out.
        const QFileInfo onDisk(path);
        const qint64 bytes = onDisk.exists() ? onDisk.size() : packetBytes;
        m_totalBytes += bytes;
        m_totalSeconds += seconds;
        if (m_map && m_firstFrame >= 0 && m_firstFrame < m_endFrame) {
            m_map->addFileRange(m_firstFrame, m_endFrame, path, m_gaps);
            qDebug() << "File mapping:" << path << "[" << m_firstFrame << "," << m_endFrame << ")"
                     << "bytes=" << bytes << "sec=" << seconds << "gaps=" << m_gaps.size();
        }
    }
    m_writer.discard();
    m_fileFrames = 0;
    m_firstFrame = -1;
    m_endFrame = -1;
    m_gaps.clear();
}
