#pragma once
// The first frames libobs converts for an output after a while without one cost its graphics thread
// many frames' time: the software renderer compiles the conversion's shaders, and the readback's
// buffers are touched for the first time. On a busy machine that grows into a stall of a second or
// more, and a recording begun in it holds its first picture as long. A recording's start runs the
// conversion from its first moment, beside its waits for the captures (capture_demand's
// RecordingStart), and begins once a converted frame came through it. The frames it converts are
// not the recording's: they may show the screen from before the start (see
// RecordingStart::FirstPictureTime).
//
// Threading: made, waited on and destroyed on the starting thread; libobs's video thread counts
// the frames.
#include <obs.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

class ConversionWarmUp {
 public:
  explicit ConversionWarmUp(const video_scale_info& conversion);
  // Once the output takes libobs's video itself, which keeps the conversion running.
  ~ConversionWarmUp();
  ConversionWarmUp(const ConversionWarmUp&) = delete;
  ConversionWarmUp& operator=(const ConversionWarmUp&) = delete;

  // Until a converted frame came, at most `limit`: only a graphics thread that hangs takes it.
  void Wait(std::chrono::milliseconds limit);

 private:
  static void OnFrame(void* data, video_data* frame);

  std::mutex mutex_;
  std::condition_variable converted_;
  int frames_ = 0;  // guarded by mutex_
};
