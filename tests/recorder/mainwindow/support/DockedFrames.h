// What the windows docked beside the main window hide, by their real frames
// (a window manager's title bars included) and, on an X server, their real
// stacking: used by the window's tests and by the docking pictures' program.
// Header-only; GUI thread.
#pragma once

#include "recorder/widgets/MCsDockPlacement.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QStringList>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace dockedframes {

inline QString show(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

template <typename T>
using XReply = std::unique_ptr<T, decltype(&std::free)>;

inline xcb_connection_t *xConnection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

inline xcb_window_t xRoot(xcb_connection_t *c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

// The top-level X window holding the widget's window: a window manager's
// frame, or the window itself where none has framed it.
inline xcb_window_t xTopLevel(xcb_connection_t *c, const QWidget *w)
{
    const xcb_window_t root = xRoot(c);
    xcb_window_t id = xcb_window_t(w->winId());
    for (;;) {
        const XReply<xcb_query_tree_reply_t> up(xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr), &std::free);
        if (!up || up->parent == root || up->parent == XCB_WINDOW_NONE)
            return id;
        id = up->parent;
    }
}

// Whether a window manager has put the window into a frame of its own
// (always true without X).
inline bool xFramed(const QWidget *w)
{
    xcb_connection_t *c = xConnection();
    return !c || xTopLevel(c, w) != xcb_window_t(w->winId());
}

// The window's frame as the X server has it (title bar and borders
// included): Qt 6.4 may keep a window's frame margins at none when the
// window manager framed it between two of Qt's looks. frameGeometry()
// without X.
inline QRect frameOf(const QWidget *w)
{
    xcb_connection_t *c = xConnection();
    if (!c)
        return w->frameGeometry();
    const XReply<xcb_get_geometry_reply_t> g(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, xTopLevel(c, w)), nullptr), &std::free);
    if (!g)
        return w->frameGeometry();
    return QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
}

// The windows' places in the X server's stacking order, the lowest first
// (each by the top-level window holding it); empty without X.
inline QList<int> xStacking(const QList<QWidget *> &windows)
{
    xcb_connection_t *c = xConnection();
    if (!c)
        return {};
    const XReply<xcb_query_tree_reply_t> top(xcb_query_tree_reply(c, xcb_query_tree(c, xRoot(c)), nullptr),
                                             &std::free);
    if (!top)
        return {};
    const xcb_window_t *children = xcb_query_tree_children(top.get());
    const int count = xcb_query_tree_children_length(top.get());
    QList<int> out;
    for (const QWidget *w : windows)
        out << int(std::find(children, children + count, xTopLevel(c, w)) - children);
    return out;
}

// A widget's rectangle on the screen.
inline QRect globalRect(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// What is hidden: a docked frame not wholly on the screen's available area;
// any control of the main window under a docked window (they stay above it);
// the title bar or a button of a docked window under a docked window kept
// above it. Without the X server's stacking either may be the upper one.
inline QStringList hiddenParts(QWidget *main, const QList<QWidget *> &docked,
                               const QHash<const QWidget *, QString> &names)
{
    QStringList out;
    const QRect avail = main->screen()->availableGeometry();
    // The controls by the window's client area, where they are.
    const QRect client = main->geometry();
    const QList<MCsDockPlacement::Control> controls = MCsDockPlacement::controlsOf(main, QMargins());
    for (const QWidget *d : docked) {
        const QRect f = frameOf(d);
        if (!avail.contains(f))
            out << QStringLiteral("%1 at %2 not wholly on the screen %3").arg(names.value(d), show(f), show(avail));
        for (const MCsDockPlacement::Control &c : controls) {
            const QRect control = c.rect.translated(client.topLeft());
            if (f.intersects(control)) {
                const QWidget *under = main->childAt(main->mapFromGlobal(control.center()));
                out << QStringLiteral("%1 at %2 over the window's %3 at %4")
                           .arg(names.value(d), show(f), under ? under->objectName() : QStringLiteral("?"),
                                show(control));
            }
        }
    }
    const QList<int> stacking = xStacking(docked);
    for (int lower = 0; lower < docked.size(); ++lower)
        for (int upper = 0; upper < docked.size(); ++upper) {
            if (upper == lower || (!stacking.isEmpty() && stacking.at(upper) < stacking.at(lower)))
                continue;
            const QWidget *u = docked.at(upper);
            const QWidget *l = docked.at(lower);
            const QRect over = frameOf(u);
            const QRect title(frameOf(l).topLeft(), QPoint(frameOf(l).right(), l->geometry().top() - 1));
            if (title.isValid() && over.intersects(title))
                out << QStringLiteral("the %1's title bar %2 under the %3 at %4")
                           .arg(names.value(l), show(title), names.value(u), show(over));
            for (const QAbstractButton *b : l->findChildren<QAbstractButton *>()) {
                const QRect r = globalRect(b);
                if (b->isVisible() && b->window() == l && over.intersects(r))
                    out << QStringLiteral("the %1's %2 at %3 under the %4 at %5")
                               .arg(names.value(l), b->objectName(), show(r), names.value(u), show(over));
            }
        }
    return out;
}

} // namespace dockedframes
