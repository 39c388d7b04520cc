#include "recorder/widgets/MCsDockPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint MCsDockPlacement::beside(const QRect &anchorFrame, const QSize &frameSize, bool preferRight, int gap,
                                const QRect &available)
{
    const int rightX = anchorFrame.right() + gap;
    const int leftX = anchorFrame.left() - frameSize.width() - gap;
    int x = preferRight ? rightX : leftX;
    int y = anchorFrame.top();
    if (!available.isValid())
        return {x, y};
    // A window at the screen's edge leaves no room on that side: the docked
    // window goes to the other side, and in any case stays where it can be seen.
    const auto fits = [&](int left) {
        return left >= available.left() && left + frameSize.width() - 1 <= available.right();
    };
    if (!fits(x)) {
        const int other = preferRight ? leftX : rightX;
        if (fits(other))
            x = other;
    }
    x = std::clamp(x, available.left(), std::max(available.left(), available.right() - frameSize.width() + 1));
    y = std::clamp(y, available.top(), std::max(available.top(), available.bottom() - frameSize.height() + 1));
    return {x, y};
}

void MCsDockPlacement::dock(QWidget *window, const QWidget *anchor, bool preferRight, int gap)
{
    if (!window || !anchor)
        return;
    QScreen *screen = anchor->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    window->move(beside(anchor->frameGeometry(), window->frameGeometry().size(), preferRight, gap, available));
}
