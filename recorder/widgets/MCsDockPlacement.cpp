#include "recorder/widgets/MCsDockPlacement.h"

#include "recorder/widgets/MCsDockGroup.h"

#include <QWidget>

#include <algorithm>

namespace {
using Item = MCsDockPlacement::Item;

// The items' frames on the given sides (bit i set: item i on the right),
// stacked outward from an anchor whose left edge is at anchorX.
QList<QRect> strip(const QRect &anchorFrame, int anchorX, const QList<Item> &items, const QList<QSize> &sizes,
                   const QList<int> &tops, unsigned sides)
{
    QList<QRect> out;
    // A window on the right starts gap pixels after the right edge of the one
    // inside it (its last column), on the left it ends gap pixels before the
    // left edge of the one inside it.
    int right = anchorX + anchorFrame.width() - 1; // last taken column on the right
    int left = anchorX;                            // first taken column on the left
    for (int i = 0; i < items.size(); ++i) {
        const QSize s = sizes.at(i);
        if (sides & (1u << i)) {
            out << QRect(QPoint(right + items.at(i).gap, tops.at(i)), s);
            right += items.at(i).gap + s.width() - 1;
        } else {
            left -= items.at(i).gap + s.width();
            out << QRect(QPoint(left, tops.at(i)), s);
        }
    }
    return out;
}

// Pixels the items need on the right (or left) of the anchor.
int sideWidth(const QList<Item> &items, const QList<QSize> &sizes, unsigned sides, bool right)
{
    int sum = 0;
    for (int i = 0; i < items.size(); ++i)
        if (bool(sides & (1u << i)) == right)
            sum += items.at(i).gap + sizes.at(i).width() - (right ? 1 : 0);
    return sum;
}

unsigned preferredSides(const QList<Item> &items)
{
    unsigned sides = 0;
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i).preferRight)
            sides |= 1u << i;
    return sides;
}

// Number of items away from the side they prefer.
int flips(unsigned sides, unsigned preferred, int count)
{
    int n = 0;
    for (int i = 0; i < count; ++i)
        n += bool(sides & (1u << i)) != bool(preferred & (1u << i));
    return n;
}
} // namespace

MCsDockPlacement::Layout MCsDockPlacement::arrange(const QRect &anchorFrame, const QList<Item> &items,
                                                    const QRect &available, bool anchorMayMove)
{
    // More windows than this keep the sides they prefer.
    constexpr int kMaxSideChoices = 8;
    const QRect &a = available;
    const bool bounded = a.isValid();
    QList<QSize> sizes;
    QList<int> tops;
    for (const Item &item : items) {
        const QSize s = bounded ? item.frameSize.boundedTo(a.size()) : item.frameSize;
        sizes << s;
        tops << (bounded ? std::clamp(anchorFrame.top(), a.top(), a.bottom() - s.height() + 1) : anchorFrame.top());
    }
    const unsigned preferred = preferredSides(items);
    if (!bounded)
        return {anchorFrame.topLeft(), strip(anchorFrame, anchorFrame.left(), items, sizes, tops, preferred)};

    const int totalWidth = anchorFrame.width() + sideWidth(items, sizes, preferred, true)
                         + sideWidth(items, sizes, preferred, false);
    int anchorX = anchorFrame.left();
    if (totalWidth <= a.width()) {
        if (anchorMayMove) {
            // Side by side on the sides they prefer, the anchor moved just
            // as far as it takes.
            const int l = sideWidth(items, sizes, preferred, false);
            const int r = sideWidth(items, sizes, preferred, true);
            anchorX = std::clamp(anchorX, a.left() + l, a.right() + 1 - r - anchorFrame.width());
            return {QPoint(anchorX, anchorFrame.top()), strip(anchorFrame, anchorX, items, sizes, tops, preferred)};
        }
        // The anchor stays: the sides that fit, fewest windows moved away
        // from the side they prefer.
        if (items.size() <= kMaxSideChoices) {
            int bestFlips = -1;
            unsigned best = 0;
            for (unsigned sides = 0; sides < (1u << items.size()); ++sides) {
                const bool fits = anchorX - sideWidth(items, sizes, sides, false) >= a.left()
                               && anchorX + anchorFrame.width() + sideWidth(items, sizes, sides, true) <= a.right() + 1;
                const int n = flips(sides, preferred, items.size());
                if (fits && (bestFlips < 0 || n < bestFlips)) {
                    bestFlips = n;
                    best = sides;
                }
            }
            if (bestFlips >= 0)
                return {anchorFrame.topLeft(), strip(anchorFrame, anchorX, items, sizes, tops, best)};
        }
    }

    // No room for all side by side: on their sides, each block of windows
    // pushed in from the screen's edge over the anchor as far as it takes to
    // show wholly. A movable anchor first goes as far toward the other side
    // as makes the overlap least.
    const int l = sideWidth(items, sizes, preferred, false);
    const int r = sideWidth(items, sizes, preferred, true);
    if (anchorMayMove) {
        const int lo = a.right() + 1 - r - anchorFrame.width();
        const int hi = a.left() + l;
        anchorX = std::clamp(anchorX, std::min(lo, hi), std::max(lo, hi));
        if (anchorFrame.width() <= a.width())
            anchorX = std::clamp(anchorX, a.left(), a.right() + 1 - anchorFrame.width());
    }
    QList<QRect> frames = strip(anchorFrame, anchorX, items, sizes, tops, preferred);
    int pushLeft = 0;  // how far the right-hand block moves left
    int pushRight = 0; // how far the left-hand block moves right
    for (int i = 0; i < frames.size(); ++i) {
        if (preferred & (1u << i))
            pushLeft = std::max(pushLeft, frames.at(i).right() - a.right());
        else
            pushRight = std::max(pushRight, a.left() - frames.at(i).left());
    }
    for (int i = 0; i < frames.size(); ++i) {
        QRect &f = frames[i];
        f.translate((preferred & (1u << i)) ? -pushLeft : pushRight, 0);
        f.moveLeft(std::clamp(f.left(), a.left(), a.right() + 1 - f.width()));
    }
    return {QPoint(anchorX, anchorFrame.top()), frames};
}

void MCsDockPlacement::dock(QWidget *window, QWidget *anchor, bool preferRight, int gap, bool anchorMayMove)
{
    if (!window || !anchor)
        return;
    MCsDockGroup::of(anchor)->place(window, preferRight, gap, anchorMayMove);
}
