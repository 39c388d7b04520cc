#pragma once

#include <QObject>

class QEvent;
class QWidget;

// Gives the activation back to a window when a dialog it opened (a file
// dialog, a message box, a properties dialog) closes. What becomes active
// next is otherwise the window manager's choice, and it passes over a tool
// window such as the player or the subtitle panel for the main window beside
// it, whose keys then act instead. Interface thread only.
class MCsChildDialogActivation : public QObject
{
    Q_OBJECT
public:
    // Becomes a child of window and follows the dialogs made its children.
    explicit MCsChildDialogActivation(QWidget *window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};
