#pragma once
// Which sound captures a recording's start waits for. A new PulseAudio capture stream gets its
// first block only when the sink posts its next one, as long as the playing program's latency
// (seconds with common players), and a recording begun before then opens on silence; the system
// sound's monitor is held open while the program is ready (sink_monitor_hold), which keeps those
// blocks short. A capture is attached from its start until it stops; it names each stream it opens
// and that stream's first block. A starting output waits until every capture whose libobs source
// is active (a source the recording records) and whose stream opened has delivered its first
// block.
//
// Threading: every function may be called from any thread.
#include <obs.h>

#include <chrono>
#include <string>
#include <vector>

namespace sound_start {

// `capture` only names it; `source` is its libobs source, `device` what it records.
void Attach(const void* capture, obs_source_t* source, const std::string& device);
void Detach(const void* capture);
// A stream is being opened: until it opens and delivers, a start waits for it.
void NoteOpening(const void* capture);
// The stream could not be opened (no server, no such device): nothing to wait for.
void NoteNoStream(const void* capture);
void NoteFirstBlock(const void* capture);

// Waits at most `limit` until every active capture with a stream has delivered its first block.
// The devices of those that did not.
std::vector<std::string> WaitForFirstSound(std::chrono::milliseconds limit);

}  // namespace sound_start
