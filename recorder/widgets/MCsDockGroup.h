#pragma once

#include "recorder/widgets/MCsDockPlacement.h"

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPair>
#include <QPointer>

class QWidget;

// The windows docked beside one window, in the order they were shown: all of
// them are laid out together by their frames (MCsDockPlacement) whenever one
// is placed or leaves, each outside those shown before it, and the later ones
// stay above the earlier. A hidden window leaves the group, and the others
// return beside the window where they had to cover it; shown again it is the
// latest. A child of the window it docks to; interface thread only.
class MCsDockGroup : public QObject
{
    Q_OBJECT
public:
    // The group of windows docked to anchor, made on first use.
    static MCsDockGroup *of(QWidget *anchor);

    // Places the visible window beside the anchor on the side it prefers,
    // gap pixels away, with the other windows of the group; the anchor moves
    // over to make room only when opening. A hidden window stays where it is.
    void place(QWidget *window, bool preferRight, int gap, MCsDockPlacement::Mode mode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MCsDockGroup(QWidget *anchor);

    struct Entry
    {
        QPointer<QWidget> window;
        bool preferRight = true;
        int gap = 0;
        // The frame margins it was last placed with.
        QMargins margins;
    };
    // A window's frame margins: as it reports them, else as they were last
    // seen (a window manager's frame is not known for a while after a
    // window is shown or moved), else the anchor's, which a window not
    // framed yet will most likely get too.
    QMargins marginsOf(QWidget *window);
    QMargins anchorMargins();
    void placeAll(MCsDockPlacement::Mode mode);
    void restack();

    QWidget *m_anchor;
    QList<Entry> m_entries;
    QList<QPair<QPointer<QWidget>, QMargins>> m_seenMargins;
    bool m_restackPosted = false;
};
