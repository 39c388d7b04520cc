#pragma once
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

// Which recorded file holds which pipeline frames: the half-open range
// [first, end) per file. Every member may be called from any thread.
class MCsPL_Frame2FileSearchTool
{
public:
    struct Entry
    {
        qint64 first = 0;
        qint64 end = 0;
        QString path;
    };

    void addFileRange(qint64 first, qint64 end, const QString &path);
    QStringList findFiles(qint64 first, qint64 end) const;
    QList<Entry> entries() const;
    void clear();

private:
    mutable QMutex m_mutex;
    QList<Entry> m_entries;
};
