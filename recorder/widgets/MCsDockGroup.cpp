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

void MCsDockGroup::place(QWidget *window, bool preferRight, int gap)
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
    placeFrom(index);
    // The windows raise themselves after they are placed, whatever their
    // order; the later ones go back on top once that is done.
    if (!m_restackPosted) {
        m_restackPosted = true;
        QTimer::singleShot(0, this, &MCsDockGroup::restack);
    }
}

void MCsDockGroup::placeAt(int index)
{
    const Entry &e = m_entries.at(index);
    if (!e.window || !e.window->isVisible())
        return;
    QList<QRect> taken;
    for (int i = 0; i < index; ++i)
        if (m_entries.at(i).window && m_entries.at(i).window->isVisible())
            taken << m_entries.at(i).window->frameGeometry();
    QScreen *screen = m_anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    e.window->move(MCsDockPlacement::beside(m_anchor->frameGeometry(), e.window->frameGeometry().size(),
                                            e.preferRight, e.gap, available, taken));
}

void MCsDockGroup::placeFrom(int index)
{
    for (int i = std::max(0, index); i < m_entries.size(); ++i)
        placeAt(i);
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
                    QTimer::singleShot(0, this, [this] { placeFrom(0); });
                break;
            }
    }
    return QObject::eventFilter(watched, event);
}
