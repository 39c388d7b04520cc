#include "recorder/widgets/MCsDockPlacement.h"

#include "recorder/widgets/CustomToolBtn.h"
#include "recorder/widgets/MCsDockGroup.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {
using Item = MCsDockPlacement::Item;
using Control = MCsDockPlacement::Control;

// More windows than this keep the sides they prefer.
constexpr int kMaxSideChoices = 8;
// Up to this many windows, each may also stop just short of any control of
// the anchor (the places that cover the fewest); more only try the usual ones.
constexpr int kMaxWindowsClearingControls = 3;
// Up to this many windows are also tried in one column.
constexpr int kMaxStackedWindows = 4;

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

// The strip with each side's block pushed in from the screen's edge as far
// as it takes to show wholly.
QList<QRect> pushedIn(QList<QRect> frames, unsigned sides, const QRect &a)
{
    int pushLeft = 0;  // how far the right-hand block moves left
    int pushRight = 0; // how far the left-hand block moves right
    for (int i = 0; i < frames.size(); ++i) {
        if (sides & (1u << i))
            pushLeft = std::max(pushLeft, frames.at(i).right() - a.right());
        else
            pushRight = std::max(pushRight, a.left() - frames.at(i).left());
    }
    for (int i = 0; i < frames.size(); ++i)
        frames[i].translate((sides & (1u << i)) ? -pushLeft : pushRight, 0);
    return frames;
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

qint64 overlapArea(const QRect &a, const QRect &b)
{
    const QRect i = a.intersected(b);
    return i.isEmpty() ? 0 : qint64(i.width()) * i.height();
}

// What a candidate layout costs, compared in this order: covering a control
// that must stay uncovered, covering each other where a column would hold
// them, covering controls, covering the anchor, hiding each other's title
// bars or buttons, covering each other, height given up, being away from the
// anchor's side, on the other side than preferred, the anchor moved.
struct Cost
{
    int keptCovered = 0;
    bool overColumnFits = false;
    int controlsCovered = 0;
    qint64 anchorOverlap = 0;
    int hidden = 0;
    qint64 dockedOverlap = 0;
    qint64 shrunk = 0;
    qint64 displacement = 0;
    int flips = 0;
    int anchorMove = 0;

    bool operator<(const Cost &o) const
    {
        return std::tie(keptCovered, overColumnFits, controlsCovered, anchorOverlap, hidden, dockedOverlap, shrunk,
                        displacement, flips, anchorMove)
             < std::tie(o.keptCovered, o.overColumnFits, o.controlsCovered, o.anchorOverlap, o.hidden,
                        o.dockedOverlap, o.shrunk, o.displacement, o.flips, o.anchorMove);
    }
};

// The height a column of these frames takes, each gap pixels below the one
// above it (as a window beside the anchor starts gap pixels after its edge).
int columnHeight(const QList<Item> &items, const QList<int> &heights, const QList<int> &order)
{
    int total = 0;
    for (int k = 0; k < order.size(); ++k)
        total += heights.at(order.at(k)) + (k > 0 ? items.at(order.at(k)).gap - 1 : 0);
    return total;
}

// The items in one column beside the anchor at anchorX, in `order` from the
// top: on the right each starts gap pixels after the anchor's edge, on the
// left each ends gap pixels before it; each pushed in from the screen's edge
// as far as it takes to show wholly. The column's top is aligned with the
// anchor's as far as the screen allows. Taller than the screen, each gives up
// height in proportion to what it has above its minimum; where even that is
// not enough, the lower ones reach up behind the upper to stay on the
// screen (the latest docked, at the top, is kept above). Frames in the
// items' order.
QList<QRect> column(const QRect &anchorFrame, int anchorX, const QList<Item> &items, const QList<QSize> &sizes,
                    const QList<int> &minHeights, const QList<int> &order, bool right, const QRect &a)
{
    QList<int> heights;
    for (const QSize &s : sizes)
        heights << s.height();
    const int excess = columnHeight(items, heights, order) - a.height();
    if (excess > 0) {
        qint64 slack = 0;
        for (int i = 0; i < items.size(); ++i)
            slack += heights.at(i) - minHeights.at(i);
        const qint64 give = std::min<qint64>(excess, slack);
        qint64 given = 0;
        for (int i = 0; i < items.size() && slack > 0; ++i) {
            const qint64 part = give * (heights.at(i) - minHeights.at(i)) / slack;
            heights[i] -= int(part);
            given += part;
        }
        // What the rounding left, a pixel at a time from the top.
        for (int k = 0; given < give; k = (k + 1) % int(order.size())) {
            const int i = order.at(k);
            if (heights.at(i) > minHeights.at(i)) {
                --heights[i];
                ++given;
            }
        }
    }
    const int total = columnHeight(items, heights, order);
    int y = total > a.height() ? a.top() : std::clamp(anchorFrame.top(), a.top(), a.bottom() + 1 - total);
    QList<QRect> frames(items.size());
    for (int k = 0; k < order.size(); ++k) {
        const int i = order.at(k);
        const int w = sizes.at(i).width();
        const int gap = items.at(i).gap;
        if (k > 0)
            y += gap - 1;
        const int top = std::max(a.top(), std::min(y, a.bottom() + 1 - heights.at(i)));
        const int x = right ? anchorX + anchorFrame.width() - 1 + gap : anchorX - gap - w;
        frames[i] = QRect(QPoint(std::clamp(x, a.left(), a.right() + 1 - w), top), QSize(w, heights.at(i)));
        y = top + heights.at(i);
    }
    return frames;
}

// The controls a frame covers, one bit per control.
using ControlSet = std::vector<quint64>;

ControlSet coveredBy(const QRect &frame, const QRect &anchor, const QList<Control> &controls)
{
    ControlSet set((controls.size() + 63) / 64, 0);
    for (int c = 0; c < controls.size(); ++c)
        if (frame.intersects(controls.at(c).rect.translated(anchor.topLeft())))
            set[c / 64] |= quint64(1) << (c % 64);
    return set;
}

// One place a window may take: its left edge and what it covers there.
struct Spot
{
    int x = 0;
    ControlSet covers;
    qint64 anchorOverlap = 0;
};

// The part of the item's frame another may cover.
QRect coverableIn(const Item &item, const QRect &frame)
{
    return item.mayBeCovered ? frame.marginsRemoved(item.coverable) : QRect();
}

// How many of the frames, stacked in this order (the lowest first), hide a
// part of one below them that is not to be covered.
int hiddenBy(const QList<Item> &items, const QList<QRect> &frames, const QList<int> &stacking)
{
    int n = 0;
    for (int k = 0; k < stacking.size(); ++k)
        for (int below = 0; below < k; ++below)
            n += MCsDockPlacement::hides(frames.at(stacking.at(k)), items.at(stacking.at(below)),
                                         frames.at(stacking.at(below)));
    return n;
}

bool isControl(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const CustomToolBtn *>(w);
}
} // namespace

MCsDockPlacement::Layout MCsDockPlacement::arrange(const QRect &anchorFrame, const QList<Item> &items,
                                                    const QRect &available, Mode mode,
                                                    const QList<Control> &controls)
{
    if (mode == Mode::Settling) {
        const Layout staying = arrange(anchorFrame, items, available, Mode::Following, controls);
        return staying.sideBySide ? staying : arrange(anchorFrame, items, available, Mode::Opening, controls);
    }
    const bool anchorMayMove = mode == Mode::Opening;
    const QRect &a = available;
    const bool bounded = a.isValid();
    const int n = int(items.size());
    QList<QSize> sizes;
    QList<int> tops;
    QList<int> minHeights;
    for (const Item &item : items) {
        const QSize s = bounded ? item.frameSize.boundedTo(a.size()) : item.frameSize;
        sizes << s;
        tops << (bounded ? std::clamp(anchorFrame.top(), a.top(), a.bottom() - s.height() + 1) : anchorFrame.top());
        const int least = item.minimumFrameSize.isEmpty() ? s.height() : item.minimumFrameSize.height();
        minHeights << std::clamp(least, 1, s.height());
    }
    const unsigned preferred = preferredSides(items);
    // The later docked are kept above the earlier, unless the other way
    // round hides less of them.
    QList<int> laterAbove;
    for (int i = 0; i < n; ++i)
        laterAbove << i;
    if (!bounded || n == 0)
        return {anchorFrame.topLeft(), strip(anchorFrame, anchorFrame.left(), items, sizes, tops, preferred), true,
                laterAbove};
    QList<QList<int>> stackings{laterAbove};
    if (n == 2)
        stackings << QList<int>{1, 0};

    QList<unsigned> sideChoices;
    if (n <= kMaxSideChoices) {
        for (unsigned sides = 0; sides < (1u << n); ++sides)
            sideChoices << sides;
    } else {
        sideChoices << preferred;
    }

    // In one column the latest docked stands at the top: it is kept above
    // the others, so where the column is too tall for the screen it covers
    // the title bar of the one below rather than lose its own lowest row.
    // columnFits: the screen's height holds them so at their minimums.
    QList<QList<int>> columnOrders;
    bool columnFits = false;
    if (n >= 2 && n <= kMaxStackedWindows) {
        QList<int> latestFirst;
        for (int i = n - 1; i >= 0; --i)
            latestFirst << i;
        columnOrders << latestFirst;
        columnFits = columnHeight(items, minHeights, latestFirst) <= a.height();
    }
    int columnWidth = 0;
    for (const QSize &s : sizes)
        columnWidth = std::max(columnWidth, s.width());

    // Where the anchor may go: where it is; when it may move, also where it
    // makes just enough room on either side for each choice of sides or for
    // a column, and the screen's edges.
    const int w = anchorFrame.width();
    QList<int> anchorXs{anchorFrame.left()};
    if (anchorMayMove && w <= a.width()) {
        const int lowest = a.left();
        const int highest = a.right() + 1 - w;
        const auto addX = [&](int x) {
            x = std::clamp(x, lowest, highest);
            if (!anchorXs.contains(x))
                anchorXs << x;
        };
        addX(anchorFrame.left());
        addX(lowest);
        addX(highest);
        for (unsigned sides : sideChoices) {
            addX(a.left() + sideWidth(items, sizes, sides, false));
            addX(a.right() + 1 - sideWidth(items, sizes, sides, true) - w);
        }
        if (!columnOrders.isEmpty()) {
            const int gap = items.first().gap;
            addX(a.left() + columnWidth + gap);
            addX(a.right() + 1 - (columnWidth + gap - 1) - w);
        }
    }

    ControlSet kept((controls.size() + 63) / 64, 0);
    for (int c = 0; c < controls.size(); ++c)
        if (controls.at(c).keepUncovered)
            kept[c / 64] |= quint64(1) << (c % 64);

    Cost best;
    bool found = false;
    Layout result;
    for (const int ax : anchorXs) {
        const QRect anchor(QPoint(ax, anchorFrame.top()), anchorFrame.size());
        QList<QList<QRect>> beside;
        for (unsigned sides : sideChoices)
            beside << strip(anchorFrame, ax, items, sizes, tops, sides);

        // The cost of frames whose covered controls and cover of the anchor
        // are already summed up in cost.
        const auto consider = [&](Cost cost, const ControlSet &covered, const QList<QRect> &frames) {
            cost.anchorMove = std::abs(ax - anchorFrame.left());
            for (size_t word = 0; word < covered.size(); ++word) {
                cost.keptCovered += __builtin_popcountll(covered[word] & kept[word]);
                cost.controlsCovered += __builtin_popcountll(covered[word] & ~kept[word]);
            }
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < i; ++j)
                    cost.dockedOverlap += overlapArea(frames.at(i), frames.at(j));
                cost.shrunk += sizes.at(i).height() - frames.at(i).height();
            }
            cost.overColumnFits = columnFits && cost.dockedOverlap > 0;
            const QList<int> *stacking = &stackings.first();
            cost.hidden = cost.dockedOverlap > 0 ? hiddenBy(items, frames, *stacking) : 0;
            for (int k = 1; k < stackings.size() && cost.hidden > 0; ++k) {
                const int hidden = hiddenBy(items, frames, stackings.at(k));
                if (hidden < cost.hidden) {
                    cost.hidden = hidden;
                    stacking = &stackings.at(k);
                }
            }
            // Measured from the nearest way of standing beside the anchor.
            bool firstSides = true;
            for (int k = 0; k < sideChoices.size(); ++k) {
                qint64 away = 0;
                for (int i = 0; i < n; ++i)
                    away += std::abs(frames.at(i).left() - beside.at(k).at(i).left())
                          + std::abs(frames.at(i).top() - beside.at(k).at(i).top());
                const int f = flips(sideChoices.at(k), preferred, n);
                if (firstSides || std::tie(away, f) < std::tie(cost.displacement, cost.flips)) {
                    cost.displacement = away;
                    cost.flips = f;
                    firstSides = false;
                }
            }
            if (!found || cost < best) {
                found = true;
                best = cost;
                result = {anchor.topLeft(), frames, cost.anchorOverlap == 0 && cost.dockedOverlap == 0, *stacking};
            }
        };

        // One above the other in a column on either side.
        for (const bool right : {true, false})
            for (const QList<int> &order : std::as_const(columnOrders)) {
                const QList<QRect> frames = column(anchorFrame, ax, items, sizes, minHeights, order, right, a);
                Cost cost;
                ControlSet covered(kept.size(), 0);
                for (const QRect &f : frames) {
                    const ControlSet c = coveredBy(f, anchor, controls);
                    for (size_t word = 0; word < covered.size(); ++word)
                        covered[word] |= c[word];
                    cost.anchorOverlap += overlapArea(f, anchor);
                }
                consider(cost, covered, frames);
            }

        // Too tall for a column: one beside the anchor over the part of the
        // other that may be covered (its list), shrunk to that part's height
        // where it must be and may; the other at the screen's edge, its top
        // aligned with the anchor's as far as the screen allows.
        if (n == 2)
            for (const bool right : {true, false})
                for (int front = 0; front < 2; ++front) {
                    const int back = 1 - front;
                    if (!items.at(back).mayBeCovered)
                        continue;
                    const QSize bs = sizes.at(back);
                    const QRect backFrame(QPoint(right ? a.right() + 1 - bs.width() : a.left(), tops.at(back)), bs);
                    const QRect part = coverableIn(items.at(back), backFrame);
                    const int height = std::min(sizes.at(front).height(), part.height());
                    if (height < minHeights.at(front))
                        continue;
                    const int w = sizes.at(front).width();
                    const int x = right ? ax + anchorFrame.width() - 1 + items.at(front).gap
                                        : ax - items.at(front).gap - w;
                    QList<QRect> frames(2);
                    frames[back] = backFrame;
                    frames[front] = QRect(QPoint(std::clamp(x, a.left(), a.right() + 1 - w), part.top()),
                                          QSize(w, height));
                    Cost cost;
                    ControlSet covered(kept.size(), 0);
                    for (const QRect &f : frames) {
                        const ControlSet c = coveredBy(f, anchor, controls);
                        for (size_t word = 0; word < covered.size(); ++word)
                            covered[word] |= c[word];
                        cost.anchorOverlap += overlapArea(f, anchor);
                    }
                    consider(cost, covered, frames);
                }

        // Each window's places: beside the anchor on either side, pushed in
        // from the screen's edge, at the screen's edges, just clear of a
        // control; all wholly on the screen.
        std::vector<std::vector<Spot>> spots(n);
        for (int i = 0; i < n; ++i) {
            const int width = sizes.at(i).width();
            std::vector<int> xs;
            const auto add = [&](int x) {
                x = std::clamp(x, a.left(), a.right() + 1 - width);
                if (std::find(xs.begin(), xs.end(), x) == xs.end())
                    xs.push_back(x);
            };
            for (int k = 0; k < sideChoices.size(); ++k) {
                add(beside.at(k).at(i).left());
                add(pushedIn(beside.at(k), sideChoices.at(k), a).at(i).left());
            }
            add(a.left());
            add(a.right() + 1 - width);
            if (n <= kMaxWindowsClearingControls)
                for (const Control &c : controls) {
                    add(ax + c.rect.right() + 1);
                    add(ax + c.rect.left() - width);
                }
            for (int x : xs) {
                const QRect frame(QPoint(x, tops.at(i)), sizes.at(i));
                spots[i].push_back(Spot{x, coveredBy(frame, anchor, controls), overlapArea(frame, anchor)});
            }
        }

        // Every combination of places.
        std::vector<size_t> at(n, 0);
        for (;;) {
            Cost cost;
            ControlSet covered(kept.size(), 0);
            QList<QRect> frames;
            for (int i = 0; i < n; ++i) {
                const Spot &s = spots[i][at[i]];
                for (size_t word = 0; word < covered.size(); ++word)
                    covered[word] |= s.covers[word];
                cost.anchorOverlap += s.anchorOverlap;
                frames << QRect(QPoint(s.x, tops.at(i)), sizes.at(i));
            }
            consider(cost, covered, frames);
            int i = 0;
            while (i < n && ++at[i] == spots[i].size())
                at[i++] = 0;
            if (i == n)
                break;
        }
    }
    return result;
}

QList<MCsDockPlacement::Control> MCsDockPlacement::controlsOf(const QWidget *anchor, const QMargins &frameMargins)
{
    QList<Control> out;
    if (!anchor)
        return out;
    // From the anchor's client area to its frame.
    const QPoint offset(frameMargins.left(), frameMargins.top());
    const QList<QWidget *> widgets = anchor->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (!isControl(w) || !w->isVisibleTo(anchor) || w->isWindow())
            continue;
        bool keep = false;
        bool inner = false; // part of another control (a spin box's field) or of another window
        for (const QWidget *p = w; p && p != anchor; p = p->parentWidget()) {
            keep = keep || p->property(kKeepUncovered).toBool();
            if (p != w && (isControl(p) || p->isWindow()))
                inner = true;
        }
        if (inner)
            continue;
        out << Control{QRect(w->mapTo(anchor, QPoint(0, 0)) + offset, w->size()), keep};
    }
    return out;
}

bool MCsDockPlacement::coverableOf(const QWidget *window, const QMargins &frameMargins, QMargins *coverable)
{
    if (!window)
        return false;
    const QWidget *part = nullptr;
    for (const QWidget *w : window->findChildren<QWidget *>())
        if (w->property(kMayBeCovered).toBool() && w->isVisibleTo(window) && w->window() == window) {
            part = w;
            break;
        }
    if (!part)
        return false;
    // In the frame's coordinates: the title bar and borders around the client.
    const QPoint offset(frameMargins.left(), frameMargins.top());
    const QRect frame(QPoint(0, 0), window->size().grownBy(frameMargins));
    QList<QRect> buttons;
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(window) && b->window() == window)
            buttons << QRect(b->mapTo(window, QPoint(0, 0)) + offset, b->size());
    QRect r(part->mapTo(window, QPoint(0, 0)) + offset, part->size());
    const auto clear = [&](const QRect &strip) {
        return std::none_of(buttons.begin(), buttons.end(), [&](const QRect &b) { return b.intersects(strip); });
    };
    // Out to the frame's edge wherever only margins lie between (never over
    // the title bar: the client's top is as far up as it goes).
    if (clear(QRect(QPoint(frame.left(), r.top()), QPoint(r.left() - 1, r.bottom()))))
        r.setLeft(frame.left());
    if (clear(QRect(QPoint(r.right() + 1, r.top()), QPoint(frame.right(), r.bottom()))))
        r.setRight(frame.right());
    if (clear(QRect(QPoint(r.left(), offset.y()), QPoint(r.right(), r.top() - 1))))
        r.setTop(offset.y());
    if (clear(QRect(QPoint(r.left(), r.bottom() + 1), QPoint(r.right(), frame.bottom()))))
        r.setBottom(frame.bottom());
    *coverable = QMargins(r.left() - frame.left(), r.top() - frame.top(), frame.right() - r.right(),
                          frame.bottom() - r.bottom());
    return true;
}

bool MCsDockPlacement::hides(const QRect &upper, const Item &item, const QRect &lower)
{
    const QRect overlap = upper.intersected(lower);
    return !overlap.isEmpty() && !coverableIn(item, lower).contains(overlap);
}

QMargins MCsDockPlacement::frameMargins(const QWidget *window)
{
    if (!window)
        return QMargins();
    const QRect f = window->frameGeometry();
    const QRect g = window->geometry();
    const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    // Qt on X sometimes reports a frame read while the window manager was
    // still making or moving it: one that does not hold the window (1x1), or
    // one with its title bar at the bottom (the frame's corner left at the
    // window's). Such a frame is not known.
    if (!f.contains(g) || m.top() < m.bottom())
        return QMargins();
    return m;
}

void MCsDockPlacement::dock(QWidget *window, QWidget *anchor, bool preferRight, int gap, bool anchorMayMove)
{
    if (!window || !anchor)
        return;
    MCsDockGroup::of(anchor)->place(window, preferRight, gap, anchorMayMove ? Mode::Opening : Mode::Following);
}
