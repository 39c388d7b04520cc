#include "recorder/widgets/MCsDockGroup.h"

#include "recorder/widgets/MCsDockPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {
constexpr const char *kGroupName = "MCsDockGroup";
} // namespace

MCsDockGroup::MCsDockGroup(QWidget *anchor)
    : QObject(anchor)
    , m_anchor(anchor)
{
    setObjectName(QLatin1String(kGroupName));
}

MCsDockGroup *MCsDockGroup::of(QWidget *anchor)
{
    auto *group = anchor->findChild<MCsDockGroup *>(QLatin1String(kGroupName), Qt::FindDirectChildrenOnly);
    return group ? group : new MCsDockGroup(anchor);
}

void MCsDockGroup::place(QWidget *window, bool preferRight, int gap, bool anchorMayMove)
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
        m_entries.append(Entry{window, preferRight, gap});
        window->installEventFilter(this);
    } else {
        m_entries[index].preferRight = preferRight;
        m_entries[index].gap = gap;
    }
    placeAll(anchorMayMove);
    // The windows raise themselves after they are placed, whatever their
    // order; the later ones go back on top once that is done.
    if (!m_restackPosted) {
        m_restackPosted = true;
        QTimer::singleShot(0, this, &MCsDockGroup::restack);
    }
}

void MCsDockGroup::placeAll(bool anchorMayMove)
{
    QList<QWidget *> windows;
    QList<MCsDockPlacement::Item> items;
    for (const Entry &e : m_entries)
        if (e.window && e.window->isVisible()) {
            windows << e.window;
            items << MCsDockPlacement::Item{e.window->frameGeometry().size(), e.preferRight, e.gap};
        }
    if (windows.isEmpty())
        return;
    QScreen *screen = m_anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const MCsDockPlacement::Layout layout =
        MCsDockPlacement::arrange(m_anchor->frameGeometry(), items, available, anchorMayMove);
    for (int i = 0; i < windows.size(); ++i) {
        QWidget *w = windows.at(i);
        const QRect &frame = layout.frames.at(i);
        const QSize cut = items.at(i).frameSize - frame.size();
        if (!cut.isNull())
            w->resize(w->size() - cut);
        w->move(frame.topLeft());
    }
    // The anchor last: its move brings the docked windows' own follow-up,
    // which then finds everything in place.
    if (anchorMayMove && layout.anchor != m_anchor->frameGeometry().topLeft())
        m_anchor->move(layout.anchor);
}

void MCsDockGroup::restack()
{
    m_restackPosted = false;
    for (const Entry &e : m_entries)
        if (e.window && e.window->isVisible())
            e.window->raise();
}

bool MCsDockGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide) {
        for (int i = 0; i < m_entries.size(); ++i)
            if (m_entries.at(i).window == watched) {
                watched->removeEventFilter(this);
                m_entries.removeAt(i);
                // The ones shown after it take the room it leaves, once the
                // hide (perhaps the window's own end) is over.
                if (i < m_entries.size())
                    QTimer::singleShot(0, this, [this] { placeAll(false); });
                break;
            }
    }
    return QObject::eventFilter(watched, event);
}
