#include "recorder/mainwindow/MCsWaveformReverseWidget.h"

#include "recorder/capture/helpers/MCsPcmMeasures.h"

#include <QDebug>
#include <QMutexLocker>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cstring>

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
    }
    update();
}

void MCsWaveformReverseWidget::clearRecordingMark()
{
    {
        QMutexLocker lock(&m_mutex);
        m_markActive = false;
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
    {
        QMutexLocker lock(&m_mutex);
        const int cols = std::max(1, width() / m_columnWidth);
        fitColumnsLocked(cols);
        int value = 0;
        if (m_blockCount > 0)
            value = std::clamp(static_cast<int>(m_levelSum / m_blockCount), 0, std::max(0, m_maxLevel));
        m_levels.removeFirst();
        m_marks.removeFirst();
        m_levels.append(value);
        m_marks.append(m_markActive ? 1 : 0);
        m_levelSum = 0.0;
        m_blockCount = 0;
    }
    // The history moves on while nobody can see it; showing or restoring the
    // window repaints it whole.
    if (isVisible() && !window()->isMinimized())
        update();
}

void MCsWaveformReverseWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    QMutexLocker lock(&m_mutex);
    fitColumnsLocked(std::max(1, width() / m_columnWidth));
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

void MCsWaveformReverseWidget::paintEvent(QPaintEvent *)
{
    // The picture is composed in an image of its own and copied in one go.
    // Drawn through the painter, the translucent grid made the raster engine
    // hand each tall line to its thread pool (dozens of wake-ups per step),
    // and the bars' stripes cost one fill call each (thousands per step).
    // The grid changes only with the size; the bars are written as pixels.
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    // Composed in device pixels, so that it is copied without scaling.
    const qreal dpr = devicePixelRatioF();
    const QSize deviceSize(qCeil(w * dpr), qCeil(h * dpr));
    if (m_background.size() != deviceSize || !qFuzzyCompare(m_background.devicePixelRatio(), dpr)) {
        m_background = QImage(deviceSize, QImage::Format_RGB32);
        m_background.setDevicePixelRatio(dpr);
        QPainter bp(&m_background);
        bp.setRenderHint(QPainter::Antialiasing, false);
        paintBackground(bp, size());
    }
    if (m_frame.size() != deviceSize) {
        m_frame = QImage(deviceSize, QImage::Format_RGB32);
    }
    m_frame.setDevicePixelRatio(dpr);
    std::memcpy(m_frame.bits(), m_background.constBits(), static_cast<size_t>(m_background.sizeInBytes()));

    {
        QMutexLocker lock(&m_mutex);
        const int h2 = h / 2;
        m_maxLevel = h2;
        if (!m_levels.isEmpty())
            paintBarsLocked(m_frame, w, h, h2, dpr);
    }
    QPainter p(this);
    p.drawImage(QPointF(0, 0), m_frame);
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
        const QRgb *colours = m_marks.value(i) == 1 ? mark : idle;
        // Each bar is its fill with stripes of seg rows every seg + gap rows
        // from its top; its last row is always fill.
        const int seg = (e / 6) < 3 ? 2 : e / 6;
        const int period = seg + seg / 2;
        const int tops[2] = {h2 - e, h2 + (h % 2)};
        for (int top : tops) {
            const int bottom = top + e - 1;
            for (int y = std::max(0, top); y <= bottom && y < h; ++y) {
                const bool striped = y < bottom && (y - top) % period < seg;
                fillRows(dev(y), dev(y + 1), dev(x0), dev(x1), colours[striped ? 1 : 0]);
            }
        }
    }
}
