#pragma once
// Records one PulseAudio source on a thread of its own, in fragments of 20 ms, and hands each
// fragment to a libobs source as float stereo at libobs's sample rate. When the server cannot be
// reached or the device goes away, it tries again each second until stopped. A recording's start
// waits for each stream's first block (see sound_start).
//
// Threading: Start and Stop from one thread at a time; the recording thread only reads its own
// copy of the device name.
#include <obs.h>

#include <atomic>
#include <string>
#include <thread>

class PulseCapture {
 public:
  explicit PulseCapture(obs_source_t* source) : source_(source) {}
  ~PulseCapture() { Stop(); }
  PulseCapture(const PulseCapture&) = delete;
  PulseCapture& operator=(const PulseCapture&) = delete;

  // Records `device` (a PulseAudio source name, or one of its "@DEFAULT_…@" names) from now on.
  void Start(const std::string& device);
  void Stop();

 private:
  void Run(std::string device);

  obs_source_t* source_;
  std::atomic<bool> running_{false};
  std::thread thread_;
};
