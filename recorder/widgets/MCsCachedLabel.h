#pragma once

#include <QHash>
#include <QLabel>
#include <QPixmap>

// A label that draws its plain text once per change into a picture and copies
// that picture on every other repaint. Meant for a label over an animated
// widget, which repaints it at the animation's rate while its text changes
// far less often. Rich text, word wrap, pictures and selectable text are drawn
// as by QLabel itself. Interface thread only.
class MCsCachedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit MCsCachedLabel(QWidget *parent = nullptr);

    // How often the text was drawn into the picture (for tests).
    int renderCount() const { return m_renderCount; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool cacheable() const;
    void renderCache(qreal dpr);
    // Draws text made only of characters that never join or kern (digits and
    // a few marks, as in a clock) from pictures of its single characters,
    // which are drawn once per font; false for any other text.
    bool drawFromGlyphs(QPainter &p, const QRect &r, int align, const QString &text, const QColor &colour);

    QPixmap m_cache;
    QHash<QChar, QPixmap> m_glyphs; // for the font, colour and scale below
    QColor m_glyphColour;
    qreal m_glyphDpr = 0.0;
    QString m_cacheText;
    Qt::Alignment m_cacheAlignment;
    int m_cacheMargin = 0;
    int m_cacheIndent = 0;
    bool m_cacheValid = false;
    mutable bool m_plainText = true; // the cached text is plain (see cacheable)
    int m_renderCount = 0;
};
