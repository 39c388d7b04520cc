/*
 * Draws live sound as a row of bars, each with a cap that falls after it. updateWaveform turns a
 * PCM block into one level per column and from that a smoothed height and a step for each bar; the
 * timer runs animateBlocks, which moves bars and caps by these steps, and paintEvent draws the
 * stored positions. The per-column lists share one index, and resyncColumns keeps them equally
 * long. Positions are y coordinates growing downwards, so a rising bar has a negative step. The
 * format must be set before startShowWave, and blocks that arrive while not showing are ignored.
 */
#include "recorder/player/MCsWaveformRealTimeWidget.h"

#include <QDateTime>
#include <QDebug>
#include <QIODevice>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {
// Two thresholds keep the state from flickering: a level between them changes neither silence into
// sound nor sound into silence.
constexpr float kSilentBelow = 0.005f;
constexpr float kSoundAbove = 0.008f;
constexpr qint64 kSilenceHoldMs = 10;
constexpr int kHeadroomPx = 10;
// The lowest place of a cap lies this far above the bottom edge, so it stays visible over a flat
// bar.
constexpr int kCapFloorPx = 8;
constexpr float kBoostLimit = 0.08f;
constexpr float kBoostFactor = 4.5f;
} // namespace

MCsWaveformRealTimeWidget::MCsWaveformRealTimeWidget(QWidget *parent)
    : QWidget(parent)
    , m_silentSince(QDateTime::currentMSecsSinceEpoch())
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    m_timer = new QTimer(this);
    m_timer->setInterval(kDefaultIntervalMs);
    connect(m_timer, &QTimer::timeout, this, &MCsWaveformRealTimeWidget::animateBlocks);
}

float MCsWaveformRealTimeWidget::boostedLevel(float v)
{
    v = std::clamp(v, 0.0f, 1.0f);
    // Lifts quiet sound to a visible height: 0.04 becomes 0.18, while 0.08 and above pass
    // unchanged.
    if (v > 0.0f && v < kBoostLimit)
        v = std::min(1.0f, v * kBoostFactor);
    return v;
}

void MCsWaveformRealTimeWidget::startShowWave()
{
    // A source without a device child only causes a warning; the display starts all the same.
    if (m_source) {
        m_sourceIo = m_source->findChild<QIODevice *>();
        if (!m_sourceIo)
            qWarning() << "[Waveform] No audio device io yet!";
    }
    // The flag is not cleared by stopShowWave, so a restart needs no new setFormat.
    if (!m_formatSet) {
        qWarning() << "[Waveform] Audio format not set!";
        return;
    }
    m_showing = true;
    m_timer->start();
    qDebug() << "[Waveform] startShowWave - format:" << m_format.sampleRate() << "Hz"
             << m_format.channelCount() << "ch" << m_format.sampleFormat();
}

void MCsWaveformRealTimeWidget::stopShowWave()
{
    m_sourceIo = nullptr;
    m_showing = false;
    m_timer->stop();
    // Emptying the lists with m_showing already false makes the next paint plain black.
    reset();
}

void MCsWaveformRealTimeWidget::setFormat(const QAudioFormat &format)
{
    m_format = format;
    m_formatSet = true;
}

void MCsWaveformRealTimeWidget::setFormatAndSource(const QAudioFormat &format, QObject *source)
{
    setFormat(format);
    m_source = source;
}

void MCsWaveformRealTimeWidget::reset()
{
    qDebug() << "[WaveformRealTime] reset called";
    m_samples.clear();
    m_bandLevels.clear();
    m_targetHeight.clear();
    m_shownHeight.clear();
    m_barTop.clear();
    m_barStep.clear();
    m_capTop.clear();
    m_capVelocity.clear();
    m_silent = false;
    m_silentSince = QDateTime::currentMSecsSinceEpoch();
    update();
}

int MCsWaveformRealTimeWidget::columnCount() const
{
    // At least one column even at zero width, so computeBands can divide by the count.
    return std::max(1, width() / kColumnPixels);
}

void MCsWaveformRealTimeWidget::computeBands()
{
    const int n = columnCount();
    const int total = m_samples.size();
    m_bandLevels.resize(n);
    for (int i = 0; i < n; ++i) {
        // Splits the samples evenly: 10 samples over 4 columns give the ranges 0-1, 2-4, 5-6 and
        // 7-9. The product is formed in double so it cannot overflow an int.
        const int start = static_cast<int>(std::floor(static_cast<double>(i) * total / n));
        // Each column gets at least one sample when there are fewer samples than columns: 2
        // samples over 4 columns are used as 0, 0, 1, 1.
        int end = std::max(static_cast<int>(std::floor(static_cast<double>(i + 1) * total / n)), start + 1);
        end = std::min(end, total);
        double sum = 0.0;
        int count = 0;
        for (int k = start; k < end; ++k, ++count)
            sum += static_cast<double>(m_samples.at(k)) * m_samples.at(k);
        // The root mean square of the column's samples.
        m_bandLevels[i] = count > 0 ? static_cast<float>(std::sqrt(sum / count)) : 0.0f;
    }
}

void MCsWaveformRealTimeWidget::resyncColumns()
{
    const int n = columnCount();
    const int old = m_targetHeight.size();
    for (QList<float> *list : {&m_targetHeight, &m_shownHeight, &m_barTop, &m_barStep, &m_capTop, &m_capVelocity})
        list->resize(n, 0.0f);
    const float usable = std::max(0, height() - kHeadroomPx);
    // Only added columns are set up; the others keep their motion. A top left at 0 would mean a
    // bar of full height, so new bars start where their level puts them. The levels must be up to
    // date, hence computeBands runs first.
    for (int i = old; i < n; ++i) {
        const float t = boostedLevel(m_bandLevels.value(i, 0.0f)) * usable;
        m_targetHeight[i] = m_shownHeight[i] = t;
        m_barTop[i] = height() - t;
        m_barStep[i] = 0.0f;
        m_capTop[i] = m_barTop[i];
        m_capVelocity[i] = 0.0f;
    }
}

void MCsWaveformRealTimeWidget::updateWaveform(const QByteArray &block)
{
    if (!m_formatSet || !m_showing || block.isEmpty())
        return;
    const int channels = std::max(1, m_format.channelCount());
    const int bps = m_format.bytesPerSample();
    const QAudioFormat::SampleFormat sf = m_format.sampleFormat();
    // Blocks in other sample formats are dropped and the picture stays as it is.
    if (sf != QAudioFormat::Int16 && sf != QAudioFormat::UInt8 && sf != QAudioFormat::Float)
        return;
    const int frameBytes = channels * bps;
    // Bytes of an incomplete last frame are ignored: 1030 bytes in 4-byte frames give 257 frames.
    const int frames = frameBytes > 0 ? block.size() / frameBytes : 0;
    QList<float> samples;
    samples.reserve(frames);
    const char *data = block.constData();
    for (int f = 0; f < frames; ++f) {
        // Points at the first channel of the frame; the other channels are not shown.
        const char *s = data + f * frameBytes;
        float v = 0.0f;
        // Each format is scaled to -1 to 1: an Int16 of -16384 gives -0.5, a UInt8 of 192 gives
        // 0.5.
        if (sf == QAudioFormat::Int16)
            v = qFromLittleEndian<qint16>(s) * (1.0f / 32768.0f);
        else if (sf == QAudioFormat::UInt8)
            v = (static_cast<quint8>(*s) - 128) * (1.0f / 128.0f);
        else
            v = qFromLittleEndian<float>(s);
        v = std::clamp(v * m_gain, -1.0f, 1.0f);
        samples.append(std::fabs(v));
    }
    if (samples.isEmpty())
        return;
    m_samples = samples;
    computeBands();
    resyncColumns();

    double sq = 0.0;
    for (float b : std::as_const(m_bandLevels))
        sq += static_cast<double>(b) * b;
    const double rms = m_bandLevels.isEmpty() ? 0.0 : std::sqrt(sq / m_bandLevels.size());
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Silence sets in with the first quiet block, but ends only with a loud one that comes more
    // than kSilenceHoldMs after m_silentSince.
    if (!m_silent && rms < kSilentBelow) {
        m_silent = true;
        m_silentSince = now;
    } else if (m_silent && rms > kSoundAbove) {
        if (now - m_silentSince > kSilenceHoldMs) {
            m_silent = false;
            m_silentSince = now;
        }
    } else if (m_silent) {
        // Moves the start of the hold time along, so it counts from the last block that was not
        // loud.
        m_silentSince = now;
    }

    const float usable = std::max(0, height() - kHeadroomPx);
    for (int i = 0; i < m_bandLevels.size(); ++i) {
        const float target = m_silent ? 0.0f : boostedLevel(m_bandLevels.at(i)) * usable;
        // Takes over 30 percent of the new target per block: from 0 towards 100 the height goes to
        // 30, then 51.
        m_targetHeight[i] = 0.7f * m_targetHeight[i] + 0.3f * target;
        const float diff = m_targetHeight[i] - m_shownHeight[i];
        // Rises quickly and sinks slowly: a difference of 20 adds 11, one of -20 takes off 1.6.
        // Small differences are closed in fixed steps of 0.15.
        if (std::fabs(diff) >= 1.5f)
            m_shownHeight[i] += diff > 0 ? diff * 0.55f : diff * 0.08f;
        else
            m_shownHeight[i] += diff > 0 ? 0.15f : -0.15f;
        m_shownHeight[i] = std::clamp(m_shownHeight[i], 0.0f, usable);
        // The distance the bar's top still has to go, negative for upwards. A share of it becomes
        // the step for each timer tick: -40 gives -14, 40 gives 4.8.
        const float d = (height() - m_shownHeight[i]) - m_barTop[i];
        float step = 0.0f;
        if (std::fabs(d) >= 0.5f)
            step = std::clamp(d >= 0 ? d * 0.12f : d * 0.35f, -100.0f, 100.0f);
        m_barStep[i] = std::isfinite(step) ? step : 0.0f;
    }
    update();
}

void MCsWaveformRealTimeWidget::animateBlocks()
{
    if (m_bandLevels.isEmpty())
        return;
    const float H = height();
    const float floorY = H - kCapFloorPx;
    const int n = m_barTop.size();
    // A step stays in force until the next block replaces it, so the clamp is what holds a bar
    // inside the widget.
    for (int i = 0; i < n; ++i)
        m_barTop[i] = std::clamp(m_barTop[i] + m_barStep[i], 0.0f, H);
    // Puts a cap that reached the floor back on it and turns its speed into a weak bounce. A speed
    // of 2 becomes -0.3, which is under 0.5 and so ends as rest.
    auto floorRule = [floorY](float &c, float &v) {
        if (c >= floorY) {
            c = floorY;
            v = -0.15f * v;
            if (std::fabs(v) < 0.5f)
                v = 0.0f;
        }
    };
    for (int i = 0; i < n; ++i) {
        const float a = m_barTop[i];
        float c = m_capTop[i];
        float v = m_capVelocity[i];
        const float barStep = m_barStep[i];
        // The cap hangs more than a pixel above its bar and falls faster each tick, up to 2 px:
        // from rest it moves 1.15, then 2. Reaching the bar, it lands on it with a small rebound.
        if (c - a < -1.0f) {
            v = std::min(v + 1.15f, 2.0f);
            c += v;
            if (c >= a) {
                c = a;
                v = std::fabs(v) < 0.8f ? 0.0f : -0.15f * v;
            }
            floorRule(c, v);
        } else if (c - a > 1.0f) {
            // The bar has overtaken the cap, which is set on top at once so that it does not lie
            // inside the bar.
            c = a;
            v = std::fabs(v) < 0.8f ? 0.0f : -0.15f * v;
            floorRule(c, v);
        } else {
            // The cap sits on the bar, give or take a pixel. A bar rising fast passes on a quarter
            // of its speed, at most 2 px per tick: a step of -4 gives -1. The cap's place is still
            // limited to the bar's top.
            if (barStep < -0.6f) {
                v = std::max(-2.0f, 0.25f * barStep);
                c += v;
                if (c < a)
                    c = a;
            } else if (std::fabs(barStep - v) < 0.5f) {
                c = a;
                v = 0.0f;
            } else {
                v = 0.5f * barStep;
                c += v;
                if (c < a)
                    c = a;
            }
            floorRule(c, v);
        }
        if (!std::isfinite(c))
            c = a;
        m_capTop[i] = std::clamp(c, 0.0f, H);
        m_capVelocity[i] = v;
    }
    update();
}

void MCsWaveformRealTimeWidget::resizeEvent(QResizeEvent *event)
{
    // A new width changes the number of columns, so the last block is divided again without
    // waiting for the next one.
    if (!m_samples.isEmpty()) {
        computeBands();
        resyncColumns();
    }
    QWidget::resizeEvent(event);
}

void MCsWaveformRealTimeWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The same black is painted while showing before the first block, through the check for n
    // below.
    if (!m_showing && m_bandLevels.isEmpty()) {
        p.fillRect(rect(), Qt::black);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(rect(), Qt::black);
    p.setPen(Qt::NoPen);
    const int n = m_bandLevels.size();
    if (n == 0)
        return;
    // A column takes at least 20 px, of which 17 are bar and 3 are gap; columns past the right
    // edge are cut off.
    int colW = width() / std::max(1, n);
    if (colW < 21)
        colW = 20;
    const int barW = colW - 3;
    const QColor barColor = m_markActive ? QColor(0, 255, 0, 255) : QColor(65, 105, 225, 210);
    const int H = height();
    for (int i = 0; i < n && i < m_barTop.size(); ++i) {
        const qreal x = 1 + i * colW;
        const int top = qRound(m_barTop.at(i));
        // A flat bar is left out, but its cap is still drawn.
        if (H - top > 0) {
            QLinearGradient g(0, top, 0, H);
            g.setColorAt(0.0, barColor.lighter(115));
            g.setColorAt(1.0, barColor.darker(110));
            p.setBrush(g);
            p.drawRoundedRect(QRectF(x, top, barW, H - top), 3, 3);
        }
        // y is the cap's lower edge: the cap fills the 6 px above it and so rests on the bar,
        // while its shadow lies in the 6 px below, shifted right by one.
        const int y = qRound(m_capTop.at(i));
        p.setBrush(QColor(0, 0, 0, 70));
        p.drawRoundedRect(QRectF(x + 1, y, barW, 6), 3, 3);
        QLinearGradient cg(0, y - 6, 0, y);
        cg.setColorAt(0.0, QColor(255, 255, 255, 235));
        cg.setColorAt(1.0, QColor(210, 210, 210, 205));
        p.setBrush(cg);
        p.drawRoundedRect(QRectF(x, y - 6, barW, 6), 3, 3);
        p.setBrush(QColor(255, 255, 255, 130));
        // The highlight leaves 18 percent of the width free on either side.
        p.drawRoundedRect(QRectF(x + 0.18 * barW, y - 5, 0.64 * barW, 2), 1, 1);
    }
}
