#include "scheduler/manager/MCsWindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace Scheduler {

MCsWindowPlacement::MCsWindowPlacement(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
    m_framePoll.setInterval(kFramePollMs);
    connect(&m_framePoll, &QTimer::timeout, this, [this] {
        if (m_awaitingFrame && m_window)
            checkFramed();
        // Without a window manager no frame ever comes.
        if (!m_awaitingFrame || m_sinceShow.elapsed() > kFrameWaitMs)
            m_framePoll.stop();
    });
}

void MCsWindowPlacement::keepOnScreen(QWidget *window)
{
    if (window && window->isWindow())
        new MCsWindowPlacement(window);
}

QRect MCsWindowPlacement::centredFrame(const QSize &frameSize, const QRect &available)
{
    QRect frame(QPoint(0, 0), frameSize.boundedTo(available.size()));
    frame.moveCenter(available.center());
    return fittedFrame(frame, available);
}

QRect MCsWindowPlacement::fittedFrame(const QRect &frame, const QRect &available)
{
    QRect fitted(frame.topLeft(), frame.size().boundedTo(available.size()));
    if (fitted.right() > available.right())
        fitted.moveRight(available.right());
    if (fitted.bottom() > available.bottom())
        fitted.moveBottom(available.bottom());
    if (fitted.left() < available.left())
        fitted.moveLeft(available.left());
    if (fitted.top() < available.top())
        fitted.moveTop(available.top());
    return fitted;
}

bool MCsWindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    // The window manager may frame the window without moving it, so that
    // the widget sees no move: its native window's exposure is the sign.
    if (m_window && watched == m_window->windowHandle() && event->type() == QEvent::Expose) {
        if (m_awaitingFrame)
            checkFramed();
        return QObject::eventFilter(watched, event);
    }
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            // Sent before the window is mapped, so the window manager is
            // handed a position of ours instead of choosing one.
            if (!m_shown) {
                m_shown = true;
                placeAtFirstShow();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_awaitingFrame)
                checkFramed();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void MCsWindowPlacement::placeAtFirstShow()
{
    QMargins margins = frameMargins();
    if (margins.isNull())
        margins = kAssumedFrame;
    const QRect frame = m_window->geometry().marginsAdded(margins);
    const QRect available = availableArea(frame);
    // A position set before the first show (a stored or requested geometry)
    // is kept as far as the screen allows; otherwise the window is centred.
    const QRect wanted = m_window->testAttribute(Qt::WA_Moved) ? fittedFrame(frame, available)
                                                                : centredFrame(frame.size(), available);
    applyFrame(wanted, margins);
    m_awaitingFrame = true;
    m_sinceShow.start();
    m_framePoll.start();
    if (QWindow *native = m_window->windowHandle())
        native->installEventFilter(this);
}

// The real frame is known only once the window manager has put one around
// the window; it may be taller than assumed, or the window manager may have
// placed the window where it chose.
void MCsWindowPlacement::checkFramed()
{
    const QMargins margins = frameMargins();
    if (margins.isNull())
        return;
    m_awaitingFrame = false;
    const QRect frame = m_window->geometry().marginsAdded(margins);
    const QRect fitted = fittedFrame(frame, availableArea(frame));
    if (fitted != frame)
        applyFrame(fitted, margins);
}

void MCsWindowPlacement::applyFrame(const QRect &frame, const QMargins &margins)
{
    // Set as the client rectangle inside that frame: a window's position
    // (move) counts its frame only once it has one, the client rectangle is
    // the same before and after the window manager frames it.
    const QRect inner = frame.marginsRemoved(margins);
    const QRect client(inner.topLeft(), inner.size().expandedTo(m_window->minimumSize()));
    if (client != m_window->geometry())
        m_window->setGeometry(client);
}

QRect MCsWindowPlacement::availableArea(const QRect &frame) const
{
    QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = m_window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : frame;
}

// Asked of the native window: the widget's own frame rectangle follows the
// frame only after the window system has moved or resized the window, which
// a window manager that frames without moving never does.
QMargins MCsWindowPlacement::frameMargins() const
{
    const QWindow *native = m_window->windowHandle();
    return native ? native->frameMargins() : QMargins();
}

} // namespace Scheduler
