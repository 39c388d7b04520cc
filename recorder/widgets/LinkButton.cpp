/*
 * Draws a text link on top of the image button's mouse handling: the base class sets the state and
 * emits clicked, and the painting here turns that state into an underline. The base gets an empty
 * picture rectangle because its own painting is replaced. A new text or font renews the minimum
 * size, so the whole text fits.
 */
#include "recorder/widgets/LinkButton.h"

#include "recorder/app/MCsAppSettings.h"

#include <QFontMetrics>
#include <QPainter>

LinkButton::LinkButton(QWidget *parent, const QString &text, int pointSize, int weight, const QString &family)
    : CustomToolBtn(parent, QRect(0, 0, 0, 0))
    , m_text(text)
    , m_font(family, pointSize, weight, false)
{
    setCursor(Qt::PointingHandCursor);
    updateMinimumSize();
}

void LinkButton::setLinkFont(const QFont &font)
{
    m_font = font;
    updateMinimumSize();
}

void LinkButton::setLinkText(const QString &text)
{
    m_text = text;
    updateMinimumSize();
}

void LinkButton::updateMinimumSize()
{
    const QFontMetrics metrics(m_font);
    setMinimumSize(metrics.horizontalAdvance(m_text), metrics.height());
}

Qt::Alignment LinkButton::textAlignment()
{
    const bool arabic = MCsAppSettings::instance().language() == QLatin1String("ar");
    return Qt::AlignVCenter | (arabic ? Qt::AlignRight : Qt::AlignLeft);
}

void LinkButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.save();
    // Underlines a copy, so m_font, which linkFont() returns and the size is measured with, stays
    // as it was set.
    QFont font = m_font;
    font.setUnderline(m_state == Hover || m_state == Pressed);
    painter.setPen(m_color);
    painter.setFont(font);
    painter.drawText(rect(), static_cast<int>(textAlignment()), m_text);
    painter.restore();
}
