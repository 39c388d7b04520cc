/*
 * Keeps an in-memory index from pipeline frame numbers to recorded files. Ranges arrive through
 * addFileRange, which folds a later range of a known path into that path's entry and records what
 * lies between them as a gap. Lookups then ask which files overlap a range, or turn a pipeline
 * frame into a position inside one file. The entry list is shared state under one mutex, and
 * callers get copies of it.
 */
#include "recorder/pipeline/MCsPL_Frame2FileSearchTool.h"
#include <algorithm>

namespace {
// Adds one gap and restores the order and separation that fileFrameAt relies on. Adding [5, 9) to
// [2, 5) gives one gap [2, 9); an empty or reversed gap is dropped.
void addGap(QList<MCsPL_Frame2FileSearchTool::Gap> &gaps, qint64 first, qint64 end)
{
    if (first >= end)
        return;
    gaps.append({first, end});
    std::sort(gaps.begin(), gaps.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    // Join overlapping or touching gaps so every frame counts once.
    QList<MCsPL_Frame2FileSearchTool::Gap> joined;
    for (const auto &g : std::as_const(gaps)) {
        if (!joined.isEmpty() && g.first <= joined.last().end)
            joined.last().end = std::max(joined.last().end, g.end);
        else
            joined.append(g);
    }
    gaps = joined;
}
} // namespace

void MCsPL_Frame2FileSearchTool::addFileRange(qint64 first, qint64 end, const QString &path, const QList<Gap> &gaps)
{
    if (first >= end)
        return;
    // Clips the caller's gaps to the new range before locking; a gap wholly outside it turns empty
    // here and addGap drops it.
    QList<Gap> inside;
    for (const Gap &g : gaps)
        addGap(inside, std::max(g.first, first), std::min(g.end, end));
    QMutexLocker lock(&m_mutex);
    for (Entry &e : m_entries) {
        if (e.path == path) {
            // Whatever lies between the two ranges is not in the file either.
            if (first > e.end)
                addGap(e.gaps, e.end, first);
            else if (end < e.first)
                addGap(e.gaps, end, e.first);
            for (const Gap &g : std::as_const(inside))
                addGap(e.gaps, g.first, g.end);
            e.first = std::min(e.first, first);
            e.end = std::max(e.end, end);
            return;
        }
    }
    m_entries.append({first, end, path, inside});
}

QStringList MCsPL_Frame2FileSearchTool::findFiles(qint64 first, qint64 end) const
{
    QStringList out;
    if (first >= end)
        return out;
    QMutexLocker lock(&m_mutex);
    // Half-open overlap test: a file holding [100, 200) matches a query of [199, 210) but not one
    // of [200, 210).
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

qint64 MCsPL_Frame2FileSearchTool::fileFrameAt(const Entry &entry, qint64 frame)
{
    // With entry [100, 200) and gap [120, 130), frame 150 gives 50 - 10 = 40, and frame 125 gives
    // 25 - 5 = 20, the spot where the gap was cut out.
    const qint64 at = std::clamp(frame, entry.first, std::max(entry.first, entry.end));
    qint64 frames = at - entry.first;
    for (const Gap &g : entry.gaps) {
        if (g.first >= at)
            break;
        frames -= std::min(g.end, at) - g.first;
    }
    return frames;
}
