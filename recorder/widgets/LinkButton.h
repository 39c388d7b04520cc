#pragma once

#include "recorder/widgets/CustomToolBtn.h"

#include <QColor>
#include <QFont>

// A line of text that behaves like a hyperlink: pointing-hand cursor, its own
// colour, underlined while hovered or pressed, right-aligned for Arabic.
// Interface thread only.
class LinkButton : public CustomToolBtn
{
    Q_OBJECT
public:
    LinkButton(QWidget *parent, const QString &text, int pointSize, int weight, const QString &family);

    void setLinkFont(const QFont &font);
    void setLinkText(const QString &text);
    QString linkText() const { return m_text; }
    QFont linkFont() const { return m_font; }
    void setColor(const QColor &color) { m_color = color; }
    QColor color() const { return m_color; }
    // The alignment the text is drawn with for the current interface language.
    static Qt::Alignment textAlignment();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateMinimumSize();

    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
};
