/*
 * Makes sound files for tests, records what reaches the speaker and measures those recordings.
 * Files come from the ffmpeg program, which either generates a sine or is fed counter PCM on its
 * standard input, or from WAV bytes assembled by hand. Both recorders run parec: one collects its
 * pipe in memory and must be drained, the other lets parec write to a file that is read back
 * later. Either one has to be started before the sound of interest is played, because start()
 * returns true only once data flows. The samples then go to the analysers, which judge tones in 10
 * ms blocks and counter signals frame by frame.
 */
#include "PlayerTestMedia.h"

#include "tests/support/CounterSignal.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QElapsedTimer>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace PlayerTestMedia {

namespace {
constexpr int kPollMs = 20;
} // namespace

// extraArgs come after the input and before the path, so ffmpeg applies them to the output. A
// program that cannot be started, a run longer than 60 s, a crash and a non-zero exit code all
// give false.
bool ffmpegTone(const QString &path, double frequencyHz, double seconds, const QStringList &extraArgs)
{
    QProcess p;
    QStringList args{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                     QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("sine=frequency=%1:duration=%2:sample_rate=48000").arg(frequencyHz).arg(seconds),
                     QStringLiteral("-ac"), QStringLiteral("2")};
    args += extraArgs;
    args << path;
    p.start(QStringLiteral("ffmpeg"), args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The frame count is cut down to a whole number. amplitude is a share of full scale and must stay
// within 1, or the value no longer fits 16 bits; 0.5 peaks at about 16384.
QByteArray sine16(int rate, int channels, double f, double seconds, double amplitude)
{
    const int frames = int(rate * seconds);
    QByteArray out(frames * channels * 2, '\0');
    auto *d = reinterpret_cast<qint16 *>(out.data());
    for (int i = 0; i < frames; ++i) {
        const auto v = qint16(std::lround(amplitude * 32767.0 * std::sin(2 * M_PI * f * i / rate)));
        for (int c = 0; c < channels; ++c)
            d[i * channels + c] = qToLittleEndian(v);
    }
    return out;
}

// Samples stay between -amplitude and amplitude, four bytes each, which is the layout a WavSpec
// with tag 3 and 32 bits describes.
QByteArray sineFloat(int rate, int channels, double f, double seconds, double amplitude)
{
    const int frames = int(rate * seconds);
    QByteArray out(frames * channels * 4, '\0');
    auto *d = reinterpret_cast<float *>(out.data());
    for (int i = 0; i < frames; ++i) {
        const float v = float(amplitude * std::sin(2 * M_PI * f * i / rate));
        for (int c = 0; c < channels; ++c)
            d[i * channels + c] = v;
    }
    return out;
}

namespace {
// Appends in little-endian order, as RIFF fields require, whatever the host's own order.
void put16(QByteArray &b, quint16 v)
{
    char x[2];
    qToLittleEndian(v, x);
    b.append(x, 2);
}
void put32(QByteArray &b, quint32 v)
{
    char x[4];
    qToLittleEndian(v, x);
    b.append(x, 4);
}
} // namespace

// Nothing checks samples against the spec: the caller must pass them already in the width, channel
// count and byte order it names. beforeFmt is likewise copied as it is, so it has to consist of
// whole chunks for a reader to reach "fmt ".
QByteArray wavBytes(const WavSpec &s, const QByteArray &samples)
{
    // Built apart from the body because its size is written ahead of it: 16 bytes for the plain
    // layout, 40 for the extensible one.
    QByteArray fmt;
    // Bytes per frame: 2 channels of 16 bits give 4, and at 48000 Hz a byte rate of 192000.
    const int blockAlign = s.channels * s.bits / 8;
    put16(fmt, s.tag);
    put16(fmt, quint16(s.channels));
    put32(fmt, quint32(s.rate));
    put32(fmt, quint32(s.rate * blockAlign));
    put16(fmt, quint16(blockAlign));
    put16(fmt, quint16(s.bits));
    if (s.tag == 0xFFFE) {
        // Size of the extension that follows: 2 bytes of valid bits, 4 of speaker mask and 16 of
        // GUID.
        put16(fmt, 22);
        put16(fmt, quint16(s.bits));
        // Speaker mask: front left and right for two channels, front centre for any other count.
        put32(fmt, s.channels == 2 ? 3 : 4);
        // SubFormat GUID: the format tag, then the fixed tail of the base GUID.
        put16(fmt, s.subFormat);
        fmt.append(QByteArray::fromHex("000000001000800000aa00389b71"));
    }
    // The RIFF size counts the "WAVE" tag but not the eight bytes before it. With a plain header
    // and 4 bytes of samples it is 4 + 24 + 12 = 40, in a file of 48 bytes.
    QByteArray body("WAVE");
    body += s.beforeFmt;
    body += "fmt ";
    put32(body, quint32(fmt.size()));
    body += fmt;
    body += "data";
    put32(body, quint32(samples.size()));
    body += samples;
    // Chunks start on even offsets; the pad byte is left out of the data chunk's own size but is
    // counted in the RIFF size.
    if (samples.size() & 1)
        body += '\0';
    if (s.trailingEmptyData) {
        body += "data";
        put32(body, 0);
    }
    QByteArray out("RIFF");
    put32(out, quint32(body.size()));
    return out + body;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Works on whole blocks of rate / 100 samples, 480 at 48 kHz, and ignores a shorter rest. rate
// must be at least 100, or the block would be empty and the loop would not advance. Without any
// sounding block both results stay 0.
ToneStats analyse(const QByteArray &pcm, int rate, double threshold)
{
    ToneStats st;
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    const int n = int(pcm.size() / 2);
    const int block = rate / 100;
    QList<double> levels;
    for (int b = 0; b + block <= n; b += block) {
        double sum = 0;
        for (int i = b; i < b + block; ++i)
            sum += double(s[i]) * s[i];
        levels.append(std::sqrt(sum / block) / 32768.0);
    }
    QList<double> sounding;
    for (double l : levels)
        if (l > threshold)
            sounding.append(l);
    st.soundMs = int(sounding.size()) * 10;
    if (sounding.isEmpty())
        return st;
    // The pitch is read from whole blocks of tone only: a block cut by the
    // start, the end or a gap would miscount its crossings.
    std::sort(sounding.begin(), sounding.end());
    // The median stands for the steady tone. A sine of amplitude 0.5 has an RMS of about 0.354,
    // which puts the bar near 0.318; a block only half filled with it reaches 0.25 and is left
    // out.
    const double full = sounding.at(sounding.size() / 2) * 0.9;
    qint64 crossings = 0;
    qint64 samples = 0;
    for (int k = 0; k < levels.size(); ++k) {
        if (levels.at(k) < full)
            continue;
        const int b = k * block;
        samples += block;
        // Each block's own first gap (from the previous block's last sample)
        // counts too: a tone whose period divides the block with a crossing
        // on the boundary would otherwise lose one crossing per block
        // (500 Hz read as 450 Hz).
        for (int i = std::max(b, 1); i < b + block; ++i)
            if ((s[i - 1] < 0) != (s[i] < 0))
                ++crossings;
    }
    // Two crossings make one period: 10 crossings in a 480-sample block at 48 kHz are 5 periods in
    // 10 ms, so 500 Hz.
    if (samples > 0)
        st.frequencyHz = crossings / 2.0 / (double(samples) / rate);
    return st;
}

// Works in three passes: blocks are gathered into spans of one pitch, spans parted by a dropout
// are joined, and those long enough are measured again by analyse(), whose finer pitch is the one
// returned.
QList<ToneStats> segments(const QByteArray &pcm, int rate, int minMs, double threshold)
{
    // Consecutive tracks may follow each other without a gap: the stretches
    // are told apart by their pitch (per 10 ms block), short mixed ones dropped.
    // A dropout of up to kMaxDropoutMs inside a stretch of one pitch (a sound
    // server that missed a quantum on a loaded machine) does not split it.
    constexpr int kEdgeBlocks = 3;    // shorter stretches are block-edge artefacts
    constexpr int kMaxDropoutMs = 30; // well below any pause between two tracks
    struct Span { int start; int end; int blocks; double hz; };
    QList<Span> spans;
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    const int n = int(pcm.size() / 2);
    const int block = rate / 100;
    Span cur{-1, -1, 0, 0};
    // Ends the open span, keeping it only if it has enough blocks, and resets cur in either case.
    // A start of -1 means no span is open, so calling it during silence does nothing.
    auto close = [&](int endSample) {
        if (cur.start >= 0 && cur.blocks >= kEdgeBlocks) {
            cur.end = endSample;
            spans.append(cur);
        }
        cur = Span{-1, -1, 0, 0};
    };
    for (int b = 0; b + block <= n; b += block) {
        double sum = 0;
        int crossings = 0;
        for (int i = b; i < b + block; ++i) {
            sum += double(s[i]) * s[i];
            if (i > b && (s[i - 1] < 0) != (s[i] < 0))
                ++crossings;
        }
        if (std::sqrt(sum / block) / 32768.0 <= threshold) {
            close(b);
            continue;
        }
        // One crossing in a 10 ms block is worth 50 Hz, so 440 Hz reads as 400 or 450 from block
        // to block. The 20 % tolerance below absorbs that; tracks to be told apart must differ by
        // more.
        const double hz = crossings / 2.0 * 100.0;
        if (cur.start >= 0 && std::abs(hz - cur.hz) > 0.2 * cur.hz)
            close(b);
        // Also reached right after the close above, so the block that broke the pitch opens the
        // next span instead of being lost.
        if (cur.start < 0) {
            cur.start = b;
            cur.hz = hz;
        }
        cur.hz = (cur.hz * cur.blocks + hz) / (cur.blocks + 1);
        ++cur.blocks;
    }
    // A tone that sounds until the end of the data still has its span open here.
    close(n);

    QList<Span> merged;
    for (const Span &sp : spans) {
        if (!merged.isEmpty()) {
            Span &last = merged.last();
            const bool samePitch = std::abs(sp.hz - last.hz) <= 0.2 * last.hz;
            // The gap runs from the end of one kept span to the start of the next, so a short span
            // that close() dropped counts as part of it. At 48 kHz a gap of 1440 samples joins,
            // one of 1920 does not.
            if (samePitch && (sp.start - last.end) * 1000 / rate <= kMaxDropoutMs) {
                // Weighted by blocks, so a short piece hardly moves the pitch. The gap adds no
                // blocks, and minMs is therefore compared with sounding time only.
                last.hz = (last.hz * last.blocks + sp.hz * sp.blocks) / (last.blocks + sp.blocks);
                last.blocks += sp.blocks;
                last.end = sp.end;
                continue;
            }
        }
        merged.append(sp);
    }
    QList<ToneStats> result;
    for (const Span &sp : merged)
        if (sp.blocks * 10 >= minMs)
            result.append(analyse(pcm.mid(sp.start * 2, (sp.end - sp.start) * 2), rate, threshold));
    return result;
}

bool SinkCapture::start()
{
    m_process = std::make_unique<QProcess>();
    m_process->start(QStringLiteral("parec"),
                     {QStringLiteral("-d"), QStringLiteral("mcs_speaker.monitor"), QStringLiteral("--raw"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"), QStringLiteral("--channels=1"),
                      QStringLiteral("--latency-msec=20")});
    if (!m_process->waitForStarted(10000))
        return false;
    // Data flowing means the stream is connected: sound played from now on is captured.
    QElapsedTimer t;
    t.start();
    // Waits for 4800 bytes, which is 50 ms of mono 16-bit sound.
    while (t.elapsed() < 15000) {
        m_process->waitForReadyRead(100);
        drain();
        if (m_data.size() >= kRate / 10)
            return true;
    }
    return false;
}

// Takes what QProcess has already read from the pipe, which it does while the event loop turns or
// inside its waitFor calls. That is why the waiting methods below poll with QTest::qWait.
void SinkCapture::drain()
{
    if (m_process)
        m_data += m_process->readAllStandardOutput();
}

qint64 SinkCapture::capturedBytes()
{
    drain();
    return m_data.size();
}

QByteArray SinkCapture::snapshot()
{
    drain();
    return m_data;
}

// Quiet from before the sound arrives satisfies this too, so the caller should first know that the
// sound has come through. quietMs must be at least 10: a shorter tail holds no whole block and
// passes as quiet.
bool SinkCapture::waitForQuietTail(int quietMs, int timeoutMs)
{
    const qint64 tail = bytesFor(quietMs);
    QElapsedTimer t;
    t.start();
    for (;;) {
        drain();
        if (m_data.size() >= tail && analyse(m_data.right(int(tail)), kRate).soundMs == 0)
            return true;
        if (t.elapsed() >= timeoutMs)
            return false;
        QTest::qWait(kPollMs);
    }
}

bool SinkCapture::waitForBytes(qint64 bytes, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        drain();
        if (m_data.size() >= bytes)
            return true;
        if (t.elapsed() >= timeoutMs)
            return false;
        QTest::qWait(kPollMs);
    }
}

QByteArray SinkCapture::stop()
{
    drain();
    if (m_process) {
        m_process->terminate();
        m_process->waitForFinished(5000);
        // Collects what parec delivered while it was ending; it has to happen before the reset,
        // which destroys the process object with its buffer.
        drain();
        m_process.reset();
    }
    return m_data;
}

qint64 testClockMs()
{
    // Starts at the first call, which returns about 0, so only differences between readings mean
    // anything.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.elapsed();
}

MonitorRecording::MonitorRecording(const QString &path, const QString &source)
    : m_path(path)
    , m_source(source)
{
}

MonitorRecording::~MonitorRecording()
{
    stop();
}

bool MonitorRecording::start()
{
    // With the old file gone, no size seen below can belong to an earlier recording.
    QFile::remove(m_path);
    m_process = std::make_unique<QProcess>();
    m_process->setStandardOutputFile(m_path);
    m_process->start(QStringLiteral("parec"),
                     {QStringLiteral("-d"), m_source, QStringLiteral("--raw"),
                      QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"), QStringLiteral("--channels=2"),
                      QStringLiteral("--latency-msec=20")});
    if (!m_process->waitForStarted(10000))
        return false;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 15000) {
        const qint64 now = bytesJustWritten(kPollMs);
        if (now >= kRate / 10 * kFrameBytes) {
            // The size was read just after the file grew, so counting back from the present gives
            // the time of the first frame. 19200 bytes are 4800 frames or 100 ms; if this is the
            // clock's first use, the origin is about -100.
            m_originMs = testClockMs() - now / kFrameBytes * 1000 / kRate;
            return true;
        }
        QTest::qWait(1);
    }
    return false;
}

qint64 MonitorRecording::bytes() const
{
    // A new QFileInfo each time, since one that is kept may return a cached size. A missing file
    // counts as 0 bytes.
    return QFileInfo(m_path).size();
}

qint64 MonitorRecording::bytesJustWritten(int timeoutMs) const
{
    const qint64 before = bytes();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
        const qint64 now = bytes();
        if (now != before)
            return now;
        QThread::usleep(500);
    }
    return -1;
}

// The file is read only after parec has ended, by force if it ignores the request for 5 s. Without
// a running process the result is empty, though channel() can still read the file.
QVector<qint16> MonitorRecording::stop()
{
    if (!m_process)
        return {};
    m_process->terminate();
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished(5000);
    }
    m_process.reset();
    return channel(0);
}

// index is 0 for left or 1 for right. An incomplete last frame is dropped: 4099 bytes give 1024
// frames. A file that cannot be opened gives an empty result.
QVector<qint16> MonitorRecording::channel(int index) const
{
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray raw = f.readAll();
    QVector<qint16> out(raw.size() / kFrameBytes);
    for (int i = 0; i < out.size(); ++i)
        out[i] = qFromLittleEndian<qint16>(raw.constData() + i * kFrameBytes + index * 2);
    return out;
}

bool writePositionSignal(const QString &path, int seconds, const QStringList &extraArgs)
{
    using namespace CounterSignal;
    QProcess p;
    // The sample format, rate and channel count stand before "-i" because raw PCM has no header to
    // tell ffmpeg what it is reading.
    QStringList args{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                     QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-ar"), QString::number(kRate),
                     QStringLiteral("-ac"), QString::number(kChannels), QStringLiteral("-i"), QStringLiteral("-")};
    args += extraArgs;
    args << path;
    p.start(QStringLiteral("ffmpeg"), args);
    if (!p.waitForStarted(30000))
        return false;
    // A second at a time: a long file never sits whole in memory.
    QByteArray block(kRate * kChannels * 2, Qt::Uninitialized);
    for (qint64 second = 0; second < seconds; ++second) {
        for (qint64 k = 0; k < kRate; ++k) {
            const qint64 i = second * kRate + k;
            char *frame = block.data() + k * kChannels * 2;
            // Left holds the remainder and right the quotient of the frame number by kSpan, each
            // shifted by kLow; heardStretches() reverses this as right * kSpan + left.
            qToLittleEndian<qint16>(qint16(kLow + int(i % kSpan)), frame);
            qToLittleEndian<qint16>(qint16(kLow + int(i / kSpan)), frame + 2);
        }
        if (p.write(block) != block.size())
            return false;
        // write() only queues the data. Waiting until the queue is empty keeps at most about one
        // block in memory when ffmpeg encodes more slowly than the signal is made.
        while (p.bytesToWrite() > 0)
            if (!p.waitForBytesWritten(30000))
                return false;
    }
    // Gives ffmpeg the end of its input; without it ffmpeg would keep waiting for samples and the
    // call below would time out.
    p.closeWriteChannel();
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QList<HeardStretch> heardStretches(const QVector<qint16> &left, const QVector<qint16> &right, int slackFrames)
{
    using namespace CounterSignal;
    QList<HeardStretch> out;
    const int n = int(std::min(left.size(), right.size()));
    for (int k = 0; k < n; ++k) {
        const int low = left.at(k) - kLow;
        const int high = right.at(k) - kLow;
        // Silence (both zero) lies far beyond any file of a test.
        if ((left.at(k) == 0 && right.at(k) == 0) || low < 0 || low >= kSpan || high < 0 || high >= kSpan)
            continue;
        const qint64 frame = qint64(high) * kSpan + low;
        // Skipped frames do not end a stretch, so a silence after which the file goes on where it
        // stopped leaves it whole. With slackFrames 480 and a last frame of 1000, frame 1481 still
        // continues the stretch, while 1482, or 1000 again, opens a new one.
        if (!out.isEmpty() && frame > out.last().toFrame && frame - out.last().toFrame <= slackFrames + 1) {
            out.last().toFrame = frame;
            continue;
        }
        out.append(HeardStretch{frame, frame, k});
    }
    return out;
}

QString describe(const QList<HeardStretch> &stretches)
{
    QStringList parts;
    for (const HeardStretch &s : stretches)
        parts << QStringLiteral("%1-%2 ms (at %3 ms)").arg(s.fromMs()).arg(s.toMs()).arg(s.recordingFrame * 1000 / 48000);
    return parts.join(QStringLiteral(", "));
}

// Follows the counter value by value. Where it does not go on by one, any zeros are passed over
// and the next value shows how many are missing. A recording without the counter returns with
// firstFrame still -1.
CounterTrace traceCounter(const QVector<qint16> &v, int minSilentFrames)
{
    CounterTrace t;
    const qint64 n = v.size();
    qint64 i = 0;
    // The counter starts where a value is followed by its successor.
    while (i + 1 < n && !(v[i] != 0 && v[i + 1] == CounterSignal::next(v[i])))
        ++i;
    if (i + 1 >= n)
        return t;
    t.firstFrame = t.lastFrame = i;
    t.streamFrames = 1;
    int prev = v[i];
    for (++i; i < n;) {
        if (v[i] == CounterSignal::next(prev)) {
            prev = v[i];
            t.lastFrame = i++;
            ++t.streamFrames;
            continue;
        }
        qint64 j = i;
        while (j < n && v[j] == 0)
            ++j;
        if (j == n)
            break; // the quiet after the end
        // The second modulo keeps the result positive when the counter has wrapped. A value 5
        // above the expected one means 5 lost; a repeated value reads as kSpan - 1 lost, and a
        // loss of exactly whole spans cannot be seen.
        const int lost = ((v[j] - CounterSignal::next(prev)) % CounterSignal::kSpan + CounterSignal::kSpan)
                         % CounterSignal::kSpan;
        if (lost > 0 || j - i >= minSilentFrames)
            t.breaks.append({t.streamFrames, i, int(j - i), lost});
        // The lost values and the one just found both count, so positions after a break stay
        // places in the signal and not in the recording.
        t.streamFrames += lost + 1;
        prev = v[j];
        t.lastFrame = j;
        i = j + 1;
    }
    return t;
}

// Matches by streamFrame, because recordings started at different moments have different frame
// numbers for the same sound. Both must therefore have caught the counter's start. The entries
// returned are those of a, each at most once.
QList<CounterTrace::Break> commonBreaks(const CounterTrace &a, const CounterTrace &b, int slackFrames)
{
    QList<CounterTrace::Break> common;
    for (const CounterTrace::Break &g : a.breaks)
        for (const CounterTrace::Break &h : b.breaks)
            if (std::abs(g.streamFrame - h.streamFrame) <= slackFrames) {
                common.append(g);
                break;
            }
    return common;
}

QString describe(const CounterTrace &t, int rate)
{
    QStringList parts;
    for (const CounterTrace::Break &b : t.breaks)
        parts << QStringLiteral("at %1 ms: %2 ms silent, %3 ms missing")
                     .arg(b.streamFrame * 1000 / rate)
                     .arg(b.silentFrames * 1000.0 / rate)
                     .arg(b.lostFrames * 1000.0 / rate);
    return QStringLiteral("breaks [%1], %2 ms played").arg(parts.join(QStringLiteral("; "))).arg(t.streamFrames * 1000 / rate);
}

BoxCloser::BoxCloser()
{
    m_timer.setInterval(50);
    // The timer also fires inside the loop a modal box runs, which is what lets it end a call that
    // blocks the test. Each tick handles only the active modal widget, and only if it is a
    // QMessageBox; other dialogs stay open.
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            texts.append(box->text());
            box->done(QMessageBox::Ok);
        }
    });
    m_timer.start();
}

} // namespace PlayerTestMedia
