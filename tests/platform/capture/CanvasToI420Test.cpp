// The conversion of read-back canvas pictures to the writer's I420 frames: the colours of the
// canvas's colour space and range, at the canvas's size and scaled.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/capture/canvas_to_i420.h"

namespace {

struct Case {
  const char* name;
  bool bt709;
  bool fullRange;
  int width;  // of the recording; the canvas is 64 x 36
  int height;
  int y, u, v;  // of pure red
};

class CanvasToI420Colours : public ::testing::TestWithParam<Case> {};

TEST_P(CanvasToI420Colours, RedComesOutAsTheColourSpaceSays) {
  const Case c = GetParam();
  constexpr int kWidth = 64, kHeight = 36;
  std::vector<std::uint8_t> rgba(kWidth * kHeight * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = 255;
    rgba[i + 3] = 255;
  }
  CanvasToI420 convert(c.width, c.height, c.bt709, c.fullRange);
  ASSERT_TRUE(convert.Convert(CanvasPicture{rgba.data(), kWidth, kHeight, 1}));
  const std::uint8_t* const* planes = convert.Planes();
  const int* lines = convert.Linesizes();
  const int row = c.height / 2, column = c.width / 2;
  EXPECT_NEAR(planes[0][row * lines[0] + column], c.y, 2) << c.name;
  EXPECT_NEAR(planes[1][row / 2 * lines[1] + column / 2], c.u, 2) << c.name;
  EXPECT_NEAR(planes[2][row / 2 * lines[2] + column / 2], c.v, 2) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasToI420Colours,
                         ::testing::Values(Case{"Bt601Limited", false, false, 64, 36, 81, 90, 240},
                                           Case{"Bt601LimitedScaled", false, false, 32, 18, 81, 90, 240},
                                           Case{"Bt709Limited", true, false, 64, 36, 63, 102, 240},
                                           Case{"Bt601Full", false, true, 64, 36, 76, 85, 255}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
