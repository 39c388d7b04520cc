#include "recorder/widgets/MCsDockGroup.h"

#include "recorder/widgets/MCsDockPlacement.h"
#include "recorder/widgets/MCsScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {
constexpr const char *kGroupName = "MCsDockGroup";
// How long the windows stay where the window manager last reported them
// before the group checks they are where it put them.
constexpr int kSettleMs = 300;
// How long after the group has placed a window a report of it elsewhere is
// taken for the window manager's late report of an earlier request; later,
// a docked window moved elsewhere was moved by the user, and stays.
constexpr qint64 kLateReportMs = 3000;
// How many of the group's latest requests for a window are remembered: the
// window manager's late reports are of the last few.
constexpr int kRememberedRequests = 8;
} // namespace

MCsDockGroup::MCsDockGroup(QWidget *anchor)
    : QObject(anchor)
    , m_anchor(anchor)
{
    setObjectName(QLatin1String(kGroupName));
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    // The windows go back to the places the last layout gave them, not to
    // a new layout: the timer may fire while a child of the anchor is being
    // deleted (a dialog's audio source runs the event loop as it goes), and
    // a placement walks the anchor's children.
    connect(&m_settle, &QTimer::timeout, this, [this] {
        putBack();
        // Activated late on a busy machine, a window just opened was raised
        // by the window manager after the group restacked them.
        postRestack();
    });
}

MCsDockGroup *MCsDockGroup::of(QWidget *anchor)
{
    auto *group = anchor->findChild<MCsDockGroup *>(QLatin1String(kGroupName), Qt::FindDirectChildrenOnly);
    return group ? group : new MCsDockGroup(anchor);
}

void MCsDockGroup::release(QWidget *anchor)
{
    delete anchor->findChild<MCsDockGroup *>(QLatin1String(kGroupName), Qt::FindDirectChildrenOnly);
}

void MCsDockGroup::place(QWidget *window, bool preferRight, int gap, MCsDockPlacement::Mode mode)
{
    if (!window || !window->isVisible())
        return;
    // Windows gone since they were last placed.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return !e.window; }),
                    m_entries.end());
    int index = 0;
    while (index < m_entries.size() && m_entries.at(index).window != window)
        ++index;
    if (index == m_entries.size()) {
        QSize own = window->size();
        for (auto it = m_ownSizes.begin(); it != m_ownSizes.end();) {
            if (!it->first) {
                it = m_ownSizes.erase(it);
                continue;
            }
            if (it->first == window)
                own = it->second;
            ++it;
        }
        m_entries.append(Entry{window, preferRight, gap, QMargins(), own, window->size(), window->minimumSize()});
        // Just shown: the window manager frames it and may report it moved.
        m_entries.last().sincePlaced.start();
        window->installEventFilter(this);
        m_settle.start();
    } else {
        m_entries[index].preferRight = preferRight;
        m_entries[index].gap = gap;
    }
    placeAll(mode);
    // The windows raise themselves after they are placed, whatever their
    // order; they go back into the layout's order once that is done.
    postRestack();
}

void MCsDockGroup::postRestack()
{
    if (!m_restackPosted) {
        m_restackPosted = true;
        QTimer::singleShot(0, this, &MCsDockGroup::restack);
    }
}

QMargins MCsDockGroup::marginsOf(QWidget *window)
{
    const QMargins now = MCsDockPlacement::frameMargins(window);
    for (auto it = m_seenMargins.begin(); it != m_seenMargins.end();) {
        if (!it->first) {
            it = m_seenMargins.erase(it);
            continue;
        }
        if (it->first == window) {
            if (!now.isNull())
                it->second = now;
            return it->second;
        }
        ++it;
    }
    if (!now.isNull()) {
        m_seenMargins.append({window, now});
        return now;
    }
    return window == m_anchor ? now : anchorMargins();
}

QMargins MCsDockGroup::anchorMargins() { return marginsOf(m_anchor); }

void MCsDockGroup::placeAll(MCsDockPlacement::Mode mode)
{
    // A window the user moved elsewhere stays where it was put: neither
    // placed nor made room for.
    QList<Entry *> placed;
    for (Entry &e : m_entries)
        if (e.window && e.window->isVisible() && !e.movedByUser)
            placed << &e;
    if (placed.isEmpty())
        return;
    // Only windows sharing a column are shrunk below their own size.
    const bool together = placed.size() > 1;
    QScreen *screen = m_anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    QList<MCsDockPlacement::Item> items;
    // Each window's room on the screen and the least it may be standing alone.
    QList<QSize> rooms;
    QList<QSize> alone;
    for (Entry *e : std::as_const(placed)) {
        // By the frame: a window manager adds a title bar and borders.
        e->margins = marginsOf(e->window);
        const QSize frameExtra(e->margins.left() + e->margins.right(), e->margins.top() + e->margins.bottom());
        rooms << (available.isValid() ? MCsScreenFit::room(frameExtra, available) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        alone << minimumOf(e->window, e->ownMinimum, false, rooms.last());
        // Its own size, and never less than it needs (a language's longer texts).
        const QSize own = e->ownSize.expandedTo(alone.last());
        const QSize least = minimumOf(e->window, e->ownMinimum, together, rooms.last()).boundedTo(own);
        MCsDockPlacement::Item item{own.grownBy(e->margins), e->preferRight, e->gap, least.grownBy(e->margins)};
        item.mayBeCovered = MCsDockPlacement::coverableOf(e->window, e->margins, &item.coverable);
        items << item;
    }
    const QMargins am = anchorMargins();
    const QList<MCsDockPlacement::Control> controls = MCsDockPlacement::controlsOf(m_anchor, am);
    const QRect anchorFrame = m_anchor->geometry().marginsAdded(am);
    const MCsDockPlacement::Layout layout = MCsDockPlacement::arrange(anchorFrame, items, available, mode, controls);
    QList<QPointer<QWidget>> stacking;
    for (const int i : layout.stacking)
        stacking << placed.at(i)->window;
    // Stacked otherwise than before (one now stands over another's list):
    // raised in the new order once placed.
    if (stacking != m_stacking) {
        m_stacking = stacking;
        postRestack();
    }
    for (int i = 0; i < placed.size(); ++i) {
        QWidget *w = placed.at(i)->window;
        const QMargins &m = placed.at(i)->margins;
        const QRect &frame = layout.frames.at(i);
        // The client area inside that frame (a frame cut to the screen cuts it too).
        const QRect client = frame.marginsRemoved(m);
        placed.at(i)->givenSize = client.size();
        placed.at(i)->givenPos = client.topLeft();
        // A window that may be shorter in a column has its minimum lowered
        // before it is made shorter there, and raised again only once it has
        // its own size back (raising it first would resize it on its own).
        // Only a column with the others gives a window less than its own
        // minimum.
        const bool inColumn = together
                              && (client.height() < alone.at(i).height() || client.width() < alone.at(i).width());
        const bool shrinkable = w->property(MCsDockPlacement::kColumnMinimumSize).isValid();
        const QSize minimum = inColumn ? minimumOf(w, placed.at(i)->ownMinimum, true, rooms.at(i)) : alone.at(i);
        if (shrinkable && inColumn && w->minimumSize() != minimum)
            w->setMinimumSize(minimum);
        // The toolkit skips a request to where the window was last reported,
        // which on a busy machine may be a late report of an earlier
        // request: such a window is put back once the reports stop.
        if (w->geometry() != client)
            moveTo(*placed.at(i), client);
        if (shrinkable && !inColumn && w->minimumSize() != minimum)
            w->setMinimumSize(minimum);
    }
    // The anchor last: its move brings the docked windows' own follow-up,
    // which then finds everything in place.
    if (layout.anchor != anchorFrame.topLeft()) {
        m_anchor->setGeometry(QRect(layout.anchor, anchorFrame.size()).marginsRemoved(am));
        m_settle.start();
    }
}

void MCsDockGroup::moveTo(Entry &entry, const QRect &client)
{
    entry.window->setGeometry(client);
    entry.sincePlaced.start();
    entry.requested.removeAll(client.topLeft());
    entry.requested.append(client.topLeft());
    while (entry.requested.size() > kRememberedRequests)
        entry.requested.removeFirst();
}

void MCsDockGroup::putBack()
{
    for (Entry &e : m_entries) {
        if (!e.window || !e.window->isVisible() || e.movedByUser)
            continue;
        const QPoint at = e.window->geometry().topLeft();
        // Only a report of an earlier request: a window the window manager
        // keeps elsewhere (its own rules) is not pushed again and again.
        if (at != e.givenPos && e.requested.contains(at))
            moveTo(e, QRect(e.givenPos, e.givenSize));
    }
}

void MCsDockGroup::rememberOwnSize(QWidget *window, const QSize &size)
{
    for (auto &seen : m_ownSizes)
        if (seen.first == window) {
            seen.second = size;
            return;
        }
    m_ownSizes.append({window, size});
}

QSize MCsDockGroup::minimumOf(const QWidget *window, const QSize &ownMinimum, bool inColumn, const QSize &room)
{
    const QVariant column = window->property(MCsDockPlacement::kColumnMinimumSize);
    // Only a window that may be shorter in a column has its minimum lowered
    // by the group: any other's is read as it stands now.
    const QSize own = column.isValid() ? ownMinimum : window->minimumSize();
    const QSize least = inColumn && column.isValid() ? column.toSize().boundedTo(own) : own;
    // A minimum taller than the screen would have it cut by the screen's
    // edge; one below what the layout needs would squeeze the contents (a
    // language's longer texts widen it).
    return least.boundedTo(room).expandedTo(window->minimumSizeHint());
}

void MCsDockGroup::restack()
{
    m_restackPosted = false;
    for (const QPointer<QWidget> &w : std::as_const(m_stacking))
        if (w && w->isVisible())
            w->raise();
    // A box the user has to answer stays above them: a window opened or
    // placed while it is open (the player with the files of a recording
    // whose end the box tells) never hides it.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        modal->raise();
}

bool MCsDockGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        // Framed by the window manager since it was placed (or framed
        // otherwise than estimated): placed again by its real frame.
        for (Entry &e : m_entries)
            if (e.window == watched && e.window->isVisible()) {
                // Resized to neither size the group gave it: the user's own.
                if (event->type() == QEvent::Resize && e.window->size() != e.givenSize
                    && e.window->size() != e.ownSize) {
                    e.ownSize = e.window->size();
                    e.givenSize = e.ownSize;
                }
                // Reported elsewhere than the group put it: soon after the
                // group placed the windows, the window manager's late report
                // of an earlier request (checked again once the reports have
                // stopped); later, the user's move, which the window keeps.
                if (event->type() == QEvent::Move && !e.movedByUser
                    && e.window->geometry().topLeft() != e.givenPos) {
                    if (e.sincePlaced.elapsed() < kLateReportMs
                        || e.requested.contains(e.window->geometry().topLeft()))
                        m_settle.start();
                    else
                        e.movedByUser = true;
                }
                const QMargins now = MCsDockPlacement::frameMargins(e.window);
                if (!now.isNull() && now != e.margins)
                    QTimer::singleShot(0, this, [this] { placeAll(MCsDockPlacement::Mode::Following); });
                break;
            }
    }
    if (event->type() == QEvent::WindowActivate) {
        // Activated as it opens, it was raised by the window manager: back
        // into the layout's order (one may stand over its list). Later
        // activations are the user's: the window comes to the front.
        for (Entry &e : m_entries)
            if (e.window == watched && e.awaitingActivation) {
                e.awaitingActivation = false;
                postRestack();
                break;
            }
    }
    if (event->type() == QEvent::Hide) {
        for (int i = 0; i < m_entries.size(); ++i)
            if (m_entries.at(i).window == watched) {
                watched->removeEventFilter(this);
                // Standing alone again, it has its own minimum back.
                if (watched->property(MCsDockPlacement::kColumnMinimumSize).isValid()
                    && m_entries.at(i).window->minimumSize() != m_entries.at(i).ownMinimum)
                    m_entries.at(i).window->setMinimumSize(m_entries.at(i).ownMinimum);
                // Shown again, it comes at its own size, not one a column
                // had shrunk it to (a hidden window's size is not kept
                // reliably: the platform may still report the last one).
                rememberOwnSize(m_entries.at(i).window, m_entries.at(i).ownSize);
                m_entries.removeAt(i);
                // The others take the room it leaves, back beside the
                // anchor where they had to cover it, once the hide (perhaps
                // the window's own end) is over.
                if (!m_entries.isEmpty())
                    QTimer::singleShot(0, this, [this] { placeAll(MCsDockPlacement::Mode::Settling); });
                break;
            }
    }
    return QObject::eventFilter(watched, event);
}
