#pragma once

#include <QElapsedTimer>
#include <QObject>

class QEvent;
class QWidget;
class QWindow;

// Gives the activation back to a window when a dialog it opened (a file
// dialog, a message box, a properties dialog) closes. What becomes active
// next is otherwise the window manager's choice, and it passes over a tool
// window such as the player or the subtitle panel for the main window beside
// it, whose keys then act instead. Interface thread only.
class MCsChildDialogActivation : public QObject
{
    Q_OBJECT
public:
    // How long after a dialog has gone the window manager's choice of the
    // next active window is awaited.
    static constexpr qint64 kReturnWindowMs = 2000;

    // Becomes a child of window and follows the dialogs made its children.
    explicit MCsChildDialogActivation(QWidget *window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onFocusWindowChanged(QWindow *focus);

    QWidget *m_window;
    // A dialog that had the activation has closed; the next window to get
    // the keyboard is to be this one.
    bool m_returning = false;
    QElapsedTimer m_returnWindow;
};
