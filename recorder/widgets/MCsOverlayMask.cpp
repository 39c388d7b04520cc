/*
 * Lays a label over the whole cover and an endless progress bar just below its middle. Both are
 * placed again on each showMessage and each resize of the cover; the parent's size is read only in
 * showMessage.
 */
#include "recorder/widgets/MCsOverlayMask.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QStyleOption>

MCsOverlayMask::MCsOverlayMask(QWidget *parent)
    : QWidget(parent)
{
    // The style rule below selects by this name, so the two must change together.
    setObjectName(QStringLiteral("MCsOverlayMask"));
    setStyleSheet(QStringLiteral("QWidget#MCsOverlayMask {    background-color: rgba(0, 0, 0, 160);}"));
    hide();
    m_label = new QLabel(this);
    m_label->setStyleSheet(QStringLiteral(
        "QLabel {    color: white;    font-size: 14pt;    font-weight: bold;    background: transparent;}"));
    m_label->setAlignment(Qt::AlignCenter);
    m_busyBar = new QProgressBar(this);
    // An equal minimum and maximum makes Qt draw a busy bar instead of a percentage.
    m_busyBar->setRange(0, 0);
    m_busyBar->setFixedSize(kBusyBarWidth, kBusyBarHeight);
    m_busyBar->setStyleSheet(QStringLiteral(
        "QProgressBar { border: none; background: rgba(255,255,255,40); border-radius: 3px; }"
        "QProgressBar::chunk { background: #4FC3F7; border-radius: 3px; }"));
}

void MCsOverlayMask::showMessage(const QString &text)
{
    if (QWidget *p = parentWidget())
        setGeometry(0, 0, p->width(), p->height());
    m_label->setText(text);
    // An unchanged size brings no resize event, so the children are placed here too.
    layoutChildren();
    show();
    raise();
}

void MCsOverlayMask::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void MCsOverlayMask::paintEvent(QPaintEvent *)
{
    // A plain QWidget subclass paints no style-sheet background by itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
}

void MCsOverlayMask::layoutChildren()
{
    m_label->setGeometry(rect());
    // In an 800 by 600 cover the bar lands at x = 300, y = 330.
    m_busyBar->move((width() - m_busyBar->width()) / 2, height() / 2 + kBusyBarBelowCentre);
}
