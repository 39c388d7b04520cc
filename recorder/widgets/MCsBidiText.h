#pragma once

#include <QString>
#include <QStringList>

// Texts that keep their reading order whatever the interface's direction.
// Interface thread (reads the application's layout direction).
class MCsBidiText
{
public:
    // A number with its unit ("192 Kbps", "48000 Hz"), or a date and time,
    // reads left to right in every language: in a right-to-left interface a
    // leading left-to-right mark keeps it from showing as "Kbps 192" (or a
    // date's parts reversed). Unchanged otherwise.
    static QString numberWithUnit(const QString &text);
    // Values (numbers with their units, words) joined into one line by
    // separator. In a right-to-left interface the line reads right to left,
    // its first value on the right, even when it begins with a number, and
    // each value keeps its own order ("192 kbps"). Plainly joined otherwise.
    static QString valuesLine(const QStringList &values, const QString &separator);
    // A left-to-right piece inside a translated sentence (a file name such as
    // "[2025-12-08][11-05-54]_0000.mp3"): in a right-to-left interface it is
    // embedded as one left-to-right run, so its brackets, digits and suffix
    // keep their order. Unchanged otherwise.
    static QString leftToRightRun(const QString &text);
    // A line that starts with a left-to-right word (a device name) but belongs
    // to the interface: in a right-to-left interface it reads, and is aligned,
    // right to left. Unchanged otherwise.
    static QString inInterfaceDirection(const QString &text);
};
