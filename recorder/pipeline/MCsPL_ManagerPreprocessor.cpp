/*
 * Decides for each recorded block whether it is passed on, ignored, or answered with a command or
 * a stop. The process method adds up recorded time and unbroken silence, moves the pause state,
 * and turns the time and silence limits into results. Silence is judged by detectSilence, which
 * feeds a 16 kHz mono copy to the voice detector and falls back on the level. When a new file
 * follows a pause, the block that ended the pause is held for one call, so that the command goes
 * out before the sound. The counters, state and held block last for one session and are cleared by
 * onStart or reset.
 */
#include "recorder/pipeline/MCsPL_ManagerPreprocessor.h"

#include "recorder/capture/helpers/MCsPcmMeasures.h"
#include "recorder/pipeline/MCsAudioWebtrcProcessEngine4OneThread.h"
#include "recorder/pipeline/MCsSpeexResampler.h"

#include <QDebug>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <webrtc/modules/audio_processing/include/audio_processing.h>

namespace {
constexpr int kSpeechRate = 16000;
constexpr int kVeryLowLikelihood = 0;
constexpr qint64 kMsPerMinute = 60000;
constexpr qint64 kMsPerSecond = 1000;

constexpr qint64 kNsPerMs = 1000000;
constexpr qint64 kNsPerSecond = 1000000000;

// Length of the whole frames in a block, in nanoseconds: 480 frames at 48000 Hz give 10,000,000. A
// format without a usable frame size or rate counts as no time instead of dividing by zero.
qint64 blockNs(const QByteArray &data, const QAudioFormat &format)
{
    const int bpf = format.bytesPerFrame();
    if (bpf <= 0 || format.sampleRate() <= 0)
        return 0;
    return qint64(data.size() / bpf) * kNsPerSecond / format.sampleRate();
}
} // namespace

MCsPL_ManagerPreprocessor::MCsPL_ManagerPreprocessor(int silenceThresholdDb, bool durationLimitOn,
                                                     int durationLimitMinutes, bool pauseAfterSilenceOn,
                                                     int pauseAfterSilenceSec, int pauseRestartMode,
                                                     bool stopAfterSilenceOn, int stopAfterSilenceSec)
    : m_silenceThresholdDb(silenceThresholdDb), m_durationLimitOn(durationLimitOn),
      m_durationLimitMinutes(durationLimitMinutes), m_pauseOn(pauseAfterSilenceOn), m_pauseSec(pauseAfterSilenceSec),
      m_restartMode(pauseRestartMode), m_stopOn(stopAfterSilenceOn), m_stopSec(stopAfterSilenceSec),
      m_engine(new MCsAudioWebtrcProcessEngine4OneThread(false, false, 0, false, 0, false, true, kVeryLowLikelihood)),
      m_resampler(new MCsSpeexResampler)
{
    // Registers the enum with the meta-type system, so that pauseStateChanged can carry it in a
    // queued connection to another thread.
    qRegisterMetaType<MCsPL_ManagerPreprocessorPauseState>("MCsPL_ManagerPreprocessorPauseState");
}

MCsPL_ManagerPreprocessor::MCsPL_ManagerPreprocessor(const MCsPLPreprocessorParams &p)
    : MCsPL_ManagerPreprocessor(p.silenceThresholdDb, p.durationLimitOn, p.durationLimitMinutes, p.pauseAfterSilenceOn,
                                p.pauseAfterSilenceSec, p.pauseRestartMode, p.stopAfterSilenceOn, p.stopAfterSilenceSec)
{
}

MCsPL_ManagerPreprocessor::~MCsPL_ManagerPreprocessor() = default;

// Sets the state directly instead of through setPauseState, so a reset emits no pauseStateChanged.
// The detector and the resampler are cleared as well, or the end of the last session would colour
// the verdict on the first blocks of the next.
void MCsPL_ManagerPreprocessor::clearSession()
{
    m_recordedNs = 0;
    m_silenceNs = 0;
    m_state = NotPaused;
    m_heldData.clear();
    m_heldFormat = QAudioFormat();
    m_heldFrameIdx = 0;
    m_heldFrameCount = 0;
    if (m_engine->audioProcessing())
        m_engine->audioProcessing()->Initialize();
    m_engine->clearVoice();
    m_resampler->resetHistory();
}

void MCsPL_ManagerPreprocessor::reset() { clearSession(); }

void MCsPL_ManagerPreprocessor::onStart()
{
    clearSession();
    qDebug() << "MCsPL_ManagerPreprocessor::onStart - Recording session started";
}

// Stores the new state before emitting, so a directly connected slot that asks pauseState sees the
// new value. Setting the same state again emits nothing.
void MCsPL_ManagerPreprocessor::setPauseState(MCsPL_ManagerPreprocessorPauseState state)
{
    if (state == m_state)
        return;
    const MCsPL_ManagerPreprocessorPauseState old = m_state;
    m_state = state;
    emit pauseStateChanged(old, state);
    qDebug() << "MCsPL_ManagerPreprocessor::setPauseState - Pause state changed from" << old << "to" << state;
}

MCsPLIAudioProcessorResultPack MCsPL_ManagerPreprocessor::process(qint64 frameIdx, int frameCount, void *, int,
                                                                  bool, const QByteArray &dataIn,
                                                                  const QAudioFormat &formatIn)
{
    // Counted from the incoming block, before any held block is joined to it, so held sound is not
    // counted twice. Ignored blocks count too: the duration limit includes the time spent paused.
    m_recordedNs += blockNs(dataIn, formatIn);
    // The block that reaches the limit is answered with the stop result and its data is not passed
    // on. A limit of 0 minutes switches the rule off.
    if (m_durationLimitOn && m_durationLimitMinutes > 0
        && m_recordedNs / kNsPerMs >= m_durationLimitMinutes * kMsPerMinute) {
        m_lastError = tr("Recording stopped: reached %1 minute limit").arg(m_durationLimitMinutes);
        return makeTypedResult(ResultMeetLimitationAndStop, m_lastError, frameIdx, frameCount, formatIn);
    }

    QByteArray data = dataIn;
    QAudioFormat format = formatIn;
    // New-file hand-over: the command went out for the held block; now the
    // held block leads this one into the new file (one block, when they fit together).
    if (m_restartMode == kRestartModeNewFile && (m_state == ResumePendingNewFile || !m_heldData.isEmpty())) {
        if (m_state == ResumePendingNewFile) {
            qDebug() << "MCsPL_ManagerPreprocessor::process - Sending StartWithNewFile command";
            setPauseState(NotPaused);
        }
        if (!m_heldData.isEmpty()) {
            qDebug() << "MCsPL_ManagerPreprocessor::process - Processing pending audio data after StartWithNewFile";
            // Joining needs the same format and adjoining frames: a held block at frame 1000 with
            // 480 frames fits only a block that starts at 1480. The joined block then starts at
            // 1000 and its count is the sum of both.
            const bool joinable = m_heldFormat == format && m_heldFrameIdx + m_heldFrameCount == frameIdx;
            if (joinable) {
                data = m_heldData + dataIn;
                frameIdx = m_heldFrameIdx;
                frameCount += m_heldFrameCount;
                m_heldData.clear();
            } else {
                // Pass the held block now and keep this one for the next call.
                data = m_heldData;
                format = m_heldFormat;
                // The swaps give the held block's numbers to this result and store the incoming
                // block's numbers with its data. Output then runs one block behind until a later
                // block can be joined to the held one.
                std::swap(frameIdx, m_heldFrameIdx);
                std::swap(frameCount, m_heldFrameCount);
                m_heldData = dataIn;
                m_heldFormat = formatIn;
            }
        }
    }

    // An empty block passes through before the silence rules, so it neither ends a run of silence
    // nor adds to it.
    if (data.isEmpty())
        return makeTypedResult(ResultPassThrough, QString(), frameIdx, frameCount, format);

    // Unjudged blocks count as sound: nothing then depends on the verdict.
    const bool silent = judgesSilence() && detectSilence(data, format);
    if (silent) {
        // Silence keeps adding up while paused, which is what lets the stop rule end a recording
        // that is already paused.
        m_silenceNs += blockNs(data, format);
    } else {
        const qint64 previousSilentMs = m_silenceNs / kNsPerMs;
        // One block that is not silent restarts the count from zero, so the limits measure
        // unbroken silence, not the total of it.
        m_silenceNs = 0;
        if (m_state == PausedBySilence) {
            qDebug() << "MCsPL_ManagerPreprocessor::process - Voice detected after pause, previousSilentMs:"
                     << previousSilentMs;
            if (m_restartMode == kRestartModeNewFile) {
                setPauseState(ResumePendingNewFile);
                // The result carries a command and no audio, so the block with the first sound is
                // kept here and leads the next call into the new file.
                m_heldData = data;
                m_heldFormat = format;
                m_heldFrameIdx = frameIdx;
                m_heldFrameCount = frameCount;
                qDebug() << "MCsPL_ManagerPreprocessor::process - Scheduling StartWithNewFile command";
                return makeCommandResult(StartWithNewFile, format);
            }
            setPauseState(NotPaused);
            qDebug() << "MCsPL_ManagerPreprocessor::process - Resuming to original file";
        }
    }

    // Tested before the pause rule, so stopping wins when both limits are reached. With a pause
    // after 5 s and a stop after 30 s, the pause begins at 5000 ms of silence and the stop comes
    // at 30000 ms.
    if (m_stopOn && m_stopSec > 0 && m_silenceNs / kNsPerMs >= m_stopSec * kMsPerSecond) {
        qDebug() << "MCsPL_ManagerPreprocessor::process - Silence limit reached:" << m_stopSec
                 << "seconds, stopping recording";
        m_lastError = tr("Recording stopped: silence exceeded %1 seconds").arg(m_stopSec);
        return makeTypedResult(ResultMeetLimitationAndStop, m_lastError, frameIdx, frameCount, format);
    }
    if (m_pauseOn && m_pauseSec > 0 && m_silenceNs / kNsPerMs >= m_pauseSec * kMsPerSecond) {
        if (m_state == NotPaused) {
            qDebug() << "MCsPL_ManagerPreprocessor::process - Entering pause state after" << m_pauseSec
                     << "seconds of silence";
            setPauseState(PausedBySilence);
            // In this mode the file is closed as the pause begins, so the command takes the place
            // of this silent block. In other modes control falls through to the ignore result
            // below and the file stays open.
            if (m_restartMode == kRestartModeNewFile) {
                qDebug() << "MCsPL_ManagerPreprocessor::process - Sending StopAndCloseCurrentFile command";
                return makeCommandResult(StopAndCloseCurrentFile, format);
            }
        }
        if (m_state == PausedBySilence)
            return makeTypedResult(ResultIgnore, QStringLiteral("Paused due to silence"), frameIdx, frameCount, format);
    }
    return makeDataResult(data, frameIdx, frameCount, silent, format);
}

// A rule that is switched on but set to 0 seconds does not count, matching the tests in process.
bool MCsPL_ManagerPreprocessor::judgesSilence() const
{
    return m_silenceFlagUsed || (m_pauseOn && m_pauseSec > 0) || (m_stopOn && m_stopSec > 0);
}

// A block is silent only when the detector hears no voice and the level test agrees, so loud sound
// without speech still counts as sound. If the conversion fails, the level alone decides.
bool MCsPL_ManagerPreprocessor::detectSilence(const QByteArray &data, const QAudioFormat &format)
{
    QByteArray speech;
    QAudioFormat speechFormat;
    double level = 0.0;
    if (resampleForWebRTC(data, format, speech, speechFormat)) {
        m_engine->process(speech, speechFormat);
        if (m_engine->hasVoice())
            return false;
        return IsSilent(data, format, level, double(m_silenceThresholdDb));
    }
    qWarning() << "MCsPL_ManagerPreprocessor::detectSilence - Resample failed, falling back to dB detection only";
    return IsSilent(data, format, level, double(m_silenceThresholdDb));
}

// Converts a block to 16 kHz mono Int16 in three steps: samples to floats around -1 to 1, channels
// averaged to one, then the rate changed. It returns false on a format or size it cannot read, and
// detectSilence then does without the detector.
bool MCsPL_ManagerPreprocessor::resampleForWebRTC(const QByteArray &data, const QAudioFormat &format,
                                                  QByteArray &outData, QAudioFormat &outFormat)
{
    if (data.isEmpty() || format.sampleRate() <= 0 || format.channelCount() <= 0
        || format.sampleFormat() == QAudioFormat::Unknown)
        return false;
    const int bps = format.bytesPerSample();
    if (bps <= 0) {
        qWarning() << "MCsPL_ManagerPreprocessor::resampleForWebRTC - Invalid input format";
        return false;
    }
    outFormat = QAudioFormat();
    outFormat.setSampleRate(kSpeechRate);
    outFormat.setChannelCount(1);
    outFormat.setSampleFormat(QAudioFormat::Int16);
    // Data already in the target format is taken as it is, which skips the size checks and leaves
    // the resampler's history alone.
    if (format.sampleRate() == kSpeechRate && format.channelCount() == 1
        && format.sampleFormat() == QAudioFormat::Int16) {
        outData = data;
        return true;
    }
    if (data.size() % bps != 0) {
        qWarning() << "MCsPL_ManagerPreprocessor::resampleForWebRTC - Data size mismatch";
        return false;
    }
    const int samples = int(data.size() / bps);
    const int ch = format.channelCount();
    // Guards the frame loop: the samples must divide evenly among the channels, or the last frame
    // would be incomplete.
    if (samples % ch != 0) {
        qWarning() << "MCsPL_ManagerPreprocessor::resampleForWebRTC - Sample count not aligned with channels";
        return false;
    }
    const uchar *p = reinterpret_cast<const uchar *>(data.constData());
    const int frames = samples / ch;
    std::vector<float> mono(frames);
    for (int f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (int c = 0; c < ch; ++c) {
            const uchar *q = p + (f * ch + c) * bps;
            float v = 0.0f;
            switch (format.sampleFormat()) {
            // Unsigned 8-bit audio has its zero at 128, so 0 becomes -1.0 and 128 becomes 0.0. The
            // signed formats are divided by their largest magnitude.
            case QAudioFormat::UInt8: v = (int(q[0]) - 128) / 128.0f; break;
            case QAudioFormat::Int16: v = qFromLittleEndian<qint16>(q) / 32768.0f; break;
            case QAudioFormat::Int32: v = float(qFromLittleEndian<qint32>(q) / 2147483648.0); break;
            // Copied by bytes because the block's address need not be aligned for a float.
            case QAudioFormat::Float: std::memcpy(&v, q, 4); break;
            default:
                qWarning() << "MCsPL_ManagerPreprocessor::resampleForWebRTC - Unsupported sample format";
                return false;
            }
            sum += v;
        }
        // The mean, not the sum, keeps the result in range: two channels at 1.0 give 1.0, not 2.0.
        mono[f] = ch >= 2 ? sum * (1.0f / ch) : sum;
    }
    if (format.sampleRate() != kSpeechRate) {
        // Initialised only for the first block or a new input rate. Doing it for each block would
        // clear the filter history and put a break at every block border.
        if (!m_resampler->hasState() || m_resampler->inputRate() != format.sampleRate()) {
            if (!m_resampler->initialize(format.sampleRate())) {
                qWarning() << "MCsPL_ManagerPreprocessor::resampleForWebRTC - Failed to initialize resampler";
                return false;
            }
        }
        mono = m_resampler->process(mono);
        if (mono.empty()) {
            qWarning() << "MCsPL_ManagerPreprocessor::resampleForWebRTC - Resampling failed";
            return false;
        }
    }
    outData.resize(qsizetype(mono.size()) * 2);
    qint16 *dst = reinterpret_cast<qint16 *>(outData.data());
    // Float input may go beyond 1.0, so the value is clamped before the cast; 1.5 becomes 32767
    // instead of overflowing a 16-bit sample.
    for (size_t i = 0; i < mono.size(); ++i)
        dst[i] = qint16(std::clamp(mono[i] * 32767.0f, -32768.0f, 32767.0f));
    return true;
}
