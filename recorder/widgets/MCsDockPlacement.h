#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window docked beside another one goes. It sits gap pixels beside the
// anchor window, tops aligned as far as the screen allows, on the side it
// prefers, else on the other, outside the windows docked there before it,
// wholly inside the screen's available area when some such place exists.
// Where none does, it covers neither the anchor nor the windows docked before
// it: it keeps the side where most of it shows and runs off the screen's edge,
// its place saying that it found no room. When not even kMinShownPx of it
// would show, it comes in from the screen's edge that far, over windows docked
// before it but not over the anchor; only an anchor that fills the screen is
// covered, so a docked window never opens out of sight. Interface thread.
class MCsDockPlacement
{
public:
    // The least width of a docked window that stays on the screen.
    static constexpr int kMinShownPx = 120;

    // Top-left of a window whose frame is frameSize, docked beside anchorFrame
    // inside (as far as it goes) available; taken holds the frames of the
    // windows docked before it, earliest first.
    static QPoint beside(const QRect &anchorFrame, const QSize &frameSize, bool preferRight, int gap,
                         const QRect &available, const QList<QRect> &taken = {});
    // Moves the visible top-level window beside anchor, inside the available
    // area of the anchor's screen (the primary screen when it has none),
    // taking account of the other windows docked to anchor (MCsDockGroup).
    static void dock(QWidget *window, QWidget *anchor, bool preferRight, int gap);
};
