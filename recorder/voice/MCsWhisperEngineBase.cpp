/*
 * Runs whisper on one model at a time: loads it on CPU or GPU, turns captured PCM into 16 kHz mono
 * floats, decodes them and filters the resulting segments. One mutex guards the context, settings
 * and last error, and transcribe holds it for the whole decode, so loading, switching, releasing
 * and the getters here wait for a running decode. The busy and abort flags are atomics and stay
 * outside that lock. A model must be loaded before transcribe or tokenCount gives a result, and
 * the whisper library must be bound before a model can be loaded.
 */
#include "recorder/voice/MCsWhisperEngineBase.h"

#include "recorder/capture/helpers/MCsPcmMeasures.h"
#include "recorder/voice/MCsWhisperDynLoader.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kWhisperRate = 16000;
constexpr float kQuietPeak = 0.1f;
constexpr float kTargetPeak = 0.95f;
constexpr float kMaxGain = 20.0f;
constexpr int kShortText = 20;
constexpr int kRepeatCount = 3;
constexpr int kWhisperTimeUnitMs = 10;
// whisper's encoder sees 2 mel frames of 10 ms (320 samples at 16 kHz) per
// position of its audio context; the full context (1500) is a 30 s window.
constexpr int kSamplesPerAudioCtx = 320;
// Positions of padding kept after a short chunk's own audio (about 2.5 s).
// The models were trained on 30 s windows padded with silence: without some
// padding the decoder tends not to find the end of the speech and repeats
// itself, so the window shrinks to the chunk plus this margin, not further.
constexpr int kAudioCtxMargin = 128;

MCsWhisperDynLoader &wl() { return MCsWhisperDynLoader::instance(); }

// whisper polls this while it computes and stops when it returns true. The flag is atomic because
// transcribe holds m_mutex during the decode: a request that needed the mutex would get through
// only after the decode had ended.
bool abortCallback(void *userData)
{
    return static_cast<std::atomic<bool> *>(userData)->load();
}
} // namespace

// Gives the number of encoder positions for a chunk, rounded up, or 0 for whisper's full window. 5
// s is 80000 samples, so 250 + 128 = 378 positions. 30 s needs 1500 + 128 = 1628, which is not
// below 1500, so the result is 0. An unknown model context also gives 0.
int MCsWhisperEngineBase::audioContextFor(size_t samples, int modelAudioCtx)
{
    if (modelAudioCtx <= 0)
        return 0;
    const size_t positions = (samples + kSamplesPerAudioCtx - 1) / kSamplesPerAudioCtx + kAudioCtxMargin;
    return positions < size_t(modelAudioCtx) ? int(positions) : 0;
}

MCsWhisperEngineBase::MCsWhisperEngineBase() : m_resampler(std::make_unique<MCsSpeexResampler>())
{
    // One of these anywhere in a segment, in any letter case, rejects the whole segment. A new
    // entry should therefore be a phrase that real speech is unlikely to contain.
    m_hallucinationPhrases = {QStringLiteral("字幕君"), QStringLiteral("请不吝点赞"), QStringLiteral("订阅"),
                              QStringLiteral("感谢观看"), QStringLiteral("Thank you for watching"),
                              QStringLiteral("Thanks for watching"), QStringLiteral("Please subscribe"),
                              QStringLiteral("like and subscribe"), QStringLiteral("Subtitles by"),
                              QStringLiteral("字幕提供"), QStringLiteral("请问你会不会"), QStringLiteral("我看不懂"),
                              QStringLiteral("www."), QStringLiteral(".com"), QStringLiteral(".cn"),
                              QStringLiteral("ご視聴ありがとうございました")};
}

MCsWhisperEngineBase::~MCsWhisperEngineBase()
{
    // Waits for a decode in progress, which still uses the context freed here.
    QMutexLocker lock(&m_mutex);
    freeContextLocked();
}

// Takes no lock itself: callers already hold m_mutex, and locking again would deadlock.
void MCsWhisperEngineBase::setLastError(const QString &text)
{
    m_lastError = text;
    qWarning().noquote() << logTag() << "Error:" << text;
}

// Needs m_mutex held. m_modelPath and m_usingGpu are kept on purpose: a later switch with an empty
// path reloads the model from the remembered one.
void MCsWhisperEngineBase::freeContextLocked()
{
    if (m_ctx && wl().isLoaded())
        wl().whisper_free(m_ctx);
    m_ctx = nullptr;
    m_modelLoaded = false;
}

namespace {
// whisper's log lines while a model loads: passed on to our log, and the
// error lines kept, since a failed load returns nothing but a null context.
struct LoadLogCapture
{
    QMutex mutex;
    QStringList errors;
    bool lastWasError = false;

    static void callback(ggml_log_level level, const char *text, void *userData)
    {
        auto *self = static_cast<LoadLogCapture *>(userData);
        const QString line = QString::fromUtf8(text ? text : "").trimmed();
        QMutexLocker lock(&self->mutex);
        // A continuation has no severity of its own and takes that of the line it continues, so
        // CONT leaves lastWasError unchanged. ERROR "a" followed by CONT "b" becomes the single
        // entry "a b". The state is updated before blank lines are skipped, so a blank line of
        // another level still ends an error.
        const bool error = level == GGML_LOG_LEVEL_ERROR || (level == GGML_LOG_LEVEL_CONT && self->lastWasError);
        if (level != GGML_LOG_LEVEL_CONT)
            self->lastWasError = level == GGML_LOG_LEVEL_ERROR;
        if (line.isEmpty())
            return;
        if (error) {
            if (level == GGML_LOG_LEVEL_CONT && !self->errors.isEmpty())
                self->errors.last() += QLatin1Char(' ') + line;
            else
                self->errors.append(line);
            qWarning().noquote() << "[whisper]" << line;
        } else {
            qDebug().noquote() << "[whisper]" << line;
        }
    }

    // The first error, the one that made the load fail (the later ones only
    // say that it failed), without the name of the function that logged it:
    // "whisper_model_load: invalid model data (bad magic)".
    QString cause()
    {
        QMutexLocker lock(&mutex);
        if (errors.isEmpty())
            return {};
        // Whitespace is required after the colon, so only a leading "name: " is cut: the example
        // above becomes "invalid model data (bad magic)".
        static const QRegularExpression functionPrefix(QStringLiteral("^[A-Za-z_][A-Za-z0-9_:]*:\\s+"));
        QString text = errors.first();
        text.remove(functionPrefix);
        return text;
    }
};
} // namespace

QString MCsWhisperEngineBase::withLoadCause(const QString &text) const
{
    return m_loadCause.isEmpty() ? text : text + QStringLiteral(": ") + m_loadCause;
}

// Needs m_mutex held and the old context already freed, since m_ctx is simply overwritten. On
// failure the model path and GPU flag keep their former values.
bool MCsWhisperEngineBase::loadContext(const whisper_context_params &params, const QString &path)
{
    m_loadCause.clear();
    LoadLogCapture capture;
    const auto logSet = wl().whisper_log_set;
    if (logSet)
        logSet(&LoadLogCapture::callback, &capture);
    // The log callback holds a pointer to the local capture, so it is taken back right after this
    // call, before either return can destroy the capture.
    whisper_context *ctx = wl().whisper_init_from_file_with_params(path.toUtf8().constData(), params);
    if (logSet)
        logSet(nullptr, nullptr); // whisper's own default again
    if (!ctx) {
        m_loadCause = capture.cause();
        setLastError(QStringLiteral("Failed to initialize model: %1").arg(path));
        return false;
    }
    m_ctx = ctx;
    m_modelPath = path;
    m_usingGpu = params.use_gpu;
    m_modelLoaded = true;
    m_lastError.clear();
    qDebug().noquote() << logTag() << "Model initialized:" << path << "\n\tGPU:" << params.use_gpu
                       << "Device:" << params.gpu_device;
    return true;
}

bool MCsWhisperEngineBase::initModel(const QString &modelPath, bool useGpu, int gpuDevice, bool flashAttn)
{
    QMutexLocker lock(&m_mutex);
    if (modelPath.isEmpty()) {
        setLastError(QStringLiteral("Model path is empty"));
        return false;
    }
    if (!QFileInfo(modelPath).isFile()) {
        setLastError(QStringLiteral("Model file not found: %1").arg(modelPath));
        return false;
    }
    if (!wl().isLoaded()) {
        setLastError(QStringLiteral("libwhisper.so is not loaded. Call MCsWhisperDynLoader::instance().load() first."));
        return false;
    }
    // All checks that can fail cheaply come before this, so a wrong path leaves the present model
    // usable. The old model is freed before the new one loads, so the two never need memory
    // together, but a failed load then leaves none.
    freeContextLocked();
    whisper_context_params params = wl().whisper_context_default_params();
    params.use_gpu = useGpu;
    params.gpu_device = gpuDevice;
    params.flash_attn = flashAttn;
    if (!loadContext(params, modelPath)) {
        // Replaces the message set by loadContext with one that carries whisper's own reason.
        setLastError(withLoadCause(QStringLiteral("Failed to initialize Whisper context")));
        return false;
    }
    qDebug().noquote() << logTag() << "System info:" << wl().whisper_print_system_info();
    return true;
}

void MCsWhisperEngineBase::release()
{
    QMutexLocker lock(&m_mutex);
    freeContextLocked();
    m_resampler->resetHistory();
    // No real rate is 0, so the next chunk that needs resampling initialises the resampler again.
    m_resamplerRate = 0;
}

bool MCsWhisperEngineBase::checkGpuForSwitchLocked(int) { return true; }

// Needs m_mutex held. An empty modelPath means the current model, which is reloaded only if it
// isn't loaded or is on the other processor; a path given explicitly is loaded again even if it is
// the same one.
bool MCsWhisperEngineBase::switchLocked(const QString &modelPath, bool gpu, int gpuDevice)
{
    const QString path = modelPath.isEmpty() ? m_modelPath : modelPath;
    if (path.isEmpty()) {
        setLastError(gpu ? QStringLiteral("No model path specified for GPU switch")
                         : QStringLiteral("No model path specified for CPU switch"));
        return false;
    }
    if (m_usingGpu == gpu && m_modelLoaded && modelPath.isEmpty())
        return true;
    // Asked before the context is freed, so a refused device leaves the loaded model in place.
    if (gpu && !checkGpuForSwitchLocked(gpuDevice))
        return false;
    // Without the binding no context can exist or be made.
    if (!wl().isLoaded()) {
        setLastError(QStringLiteral("libwhisper.so is not loaded"));
        return false;
    }
    freeContextLocked();
    whisper_context_params params = wl().whisper_context_default_params();
    params.use_gpu = gpu;
    if (gpu)
        params.gpu_device = gpuDevice;
    return loadContext(params, path);
}

bool MCsWhisperEngineBase::switchToGPU(const QString &modelPath, int gpuDevice)
{
    QMutexLocker lock(&m_mutex);
    return switchLocked(modelPath, true, gpuDevice);
}

bool MCsWhisperEngineBase::switchToCPU(const QString &modelPath)
{
    QMutexLocker lock(&m_mutex);
    return switchLocked(modelPath, false, 0);
}

// Mixes the channels to mono, resamples to 16 kHz and adjusts the level. An empty result means
// failure to the caller. Called with m_mutex held, since the resampler keeps its state from one
// chunk to the next.
std::vector<float> MCsWhisperEngineBase::toWhisperInput(const QAudioFormat &format, const QByteArray &pcm)
{
    int bps = 0;
    switch (format.sampleFormat()) {
    case QAudioFormat::UInt8: bps = 1; break;
    case QAudioFormat::Int16: bps = 2; break;
    case QAudioFormat::Int32: bps = 4; break;
    case QAudioFormat::Float: bps = 4; break;
    default: bps = 0; break;
    }
    const int channels = format.channelCount();
    if (channels * bps <= 0 || bps == 0) {
        qWarning().noquote() << logTag() << "Invalid audio format configuration";
        return {};
    }
    // Whole frames only: with 16-bit stereo, 4 bytes a frame, 10 bytes give 2 frames and the last
    // 2 bytes are ignored.
    const qsizetype frames = pcm.size() / (channels * bps);
    if (frames == 0)
        return {};
    std::vector<float> mono(static_cast<size_t>(frames));
    const char *p = pcm.constData();
    const int ch = std::max(channels, 1);
    for (qsizetype i = 0; i < frames; ++i) {
        double sum = 0;
        for (int c = 0; c < ch; ++c) {
            const char *s = p + (i * channels + c) * bps;
            switch (format.sampleFormat()) {
            // Each format is scaled to about -1 to 1. Unsigned 8-bit has its silence at 128, so 0
            // becomes -1 and 255 becomes 127/128. The wider formats are copied out with memcpy
            // because the byte buffer need not be aligned for them.
            case QAudioFormat::UInt8: sum += (int(quint8(*s)) - 128) * 0.0078125; break;
            case QAudioFormat::Int16: { qint16 v; memcpy(&v, s, 2); sum += v / 32768.0; break; }
            case QAudioFormat::Int32: { qint32 v; memcpy(&v, s, 4); sum += v / 2147483648.0; break; }
            case QAudioFormat::Float: { float v; memcpy(&v, s, 4); sum += v; break; }
            default: break;
            }
        }
        mono[size_t(i)] = float(sum / ch);
    }
    const int rate = format.sampleRate();
    std::vector<float> out;
    if (rate == kWhisperRate || rate < 1) {
        out = std::move(mono);
    } else {
        // Initialised only when the rate changes, so that chunks of one recording share the
        // resampler's history.
        if (rate != m_resamplerRate) {
            if (!m_resampler->initialize(rate)) {
                qWarning().noquote() << logTag() << "Failed to initialize resampler for rate:" << rate;
                return {};
            }
            m_resamplerRate = rate;
        }
        out = m_resampler->process(mono);
        if (out.empty()) {
            qWarning().noquote() << logTag() << "Resampling failed";
            return {};
        }
    }
    float peak = 0;
    for (float v : out)
        peak = std::max(peak, std::fabs(v));
    // Quiet chunks are raised towards 0.95, by 20 times at most so that near silence isn't blown
    // up: a peak of 0.05 gets gain 19 and reaches 0.95, while 0.01 gets 20 and reaches only 0.2.
    // Peaks from 0.1 to 1 are left alone, and a peak of 0 never reaches the division.
    if (peak > 0 && peak < kQuietPeak) {
        const float gain = std::min(kTargetPeak / peak, kMaxGain);
        for (float &v : out)
            v *= gain;
        qDebug().noquote() << logTag() << "Audio normalized: peak" << peak << "-> gain" << gain;
    } else if (peak > 1.0f) {
        const float factor = kTargetPeak / peak;
        for (float &v : out)
            v *= factor;
        qDebug().noquote() << logTag() << "Audio attenuated: peak" << peak << "-> attenuation" << factor;
    }
    return out;
}

bool MCsWhisperEngineBase::isHallucination(const QString &text) const
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    static const QRegularExpression spacePunct(QStringLiteral("[\\s\\p{P}]"));
    QString s = t;
    s.remove(spacePunct);
    // Fewer than two characters besides spaces and punctuation, such as "..." or "a.", count as
    // noise.
    if (s.size() < 2)
        return true;
    for (const QString &phrase : m_hallucinationPhrases) {
        if (t.contains(phrase, Qt::CaseInsensitive)) {
            qDebug().noquote() << logTag() << "Hallucination detected (pattern match):" << t << "matched:" << phrase;
            return true;
        }
    }
    if (t.size() <= kShortText)
        return false;
    // Looks for a text made of one piece said three times. The piece is the first third and
    // matches don't overlap: 24 characters give a piece of 8, which has to occur three times and
    // so fill the text. Texts of up to 20 characters were accepted above, since short repeats are
    // common in speech.
    const QString piece = t.left(std::max<qsizetype>(4, t.size() / 3));
    int count = 0;
    qsizetype from = 0;
    while ((from = t.indexOf(piece, from, Qt::CaseInsensitive)) >= 0) {
        ++count;
        from += piece.size();
    }
    if (count >= kRepeatCount) {
        qDebug().noquote() << logTag() << "Hallucination detected (repetition):" << t;
        return true;
    }
    return false;
}

QList<MCsVoiceSegment> MCsWhisperEngineBase::transcribe(const QAudioFormat &format, const QByteArray &pcm,
                                                        const QString &prompt, const char *language, bool translate)
{
    QMutexLocker lock(&m_mutex);
    if (!m_ctx || !m_modelLoaded) {
        setLastError(QStringLiteral("Model not initialized"));
        return {};
    }
    if (pcm.isEmpty()) {
        setLastError(QStringLiteral("PCM data is empty"));
        return {};
    }
    m_busy.exchange(true);
    // Clears a request left from an earlier decode, which would otherwise stop this one at once.
    m_abortRequested.exchange(false);
    // Resets the busy flag on every return below, the error paths included.
    struct BusyReset { std::atomic<bool> &b; ~BusyReset() { b = false; } } busyReset{m_busy};

    const std::vector<float> samples = toWhisperInput(format, pcm);
    if (samples.empty()) {
        setLastError(QStringLiteral("Failed to convert PCM data"));
        return {};
    }
    whisper_full_params params = wl().whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    params.n_threads = std::max(1, QThread::idealThreadCount());
    params.n_max_text_ctx = 0;
    params.translate = translate;
    params.print_progress = false;
    params.print_realtime = false;
    params.print_timestamps = true;
    params.token_timestamps = true;
    // params stores bare pointers, so lang and promptUtf8 have to be named locals that live until
    // whisper_full returns. A null or empty language lets whisper detect it.
    const QByteArray lang = (language && *language) ? QByteArray(language) : QByteArray("auto");
    params.language = lang.constData();
    const QByteArray promptUtf8 = prompt.toUtf8();
    if (!prompt.isEmpty()) {
        params.initial_prompt = promptUtf8.constData();
        params.carry_initial_prompt = true;
        qDebug().noquote() << logTag() << "Previous text:" << prompt;
    }
    params.abort_callback = abortCallback;
    params.abort_callback_user_data = &m_abortRequested;
    // whisper pads every call to its full 30 s window, so a 5 s chunk would
    // cost as much as 30 s of speech and live recognition would run at a
    // sixth of the speed whisper reaches on a whole file. A chunk shorter than
    // the window is encoded over its own length plus a margin instead.
    params.audio_ctx = audioContextFor(samples.size(), wl().whisper_n_audio_ctx(m_ctx));

    qDebug().noquote() << logTag() << "*** Start processing PCM data" << bytesToMilliseconds(pcm.size(), format)
                       << "ms, input format:" << format << ", audio context:" << params.audio_ctx;
    QElapsedTimer timer;
    timer.start();
    const int rc = wl().whisper_full(m_ctx, params, samples.data(), int(samples.size()));
    qDebug().noquote() << logTag() << "*** Processing finished with code:" << rc
                       << ", reasoning time (s):" << timer.elapsed() / 1000;
    // Any non-zero code discards the whole chunk; segments decoded before the failure are not
    // returned.
    if (rc != 0) {
        setLastError(QStringLiteral("Transcription failed with error code: %1").arg(rc));
        return {};
    }
    QList<MCsVoiceSegment> out;
    const int n = wl().whisper_full_n_segments(m_ctx);
    for (int i = 0; i < n; ++i) {
        if (m_filterEnabled) {
            const float p = wl().whisper_full_get_segment_no_speech_prob(m_ctx, i);
            // The comparison is strict, so a threshold of 1 skips nothing: a probability can't
            // exceed it.
            if (p > m_noSpeechThreshold) {
                qDebug().noquote() << logTag() << "Segment" << i << "skipped: no_speech_prob =" << p;
                continue;
            }
        }
        const char *raw = wl().whisper_full_get_segment_text(m_ctx, i);
        MCsVoiceSegment seg;
        seg.text = raw ? QString::fromUtf8(raw) : QString();
        // With a replacement label the segment stays, with its times, under that text; without one
        // it is dropped. Empty text counts as a hallucination too.
        if (m_filterEnabled && isHallucination(seg.text)) {
            if (m_replacementLabel.isEmpty())
                continue;
            seg.text = m_replacementLabel;
        }
        // whisper counts in steps of 10 ms from the start of this chunk, so a t0 of 150 becomes
        // 1500 ms. The session field is left at 0 here.
        seg.startMs = wl().whisper_full_get_segment_t0(m_ctx, i) * kWhisperTimeUnitMs;
        seg.endMs = wl().whisper_full_get_segment_t1(m_ctx, i) * kWhisperTimeUnitMs;
        seg.speakerTurnNext = wl().whisper_full_get_segment_speaker_turn_next(m_ctx, i);
        out.append(seg);
    }
    return out;
}

// Tokens depend on the loaded model's vocabulary, so without a model the answer is 0, the same as
// for empty text.
int MCsWhisperEngineBase::tokenCount(const QString &text)
{
    QMutexLocker lock(&m_mutex);
    if (!m_ctx || !m_modelLoaded)
        return 0;
    return wl().whisper_token_count(m_ctx, text.toUtf8().constData());
}

// These getters return copies made under the lock. They wait while a model loads or a chunk is
// decoded, so a caller that must not block should not use them.
QString MCsWhisperEngineBase::modelPath() const { QMutexLocker l(&m_mutex); return m_modelPath; }
QString MCsWhisperEngineBase::lastError() const { QMutexLocker l(&m_mutex); return m_lastError; }
bool MCsWhisperEngineBase::isModelLoaded() const { QMutexLocker l(&m_mutex); return m_modelLoaded; }
bool MCsWhisperEngineBase::isUsingGpu() const { QMutexLocker l(&m_mutex); return m_usingGpu; }
float MCsWhisperEngineBase::noSpeechThreshold() const { QMutexLocker l(&m_mutex); return m_noSpeechThreshold; }

void MCsWhisperEngineBase::setNoSpeechThreshold(float threshold)
{
    QMutexLocker l(&m_mutex);
    m_noSpeechThreshold = std::clamp(threshold, 0.0f, 1.0f);
}
void MCsWhisperEngineBase::setReplacementLabel(const QString &label) { QMutexLocker l(&m_mutex); m_replacementLabel = label; }
void MCsWhisperEngineBase::setFilterEnabled(bool enabled) { QMutexLocker l(&m_mutex); m_filterEnabled = enabled; }
