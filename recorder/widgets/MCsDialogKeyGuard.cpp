#include "recorder/widgets/MCsDialogKeyGuard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

MCsDialogKeyGuard::MCsDialogKeyGuard(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

MCsDialogKeyGuard::~MCsDialogKeyGuard()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool MCsDialogKeyGuard::answersDialogs(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

bool MCsDialogKeyGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (!answersDialogs(key->key()))
        return QObject::eventFilter(watched, event);
    Hold &hold = m_holds[key->key()];
    if (type == QEvent::KeyRelease) {
        hold.releasedAt = key->timestamp();
        return QObject::eventFilter(watched, event);
    }
    // The server repeats a held key as a release and a press stamped with
    // the same time; Qt marks the pair only when it reads both at once. A
    // synthetic event carries no time and is always a new press. One event
    // passes here once per receiver (the focus widget, then its parents), so
    // the answer must be the same each time.
    const quint64 at = key->timestamp();
    const bool repeat = key->isAutoRepeat() || (at != 0 && at == hold.releasedAt);
    QWidget *window = static_cast<QWidget *>(watched)->window();
    if (!repeat) {
        hold.beganIn = window;
        return QObject::eventFilter(watched, event);
    }
    // Repeats of a press that began elsewhere (another window of the
    // program, another program, a key stuck down) never answer a box.
    if (window->isModal() && hold.beganIn != window)
        return true;
    return QObject::eventFilter(watched, event);
}
