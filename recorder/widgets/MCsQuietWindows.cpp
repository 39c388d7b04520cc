#include "recorder/widgets/MCsQuietWindows.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace {
bool g_enabled = false;
// The window's platform property behind Qt::WA_ShowWithoutActivating: the
// attribute reaches it only when the platform window is created, so a window
// created earlier (a panel, the player, a window whose id was asked for) is
// given it here. On X11 it shows the window with _NET_WM_USER_TIME 0, which
// window managers take as "do not focus on map".
constexpr const char *kShowWithoutActivating = "_q_showWithoutActivating";
} // namespace

void MCsQuietWindows::setEnabled(bool on)
{
    g_enabled = on;
}

bool MCsQuietWindows::isEnabled()
{
    return g_enabled;
}

bool MCsQuietWindows::keepsKeyboardAway()
{
    return g_enabled && !QApplication::activeWindow();
}

bool MCsQuietWindows::inSight(const QWidget *window)
{
    return window && window->isVisible() && !window->isMinimized();
}

bool MCsQuietWindows::prepare(QWidget *window)
{
    if (!g_enabled || !window)
        return false;
    const bool quiet = keepsKeyboardAway();
    window->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
    if (QWindow *handle = window->windowHandle())
        handle->setProperty(kShowWithoutActivating, quiet);
    return quiet;
}
