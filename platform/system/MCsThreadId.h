#pragma once

#include <QtGlobal>

// The operating system's id of the calling thread (the kernel thread id on
// Linux), as diagnostic log lines show it. Callable from any thread.
namespace MCsThreadId {
quint64 current();
}
