#include "recorder/mainwindow/MCsWaveformReverseWidget.h"

#include "recorder/capture/helpers/MCsPcmMeasures.h"

#include <QDebug>
#include <QMutexLocker>
#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cstring>
#include <vector>

MCsWaveformReverseWidget::MCsWaveformReverseWidget(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setMinimumHeight(kMinimumHeight);
    m_timer.setInterval(m_interval);
    connect(&m_timer, &QTimer::timeout, this, &MCsWaveformReverseWidget::animateBlocks);
}

MCsWaveformReverseWidget::~MCsWaveformReverseWidget()
{
    m_timer.stop();
    QMutexLocker lock(&m_mutex);
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = nullptr;
}

void MCsWaveformReverseWidget::startShowWave()
{
    QAudioFormat format;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_formatSet) {
            qWarning() << "[WaveformReverse] Audio format not set!";
            return;
        }
        format = m_format;
    }
    if (m_timer.isActive())
        return;
    qDebug() << "[WaveformReverse] startShowWave - format:" << format.sampleRate() << "Hz"
             << format.channelCount() << "ch" << format.sampleFormat();
    m_timer.start();
}

void MCsWaveformReverseWidget::stopShowWave()
{
    if (m_timer.isActive())
        m_timer.stop();
    QMutexLocker lock(&m_mutex);
    m_levelSum = 0.0;
    m_blockCount = 0;
}

void MCsWaveformReverseWidget::setRecordingMark()
{
    {
        QMutexLocker lock(&m_mutex);
        m_markActive = true;
        if (!m_marks.isEmpty())
            m_marks.last() = 1;
        m_frameStale = true;
    }
    update();
}

void MCsWaveformReverseWidget::clearRecordingMark()
{
    {
        QMutexLocker lock(&m_mutex);
        m_markActive = false;
        m_frameStale = true;
    }
    update();
}

void MCsWaveformReverseWidget::setFormat(const QAudioFormat &format)
{
    QMutexLocker lock(&m_mutex);
    m_format = format;
    m_formatSet = true;
}

void MCsWaveformReverseWidget::setFormatAndSource(const QAudioFormat &format, QObject *source)
{
    QMutexLocker lock(&m_mutex);
    m_format = format;
    m_formatSet = true;
    if (m_source != source) {
        if (m_source)
            disconnect(m_source, SIGNAL(dataReady(QByteArray)), this, SLOT(updateWaveform(QByteArray)));
        m_source = source;
        if (m_source)
            connect(m_source, SIGNAL(dataReady(QByteArray)), this, SLOT(updateWaveform(QByteArray)),
                    Qt::UniqueConnection);
    }
}

void MCsWaveformReverseWidget::reset()
{
    qDebug() << "[WaveformReverse] reset called";
    {
        QMutexLocker lock(&m_mutex);
        m_levels.clear();
        m_marks.clear();
        m_levelSum = 0.0;
        m_blockCount = 0;
        m_maxLevel = 0;
        m_frameStale = true;
    }
    update();
}

void MCsWaveformReverseWidget::setInterval(int ms)
{
    if (ms <= 0)
        return;
    m_interval = ms;
    m_timer.setInterval(ms);
}

int MCsWaveformReverseWidget::columnCount() const
{
    return width() / m_columnWidth;
}

QList<int> MCsWaveformReverseWidget::levels() const
{
    QMutexLocker lock(&m_mutex);
    return m_levels;
}

QList<quint8> MCsWaveformReverseWidget::marks() const
{
    QMutexLocker lock(&m_mutex);
    return m_marks;
}

int MCsWaveformReverseWidget::pendingBlocks() const
{
    QMutexLocker lock(&m_mutex);
    return m_blockCount;
}

void MCsWaveformReverseWidget::updateWaveform(const QByteArray &realTimeData)
{
    QMutexLocker lock(&m_mutex);
    if (!m_formatSet || realTimeData.isEmpty())
        return;
    if (m_maxLevel <= 0)
        m_maxLevel = std::max(1, height() / 2);
    const int level = computePcmLevel(m_format, realTimeData, m_maxLevel, kLevelGain);
    m_levelSum += level;
    m_blockCount += 1;
}

void MCsWaveformReverseWidget::fitColumnsLocked(int cols)
{
    while (m_levels.size() > cols) {
        m_levels.removeFirst();
        m_marks.removeFirst();
    }
    while (m_levels.size() < cols) {
        m_levels.prepend(0);
        m_marks.prepend(0);
    }
}

void MCsWaveformReverseWidget::animateBlocks()
{
    // The columns whose bar changes with this step (first > last: none).
    int first = 0;
    int last = -1;
    {
        QMutexLocker lock(&m_mutex);
        const int cols = std::max(1, width() / m_columnWidth);
        const bool refit = m_levels.size() != cols;
        fitColumnsLocked(cols);
        int value = 0;
        if (m_blockCount > 0)
            value = std::clamp(static_cast<int>(m_levelSum / m_blockCount), 0, std::max(0, m_maxLevel));
        const quint8 mark = m_markActive ? 1 : 0;
        // Column i shows what column i + 1 showed; it looks the same when both
        // held the same bar. Silence (or any steady level) changes nothing.
        first = refit ? 0 : cols;
        last = refit ? cols - 1 : -1;
        for (int i = 0; i < cols && !refit; ++i) {
            const bool newest = i == cols - 1;
            const int next = newest ? value : m_levels.at(i + 1);
            const quint8 nextMark = newest ? mark : m_marks.at(i + 1);
            if (next != m_levels.at(i) || nextMark != m_marks.at(i)) {
                first = std::min(first, i);
                last = i;
            }
        }
        m_levels.removeFirst();
        m_marks.removeFirst();
        m_levels.append(value);
        m_marks.append(mark);
        m_levelSum = 0.0;
        m_blockCount = 0;
        if (first <= last)
            m_frameStale = true;
    }
    // The history moves on while nobody can see it; showing or restoring the
    // window repaints it whole.
    if (first <= last && isVisible() && !window()->isMinimized())
        update(QRect(first * m_columnWidth, 0, (last - first + 1) * m_columnWidth, height()));
}

void MCsWaveformReverseWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QMutexLocker lock(&m_mutex);
    fitColumnsLocked(std::max(1, width() / m_columnWidth));
    m_frameStale = true;
}

void MCsWaveformReverseWidget::paintBackground(QPainter &p, const QSize &size) const
{
    const int w = size.width();
    const int h = size.height();
    p.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    const int step = m_gridStep < 2 ? 20 : m_gridStep;
    p.setPen(QPen(m_gridColor, 1));
    for (int x = 0; x <= w; x += step)
        p.drawLine(x, 0, x, h);
    for (int y = 0; y <= h; y += step)
        p.drawLine(0, y, w, y);
}

void MCsWaveformReverseWidget::paintEvent(QPaintEvent *event)
{
    // The picture is composed in an image of its own and copied in one go.
    // Drawn through the painter, the translucent grid made the raster engine
    // hand each tall line to its thread pool (dozens of wake-ups per step),
    // and the bars' stripes cost one fill call each (thousands per step).
    // The grid changes only with the size; the bars are written as pixels.
    // The picture is composed once per step: a repaint of only a part (the
    // clock drawn over it changes between steps) copies that part again.
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    // Composed in device pixels, so that it is copied without scaling.
    const qreal dpr = devicePixelRatioF();
    const QSize deviceSize(qCeil(w * dpr), qCeil(h * dpr));
    bool recompose = false;
    if (m_background.size() != deviceSize || !qFuzzyCompare(m_background.devicePixelRatio(), dpr)) {
        m_background = QImage(deviceSize, QImage::Format_RGB32);
        m_background.setDevicePixelRatio(dpr);
        QPainter bp(&m_background);
        bp.setRenderHint(QPainter::Antialiasing, false);
        paintBackground(bp, size());
        recompose = true;
    }
    if (m_frame.size() != deviceSize || !qFuzzyCompare(m_frame.devicePixelRatio(), dpr)) {
        m_frame = QImage(deviceSize, QImage::Format_RGB32);
        m_frame.setDevicePixelRatio(dpr);
        recompose = true;
    }

    {
        QMutexLocker lock(&m_mutex);
        const int h2 = h / 2;
        if (m_maxLevel != h2)
            recompose = true;
        m_maxLevel = h2;
        if (recompose || m_frameStale) {
            std::memcpy(m_frame.bits(), m_background.constBits(), static_cast<size_t>(m_background.sizeInBytes()));
            if (!m_levels.isEmpty())
                paintBarsLocked(m_frame, w, h, h2, dpr);
            m_frameStale = false;
        }
    }
    // One rectangle at a time, each clipped to itself: under a clip of several
    // rectangles (the moved columns and the clock's box) the raster engine
    // blends the picture span by span and hands the spans to its thread pool;
    // under a rectangular clip it copies the rows.
    QPainter p(this);
    const QRegion region = event ? event->region() & rect() : QRegion(rect());
    for (const QRect &r : region) {
        p.setClipRect(r);
        p.drawImage(QRectF(r), m_frame, QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr));
    }
}

void MCsWaveformReverseWidget::paintBarsLocked(QImage &image, int w, int h, int h2, qreal dpr) const
{
    // Geometry is in the widget's pixels; each of them covers [dev(v), dev(v + 1))
    // of the image's device pixels.
    const int dw = image.width();
    const int dh = image.height();
    auto dev = [dpr](int v) { return qRound(v * dpr); };
    // scanLine() checks for sharing on every call: take the bits once.
    uchar *const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // Device rows of every widget row, worked out once per picture rather than per bar pixel.
    std::vector<int> rowStart(static_cast<size_t>(h) + 1);
    for (int y = 0; y <= h; ++y)
        rowStart[static_cast<size_t>(y)] = std::clamp(dev(y), 0, dh);
    auto fillRows = [&](int y0, int y1, int x0, int x1, QRgb colour) {
        x0 = std::clamp(x0, 0, dw);
        x1 = std::clamp(x1, 0, dw);
        for (int y = std::max(0, y0); y < std::min(dh, y1); ++y) {
            QRgb *line = reinterpret_cast<QRgb *>(bits + y * stride);
            std::fill(line + x0, line + x1, colour);
        }
    };
    // The centre line is one device pixel high, as a cosmetic pen draws it.
    fillRows(dev(h2), dev(h2) + 1, 0, dw, qRgb(255, 255, 255));
    const QRgb idle[2] = {m_idleFill.rgb(), m_idleStripe.rgb()};
    const QRgb mark[2] = {m_markFill.rgb(), m_markStripe.rgb()};
    for (int i = 0; i < m_levels.size(); ++i) {
        const int e = std::min(m_levels.at(i), h2);
        if (e <= 0)
            continue;
        const int x0 = i * m_columnWidth;
        const int x1 = std::min(w, x0 + m_columnWidth);
        if (x0 >= x1)
            continue;
        const int dx0 = std::clamp(dev(x0), 0, dw);
        const int dx1 = std::clamp(dev(x1), 0, dw);
        if (dx0 >= dx1)
            continue;
        const QRgb *colours = m_marks.value(i) == 1 ? mark : idle;
        // Each bar is its fill with stripes of seg rows every seg + gap rows
        // from its top; its last row is always fill.
        const int seg = (e / 6) < 3 ? 2 : e / 6;
        const int period = seg + seg / 2;
        const int tops[2] = {h2 - e, h2 + (h % 2)};
        for (int top : tops) {
            const int bottom = top + e - 1;
            const int last = std::min(bottom, h - 1);
            for (int y = std::max(0, top); y <= last; ++y) {
                const bool striped = y < bottom && (y - top) % period < seg;
                const QRgb colour = colours[striped ? 1 : 0];
                const int dyEnd = rowStart[static_cast<size_t>(y) + 1];
                for (int dy = rowStart[static_cast<size_t>(y)]; dy < dyEnd; ++dy) {
                    QRgb *line = reinterpret_cast<QRgb *>(bits + dy * stride);
                    for (int dx = dx0; dx < dx1; ++dx)
                        line[dx] = colour;
                }
            }
        }
    }
}
