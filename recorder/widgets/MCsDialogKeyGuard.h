#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QEvent;
class QWidget;

// Keeps a key held down since before a box or dialog opened from answering
// it: the keys that close or accept one (Escape, Return, Enter, Space on its
// focused button) act on a modal window only for a press that began while it
// had the keyboard. A key the display server still believes held (its
// release came as a synthetic event, as automation tools send it, and never
// changed the server's key state) repeats for as long as the session lasts,
// and would close every box and dialog the moment it opened. Watches the
// application's key events. Interface thread only.
class MCsDialogKeyGuard : public QObject
{
    Q_OBJECT
public:
    explicit MCsDialogKeyGuard(QObject *parent = nullptr);
    ~MCsDialogKeyGuard() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool answersDialogs(int key);

    struct Hold
    {
        QPointer<QWidget> beganIn; // the window that had the keyboard when the press began
        quint64 releasedAt = 0;    // server time of the key's latest release; 0 when it had none
    };
    QHash<int, Hold> m_holds;
};
