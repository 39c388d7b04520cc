#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;

// An image button: draws the normal, hover or pressed pixmap and emits
// clicked when pressed. Interface thread only.
class CustomToolBtn : public QWidget
{
    Q_OBJECT
public:
    enum State { Normal = 0, Hover = 1, Pressed = 2 };

    CustomToolBtn(QWidget *parent, const QRect &pixmapRect);

    void setPixmaps(const QPixmap &normal, const QPixmap &hover, const QPixmap &pressed);
    // Optional caption under the picture (not owned); its text length places it.
    void setCaption(QLabel *label, const QString &text);
    // While locked the mouse changes nothing and no clicked is emitted.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    int state() const { return m_state; }
    void setFlag(int flag) { m_flag = flag; }
    int flag() const { return m_flag; }

signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    QPixmap m_normal;
    QPixmap m_hover;
    QPixmap m_pressed;
    QRect m_pixmapRect;
    QLabel *m_caption = nullptr;
    int m_state = Normal;
    bool m_locked = false;
    QString m_captionText;
    int m_flag = 0; // free for the owner; the button ignores it
};
