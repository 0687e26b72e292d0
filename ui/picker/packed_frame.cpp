#include "ui/picker/packed_frame.h"

#include <cstring>

namespace {

constexpr int kBytesPerPixel = 4;

}  // namespace

bool PackedFrame::CopyFrom(const IScreanshotFrame& frame) {
  const std::uint8_t* from = frame.Pixels();
  const int width = frame.Width(), height = frame.Height();
  if (!from || width <= 0 || height <= 0) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
  if (frame.Stride() < 0 || static_cast<std::size_t>(frame.Stride()) < rowBytes) return false;
  pixels_.resize(rowBytes * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(pixels_.data() + rowBytes * static_cast<std::size_t>(y),
                from + static_cast<std::ptrdiff_t>(y) * frame.Stride(), rowBytes);
  width_ = width;
  height_ = height;
  return true;
}
