/*
 * Runs PCM blocks through one WebRTC audio-processing instance in 10 ms chunks and returns the
 * result as PCM. process() checks the format, sends float input down a planar float path and, if
 * that fails, converts the same bytes to 16 bits and takes the interleaved path instead. Both
 * paths pad a short last chunk with zeros, cut the padding off the result and store the voice
 * verdict as they go. The processing state lives in m_apm and carries over from call to call, so
 * the blocks of a stream have to arrive in order.
 */
#include "recorder/pipeline/MCsAudioWebtrcProcessEngine4OneThread.h"

#include <QDebug>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

#include <webrtc/modules/audio_processing/include/audio_processing.h>
#include <webrtc/modules/interface/module_common_types.h>

namespace {
constexpr int kChunksPerSecond = 100; // 10 ms chunks
// Gain that a gainPercent of 100 maps to; lower percentages scale linearly in whole dB.
constexpr int kMaxGainDb = 30;
constexpr int kInitialRate = 16000;
} // namespace

MCsAudioWebtrcProcessEngine4OneThread::MCsAudioWebtrcProcessEngine4OneThread(
    bool echoCancel, bool noiseSuppress, int noiseSuppressionLevel, bool gainControl, int gainPercent,
    bool highPass, bool voiceDetect, int voiceLikelihood, bool)
    : m_echo(echoCancel), m_noise(noiseSuppress), m_noiseLevel(noiseSuppressionLevel), m_gain(gainControl),
      m_gainPercent(gainPercent), m_highPass(highPass), m_voiceDetect(voiceDetect), m_likelihood(voiceLikelihood),
      m_frame(new webrtc::AudioFrame)
{
    m_apm.reset(webrtc::AudioProcessing::Create());
    if (!m_apm) {
        // No slot can be connected during construction, so for this failure the stored text is
        // what a caller can find. process() then refuses each block with an error of its own.
        setError(QStringLiteral("Failed to initialize AudioProcessing"));
    } else {
        m_apm->echo_cancellation()->Enable(m_echo);
        m_apm->noise_suppression()->Enable(m_noise);
        // Levels are clamped to the four values of the enum before the cast, so 7 becomes 3 and -1
        // becomes 0. The voice likelihood below is treated alike.
        if (m_noise)
            m_apm->noise_suppression()->set_level(
                static_cast<webrtc::NoiseSuppression::Level>(std::clamp(m_noiseLevel, 0, 3)));
        m_apm->high_pass_filter()->Enable(m_highPass);
        m_apm->gain_control()->Enable(m_gain);
        // 50 percent gives 50 * 30 / 100 = 15 dB. Integer division rounds down, so 3 percent gives
        // 0 dB, as does a value below 1.
        if (m_gain)
            m_apm->gain_control()->set_compression_gain_db(m_gainPercent < 1 ? 0 : m_gainPercent * kMaxGainDb / 100);
        m_apm->voice_detection()->Enable(m_voiceDetect);
        if (m_voiceDetect)
            m_apm->voice_detection()->set_likelihood(
                static_cast<webrtc::VoiceDetection::Likelihood>(std::clamp(m_likelihood, 0, 3)));
    }
    // Starting values; processInt16 sets rate, channels and size again before each chunk.
    m_frame->sample_rate_hz_ = kInitialRate;
    m_frame->num_channels_ = 1;
    m_frame->samples_per_channel_ = 0;
}

// Defined here, where the WebRTC headers are included: the class header merely forward-declares
// the types held by the unique_ptrs, and deleting them needs the full definitions.
MCsAudioWebtrcProcessEngine4OneThread::~MCsAudioWebtrcProcessEngine4OneThread() = default;

// The text is stored before the signal goes out, so a directly connected slot can already read it
// through lastError().
void MCsAudioWebtrcProcessEngine4OneThread::setError(const QString &text)
{
    m_lastError = text;
    emit processingError(text);
}

// Has to follow a successful ProcessStream, because stream_has_voice() speaks of the chunk just
// processed. With detection switched off the chunk counts as voice, so it is not taken for
// silence.
void MCsAudioWebtrcProcessEngine4OneThread::updateVoice()
{
    m_voice = m_voiceDetect ? m_apm->voice_detection()->stream_has_voice() : true;
}

// Opening of the engine's diagnostic lines; built only when one is written.
QString MCsAudioWebtrcProcessEngine4OneThread::logPrefix(const QByteArray &pcm, const QAudioFormat &format)
{
    return QStringLiteral("process: sr=%1 ch=%2 bytes=%3 useFloat=%4")
        .arg(format.sampleRate())
        .arg(format.channelCount())
        .arg(pcm.size())
        .arg(format.sampleFormat() == QAudioFormat::Float ? QLatin1Char('Y') : QLatin1Char('N'));
}

// A missing m_apm or an invalid format yields an empty array plus an error. The old error is
// cleared first, so lastError() afterwards belongs to this call.
QByteArray MCsAudioWebtrcProcessEngine4OneThread::process(const QByteArray &pcm, const QAudioFormat &format)
{
    m_lastError.clear();
    if (!m_apm) {
        setError(QStringLiteral("AudioProcessing not initialized"));
        return {};
    }
    if (format.channelCount() <= 0 || format.sampleRate() <= 0 || format.bytesPerFrame() <= 0) {
        setError(QStringLiteral("Invalid input format channels/sampleRate/bytesPerFrame"));
        return {};
    }
    // Below 100 Hz a 10 ms chunk would hold no frame (99 / 100 = 0), and the chunk loops, which
    // advance by the chunk size, would never end.
    if (format.sampleRate() / kChunksPerSecond == 0) {
        setError(QStringLiteral("Unsupported sample rate: %1").arg(format.sampleRate()));
        return {};
    }
    if (format.sampleFormat() == QAudioFormat::Float) {
        QByteArray out;
        // out is filled only once the whole block has succeeded, so after a failure the int16 path
        // starts again from the untouched input.
        if (processFloat(pcm, format, out))
            return out;
        qDebug().noquote() << logPrefix(pcm, format) << "Float path failed, falling back to int16 path. lastError:"
                           << m_lastError;
    }
    return processInt16(pcm, format);
}

bool MCsAudioWebtrcProcessEngine4OneThread::processFloat(const QByteArray &pcm, const QAudioFormat &format,
                                                         QByteArray &out)
{
    const int ch = format.channelCount();
    const int rate = format.sampleRate();
    if (pcm.isEmpty()) {
        setError(QStringLiteral("Failed to parse float input"));
        return false;
    }
    // Whole frames only: 20 bytes of stereo float are 20 / 8 = 2 frames, and the last 4 bytes do
    // not reach the output.
    const int frames = int(pcm.size() / (sizeof(float) * ch));
    if (frames <= 0) {
        setError(QStringLiteral("No frames in float input"));
        return false;
    }
    // The float form of ProcessStream takes one array per channel, so interleaved samples are
    // split up here and woven together again at the end.
    std::vector<std::vector<float>> in(ch, std::vector<float>(frames)), res(ch, std::vector<float>(frames));
    const float *src = reinterpret_cast<const float *>(pcm.constData());
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < ch; ++c) {
            const float v = src[f * ch + c];
            // NaN and infinities become silence before they can enter the module's arithmetic.
            in[c][f] = std::isfinite(v) ? v : 0.0f;
        }
    const int per = rate * 10 / 1000;
    const webrtc::StreamConfig config(rate, ch, false);
    std::vector<const float *> ip(ch);
    std::vector<float *> op(ch);
    std::vector<std::vector<float>> padIn(ch, std::vector<float>(per)), padOut(ch, std::vector<float>(per));
    int done = 0;
    while (done < frames) {
        const int n = std::min(per, frames - done);
        for (int c = 0; c < ch; ++c) {
            // Full chunks are read from in and written to res directly. The tail goes through the
            // padded buffers, since config promises a full 10 ms: 1000 frames at 48 kHz go as 480,
            // 480 and 40 plus 440 zeros.
            if (n == per) {
                ip[c] = in[c].data() + done;
                op[c] = res[c].data() + done;
            } else {
                std::fill(padIn[c].begin(), padIn[c].end(), 0.0f);
                std::copy(in[c].begin() + done, in[c].begin() + done + n, padIn[c].begin());
                ip[c] = padIn[c].data();
                op[c] = padOut[c].data();
            }
        }
        if (std::find(ip.begin(), ip.end(), nullptr) != ip.end()) {
            setError(QStringLiteral("Null channel pointer before ProcessStream"));
            return false;
        }
        const int ret = m_apm->ProcessStream(ip.data(), config, config, op.data());
        // A failing tail gives up the block just as a full chunk does, unlike in processInt16,
        // which keeps the chunks before it.
        if (ret != 0) {
            if (n == per) {
                setError(QStringLiteral("Float ProcessStream failed with code %1").arg(ret));
                QString samples;
                for (int i = 0; i < std::min(8, frames - done); ++i)
                    samples += QString::number(in[0][done + i], 'g', 6) + QLatin1Char(' ');
                qDebug().noquote() << "FloatPathFail ret=" << ret << " sr=" << rate << " ch=" << ch
                                   << " samplesPer10ms=" << per << " framesProcessed=" << done
                                   << " totalFrames=" << frames << "ch0 first samples at frame: " << samples.trimmed();
            } else {
                setError(QStringLiteral("Float ProcessStream (tail) failed with code %1").arg(ret));
                qDebug().noquote() << logPrefix(pcm, format) << "Float tail ProcessStream failed, ret=" << ret;
            }
            return false;
        }
        // Just the n real frames come back from the padded buffer, so the padding does not
        // lengthen the output.
        if (n < per)
            for (int c = 0; c < ch; ++c)
                std::copy(padOut[c].begin(), padOut[c].begin() + n, res[c].begin() + done);
        // Called after each chunk, so the flag ends up with the verdict of the last one, padded or
        // not.
        updateVoice();
        done += n;
    }
    out.resize(qsizetype(frames) * ch * sizeof(float));
    float *dst = reinterpret_cast<float *>(out.data());
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < ch; ++c)
            dst[f * ch + c] = res[c][f];
    return true;
}

// Converts the samples to int16, processes them chunk by chunk and converts back. Serves the
// integer formats as well as float input that processFloat gave up on.
QByteArray MCsAudioWebtrcProcessEngine4OneThread::processInt16(const QByteArray &pcm, const QAudioFormat &format)
{
    const int ch = format.channelCount();
    const int bps = ch > 0 ? format.bytesPerFrame() / ch : 0;
    QString convError;
    if (pcm.isEmpty())
        convError = QStringLiteral("Empty input");
    else if (ch <= 0)
        convError = QStringLiteral("Invalid channel count");
    else if (format.bytesPerFrame() <= 0)
        convError = QStringLiteral("Invalid bytesPerFrame");
    else if (bps > 4)
        convError = QStringLiteral("Unsupported sample size: %1 bytes").arg(bps);
    else if (format.sampleFormat() == QAudioFormat::Float && bps != 4)
        convError = QStringLiteral("Unsupported float sample size");
    else if (pcm.size() < bps)
        convError = QStringLiteral("Invalid input size");
    if (!convError.isEmpty()) {
        qDebug().noquote() << logPrefix(pcm, format) << "PCM conversion to int16 failed:" << convError;
        setError(QStringLiteral("PCM conversion failed: %1").arg(convError));
        return {};
    }
    // Counts samples over all channels, not frames; stray bytes short of a sample are dropped.
    const int count = int(pcm.size() / bps);
    std::vector<int16_t> s(count);
    const uchar *p = reinterpret_cast<const uchar *>(pcm.constData());
    for (int i = 0; i < count; ++i) {
        const uchar *q = p + i * bps;
        int v = 0;
        if (bps == 1) {
            // 8-bit PCM is unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
            // becomes 32512.
            v = (int(q[0]) - 128) * 256;
        } else if (bps == 2) {
            v = qFromLittleEndian<qint16>(q);
        } else if (bps == 3) {
            // The three little-endian bytes go to the top of the int, so the first shift back
            // extends the sign and the second drops the lowest byte. Bytes 00 00 C0 give
            // 0xC0000000, then 0xFFC00000, then -16384.
            v = ((int(q[2]) << 24 | int(q[1]) << 16 | int(q[0]) << 8) >> 8) >> 8;
        } else if (format.sampleFormat() == QAudioFormat::Float) {
            float f;
            std::memcpy(&f, q, 4);
            if (!std::isfinite(f))
                f = 0;
            // Clamped before the cast, because converting a float beyond the range of int is
            // undefined. 0.5 becomes 16383.
            v = int(std::clamp(f, -1.0f, 1.0f) * 32767);
        } else {
            v = qFromLittleEndian<qint32>(q) >> 16;
        }
        s[i] = int16_t(std::clamp(v, -32768, 32767));
    }
    // At 48 kHz this is 480 frames; with two channels a chunk is then 960 interleaved samples.
    const int per = format.sampleRate() / kChunksPerSecond;
    // One 10 ms chunk of every channel must fit the module's fixed frame;
    // a higher rate or more channels would write past it.
    const qint64 wanted = qint64(per) * ch;
    if (wanted > qint64(webrtc::AudioFrame::kMaxDataSizeSamples)) {
        setError(QStringLiteral("Unsupported format for 16-bit processing: %1 Hz, %2 channels (a 10 ms frame "
                                "holds at most %3 samples)")
                     .arg(format.sampleRate())
                     .arg(ch)
                     .arg(webrtc::AudioFrame::kMaxDataSizeSamples));
        return {};
    }
    const int chunk = int(wanted);
    std::vector<int16_t> outSamples;
    // Room for one extra chunk, because a padded tail is appended at full chunk length.
    outSamples.reserve(count + chunk);
    int done = 0;
    while (done < count) {
        const int n = std::min(chunk, count - done);
        m_frame->sample_rate_hz_ = format.sampleRate();
        m_frame->num_channels_ = ch;
        m_frame->samples_per_channel_ = per;
        // The frame still holds the previous chunk's output, so it is cleared first; otherwise a
        // short tail would be followed by old samples.
        std::fill(m_frame->data_, m_frame->data_ + chunk, 0);
        std::copy(s.begin() + done, s.begin() + done + n, m_frame->data_);
        const int ret = m_apm->ProcessStream(m_frame.get());
        if (ret != 0) {
            // A full chunk that fails voids the block with an error. A failing tail is only
            // logged, and the chunks before it are still returned, which makes the output shorter
            // than the input.
            if (n == chunk) {
                qDebug().noquote() << logPrefix(pcm, format) << "ProcessStream (int16) failed ret=" << ret;
                setError(QStringLiteral("ProcessStream (int16) failed with code %1").arg(ret));
                return {};
            }
            qDebug().noquote() << logPrefix(pcm, format) << "Tail ProcessStream (int16) failed ret=" << ret;
            break;
        }
        // With detection off, a padded tail leaves the flag as it stands.
        if (n == chunk || m_voiceDetect)
            updateVoice();
        outSamples.insert(outSamples.end(), m_frame->data_, m_frame->data_ + chunk);
        done += n;
    }
    QByteArray out;
    out.reserve(pcm.size());
    for (int16_t v : outSamples) {
        // Undoes the scaling made on input: for UInt8 a 0 becomes 128 again, for Float 16384
        // becomes 0.5.
        switch (format.sampleFormat()) {
        case QAudioFormat::UInt8: out.append(char(uchar((v >> 8) + 128))); break;
        case QAudioFormat::Int32: {
            const qint32 w = qint32(v) << 16;
            out.append(reinterpret_cast<const char *>(&w), 4);
            break;
        }
        case QAudioFormat::Float: {
            const float f = v / 32768.0f;
            out.append(reinterpret_cast<const char *>(&f), 4);
            break;
        }
        default: out.append(reinterpret_cast<const char *>(&v), 2); break;
        }
    }
    // Cuts off the tail's padding: 500 bytes of 16 kHz mono int16 are 250 samples, leave the loop
    // as two chunks of 160, or 640 bytes, and are cut back to 500.
    out.truncate(pcm.size());
    return out;
}
