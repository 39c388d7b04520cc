#pragma once

#include <QObject>
#include <QPointer>

class QEvent;
class QShortcut;
class QWidget;

// Lets a window's shortcut act only while that window itself is the active
// window. Qt's window context also lets it act while one of the window's tool
// windows is active (the player, the subtitle panel): there it would take the
// keys those windows and their controls have a use of their own for.
// Interface thread only.
class MCsActiveWindowShortcut : public QObject
{
    Q_OBJECT
public:
    // Becomes a child of shortcut, whose window is its parent widget's window.
    explicit MCsActiveWindowShortcut(QShortcut *shortcut);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followActivation();

    QShortcut *m_shortcut;
    QPointer<QWidget> m_window;
};
