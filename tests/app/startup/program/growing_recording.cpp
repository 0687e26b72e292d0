#include "tests/app/startup/program/growing_recording.h"

#include <system_error>

#include "tests/support/frame_colours.h"

namespace program_test {

const std::vector<std::vector<std::uint32_t>>& GrowingRecording::Frames() {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file_, error);
  if (error || size == readSize_) return frames_;
  readSize_ = size;
  std::vector<TimedColours> gained = FrameColoursFrom(file_.string(), points_, taken_);
  // The newest frame may be written only in part yet: it is taken at the next read.
  if (!gained.empty()) gained.pop_back();
  for (TimedColours& frame : gained) {
    if (frame.time <= taken_) continue;
    taken_ = frame.time;
    frames_.push_back(std::move(frame.colours));
  }
  return frames_;
}

}  // namespace program_test
