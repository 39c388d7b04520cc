#pragma once

#include <QStringList>
#include <QTableWidget>

class QMimeData;

namespace Scheduler {

// The manager's task table: whole-row selection that looks the same with or
// without focus, and drags of the selected task ids (column 0, UserRole)
// towards the group tree. Interface thread only.
class MCsTaskTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit MCsTaskTableWidget(QWidget *parent = nullptr);

    // The ids of the rows that own a selected item, each once, in the order
    // of the selected items; rows without an id are left out.
    QStringList selectedTaskIds() const;
    // The drag's data for ids; the caller owns it.
    static QMimeData *mimeDataForTaskIds(const QStringList &ids);
    // The small badge shown under the pointer while dragging.
    static QPixmap dragBadge(int taskCount);
    static QString badgeText(int taskCount);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};

} // namespace Scheduler
