#pragma once
// Places a recording's frames by their capture times. A frame comes one frame after the one
// before it, or more when frames were lost on the way (libobs drops the frames its video thread
// could not hand over in time), so that the file keeps the length of the time recorded and stays
// in step with the sound. A pause leaves a gap that is not recorded time: the first gap after a
// pause began is closed up.
//
// Threading: none of its own; the writer calls it under its lock.
#include <cstdint>

namespace encoder {

class FramePlacer {
 public:
  explicit FramePlacer(std::uint64_t frameNs) : frameNs_(frameNs > 0 ? frameNs : 1) {}

  void PauseBegan();
  // `atNs`: when the recording went on, on the capture clock.
  void PauseEnded(std::uint64_t atNs);
  // The place of the frame captured at `timestampNs`, counted in frames from the first one.
  std::int64_t Place(std::uint64_t timestampNs);

 private:
  std::uint64_t frameNs_;
  bool placedAny_ = false;
  std::uint64_t lastNs_ = 0;
  std::int64_t lastPlace_ = 0;
  bool pauseGapAhead_ = false;
  std::uint64_t resumedAtNs_ = 0;  // 0 while still paused
};

}  // namespace encoder
