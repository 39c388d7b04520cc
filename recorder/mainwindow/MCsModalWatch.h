#pragma once

#include <QObject>
#include <QSet>

#include <functional>

class QEvent;
class QWidget;

// Tells when a box or dialog that blocks the window opens and closes, any of
// them (About, Settings, a help note, a file chooser, a box of another part),
// so that device news waits behind it instead of opening over it. The
// window's own progress notes (a busy set-up, a recording stopping) are its
// work under way, not a user's box, and are left out. A box left open
// without being modal (a run that started by itself, while the user works in
// another program) stands for an answer all the same and counts. Watches the
// application's show and hide events: interface thread only.
class MCsModalWatch : public QObject
{
    Q_OBJECT
public:
    // opened runs when such a window shows (with the window), closed once
    // when it hides or is destroyed; they nest as the windows do.
    MCsModalWatch(std::function<void(const QWidget *)> opened, std::function<void()> closed,
                  QObject *parent = nullptr);
    ~MCsModalWatch() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool counts(const QWidget *widget);
    void close(QObject *window);

    std::function<void(const QWidget *)> m_opened;
    std::function<void()> m_closed;
    QSet<QObject *> m_open; // identity only: a destroyed one is never dereferenced
};
