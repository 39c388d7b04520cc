#include "recorder/widgets/MCsDockPlacement.h"

#include "recorder/widgets/MCsDockGroup.h"

#include <QWidget>

#include <algorithm>

namespace {
// How many pixels of [left, left + width) lie inside the area's columns.
int shownWidth(int left, int width, const QRect &area)
{
    const int from = std::max(left, area.left());
    const int to = std::min(left + width - 1, area.right());
    return std::max(0, to - from + 1);
}
} // namespace

QPoint MCsDockPlacement::beside(const QRect &anchorFrame, const QSize &frameSize, bool preferRight, int gap,
                                const QRect &available, const QList<QRect> &taken)
{
    const int w = frameSize.width();
    int y = anchorFrame.top();
    if (available.isValid())
        y = std::clamp(y, available.top(), std::max(available.top(), available.bottom() - frameSize.height() + 1));

    // Beside the anchor on one side, stepping outward past every window
    // docked there before.
    const auto outward = [&](bool right) {
        int x = right ? anchorFrame.right() + gap : anchorFrame.left() - w - gap;
        for (int pass = 0; pass <= taken.size(); ++pass) {
            const QRect here(QPoint(x, y), frameSize);
            const auto hit = std::find_if(taken.cbegin(), taken.cend(), [&](const QRect &r) { return r.intersects(here); });
            if (hit == taken.cend())
                break;
            x = right ? hit->right() + gap : hit->left() - w - gap;
        }
        return x;
    };
    const int preferred = outward(preferRight);
    if (!available.isValid())
        return {preferred, y};
    const int other = outward(!preferRight);
    const auto shown = [&](int x) { return shownWidth(x, w, available); };
    if (shown(preferred) == w)
        return {preferred, y};
    if (shown(other) == w)
        return {other, y};
    // The better of two places: the one where more shows, the first when equal.
    const auto better = [&](int a, int b) { return shown(b) > shown(a) ? b : a; };
    const int need = std::min(w, kMinShownPx);

    // No room for all of it: the side where most shows, running off the screen.
    const int best = better(preferred, other);
    if (shown(best) >= need)
        return {best, y};
    // Still out of sight: in from the screen's edge as far as it takes to be
    // seen, over the windows docked there before, but never over the anchor.
    const int rightIn = std::min(outward(true), std::max(anchorFrame.right() + gap, available.right() - need + 1));
    const int leftIn = std::max(outward(false), std::min(anchorFrame.left() - w - gap, available.left() + need - w));
    const int in = preferRight ? better(rightIn, leftIn) : better(leftIn, rightIn);
    if (shown(in) >= need)
        return {in, y};
    // The anchor fills the screen: lying over it is the only way to be seen.
    return {std::clamp(best, available.left(), std::max(available.left(), available.right() - w + 1)), y};
}

void MCsDockPlacement::dock(QWidget *window, QWidget *anchor, bool preferRight, int gap)
{
    if (!window || !anchor)
        return;
    MCsDockGroup::of(anchor)->place(window, preferRight, gap);
}
