#pragma once

#include "recorder/capture/helpers/MCsPcmBuffer.h"

#include <QList>
#include <QMutex>
#include <QWaitCondition>

// Pre-allocated MCsPcmBuffer items that move PCM between the GUI thread and a
// pipeline thread without a new record per block. Every member may be called
// from any thread; the pool's own mutex guards it and is never held while
// anything outside the pool runs. acquire() never blocks and grows the pool
// when it runs low.
class MCsPcmBufferPool
{
public:
    MCsPcmBufferPool() = default;
    ~MCsPcmBufferPool();
    MCsPcmBufferPool(const MCsPcmBufferPool &) = delete;
    MCsPcmBufferPool &operator=(const MCsPcmBufferPool &) = delete;

    // Creates count items with reserve bytes of data storage each; only the
    // first call has an effect.
    void init(int count, int reserve, double growThreshold, double growFactor);

    // Borrows an item (the pool keeps ownership); null when none is free and
    // the pool may not grow.
    MCsPcmBuffer *acquire();

    // Gives a borrowed item back; its data storage is released, the other
    // fields keep their values until the next borrower resets them.
    void release(MCsPcmBuffer *buffer);

    int totalCount() const;
    int freeCount() const;
    bool isInitialized() const;

private:
    MCsPcmBuffer *createItem() const;
    void growIfNeededLocked();

    mutable QMutex m_mutex;
    QWaitCondition m_itemsAvailable; // woken on give-back and growth; no pool call waits on it
    QList<MCsPcmBuffer *> m_free;
    int m_total = 0;
    int m_reserve = 0;
    double m_growThreshold = 0.0;
    double m_growFactor = 0.0;
    bool m_initialized = false;
};
