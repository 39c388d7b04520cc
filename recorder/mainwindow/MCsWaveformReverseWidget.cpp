#include "recorder/mainwindow/MCsWaveformReverseWidget.h"

#include "recorder/capture/MCsPcmMeasures.h"

#include <QDebug>
#include <QMutexLocker>
#include <QPainter>

#include <algorithm>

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
    // The grid is drawn with a translucent pen: blending it line by line on
    // every step made the raster engine hand each tall line to its thread
    // pool (dozens of wake-ups per repaint). It changes only with the size,
    // so it is drawn once into a pixmap and copied.
    const qreal dpr = devicePixelRatioF();
    if (m_background.isNull() || m_backgroundSize != size() || !qFuzzyCompare(m_background.devicePixelRatio(), dpr)) {
        m_background = QPixmap(size() * dpr);
        m_background.setDevicePixelRatio(dpr);
        QPainter bp(&m_background);
        bp.setRenderHint(QPainter::Antialiasing, false);
        paintBackground(bp, size());
        m_backgroundSize = size();
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const int w = width();
    const int h = height();
    p.drawPixmap(0, 0, m_background);

    QMutexLocker lock(&m_mutex);
    const int h2 = h / 2;
    m_maxLevel = h2;
    if (m_levels.isEmpty())
        return;
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(0, h2, w, h2);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < m_levels.size(); ++i) {
        const int e = std::min(m_levels.at(i), h2);
        if (e <= 0)
            continue;
        const int x = i * m_columnWidth;
        const bool marked = m_marks.value(i) == 1;
        const QColor fill = marked ? m_markFill : m_idleFill;
        const QColor stripe = marked ? m_markStripe : m_idleStripe;
        const QRect bars[2] = {QRect(x, h2 - e, m_columnWidth, e), QRect(x, h2 + (h % 2), m_columnWidth, e)};
        const int seg = (e / 6) < 3 ? 2 : e / 6;
        const int gap = seg / 2;
        for (const QRect &bar : bars) {
            p.fillRect(bar, fill);
            const int bottom = bar.top() + bar.height() - 1;
            for (int y = bar.top(); y < bottom; y += seg + gap)
                p.fillRect(x, y, m_columnWidth, std::min(seg, bottom - y), stripe);
        }
    }
}
