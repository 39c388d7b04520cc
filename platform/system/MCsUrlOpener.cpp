/*
 * Picks one of two ways by the kind of application running; a failure of the desktop way is
 * reported and not retried through xdg-open.
 */
#include "platform/system/MCsUrlOpener.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {
const char kXdgOpen[] = "xdg-open";
}

QString MCsUrlOpener::fallbackOpener()
{
    return QString::fromLatin1(kXdgOpen);
}

bool MCsUrlOpener::open(const QUrl &url, QString *reason)
{
    // Headless platforms (offscreen, minimal) have no desktop handler.
    const bool desktop = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && QGuiApplication::platformName() != QLatin1String("offscreen")
        && QGuiApplication::platformName() != QLatin1String("minimal");
    if (desktop) {
        if (QDesktopServices::openUrl(url))
            return true;
        if (reason) *reason = QStringLiteral("URL handler not found");
        return false;
    }
    // Looked up first, so that a missing program gets a different reason from one that fails to
    // start.
    if (QStandardPaths::findExecutable(fallbackOpener()).isEmpty()) {
        if (reason) *reason = QStringLiteral("URL handler not found");
        return false;
    }
    // Success means only that the program was started; whether it could open the address is not
    // learned here.
    if (!QProcess::startDetached(fallbackOpener(), {url.toString(QUrl::FullyEncoded)})) {
        if (reason) *reason = QStringLiteral("unknown error");
        return false;
    }
    return true;
}
