/*
 * Keeps one process-wide flag and reports only its changes: the atomic exchange hands each caller
 * the old value, so of several threads marking silence at once a single one logs and emits.
 */
#include "platform/audio/MCsServerSilence.h"

#include <QDebug>

#include <atomic>

namespace {
std::atomic<bool> g_silent{false};
}

MCsServerSilence *MCsServerSilence::instance()
{
    // Never destroyed: connections on any thread may report until the process ends.
    static MCsServerSilence *const silence = new MCsServerSilence;
    return silence;
}

bool MCsServerSilence::isSilent()
{
    return g_silent.load();
}

void MCsServerSilence::markSilent()
{
    if (g_silent.exchange(true))
        return;
    qWarning().noquote() << "[AudioServer] the sound server does not answer";
    emit instance()->silenceBegan();
}

void MCsServerSilence::markAnswering()
{
    if (g_silent.exchange(false))
        qInfo().noquote() << "[AudioServer] the sound server answers again";
}
