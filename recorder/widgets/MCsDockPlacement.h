#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window docked beside another one goes: on the side it prefers when
// the screen has room there, else on the other side, and in any case inside
// the screen's available area, so it never opens out of sight. Interface thread.
class MCsDockPlacement
{
public:
    // Top-left of a window whose frame is frameSize, docked gap pixels beside
    // anchorFrame (tops aligned as far as the area allows), inside available.
    static QPoint beside(const QRect &anchorFrame, const QSize &frameSize, bool preferRight, int gap,
                         const QRect &available);
    // Moves the top-level window beside anchor, inside the available area of
    // the anchor's screen (the primary screen when it has none).
    static void dock(QWidget *window, const QWidget *anchor, bool preferRight, int gap);
};
