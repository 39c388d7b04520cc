#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>

// The last lines of every recorder log (log.dat) below a folder, for the
// message of a failed check: with tags, only the lines that hold one of them.
inline QString recorderLogTail(const QString &under, const QStringList &tags = {}, int lines = 30)
{
    QString text;
    QDirIterator logs(under, {QStringLiteral("log.dat")}, QDir::Files, QDirIterator::Subdirectories);
    while (logs.hasNext()) {
        QFile log(logs.next());
        if (!log.open(QIODevice::ReadOnly))
            continue;
        QStringList wanted;
        for (const QString &line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
            const bool tagged = tags.isEmpty() || std::any_of(tags.cbegin(), tags.cend(), [&line](const QString &tag) {
                                    return line.contains(tag);
                                });
            if (tagged)
                wanted << line;
        }
        text += wanted.mid(qMax(0, int(wanted.size()) - lines)).join(QLatin1Char('\n'));
    }
    return text;
}
