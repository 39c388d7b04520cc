/*
 * Lets tasks be dropped onto the rows of a group tree. The drag handlers accept only the task id
 * format and colour the row under the pointer; dropEvent reads the group id from that row and
 * emits taskDropped, leaving the move itself to the receiver. None of them calls the base class,
 * so QTreeWidget's own item dropping does not run.
 */
#include "scheduler/manager/MCsGroupTreeWidget.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

namespace Scheduler {

const char *const MCsGroupTreeWidget::kTaskIdsMimeType = "application/x-scheduler-taskids";

MCsGroupTreeWidget::MCsGroupTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    // A rebuilt tree deletes its items; the highlight must not outlive them.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_highlightedItem = nullptr; });
    // Removing a parent deletes its children without a signal for each, so every removal drops the
    // pointer.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, [this] { m_highlightedItem = nullptr; });
}

QColor MCsGroupTreeWidget::highlightColor()
{
    return QColor(100, 150, 255, 80);
}

QStringList MCsGroupTreeWidget::taskIdsFromPayload(const QByteArray &payload)
{
    // Empty parts vanish: "a,,b" gives a and b, and an empty payload gives an empty list.
    return QString::fromUtf8(payload).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

namespace {
bool carriesTaskIds(const QMimeData *mime)
{
    return mime && mime->hasFormat(QLatin1String(MCsGroupTreeWidget::kTaskIdsMimeType));
}
} // namespace

void MCsGroupTreeWidget::clearHighlight()
{
    // An empty brush gives the row back its normal background.
    if (m_highlightedItem)
        m_highlightedItem->setBackground(0, QBrush());
    m_highlightedItem = nullptr;
}

void MCsGroupTreeWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (!carriesTaskIds(event->mimeData())) {
        event->ignore();
        return;
    }
    // Accepted on format alone; dragMoveEvent decides by position.
    event->acceptProposedAction();
}

void MCsGroupTreeWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (!carriesTaskIds(event->mimeData())) {
        event->ignore();
        return;
    }
    QTreeWidgetItem *item = itemAt(event->position().toPoint());
    if (m_highlightedItem && m_highlightedItem != item)
        m_highlightedItem->setBackground(0, QBrush());
    if (item) {
        item->setBackground(0, highlightColor());
        m_highlightedItem = item;
        event->acceptProposedAction();
    } else {
        m_highlightedItem = nullptr;
        event->ignore();
    }
}

void MCsGroupTreeWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    clearHighlight();
    event->accept();
}

void MCsGroupTreeWidget::dropEvent(QDropEvent *event)
{
    if (!carriesTaskIds(event->mimeData())) {
        event->ignore();
        return;
    }
    QTreeWidgetItem *item = itemAt(event->position().toPoint());
    // Done before the checks below, so a refused drop leaves no coloured row.
    clearHighlight();
    if (!item) {
        event->ignore();
        return;
    }
    const QString groupId = item->data(0, Qt::UserRole).toString();
    const QStringList ids = taskIdsFromPayload(event->mimeData()->data(QLatin1String(kTaskIdsMimeType)));
    if (ids.isEmpty()) {
        event->ignore();
        return;
    }
    // The id and list are copies, so a slot may rebuild the tree.
    emit taskDropped(ids, groupId);
    event->acceptProposedAction();
}

} // namespace Scheduler
