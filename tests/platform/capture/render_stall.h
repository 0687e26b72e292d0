#pragma once
// A libobs source that holds up libobs's render thread once, for as long as a test asks, as a busy
// machine does: the frames of the stall are rendered late, all at once, or not at all.
#include <obs.h>

#include <chrono>

class RenderStall {
 public:
  // Registers the source's kind with the running libobs and makes one.
  RenderStall();
  ~RenderStall();
  RenderStall(const RenderStall&) = delete;
  RenderStall& operator=(const RenderStall&) = delete;

  // The render thread's next tick sleeps `length`. Thread-safe.
  void Next(std::chrono::milliseconds length);

 private:
  obs_source_t* source_ = nullptr;
};
