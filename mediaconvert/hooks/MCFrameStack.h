#pragma once
// The decoded frames of one stretch of input, held to be given out last first. Pushed sound has
// its samples reversed in place, so that popped frames play backwards; a popped frame is stamped
// (largest stamp ever pushed − its own), which turns the input's last frame into stamp 0 and
// keeps the stamps rising from one stretch to the next.
// Threading: one thread at a time.
#include <cstddef>
#include <cstdint>
#include <deque>

struct AVFrame;

class MCFrameStack {
 public:
  MCFrameStack() = default;
  ~MCFrameStack();
  MCFrameStack(const MCFrameStack&) = delete;
  MCFrameStack& operator=(const MCFrameStack&) = delete;

  // Takes over the frame's data, leaving `frame` empty. 0 or a negative FFmpeg code.
  int Push(AVFrame* frame);
  // Moves the last frame pushed into `frame`; false when the stack is empty.
  bool Pop(AVFrame* frame);
  bool Empty() const { return frames_.empty(); }
  std::size_t Size() const { return frames_.size(); }
  // The first frame pushed and still held; null when none is.
  const AVFrame* Oldest() const { return frames_.empty() ? nullptr : frames_.front(); }
  // Frees the first frame pushed and still held.
  void DropOldest();
  // What the held frames' buffers take, in bytes.
  std::size_t Bytes() const { return bytes_; }

 private:
  std::deque<AVFrame*> frames_;
  std::size_t bytes_ = 0;
  std::int64_t largestPts_ = 0;
  bool pushedAny_ = false;
};

// Reverses the order of the frame's samples in every plane (a sample of a packed format holds
// every channel). The frame must be writable.
void ReverseSamples(AVFrame* frame);
