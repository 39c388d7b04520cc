#pragma once

// Ends a process that has used the sound server, after everything it owns
// (windows, capture graphs, files, Qt audio sources and sinks) has been closed
// and its application object destroyed. Qt 6.4's PulseAudio backend keeps one
// process-wide connection whose destructor, run among the global destructors
// after main returns, disconnects and frees its libpulse context without
// holding its event loop's lock while that loop's thread still runs: a server
// message (a device's state change, a late reply) arriving at that moment
// aborts the process inside libpulse ("Assertion 'pd' failed at pdispatch.c").
// Leaving with _Exit skips that destructor; the kernel closes the connection.
// Our own connections (MCsPulseConnection) are all closed before this point.
// Any thread; flushes the C standard streams first.
namespace MCsAudioProcessExit {

[[noreturn]] void leave(int exitCode);

} // namespace MCsAudioProcessExit
