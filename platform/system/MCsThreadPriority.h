#pragma once

#include <QString>

// Scheduling priority of the calling thread. Linux lets ordinary users lower
// a thread's priority but not raise it, so a refusal is an expected answer,
// not a fault. Callable from any thread; affects only the calling thread.
namespace MCsThreadPriority {

// Nice steps above the process's priority that "above normal" asks for.
inline constexpr int kAboveNormalSteps = 5;

// Asks for above-normal priority. False with the system's reason in *error
// when it is refused; the thread then keeps its priority.
bool raiseCurrentThread(QString *error = nullptr);
// The calling thread's nice value (lower runs first).
int currentNice();

} // namespace MCsThreadPriority
