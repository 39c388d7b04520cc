#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The windows docked beside one window, in the order they were shown: all of
// them are laid out together (MCsDockPlacement) whenever one is placed or
// leaves, each outside those shown before it, and the later ones stay above
// the earlier. A hidden window leaves the group; shown again it is the
// latest. A child of the window it docks to; interface thread only.
class MCsDockGroup : public QObject
{
    Q_OBJECT
public:
    // The group of windows docked to anchor, made on first use.
    static MCsDockGroup *of(QWidget *anchor);

    // Places the visible window beside the anchor on the side it prefers,
    // gap pixels away, with the other windows of the group; the anchor moves
    // over to make room only when anchorMayMove. A hidden window stays where it is.
    void place(QWidget *window, bool preferRight, int gap, bool anchorMayMove);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MCsDockGroup(QWidget *anchor);

    struct Entry
    {
        QPointer<QWidget> window;
        bool preferRight = true;
        int gap = 0;
    };
    void placeAll(bool anchorMayMove);
    void restack();

    QWidget *m_anchor;
    QList<Entry> m_entries;
    bool m_restackPosted = false;
};
