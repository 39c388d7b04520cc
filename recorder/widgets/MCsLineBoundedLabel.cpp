#include "recorder/widgets/MCsLineBoundedLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {
constexpr QChar kEllipsis(0x2026);

// The document position just past the last line that ends within height; -1
// when every line does, 0 when not even the first does.
int endOfLastWholeLine(const QTextDocument &doc, qreal height)
{
    int end = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout *layout = b.layout();
        const QPointF at = layout->position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (at.y() + line.y() + line.height() > height)
                return end;
            end = b.position() + line.textStart() + line.textLength();
        }
    }
    return -1;
}
} // namespace

MCsLineBoundedLabel::MCsLineBoundedLabel(QWidget *parent)
    : QLabel(parent)
{
    setWordWrap(true);
}

void MCsLineBoundedLabel::layOut(QTextDocument &doc) const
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
    doc.setTextWidth(contentsRect().width() - 2 * margin() - std::max(0, indent()));
}

bool MCsLineBoundedLabel::isCut() const
{
    if (text().isEmpty() || !wordWrap())
        return false;
    QTextDocument doc;
    layOut(doc);
    return doc.size().height() > contentsRect().height() - 2 * margin();
}

void MCsLineBoundedLabel::paintEvent(QPaintEvent *event)
{
    if (!isCut()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);
    const qreal height = contentsRect().height() - 2 * margin();
    QTextDocument doc;
    layOut(doc);
    // Cut after the last line that shows whole, then take characters off
    // its end until the ellipsis fits on it too.
    int end = endOfLastWholeLine(doc, height);
    if (end <= 0)
        return;
    QTextCursor cursor(&doc);
    cursor.setPosition(end);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString(kEllipsis));
    while (doc.size().height() > height && end > 0) {
        cursor.movePosition(QTextCursor::End);
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::MoveAnchor, 1);
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, 1);
        cursor.removeSelectedText();
        --end;
    }
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin() + std::max(0, indent()), margin(), -margin(), -margin());
    painter.translate(area.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    context.clip = QRectF(0, 0, area.width(), height);
    painter.setClipRect(context.clip);
    doc.documentLayout()->draw(&painter, context);
}
