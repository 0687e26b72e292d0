#include <gtest/gtest.h>

#include <vector>

#include "platform/capture/bgrx_drawing.h"

namespace {

constexpr int kW = 16;
constexpr int kH = 12;
constexpr std::uint8_t kGuard = 0x5A;

// A frame inside a larger buffer whose guard bytes must survive every drawing.
struct GuardedFrame {
  static constexpr int kPad = 64;
  std::vector<std::uint8_t> buffer = std::vector<std::uint8_t>(kPad * 2 + kW * kH * 4, kGuard);
  GuardedFrame() { std::fill(buffer.begin() + kPad, buffer.end() - kPad, 0); }
  BgrxFrame frame() { return BgrxFrame{buffer.data() + kPad, kW * 4, kW, kH}; }
  const std::uint8_t* px(int x, int y) const { return &buffer[kPad + (y * kW + x) * 4]; }
  bool GuardsIntact() const {
    for (int i = 0; i < kPad; ++i)
      if (buffer[i] != kGuard || buffer[buffer.size() - 1 - i] != kGuard) return false;
    return true;
  }
};

TEST(BgrxDrawing, DiscsAtAndBeyondTheEdgesStayInsideTheFrame) {
  struct Case {
    int cx, cy, radius;
  };
  const Case cases[] = {{0, 0, 5}, {kW - 1, kH - 1, 5}, {-3, 6, 5}, {kW + 3, 6, 5}, {8, -100, 5},
                        {8, 6, 1000}, {8, 6, 0}, {8, 6, -4}};
  for (const Case& c : cases) {
    GuardedFrame f;
    FillDisc(f.frame(), c.cx, c.cy, c.radius, 0x0000FF, 255);
    EXPECT_TRUE(f.GuardsIntact()) << c.cx << "," << c.cy << " r" << c.radius;
  }
}

TEST(BgrxDrawing, DiscTakesItsColourFromAColorref) {
  GuardedFrame f;
  FillDisc(f.frame(), 8, 6, 3, 0x00332211, 255);  // 0x00BBGGRR
  const std::uint8_t* centre = f.px(8, 6);
  EXPECT_EQ(centre[0], 0x33);  // blue
  EXPECT_EQ(centre[1], 0x22);
  EXPECT_EQ(centre[2], 0x11);  // red
  EXPECT_EQ(f.px(8 + 4, 6)[2], 0);  // outside the radius
  EXPECT_EQ(f.px(8 + 3, 6)[2], 0x11);  // on the radius
}

TEST(BgrxDrawing, CursorBlendsPremultipliedAndClipsAtEveryEdge) {
  const std::uint32_t opaqueWhite = 0xFFFFFFFF, halfBlack = 0x80000000, clear = 0;
  const std::vector<std::uint32_t> cursor{opaqueWhite, halfBlack, clear, opaqueWhite};  // 2x2
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{-1, -1}, {kW - 1, kH - 1}, {-5, 3}, {kW, 0}}) {
    GuardedFrame f;
    BlendPremultipliedArgb(f.frame(), x, y, cursor.data(), 2, 2);
    EXPECT_TRUE(f.GuardsIntact()) << x << "," << y;
  }
  GuardedFrame f;
  std::fill(f.buffer.begin() + GuardedFrame::kPad, f.buffer.end() - GuardedFrame::kPad, 200);
  BlendPremultipliedArgb(f.frame(), 4, 4, cursor.data(), 2, 2);
  EXPECT_EQ(f.px(4, 4)[0], 255);
  EXPECT_EQ(f.px(5, 4)[0], 200 * 127 / 255);
  EXPECT_EQ(f.px(4, 5)[0], 200);
}

}  // namespace
