/*
 * Fits windows by plain clamping: the far edge is applied first and the near edge last, so the
 * near one wins.
 */
#include "recorder/widgets/MCsScreenFit.h"

#include <algorithm>

QSize MCsScreenFit::room(const QSize &frame, const QRect &available)
{
    return QSize(std::max(1, available.width() - frame.width()), std::max(1, available.height() - frame.height()));
}

QSize MCsScreenFit::within(const QSize &size, const QSize &frame, const QRect &available)
{
    return size.boundedTo(room(frame, available));
}

QPoint MCsScreenFit::onScreen(const QRect &frame, const QRect &available)
{
    // QRect::right() is left + width - 1, hence the + 1: in an area 1920 wide from 0, an 800 wide
    // frame starts at 1120 at most.
    return QPoint(std::max(available.left(), std::min(frame.left(), available.right() - frame.width() + 1)),
                  std::max(available.top(), std::min(frame.top(), available.bottom() - frame.height() + 1)));
}
