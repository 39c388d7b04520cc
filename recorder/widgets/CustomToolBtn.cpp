/*
 * Keeps one mouse state and draws the picture that belongs to it. Enter, leave and press events
 * set the state and repaint at once, unless the button is locked; painting then picks the pixmap
 * from the state. A caption label, when set, is positioned during painting and changes how the
 * picture is placed.
 */
#include "recorder/widgets/CustomToolBtn.h"

#include <QLabel>
#include <QPainter>

namespace {
// Caption placement under the picture.
constexpr int kCaptionCharWidth = 6;
constexpr int kCaptionOffsetX = 5;
constexpr int kCaptionY = 50;
constexpr int kCaptionWidth = 70;
constexpr int kCaptionHeight = 15;
} // namespace

CustomToolBtn::CustomToolBtn(QWidget *parent, const QRect &pixmapRect)
    : QWidget(parent)
    , m_pixmapRect(pixmapRect)
{
}

void CustomToolBtn::setPixmaps(const QPixmap &normal, const QPixmap &hover, const QPixmap &pressed)
{
    m_normal = normal;
    m_hover = hover;
    m_pressed = pressed;
    update();
}

void CustomToolBtn::setCaption(QLabel *label, const QString &text)
{
    m_caption = label;
    m_captionText = text;
    if (m_caption)
        m_caption->setText(text);
    update();
}

void CustomToolBtn::setLocked(bool locked)
{
    // The current state stays as it is, so a button locked while pressed goes on being drawn
    // pressed, even after the mouse leaves.
    m_locked = locked;
}

void CustomToolBtn::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (m_locked)
        return;
    m_state = Hover;
    repaint();
}

void CustomToolBtn::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_locked)
        return;
    m_state = Normal;
    repaint();
}

void CustomToolBtn::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (m_locked)
        return;
    // No release handling: the pressed look stays until the mouse leaves.
    m_state = Pressed;
    // Repaints synchronously, so the pressed picture is drawn before the slots connected to
    // clicked run.
    repaint();
    emit clicked();
}

void CustomToolBtn::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.save();
    const QPixmap &pixmap = m_state == Pressed ? m_pressed : (m_state == Hover ? m_hover : m_normal);
    if (!m_caption) {
        painter.drawPixmap(m_pixmapRect, pixmap, m_pixmapRect);
    } else {
        // The text width is estimated at 6 pixels a character: a 100 pixel wide button with a
        // 4-letter caption puts the label at (100 - 24) / 2 + 5 = 43.
        m_caption->setGeometry((width() - kCaptionCharWidth * m_captionText.length()) / 2 + kCaptionOffsetX,
                               kCaptionY, kCaptionWidth, kCaptionHeight);
        painter.drawPixmap((m_pixmapRect.width() - pixmap.width()) / 2, 0, pixmap);
    }
    painter.restore();
}
