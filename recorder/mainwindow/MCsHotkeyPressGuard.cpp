#include "recorder/mainwindow/MCsHotkeyPressGuard.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcut>

MCsHotkeyPressGuard::MCsHotkeyPressGuard(QShortcut *shortcut)
    : QObject(shortcut), m_key(shortcut->key().isEmpty() ? int(Qt::Key_unknown) : int(shortcut->key()[0].key()))
{
    shortcut->setAutoRepeat(false);
    QCoreApplication::instance()->installEventFilter(this);
    // The shortcut acts right after its press passed the filter.
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (m_latestPressIsNew)
            emit pressed();
    });
}

bool MCsHotkeyPressGuard::eventFilter(QObject *watched, QEvent *event)
{
    // A key press reaches the shortcuts as a ShortcutOverride event first; a
    // press that triggers a shortcut is never delivered as a KeyPress. One
    // event passes here once per receiver (the window, the focus widget, its
    // parents), so handling it must give the same answer every time.
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->key() != m_key)
        return QObject::eventFilter(watched, event);

    if (type == QEvent::KeyRelease) {
        m_releasedAt = key->timestamp();
    } else {
        // The server repeats a held key as a release and a press stamped with
        // the same time. Qt marks the pair only when the press has already
        // been read when the release is handled; a busy interface thread
        // misses it, so the times are compared here as well. A synthetic
        // event carries no time and is always a new press.
        const quint64 at = key->timestamp();
        const bool pairedWithRelease = at != 0 && at == m_releasedAt;
        m_latestPressIsNew = !key->isAutoRepeat() && !pairedWithRelease;
    }
    return QObject::eventFilter(watched, event);
}
