#pragma once
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>

// Which recorded file holds which pipeline frames: the half-open range
// [first, end) per file, and the stretches inside it that the file does not
// hold (frames dropped while a silence pause kept writing into the same
// file). Every member may be called from any thread.
class MCsPL_Frame2FileSearchTool
{
public:
    // Pipeline frames [first, end) inside a file's range that are not in the file.
    struct Gap
    {
        qint64 first = 0;
        qint64 end = 0;
    };
    struct Entry
    {
        qint64 first = 0;
        qint64 end = 0;
        QString path;
        QList<Gap> gaps; // ordered, not overlapping, inside [first, end)
    };

    void addFileRange(qint64 first, qint64 end, const QString &path, const QList<Gap> &gaps = {});
    QStringList findFiles(qint64 first, qint64 end) const;
    QList<Entry> entries() const;
    void clear();

    // Frames of the file that come before pipeline frame `frame`: its place
    // in the file's own time (a frame inside a gap sits where the gap was
    // cut out). Frames outside the range are taken as its nearer end.
    static qint64 fileFrameAt(const Entry &entry, qint64 frame);

private:
    mutable QMutex m_mutex;
    QList<Entry> m_entries;
};
