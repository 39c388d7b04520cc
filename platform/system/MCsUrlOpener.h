#pragma once

#include <QString>
#include <QUrl>

// Opens an address with the user's default program: through the desktop's
// own handler when a GUI platform is running, otherwise through xdg-open.
// Call from the service's logic thread.
class MCsUrlOpener
{
public:
    // The program used when no desktop handler is available.
    static QString fallbackOpener();

    // False with a short reason ("URL handler not found", ...) on failure.
    static bool open(const QUrl &url, QString *reason);
};
