#pragma once
// The frames a recording holds so far, at given points. Its file is written in fragments that a
// reader can follow while it grows; it is read again, from the last frame taken, once it grew.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <utility>
#include <vector>

namespace program_test {

class GrowingRecording {
 public:
  GrowingRecording(std::filesystem::path file, std::vector<std::pair<int, int>> points)
      : file_(std::move(file)), points_(std::move(points)) {}

  // The colours at the points of every frame read so far, oldest first.
  const std::vector<std::vector<std::uint32_t>>& Frames();

 private:
  std::filesystem::path file_;
  std::vector<std::pair<int, int>> points_;
  std::uintmax_t readSize_ = 0;
  double taken_ = -std::numeric_limits<double>::infinity();  // the time of the last frame taken
  std::vector<std::vector<std::uint32_t>> frames_;
};

}  // namespace program_test
