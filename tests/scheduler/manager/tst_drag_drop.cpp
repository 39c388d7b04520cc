// Dragging task rows onto the group tree: what the table puts in the drag,
// and how the tree highlights groups and reports drops, driven through the
// widgets' own drag and drop event handlers.

#include "scheduler/manager/MCsGroupTreeWidget.h"
#include "scheduler/manager/MCsTaskTableWidget.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

using Scheduler::MCsGroupTreeWidget;
using Scheduler::MCsTaskTableWidget;

namespace {
// Payloads are built by hand and sent as synthetic drag events straight to the tree's viewport, so
// no mouse or platform drag session takes part. The tree tests build their own `Tree` on the
// stack: a shown widget with three top-level items whose ids sit in Qt::UserRole of column 0. A
// test then sends enter, move, and drop or leave in the order of a real drag, and the highlight is
// state the widget carries from one event to the next. The table test stands apart: it checks the
// ids, the mime data and the badge without starting a drag.
const char *const kMime = "application/x-scheduler-taskids";

// The caller owns the result; the tests here hold it in a unique_ptr, because a drag event only
// points at its mime data and never deletes it. Passing another format gives the same bytes under
// a type the tree must not take.
QMimeData *idsMime(const QByteArray &payload, const QString &format = kMime)
{
    auto *mime = new QMimeData;
    mime->setData(format, payload);
    return mime;
}
} // namespace

class TestDragDrop : public QObject
{
    Q_OBJECT

private:
    // The item pointers belong to the widget: they die with it, or earlier when a test calls
    // clear() on it.
    struct Tree
    {
        MCsGroupTreeWidget widget;
        QTreeWidgetItem *a = nullptr;
        QTreeWidgetItem *b = nullptr;
        QTreeWidgetItem *ungrouped = nullptr;

        Tree()
        {
            widget.resize(300, 300);
            widget.setAcceptDrops(true);
            // DropOnly lets the view receive drags but start none of its own.
            widget.setDragDropMode(QAbstractItemView::DropOnly);
            a = item("group-a", "A (1)");
            b = item("group-b", "B (0)");
            ungrouped = item("ungrouped", "Ungrouped (2)");
            widget.show();
            // The window has to be on screen before a test asks for positions: at() relies on the
            // rows being laid out.
            QVERIFY(QTest::qWaitForWindowExposed(&widget));
        }
        QTreeWidgetItem *item(const QString &id, const QString &text)
        {
            auto *i = new QTreeWidgetItem(&widget, QStringList{text});
            // The id in column 0 is what a drop reports as its target group; the visible text is
            // only a label.
            i->setData(0, Qt::UserRole, id);
            return i;
        }
        // visualItemRect() answers in viewport coordinates, which is also what events sent to the
        // viewport expect, so nothing is mapped.
        QPoint at(QTreeWidgetItem *i) const { return widget.visualItemRect(i).center(); }
        // Five pixels above the bottom edge: three rows at the top of a 300 pixel window do not
        // reach that far down.
        QPoint empty() const { return QPoint(10, widget.viewport()->height() - 5); }

        // Returns whether the tree accepted the event. sendEvent() is synchronous, so the answer
        // and any highlight change are there on return.
        bool enter(QMimeData *mime, const QPoint &pos)
        {
            QDragEnterEvent e(pos, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(widget.viewport(), &e);
            return e.isAccepted();
        }
        bool move(QMimeData *mime, const QPoint &pos)
        {
            QDragMoveEvent e(pos, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(widget.viewport(), &e);
            return e.isAccepted();
        }
        void leave()
        {
            QDragLeaveEvent e;
            QApplication::sendEvent(widget.viewport(), &e);
        }
        bool drop(QMimeData *mime, const QPoint &pos)
        {
            QDropEvent e(pos, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(widget.viewport(), &e);
            return e.isAccepted();
        }
    };

private slots:
    // Rows 0 to 2 carry an id in column 0 and row 3 carries none, so four selected rows must yield
    // three ids.
    void tableDragCarriesEachSelectedRowOnce()
    {
        MCsTaskTableWidget table;
        table.setColumnCount(5);
        table.setRowCount(4);
        for (int row = 0; row < 4; ++row)
            for (int c = 0; c < 5; ++c) {
                auto *item = new QTableWidgetItem(QString("r%1c%2").arg(row).arg(c));
                if (c == 0 && row != 3)
                    item->setData(Qt::UserRole, QString("task-%1").arg(row));
                table.setItem(row, c, item);
            }
        table.selectRow(0);
        // Select without Clear adds the row to the selection, where another selectRow() could
        // replace it.
        table.selectionModel()->select(table.model()->index(1, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        table.selectionModel()->select(table.model()->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        table.selectionModel()->select(table.model()->index(3, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // 4 rows times 5 columns: the selection lists cells, so ids gathered per cell without care
        // would repeat.
        QCOMPARE(table.selectedItems().size(), 20);
        QStringList ids = table.selectedTaskIds();
        QCOMPARE(ids.size(), 3); // the row without an id is left out
        // Sorted because the order of the ids is not part of what is checked.
        ids.sort();
        QCOMPARE(ids, QStringList({"task-0", "task-1", "task-2"}));

        std::unique_ptr<QMimeData> mime(MCsTaskTableWidget::mimeDataForTaskIds(table.selectedTaskIds()));
        QCOMPARE(mime->formats(), QStringList{kMime});
        // The payload is the ids joined by commas, the same form the drop tests feed to the tree.
        QCOMPARE(QString::fromUtf8(mime->data(kMime)).split(',').size(), 3);
        QCOMPARE(MCsTaskTableWidget::badgeText(3), QString("3 task(s)"));
        const QPixmap badge = MCsTaskTableWidget::dragBadge(3);
        QCOMPARE(badge.size(), QSize(120, 30));
        QCOMPARE(badge.toImage().pixelColor(0, 0).alpha(), 0); // rounded corner stays transparent
    }

    // The expected ids also say whether the drop is taken: an empty list means it must be refused
    // and no signal sent.
    void dropReportsIdsAndTargetGroup_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("three ids on A") << QByteArray("t1,t2,t3") << "group-a" << QStringList{"t1", "t2", "t3"};
        QTest::newRow("doubled commas") << QByteArray("t1,,t2") << "group-b" << QStringList{"t1", "t2"};
        QTest::newRow("on ungrouped") << QByteArray("t9") << "ungrouped" << QStringList{"t9"};
        QTest::newRow("no ids") << QByteArray(",,") << "group-a" << QStringList();
    }

    void dropReportsIdsAndTargetGroup()
    {
        QFETCH(QByteArray, payload);
        QFETCH(QString, target);
        QFETCH(QStringList, ids);
        Tree tree;
        QSignalSpy dropped(&tree.widget, &MCsGroupTreeWidget::taskDropped);
        QTreeWidgetItem *item = target == "group-a" ? tree.a : target == "group-b" ? tree.b : tree.ungrouped;
        std::unique_ptr<QMimeData> mime(idsMime(payload));
        // Enter and move must be accepted for every row, even for the payload ",,": that one is
        // turned down only at the drop.
        QVERIFY(tree.enter(mime.get(), tree.at(item)));
        QVERIFY(tree.move(mime.get(), tree.at(item)));
        QCOMPARE(tree.drop(mime.get(), tree.at(item)), !ids.isEmpty());
        if (ids.isEmpty()) {
            QCOMPARE(dropped.count(), 0);
        } else {
            QCOMPARE(dropped.count(), 1);
            QCOMPARE(dropped.at(0).at(0).toStringList(), ids);
            QCOMPARE(dropped.at(0).at(1).toString(), target);
        }
        // The highlight ends with the drop, whether it was taken or refused.
        QVERIFY(!tree.widget.highlightedItem());
        QCOMPARE(tree.widget.topLevelItemCount(), 3); // the tree never moves its own items
    }

    void highlightFollowsThePointer()
    {
        Tree tree;
        std::unique_ptr<QMimeData> mime(idsMime("t1"));
        QVERIFY(tree.enter(mime.get(), tree.at(tree.a)));
        QVERIFY(tree.move(mime.get(), tree.at(tree.a)));
        QCOMPARE(tree.widget.highlightedItem(), tree.a);
        QCOMPARE(tree.a->background(0).color(), MCsGroupTreeWidget::highlightColor());
        QVERIFY(tree.move(mime.get(), tree.at(tree.b)));
        QCOMPARE(tree.widget.highlightedItem(), tree.b);
        // The item left behind gets its brush back to none, so two groups are never marked at
        // once.
        QCOMPARE(tree.a->background(0).style(), Qt::NoBrush);
        QVERIFY(!tree.move(mime.get(), tree.empty())); // no drop on empty space
        QVERIFY(!tree.widget.highlightedItem());
        QVERIFY(tree.move(mime.get(), tree.at(tree.a)));
        tree.leave();
        QVERIFY(!tree.widget.highlightedItem());
        QCOMPARE(tree.a->background(0).style(), Qt::NoBrush);
    }

    void otherDragsAndEmptySpaceAreRefused()
    {
        Tree tree;
        QSignalSpy dropped(&tree.widget, &MCsGroupTreeWidget::taskDropped);
        // The bytes equal a valid payload; the format alone makes this drag foreign.
        std::unique_ptr<QMimeData> text(idsMime("t1", "text/plain"));
        QVERIFY(!tree.enter(text.get(), tree.at(tree.a)));
        QVERIFY(!tree.drop(text.get(), tree.at(tree.a)));
        std::unique_ptr<QMimeData> ids(idsMime("t1"));
        QVERIFY(!tree.drop(ids.get(), tree.empty()));
        QCOMPARE(dropped.count(), 0);
    }

    void rebuildingTheTreeForgetsTheHighlight()
    {
        Tree tree;
        std::unique_ptr<QMimeData> mime(idsMime("t1"));
        QVERIFY(tree.enter(mime.get(), tree.at(tree.a)));
        QVERIFY(tree.move(mime.get(), tree.at(tree.a)));
        // clear() deletes the items, so a highlight pointer kept past it would dangle and the
        // leave below would write through it.
        tree.widget.clear();
        QVERIFY(!tree.widget.highlightedItem());
        tree.leave(); // must not touch the deleted item
    }
};

QTEST_MAIN(TestDragDrop)
#include "tst_drag_drop.moc"
