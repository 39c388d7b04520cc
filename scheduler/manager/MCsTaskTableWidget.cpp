/*
 * Paints selected rows in one colour whether or not the table has focus, and turns a drag of them
 * into a list of task ids. When a drag begins, startDrag collects the ids from the selection,
 * packs them into mime data under the group tree's type and shows a badge with their count. The
 * table's own rows stay as they are.
 */
#include "scheduler/manager/MCsTaskTableWidget.h"

#include "scheduler/manager/MCsGroupTreeWidget.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QSet>

namespace Scheduler {

namespace {
constexpr int kBadgeWidth = 120;
constexpr int kBadgeHeight = 30;
constexpr qreal kBadgeRadius = 6;
const char *const kSelectionColor = "#0a64ad";
} // namespace

MCsTaskTableWidget::MCsTaskTableWidget(QWidget *parent)
    : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFocusPolicy(Qt::StrongFocus);

    QPalette pal = palette();
    const QColor highlight{QString::fromLatin1(kSelectionColor)};
    // An unfocused table draws with the Inactive group, so setting Active alone would let the
    // selection change colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Highlight, highlight);
        pal.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    pal.setColor(QPalette::Inactive, QPalette::Highlight, highlight);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    setPalette(pal);
    setStyleSheet(QStringLiteral("QTableWidget::item:selected,"
                                 "QTableWidget::item:selected:active,"
                                 "QTableWidget::item:selected:!active {"
                                 " background-color: #0a64ad; color: #ffffff; }"));
}

QStringList MCsTaskTableWidget::selectedTaskIds() const
{
    QStringList ids;
    // selectedItems() lists cells, not rows: a selected row with five items comes up five times,
    // but its id is kept once.
    QSet<QString> seen;
    const QList<QTableWidgetItem *> items = selectedItems();
    for (QTableWidgetItem *selected : items) {
        const QTableWidgetItem *first = item(selected->row(), 0);
        if (!first)
            continue;
        const QString id = first->data(Qt::UserRole).toString();
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen.insert(id);
        ids.append(id);
    }
    return ids;
}

QMimeData *MCsTaskTableWidget::mimeDataForTaskIds(const QStringList &ids)
{
    auto *mime = new QMimeData;
    // Ids 3 and 7 travel as the text "3,7", so an id must not contain a comma.
    mime->setData(QLatin1String(MCsGroupTreeWidget::kTaskIdsMimeType), ids.join(QLatin1Char(',')).toUtf8());
    return mime;
}

QString MCsTaskTableWidget::badgeText(int taskCount)
{
    return tr("%n task(s)", nullptr, taskCount);
}

QPixmap MCsTaskTableWidget::dragBadge(int taskCount)
{
    QPixmap badge(kBadgeWidth, kBadgeHeight);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(200, 200, 255, 200));
    painter.drawRoundedRect(badge.rect().adjusted(0, 0, -1, -1), kBadgeRadius, kBadgeRadius);
    painter.setPen(Qt::black);
    painter.drawText(badge.rect(), Qt::AlignCenter, badgeText(taskCount));
    // Painting has to end before the pixmap is handed out.
    painter.end();
    return badge;
}

void MCsTaskTableWidget::startDrag(Qt::DropActions)
{
    const QStringList ids = selectedTaskIds();
    if (ids.isEmpty())
        return;
    // Qt deletes the drag object itself once the drag is over, and the drag owns its mime data.
    auto *drag = new QDrag(this);
    drag->setMimeData(mimeDataForTaskIds(ids));
    drag->setPixmap(dragBadge(ids.size()));
    drag->setHotSpot(QPoint(kBadgeWidth / 2, kBadgeHeight / 2));
    // Blocks until the drop. The result is ignored, whereas the base class would remove the
    // dragged rows after a move.
    drag->exec(Qt::MoveAction);
}

} // namespace Scheduler
