#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where windows docked beside another one go, by their frames (title bar
// included). Each sits gap pixels beside the anchor window (outside the ones
// docked on that side before it), tops aligned as far as the screen allows,
// always wholly inside the screen's available area. Where the screen holds
// the anchor and all of them side by side, none covers the anchor or another:
// each keeps the side it prefers, the anchor moving over to make room when it
// may. Where they cannot stand side by side, they stand one above the other
// in one column beside the anchor, the latest docked at the top, each at its
// own height or shrunk, no further than its minimum, to fit the screen's
// height. Where even that is too tall, one stands beside the anchor, kept
// above the other, over the part of the other that may be covered (its list,
// never a title bar or a button), the other at the screen's edge; only where
// that does not fit either does one cover the top of the other. Where nothing of that fits, they cover the anchor's controls as few
// as can be, never one marked to stay uncovered, and the anchor itself as
// little as can be; then they hide as few of each other's title bars and
// buttons as can be, and cover each other as little as can be (never where a
// column would hold them). Interface thread.
class MCsDockPlacement
{
public:
    // The dynamic property (bool) that marks a control of the anchor, or a
    // widget holding controls, that no docked window may cover.
    static constexpr const char *kKeepUncovered = "dockKeepUncovered";
    // The dynamic property (QSize) of a docked window that may stand shorter
    // (or narrower) than its own minimum size while it shares a column with
    // the others: its smallest client size there, never below what its
    // contents need. Its own minimum comes back once it stands alone.
    static constexpr const char *kColumnMinimumSize = "dockColumnMinimumSize";
    // The dynamic property (bool) of the child of a docked window (a list)
    // that another docked window may cover where the screen has no room for
    // both: with the window's margins around it that hold no button, it is
    // the only part of the window that may be covered.
    static constexpr const char *kMayBeCovered = "dockMayBeCovered";

    // One docked window: its frame's size, the side it prefers, the
    // smallest frame it may be shrunk to in a column with the others (empty:
    // its own size, never shrunk) and, where mayBeCovered, the part another
    // may cover: the frame less these margins, the same at any height (the
    // part that may be covered takes what the window gives up).
    struct Item
    {
        QSize frameSize;
        bool preferRight = true;
        int gap = 0;
        QSize minimumFrameSize;
        bool mayBeCovered = false;
        QMargins coverable;
    };
    // One control of the anchor, its rectangle relative to the anchor's
    // frame's top-left corner.
    struct Control
    {
        QRect rect;
        bool keepUncovered = false;
    };
    // Where the anchor's frame goes (its own place when it may not move) and
    // each item's frame, in the items' order; a frame larger than the screen
    // is cut to the screen's size, one in a column may be shorter than its
    // own. sideBySide: no frame over the anchor or over another one.
    // stacking: the items from the lowest to the one kept on top.
    struct Layout
    {
        QPoint anchor;
        QList<QRect> frames;
        bool sideBySide = true;
        QList<int> stacking;
    };

    // Following: the anchor stays where it is (the user moved it). Opening:
    // it may move over to make room (a window is being opened). Settling (a
    // window has left): it stays where the others fit beside it, else it may
    // move over, so they come back beside it.
    enum class Mode { Following, Opening, Settling };

    // Lays out items (earliest docked first, nearest the anchor on its side)
    // beside anchorFrame inside available, clear of the anchor's controls as
    // far as they can be; without a valid available area they simply go
    // beside the anchor on their sides.
    static Layout arrange(const QRect &anchorFrame, const QList<Item> &items, const QRect &available, Mode mode,
                          const QList<Control> &controls = {});

    // The anchor's visible controls (buttons, boxes, fields, sliders, links)
    // relative to its frame (frameMargins: its title bar and borders), marked
    // by kKeepUncovered on them or on a widget that holds them.
    static QList<Control> controlsOf(const QWidget *anchor, const QMargins &frameMargins);

    // The part of the window (frameMargins: its title bar and borders) that
    // another docked window may cover, as margins from its frame's edges: its
    // child marked kMayBeCovered, widened to the frame's edges where no
    // button lies between; false where it has no such child.
    static bool coverableOf(const QWidget *window, const QMargins &frameMargins, QMargins *coverable);

    // Whether upper, kept above the item's frame lower, hides a part of it
    // that is not to be covered (its title bar, a button).
    static bool hides(const QRect &upper, const Item &item, const QRect &lower);

    // The window's frame margins (title bar and borders) as far as they are
    // known: null while a window manager has not framed it (or there is
    // none), or while the frame the platform reports cannot be one (it does
    // not hold the window, or its title bar would be at the bottom).
    static QMargins frameMargins(const QWidget *window);

    // Moves the visible top-level window beside anchor, inside the available
    // area of the anchor's screen (the primary screen when it has none),
    // together with the other windows docked to anchor (MCsDockGroup). The
    // anchor moves over to make room when anchorMayMove (a window being
    // opened), never when the windows merely follow the anchor.
    static void dock(QWidget *window, QWidget *anchor, bool preferRight, int gap, bool anchorMayMove = true);
};
