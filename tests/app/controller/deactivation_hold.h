#pragma once
// Keeps libobs's thread inside an output's "deactivate" signal, after the output's own handler,
// until released: libobs still calls the output active all that time, the moment it otherwise
// clears a few instructions later. What the program does on its own threads within that moment
// shows.
#include <obs.h>

#include <condition_variable>
#include <mutex>

#include "engine/output/IRecOutput.h"
#include "platform/capture/obs_refs.h"

class DeactivationHold {
 public:
  // Connects after the output's own handlers, which then run first.
  explicit DeactivationHold(IRecOutput* output);
  // Releases the thread and disconnects.
  ~DeactivationHold();
  DeactivationHold(const DeactivationHold&) = delete;
  DeactivationHold& operator=(const DeactivationHold&) = delete;

  // Lets the held thread (and any later one) go on.
  void Release();
  // Whether libobs's thread is held in the signal now, with the output still active to libobs.
  bool HeldWhileActive();

 private:
  static void OnDeactivate(void* param, calldata_t* data);

  ObsOutputRef output_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool holding_ = false;
  bool release_ = false;
};
