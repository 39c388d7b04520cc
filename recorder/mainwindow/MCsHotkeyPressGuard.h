#pragma once

#include <QObject>

class QEvent;
class QShortcut;

// Makes a shortcut act once per press of its key: tells a new press from the
// keyboard's auto-repeat of a key that is held, or that the display server
// still believes held because its release came as a synthetic event (as
// automation tools send it) and never changed the server's key state.
// Watches the application's key events. Interface thread only.
class MCsHotkeyPressGuard : public QObject
{
    Q_OBJECT
public:
    // Becomes a child of shortcut, turns its auto-repeat off and emits
    // pressed for each of its activations that began a new press.
    explicit MCsHotkeyPressGuard(QShortcut *shortcut);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void pressed();

private:
    int m_key;
    bool m_latestPressIsNew = true;
    // Server time of the key's latest release; 0 before any, or when the
    // release carried no time (a synthetic event).
    quint64 m_releasedAt = 0;
};
