#include "platform/capture/opaque_rgba.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Every width from one pixel to past two vector steps, in rows with padding after them: each
// pixel comes out as R, G, B, 255 whatever its fourth byte was, and the padding is left alone.
TEST(OpaqueRgba, EveryPixelOfEveryRowIsReorderedAndMadeOpaqueAndThePaddingIsLeft) {
  constexpr std::uint32_t kRows = 3, kPadding = 12;
  for (std::uint32_t width = 1; width <= 11; ++width) {
    SCOPED_TRACE(testing::Message() << "width " << width);
    const std::uint32_t stride = width * 4 + kPadding;
    std::vector<std::uint8_t> pixels(stride * kRows);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 + 1);
    const std::vector<std::uint8_t> before = pixels;

    ToOpaqueRgba(pixels.data(), stride, width, kRows);

    for (std::uint32_t y = 0; y < kRows; ++y) {
      for (std::uint32_t x = 0; x < width; ++x) {
        const std::size_t at = y * stride + x * 4;
        const std::vector<std::uint8_t> got(pixels.begin() + at, pixels.begin() + at + 4);
        EXPECT_EQ(got, (std::vector<std::uint8_t>{before[at + 2], before[at + 1], before[at], 255})) << x << "," << y;
      }
      for (std::uint32_t p = width * 4; p < stride; ++p) EXPECT_EQ(pixels[y * stride + p], before[y * stride + p]);
    }
  }
}

}  // namespace
