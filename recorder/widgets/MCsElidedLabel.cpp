#include "recorder/widgets/MCsElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

MCsElidedLabel::MCsElidedLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    // The layout gives the width; the text adapts to it, not the other way round.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void MCsElidedLabel::setFullText(const QString &text)
{
    m_full = text;
    m_shown = text;
    QLabel::setText(text);
    fit();
}

QSize MCsElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void MCsElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void MCsElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    // A style sheet's font arrives with the first polish, after the text.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fit();
}

void MCsElidedLabel::fit()
{
    // Text set through QLabel::setText (a form's re-translation) is whole.
    if (text() != m_shown)
        m_full = text();
    const int width = contentsRect().width() - 2 * std::max(0, margin());
    // Before its first layout the label has no width of its own to cut to.
    const QString shown = width > 0 ? fontMetrics().elidedText(m_full, Qt::ElideRight, width) : m_full;
    m_shown = shown;
    if (text() != shown)
        QLabel::setText(shown);
}
