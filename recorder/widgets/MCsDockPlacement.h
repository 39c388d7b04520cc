#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where windows docked beside another one go. Each sits gap pixels beside the
// anchor window (outside the ones docked on that side before it), tops
// aligned as far as the screen allows, always wholly inside the screen's
// available area. Where the screen holds the anchor and all of them side by
// side, none covers the anchor or another: each keeps the side it prefers,
// the anchor moving over to make room when it may, else a window takes the
// other side. Only where they cannot fit does one cover part of another, as
// little as the screen allows. Interface thread.
class MCsDockPlacement
{
public:
    // One docked window: its frame's size and the side it prefers.
    struct Item
    {
        QSize frameSize;
        bool preferRight = true;
        int gap = 0;
    };
    // Where the anchor's frame goes (its own place when it may not move) and
    // each item's frame, in the items' order; a frame larger than the screen
    // is cut to the screen's size.
    struct Layout
    {
        QPoint anchor;
        QList<QRect> frames;
    };

    // Lays out items (earliest docked first, nearest the anchor on its side)
    // beside anchorFrame inside available; without a valid available area
    // they simply go beside the anchor on their sides.
    static Layout arrange(const QRect &anchorFrame, const QList<Item> &items, const QRect &available,
                          bool anchorMayMove);

    // Moves the visible top-level window beside anchor, inside the available
    // area of the anchor's screen (the primary screen when it has none),
    // together with the other windows docked to anchor (MCsDockGroup). The
    // anchor moves over to make room when anchorMayMove (a window being
    // opened), never when the windows merely follow the anchor.
    static void dock(QWidget *window, QWidget *anchor, bool preferRight, int gap, bool anchorMayMove = true);
};
