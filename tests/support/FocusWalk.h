// Walking a window's Tab stops with real key presses, the order a reader
// expects from the screen, and whether a stop shows that it has the focus.
// GUI thread only.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <QtTest>

#include <algorithm>

namespace focuswalk {

// The widget that owns the focus: a spin box's or an editable combo box's
// inner line edit, which hands its focus to the box, stands for the box.
inline QWidget *stopOf(QWidget *w)
{
    while (w && !w->isWindow() && w->focusProxy() && w->focusProxy() == w->parentWidget())
        w = w->parentWidget();
    return w;
}

// A name for messages: the object name, else the class and the row's label.
inline QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("(none)");
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString label;
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        label = button->text();
    for (const QWidget *p = w->parentWidget(); p && label.isEmpty(); p = p->parentWidget())
        if (auto *form = qobject_cast<QFormLayout *>(p->layout()))
            if (auto *l = qobject_cast<QLabel *>(form->labelForField(const_cast<QWidget *>(w))))
                label = l->text();
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), label);
}

inline QStringList describeAll(const QList<QWidget *> &list)
{
    QStringList out;
    for (const QWidget *w : list)
        out << describe(w);
    return out;
}

// Every widget under `root` that Tab can stop on now: it takes focus by
// Tab, is shown and enabled, and hands its focus to no other widget (a tab
// widget's stop is its tab bar, a spin box's inner edit is not one).
inline QList<QWidget *> tabStops(QWidget *root)
{
    QList<QWidget *> out;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(root->window()) || !w->isEnabled()
            || w->focusProxy())
            continue;
        out << w;
    }
    return out;
}

// Reading order: rows from top to bottom, left to right within a row. Two
// widgets share a row when the middle of one lies within the other's height.
// Positions are taken in `frame`'s coordinates.
inline QList<QWidget *> readingOrder(QList<QWidget *> widgets, QWidget *frame)
{
    auto rect = [frame](QWidget *w) { return QRect(w->mapTo(frame, QPoint(0, 0)), w->size()); };
    std::sort(widgets.begin(), widgets.end(),
              [&](QWidget *a, QWidget *b) { return rect(a).center().y() < rect(b).center().y(); });
    QList<QWidget *> out;
    int i = 0;
    while (i < widgets.size()) {
        const QRect first = rect(widgets[i]);
        int j = i + 1;
        while (j < widgets.size() && rect(widgets[j]).center().y() <= first.bottom()
               && rect(widgets[j]).top() <= first.center().y())
            ++j;
        QList<QWidget *> row = widgets.mid(i, j - i);
        std::sort(row.begin(), row.end(), [&](QWidget *a, QWidget *b) { return rect(a).left() < rect(b).left(); });
        out << row;
        i = j;
    }
    return out;
}

struct Walk
{
    QList<QWidget *> stops;      // in the order Tab reached them, the start first
    QList<QImage> focusedLooks;  // each stop's picture while it had the focus
    bool cameBack = false;       // Tab came round to the start again
};

// Presses Tab on whatever has the focus, from `start` on, until the focus
// comes back to `start` (or after `limit` presses); every stop is pictured
// while it has the focus.
inline Walk walkTabStops(QWidget *start, int limit = 200)
{
    Walk walk;
    start->setFocus(Qt::TabFocusReason);
    if (!QTest::qWaitFor([start] { return stopOf(QApplication::focusWidget()) == start; }, 5000))
        return walk;
    for (int i = 0; i < limit; ++i) {
        QWidget *now = stopOf(QApplication::focusWidget());
        if (i > 0 && now == start) {
            walk.cameBack = true;
            // Pictured again: some styles draw the focus only once it came by key.
            walk.focusedLooks[0] = start->grab().toImage();
            break;
        }
        // A date-time edit takes Tab through its sections first: one stop.
        if (walk.stops.isEmpty() || walk.stops.last() != now) {
            walk.stops << now;
            walk.focusedLooks << (now ? now->grab().toImage() : QImage());
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return walk;
}

// Pixels that differ clearly between two pictures of one widget: by more
// than 40 of 255 in some colour channel. A hint of a frame in the colour
// around it does not count.
inline int clearlyChangedPixels(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size())
        return x.width() * x.height();
    int changed = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            if (qAbs(qRed(p) - qRed(q)) > 40 || qAbs(qGreen(p) - qGreen(q)) > 40 || qAbs(qBlue(p) - qBlue(q)) > 40)
                ++changed;
        }
    return changed;
}

// Whether `w` looks clearly different with the focus than without: its
// picture while focused against its picture now that the focus is
// elsewhere; a frame or a cursor of a dozen pixels or more.
inline bool showsFocus(QWidget *w, const QImage &focused)
{
    constexpr int kEnoughPixels = 12;
    if (!w || stopOf(QApplication::focusWidget()) == w || focused.isNull())
        return false;
    const QImage unfocused = w->grab().toImage();
    return clearlyChangedPixels(focused, unfocused) >= kEnoughPixels;
}

// Every stop of the walk, pictured again with the focus elsewhere: the ones
// that look the same as with the focus. The stop that has the focus now is
// pictured after one more Tab.
inline QList<QWidget *> stopsWithoutVisibleFocus(const Walk &walk)
{
    QList<QWidget *> out;
    int focusedNow = -1;
    for (int i = 0; i < walk.stops.size(); ++i) {
        QWidget *w = walk.stops[i];
        if (w == stopOf(QApplication::focusWidget())) {
            focusedNow = i;
            continue;
        }
        if (!showsFocus(w, walk.focusedLooks[i]))
            out << w;
    }
    if (focusedNow >= 0 && walk.stops.size() > 1) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (!showsFocus(walk.stops[focusedNow], walk.focusedLooks[focusedNow]))
            out << walk.stops[focusedNow];
    }
    return out;
}

// Both orders side by side, for a failure's message.
inline QString differenceText(const QList<QWidget *> &got, const QList<QWidget *> &expected)
{
    return QStringLiteral("\n  Tab went: %1\n  screen reads: %2")
        .arg(describeAll(got).join(QLatin1String(" > ")), describeAll(expected).join(QLatin1String(" > ")));
}

// `list` turned round so that it begins at `first` (unchanged when absent).
inline QList<QWidget *> startingAt(const QList<QWidget *> &list, QWidget *first)
{
    const int at = list.indexOf(first);
    if (at <= 0)
        return list;
    return list.mid(at) + list.mid(0, at);
}

} // namespace focuswalk
