#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

// Keeps the C library's local time zone parsed between time conversions.
// Without TZ, every local-time conversion Qt makes calls tzset(), which checks
// the zone file on disk again; with TZ naming that file the C library reads it
// once. refresh() notices a changed zone file (another zone chosen while the
// program runs) and makes the C library read it again. Call pin() on the main
// thread before other threads start, refresh() from that thread afterwards.
class MCsLocalZone
{
public:
    static QString defaultZoneFile();

    // Sets TZ to the zone file when TZ is unset; false (and nothing changed)
    // when the environment already names a zone, which then stays as it is.
    static bool pin(const QString &zoneFile = defaultZoneFile());

    // True when the pinned zone file changed since pin() or the last refresh
    // and the C library has read it again; false when unchanged or not pinned.
    static bool refresh();

    static bool isPinned();

    // The TZ value pin() or refresh() set, empty when not pinned. Programs the
    // service starts should not inherit it: they would no longer follow a
    // zone change themselves.
    static QByteArray pinnedValue();
    // Removes TZ from env when it is the value set here.
    static void removePinFrom(QProcessEnvironment *env);

    // Removes the pin (TZ unset again); for tests.
    static void unpin();
};
