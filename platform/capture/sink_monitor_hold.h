#pragma once
// Keeps a capture stream open on the system sound's sink monitor while the program is ready to
// record, reading and dropping what it hears. The sound server posts a sink's sound in blocks as
// long as the shortest latency its streams ask for, and a capture stream opened at a recording's
// start hears nothing before the next block: with a player that keeps seconds of buffer, seconds
// later, and an idle sink woken from suspension posts a whole block first as well. A stream held
// open with short blocks keeps the sink awake and posting every few tens of milliseconds, so the
// recording's own stream hears the sound at once. A microphone answers at once and is not held.
//
// Threading: every function may be called from any thread; the stream is read on a thread of its
// own, which tries again each second while the server cannot be reached. No call waits on the
// server: End returns within a short poll step even when the server stopped answering.
#include <string>

namespace sink_monitor_hold {

// From now until End: the monitor Follow named last is held ("@DEFAULT_MONITOR@" until then).
// Does nothing while held.
void Begin();
// The system sound records `monitor` now: it is held in place of the one before, the new stream
// opened before the old one goes.
void Follow(const std::string& monitor);
void End();

}  // namespace sink_monitor_hold
