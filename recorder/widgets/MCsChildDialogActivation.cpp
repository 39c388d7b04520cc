#include "recorder/widgets/MCsChildDialogActivation.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QWidget>

MCsChildDialogActivation::MCsChildDialogActivation(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

bool MCsChildDialogActivation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        // A child is polished before it first shows, when its kind is known.
        if (event->type() == QEvent::ChildPolished) {
            auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child());
            if (child && child->isWindow() && child->windowType() != Qt::Popup && child->windowType() != Qt::ToolTip)
                child->installEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::Hide && !static_cast<QWidget *>(watched)->isVisible()) {
        // Only a dialog that had the activation hands it on: Qt lets go of
        // it as the dialog hides, before the window manager picks another.
        // A dialog still open above this window keeps it.
        const QWidget *modal = QApplication::activeModalWidget();
        if (m_window->isVisible() && !QApplication::activeWindow() && (!modal || modal == watched)) {
            m_window->raise();
            m_window->activateWindow();
        }
    }
    return QObject::eventFilter(watched, event);
}
