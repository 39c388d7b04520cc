#include "recorder/widgets/MCsLineBoundedLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {
constexpr QChar kEllipsis(0x2026);

// Where each line of a laid-out text ends: the document position just past
// it and its bottom edge. The document lays its blocks out only when asked
// for its size: before that they have no lines.
struct LineEnd
{
    int position = 0;
    qreal bottom = 0;
};

QList<LineEnd> lineEnds(QTextDocument &doc)
{
    doc.size();
    QList<LineEnd> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout *layout = b.layout();
        if (!layout)
            continue;
        const QPointF at = layout->position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            out.append({b.position() + line.textStart() + line.textLength(), at.y() + line.y() + line.height()});
        }
    }
    return out;
}

// A line fits a height when its bottom, rounded as a label rounds the height
// it asks for, is within it.
bool within(qreal bottom, int height) { return qRound(bottom) <= height; }

// Blanks and line breaks at a cut belong to neither line: the ellipsis
// follows the last word shown.
bool blank(QChar c)
{
    return c.isSpace() || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}
} // namespace

MCsLineBoundedLabel::MCsLineBoundedLabel(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
}

void MCsLineBoundedLabel::layOut(QTextDocument &doc, int labelWidth) const
{
    doc.setDefaultFont(font());
    doc.setDocumentMargin(0);
    QTextOption option = doc.defaultTextOption();
    option.setTextDirection(layoutDirection());
    option.setAlignment(QStyle::visualAlignment(layoutDirection(), alignment()));
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    if (textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text())))
        doc.setPlainText(text());
    else
        doc.setHtml(text());
    const QMargins m = contentsMargins();
    doc.setTextWidth(std::max(1, labelWidth - m.left() - m.right() - 2 * margin() - std::max(0, indent())));
}

int MCsLineBoundedLabel::textHeight() const { return contentsRect().height() - 2 * margin(); }

bool MCsLineBoundedLabel::cut(QTextDocument &doc, int height) const
{
    const QList<LineEnd> lines = lineEnds(doc);
    if (lines.isEmpty() || within(lines.last().bottom, height))
        return false;
    // The lines that fit, the first whatever the height: it is the one the
    // reader needs most.
    qsizetype shown = 1;
    while (shown < lines.size() && within(lines.at(shown).bottom, height))
        ++shown;
    const int limit = std::max(height, int(std::ceil(lines.first().bottom)));
    int end = lines.at(shown - 1).position;
    while (end > 0 && blank(doc.characterAt(end - 1)))
        --end;
    QTextCursor cursor(&doc);
    cursor.setPosition(end);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.insertText(QString(kEllipsis));
    // The ellipsis may not fit on the last line beside its text: characters
    // go from the line's end until it does.
    while (end > 0) {
        const QList<LineEnd> now = lineEnds(doc);
        if (now.size() <= shown && within(now.last().bottom, limit))
            break;
        cursor.setPosition(end - 1);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        --end;
        while (end > 0 && blank(doc.characterAt(end - 1))) {
            cursor.setPosition(end - 1);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            --end;
        }
    }
    return true;
}

bool MCsLineBoundedLabel::isCut() const
{
    if (text().isEmpty() || !wordWrap())
        return false;
    QTextDocument doc;
    layOut(doc, width());
    const QList<LineEnd> lines = lineEnds(doc);
    return !lines.isEmpty() && !within(lines.last().bottom, textHeight());
}

QString MCsLineBoundedLabel::shownText() const
{
    QTextDocument doc;
    layOut(doc, width());
    if (wordWrap())
        cut(doc, textHeight());
    return doc.toPlainText();
}

int MCsLineBoundedLabel::heightOfLinesWithin(int labelWidth, int maxHeight) const
{
    if (text().isEmpty())
        return 0;
    QTextDocument doc;
    layOut(doc, labelWidth);
    const QList<LineEnd> lines = lineEnds(doc);
    if (lines.isEmpty())
        return 0;
    const int frame = contentsMargins().top() + contentsMargins().bottom() + 2 * margin();
    const int room = maxHeight - frame;
    qreal bottom = lines.first().bottom;
    for (const LineEnd &line : lines)
        if (within(line.bottom, room))
            bottom = line.bottom;
    return int(std::ceil(bottom)) + frame;
}

void MCsLineBoundedLabel::paintEvent(QPaintEvent *event)
{
    if (!isCut()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);
    QTextDocument doc;
    layOut(doc, width());
    cut(doc, textHeight());
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin() + std::max(0, indent()), margin(), -margin(), -margin());
    painter.translate(area.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // In the colour a label draws its text in: greyed while disabled.
    const QPalette::ColorGroup group =
        !isEnabled() ? QPalette::Disabled : isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    context.palette.setColor(QPalette::Text, palette().color(group, foregroundRole()));
    context.clip = QRectF(0, 0, area.width(), area.height());
    painter.setClipRect(context.clip);
    doc.documentLayout()->draw(&painter, context);
}
