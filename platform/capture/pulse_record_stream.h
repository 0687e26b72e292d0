#pragma once
// A PulseAudio capture stream read on the caller's thread, over the server's asynchronous
// interface with a loop of its own. No wait on the server outlasts the caller's wish: opening,
// each read and the latency check poll the connection in short steps and give up as soon as the
// caller's `keepGoing` turns false, whatever the server does. (The simple interface waits without
// end for a server that stopped answering, and a program that joins such a reader never leaves.)
// Closing never waits for the server: the connection is dropped, not negotiated.
//
// Threading: one thread uses an object; `keepGoing` is asked on that thread, between polls.
#include <pulse/pulseaudio.h>

#include <cstddef>
#include <functional>
#include <string>

class PulseRecordStream {
 public:
  using KeepGoing = std::function<bool()>;

  PulseRecordStream() = default;
  ~PulseRecordStream();
  PulseRecordStream(const PulseRecordStream&) = delete;
  PulseRecordStream& operator=(const PulseRecordStream&) = delete;

  // Connects to the default server and opens a record stream on `device` (empty: the server's
  // default source) with the simple interface's timing flags. False when the server refused or
  // could not be reached, or `keepGoing` turned false first.
  bool Open(const char* client, const std::string& device, const char* name, const pa_sample_spec& spec,
            const pa_buffer_attr& attr, const KeepGoing& keepGoing);
  // Fills `bytes` bytes of `data` from the stream, skipping holes. False when the stream failed
  // or `keepGoing` turned false first (then the bytes read so far are lost).
  bool Read(void* data, std::size_t bytes, const KeepGoing& keepGoing);
  // The sound the stream holds beyond what Read took, as the server last reported it and brought
  // up to now; (pa_usec_t)-1 when no report came within a poll step.
  pa_usec_t Latency();

 private:
  // One poll of the connection, at most one step long. False once the loop failed.
  bool Step();
  void Close();

  pa_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
  pa_stream* stream_ = nullptr;
  // The fragment peeked last and how much of it Read took.
  const void* fragment_ = nullptr;
  std::size_t fragmentLength_ = 0;
  std::size_t fragmentRead_ = 0;
};
