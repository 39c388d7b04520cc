#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// One operation of the user-operation log and its JSON-lines form
// {"event","module","success","ts_utc"}. A plain value; copy it across threads.
struct MCsUserOpLogEntry
{
    QDateTime tsUtc;
    QString module;
    QString event;
    bool success = false;

    // The compact JSON object followed by a line feed.
    QByteArray toJsonLine() const;
    // Accepts a JSON object whose "ts_utc" is a valid ISO 8601 time with
    // milliseconds; fills this entry and returns true, else false.
    bool fromJsonLine(const QByteArray &line);
};
