#pragma once

#include "recorder/widgets/MCsDockPlacement.h"

#include <QElapsedTimer>
#include <QList>
#include <QMargins>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTimer>

class QWidget;

// The windows docked beside one window, in the order they were shown: all of
// them are laid out together by their frames (MCsDockPlacement) whenever one
// is placed or leaves, each outside those shown before it, the later ones
// above the earlier unless the layout keeps one over the part of another
// that may be covered. A window shrunk to stand in a column with the
// others gets its own height back when there is room again, and when it is
// shown again after leaving. A window that may stand shorter in a column
// than its own minimum (MCsDockPlacement::kColumnMinimumSize) has that
// minimum lowered only while it stands there; standing alone, its minimum is
// no larger than its screen holds (a short screen) and no smaller than its
// contents need (a language's longer texts). A hidden window leaves the
// group, and the others return beside the window where they had to cover it;
// shown again it is the latest. A window the user moves elsewhere leaves the
// layout and stays where it was put (the others opening, closing or following
// the window do not move it) until it is docked again: hidden and shown again
// (its button). A child of the window it docks to; interface thread only.
class MCsDockGroup : public QObject
{
    Q_OBJECT
public:
    // The group of windows docked to anchor, made on first use.
    static MCsDockGroup *of(QWidget *anchor);
    // Ends the docking to anchor, if any: called as the anchor is taken
    // down, so that no placement that was due (the check once the windows
    // are still) walks its controls while they are being deleted.
    static void release(QWidget *anchor);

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
        // Its own size (as shown, or as the user last made it) and the size
        // it was last given, shorter where it stands in a column.
        QSize ownSize;
        QSize givenSize;
        // Its own minimum size, which a window that may be shorter in a
        // column has lowered only while it stands there.
        QSize ownMinimum;
        // Shown and not yet activated: a window manager raises a window it
        // activates, whatever the group's order.
        bool awaitingActivation = true;
        // Where the group last put it, and since when: only reports of it
        // elsewhere soon after are the window manager's; a window moved
        // later was moved by the user.
        QPoint givenPos;
        QElapsedTimer sincePlaced;
        // Where the group has asked for it since it was shown, the latest
        // last (a few): a report of it at one of them is the window
        // manager's late report of that request, however late it comes.
        QList<QPoint> requested;
        // Moved elsewhere by the user: out of the layout until shown again.
        bool movedByUser = false;
    };
    // A window's frame margins: as it reports them, else as they were last
    // seen (a window manager's frame is not known for a while after a
    // window is shown or moved), else the anchor's, which a window not
    // framed yet will most likely get too.
    QMargins marginsOf(QWidget *window);
    QMargins anchorMargins();
    // Remembers the window's own size for the next time it is shown.
    void rememberOwnSize(QWidget *window, const QSize &size);
    // The smallest client size the window may be given: in a column with
    // the others (MCsDockPlacement::kColumnMinimumSize) or standing alone;
    // no larger than its room on the screen (MCsScreenFit::room), never below
    // what its contents need.
    static QSize minimumOf(const QWidget *window, const QSize &ownMinimum, bool inColumn, const QSize &room);
    void placeAll(MCsDockPlacement::Mode mode);
    // Moves the window to the client rectangle the layout gives it,
    // remembering the request.
    void moveTo(Entry &entry, const QRect &client);
    // Puts each window the window manager last reported where an earlier
    // request of the group's put it back where the group put it last: by
    // the layout made then, without walking the anchor's controls (one may
    // be being deleted as the check runs).
    void putBack();
    void restack();
    void postRestack();

    QWidget *m_anchor;
    QList<Entry> m_entries;
    QList<QPair<QPointer<QWidget>, QMargins>> m_seenMargins;
    // The own sizes of windows that have left the group.
    QList<QPair<QPointer<QWidget>, QSize>> m_ownSizes;
    // The windows as the last layout stacks them, the lowest first.
    QList<QPointer<QWidget>> m_stacking;
    bool m_restackPosted = false;
    // A window manager may report a window where an earlier request put it
    // after a later one was made (a busy machine), and the toolkit then
    // takes a later request to the same place for one already carried out:
    // once the windows have been still for a moment the group puts them
    // back where it placed them.
    QTimer m_settle;
};
