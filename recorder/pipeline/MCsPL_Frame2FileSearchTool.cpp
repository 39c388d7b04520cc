#include "recorder/pipeline/MCsPL_Frame2FileSearchTool.h"
#include <algorithm>

void MCsPL_Frame2FileSearchTool::addFileRange(qint64 first, qint64 end, const QString &path)
{
    if (first >= end)
        return;
    QMutexLocker lock(&m_mutex);
    for (Entry &e : m_entries) {
        if (e.path == path) {
            e.first = std::min(e.first, first);
            e.end = std::max(e.end, end);
            return;
        }
    }
    m_entries.append({first, end, path});
}

QStringList MCsPL_Frame2FileSearchTool::findFiles(qint64 first, qint64 end) const
{
    QStringList out;
    if (first >= end)
        return out;
    QMutexLocker lock(&m_mutex);
    for (const Entry &e : m_entries)
        if (first < e.end && e.first < end && !out.contains(e.path))
            out.append(e.path);
    return out;
}

QList<MCsPL_Frame2FileSearchTool::Entry> MCsPL_Frame2FileSearchTool::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

void MCsPL_Frame2FileSearchTool::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}
