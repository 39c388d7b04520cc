#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The windows docked beside one window, in the order they were shown: each
// goes beside the window outside those shown before it (MCsDockPlacement),
// the later ones are placed again whenever an earlier one is or leaves, and
// the later ones stay above the earlier. A hidden window leaves the group;
// shown again it is the latest. A child of the window it docks to; interface thread only.
class MCsDockGroup : public QObject
{
    Q_OBJECT
public:
    // The group of windows docked to anchor, made on first use.
    static MCsDockGroup *of(QWidget *anchor);

    // Places the visible window beside the anchor on the side it prefers,
    // gap pixels away, then the windows shown after it. A hidden window stays where it is.
    void place(QWidget *window, bool preferRight, int gap);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MCsDockGroup(QWidget *anchor);

    struct Entry
    {
        QPointer<QWidget> window;
        bool preferRight = true;
        int gap = 0;
    };
    void placeAt(int index);
    void placeFrom(int index);
    void restack();

    QWidget *m_anchor;
    QList<Entry> m_entries;
    bool m_restackPosted = false;
};
