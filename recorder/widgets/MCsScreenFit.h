#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// What a top-level window may take of its screen: the client size that the
// screen's available area leaves it inside its frame (a window manager's
// title bar and borders), and where its frame goes to lie within that area.
// The main window fits itself to its contents by it, and the windows docked
// beside it are held to it. Any thread (pure arithmetic).
class MCsScreenFit
{
public:
    // The largest client size a window with this frame (the frame's size
    // less the client's) shows wholly in available; no less than one pixel.
    static QSize room(const QSize &frame, const QRect &available);
    // size, no larger than room() in either direction.
    static QSize within(const QSize &size, const QSize &frame, const QRect &available);
    // Where frame's top-left corner goes so that it lies within available,
    // moved as little as can be; a frame larger than the area keeps its top
    // and left edges (title bar and start) on it.
    static QPoint onScreen(const QRect &frame, const QRect &available);
};
