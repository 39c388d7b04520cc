#pragma once

#include <QStringList>
#include <QTreeWidget>

namespace Scheduler {

// The manager's group tree: accepts drags of task ids from the task table,
// highlights the group under the pointer and reports a drop through
// taskDropped; it never moves its own items. Interface thread only.
class MCsGroupTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    static const char *const kTaskIdsMimeType; // "application/x-scheduler-taskids"

    explicit MCsGroupTreeWidget(QWidget *parent = nullptr);

    QTreeWidgetItem *highlightedItem() const { return m_highlightedItem; }
    static QColor highlightColor();

    // The task ids of a drag payload: UTF-8 text split at ",", empty parts dropped.
    static QStringList taskIdsFromPayload(const QByteArray &payload);

signals:
    void taskDropped(const QStringList &taskIds, const QString &groupId);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void clearHighlight();

    QTreeWidgetItem *m_highlightedItem = nullptr;
};

} // namespace Scheduler
