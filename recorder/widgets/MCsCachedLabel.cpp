/*
 * Paints a label from a stored picture of its frame and text. Each repaint first asks whether the
 * text can be cached at all, then compares the stored picture's inputs with the label's present
 * ones, and draws the picture anew only when they differ or an event has marked it invalid. Text
 * made of digits and a few marks is put together from a second store of single-character pictures,
 * which outlives the label picture and spares the text layout when a clock ticks.
 */
#include "recorder/widgets/MCsCachedLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>

namespace {
// Characters whose pictures can be set side by side: in the fonts in use they
// neither join, nor combine, nor kern with their neighbours.
bool simpleGlyph(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == u':' || u == u'.' || u == u',' || u == u' ' || u == u'-'
        || u == u'/';
}
// Room around a character's picture for ink outside its advance.
constexpr int kGlyphPad = 2;
} // namespace

MCsCachedLabel::MCsCachedLabel(QWidget *parent)
    : QLabel(parent)
{
}

// Also refreshes m_plainText, which is why that field is mutable. The answer is reused only while
// the picture is valid and its text unchanged, so paintEvent must call this before renderCache
// records the new text.
bool MCsCachedLabel::cacheable() const
{
    if (wordWrap() || textFormat() == Qt::RichText || textFormat() == Qt::MarkdownText || !pixmap().isNull())
        return false;
    if (textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable))
        return false;
    // Whether plain text looks like markup is asked once per text, not per repaint.
    if (!m_cacheValid || m_cacheText != text()) {
        const QString t = text();
        m_plainText = !(textFormat() == Qt::AutoText && Qt::mightBeRichText(t))
            // A shortcut mark (&) is underlined by QLabel's own drawing.
            && !(buddy() && t.contains(QLatin1Char('&')));
    }
    return m_plainText;
}

void MCsCachedLabel::renderCache(qreal dpr)
{
    // The picture is sized in device pixels and rounded up, so it covers the whole label: 101
    // pixels at a ratio of 1.25 give 126.25, hence 127.
    const QSize deviceSize(qCeil(width() * dpr), qCeil(height() * dpr));
    if (m_cache.size() != deviceSize)
        m_cache = QPixmap(deviceSize);
    m_cache.setDevicePixelRatio(dpr);
    m_cache.fill(Qt::transparent);

    // The same placement and drawing as QLabel's for plain text.
    const QString t = text();
    // The direction comes from the text itself, not from the widget's layout; visualAlignment then
    // turns a leading or trailing alignment into a real left or right.
    const Qt::LayoutDirection direction = t.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int align = QStyle::visualAlignment(direction, alignment());
    QRect r = contentsRect();
    r.adjust(margin(), margin(), -margin(), -margin());
    // A negative indent means none was set: a label with a frame then uses half the width of an
    // "x" less the margin, so 8 / 2 - 1 = 3 for an 8 pixel "x" and a margin of 1.
    int m = indent();
    if (m < 0 && frameWidth())
        m = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (m > 0) {
        if (align & Qt::AlignLeft)
            r.setLeft(r.left() + m);
        if (align & Qt::AlignRight)
            r.setRight(r.right() - m);
        if (align & Qt::AlignTop)
            r.setTop(r.top() + m);
        if (align & Qt::AlignBottom)
            r.setBottom(r.bottom() - m);
    }
    QStyleOption option;
    option.initFrom(this);
    const int flags = align
        | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    QPainter p(&m_cache);
    // The frame (drawn by the style sheet when it has one) is part of the picture.
    drawFrame(&p);
    p.setFont(font());
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    // drawFromGlyphs refuses a text before it has drawn anything, so the style's drawing never
    // lands on top of half-drawn characters.
    if (direction == Qt::RightToLeft
        || !drawFromGlyphs(p, r, align, t, option.palette.color(group, foregroundRole())))
        style()->drawItemText(&p, r, flags, option.palette, isEnabled(), t, foregroundRole());
    p.end();

    // Records what the picture was made from; paintEvent compares these values because event() has
    // no case for a change of text, alignment, margin or indent.
    m_cacheText = t;
    m_cacheAlignment = alignment();
    m_cacheMargin = margin();
    m_cacheIndent = indent();
    m_cacheValid = true;
    ++m_renderCount;
}

bool MCsCachedLabel::drawFromGlyphs(QPainter &p, const QRect &r, int align, const QString &text,
                                    const QColor &colour)
{
    if (text.isEmpty())
        return false;
    // One character outside the simple set sends the whole text to the style's drawing.
    for (QChar c : text)
        if (!simpleGlyph(c))
            return false;
    const qreal dpr = m_cache.devicePixelRatio();
    // The character pictures hold for one colour and one scale. m_glyphDpr starts at 0, so the
    // first call always gets here; a font change is handled in event().
    if (m_glyphColour != colour || !qFuzzyCompare(m_glyphDpr, dpr)) {
        m_glyphs.clear();
        m_glyphColour = colour;
        m_glyphDpr = dpr;
    }
    const QFontMetricsF metrics(font());
    const int ascent = qCeil(metrics.ascent());
    const int height = ascent + qCeil(metrics.descent());
    qreal width = 0;
    for (QChar c : text)
        width += metrics.horizontalAdvance(c);

    // Placed as a single line of drawItemText would be.
    qreal x = r.left();
    // QRect::right() and bottom() name the last pixel inside, hence the + 1 to reach the edge.
    if (align & Qt::AlignRight)
        x = r.right() + 1 - width;
    else if (align & Qt::AlignHCenter)
        x = r.left() + (r.width() - width) / 2;
    qreal top = r.top();
    if (align & Qt::AlignBottom)
        top = r.bottom() + 1 - (metrics.ascent() + metrics.descent());
    else if (align & Qt::AlignVCenter)
        top = r.top() + (r.height() - (metrics.ascent() + metrics.descent())) / 2;
    // For a height of 20, an ascent of 12 and a descent of 3, a centred text has its top at 2.5
    // and its baseline at 14.5, rounded to 15.
    const int baseline = qRound(top + metrics.ascent());

    for (QChar c : text) {
        const qreal advance = metrics.horizontalAdvance(c);
        // A space has no ink and only moves x on, so the store holds at most 15 pictures.
        if (c != QLatin1Char(' ')) {
            auto it = m_glyphs.find(c);
            if (it == m_glyphs.end()) {
                const QSize logical(qCeil(advance) + 2 * kGlyphPad, height + 2 * kGlyphPad);
                QPixmap glyph(QSize(qCeil(logical.width() * dpr), qCeil(logical.height() * dpr)));
                glyph.setDevicePixelRatio(dpr);
                glyph.fill(Qt::transparent);
                QPainter gp(&glyph);
                gp.setFont(font());
                gp.setPen(colour);
                gp.drawText(QPointF(kGlyphPad, kGlyphPad + ascent), QString(c));
                gp.end();
                it = m_glyphs.insert(c, glyph);
            }
            // Takes off the padding and the rounded-up ascent the picture was drawn with, which
            // brings its baseline onto the line's. Only the drawn position is rounded while x
            // keeps its fraction, so errors don't add up: advances of 7.4 land at 0, 7, 15 and 22.
            p.drawPixmap(QPointF(qRound(x) - kGlyphPad, baseline - ascent - kGlyphPad), it.value());
        }
        x += advance;
    }
    return true;
}

void MCsCachedLabel::paintEvent(QPaintEvent *event)
{
    if (!cacheable()) {
        // Forces a new picture once the label can be cached again, since changes made meanwhile
        // were not recorded.
        m_cacheValid = false;
        QLabel::paintEvent(event);
        return;
    }
    const qreal dpr = devicePixelRatioF();
    if (!m_cacheValid || m_cacheText != text() || m_cacheAlignment != alignment()
        || m_cacheMargin != margin() || m_cacheIndent != indent()
        || !qFuzzyCompare(m_cache.devicePixelRatio(), dpr))
        renderCache(dpr);
    QPainter p(this);
    p.drawPixmap(0, 0, m_cache);
}

bool MCsCachedLabel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
        // The store is not keyed by font, so pictures in the old font would otherwise be reused.
        m_glyphs.clear();
        m_cacheValid = false;
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ContentsRectChange:
    case QEvent::HoverEnter: // a style sheet may draw the frame otherwise under the mouse
    case QEvent::HoverLeave:
    case QEvent::Enter:
    case QEvent::Leave:
        // The character pictures may stay: drawFromGlyphs checks their colour and scale itself.
        m_cacheValid = false;
        break;
    default:
        break;
    }
    return QLabel::event(event);
}

void MCsCachedLabel::resizeEvent(QResizeEvent *event)
{
    // paintEvent does not compare sizes, so a resize has to invalidate the picture here.
    m_cacheValid = false;
    QLabel::resizeEvent(event);
}
