#pragma once

#include <QtGlobal>

// The operating system's id of the calling thread (the kernel thread id on
// Linux), as diagnostic log lines show it. Callable from any thread.
namespace MCsThreadId {
quint64 current();
// Names the calling thread as top, ps and profilers show it (at most 15
// characters are kept); our own threads carry an "mcs-" name so that a
// profile tells them from the libraries' threads.
void setCurrentName(const char *name);
}
