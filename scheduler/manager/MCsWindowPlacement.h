#pragma once

#include <QMargins>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

class QWidget;

namespace Scheduler {

// Keeps a top-level window wholly on its screen, title bar and borders
// included: placed by the program at its first show (centred, or a position
// set before brought onto the screen) rather than left to the window manager,
// and checked once more when the window manager has framed it. GUI thread
// only; lives as a child of the window it watches.
class MCsWindowPlacement : public QObject
{
    Q_OBJECT

public:
    // Frame assumed before the window manager has drawn one: a title bar
    // and borders at least as large as common desktops draw.
    static constexpr QMargins kAssumedFrame{8, 40, 8, 8};
    // How often, and how long after the first show, the frame is looked for
    // when no event says it has come.
    static constexpr int kFramePollMs = 100;
    static constexpr int kFrameWaitMs = 5000;

    // Watches window (a top-level widget) from now on.
    static void keepOnScreen(QWidget *window);

    // The frame rectangle for a frame of the given size centred in the
    // available area; a frame larger than the area is cut to it.
    static QRect centredFrame(const QSize &frameSize, const QRect &available);
    // frame moved (and cut, when larger) so that it lies wholly in available;
    // unchanged when it already does.
    static QRect fittedFrame(const QRect &frame, const QRect &available);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit MCsWindowPlacement(QWidget *window);

    void placeAtFirstShow();
    void checkFramed();
    // Gives the window the frame rectangle frame, with the margins it has.
    void applyFrame(const QRect &frame, const QMargins &margins);
    QRect availableArea(const QRect &frame) const;
    QMargins frameMargins() const;

    QPointer<QWidget> m_window;
    bool m_shown = false;
    bool m_awaitingFrame = false;
    // The frame's extents may come after the events that could report them.
    QTimer m_framePoll;
    QElapsedTimer m_sinceShow;
};

} // namespace Scheduler
