#include "recorder/widgets/MCsChildDialogActivation.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QWidget>
#include <QWindow>

MCsChildDialogActivation::MCsChildDialogActivation(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &MCsChildDialogActivation::onFocusWindowChanged);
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
        // Qt lets go of the activation as an active dialog hides (a dialog
        // closed before Qt heard it had the keyboard leaves this window
        // active), before the window manager picks another. Another window
        // made active meanwhile keeps it, and a dialog still open above this
        // window does.
        const QWidget *active = QApplication::activeWindow();
        const QWidget *modal = QApplication::activeModalWidget();
        if (m_window->isVisible() && (!active || active == m_window || active == watched)
            && (!modal || modal == watched)) {
            m_returning = true;
            m_returnWindow.start();
            m_window->raise();
            m_window->activateWindow();
        }
    }
    return QObject::eventFilter(watched, event);
}

void MCsChildDialogActivation::onFocusWindowChanged(QWindow *focus)
{
    if (!m_returning || !focus)
        return;
    // Later changes are the user's (or the window manager never made one).
    if (m_returnWindow.hasExpired(kReturnWindowMs)) {
        m_returning = false;
        return;
    }
    // The window manager's own choice comes after the dialog has gone and
    // may be answered before the request made then: asked again once.
    m_returning = false;
    if (focus != m_window->windowHandle() && m_window->isVisible()) {
        m_window->raise();
        m_window->activateWindow();
    }
}
