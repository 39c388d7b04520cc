/*
 * Paints a black strip with a green-to-red bar for the current level and a translucent white line
 * for the peak; setLevel stores both values and requests the paint that scales them to the
 * widget's width.
 */
#include "recorder/widgets/MCsLevelMeter.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

MCsLevelMeter::MCsLevelMeter(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(m_barHeight);
}

void MCsLevelMeter::setLevel(double value)
{
    const double v = std::clamp(value, 0.0, 1.0);
    // Needs no repaint of its own: the level never exceeds the peak, so a higher peak also moves
    // the level, which requests one below.
    if (v > m_peak)
        m_peak = v;
    if (!qFuzzyCompare(v, m_level)) {
        m_level = v;
        update();
    }
}

void MCsLevelMeter::setBarHeight(int pixels)
{
    m_barHeight = pixels;
    setFixedHeight(pixels);
    update();
}

QSize MCsLevelMeter::minimumSizeHint() const
{
    return QSize(kMinimumWidth, m_barHeight);
}

void MCsLevelMeter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const int w = width();
    const int h = height();
    p.fillRect(rect(), Qt::black);

    // std::lround rounds halves away from zero, as the bar's pixel rule wants.
    const int barWidth = static_cast<int>(std::lround(m_level * w));
    if (barWidth >= 1) {
        // The gradient spans the bar, not the widget: the bar's end is always red.
        QLinearGradient g(0, 0, barWidth, 0);
        g.setColorAt(0.0, QColor(0, 200, 0));
        g.setColorAt(0.6, QColor(255, 200, 0));
        g.setColorAt(1.0, QColor(200, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRect(0, 0, barWidth, h);
    }
    if (m_peak > 0.0) {
        const int peakX = static_cast<int>(std::lround(m_peak * w));
        // With a peak of 1.0 and a width of 200, peakX is 200 and the line goes to x 199, inside
        // the right edge; a peak that rounds to 0 gets no mark.
        if (peakX >= 1 && peakX <= w) {
            p.setPen(QPen(QColor(255, 255, 255, 180), 1, Qt::SolidLine));
            p.setBrush(Qt::NoBrush);
            p.drawLine(peakX - 1, 0, peakX - 1, h);
        }
    }
}
