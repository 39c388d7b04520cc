/*
 * Keeps idle buffers in a mutex-guarded list: acquire() takes from the front, release() appends at
 * the back. init() fills the list and stores the settings that later growth uses; before it,
 * nothing grows. m_total counts the items created, idle or borrowed, and is the base for the
 * decision to grow.
 */
#include "recorder/capture/helpers/MCsPcmBufferPool.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

MCsPcmBufferPool::~MCsPcmBufferPool()
{
    QMutexLocker lock(&m_mutex);
    // Only idle items are deleted here, so borrowers must give theirs back first.
    qDeleteAll(m_free);
    m_free.clear();
    m_total = 0;
    m_initialized = false;
}

MCsPcmBuffer *MCsPcmBufferPool::createItem() const
{
    auto *item = new MCsPcmBuffer;
    if (m_reserve > 0)
        item->data.reserve(m_reserve);
    return item;
}

void MCsPcmBufferPool::init(int count, int reserve, double growThreshold, double growFactor)
{
    QMutexLocker lock(&m_mutex);
    if (m_initialized)
        return;
    m_reserve = reserve;
    m_growThreshold = growThreshold;
    m_growFactor = growFactor;
    const int n = std::max(0, count);
    for (int i = 0; i < n; ++i)
        m_free.append(createItem());
    m_total = n;
    m_initialized = true;
}

// The caller must hold m_mutex, which is not recursive.
void MCsPcmBufferPool::growIfNeededLocked()
{
    if (!m_initialized || m_total < 1)
        return;
    m_growThreshold = std::clamp(m_growThreshold, 0.0, 1.0);
    if (!(m_growFactor > 0.0))
        return;
    // With 10 items and threshold 0.2, 2 free items stop here and 1 lets the pool grow. Threshold
    // 0 rules out growth even when nothing is free.
    if (double(m_free.size()) / double(m_total) >= m_growThreshold)
        return;
    // 10 items at factor 0.5 gain 5; a tiny factor still adds one.
    const int n = std::max(1, int(std::ceil(double(m_total) * m_growFactor)));
    for (int i = 0; i < n; ++i)
        m_free.append(createItem());
    m_total += n;
    m_itemsAvailable.wakeAll();
}

MCsPcmBuffer *MCsPcmBufferPool::acquire()
{
    QMutexLocker lock(&m_mutex);
    growIfNeededLocked();
    if (m_free.isEmpty())
        return nullptr;
    return m_free.takeFirst();
}

void MCsPcmBufferPool::release(MCsPcmBuffer *buffer)
{
    if (!buffer)
        return;
    QMutexLocker lock(&m_mutex);
    buffer->data = QByteArray(); // drops the storage, not only the size
    m_free.append(buffer);
    m_itemsAvailable.wakeOne();
}

int MCsPcmBufferPool::totalCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_total;
}

int MCsPcmBufferPool::freeCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_free.size());
}

bool MCsPcmBufferPool::isInitialized() const
{
    QMutexLocker lock(&m_mutex);
    return m_initialized;
}
