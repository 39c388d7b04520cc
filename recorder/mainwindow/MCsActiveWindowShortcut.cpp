#include "recorder/mainwindow/MCsActiveWindowShortcut.h"

#include <QApplication>
#include <QEvent>
#include <QShortcut>
#include <QWidget>

namespace {
QWidget *windowOf(const QShortcut *shortcut)
{
    auto *owner = qobject_cast<QWidget *>(shortcut->parent());
    return owner ? owner->window() : nullptr;
}
} // namespace

MCsActiveWindowShortcut::MCsActiveWindowShortcut(QShortcut *shortcut)
    : QObject(shortcut)
    , m_shortcut(shortcut)
    , m_window(windowOf(shortcut))
{
    if (m_window)
        m_window->installEventFilter(this);
    followActivation();
}

bool MCsActiveWindowShortcut::eventFilter(QObject *watched, QEvent *event)
{
    // The application names its new active window before it tells the old
    // and the new one, and both hear of it before the next key arrives.
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
    case QEvent::Hide:
        followActivation();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void MCsActiveWindowShortcut::followActivation()
{
    m_shortcut->setEnabled(m_window && QApplication::activeWindow() == m_window);
}
